#pragma once

#include <functional>
#include <memory>
#include <string>

// The game-services account sign-in. The local stand-in signs in as the account of the
// settings sandbox.games_*; an empty user id means the player refused. The identity token and
// the server authorisation code are credentials and are never logged.
namespace engine::platform {

struct GameServicesConfig {
  bool request_email = false;
  bool request_server_auth_code = false;
  bool force_refresh_auth_code = false;
  bool request_id_token = false;
  std::string web_client_id;  // the setting signin.game_services_web_client_id
};

struct GameServicesAccount {
  std::string email;
  std::string id_token;
  std::string server_auth_code;
  std::string user_id;
  std::string display_name;
  std::string image_url;
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Initialize(const GameServicesConfig& config) = 0;
  // Makes this the game's social platform.
  virtual void Activate() = 0;
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual void SignOut() = 0;
  virtual bool IsAuthenticated() const = 0;
  // The signed-in account; what the configuration did not request stays empty.
  virtual GameServicesAccount Account() const = 0;
  // The local user's identity token; empty when not signed in.
  virtual std::string LocalUserIdToken() const = 0;

  static GameServices& Current();  // nullptr in SetCurrent goes back to the local one
  static void SetCurrent(std::shared_ptr<GameServices> service);
};

class LocalGameServices : public GameServices {
 public:
  void Initialize(const GameServicesConfig& config) override;
  void Activate() override { active_ = true; }
  // Fails unless initialised and activated, and unless an account is configured.
  void Authenticate(std::function<void(bool success)> done) override;
  void SignOut() override { signed_in_ = false; }
  bool IsAuthenticated() const override { return signed_in_; }
  GameServicesAccount Account() const override;
  std::string LocalUserIdToken() const override;

 private:
  GameServicesConfig config_;
  bool initialized_ = false;
  bool active_ = false;
  bool signed_in_ = false;
  GameServicesAccount account_;
};

}  // namespace engine::platform
