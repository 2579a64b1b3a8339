/*
 * Parses URLs with libcurl's URL API, decides which of them may be requested, and builds
 * percent-encoded text and form bodies. The host lookup and the permission check share one parser,
 * so both see the host without IPv6 brackets and accept http and https alone. Path extraction
 * works on the raw text instead, so it also takes a bare path. The functions keep no state between
 * calls.
 */
#include "engine/net/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/text.h"

namespace engine::net {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes an unsigned byte so that the shift gives an index from 0 to 15; a negative char would
// index outside the table. Byte 0xE9 becomes "%E9".
void PercentEncode(std::string& out, unsigned char c) {
  out.push_back('%');
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0x0F]);
}

void FormEscapeInto(std::string& out, std::string_view text) {
  for (unsigned char c : text) {
    if (IsAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      PercentEncode(out, c);
    }
  }
}

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::optional<std::string> UrlPart(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string value(text);
  curl_free(text);
  return value;
}

struct ParsedUrl {
  std::string scheme;
  std::string host;
};

std::optional<ParsedUrl> ParseAbsolute(std::string_view url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  const std::string text(url);
  // With flags 0 libcurl guesses no scheme, so "example.com/x" fails here instead of being read as
  // http.
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto scheme = UrlPart(u.get(), CURLUPART_SCHEME);
  auto host = UrlPart(u.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  ParsedUrl parsed{AsciiLower(*scheme), *host};
  if (parsed.scheme != "http" && parsed.scheme != "https") return std::nullopt;
  if (parsed.host.size() >= 2 && parsed.host.front() == '[' && parsed.host.back() == ']') {
    parsed.host = parsed.host.substr(1, parsed.host.size() - 2);
  }
  return parsed;
}

}  // namespace

std::string EscapeUrl(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      PercentEncode(out, c);
    }
  }
  return out;
}

std::string UrlPathFromV1(std::string_view url) {
  // Skip "scheme://authority" when present.
  std::size_t start = 0;
  if (auto scheme_end = url.find("://"); scheme_end != std::string_view::npos) {
    start = url.find_first_of("/?#", scheme_end + 3);
    if (start == std::string_view::npos) return "";
  }
  std::string_view rest = url.substr(start);
  rest = rest.substr(0, rest.find_first_of("?#"));
  for (std::size_t at = rest.find("/v1"); at != std::string_view::npos;
       at = rest.find("/v1", at + 1)) {
    // "/v1" counts only as a whole segment. In "/v10/v1/a" the match at 0 is followed by '0' and
    // passed over, and the one at 4 gives "/v1/a".
    const std::size_t after = at + 3;
    if (after == rest.size() || rest[after] == '/') return std::string(rest.substr(at));
  }
  return std::string(rest);
}

std::optional<std::string> UrlHost(std::string_view url) {
  auto parsed = ParseAbsolute(url);
  if (!parsed) return std::nullopt;
  return parsed->host;
}

bool IsLoopbackHost(std::string_view host) {
  const std::string name = AsciiLower(std::string(host));
  if (name == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) return v6.s6_addr[12] == 127;
  }
  return false;
}

std::optional<std::string> CheckUrlAllowed(std::string_view url, bool* loopback) {
  auto parsed = ParseAbsolute(url);
  if (!parsed) return std::string("not an absolute http or https URL");
  const bool local = IsLoopbackHost(parsed->host);
  if (parsed->scheme == "http" && !local) {
    return "plain http is allowed only for loopback hosts: " + parsed->host;
  }
  // Written only on acceptance; after a refusal the caller's variable keeps its old value.
  if (loopback != nullptr) *loopback = local;
  return std::nullopt;
}

Form& Form::Add(std::string key, std::string value) {
  entries_.emplace_back(std::move(key), std::move(value));
  return *this;
}

std::string Form::Encode() const {
  std::string out;
  for (const auto& [key, value] : entries_) {
    // After the first entry `out` holds at least '=', so even an entry with empty key and value is
    // separated from the next.
    if (!out.empty()) out.push_back('&');
    FormEscapeInto(out, key);
    out.push_back('=');
    FormEscapeInto(out, value);
  }
  return out;
}

}  // namespace engine::net
