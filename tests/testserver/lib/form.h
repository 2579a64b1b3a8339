// URL-encoded forms and raw request heads, decoded in the order they were sent.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Percent-decoding; '+' is a space (form encoding).
std::string UrlDecode(std::string_view text);
// "a=1&b=&c" -> (a,1) (b,) (c,); empty text -> none.
Pairs ParseForm(std::string_view body);
// Header lines of a raw request head ("GET / HTTP/1.1\r\nA: b\r\n\r\n"), in order; a value keeps
// its trailing spaces ("Bearer " stays as sent).
Pairs ParseHeaderLines(std::string_view head);
// First value of a key (case-sensitive), or nullptr.
const std::string* Find(const Pairs& pairs, std::string_view key);
// Header look-up ignoring case.
const std::string* FindHeader(const Pairs& headers, std::string_view name);

}  // namespace testserver
