/*
 * Finds placeholders in texts, swaps known ones for token values, and builds the user and club
 * names shown in them. One matcher, PlaceholderAt, serves both the listing and the replacing, so
 * they agree on what a placeholder is. The names come from function pointers kept in static
 * variables; until those are set, the getters fall back to a translation or an empty text.
 */
#include "app_core/language/lang_token_manager.h"

#include <cctype>

#include "app_core/configs/colors.h"
#include "app_core/language/lang_token_config.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/ui/rich_text.h"

namespace core::Language {

namespace {

constexpr std::string_view kOpen = "{{{";
constexpr std::string_view kClose = "}}}";

bool IsNameChar(char c) {
  // The cast matters: isalnum is undefined for negative char values. The 0x80 limit keeps bytes of
  // multi-byte characters out, whatever the locale.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80;
}

// The placeholder starting at `at`: its name and its full length, when one starts there.
bool PlaceholderAt(std::string_view text, size_t at, std::string_view& name, size_t& length) {
  if (text.compare(at, kOpen.size(), kOpen) != 0) return false;
  // For "{{{ab}}}" at 0 the scan runs from 3 to 5, giving the name "ab" and the length 5 + 3 - 0 =
  // 8.
  size_t end = at + kOpen.size();
  while (end < text.size() && IsNameChar(text[end])) ++end;
  // `end` may equal the text's size here; compare accepts that position and finds the empty rest
  // unequal.
  if (text.compare(end, kClose.size(), kClose) != 0) return false;
  name = text.substr(at + kOpen.size(), end - at - kOpen.size());
  length = end + kClose.size() - at;
  return true;
}

LangTokenManager::UserNameSource& UserName() {
  static LangTokenManager::UserNameSource source = nullptr;
  return source;
}

LangTokenManager::TeamNameSource& TeamName() {
  static LangTokenManager::TeamNameSource source = nullptr;
  return source;
}

}  // namespace

std::vector<std::string> LangTokenManager::GetTokens(std::string_view text) {
  std::vector<std::string> names;
  std::string_view name;
  size_t length = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (PlaceholderAt(text, i, name, length)) names.emplace_back(name);
  }
  return names;
}

std::string LangTokenManager::ReplaceVars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::string_view name;
  size_t length = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (PlaceholderAt(text, i, name, length)) {
      // Without a token nothing is skipped: one brace is copied and matching resumes at the next
      // character, so "{{{{ab}}}" still matches from its second brace.
      if (const auto* token = configs::LangTokenConfig::Find(name)) {
        out += token->Value();
        i += length;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string LangTokenManager::GetUserName() {
  // No source, no value and an empty name all lead to the translation. GetTranslate runs
  // ReplaceVars on its result, so the "boss" text must not hold a token whose value calls this
  // method.
  if (UserName()) {
    if (std::optional<std::string> name = UserName()(); name && !name->empty()) return *name;
  }
  return Language::Instance().GetTranslate("boss", true);
}

void LangTokenManager::SetUserNameSource(UserNameSource source) {
  UserName() = source;
}

std::string LangTokenManager::GetTeamName() {
  return TeamName() ? TeamName()() : std::string();
}

void LangTokenManager::SetTeamNameSource(TeamNameSource source) {
  TeamName() = source;
}

std::string LangTokenManager::GetTeamNameOrange() {
  // Escape first, colour second: the other way round would escape the colour tags too.
  return SetTokenColor(engine::EscapeRichText(GetTeamName()), configs::Colors::Orange);
}

std::string LangTokenManager::SetTokenColor(std::string_view text, configs::Rgba8 color) {
  return " <color=#" + utilities::ColorHelper::ColorToHex(color) + ">" + std::string(text) +
         " </color>";
}

}  // namespace core::Language
