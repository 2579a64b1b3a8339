/*
 * Keeps a map of texts in memory and mirrors it to a JSON file. Construction loads the file and
 * settles whether writing is allowed; from then on reads touch only the map, while Set and Remove
 * change the map first and then call Save, which rewrites the whole file. The writable_ flag links
 * the two halves: loading clears it when there is no path or when a write could destroy content
 * that was neither read nor copied, and Save then refuses. The folder helpers at the top choose
 * where the file lives.
 */
#include "engine/platform/preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/private_files.h"
#include "engine/platform/service_slot.h"
#include "engine/time/time.h"

namespace engine::platform {
namespace {

std::function<void(std::string_view)>& WriteHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

// Does nothing unless a test installed a hook.
void Step(std::string_view step) {
  if (WriteHook()) WriteHook()(step);
}

// Empty without a home: a shared folder such as /tmp would let another user read or plant files.
std::filesystem::path HomeBased(const char* xdg_variable, const char* under_home) {
  // Only an absolute path is accepted; a relative one would make the location depend on the
  // working directory, so it is treated as unset.
  if (const char* dir = std::getenv(xdg_variable); dir && *dir == '/') {
    return std::filesystem::path(dir) / "hoopreign";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::filesystem::path(home) / under_home / "hoopreign";
  }
  static bool told = false;
  if (!told) {
    LogWarning(
        "no home folder (HOME is not an absolute path): preferences are kept in memory "
        "for this run and no state files are written");
    told = true;
  }
  return {};
}

// Gives a UTC time without colons or spaces, such as 20300102T030405Z, fit for a file name. Its
// resolution is one second, so two stamps can be equal.
std::string UtcStamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(Time::Wall().utc);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Syncing a file does not make its directory entry durable; the folder needs its own fsync. This
// is best effort: a failure is not reported.
void SyncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The default: "preferences.json" in the configuration folder.
constinit ServiceSlot<Preferences> current([] {
  const std::filesystem::path dir = ConfigDirectory();
  // An empty folder must stay an empty path. Appending the name to it would give a relative file
  // in the working directory instead of a store in memory.
  return std::make_shared<Preferences>(dir.empty() ? dir : dir / "preferences.json");
});

}  // namespace

std::filesystem::path ConfigDirectory() {
  // Unlike the XDG variables, this one is used as given, even when relative.
  if (const char* dir = std::getenv("HOOPREIGN_CONFIG_DIR"); dir && *dir) return dir;
  return HomeBased("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path StateDirectory() {
  if (const char* dir = std::getenv("HOOPREIGN_CONFIG_DIR"); dir && *dir) {
    return std::filesystem::path(dir) / "state";
  }
  return HomeBased("XDG_STATE_HOME", ".local/state");
}

Preferences& Preferences::Current() {
  return current.Get();
}

void Preferences::SetCurrent(std::shared_ptr<Preferences> preferences) {
  current.Set(std::move(preferences));
}

void Preferences::SetWriteHookForTests(std::function<void(std::string_view)> hook) {
  WriteHook() = std::move(hook);
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

void Preferences::Load() {
  if (file_.empty()) {
    writable_ = false;
    return;
  }
  RemoveStaleTemporaries();
  std::ifstream in(file_, std::ios::binary);
  std::error_code ec;
  // Only a file that is definitely absent counts as a first run and leaves the store writable. If
  // the existence check itself fails, ec is set and the code goes on to the unreadable case.
  if (!in && !std::filesystem::exists(file_, ec) && !ec) return;  // first run
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    // Replacing a file we could not read would lose whatever it holds.
    LogError("preferences: cannot read " + file_.string() + "; preferences are kept in memory");
    writable_ = false;
    return;
  }
  json::ParseResult parsed = json::Parse(text.str());
  // Valid JSON whose top level is not an object is handled as damage too, since it has no members
  // to load.
  if (!parsed.Ok() || (parsed.value && !parsed.value->IsObject())) {
    KeepDamaged(text.str());
    return;
  }
  if (!parsed.value) return;
  for (const json::Member& m : parsed.value->Members()) {
    if (m.value && m.value->IsText()) {
      values_[m.key] = m.value->AsText();
    } else {
      LogWarning("preferences: the value of " + m.key + " is not a text; ignored");
    }
  }
}

// The damaged file may still hold the device id and the guest secret: keep it, byte for byte,
// before the first write replaces it.
void Preferences::KeepDamaged(std::string_view text) {
  const std::string base = file_.string() + ".damaged-" + UtcStamp();
  std::filesystem::path copy = base;
  // O_EXCL makes creation fail if the name exists, so an earlier damaged copy is not overwritten.
  // The loop below then tries the suffixes -2 to -9, and only for that error.
  int fd = OpenPrivateFile(copy, O_WRONLY | O_CREAT | O_EXCL);
  for (int n = 2; fd < 0 && errno == EEXIST && n < 10; ++n) {
    copy = base + "-" + std::to_string(n);
    fd = OpenPrivateFile(copy, O_WRONLY | O_CREAT | O_EXCL);
  }
  bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
  // The descriptor is closed whatever happened before, and a failing close also counts as a failed
  // copy.
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (!ok) {
    const std::string reason = std::strerror(errno);
    if (fd >= 0) ::unlink(copy.c_str());
    LogError("preferences: " + file_.string() +
             " is not readable and no copy of it could be kept (" + reason +
             "); preferences are kept in memory");
    // Without a copy the original is the only one left, so writing is switched off for this store.
    writable_ = false;
    return;
  }
  SyncDirectory(copy.parent_path().empty() ? std::filesystem::path(".") : copy.parent_path());
  LogWarning("preferences: " + file_.string() + " is not readable; kept as " +
             copy.filename().string() + "; starting empty");
}

// A write cut short by a crash leaves its temporary file; remove those of processes that are gone.
void Preferences::RemoveStaleTemporaries() const {
  std::error_code ec;
  const std::string prefix = file_.filename().string() + ".tmp-";
  std::filesystem::path dir =
      file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    // The rest of the name must be a positive number and nothing more: ".tmp-123" qualifies,
    // ".tmp-12x" does not and is left alone.
    if (pid <= 0 || *end != '\0') continue;
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves it
    // gone; a permission error means it is alive under another user, so its file stays.
    if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

bool Preferences::Save() {
  if (!writable_) return false;
  std::filesystem::path dir = file_.parent_path();
  if (std::string error; !dir.empty() && !MakePrivateDirectory(dir, error)) {
    LogError("preferences: cannot write " + file_.string() + ": " + error);
    return false;
  }
  // The file is rebuilt from the map, so entries that loading ignored vanish with the first
  // successful write.
  json::Node object = json::NewObject();
  for (const auto& [k, v] : values_) object->Set(k, json::NewText(v));
  const std::string data = json::Write(object, {.pretty = true}) + "\n";

  // One temporary name per process, so two processes sharing the folder (parallel tests) never
  // write into each other's half-made file.
  std::filesystem::path temp = file_;
  // The temporary sits beside the target because rename is atomic only within one file system.
  // Process 123 writes preferences.json.tmp-123, the pattern RemoveStaleTemporaries looks for.
  temp += ".tmp-" + std::to_string(::getpid());
  int fd = OpenPrivateFile(temp, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) {
    LogError("preferences: cannot write " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0600);  // a stale temp file may have been made with other rights
  // Written in two halves so the hook can stop the process with the file really incomplete.
  bool ok = WriteAll(fd, std::string_view(data).substr(0, data.size() / 2));
  Step("temp-partly-written");
  ok = ok && WriteAll(fd, std::string_view(data).substr(data.size() / 2));
  // The data must reach the disk before the rename; otherwise a power loss could leave the final
  // name pointing at incomplete content.
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression so that it runs even when an earlier step failed.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    LogError("preferences: cannot write " + temp.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  Step("temp-written");
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    LogError("preferences: cannot replace " + file_.string() + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  Step("renamed");
  // Makes the rename itself durable. The new file is already in place, so the save counts as
  // successful regardless.
  SyncDirectory(dir.empty() ? std::filesystem::path(".") : dir);
  return true;
}

bool Preferences::Has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::optional<std::string> Preferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Preferences::Get(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

bool Preferences::Set(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    if (it->second == value) return true;
    // The map changes before Save runs, so the new value is visible to readers even when writing
    // fails.
    it->second = std::move(value);
  }
  return Save();
}

bool Preferences::Remove(std::string_view key) {
  auto it = values_.find(key);
  // Removing an absent key succeeds without a write, even in a store that keeps to memory.
  if (it == values_.end()) return true;
  values_.erase(it);
  return Save();
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  // The map is ordered, so keys come out sorted by their bytes.
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace engine::platform
