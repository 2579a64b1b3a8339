/*
 * Checks that private folders and files get owner-only permissions, that links and other users'
 * folders are refused, and that a missing home means no storage at all. The tests work on real
 * files in temporary folders, and the link tests go through the preferences and analytics writers,
 * so the protection is checked where data is actually written. Both writers report a refused write
 * in the log, which the tests read next to the file contents.
 */
#include "engine/platform/private_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/platform/analytics.h"
#include "engine/platform/preferences.h"
#include "temp_dir.h"

namespace platform = engine::platform;

namespace {

// Returns the permission bits alone, without the file type. It uses lstat, so a link is judged as
// itself and not by its target, and a path that can't be read gives 0, which fails a comparison
// with 0700 or 0600.
unsigned Mode(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

}  // namespace

TEST(PrivateFiles, FoldersAreMadePrivateAndForeignOnesRefused) {
  struct Case {
    const char* name;
    // Makes what is already at the folder's place; returns the folder to ask for.
    std::function<std::filesystem::path(const std::filesystem::path& root)> setup;
    const char* refusal;  // nullptr when the folder is accepted
  };
  // Every refused row names a part of the error text, so a folder turned down for the wrong reason
  // fails the test too.
  const Case cases[] = {
      {.name = "new, with new parents",
       .setup = [](const auto& root) { return root / "a" / "b" / "hoopreign"; },
       .refusal = nullptr},
      {.name = "own, already there",
       .setup =
           [](const auto& root) {
             std::filesystem::create_directory(root / "own");
             return root / "own";
           },
       .refusal = nullptr},
      {.name = "symbolic link to a folder",
       .setup =
           [](const auto& root) {
             std::filesystem::create_directory(root / "elsewhere");
             std::filesystem::create_directory_symlink(root / "elsewhere", root / "link");
             return root / "link";
           },
       .refusal = "is a symbolic link"},
      {.name = "symbolic link, asked with a trailing slash",
       .setup =
           [](const auto& root) {
             std::filesystem::create_directory(root / "elsewhere");
             std::filesystem::create_directory_symlink(root / "elsewhere", root / "link");
             // Joining an empty name adds a trailing slash. The system resolves such a path
             // through the link, so a check that passed it on unchanged to lstat would see an
             // ordinary folder.
             return root / "link" / "";
           },
       .refusal = "is a symbolic link"},
      {.name = "a file",
       .setup =
           [](const auto& root) {
             std::ofstream(root / "file") << "x";
             return root / "file";
           },
       .refusal = "is not a folder"},
      {.name = "another user's",
       .setup = [](const auto& root) -> std::filesystem::path {
         // An ordinary user can't give a folder away but already finds one owned by somebody else
         // in "/". Root owns that one, so it makes a folder and hands it to another user id, which
         // needs no matching account.
         if (::geteuid() != 0) return "/";  // root's
         std::filesystem::create_directory(root / "theirs");
         EXPECT_EQ(::chown((root / "theirs").c_str(), 12345, 12345), 0);
         return root / "theirs";
       },
       .refusal = "belongs to another user"},
  };
  for (const Case& c : cases) {
    // Rows reuse names such as "elsewhere" and "link", so a fresh root for each row keeps them
    // from colliding.
    TempDir dir;
    const std::filesystem::path folder = c.setup(dir.Path());
    std::string error;
    const bool made = platform::MakePrivateDirectory(folder, error);
    if (c.refusal) {
      EXPECT_FALSE(made) << c.name;
      EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
    } else {
      EXPECT_TRUE(made) << c.name << ": " << error;
      EXPECT_TRUE(std::filesystem::is_directory(folder)) << c.name;
    }
  }
  TempDir dir;
  // The lambda gives the call the error string it needs while the result can still stop the test,
  // since the modes below mean nothing if the folders weren't made.
  ASSERT_TRUE([&] {
    std::string error;
    return platform::MakePrivateDirectory(dir.Path() / "a" / "b", error);
  }());
  // The parent made on the way has to be private as well, not just the last folder.
  EXPECT_EQ(Mode(dir.Path() / "a"), 0700u);
  EXPECT_EQ(Mode(dir.Path() / "a" / "b"), 0700u);
}

// A link planted where the client writes a file is never followed: the file it points at is
// left as it was.
TEST(PrivateFiles, APlantedLinkIsNeverWrittenThrough) {
  struct Case {
    const char* name;
    const char* planted;  // the name the link takes in the folder
    std::function<void(const std::filesystem::path& dir)> write;
  };
  const Case cases[] = {
      {.name = "preferences",
       .planted = "",  // the temporary file's name, known only at run time
       .write =
           [](const auto& dir) {
             platform::Preferences prefs(dir / "preferences.json");
             EXPECT_FALSE(prefs.Set("deviceId", "d-1"));
           }},
      {.name = "analytics",
       .planted = "analytics.log",
       .write =
           [](const auto& dir) {
             platform::FileAnalyticsService sink("app-analytics", dir / "analytics.log");
             sink.ActivateApp();
           }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto victim = dir.Path() / "victim";
    { std::ofstream(victim) << "keep"; }
    // An empty name selects the preferences row. Its temporary file carries the process id, and
    // the write below runs in this same process, so the link sits exactly where that file would be
    // created.
    const std::string planted =
        *c.planted ? std::string(c.planted) : "preferences.json.tmp-" + std::to_string(::getpid());
    std::filesystem::create_symlink(victim, dir.Path() / planted);
    engine::LogCapture log;
    c.write(dir.Path());
    EXPECT_EQ(ReadFile(victim), "keep") << c.name;
    // An unchanged victim would also result from a write that was not attempted; the log line
    // shows that it was tried and refused.
    EXPECT_TRUE(log.Contains("cannot write")) << c.name;
  }
}

TEST(PrivateFiles, AnalyticsFileIsPrivate) {
  TempDir dir;
  const auto file = dir.Path() / "state" / "analytics.log";
  platform::FileAnalyticsService("app-analytics", file).ActivateApp();
  // The "state" folder did not exist, so the sink made it and gave it the private mode itself.
  EXPECT_EQ(Mode(file.parent_path()), 0700u);
  EXPECT_EQ(Mode(file), 0600u);
}

// Without a home nothing is stored rather than in a folder other users share.
TEST(PrivateFiles, WithoutAHomeNothingIsStored) {
  // All the variables that could name a folder are cleared, so settings of the machine running the
  // test can't supply one.
  ScopedEnv override_dir("HOOPREIGN_CONFIG_DIR", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv state("XDG_STATE_HOME", std::nullopt);
  engine::LogCapture log;
  EXPECT_EQ(platform::ConfigDirectory(), "");
  EXPECT_EQ(platform::StateDirectory(), "");
  {
    // A relative HOME counts as no home, otherwise the folder would depend on the working
    // directory.
    ScopedEnv relative("HOME", "relative/home");
    EXPECT_EQ(platform::ConfigDirectory(), "");
  }
  // Three lookups have failed by now, yet the message appears once.
  EXPECT_EQ(log.Count("no home folder"), 1);

  // Dropping the current store makes Current() supply one under the emptied environment. It has no
  // file, so Set returns false but the value can still be read from memory.
  platform::Preferences::SetCurrent(nullptr);
  platform::Preferences& prefs = platform::Preferences::Current();
  EXPECT_EQ(prefs.File(), "");
  EXPECT_FALSE(prefs.Set("deviceId", "d-1"));
  EXPECT_EQ(prefs.Get("deviceId"), "d-1");
  platform::Preferences::SetCurrent(nullptr);

  // An empty path turns the sink off quietly: it is not treated as a failed write and repeats no
  // message.
  platform::FileAnalyticsService("app-analytics", "").ActivateApp();
  EXPECT_EQ(log.Count("no home folder"), 1);
  EXPECT_FALSE(log.Contains("cannot write"));

  ScopedEnv forced("HOOPREIGN_CONFIG_DIR", "/somewhere/prefs");
  EXPECT_EQ(platform::ConfigDirectory(), "/somewhere/prefs");
  // The override moves the state folder too, as a subfolder of the chosen one.
  EXPECT_EQ(platform::StateDirectory(), "/somewhere/prefs/state");
}
