/*
 * Runs the loading overlay as a countdown of pending steps held in static state. Loading's calls
 * look up the registered overlay and pass step changes to it, and that overlay's Update closes it
 * once the count is used up. Open sets the registration; Close and destruction clear it. Step
 * calls made while nothing is registered are dropped, so Open has to come first.
 */
#include "ui_kit/loading.h"

#include <exception>

#include "app_core/configs/custom_action_buttons.h"
#include "app_core/configs/loading_overlay.h"
#include "app_core/dont_destroy_for_request.h"
#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "ui_kit/ui_links.h"

namespace core {

void LoadingOverlayPrefab::OnCreate() {
  engine::Object& o = GetObject();
  StretchOverParent(o);
  EventDispatcher::OnBuildPopUp(o.Parent());
  GetOrAddBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>();
  PrefabBase::OnCreate();
  // The count is static and Close leaves it at 0; without this reset a new overlay would close in
  // its first Update.
  _steps.reset();
  _initTime = engine::Time::Wall().utc;
  // This drops a callback set before the overlay exists, so SetCallbackOnClose belongs after Open.
  CallbackOnClose = nullptr;
}

void LoadingOverlayPrefab::SetSteps(int steps) {
  // A second announcement adds to the first: 2 steps and then 3 leave 5 pending.
  _steps = _steps ? *_steps + steps : steps;
}

void LoadingOverlayPrefab::AddSteps(int steps) {
  if (_steps) *_steps += steps;
}

void LoadingOverlayPrefab::AddStepCompleted() {
  // The count stops at zero. An unset count becomes 0 as well, which lets the next Update close
  // the overlay.
  _steps = (_steps && *_steps > 0) ? *_steps - 1 : 0;
}

void LoadingOverlayPrefab::Close() {
  try {
    if (CallbackOnClose) {
      // Taken out and cleared before it runs, so a callback that calls Close itself is not run
      // again. If it throws, the overlay stays registered and the next Close goes straight on to
      // destroying it.
      auto callback = std::move(CallbackOnClose);
      CallbackOnClose = nullptr;
      callback();
    }
    LoadingOverlayPrefab* overlay = links::RegisteredLoading();
    if (overlay == nullptr) return;
    _steps = 0;
    links::SetRegisteredLoading(nullptr);
    engine::Destroy(&overlay->GetObject());
  } catch (const std::exception& e) {
    engine::LogDebug(std::string("loading overlay: close failed: ") + e.what());
  }
}

void LoadingOverlayPrefab::Update() {
  // An unset count keeps the overlay open. The registration check stops an overlay that is no
  // longer the current one from closing its successor.
  if (_steps && *_steps <= 0 && links::RegisteredLoading() == this) Close();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Time::Wall().utc - _initTime)
          .count();
  if (elapsed >= configs::LoadingOverlay::TimeToShowClose) {
    if (engine::Object* button = CloseBtn.Get(); button && !button->ActiveSelf())
      button->SetActive(true);
  }
}

void LoadingOverlayPrefab::OnDestroy() {
  CallbackOnClose = nullptr;
  // Another overlay may be registered by now, and its registration has to stay.
  if (links::RegisteredLoading() == this) links::SetRegisteredLoading(nullptr);
}

void LoadingOverlayPrefab::Reset() {
  _steps.reset();
  CallbackOnClose = nullptr;
}

void LoadingCloseButton::OnCreate() {
  GetOrAddBehaviour<engine::Button>()->onClick.Add([] { LoadingOverlayPrefab::Close(); });
}

const char* Loading::LoadingSelector(int loadingNumber) {
  return loadingNumber == 2 ? "LoadingActions" : "Loading";
}

void Loading::Open(int loadingNumber) {
  // An overlay already registered is shown again whichever number was asked for, with its count
  // and callback kept.
  if (LoadingOverlayPrefab* open = links::RegisteredLoading()) {
    open->GetObject().SetActive(true);
    return;
  }
  engine::TemplateRef source = links::RegistryTemplate(LoadingSelector(loadingNumber));
  if (!source) {
    engine::LogError(std::string("loading overlay: no template ") + LoadingSelector(loadingNumber));
    return;
  }
  engine::Object* o = engine::Templates::Instantiate(source, nullptr);
  if (o == nullptr) return;
  LoadingOverlayPrefab* overlay = o->GetBehaviour<LoadingOverlayPrefab>();
  if (overlay == nullptr) {
    engine::LogError("loading overlay: template " + source->Path() +
                     " has no LoadingOverlayPrefab");
    engine::DestroyImmediate(o);
    return;
  }
  links::SetRegisteredLoading(overlay);
}

void Loading::SetSteps(int steps) {
  if (LoadingOverlayPrefab* o = links::RegisteredLoading()) o->SetSteps(steps);
}

void Loading::AddSteps(int steps) {
  if (LoadingOverlayPrefab* o = links::RegisteredLoading()) o->AddSteps(steps);
}

void Loading::AddStepCompleted() {
  if (LoadingOverlayPrefab* o = links::RegisteredLoading()) o->AddStepCompleted();
}

void Loading::SetCallbackOnClose(std::function<void()> callback) {
  LoadingOverlayPrefab::CallbackOnClose = std::move(callback);
}

bool Loading::IsOpen() {
  return links::RegisteredLoading() != nullptr;
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::LoadingOverlayPrefab, "core.LoadingOverlayPrefab")
ENGINE_REGISTER_BEHAVIOUR(core::LoadingCloseButton, "core.LoadingCloseButton")
