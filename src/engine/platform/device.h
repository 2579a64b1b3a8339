#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the game asks of the device and the application package. `Device::Current()` is the
// desktop implementation unless a test installs another (FakeDevice below).
namespace engine::platform {

enum class Reachability { None, Carrier, LocalNetwork };

class Device {
 public:
  virtual ~Device() = default;

  // Made once per installation and kept in the preferences ("engine.deviceId"): 32 random hex
  // digits. It doubles as the guest account's credential, so it is never logged.
  virtual std::string UniqueId() = 0;
  // The English name of the system language ("Spanish", "English", "German"; "Unknown").
  virtual std::string SystemLanguage() = 0;
  virtual std::string AppId() = 0;
  virtual std::string AppVersion() = 0;
  virtual std::string Installer() = 0;
  virtual std::string Model() = 0;
  virtual std::string OperatingSystem() = 0;
  virtual Reachability NetworkReachability() = 0;
  // Hands the address to the system (browser, mail program); false when that failed.
  virtual bool OpenUrl(std::string_view url) = 0;
  // Asks the application to end (the frame loop's quit handler, see SetQuitHandler).
  virtual void Quit() = 0;

  static Device& Current();
  // nullptr goes back to the desktop implementation.
  static void SetCurrent(std::shared_ptr<Device> device);
};

// The frame loop installs how the application ends; without one, Quit exits the process.
void SetQuitHandler(std::function<void()> handler);

// English name of the language of a locale name ("es_ES.UTF-8" -> "Spanish"); "English" for
// "C", "POSIX" and the empty name; "Unknown" for a language outside the list.
std::string LanguageNameForLocale(std::string_view locale);
// The game's language code for a system language name: "es" for "Spanish", else "en".
std::string UserLanguageCode(std::string_view system_language);

// Random bytes from the kernel's generator, as lower-case hex (2 digits a byte).
std::string RandomHex(std::size_t bytes);

// The desktop: identity from the settings (app.*) and the preferences, language from the locale
// (LC_ALL, LC_MESSAGES, LANG), model and OS from the system, reachability from the network
// interfaces unless the setting device.reachability says otherwise, URLs through xdg-open.
class DesktopDevice : public Device {
 public:
  std::string UniqueId() override;
  std::string SystemLanguage() override;
  std::string AppId() override;
  std::string AppVersion() override;
  std::string Installer() override;
  std::string Model() override;
  std::string OperatingSystem() override;
  Reachability NetworkReachability() override;
  bool OpenUrl(std::string_view url) override;
  void Quit() override;

 private:
  std::vector<int> children_;  // xdg-open processes still to reap
};

// A device for tests: every answer is a public field; calls are recorded.
class FakeDevice : public Device {
 public:
  std::string unique_id = "0123456789abcdef0123456789abcdef";
  std::string system_language = "English";
  std::string app_id = "com.hoopreign.game";
  std::string app_version = "1.0.0";
  std::string installer = "test";
  std::string model = "Test Model";
  std::string operating_system = "Test OS 1.0";
  Reachability reachability = Reachability::LocalNetwork;
  bool open_url_succeeds = true;

  std::vector<std::string> opened_urls;
  int quit_calls = 0;

  std::string UniqueId() override { return unique_id; }
  std::string SystemLanguage() override { return system_language; }
  std::string AppId() override { return app_id; }
  std::string AppVersion() override { return app_version; }
  std::string Installer() override { return installer; }
  std::string Model() override { return model; }
  std::string OperatingSystem() override { return operating_system; }
  Reachability NetworkReachability() override { return reachability; }
  bool OpenUrl(std::string_view url) override {
    opened_urls.emplace_back(url);
    return open_url_succeeds;
  }
  void Quit() override { ++quit_calls; }
};

}  // namespace engine::platform
