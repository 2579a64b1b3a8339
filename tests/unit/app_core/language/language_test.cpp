// Text look-up by key, placeholders, and the hold-outs of the built-in tables.
#include "app_core/language/language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/hardcoded_strings.h"
#include "app_core/language/lang_token_manager.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "engine/ui/rich_text.h"

namespace {

using core::App;
using core::Language::LangTokenManager;
using core::Language::Language;

// Several entries exist for one edge case each: an empty English text, nulls, a number, an object
// in place of a text, and a key with German only. The suffix entries st, nd, rd and th serve the
// ordinal test.
constexpr const char* kTable = R"({
  "level": {"en": "level", "es": "nivel", "de": "stufe"},
  "cmHeight": {"en": "", "es": "cm"},
  "nullText": {"en": null, "es": null},
  "number": {"en": 5, "es": 5},
  "object": {"en": {}, "es": {}},
  "onlyDe": {"de": "nur"},
  "boss": {"en": "boss", "es": "jefe"},
  "st": {"en": "<sup>st</sup>", "es": "<sup>er</sup>"},
  "nd": {"en": "<sup>nd</sup>", "es": "<sup>o</sup>"},
  "rd": {"en": "<sup>rd</sup>", "es": "<sup>er</sup>"},
  "th": {"en": "<sup>th</sup>", "es": "<sup>o</sup>"},
  "uoTeamName": {"en": "You will manage {{{teamName}}}. Good luck", "es": "Dirigirás a {{{teamName}}}."},
  "hello": {"en": "hello {{{gpsName}}}", "es": "hola {{{gpsName}}}"}
})";

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because it drops the App values. Done after the assignments, it would
    // make the look-ups use the built-in table instead of kTable.
    core::Garbage::Clean();
    App::Languages = engine::json::ParseOrThrow(kTable);
    App::UserLanguage = "en";
    App::TeamInfo = engine::json::ParseOrThrow(R"({"teamName": "Lions"})");
  }
  void TearDown() override {
    core::Garbage::Clean();
    // Drops the fake device that one test installs, so its language cannot reach later tests.
    engine::platform::Device::SetCurrent(nullptr);
  }
  static std::string Translate(std::string_view key, bool upper) {
    return Language::Instance().GetTranslate(key, upper);
  }
};

TEST_F(LanguageTest, GetTranslateByKeyLanguageAndFirstLetter) {
  struct Case {
    const char* key;
    const char* language;
    bool upper;
    std::string expected;
    // True when the look-up must log the missing key, which it does exactly once.
    bool missing;
  } cases[] = {
      {"level", "en", false, "level", false},
      {"level", "en", true, "Level", false},
      {"level", "es", true, "Nivel", false},
      {"absentKey", "en", true, "absentKey", true},
      {"absentKey", "en", false, "absentKey", true},
      {"cmHeight", "en", true, "cmHeight", true},  // nothing to capitalise
      {"cmHeight", "en", false, "", false},
      {"cmHeight", "es", true, "Cm", false},
      {"nullText", "en", false, "", false},
      {"nullText", "en", true, "nullText", true},
      {"number", "en", false, "5", false},
      {"object", "en", false, "object", true},  // not a text
      {"onlyDe", "es", false, "onlyDe", true},  // "de" is never shown
      {"onlyDe", "en", true, "onlyDe", true},
  };
  // The capital-letter flag can change the outcome and not just the first letter. The empty
  // English "cmHeight" comes back as an empty text without the flag, but with it there is no
  // letter to raise, so the key is returned and logged as missing. A missing key is returned as it
  // is, never capitalised.
  for (const Case& c : cases) {
    App::UserLanguage = c.language;
    // A new capture per case keeps the count of log lines from adding up over the loop.
    engine::LogCapture log;
    EXPECT_EQ(Translate(c.key, c.upper), c.expected)
        << c.key << " " << c.language << " " << c.upper;
    const std::string line = std::string(c.key) + " ---> Is Missing, update languages";
    EXPECT_EQ(log.Count(line), c.missing ? 1 : 0) << c.key << " " << c.language << " " << c.upper;
  }
}

TEST_F(LanguageTest, AMissingKeyComesBackWithoutPlaceholderReplacement) {
  engine::LogCapture log;
  // The key is itself a valid placeholder, so replacing tokens in it would give the team name
  // instead of the key.
  EXPECT_EQ(Translate("{{{teamName}}}", false), "{{{teamName}}}");
  EXPECT_TRUE(log.Contains("{{{teamName}}} ---> Is Missing, update languages"));
}

TEST_F(LanguageTest, AStoreResetRefillsTheTableAndTheDeviceLanguage) {
  auto device = std::make_shared<engine::platform::FakeDevice>();
  device->system_language = "Spanish";
  engine::platform::Device::SetCurrent(device);
  // Clears the English and the test table set by the fixture, so the next look-up has to load the
  // built-in table and ask the device for its language.
  core::Garbage::Clean();
  EXPECT_EQ(Translate("level", true), "Nivel");  // from the built-in table
  EXPECT_EQ(App::UserLanguage, "es");
  ASSERT_TRUE(App::Languages);

  device->system_language = "German";
  // The "es" stored by the first look-up must be cleared before the new device language can count.
  // German is not offered, so the result is English.
  core::Garbage::Clean();
  EXPECT_EQ(Translate("level", true), "Level");
  EXPECT_EQ(App::UserLanguage, "en");
}

// English looks at the last digit except for 11 to 13: 21 gives st, but 11 and 111 give th.
// Spanish gives er for exactly 1 and 3, so 21 and 23 take o. Zero and -1 fall to th in English.
TEST_F(LanguageTest, OrdinalSuffixes) {
  struct Case {
    const char* language;
    int number;
    const char* expected;
  } cases[] = {
      {"en", 1, "<sup>st</sup>"},  {"en", 2, "<sup>nd</sup>"},   {"en", 3, "<sup>rd</sup>"},
      {"en", 4, "<sup>th</sup>"},  {"en", 11, "<sup>th</sup>"},  {"en", 12, "<sup>th</sup>"},
      {"en", 13, "<sup>th</sup>"}, {"en", 21, "<sup>st</sup>"},  {"en", 22, "<sup>nd</sup>"},
      {"en", 23, "<sup>rd</sup>"}, {"en", 111, "<sup>th</sup>"}, {"en", 0, "<sup>th</sup>"},
      {"en", -1, "<sup>th</sup>"}, {"es", 1, "<sup>er</sup>"},   {"es", 2, "<sup>o</sup>"},
      {"es", 3, "<sup>er</sup>"},  {"es", 21, "<sup>o</sup>"},   {"es", 23, "<sup>o</sup>"},
  };
  for (const Case& c : cases) {
    App::UserLanguage = c.language;
    EXPECT_EQ(Language::Instance().GetOrderString(c.number), c.expected)
        << c.language << " " << c.number;
  }
}

TEST_F(LanguageTest, CultureFollowsTheUserLanguage) {
  // The "de" pair covers a language without a culture of its own here, which falls back to en-US.
  for (const auto& [language, culture] :
       {std::pair{"es", "es-ES"}, {"en", "en-US"}, {"de", "en-US"}}) {
    App::UserLanguage = language;
    EXPECT_EQ(Language::Instance().GetCultureInfo().Name(), culture) << language;
  }
}

TEST_F(LanguageTest, ReplaceVarsWithKnownUnknownAndEmptyTokens) {
  // The blank before the colour tag and the one before its end are part of the replacement text,
  // so every expected sentence has to include them.
  const std::string lions = " <color=#E94E1B>Lions </color>";
  struct Case {
    const char* text;
    std::string expected;
  } cases[] = {
      {"no tokens", "no tokens"},
      {"", ""},
      {"go {{{teamName}}}!", "go " + lions + "!"},
      {"{{{teamName}}} and {{{teamName}}}", lions + " and " + lions},
      {"hi {{{gpsName}}}", "hi Boss"},
      {"{{{unknown}}} stays", "{{{unknown}}} stays"},
      {"{{{}}} stays", "{{{}}} stays"},
      {"{{{team name}}} stays", "{{{team name}}} stays"},
      {"{{{TeamName}}} stays", "{{{TeamName}}} stays"},  // names compare exactly
      {"{{{{teamName}}}}", "{" + lions + "}"},
      {"{{{teamName}}", "{{{teamName}}"},
  };
  // A token is three braces around an exact, known name without blanks, and whatever does not
  // match stays in the text. With four braces on each side the inner three form the token, and one
  // brace is left at each end.
  for (const Case& c : cases)
    EXPECT_EQ(LangTokenManager::ReplaceVars(c.text), c.expected) << c.text;
}

TEST_F(LanguageTest, GetTokensInOrderWithRepeatsAndEmptyNames) {
  // Repeated names are kept and {{{}}} yields an empty name, but "x y" is no token because of its
  // blank. Five brace groups therefore give four names.
  EXPECT_EQ(LangTokenManager::GetTokens("{{{b}}} {{{a1}}} {{{}}} {{{b}}} {{{x y}}}"),
            (std::vector<std::string>{"b", "a1", "", "b"}));
}

TEST_F(LanguageTest, TeamNameTokenKeepsBothBlanksInTheSentence) {
  // The sentence has its own blank before the token and the replacement starts with another, hence
  // the two blanks after "manage".
  EXPECT_EQ(Translate("uoTeamName", true),
            "You will manage  <color=#E94E1B>Lions </color>. Good luck");
}

TEST_F(LanguageTest, TagsInAClubNameAreShownNotObeyed) {
  App::TeamInfo =
      engine::json::ParseOrThrow(R"({"teamName": "<color=#00FF00>Fake</color> & <sup>x"})");
  const std::string text = Translate("uoTeamName", false);
  // The name's own tags have to survive as visible text, while the colour tag put around the name
  // is consumed. The blank before the full stop is the one from inside that colour tag.
  EXPECT_EQ(engine::RichTextPlain(text),
            "You will manage  <color=#00FF00>Fake</color> & <sup>x . Good luck");
  const auto runs = engine::ParseRichText(text);
  // If the <sup> in the name were obeyed, the text after it would be a superscript run.
  for (const auto& run : runs) EXPECT_FALSE(run.superscript) << run.text;
}

TEST_F(LanguageTest, AFailingPlaceholderReachesTheCaller) {
  // Team data without the teamName member makes the replacement throw, and the look-up lets that
  // pass. A member that is present but null gives an empty name instead.
  App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 3})");
  EXPECT_THROW(Translate("uoTeamName", true), core::exceptions::MissingValueException);
  App::TeamInfo = engine::json::ParseOrThrow(R"({"teamName": null})");
  EXPECT_EQ(LangTokenManager::GetTeamName(), "");
}

TEST(HardcodedStrings, EachGetGivesANewTreeAndBadTextGivesNone) {
  core::hardcoded::LanguageStrings texts;
  const engine::json::Node a = texts.Get();
  const engine::json::Node b = texts.Get();
  ASSERT_TRUE(a && a->IsObject());
  // Separate trees mean that a caller who changes one does not alter what the next Get returns.
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(core::hardcoded::ErrorsStrings().Get());

  core::hardcoded::HardcodedStringsBase broken;
  // The object is cut off after its first key. Get must answer with an empty node and a log line,
  // not with an exception.
  broken.StringData = "{\"a\": ";
  engine::LogCapture log;
  EXPECT_FALSE(broken.Get());
  EXPECT_TRUE(log.Contains("does not parse"));
}

}  // namespace
