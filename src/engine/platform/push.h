#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

// The push-notification service. The local stand-in "registers" at once and reports the token
// of the setting sandbox.push_token (or a random one kept for the run); the device token and
// hardware id are credentials of the device and are never logged.
namespace engine::platform {

struct PushHandlers {
  std::function<void(const std::string& token)> registered;
  std::function<void(const std::string& error)> failed;
  std::function<void(const std::string& payload)> received;
};

class PushService {
 public:
  virtual ~PushService() = default;
  // The service's application code and sender number (settings push.app_code and
  // push.sender_number).
  virtual void Configure(std::string app_code, std::string sender_number) = 0;
  // Returns an id for Unsubscribe.
  virtual int Subscribe(PushHandlers handlers) = 0;
  virtual void Unsubscribe(int id) = 0;
  virtual void RegisterForPushNotifications() = 0;
  // Several notifications shown at once instead of the newest replacing the others.
  virtual void SetMultipleNotifications(bool several) = 0;
  virtual std::string PushToken() const = 0;
  virtual std::string HardwareId() const = 0;

  static PushService& Current();  // nullptr in SetCurrent goes back to the local one
  static void SetCurrent(std::shared_ptr<PushService> service);
};

class LocalPushService : public PushService {
 public:
  void Configure(std::string app_code, std::string sender_number) override;
  int Subscribe(PushHandlers handlers) override;
  void Unsubscribe(int id) override;
  // Reports "not configured" to the failed handlers until Configure got both values.
  void RegisterForPushNotifications() override;
  void SetMultipleNotifications(bool several) override { several_ = several; }
  std::string PushToken() const override { return token_; }
  std::string HardwareId() const override { return hardware_id_; }
  bool MultipleNotifications() const { return several_; }

 private:
  std::string app_code_;
  std::string sender_number_;
  std::string token_;
  std::string hardware_id_;
  bool several_ = false;
  int next_id_ = 1;
  std::map<int, PushHandlers> subscribers_;
};

}  // namespace engine::platform
