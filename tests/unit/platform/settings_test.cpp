#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

using engine::platform::Settings;
namespace setting = engine::platform::setting;

TEST(Settings, ReadsSectionsCommentsAndQuotes) {
  Settings s;
  std::string error;
  ASSERT_TRUE(s.LoadText("# comment\n; other\ntop = 1\n[server]\nroot = http://a:1 \n"
                         "[support]\nmail=\"  x@y  \"\nempty =\n",
                         &error))
      << error;
  EXPECT_EQ(s.Get("top"), "1");
  EXPECT_EQ(s.Get(setting::kServerRoot), "http://a:1");
  EXPECT_EQ(s.Get(setting::kSupportMail), "  x@y  ");
  EXPECT_EQ(s.Find("support.empty"), "");
  EXPECT_EQ(s.Find("missing"), std::nullopt);
  EXPECT_EQ(s.Get("missing"), "");

  for (const char* bad : {"[server\n", "no equals sign\n", "= value\n"}) {
    Settings t;
    EXPECT_FALSE(t.LoadText(std::string("ok = 1\n") + bad, &error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_EQ(t.Get("ok"), "1");
  }
}

TEST(Settings, EnvironmentOverridesTheFileAndFlagsOverrideBoth) {
  Settings s;
  ASSERT_TRUE(s.LoadText("[server]\nroot = http://file\n[push]\napp_code = FILE1-FILE2\n"));
  ScopedEnv env_root("HOOPREIGN_SERVER_ROOT", "http://env");
  ScopedEnv env_mail("HOOPREIGN_SUPPORT_MAIL", "env@mail");  // a flag key the file lacks
  s.ApplyEnvironment();
  EXPECT_EQ(s.Get(setting::kServerRoot), "http://env");
  EXPECT_EQ(s.Get(setting::kSupportMail), "env@mail");
  EXPECT_EQ(s.Get(setting::kPushAppCode), "FILE1-FILE2");

  std::string error;
  std::vector<std::string> rest = s.ApplyArguments(
      {"--headless", "--server", "http://flag", "--push-app-code=FLAG1-FLAG2", "--frames", "3",
       "--setting", "sandbox.video_ready=false", "--setting=a.b=c=d", "--support-mail"},
      &error);
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "3"}));
  EXPECT_EQ(s.Get(setting::kServerRoot), "http://flag");
  EXPECT_EQ(s.Get(setting::kPushAppCode), "FLAG1-FLAG2");
  EXPECT_FALSE(s.GetBool(setting::kSandboxVideoReady, true));
  EXPECT_EQ(s.Get("a.b"), "c=d");
  EXPECT_EQ(error, "--support-mail needs a value");
  EXPECT_EQ(s.Get(setting::kSupportMail), "env@mail");

  EXPECT_TRUE(s.ApplyArgument("--server", "http://again"));
  EXPECT_FALSE(s.ApplyArgument("--setting", "no-equals"));
  EXPECT_FALSE(s.ApplyArgument("--unknown", "x"));
  EXPECT_EQ(Settings::EnvironmentName("location.reverse_geocoding_url"),
            "HOOPREIGN_LOCATION_REVERSE_GEOCODING_URL");
}

// The shipped file documents and sets every key the code reads.
TEST(Settings, ShippedFileHoldsEveryKey) {
  Settings s;
  std::string error;
  ASSERT_TRUE(s.LoadFile(engine::platform::ResourceDirectory() / "settings.ini", &error)) << error;
  const std::string_view keys[] = {
      setting::kServerRoot, setting::kSupportMail, setting::kGuestMailDomain, setting::kPushAppCode,
      setting::kPushSenderNumber, setting::kReverseGeocodingUrl, setting::kFirebaseAppId,
      setting::kFirebaseApiKey, setting::kFacebookAppId, setting::kFacebookClientToken,
      setting::kAnalyticsLogFile, setting::kGameServicesWebClientId, setting::kAppId,
      setting::kAppVersion, setting::kAppInstaller, setting::kReachability,
      setting::kSandboxStoreFile, setting::kSandboxVideoReady, setting::kSandboxVideoOutcome,
      setting::kSandboxPushToken, setting::kSandboxPushHardwareId, setting::kSandboxSocialUserId,
      setting::kSandboxGamesEmail, setting::kSandboxGamesUserId, setting::kSandboxGamesDisplayName,
      setting::kSandboxGamesImageUrl, setting::kSandboxGamesIdToken, setting::kSandboxGamesAuthCode};
  for (std::string_view key : keys) EXPECT_TRUE(s.Find(key).has_value()) << key;
  EXPECT_FALSE(s.LoadFile("/nonexistent/settings.ini", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
