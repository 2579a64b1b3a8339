/*
 * Provides the two process-wide analytics services and their default form, a sink that appends
 * text lines to a local file. Each service sits in a slot with a factory for its file sink, and
 * the setters put another service in its place. Every reporting method builds the text of its line
 * and hands it to one append routine, which adds time and service name and opens and closes the
 * file for each line. Both default sinks use the same path, so the service name tells their lines
 * apart.
 */
#include "engine/platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/preferences.h"
#include "engine/platform/private_files.h"
#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"
#include "engine/time/time.h"

namespace engine::platform {
namespace {

std::filesystem::path LogFile() {
  const std::string& file = Settings::Current().Get(setting::kAnalyticsLogFile);
  if (!file.empty()) return file;
  // An empty directory is returned as it is, because joining it with the file name would give a
  // relative path in the working directory. Append takes the empty path as "store nothing".
  const std::filesystem::path dir = StateDirectory();
  return dir.empty() ? dir : dir / "analytics.log";
}

constinit ServiceSlot<AnalyticsService> appAnalytics([] {
  return std::shared_ptr<AnalyticsService>(
      std::make_shared<FileAnalyticsService>("app-analytics", LogFile()));
});
constinit ServiceSlot<AnalyticsService> socialAppEvents([] {
  return std::shared_ptr<AnalyticsService>(
      std::make_shared<FileAnalyticsService>("social-events", LogFile()));
});

// A JSON string, so no server text can break a line or hide a control character in the file.
std::string Quote(std::string_view s) {
  return json::Write(json::NewText(std::string(s)));
}

// Shortest text that reads back as the same double, independent of the locale; 0.1 gives "0.1". No
// double needs all 32 characters in this form, so the error code is not looked at.
std::string Number(double d) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, end);
}

std::string UtcNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(Time::Wall().utc);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

AnalyticsService& AnalyticsService::AppAnalytics() {
  return appAnalytics.Get();
}
AnalyticsService& AnalyticsService::SocialAppEvents() {
  return socialAppEvents.Get();
}

void AnalyticsService::SetAppAnalytics(std::shared_ptr<AnalyticsService> s) {
  appAnalytics.Set(std::move(s));
}
void AnalyticsService::SetSocialAppEvents(std::shared_ptr<AnalyticsService> s) {
  socialAppEvents.Set(std::move(s));
}

FileAnalyticsService::FileAnalyticsService(std::string service, std::filesystem::path file)
    : service_(std::move(service)), file_(std::move(file)) {}

void FileAnalyticsService::Initialize(std::function<void()> on_initialized) {
  if (!initialized_) {
    // Set before the callback runs, so that IsInitialized() is already true inside it. Later calls
    // write no second line but still run their callback, before returning.
    initialized_ = true;
    Append("initialized");
  }
  if (on_initialized) on_initialized();
}

void FileAnalyticsService::ActivateApp() {
  Append("activate");
}

void FileAnalyticsService::LogEvent(std::string_view name,
                                    const std::vector<AnalyticsParameter>& parameters,
                                    std::optional<double> value_to_sum) {
  // A finished line body looks like: event "level_up" value=2.5 level=3 mode="hard". Only text
  // values carry quotes, which keeps the text "3" distinct from the number 3.
  std::string line = "event " + Quote(name);
  if (value_to_sum) line += " value=" + Number(*value_to_sum);
  for (const AnalyticsParameter& p : parameters) {
    line += " " + p.name + "=";
    if (const auto* s = std::get_if<std::string>(&p.value)) {
      line += Quote(*s);
    } else if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
      line += std::to_string(*i);
    } else {
      line += Number(std::get<double>(p.value));
    }
  }
  Append(line);
}

void FileAnalyticsService::SetCurrentScreen(std::string_view screen,
                                            std::string_view screen_class) {
  Append("screen " + Quote(screen) + " class=" + Quote(screen_class));
}

void FileAnalyticsService::Append(const std::string& line) {
  if (file_.empty()) return;  // no home: nothing is stored
  std::string error;
  int fd = -1;
  // A bare file name has no parent to create. When the directory cannot be made, fd stays -1 and
  // `error` keeps the reason for the warning.
  if (!file_.has_parent_path() || MakePrivateDirectory(file_.parent_path(), error)) {
    fd = OpenPrivateFile(file_, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) error = std::strerror(errno);
  }
  const std::string text = UtcNow() + ' ' + service_ + ' ' + line + '\n';
  bool ok = fd >= 0 && WriteAll(fd, text);
  // close() stands first so that it runs even after a failed write; its own failure also counts as
  // a failed append.
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (!ok && !warned_) {
    // Analytics never interrupts the game; say so once.
    LogWarning("analytics: cannot write " + file_.string() + (error.empty() ? "" : ": " + error));
    warned_ = true;
  }
}

}  // namespace engine::platform
