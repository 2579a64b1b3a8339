/*
 * Checks how a settings store reads ini-style text and which source wins when several set the same
 * key. Values are layered in rising priority: loaded text, then environment variables, then
 * command-line flags, and Origin tells which layer supplied the current one. Declare adds the
 * application's keys to the engine's own, and both the environment and the flags are matched
 * against those known keys. Every test builds its own stores, and ScopedEnv puts back the process
 * environment that one of them changes.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include "app_core/configs/setting_keys.h"
#include "temp_dir.h"

using configs::SettingKeys;
using engine::platform::Settings;
namespace setting = engine::platform::setting;

TEST(Settings, ReadsSectionsCommentsAndQuotes) {
  Settings s;
  std::string error;
  ASSERT_TRUE(
      s.LoadText("# comment\n; other\ntop = 1\n[server]\nroot = http://a:1 \n"
                 "[support]\nmail=\"  x@y  \"\nempty =\n",
                 &error))
      << error;
  EXPECT_EQ(s.Get("top"), "1");
  // The text has a space after the address; unquoted values lose it, while the quoted mail below
  // keeps its inner spaces.
  EXPECT_EQ(s.Get(SettingKeys::ServerRoot), "http://a:1");
  EXPECT_EQ(s.Get(SettingKeys::SupportMail), "  x@y  ");
  EXPECT_EQ(s.Origin(SettingKeys::ServerRoot), "settings text");
  // Find tells a key set to nothing from an absent one, whereas Get gives an empty string for an
  // absent key.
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
  ScopedEnv env_mail("HOOPREIGN_SUPPORT_MAIL", "env@mail");   // a declared key the file lacks
  ScopedEnv env_canvas("HOOPREIGN_UI_CANVAS_SIZE", "10x20");  // an engine key the file lacks
  s.ApplyEnvironment();
  EXPECT_EQ(s.Get(setting::kUiCanvasSize), "10x20");
  EXPECT_EQ(s.Find(SettingKeys::SupportMail), std::nullopt);  // not yet declared
  // Declaring after ApplyEnvironment still picks up the variable for support.mail, so the order of
  // the two calls does not lose it.
  s.Declare(SettingKeys::All());
  EXPECT_EQ(s.Get(SettingKeys::ServerRoot), "http://env");
  EXPECT_EQ(s.Origin(SettingKeys::ServerRoot), "HOOPREIGN_SERVER_ROOT");
  EXPECT_EQ(s.Get(SettingKeys::SupportMail), "env@mail");
  EXPECT_EQ(s.Get(SettingKeys::PushAppCode), "FILE1-FILE2");

  std::string error;
  // A value may follow its flag or an equals sign. In --setting=support.mail=a=b the key ends at
  // the equals sign after it, leaving a=b as the value. Flags that match no key stay in rest, in
  // order, along with their values.
  std::vector<std::string> rest =
      s.ApplyArguments({"--headless", "--server", "http://flag", "--push-app-code=FLAG1-FLAG2",
                        "--frames", "3", "--setting", "sandbox.video_ready=false",
                        "--setting=support.mail=a=b", "--reachability", "none", "--support-mail"},
                       &error);
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "3"}));
  EXPECT_EQ(s.Get(SettingKeys::ServerRoot), "http://flag");
  EXPECT_EQ(s.Origin(SettingKeys::ServerRoot), "--server");
  EXPECT_EQ(s.Get(SettingKeys::PushAppCode), "FLAG1-FLAG2");
  // The fallback is true, so false can only come from the flag.
  EXPECT_FALSE(s.GetBool(setting::kSandboxVideoReady, true));
  EXPECT_EQ(s.Origin(setting::kSandboxVideoReady), "--setting");
  EXPECT_EQ(s.Get(setting::kReachability), "none");
  EXPECT_EQ(error, "--support-mail needs a value");
  // The trailing --support-mail has no value: it reports an error and leaves the earlier a=b in
  // place.
  EXPECT_EQ(s.Get(SettingKeys::SupportMail), "a=b");

  EXPECT_TRUE(s.ApplyArgument("--server", "http://again"));
  EXPECT_FALSE(s.ApplyArgument("--setting", "no-equals", &error));
  EXPECT_EQ(error, "--setting: expected key=value");
  EXPECT_FALSE(s.ApplyArgument("--unknown", "x"));
  EXPECT_EQ(Settings::EnvironmentName("location.reverse_geocoding_url"),
            "HOOPREIGN_LOCATION_REVERSE_GEOCODING_URL");
}

// As an unknown flag is: a key nothing reads is a typing mistake, and the message lists the keys.
TEST(Settings, CommandLineRefusesAnUnknownKey) {
  Settings s;
  s.Declare(SettingKeys::All());
  std::string error;
  const std::vector<std::string> rest = s.ApplyArguments(
      {"--setting", "foo=bar", "--setting=server.rot=http://x", "--headless"}, &error);
  // Refused settings are consumed all the same; only flags that are not settings are handed back.
  EXPECT_EQ(rest, (std::vector<std::string>{"--headless"}));
  EXPECT_EQ(s.Find("foo"), std::nullopt);
  EXPECT_EQ(s.Find("server.rot"), std::nullopt);
  EXPECT_NE(error.find("unknown key \"server.rot\""), std::string::npos) << error;
  for (std::string_view key : {SettingKeys::ServerRoot, setting::kUiCanvasSize})
    EXPECT_NE(error.find(" " + std::string(key)), std::string::npos) << key;
  // A key becomes known once declared.
  Settings engineOnly;
  // Without Declare this store knows the engine's keys alone, so both the key and its short flag
  // are refused.
  EXPECT_FALSE(engineOnly.ApplyArgument("--setting", "server.root=http://x", &error));
  EXPECT_FALSE(engineOnly.ApplyArgument("--server", "http://x"));
}

// The shipped file documents and sets every key the code reads.
TEST(Settings, ShippedFileHoldsEveryKey) {
  Settings s;
  std::string error;
  ASSERT_TRUE(s.LoadFile(engine::platform::ResourceDirectory() / "settings.ini", &error)) << error;
  Settings known;
  known.Declare(SettingKeys::All());
  // The sum holds only if declaring adds to the engine's keys without dropping any.
  EXPECT_EQ(known.Known().size(), setting::All().size() + SettingKeys::All().size());
  for (const engine::platform::SettingKey& k : known.Known())
    EXPECT_TRUE(s.Find(k.key).has_value()) << k.key;
  EXPECT_FALSE(s.LoadFile("/nonexistent/settings.ini", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
