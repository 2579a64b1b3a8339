#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Settings of the build: addresses and service keys that must not live in code.
//
// Values come, each later source winning, from the settings file (resources/settings.ini, which
// documents every key and holds its default), from the environment (HOOPREIGN_ followed by the
// key in upper case with dots as underscores: server.root <- HOOPREIGN_SERVER_ROOT) and from
// command-line flags (ApplyArguments). Values are never logged: some are service keys.
//
// The environment and the command line reach only known keys: the engine's (setting::All())
// and those the game declares; a file may hold any key.
namespace engine::platform {

// One key the settings know, and the command-line flag of its own if it has one.
struct SettingKey {
  std::string_view key;
  std::string_view flag = {};  // "--reachability"; empty: set only through --setting
};

// The keys the engine reads; the game declares its own (Settings::Declare).
namespace setting {
inline constexpr std::string_view kFirebaseAppId = "analytics.firebase_app_id";
inline constexpr std::string_view kFirebaseApiKey = "analytics.firebase_api_key";
inline constexpr std::string_view kFacebookAppId = "analytics.facebook_app_id";
inline constexpr std::string_view kFacebookClientToken = "analytics.facebook_client_token";
inline constexpr std::string_view kAnalyticsLogFile = "analytics.log_file";
inline constexpr std::string_view kGameServicesWebClientId = "signin.game_services_web_client_id";
inline constexpr std::string_view kAppId = "app.id";
inline constexpr std::string_view kAppVersion = "app.version";
inline constexpr std::string_view kAppInstaller = "app.installer";
inline constexpr std::string_view kReachability = "device.reachability";
inline constexpr std::string_view kSandboxStoreFile = "sandbox.store_file";
inline constexpr std::string_view kSandboxVideoReady = "sandbox.video_ready";
inline constexpr std::string_view kSandboxVideoOutcome = "sandbox.video_outcome";
inline constexpr std::string_view kSandboxPushToken = "sandbox.push_token";
inline constexpr std::string_view kSandboxPushHardwareId = "sandbox.push_hardware_id";
inline constexpr std::string_view kSandboxSocialUserId = "sandbox.social_user_id";
inline constexpr std::string_view kSandboxGamesEmail = "sandbox.games_email";
inline constexpr std::string_view kSandboxGamesUserId = "sandbox.games_user_id";
inline constexpr std::string_view kSandboxGamesDisplayName = "sandbox.games_display_name";
inline constexpr std::string_view kSandboxGamesImageUrl = "sandbox.games_image_url";
inline constexpr std::string_view kSandboxGamesIdToken = "sandbox.games_id_token";
inline constexpr std::string_view kSandboxGamesAuthCode = "sandbox.games_server_auth_code";
inline constexpr std::string_view kUiCanvasSize = "ui.canvas_size";
inline constexpr std::string_view kNetMaxAnswerBytes = "net.max_answer_bytes";

// Every key above, with its flag.
const std::vector<SettingKey>& All();
}  // namespace setting

// The resource folder: $HOOPREIGN_RESOURCES, else the one of the build tree.
std::filesystem::path ResourceDirectory();

class Settings {
 public:
  // The process-wide settings, loaded on first use from DefaultFile() and the environment.
  // Tests install their own with SetCurrent; nullptr goes back to loading the defaults.
  static Settings& Current();
  static void SetCurrent(std::shared_ptr<Settings> settings);

  // $HOOPREIGN_SETTINGS when set, else settings.ini in the resource folder.
  static std::filesystem::path DefaultFile();

  // Reads "key = value" lines under optional "[section]" headers (the key becomes
  // "section.key"); '#' and ';' start comment lines; a value may be put in double quotes to
  // keep blanks at its ends. Merges over what is there. False (and *error set) when the file
  // cannot be read or a line is malformed; the lines before it stay applied.
  bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  bool LoadText(std::string_view text, std::string* error = nullptr);

  // Makes the keys known (a key declared twice keeps its first entry) and reads their
  // environment variables. The keys' texts must outlive the settings (tables of constants).
  void Declare(const std::vector<SettingKey>& keys);
  // The engine's keys, then the declared ones, in order.
  const std::vector<SettingKey>& Known() const { return known_; }

  // Every key of the file and every known key whose environment variable is set.
  void ApplyEnvironment();

  // One command-line flag: a known key's flag ("--reachability") or "--setting" with
  // "key=value" for a known key. False, with *error set, when the flag is not a settings flag,
  // "--setting" has no '=' or names an unknown key (the message lists the known keys).
  bool ApplyArgument(std::string_view flag, std::string_view value, std::string* error = nullptr);
  // Takes the settings flags out of a command line ("--flag value" or "--flag=value") and
  // returns the other arguments in order. A settings flag without its value, or one
  // ApplyArgument refuses, is dropped and reported in *error.
  std::vector<std::string> ApplyArguments(const std::vector<std::string>& args,
                                          std::string* error = nullptr);
  // Which known key a flag sets, or none.
  std::optional<std::string_view> KeyOfFlag(std::string_view flag) const;

  // The value, or the empty text when the key is not set.
  const std::string& Get(std::string_view key) const;
  std::optional<std::string> Find(std::string_view key) const;
  // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off"; anything else gives the fallback.
  bool GetBool(std::string_view key, bool fallback) const;
  // `origin` says where the value came from (Origin).
  void Set(std::string_view key, std::string value, std::string origin = {});
  // The file, environment variable or command-line flag that gave the key its value; empty
  // when the key is not set or was set by code.
  std::string Origin(std::string_view key) const;
  std::vector<std::string> Keys() const;

  static std::string EnvironmentName(std::string_view key);

 private:
  struct Value {
    std::string text;
    std::string origin;
  };
  bool Load(std::string_view text, const std::string& origin, std::string* error);

  std::map<std::string, Value, std::less<>> values_;
  std::vector<SettingKey> known_ = setting::All();
};

}  // namespace engine::platform
