#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The outside analytics services (one app-analytics service, one social network's app events).
// Here both write to a local file; tests install a RecordingAnalytics.
namespace engine::platform {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual bool IsInitialized() const = 0;
  // Reports through the callback once the service is ready (at once when it already is).
  virtual void Initialize(std::function<void()> on_initialized) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                        std::optional<double> value_to_sum = std::nullopt) = 0;
  virtual void SetCurrentScreen(std::string_view screen, std::string_view screen_class) = 0;

  // The app-analytics service and the social network's app events. nullptr goes back to the
  // local file sinks (setting analytics.log_file, else StateDirectory()/analytics.log).
  static AnalyticsService& AppAnalytics();
  static AnalyticsService& SocialAppEvents();
  static void SetAppAnalytics(std::shared_ptr<AnalyticsService> service);
  static void SetSocialAppEvents(std::shared_ptr<AnalyticsService> service);
};

// Appends one line per call: UTC time, service name, what was called and its arguments.
class FileAnalyticsService : public AnalyticsService {
 public:
  FileAnalyticsService(std::string service, std::filesystem::path file);
  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> on_initialized) override;
  void ActivateApp() override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                std::optional<double> value_to_sum) override;
  void SetCurrentScreen(std::string_view screen, std::string_view screen_class) override;

 private:
  void Append(const std::string& line);

  std::string service_;
  std::filesystem::path file_;
  bool initialized_ = false;
  bool warned_ = false;
};

// Keeps every call for tests to read.
class RecordingAnalytics : public AnalyticsService {
 public:
  struct Record {
    std::string call;  // "event", "screen", "activate"
    std::string name;  // event name or screen
    std::vector<AnalyticsParameter> parameters;
    std::optional<double> value_to_sum;
    std::string screen_class;
  };
  bool initialized = true;
  std::vector<Record> records;
  std::function<void()> pending_initialization;  // set when Initialize ran while not ready

  bool IsInitialized() const override { return initialized; }
  void Initialize(std::function<void()> on_initialized) override {
    if (initialized) {
      if (on_initialized) on_initialized();
    } else {
      pending_initialization = std::move(on_initialized);
    }
  }
  void ActivateApp() override { records.push_back({"activate", {}, {}, std::nullopt, {}}); }
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                std::optional<double> value_to_sum) override {
    records.push_back({"event", std::string(name), parameters, value_to_sum, {}});
  }
  void SetCurrentScreen(std::string_view screen, std::string_view screen_class) override {
    records.push_back({"screen", std::string(screen), {}, std::nullopt, std::string(screen_class)});
  }
};

}  // namespace engine::platform
