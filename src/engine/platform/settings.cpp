/*
 * Keeps configuration as text under dotted keys, each value together with the source that set it
 * last. Files, environment variables and command-line arguments all end in Set, so whichever is
 * applied later wins. The default instance is made on first use from the settings file, with the
 * environment applied over it. Declared keys form the list that ApplyArgument accepts and that
 * lets the environment supply a value the file lacks.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/service_slot.h"

#ifndef HOOPREIGN_RESOURCE_DIR
// A relative fallback, resolved against the working directory; the HOOPREIGN_RESOURCES variable
// takes precedence over it.
#define HOOPREIGN_RESOURCE_DIR "resources"
#endif

namespace engine::platform {
namespace {

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(blanks);
  // For "  a b " a is 2 and b is 4, giving the three characters "a b". The result points into the
  // caller's text and must not outlive it.
  return s.substr(a, b - a + 1);
}

// The defaults: the settings file, then the environment over it.
constinit ServiceSlot<Settings> current([] {
  auto settings = std::make_shared<Settings>();
  std::string error;
  // A failed load is only logged: the environment is still applied, and entries read before a bad
  // line stay.
  if (!settings->LoadFile(Settings::DefaultFile(), &error)) LogWarning("settings: " + error);
  settings->ApplyEnvironment();
  return settings;
});

}  // namespace

std::filesystem::path ResourceDirectory() {
  // A variable that is set but empty counts as unset here, as it does in DefaultFile.
  if (const char* dir = std::getenv("HOOPREIGN_RESOURCES"); dir && *dir) return dir;
  return HOOPREIGN_RESOURCE_DIR;
}

Settings& Settings::Current() {
  return current.Get();
}

void Settings::SetCurrent(std::shared_ptr<Settings> settings) {
  current.Set(std::move(settings));
}

std::filesystem::path Settings::DefaultFile() {
  if (const char* file = std::getenv("HOOPREIGN_SETTINGS"); file && *file) return file;
  return ResourceDirectory() / "settings.ini";
}

bool Settings::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string line_error;
  if (!Load(text.str(), file.string(), &line_error)) {
    if (error) *error = file.string() + ": " + line_error;
    return false;
  }
  return true;
}

bool Settings::LoadText(std::string_view text, std::string* error) {
  return Load(text, "settings text", error);
}

bool Settings::Load(std::string_view text, const std::string& origin, std::string* error) {
  std::string section;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // Moves on before any of the continues below, so skipped lines cannot stall the loop; the last
    // line may lack a newline.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      // The size check rejects "[]", which has no room for a name.
      if (line.back() != ']' || line.size() < 3) {
        if (error) *error = "line " + std::to_string(number) + ": bad section header";
        return false;
      }
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    // Only the first '=' separates, so "a = b=c" gives key "a" and value "b=c".
    std::size_t eq = line.find('=');
    std::string_view key =
        eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, eq));
    if (key.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": expected key = value";
      return false;
    }
    std::string_view value = Trim(line.substr(eq + 1));
    // Quotes come off after trimming, so a quoted value keeps its outer blanks. The size check
    // stops a lone quote from matching as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // "coins" under [products] is stored as "products.coins"; a repeated key replaces the earlier
    // value.
    Set(section.empty() ? std::string(key) : section + "." + std::string(key), std::string(value),
        origin);
  }
  return true;
}

std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "HOOPREIGN_";
  for (char c : key) {
    // "sandbox.push_token" becomes HOOPREIGN_SANDBOX_PUSH_TOKEN. Keys that differ only in '.', '-'
    // or '_' share one variable. The unsigned cast is needed because toupper is undefined for
    // negative char values.
    name += (c == '.' || c == '-') ? '_'
                                   : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

const std::vector<SettingKey>& setting::All() {
  static const std::vector<SettingKey> all = {
      {kFirebaseAppId},
      {kFirebaseApiKey},
      {kFacebookAppId},
      {kFacebookClientToken},
      {kAnalyticsLogFile},
      {kGameServicesWebClientId},
      {kAppId},
      {kAppVersion},
      {kAppInstaller},
      {kReachability, "--reachability"},
      {kSandboxStoreFile},
      {kSandboxVideoReady},
      {kSandboxVideoOutcome},
      {kSandboxPushToken},
      {kSandboxPushHardwareId},
      {kSandboxSocialUserId},
      {kSandboxGamesEmail},
      {kSandboxGamesUserId},
      {kSandboxGamesDisplayName},
      {kSandboxGamesImageUrl},
      {kSandboxGamesIdToken},
      {kSandboxGamesAuthCode},
      {kUiCanvasSize},
      {kNetMaxAnswerBytes},
  };
  return all;
}

void Settings::Declare(const std::vector<SettingKey>& keys) {
  for (const SettingKey& k : keys) {
    const bool known = std::any_of(known_.begin(), known_.end(),
                                   [&](const SettingKey& e) { return e.key == k.key; });
    // The first declaration of a key wins, along with its flag.
    if (known) continue;
    known_.push_back(k);
    const std::string variable = EnvironmentName(k.key);
    // Looked up at once, so a key declared after ApplyEnvironment has run still gets its variable.
    if (const char* value = std::getenv(variable.c_str())) Set(k.key, value, variable);
  }
}

void Settings::ApplyEnvironment() {
  std::vector<std::string> keys = Keys();
  // Known keys are added because one absent from the file can still be set by its variable. Here
  // an empty variable does count, and sets the value to "".
  for (const SettingKey& k : known_) keys.emplace_back(k.key);
  for (const std::string& key : keys) {
    const std::string variable = EnvironmentName(key);
    if (const char* value = std::getenv(variable.c_str())) Set(key, value, variable);
  }
}

std::optional<std::string_view> Settings::KeyOfFlag(std::string_view flag) const {
  for (const SettingKey& k : known_) {
    // Most keys have no flag; without the empty check an empty argument would match the first of
    // them.
    if (!k.flag.empty() && k.flag == flag) return k.key;
  }
  return std::nullopt;
}

bool Settings::ApplyArgument(std::string_view flag, std::string_view value, std::string* error) {
  if (flag == "--setting") {
    const std::size_t eq = value.find('=');
    const std::string_view key =
        eq == std::string_view::npos ? std::string_view{} : Trim(value.substr(0, eq));
    if (key.empty()) {
      if (error) *error = "--setting: expected key=value";
      return false;
    }
    const bool known = std::any_of(known_.begin(), known_.end(),
                                   [&](const SettingKey& k) { return k.key == key; });
    // Unlike a settings file, which may hold any key, the command line accepts declared keys only,
    // so a typing mistake is reported with the list of known ones.
    if (!known) {
      if (error) {
        *error = "--setting: unknown key \"" + std::string(key) + "\"; known keys:";
        for (const SettingKey& k : known_)
          *error += (&k == known_.data() ? " " : ", ") + std::string(k.key);
      }
      return false;
    }
    // The key was trimmed but the value is taken as it stands, blanks included.
    Set(key, std::string(value.substr(eq + 1)), "--setting");
    return true;
  }
  if (std::optional<std::string_view> key = KeyOfFlag(flag)) {
    Set(*key, std::string(value), std::string(flag));
    return true;
  }
  if (error) *error = std::string(flag) + " is not a settings flag";
  return false;
}

std::vector<std::string> Settings::ApplyArguments(const std::vector<std::string>& args,
                                                  std::string* error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const std::size_t eq = arg.find('=');
    // Without '=' this is the whole argument. "--setting=a=b" splits at the first '=' into the
    // name "--setting" and the value "a=b", which ApplyArgument splits again.
    const std::string_view name = arg.substr(0, eq);
    if (name != "--setting" && !KeyOfFlag(name)) {
      rest.push_back(args[i]);
      continue;
    }
    std::string_view value;
    if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is consumed whatever it looks like, even if it begins with "--".
      value = args[++i];
    } else {
      if (error) *error = std::string(name) + " needs a value";
      continue;
    }
    // A failure does not stop the loop, and a later message replaces an earlier one. Nothing here
    // clears error, so the caller should pass an empty string and check it afterwards.
    ApplyArgument(name, value, error);
  }
  return rest;
}

const std::string& Settings::Get(std::string_view key) const {
  // Gives the returned reference something lasting to point to when the key is missing. Use Find
  // where a missing key must be told from an empty value.
  static const std::string empty;
  auto it = values_.find(key);
  return it == values_.end() ? empty : it->second.text;
}

std::optional<std::string> Settings::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.text;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
  const std::string v = AsciiLower(Get(key));
  if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
  if (v == "false" || v == "0" || v == "no" || v == "off") return false;
  // Missing keys and unrecognised words both end here.
  return fallback;
}

void Settings::Set(std::string_view key, std::string value, std::string origin) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), Value{std::move(value), std::move(origin)});
  } else {
    // Text and origin are replaced together, so Origin names the source of the current value.
    it->second = Value{std::move(value), std::move(origin)};
  }
}

std::string Settings::Origin(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second.origin;
}

std::vector<std::string> Settings::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace engine::platform
