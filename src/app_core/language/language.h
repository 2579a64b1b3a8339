#pragma once

#include <string>
#include <string_view>

#include "app_core/repository_base.h"
#include "engine/platform/culture.h"

// Texts by language key in the user's language, from the built-in text table held in
// App::Languages. Reached through the repository base, whose check first refills the table and
// the user language when a store reset emptied them:
//
//   Language::Instance().GetTranslate("level", true)    // "Level" / "Nivel"
namespace core::Language {

class Language : public repositories::RepositoryBase<Language> {
 public:
  // The key's text in App::UserLanguage, first character upper when asked, placeholders
  // replaced. Whatever is missing (table, language, key, a text to capitalise) gives the key
  // back unchanged and logs KEY + " ---> Is Missing, update languages". A failure inside a
  // placeholder's value is not caught here.
  std::string GetTranslate(std::string_view key, bool firstLetterUpper);
  std::string GetUserLanguage() const;
  // es-ES for the user language "es", en-US for any other: month names and dates.
  const engine::platform::Culture& GetCultureInfo() const;
  // The ordinal suffix written after a position: "st", "nd", "rd" for 1 to 3, "th" otherwise.
  std::string GetOrderString(int number);

  static constexpr std::string_view kMissingSuffix = " ---> Is Missing, update languages";

 protected:
  bool DependencesStatus() override;
  void ReloadViewDependeces() override;

 private:
  friend class repositories::RepositoryBase<Language>;
  Language() = default;
};

}  // namespace core::Language
