#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// URL helpers and URL-encoded forms.
namespace engine::net {

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~); a space becomes %20.
// Upper-case hex, bytes taken as they are, so UTF-8 text comes out as its encoded bytes.
std::string EscapeUrl(std::string_view text);

// The path of a URL from its first "/v1" segment on, without query or fragment
// ("http://h:1/api/v1/user/x?a=1" -> "/v1/user/x"). Without a "/v1" segment, the whole path.
std::string UrlPathFromV1(std::string_view url);

// Host of an absolute http(s) URL without brackets ("::1" for "http://[::1]:80/"); nullopt
// when the URL is not absolute http or https.
std::optional<std::string> UrlHost(std::string_view url);

// 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(std::string_view host);

// Why a URL may not be requested, or nullopt when it may: it must be absolute https, or plain
// http to a loopback host. For a URL it accepts, *loopback (when given) says whether its host is
// a loopback host, read from the same parse that accepted it.
std::optional<std::string> CheckUrlAllowed(std::string_view url, bool* loopback = nullptr);

// An application/x-www-form-urlencoded form: entries keep the order they were added in and
// the same entries always encode to the same bytes (the bytes serve as a cache key).
class Form {
 public:
  using Entry = std::pair<std::string, std::string>;

  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

  Form() = default;
  Form(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Adds an entry; a repeated key is kept as a second entry.
  Form& Add(std::string key, std::string value);

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

  // key=value pairs joined by '&'; alphanumerics and "*-._" stay, a space becomes '+',
  // every other byte is %XX.
  std::string Encode() const;

  friend bool operator==(const Form&, const Form&) = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine::net
