#pragma once

#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"

namespace repositories::session {

// The guest credentials of this installation.
class SignUpAsInvited : public core::SceneAgentBase {
 public:
  static constexpr std::string_view InvitedMark = ".invited@";
  // The device id, ".invited@" and the mail domain of the setting support.guest_mail_domain.
  static std::string GetUserName();
  // A random secret made on first use and kept in the preferences (never the device id).
  static std::string GetPasswordInvited();
};

}  // namespace repositories::session
