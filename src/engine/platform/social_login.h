#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The social network's log-in. The local stand-in logs in as the user id of the setting
// sandbox.social_user_id; an empty id means the player cancelled.
namespace engine::platform {

class SocialLogin {
 public:
  virtual ~SocialLogin() = default;
  virtual bool IsInitialized() const = 0;
  // on_hide_game(false) while the service's own screen covers the game, (true) when it is back.
  virtual void Initialize(std::function<void()> on_initialized,
                          std::function<void(bool game_shown)> on_hide_game) = 0;
  virtual void LogIn(const std::vector<std::string>& read_permissions,
                     std::function<void(bool logged_in)> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  // The user id of the current access token; empty when not logged in.
  virtual std::string UserId() const = 0;
  virtual void LogOut() = 0;

  static SocialLogin& Current();  // nullptr in SetCurrent goes back to the local one
  static void SetCurrent(std::shared_ptr<SocialLogin> service);
};

class LocalSocialLogin : public SocialLogin {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> on_initialized,
                  std::function<void(bool game_shown)> on_hide_game) override;
  void LogIn(const std::vector<std::string>& read_permissions,
             std::function<void(bool logged_in)> done) override;
  bool IsLoggedIn() const override { return !user_id_.empty(); }
  std::string UserId() const override { return user_id_; }
  void LogOut() override { user_id_.clear(); }
  // The permissions asked for by the last log-in.
  const std::vector<std::string>& LastPermissions() const { return permissions_; }

 private:
  bool initialized_ = false;
  std::function<void(bool)> on_hide_game_;
  std::string user_id_;
  std::vector<std::string> permissions_;
};

}  // namespace engine::platform
