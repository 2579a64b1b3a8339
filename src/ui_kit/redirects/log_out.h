#pragma once

#include "ui_kit/redirects/go_base.h"

namespace repositories::session {

// The log-out button, a navigation button: after the click's overlay step the stored token
// becomes "logOut", the log-in screen is requested and the view pool is emptied. Nothing is
// sent to the server.
class LogOut : public core::GoBase {
 public:
  static void ActionOk();

 protected:
  void TaskOnClick() override;
};

}  // namespace repositories::session
