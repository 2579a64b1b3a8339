#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "temp_dir.h"

using engine::platform::Preferences;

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

  struct stat st{};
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
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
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
