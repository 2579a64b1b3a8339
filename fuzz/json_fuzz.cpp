// libFuzzer target for the JSON reader: no crash, leak or hang on any input; whatever it reads
// writes back to the same tree; on strict JSON it agrees with nlohmann. Built by scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/json/json.h"

namespace {

// Our reader takes two extensions beyond strict JSON: single-quoted strings and raw line breaks
// and tabs inside strings. Only texts without them are compared with nlohmann.
bool MayUseExtensions(std::string_view text) {
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      } else if (c == '\n' || c == '\r' || c == '\t') {
        return true;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '\'') {
      return true;
    }
  }
  return false;
}

bool Blank(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::json::ParseResult result = engine::json::Parse(text);

  if (result.Ok()) {
    const std::string written = engine::json::Write(result.value);
    engine::json::ParseResult again = engine::json::Parse(written);
    if (!again.Ok() || !engine::json::Equal(result.value, again.value)) std::abort();
    if (!nlohmann::json::accept(written)) std::abort();  // the writer emits strict JSON
    (void)engine::json::DeepCopy(result.value);
  } else if (result.error->offset > size) {
    std::abort();
  }

  // nlohmann stops reading at a NUL byte, so it is no judge of texts that hold one.
  if (text.find('\0') != std::string_view::npos) return 0;
  const bool ours = result.Ok();
  const bool theirs = nlohmann::json::accept(text);
  if (ours && !theirs && !Blank(text) && !MayUseExtensions(text)) std::abort();
  if (theirs && !ours && result.error->message != std::string("nesting too deep") &&
      result.error->message != std::string("number out of range")) {
    std::abort();
  }
  return 0;
}
