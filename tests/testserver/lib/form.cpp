/*
 * Turns raw request text into ordered key/value pairs and looks values up in them. Forms are split
 * at '&' and '=' before each half is decoded, so an encoded separator stays part of its key or
 * value; header text is not decoded. Repeated keys are all kept, and the look-ups return a pointer
 * to the first match, which holds only while the pairs are unchanged.
 */
#include "form.h"

#include <cctype>

namespace testserver {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast keeps bytes above 127 from reaching tolower as negative numbers, which it does not
    // accept.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A; a '%' without two hex digits behind it is
      // copied as it stands.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

Pairs ParseForm(std::string_view body) {
  Pairs out;
  size_t pos = 0;
  while (pos < body.size()) {
    size_t end = body.find('&', pos);
    if (end == std::string_view::npos) end = body.size();
    std::string_view entry = body.substr(pos, end - pos);
    if (!entry.empty()) {
      size_t eq = entry.find('=');
      if (eq == std::string_view::npos) {
        out.emplace_back(UrlDecode(entry), std::string());
      } else {
        out.emplace_back(UrlDecode(entry.substr(0, eq)), UrlDecode(entry.substr(eq + 1)));
      }
    }
    // After the last entry this is size + 1, which ends the loop.
    pos = end + 1;
  }
  return out;
}

Pairs ParseHeaderLines(std::string_view head) {
  Pairs out;
  size_t pos = head.find("\r\n");  // skip the request line
  if (pos == std::string_view::npos) return out;
  pos += 2;
  while (pos < head.size()) {
    size_t end = head.find("\r\n", pos);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(pos, end - pos);
    // The blank line closes the head, so text behind it is not taken for headers.
    if (line.empty()) break;
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
      out.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    pos = end + 2;
  }
  return out;
}

const std::string* Find(const Pairs& pairs, std::string_view key) {
  for (const auto& [k, v] : pairs) {
    if (k == key) return &v;
  }
  return nullptr;
}

const std::string* FindHeader(const Pairs& headers, std::string_view name) {
  for (const auto& [k, v] : headers) {
    if (EqualsIgnoreCase(k, name)) return &v;
  }
  return nullptr;
}

}  // namespace testserver
