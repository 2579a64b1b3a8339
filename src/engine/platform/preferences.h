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
// else ~/.config/hoopreign; without a home there is no folder and the store lives in memory only.
// Its folder is made private (0700) and refused when it is a link or another user's. Every change
// is written at once and atomically: a temporary file (mode 0600) is written and synced, then
// renamed over the old one and the folder synced, so a crash at any point leaves either the old or
// the new file whole. Values are never logged.
namespace engine::platform {

std::filesystem::path ConfigDirectory();
// For logs and other files that are not settings: $XDG_STATE_HOME/hoopreign, else
// ~/.local/state/hoopreign; under $HOOPREIGN_CONFIG_DIR when that is set (tests). Both are empty
// when there is no home (logged once): nothing is stored rather than in a shared folder.
std::filesystem::path StateDirectory();

class Preferences {
 public:
  // The process-wide store at ConfigDirectory()/preferences.json, opened on first use.
  // Tests install their own with SetCurrent; nullptr goes back to the default file.
  static Preferences& Current();
  static void SetCurrent(std::shared_ptr<Preferences> preferences);

  // Opens (reads) the file; a missing file is an empty store, an empty path a store in memory
  // only. A file that does not parse is first copied beside it (preferences.json.damaged-<UTC
  // time>, 0600) and the store starts empty; when no copy can be made, or the file cannot be
  // read, the store keeps to memory so the file is never replaced. A value that is not a text
  // drops that key alone.
  explicit Preferences(std::filesystem::path file);

  bool Has(std::string_view key) const;
  std::optional<std::string> Find(std::string_view key) const;
  // The value, or the fallback when the key is not there.
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  // Write-through; false when the file could not be written or the store keeps to memory (the
  // value stays in memory).
  bool Set(std::string_view key, std::string value);
  bool Remove(std::string_view key);
  std::vector<std::string> Keys() const;

  const std::filesystem::path& File() const { return file_; }

  // Test hook: called at each step of a write ("temp-partly-written", "temp-written",
  // "renamed"), so a test can end the process there and check what survives.
  static void SetWriteHookForTests(std::function<void(std::string_view step)> hook);

 private:
  void Load();
  void KeepDamaged(std::string_view text);
  void RemoveStaleTemporaries() const;
  bool Save();

  std::filesystem::path file_;
  std::map<std::string, std::string, std::less<>> values_;
  bool writable_ = true;
};

}  // namespace engine::platform
