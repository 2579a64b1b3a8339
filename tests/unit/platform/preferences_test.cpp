#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "temp_dir.h"

using engine::platform::Preferences;

namespace {

// The wall clock at 2024-05-01 10:15:00 UTC while it lives, so a damaged copy's name is known.
class FixedWall {
 public:
  FixedWall() {
    using namespace std::chrono;
    engine::Time::SetWall({sys_days{year{2024} / 5 / 1} + hours{10} + minutes{15}, 0});
  }
  ~FixedWall() { engine::Time::UseSystemWall(); }
  static constexpr const char* kCopy = "preferences.json.damaged-20240501T101500Z";
};

int DamagedCopies(const std::filesystem::path& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    n += e.path().filename().string().find(".damaged-") != std::string::npos;
  }
  return n;
}

}  // namespace

TEST(Preferences, ChangesPersistAcrossOpens) {
  TempDir dir;
  const auto file = dir.Path() / "sub" / "preferences.json";
  {
    Preferences prefs(file);
    EXPECT_FALSE(prefs.Has("sessionToken"));
    EXPECT_EQ(prefs.Get("sessionToken", "none"), "none");
    EXPECT_TRUE(prefs.Set("sessionToken", "tok\"en\n1"));
    EXPECT_TRUE(prefs.Set("gpgsAllowToConnect", "denied"));
    EXPECT_TRUE(prefs.Set("empty", ""));
    EXPECT_TRUE(prefs.Remove("gpgsAllowToConnect"));
  }
  Preferences again(file);
  EXPECT_EQ(again.Get("sessionToken"), "tok\"en\n1");
  EXPECT_TRUE(again.Has("empty"));
  EXPECT_FALSE(again.Has("gpgsAllowToConnect"));
  EXPECT_EQ(again.Keys(), (std::vector<std::string>{"empty", "sessionToken"}));

  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The process dies at each step of a write; whatever it left, the next start reads a whole
// file: the old one up to the rename, the new one after it.
TEST(PreferencesDeathTest, SurviveACrashDuringWrite) {
  // "fast" (fork) style: the child must write the very file this test made.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    const char* step;
    const char* expected;
  };
  const Case cases[] = {
      {"temp-partly-written", "old-token"},
      {"temp-written", "old-token"},
      {"renamed", "new-token"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    Preferences(file).Set("sessionToken", "old-token");
    EXPECT_EXIT(
        {
          Preferences::SetWriteHookForTests([&](std::string_view step) {
            if (step == c.step) ::_exit(7);
          });
          Preferences prefs(file);
          prefs.Set("sessionToken", "new-token");
        },
        testing::ExitedWithCode(7), "")
        << c.step;
    // The child really died inside the write, leaving its temporary file behind; the next
    // start clears it away.
    const auto leftovers = [&] {
      int n = 0;
      for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        n += e.path().filename().string().rfind("preferences.json.tmp-", 0) == 0;
      }
      return n;
    };
    EXPECT_EQ(leftovers(), std::string_view(c.step) == "renamed" ? 0 : 1) << c.step;
    Preferences after(file);
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(after.Get("sessionToken"), c.expected) << c.step;
    // The next write still works over the leftover temporary file.
    EXPECT_TRUE(after.Set("sessionToken", "later"));
    EXPECT_EQ(Preferences(file).Get("sessionToken"), "later");
  }
}

TEST(Preferences, BrokenFileStartsEmptyAndValuesAreNeverLogged) {
  TempDir dir;
  const auto file = dir.Path() / "preferences.json";
  { std::ofstream(file) << "{\"sessionToken\": \"secret-1\""; }
  engine::LogCapture log;
  Preferences prefs(file);
  EXPECT_FALSE(prefs.Has("sessionToken"));
  EXPECT_TRUE(log.Contains("not readable"));
  EXPECT_EQ(DamagedCopies(dir.Path()), 1);
  EXPECT_TRUE(prefs.Set("sessionToken", "secret-2"));
  EXPECT_EQ(Preferences(file).Get("sessionToken"), "secret-2");

  // A write that fails keeps the value in memory and logs the file, not the value.
  std::filesystem::create_directory(dir.Path() / "blocked");
  Preferences blocked(dir.Path() / "blocked" / "preferences.json");
  ::chmod((dir.Path() / "blocked").c_str(), 0500);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(blocked.Set("sessionToken", "secret-3"));
    EXPECT_EQ(blocked.Get("sessionToken"), "secret-3");
  }
  ::chmod((dir.Path() / "blocked").c_str(), 0700);
  for (const std::string& line : log.Lines())
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(Preferences, ConfigDirectoryFollowsTheEnvironment) {
  ScopedEnv override_dir("HOOPREIGN_CONFIG_DIR", std::nullopt);
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
    EXPECT_EQ(engine::platform::ConfigDirectory(), "/xdg/config/hoopreign");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/ignored");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(engine::platform::ConfigDirectory(), "/home/player/.config/hoopreign");
  }
  ScopedEnv forced("HOOPREIGN_CONFIG_DIR", "/tmp/prefs-here");
  EXPECT_EQ(engine::platform::ConfigDirectory(), "/tmp/prefs-here");
}

// A file that does not parse may still hold the device id and the guest secret: it is kept
// beside the new one, byte for byte and private, before anything replaces it.
TEST(Preferences, DamagedFileIsKeptBesideTheNewOne) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {.name = "cut short", .text = "{\"deviceId\": \"d-1\", \"guestSecret\": \"s-1\""},
      {.name = "not an object", .text = "[\"d-1\"]"},
      {.name = "binary", .text = "{\"deviceId\": \"\0\xff\r\n"s},
  };
  FixedWall wall;
  for (const Case& c : cases) {
    TempDir dir;
    const auto file = dir.Path() / "preferences.json";
    { std::ofstream(file, std::ios::binary) << c.text; }
    engine::LogCapture log;
    Preferences prefs(file);
    EXPECT_TRUE(prefs.Keys().empty()) << c.name;
    const auto copy = dir.Path() / FixedWall::kCopy;
    EXPECT_EQ(ReadFile(copy), c.text) << c.name;
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0) << c.name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
    EXPECT_TRUE(log.Contains(std::string("kept as ") + FixedWall::kCopy)) << c.name;
    EXPECT_EQ(ReadFile(file), c.text) << c.name;  // nothing written yet

    EXPECT_TRUE(prefs.Set("deviceId", "d-2"));
    EXPECT_EQ(Preferences(file).Get("deviceId"), "d-2") << c.name;
    EXPECT_EQ(ReadFile(copy), c.text) << c.name;

    // Damaged again within the same second: a second copy, the first one untouched.
    { std::ofstream(file, std::ios::binary) << "{"; }
    Preferences again(file);
    EXPECT_EQ(ReadFile(dir.Path() / (std::string(FixedWall::kCopy) + "-2")), "{") << c.name;
    EXPECT_EQ(ReadFile(copy), c.text) << c.name;
  }
}

// When no copy can be made the file is never replaced: the store keeps to memory.
TEST(Preferences, DamagedFileWithoutRoomForACopyIsNeverReplaced) {
  FixedWall wall;
  TempDir dir;
  const auto file = dir.Path() / "preferences.json";
  const std::string damaged = "{\"guestSecret\": \"s-1\"";
  { std::ofstream(file) << damaged; }
  // Every name a copy could take is already used.
  { std::ofstream(dir.Path() / FixedWall::kCopy) << "older"; }
  for (int n = 2; n < 10; ++n) {
    std::ofstream(dir.Path() / (std::string(FixedWall::kCopy) + "-" + std::to_string(n)))
        << "older";
  }
  engine::LogCapture log;
  Preferences prefs(file);
  EXPECT_TRUE(log.Contains("kept in memory"));
  EXPECT_FALSE(prefs.Set("deviceId", "d-2"));
  EXPECT_EQ(prefs.Get("deviceId"), "d-2");
  EXPECT_EQ(ReadFile(file), damaged);
  EXPECT_EQ(ReadFile(dir.Path() / FixedWall::kCopy), "older");
}

TEST(Preferences, AValueOfTheWrongKindDropsThatKeyAlone) {
  TempDir dir;
  const auto file = dir.Path() / "preferences.json";
  {
    std::ofstream(file) << R"({"deviceId": "d-1", "count": 3, "flags": {"a": "secret-x"},)"
                        << R"( "guestSecret": "s-1", "sessionToken": null, "list": ["secret-y"]})";
  }
  engine::LogCapture log;
  Preferences prefs(file);
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"deviceId", "guestSecret"}));
  EXPECT_EQ(prefs.Get("guestSecret"), "s-1");
  EXPECT_EQ(DamagedCopies(dir.Path()), 0);
  for (const char* key : {"count", "flags", "sessionToken", "list"}) {
    EXPECT_TRUE(log.Contains(std::string("value of ") + key + " is not a text")) << key;
  }
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
  }
  EXPECT_TRUE(prefs.Set("deviceId", "d-2"));
  EXPECT_EQ(Preferences(file).Keys(), (std::vector<std::string>{"deviceId", "guestSecret"}));
}
