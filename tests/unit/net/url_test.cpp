/*
 * Checks the URL helpers on fixed inputs, without any network: form encoding, escaping, cutting a
 * path out of an address, and the rule on which addresses may be contacted.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

// Form encoding writes a space as + and keeps * - . _ as they are, while ~ ! / and brackets become
// % codes, and ñ becomes its two UTF-8 bytes. An empty value keeps its "key=".
TEST(Form, EncodesListKeysAndUtf8InOrderAndByteStable) {
  auto build = [] {
    Form form;
    form.Add("scheduler_central_id", "12")
        .Add("team_id", "-3")
        .Add("speed", "")
        .Add("player[0][position]", "1")
        .Add("player[0][players_id]", "501")
        .Add("player[1][position]", "2")
        .Add("player[1][players_id]", "502")
        .Add("teamName", "Peñarol Ñ & co=1+1")
        .Add("note", "a*b-c._~!/");
    return form;
  };
  const std::string expected =
      "scheduler_central_id=12&team_id=-3&speed="
      "&player%5B0%5D%5Bposition%5D=1&player%5B0%5D%5Bplayers_id%5D=501"
      "&player%5B1%5D%5Bposition%5D=2&player%5B1%5D%5Bplayers_id%5D=502"
      "&teamName=Pe%C3%B1arol+%C3%91+%26+co%3D1%2B1"
      "&note=a*b-c._%7E%21%2F";
  EXPECT_EQ(build().Encode(), expected);
  EXPECT_EQ(build().Encode(), build().Encode());
  EXPECT_EQ(Form{}.Encode(), "");
  // A repeated key stays a second entry.
  EXPECT_EQ((Form{{"a", "1"}, {"a", "2"}}).Encode(), "a=1&a=2");
}

TEST(EscapeUrl, KeepsUnreservedOnly) {
  EXPECT_EQ(EscapeUrl("AZaz09-._~"), "AZaz09-._~");
  // Unlike the form encoding above, a space becomes %20 here and ~ stays.
  EXPECT_EQ(EscapeUrl("a b/c?d=e&f+g"), "a%20b%2Fc%3Fd%3De%26f%2Bg");
  EXPECT_EQ(EscapeUrl("ñ"), "%C3%B1");
  // The explicit length of 2 keeps the leading zero byte in the string.
  EXPECT_EQ(EscapeUrl(std::string("\0\xff", 2)), "%00%FF");
}

// The path starts at the first whole "/v1" segment, so "/v10" is passed over. Without one the full
// path is returned, and a "/v1" inside the query doesn't count.
TEST(UrlPathFromV1, TakesPathFromV1WithoutQuery) {
  struct Case {
    const char* url;
    const char* path;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/v1/user/teamInfo", "/v1/user/teamInfo"},
      {"https://game.example/v1/user/scheduler?date=2026-01-01#x", "/v1/user/scheduler"},
      {"https://game.example/api/v1/auth", "/v1/auth"},
      {"https://game.example/v1", "/v1"},
      {"https://game.example/v10/x/v1/y", "/v1/y"},
      {"https://game.example/other/path?q=/v1/no", "/other/path"},
      {"https://game.example?q=1", ""},
      {"https://game.example", ""},
      {"/v1/user/x?y", "/v1/user/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlPathFromV1(c.url), c.path) << c.url;
}

TEST(CheckUrlAllowed, PlainHttpOnlyForLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://game.example/v1/auth", true},
      {"https://127.0.0.1:8443/v1", true},
      {"http://127.0.0.1:8080/v1/auth", true},
      {"http://127.1.2.3/v1", true},
      {"http://localhost:9/v1", true},
      {"http://LOCALHOST/v1", true},
      {"http://[::1]:8080/v1", true},
      {"http://game.example/v1/auth", false},
      {"http://10.0.0.1/v1", false},
      {"http://127.0.0.1.example/v1", false},
      {"http://localhost.example/v1", false},
      {"ftp://127.0.0.1/file", false},
      {"file:///etc/passwd", false},
      {"/v1/auth", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // CheckUrlAllowed returns a value only when it refuses, so an empty result means allowed.
    EXPECT_EQ(!CheckUrlAllowed(c.url).has_value(), c.allowed) << c.url;
  }
  EXPECT_EQ(UrlHost("http://[::1]:80/x"), "::1");
}

}  // namespace
}  // namespace engine::net
