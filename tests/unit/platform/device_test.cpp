/*
 * Checks what the desktop device reports about language, identity, app settings and network, and
 * how a fake can stand in for it. Device, Preferences and Settings are reached through
 * process-wide current objects, so a test installs its own, asks the device, and passes nullptr at
 * the end to undo that. The desktop device keeps no answers of its own in these tests: the id
 * comes back from the preferences and the reachability from the settings at the time of the call.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/settings.h"
#include "temp_dir.h"

namespace platform = engine::platform;

TEST(Device, SystemLanguageFromTheLocale) {
  struct Case {
    const char* locale;
    const char* name;
    const char* code;
  };
  // The name and the code are separate steps: German is recognised by name, yet its code falls
  // back to "en". Region, encoding and the @ modifier play no part in the name.
  for (const Case& c :
       {Case{"es_ES.UTF-8", "Spanish", "es"}, Case{"es_MX", "Spanish", "es"},
        Case{"de_DE.UTF-8", "German", "en"}, Case{"en_GB.UTF-8", "English", "en"},
        Case{"C.UTF-8", "English", "en"}, Case{"POSIX", "English", "en"}, Case{"", "English", "en"},
        Case{"xx_YY", "Unknown", "en"}, Case{"pt_BR@euro", "Portuguese", "en"}}) {
    EXPECT_EQ(platform::LanguageNameForLocale(c.locale), c.name) << c.locale;
    EXPECT_EQ(platform::UserLanguageCode(platform::LanguageNameForLocale(c.locale)), c.code);
  }
  // LC_ALL outranks the other two variables, so it has to be unset before LC_MESSAGES can be seen
  // to win over LANG.
  ScopedEnv all("LC_ALL", std::nullopt);
  ScopedEnv messages("LC_MESSAGES", "es_ES.UTF-8");
  ScopedEnv lang("LANG", "en_US.UTF-8");
  EXPECT_EQ(platform::DesktopDevice().SystemLanguage(), "Spanish");
}

TEST(Device, DeviceIdIsMadeOnceAndKeptInThePreferences) {
  TempDir dir;
  auto prefs = std::make_shared<platform::Preferences>(dir.Path() / "preferences.json");
  platform::Preferences::SetCurrent(prefs);
  // The capture starts before the id is first made, so the search further down also covers
  // whatever is logged while making it.
  engine::LogCapture log;
  std::string id = platform::DesktopDevice().UniqueId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // This is a new device object, so an equal id must come from the current preferences and not
  // from a member.
  EXPECT_EQ(platform::DesktopDevice().UniqueId(), id);
  // A restart reads the same id back from the file.
  platform::Preferences::SetCurrent(
      std::make_shared<platform::Preferences>(dir.Path() / "preferences.json"));
  EXPECT_EQ(platform::DesktopDevice().UniqueId(), id);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(id), std::string::npos);
  // Another installation gets another id.
  TempDir other;
  platform::Preferences::SetCurrent(
      std::make_shared<platform::Preferences>(other.Path() / "preferences.json"));
  EXPECT_NE(platform::DesktopDevice().UniqueId(), id);
  platform::Preferences::SetCurrent(nullptr);
}

TEST(Device, DesktopAnswersFromTheSettingsAndTheSystem) {
  auto settings = std::make_shared<platform::Settings>();
  settings->LoadText(
      "[app]\nid = com.example.x\nversion = 2.1\ninstaller = store\n[device]\nreachability = "
      "none\n");
  platform::Settings::SetCurrent(settings);
  platform::DesktopDevice device;
  EXPECT_EQ(device.AppId(), "com.example.x");
  EXPECT_EQ(device.AppVersion(), "2.1");
  EXPECT_EQ(device.Installer(), "store");
  EXPECT_FALSE(device.Model().empty());
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // test.
  EXPECT_EQ(device.OperatingSystem().rfind("Linux", 0), 0u);
  EXPECT_EQ(device.NetworkReachability(), platform::Reachability::None);
  // The same device object answers differently after this change, so reachability must not be
  // cached when the device is built.
  settings->Set("device.reachability", "carrier");
  EXPECT_EQ(device.NetworkReachability(), platform::Reachability::Carrier);
  settings->Set("device.reachability", "local");
  EXPECT_EQ(device.NetworkReachability(), platform::Reachability::LocalNetwork);
  platform::Settings::SetCurrent(nullptr);
}

TEST(Device, TestsReplaceTheDevice) {
  auto fake = std::make_shared<platform::FakeDevice>();
  fake->system_language = "Spanish";
  platform::Device::SetCurrent(fake);
  EXPECT_EQ(platform::UserLanguageCode(platform::Device::Current().SystemLanguage()), "es");
  EXPECT_TRUE(platform::Device::Current().OpenUrl("market://details?id=com.hoopreign.game"));
  platform::Device::Current().Quit();
  EXPECT_EQ(fake->opened_urls,
            (std::vector<std::string>{"market://details?id=com.hoopreign.game"}));
  EXPECT_EQ(fake->quit_calls, 1);
  platform::Device::SetCurrent(nullptr);

  int quits = 0;
  // The handler refers to a local counter and has to be removed before this test returns.
  platform::SetQuitHandler([&] { ++quits; });
  platform::DesktopDevice().Quit();
  EXPECT_EQ(quits, 1);
  platform::SetQuitHandler(nullptr);
}

TEST(Device, RandomHexIsFreshEachTime) {
  // The argument counts bytes, and a byte takes two hex digits: 3 bytes give 6 characters.
  EXPECT_EQ(platform::RandomHex(3).size(), 6u);
  EXPECT_NE(platform::RandomHex(16), platform::RandomHex(16));
}
