#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The app's private key/value store of texts (the session token lives here).
//
// One JSON file, preferences.json, in $HOOPREIGN_CONFIG_DIR, else $XDG_CONFIG_HOME/hoopreign,
// else ~/.config/hoopreign. Every change is written at once and atomically: a temporary file
// (mode 0600) is written and synced, then renamed over the old one and the folder synced, so a
// crash at any point leaves either the old or the new file whole. Values are never logged.
namespace engine::platform {

std::filesystem::path ConfigDirectory();
// For logs and other files that are not settings: $XDG_STATE_HOME/hoopreign, else
// ~/.local/state/hoopreign; under $HOOPREIGN_CONFIG_DIR when that is set (tests).
std::filesystem::path StateDirectory();

class Preferences {
 public:
  // The process-wide store at ConfigDirectory()/preferences.json, opened on first use.
  // Tests install their own with SetCurrent; nullptr goes back to the default file.
  static Preferences& Current();
  static void SetCurrent(std::shared_ptr<Preferences> preferences);

  // Opens (reads) the file; a missing file is an empty store. An unreadable or broken file is
  // logged and the store starts empty; it is replaced on the next write.
  explicit Preferences(std::filesystem::path file);

  bool Has(std::string_view key) const;
  std::optional<std::string> Find(std::string_view key) const;
  // The value, or the fallback when the key is not there.
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  // Write-through; false when the file could not be written (the value stays in memory).
  bool Set(std::string_view key, std::string value);
  bool Remove(std::string_view key);
  std::vector<std::string> Keys() const;

  const std::filesystem::path& File() const { return file_; }

  // Test hook: called at each step of a write ("temp-partly-written", "temp-written",
  // "renamed"), so a test can end the process there and check what survives.
  static void SetWriteHookForTests(std::function<void(std::string_view step)> hook);

 private:
  void Load();
  void RemoveStaleTemporaries() const;
  bool Save();

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine::platform
