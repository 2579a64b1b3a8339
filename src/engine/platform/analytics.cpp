#include "engine/platform/analytics.h"

#include <charconv>
#include <ctime>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/service_slot.h"
#include "engine/platform/settings.h"

namespace engine::platform {
namespace {

std::filesystem::path LogFile() {
  const std::string& file = Settings::Current().Get(setting::kAnalyticsLogFile);
  if (!file.empty()) return file;
  return StateDirectory() / "analytics.log";
}

constinit ServiceSlot<AnalyticsService> appAnalytics([] {
  return std::shared_ptr<AnalyticsService>(
      std::make_shared<FileAnalyticsService>("app-analytics", LogFile()));
});
constinit ServiceSlot<AnalyticsService> socialAppEvents([] {
  return std::shared_ptr<AnalyticsService>(
      std::make_shared<FileAnalyticsService>("social-events", LogFile()));
});

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(double d) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, end);
}

std::string UtcNow() {
  std::time_t t = std::time(nullptr);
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
    initialized_ = true;
    Append("initialized");
  }
  if (on_initialized) on_initialized();
}

void FileAnalyticsService::ActivateApp() { Append("activate"); }

void FileAnalyticsService::LogEvent(std::string_view name,
                                    const std::vector<AnalyticsParameter>& parameters,
                                    std::optional<double> value_to_sum) {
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

void FileAnalyticsService::SetCurrentScreen(std::string_view screen, std::string_view screen_class) {
  Append("screen " + Quote(screen) + " class=" + Quote(screen_class));
}

void FileAnalyticsService::Append(const std::string& line) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  if (!out) {
    // Analytics never interrupts the game; say so once.
    if (!warned_) LogWarning("analytics: cannot write " + file_.string());
    warned_ = true;
    return;
  }
  out << UtcNow() << ' ' << service_ << ' ' << line << '\n';
}

}  // namespace engine::platform
