#include "app_core/language/hardcoded_strings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/resource/resources.h"

namespace core::hardcoded {

namespace {
// The tables ship with the game as resource files; a missing one leaves StringData empty and
// Get then gives no tree, which the readers treat as "not loaded".
std::string ReadTable(const char* path) {
  std::optional<std::string> text = engine::Resources::ReadText(path, ".json");
  if (!text) {
    engine::LogError(std::string("built-in table ") + path + ".json not found under " +
                     engine::Resources::Root());
    return {};
  }
  return std::move(*text);
}
}  // namespace

engine::json::Node HardcodedStringsBase::Get() const {
  engine::json::ParseResult parsed = engine::json::Parse(StringData);
  if (!parsed.Ok()) {
    engine::LogError("built-in table does not parse: " +
                     (parsed.error ? parsed.error->ToString() : std::string()));
    return nullptr;
  }
  return parsed.value;
}

LanguageStrings::LanguageStrings() {
  StringData = ReadTable(kResource);
}

ErrorsStrings::ErrorsStrings() {
  StringData = ReadTable(kResource);
}

}  // namespace core::hardcoded
