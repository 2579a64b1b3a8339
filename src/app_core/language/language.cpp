#include "app_core/language/language.h"

#include <optional>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/lang_token_manager.h"
#include "app_core/language/language_loaders.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/core/log.h"

namespace core::Language {

namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

// The text of the key in the language, or nothing when the table, the language or the key is
// missing or the value is not a text (a JSON null is the empty text, an integer its decimals).
std::optional<std::string> Lookup(std::string_view key, const std::string& language) {
  if (language.empty() || !JsonHelper::JsonDataContainsKey(App::Languages, key))
    return std::nullopt;
  const Node entry = App::Languages->Get(key);
  if (!JsonHelper::JsonDataContainsKey(entry, language)) return std::nullopt;
  try {
    return JsonHelper::GetString(entry->Get(language), "");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string Language::GetTranslate(std::string_view key, bool firstLetterUpper) {
  std::optional<std::string> text = Lookup(key, App::UserLanguage);
  if (text && firstLetterUpper) {
    try {
      *text = utilities::VarHelper::FirstCharToUpper(*text);
    } catch (const exceptions::MissingValueException&) {
      text.reset();  // nothing to capitalise
    }
  }
  if (!text) {
    engine::LogInfo(std::string(key) + std::string(kMissingSuffix));
    return std::string(key);
  }
  return LangTokenManager::ReplaceVars(*text);
}

std::string Language::GetUserLanguage() const {
  return App::UserLanguage;
}

const engine::platform::Culture& Language::GetCultureInfo() const {
  return App::UserLanguage == "es" ? engine::platform::Culture::EsEs()
                                   : engine::platform::Culture::EnUs();
}

std::string Language::GetOrderString(int number) {
  // English ordinals follow the last digit (21st, 22nd, 23rd) except 11-13; Spanish keeps
  // "er" for 1 and 3 alone and "o" for every other number.
  int n = number;
  if (App::UserLanguage != "es" && number > 0) {
    const int lastTwo = number % 100;
    n = (lastTwo >= 11 && lastTwo <= 13) ? 0 : number % 10;
  }
  switch (n) {
    case 1:
      return GetTranslate("st", false);
    case 2:
      return GetTranslate("nd", false);
    case 3:
      return GetTranslate("rd", false);
    default:
      return GetTranslate("th", false);
  }
}

bool Language::DependencesStatus() {
  return App::UserLanguage.empty() || !App::Languages;
}

void Language::ReloadViewDependeces() {
  // Both come from inside the game: the built-in table and the device's language.
  repositories::ServerConexion::ServerDataLanguages::GetFromServerSync();
  repositories::ServerConexion::ServerDataUserLanguage::SetUserLanguage();
}

}  // namespace core::Language
