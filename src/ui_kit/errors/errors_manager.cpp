#include "ui_kit/errors/errors_manager.h"

#include <cstdint>
#include <memory>
#include <optional>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/core/uncaught.h"
#include "server/configs/request_config.h"
#include "server/errors/errors_repository.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace repositories::ServerConexion {
namespace {

constexpr std::int32_t kNotEnoughGems = 140003;

// Whatever escapes game code into the frame (a routine, a timed call, a button's action, a
// screen filling itself) ends the loading it belonged to and tells the player, once per showing
// of the screen: a failure raised every frame must neither stack pop-ups nor reopen the one the
// player has just closed (the back key could then never leave), and the screen stays usable.
void OnUncaught(std::exception_ptr error) {
  static bool running = false;
  static std::optional<std::uint64_t> toldIn;
  if (running) return;  // the pop-up itself failing comes back here
  running = true;
  struct Reset {
    ~Reset() { running = false; }
  } reset;
  core::LoadingOverlayPrefab::Close();
  if (ErrorPopUpLauncher::IsOpen()) return;
  if (toldIn == core::ViewBase::Showing()) return;  // the frame logs each one
  toldIn = core::ViewBase::Showing();
  try {
    std::rethrow_exception(error);
  } catch (const ServerErrorException& e) {
    ErrorPopUpLauncher::Open(ObjError{e.Code(), e.what(), ""}, e);
  } catch (const std::exception& e) {
    ErrorPopUpLauncher::Open(ObjError{0, e.what(), ""}, e);
  } catch (...) {
    ErrorPopUpLauncher::Open(ObjError{0, "", ""}, ServerErrorException(0));
  }
}

const bool installed = [] {
  ServerErrorPolicy::SetCurrent(std::make_shared<UiErrorPolicy>());
  engine::SetUncaughtHandler(OnUncaught);
  return true;
}();

}  // namespace

ObjError ErrorsManager::GetObjError(const engine::net::HttpResponse& response,
                                    std::string_view path) {
  return ObjError{static_cast<std::int32_t>(response.status), response.reason, std::string(path)};
}

ObjError ErrorsManager::GetObjError(std::string_view answer, std::string_view path) {
  ObjError error = ObjError::FromAnswer(answer);
  error.Url = std::string(path);
  return error;
}

void ErrorsManager::CheckAll() {
  MakeActions();
}

bool ErrorsManager::RunCheck(const ObjError& error, void (ErrorsManager::*check)()) {
  try {
    ErrorsManager manager(error);
    (manager.*check)();
    return true;
  } catch (const std::exception& e) {
    ErrorPopUpLauncher::Open(error, e);
    return false;
  }
}

void ErrorsManager::MakeActions() {
  // A time-out was already counted by the request; it shows nothing, as before it had a code.
  if (_code == configs::RequestConfig::TimeOutErrorCode) return;
  if (_code == 150006) return;
  if (_code == 401) {
    core::SceneHelper::LoadScene(std::string(configs::Scenes::Login));
    return;
  }
  ServerError();
}

void ErrorsManager::CheckSignUp() {
  if (_code == 401) return;
  ServerError();
}

void ErrorsManager::CheckLogin() {
  if (_code == 401 || _code == 110001) return;
  ServerError();
}

void ErrorsManager::CheckAchievements() {
  if (_code == 401 || (_code >= 2300001 && _code <= 2300003)) return;
  ServerError();
}

void ErrorsManager::ServerError() {
  core::analytics::AnalyticsManager::ReportServerException(_message, _code, _url);
  throw ServerErrorException(_code);
}

namespace {

// The pop-up's own object goes with it: one is made for each failure. This takes the place of
// the opener's own end action (the info behaviour going), which the object takes with it.
void GoesWithItsPopUp(engine::Object& host, core::ShowPopUp* popUp) {
  if (popUp == nullptr || popUp->GetPopUpInstantiated() == nullptr) return;
  engine::Handle<engine::Object> self(&host);
  popUp->OnDestroyAction([self] {
    if (engine::Object* o = self.Get()) engine::Destroy(o);
  });
}

}  // namespace

void ErrorPopUpLauncher::Open(const ObjError& error, const std::exception& raised) {
  engine::Object* o = engine::Object::Create("Error-" + std::to_string(error.Code));
  if (error.Code == kNotEnoughGems) {
    auto* gems = o->AddBehaviour<core::ShopGemsPopup>();
    gems->Open();
    if (gems->GetShowPopUp()) _shown = gems->GetShowPopUp()->GetPopUpInstantiated();
    GoesWithItsPopUp(*o, gems->GetShowPopUp());
    return;
  }
  std::string message;
  try {
    message = ErrorsRepository::Instance().GetError(std::string_view(raised.what()));
  } catch (const std::exception& e) {
    engine::LogError(std::string("error pop-up: no error table: ") + e.what());
  }
  Show(*o, error, message);
}

void ErrorPopUpLauncher::OpenMessage(const ObjError& error, const std::string& messageKey) {
  Show(*engine::Object::Create("Error-" + std::to_string(error.Code)), error,
       core::links::Translate(messageKey, true));
}

void ErrorPopUpLauncher::Show(engine::Object& o, const ObjError& error,
                              const std::string& message) {
  auto* popUp = o.AddBehaviour<ShowErrorPopUp>();
  popUp->Url = error.Url;
  popUp->Open(message);
  auto* info = popUp->GetBehaviour<core::ShowPopUpInfo>();
  if (info && info->GetShowPopUp()) {
    _shown = info->GetShowPopUp()->GetPopUpInstantiated();
    GoesWithItsPopUp(o, info->GetShowPopUp());
  }
}

void ShowErrorPopUp::Open(const std::string& message) {
  GetOrAddBehaviour<core::ShowPopUpInfo>()->OpenText(message);
}

bool ErrorPopUpLauncher::IsOpen() {
  return _shown.Get() != nullptr;
}

void UiErrorPolicy::DefaultRequestKo(const ObjError& error) {
  (void)installed;
  core::LoadingOverlayPrefab::Close();
  ErrorsManager::RunCheck(error, &ErrorsManager::CheckAll);
}

bool UiErrorPolicy::AchievementsRequestKo(const ObjError& error) {
  return ErrorsManager::RunCheck(error, &ErrorsManager::CheckAchievements);
}

void UiErrorPolicy::HandlerFailure(const ObjError& error, const std::exception& raised) {
  ErrorPopUpLauncher::Open(error, raised);
}

}  // namespace repositories::ServerConexion

ENGINE_REGISTER_BEHAVIOUR(repositories::ServerConexion::ShowErrorPopUp,
                          "repositories.ServerConexion.ShowErrorPopUp")
