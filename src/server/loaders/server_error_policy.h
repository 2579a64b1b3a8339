#pragma once

#include <exception>
#include <memory>

#include "server/request/obj_error.h"

// Where a loader's failure meets the error policy. The loaders call the current policy; the UI
// installs the one that closes the loading overlay, checks the code and opens the error pop-up.
// Until then the default policy logs what it would have reported.
namespace repositories::ServerConexion {

class ServerErrorPolicy {
 public:
  using ObjError = request::ObjError;
  virtual ~ServerErrorPolicy() = default;

  // The ordinary loader's failure: overlay closed, the code checked, the error pop-up for a
  // code that is not tolerated (time-outs are tolerated).
  virtual void DefaultRequestKo(const ObjError& error) = 0;
  // The achievements' check: true when the code is tolerated (401, 2300001 to 2300003); when
  // not, the pop-up is the policy's business. The overlay is left alone.
  virtual bool AchievementsRequestKo(const ObjError& error) = 0;
  // Something raised while a loader handled its answer or ran its caller's action.
  virtual void HandlerFailure(const ObjError& error, const std::exception& raised) = 0;

  static ServerErrorPolicy& Current();
  // nullptr goes back to the default policy.
  static void SetCurrent(std::shared_ptr<ServerErrorPolicy> policy);
  // The one installed (none: the default), so that a test can put it back.
  static std::shared_ptr<ServerErrorPolicy> Installed();
};

// Logs instead of showing anything.
class LoggingErrorPolicy : public ServerErrorPolicy {
 public:
  void DefaultRequestKo(const ObjError& error) override;
  bool AchievementsRequestKo(const ObjError& error) override;
  void HandlerFailure(const ObjError& error, const std::exception& raised) override;
  static bool AchievementsTolerates(int code);
};

}  // namespace repositories::ServerConexion
