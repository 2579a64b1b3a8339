/*
 * Answers the game's questions about the machine it runs on, using stored preferences, settings,
 * environment variables, system files and system calls. Callers go through Device::Current(),
 * whose slot supplies a DesktopDevice until SetCurrent installs something else. An identifier is
 * made by RandomHex once and then read back from Preferences, while a locale name passes through
 * LanguageNameForLocale to become an English language name. The quit handler is shared state: it
 * has to be installed before Quit runs, or the process exits directly.
 */
#include "engine/platform/device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"

extern char** environ;

namespace engine::platform {
namespace {

constexpr std::string_view kDeviceIdKey = "engine.deviceId";

// constinit has the slot initialised at compile time, so it does not depend on the order in which
// the globals of different files are constructed.
constinit ServiceSlot<Device> current(&MakeService<Device, DesktopDevice>);

// Returned by reference so that SetQuitHandler and Quit work on the same object; being a local
// static, it is built on first use.
std::function<void()>& QuitHandler() {
  static std::function<void()> handler;
  return handler;
}

// A file that is missing or cannot be opened gives the empty string, which Model treats as "not
// known".
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
  return line;
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      std::string v = line.substr(12);
      // The size test keeps a lone quote, which is both front and back, from being taken for a
      // pair. A value of "Some Linux" in quotes loses just those two characters.
      if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return {};
}

struct LanguageName {
  std::string_view code;
  std::string_view name;
};

// Codes are in lower case because LanguageNameForLocale lowers its input before comparing. Several
// codes may share one name, as the Norwegian ones do.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "Serbian"},    {"hr", "Croatian"},   {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

}  // namespace

Device& Device::Current() {
  return current.Get();
}

void Device::SetCurrent(std::shared_ptr<Device> service) {
  current.Set(std::move(service));
}

void SetQuitHandler(std::function<void()> handler) {
  QuitHandler() = std::move(handler);
}

std::string LanguageNameForLocale(std::string_view locale) {
  // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" leaves "pt" and "C.UTF-8" leaves "C".
  // With no such separator the whole name is the code.
  std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  if (code.empty() || code == "C" || code == "POSIX") return "English";
  std::string lower;
  // Lowers ASCII letters by hand, so the result does not depend on the C locale.
  for (char c : code) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (const LanguageName& l : kLanguages) {
    if (l.code == lower) return std::string(l.name);
  }
  return "Unknown";
}

std::string UserLanguageCode(std::string_view system_language) {
  return system_language == "Spanish" ? "es" : "en";
}

std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked for, so the loop continues from the count already
  // received.
  while (got < bytes) {
    ssize_t n = ::getrandom(raw.data() + got, bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      // No kernel generator: fall back to the library's.
      std::random_device rd;
      // Fills only the remaining positions; bytes the kernel already delivered are kept.
      for (; got < bytes; ++got) raw[got] = static_cast<char>(rd());
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (char c : raw) {
    // char may be signed, and a negative value would index outside kHex. As unsigned, 0xAB gives
    // index 10 and then 11, written "ab".
    auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

std::string DesktopDevice::UniqueId() {
  Preferences& prefs = Preferences::Current();
  std::string id = prefs.Get(kDeviceIdKey);
  if (id.empty()) {
    // 16 bytes become 32 digits. If storing fails, the id still stays in the in-memory store, so
    // later calls in this run return the same one.
    id = RandomHex(16);
    if (!prefs.Set(kDeviceIdKey, id)) LogWarning("device: the device id could not be stored");
  }
  return id;
}

std::string DesktopDevice::SystemLanguage() {
  // The first variable that is set and not empty decides, even when its language is outside the
  // list; later ones are not consulted then.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageNameForLocale(v);
  }
  return "English";
}

std::string DesktopDevice::AppId() {
  return Settings::Current().Get(setting::kAppId);
}
std::string DesktopDevice::AppVersion() {
  return Settings::Current().Get(setting::kAppVersion);
}
std::string DesktopDevice::Installer() {
  return Settings::Current().Get(setting::kAppInstaller);
}

std::string DesktopDevice::Model() {
  std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  // Joins both parts when both are known, otherwise takes whichever is there; "Acme" and "X1" give
  // "Acme X1".
  std::string model = vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
  return model.empty() ? "Desktop" : model;
}

std::string DesktopDevice::OperatingSystem() {
  struct utsname u {};
  std::string os = ::uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
  std::string distro = OsReleaseName();
  return distro.empty() ? os : os + " (" + distro + ")";
}

Reachability DesktopDevice::NetworkReachability() {
  // The three recognised words bypass the probe; any other value, including an empty one, falls
  // through to the interfaces.
  const std::string& mode = Settings::Current().Get(setting::kReachability);
  if (mode == "none") return Reachability::None;
  if (mode == "carrier") return Reachability::Carrier;
  if (mode == "local") return Reachability::LocalNetwork;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return Reachability::None;
  Reachability result = Reachability::None;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface may have no address, so the null test must come before the family is read
    // below. Loopback is skipped because it is usually up even without a network.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
        !(a->ifa_flags & IFF_RUNNING)) {
      continue;
    }
    if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) {
      // One usable interface is enough. The probe cannot tell a carrier link apart, and it does
      // not show that the internet can be reached.
      result = Reachability::LocalNetwork;
      break;
    }
  }
  ::freeifaddrs(list);
  return result;
}

// Starts the opener without waiting for it. waitpid with WNOHANG returns 0 only for a child still
// running, so ended children and unknown pids both leave the list.
bool DesktopDevice::OpenUrl(std::string_view url) {
  // Reap earlier openers that have ended.
  std::erase_if(children_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
  std::string target(url);
  std::string scheme = target.substr(0, target.find(':'));
  // No shell: the address is one argument, whatever it holds.
  char program[] = "xdg-open";
  // argv needs writable, null-terminated strings, which a string_view does not promise; hence the
  // local array and the copy in target.
  char* argv[] = {program, target.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LogWarning("device: cannot open a " + scheme + " link (xdg-open is missing)");
    return false;
  }
  LogInfo("device: opening a " + scheme + " link");
  // Kept so that a later OpenUrl call can reap the process; until then an ended opener remains a
  // zombie.
  children_.push_back(pid);
  return true;
}

void DesktopDevice::Quit() {
  // An installed handler may return, so callers must expect Quit to come back; std::exit does not.
  if (QuitHandler()) {
    QuitHandler()();
  } else {
    std::exit(0);
  }
}

}  // namespace engine::platform
