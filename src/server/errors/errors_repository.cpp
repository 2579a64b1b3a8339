/*
 * Turns a server error code into a message, using the JSON table in core::App::ErrorList that
 * GetFromServer fills from strings built into the program. GetError tries the code's own member in
 * the user's language, then member "0" in the same language. With no table loaded both tries miss
 * and the result is an empty string.
 */
#include "server/errors/errors_repository.h"

#include <charconv>

#include "app_core/app.h"
#include "app_core/language/hardcoded_strings.h"
#include "app_core/utilities/var_helper.h"

namespace repositories::ServerConexion {
namespace {

std::string Message(const engine::json::Node& table, const std::string& code,
                    const std::string& language) {
  if (!table || !table->IsObject()) return {};
  engine::json::Node member = table->Get(code);
  if (!member || !member->IsObject()) return {};
  engine::json::Node text = member->Get(language);
  return text && text->IsText() ? text->AsText() : std::string();
}

bool Has(const engine::json::Node& table, const std::string& code, const std::string& language) {
  if (!table || !table->IsObject()) return false;
  engine::json::Node member = table->Get(code);
  return member && member->IsObject() && member->Get(language) != nullptr;
}

std::string Upper(const std::string& text) {
  // The empty test keeps FirstCharToUpper from being asked for a first character that does not
  // exist.
  return text.empty() ? text : core::utilities::VarHelper::FirstCharToUpper(text);
}

}  // namespace

bool ErrorsRepository::DependencesStatus() {
  // True while the table is null, which is the state that calls for a load.
  return !core::App::ErrorList;
}

void ErrorsRepository::ReloadViewDependeces() {
  ServerDataErrors::GetFromServer(false);
}

std::string ErrorsRepository::GetError(std::string_view code) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
  // The whole text must be a number: "404" gives 404, while "40x", an empty text or a value beyond
  // 32 bits becomes 0.
  if (ec != std::errc() || end != code.data() + code.size()) value = 0;
  return GetError(value);
}

std::string ErrorsRepository::GetError(std::int32_t code) {
  const engine::json::Node& table = core::App::ErrorList;
  const std::string language =
      core::App::UserLanguage.empty() ? std::string("en") : core::App::UserLanguage;
  const std::string key = std::to_string(code);
  if (Has(table, key, language)) return Upper(Message(table, key, language));
  return Upper(Message(table, "0", language));
}

void ServerDataErrors::GetFromServer(bool) {
  core::App::ErrorList = core::hardcoded::ErrorsStrings().Get();
}

}  // namespace repositories::ServerConexion
