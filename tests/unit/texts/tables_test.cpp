// The built-in text and error tables must load with the engine's own JSON reader and carry
// every key and language the game looks up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Node;

// An environment variable that is set but empty counts as unset, and the path compiled into the
// test is used.
fs::path ResourceDir() {
  if (const char* env = std::getenv("HOOPREIGN_RESOURCES"); env != nullptr && *env != '\0') {
    return env;
  }
  return HOOPREIGN_RESOURCE_DIR;
}

// A file that cannot be opened records a failure but does not stop the test: the caller gets an
// empty string, which then goes on to the parser.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot open " << path;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Failures here are non-fatal and the value is returned regardless, possibly null, so callers
// assert on it before using it. The label `what` only serves the messages.
Node Load(const std::string& raw, const std::string& what) {
  auto result = engine::json::Parse(raw);
  EXPECT_TRUE(result.Ok()) << what << ": " << (result.error ? result.error->ToString() : "");
  EXPECT_TRUE(result.value && result.value->IsObject()) << what << " is not an object";
  return result.value;
}

// Reads one key per line and skips blank lines. parent_path() drops the last component of the
// fixture path; if that path ended in a slash, only the slash would go and the list would be
// sought inside the fixture directory.
std::vector<std::string> ListedKeys() {
  // The key list sits beside the test server's fixtures.
  const fs::path file = fs::path(HOOPREIGN_FIXTURE_DIR).parent_path() / "text_keys.txt";
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << "cannot open " << file;
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) keys.push_back(line);
  }
  return keys;
}

// Text of `lang` in `entry`, or a failure naming where it is missing.
testing::AssertionResult HasText(const Node& entry, const char* lang) {
  // The null test must come first, since the entry of a missing key may be passed in directly. An
  // empty text still passes this helper.
  if (!entry || !entry->IsObject()) return testing::AssertionFailure() << "entry is not an object";
  Node text = entry->Get(lang);
  if (!text) return testing::AssertionFailure() << "no \"" << lang << "\"";
  if (!text->IsText()) return testing::AssertionFailure() << "\"" << lang << "\" is not a text";
  return testing::AssertionSuccess();
}

// Keeps the raw bytes beside the parsed table because the strict-reader test needs the file as
// written, while the other tests walk the nodes.
class TextTable : public testing::Test {
 protected:
  void SetUp() override {
    raw_ = ReadFile(ResourceDir() / "tables" / "texts.json");
    table_ = Load(raw_, "texts.json");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use table_
    // without checking it again.
    ASSERT_TRUE(table_ && table_->IsObject());
  }
  std::string raw_;
  Node table_;
};

TEST_F(TextTable, HoldsRawLineBreaksThatOnlyTheGamesReaderAccepts) {
  // Standard JSON forbids unescaped control characters inside strings, so a raw line break makes
  // nlohmann refuse the whole file, although the engine's reader loaded it in SetUp.
  EXPECT_FALSE(nlohmann::json::accept(raw_)) << "a strict reader should refuse the raw breaks";
  int broken = 0;
  for (const auto& member : table_->Members()) {
    for (const auto& text : member.value->Members()) {
      if (text.value && text.value->IsText() &&
          text.value->AsText().find('\n') != std::string::npos) {
        ++broken;
      }
    }
  }
  // One text with a line break is enough; the number is not fixed, so texts can be edited freely.
  EXPECT_GT(broken, 0);
}

// The game's original keys stay: keys are added through tools/texts/, never renamed or dropped.
TEST_F(TextTable, KeepsEveryOriginalKey) {
  const auto keys = ListedKeys();
  // Pins the length of the key list, so a line lost from the list is noticed even though the table
  // itself is unchanged. Whoever extends the list must raise this number too.
  ASSERT_EQ(keys.size(), 1100u);
  // The set collapses duplicates. Without this check a repeated key could hide a dropped one while
  // the total stayed at 1100.
  const std::set<std::string> listed(keys.begin(), keys.end());
  ASSERT_EQ(listed.size(), keys.size()) << "the key list repeats a key";
  for (const auto& key : keys) EXPECT_TRUE(table_->Get(key)) << "missing key " << key;
  // The table may hold more keys than the list, but not fewer.
  EXPECT_GE(table_->Count(), keys.size());
}

TEST_F(TextTable, EveryKeyHasEnglishAndSpanishAndNothingElse) {
  for (const auto& member : table_->Members()) {
    SCOPED_TRACE(member.key);
    EXPECT_TRUE(HasText(member.value, "en"));
    EXPECT_TRUE(HasText(member.value, "es"));
    for (const auto& text : member.value->Members()) {
      // "en" and "es" are required above, "de" is tolerated where present, and any other language
      // key fails.
      EXPECT_TRUE(text.key == "en" || text.key == "es" || text.key == "de") << text.key;
      EXPECT_TRUE(text.value && text.value->IsText()) << text.key << " is not a text";
    }
  }
}

// The texts the frame of the game shows by key, as the game's own table gives them.
TEST_F(TextTable, FrameTextsAreTheGamesOwn) {
  struct Row {
    const char* key;
    const char* en;
    const char* es;  // nullptr: not fixed
  };
  // Texts are compared exactly, including capitals, tags and spaces: the trailing space in "if...
  // " is part of the expected value.
  const Row rows[] = {
      {"alertTooLong", "This field must be shorter", nullptr},
      {"alertTooShort", "This field must be longer", nullptr},
      {"alreadyHaveAccount", "Do you already have an account?", nullptr},
      {"boss", "boss", "jefe"},
      {"closeApp", "Do you want to close the app?", nullptr},
      {"day", "day", nullptr},
      {"deleteAccountQuestion", "Do you want to delete your account?", nullptr},
      {"feedbackNotModifyThis", "Please, do not modify this", nullptr},
      {"feedbackSubject", "Feedback and suggestions", nullptr},
      {"feedbackWriteHere", "I would like Hoopreign more if... ", nullptr},
      {"hours", "hours", nullptr},
      {"howWouldYouRateUs", "How would you rate Hoopreign?", nullptr},
      {"info", "info.", nullptr},
      {"inputErrorEmail", "please enter a valid email address", nullptr},
      {"inputErrorRequired", "compulsory field", nullptr},
      {"level", "level", nullptr},
      {"logInTouYourAccount", "Login to your account", nullptr},
      {"loginFacebook", "Continue with Facebook", nullptr},
      {"mins", "min", "mins"},
      {"newMessage", "new message", nullptr},
      {"noAlarms", "no protection", nullptr},
      {"notifications", "notifications", nullptr},
      {"onlyForOldUsers", "Option available for users previously registered with email", nullptr},
      {"popupIngotsContent", "You don't have enough gems", nullptr},
      {"remainingTime", "remaining", "tiempo"},
      {"secs", "secs", "segs"},
      {"stars", "Stars", nullptr},
      {"timeRemaining", "time", "restante"},
      {"youPlayAt", "Your game is played on", nullptr},
      {"uoTeamName", "You will manage {{{teamName}}}. They have very good players", nullptr},
      {"st", "<sup>st</sup>", "<sup>er</sup>"},
      {"nd", "<sup>nd</sup>", "<sup>o</sup>"},
      {"rd", "<sup>rd</sup>", "<sup>er</sup>"},
      {"th", "<sup>th</sup>", "<sup>o</sup>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    Node entry = table_->Get(row.key);
    // Stops the test at the first incomplete row, because the lines below dereference both
    // languages. The Spanish text must exist even where its wording is not fixed.
    ASSERT_TRUE(entry && HasText(entry, "en") && HasText(entry, "es"));
    EXPECT_EQ(entry->Get("en")->AsText(), row.en);
    if (row.es != nullptr) {
      EXPECT_EQ(entry->Get("es")->AsText(), row.es);
    }
  }
}

// Placeholders must name a token the look-up can fill, and tags must close, or a label shows
// raw markup.
TEST_F(TextTable, PlaceholdersAndTagsAreWellFormed) {
  // The names allowed between the triple braces. A text that uses a new placeholder needs its name
  // added here.
  const std::set<std::string> tokens = {"teamName", "gpsName"};
  for (const auto& member : table_->Members()) {
    for (const auto& text : member.value->Members()) {
      // Values that are not texts are skipped here, as the language test already reports them.
      if (!text.value || !text.value->IsText()) continue;
      const std::string& s = text.value->AsText();
      SCOPED_TRACE(member.key + "/" + text.key);
      // In "You will manage {{{teamName}}}. They..." the opening is at 16 and the closing at 27,
      // so the name is the 27 - 16 - 3 = 8 characters from 19: "teamName". The search resumes
      // after the opening braces, so several placeholders in one text are each checked.
      for (auto at = s.find("{{{"); at != std::string::npos; at = s.find("{{{", at + 3)) {
        const auto end = s.find("}}}", at);
        ASSERT_NE(end, std::string::npos) << "unclosed placeholder";
        EXPECT_TRUE(tokens.count(s.substr(at + 3, end - at - 3))) << s;
      }
      for (const char* tag : {"sup", "color"}) {
        // The opening pattern has no ">", so a tag with attributes or a value after its name
        // counts too. It cannot match a closing tag, where "/" follows "<".
        const std::string open = std::string("<") + tag;
        const std::string close = std::string("</") + tag + ">";
        std::size_t opens = 0;
        std::size_t closes = 0;
        for (auto at = s.find(open); at != std::string::npos; at = s.find(open, at + 1)) ++opens;
        for (auto at = s.find(close); at != std::string::npos; at = s.find(close, at + 1)) ++closes;
        // Compares counts only: "<sup>st</sup>" gives 1 and 1. Order and nesting are not examined.
        EXPECT_EQ(opens, closes) << tag << " in " << s;
      }
    }
  }
}

TEST(ErrorTable, HasHeaderFooterAndEveryCodeInBothLanguages) {
  Node table = Load(ReadFile(ResourceDir() / "tables" / "errors.json"), "errors.json");
  ASSERT_TRUE(table);
  // The names must stay distinct, because the size of this list is compared with the table's
  // member count below.
  const std::vector<std::string> members = {
      "header",  "footer",  "0",       "2",       "6",       "18",      "19",      "20",
      "21",      "22",      "429",     "110001",  "130001",  "130002",  "130003",  "130004",
      "140002",  "140003",  "140004",  "140005",  "150001",  "150002",  "150005",  "160007",
      "160008",  "1600009", "1600010", "1600011", "1600012", "1600013", "1600014", "1600017",
      "1600018", "1600024", "1600027", "1700001", "2000001", "2000002", "2000003", "2000004",
      "2000005", "2000010", "2000011", "2000012", "2000008", "2400003", "2400004", "23",
      "2400005", "150006"};
  for (const auto& name : members) {
    SCOPED_TRACE(name);
    Node entry = table->Get(name);
    // Fatal, so a missing member ends the test before its texts are read.
    ASSERT_TRUE(entry) << "missing member";
    for (const char* lang : {"en", "es"}) {
      ASSERT_TRUE(HasText(entry, lang));
      // Stricter than the text table's tests, where an empty text passes: here both languages need
      // some wording.
      EXPECT_FALSE(entry->Get(lang)->AsText().empty()) << lang;
    }
  }
  // With every listed name already found, equal counts mean the table holds nothing else. A new
  // code therefore has to be added to the table and to this list together.
  EXPECT_EQ(table->Count(), members.size()) << "members beyond the header, footer and codes";
  // The checks tolerate these codes, so the table leaves them to the fallback.
  for (const char* tolerated : {"401", "2300001", "2300002", "2300003"}) {
    // Contains() is asked for the key itself, so even an entry with empty texts would fail.
    EXPECT_FALSE(table->Contains(tolerated)) << tolerated;
  }
}

}  // namespace
