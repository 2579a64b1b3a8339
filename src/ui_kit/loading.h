#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "ui_kit/view_base.h"

// The loading overlay. Callers open it, announce their steps and report each one done; it closes
// itself in the frame after the count has fallen to zero. One overlay at a time; it survives
// scene loads. Its close button shows once it has existed for 15 whole seconds.
//
//   Loading::Open(1); Loading::SetSteps(2); ... Loading::AddStepCompleted(); (twice)
namespace core {

class LoadingOverlayPrefab : public PrefabBase {
 public:
  engine::Handle<engine::Object> CloseBtn;
  ENGINE_FIELDS(CloseBtn)

  // Run once by the next Close.
  static inline std::function<void()> CallbackOnClose;

  void SetSteps(int steps);
  void AddSteps(int steps);
  void AddStepCompleted();
  // Closes the overlay at once; callable with no overlay open.
  static void Close();

  // Pending steps; none while unset.
  static std::optional<int> Steps() { return _steps; }
  static void Reset();

 protected:
  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline std::optional<int> _steps;
  std::chrono::system_clock::time_point _initTime;
};

// The overlay's close button: closes the overlay.
class LoadingCloseButton : public SceneAgentBase {
 protected:
  void OnCreate() override;
};

class Loading : public SceneAgentBase {
 public:
  // 2: the overlay for button actions; anything else: the ordinary one.
  static void Open(int loadingNumber);
  static void SetSteps(int steps);
  static void AddSteps(int steps);
  static void AddStepCompleted();
  static void SetCallbackOnClose(std::function<void()> callback);
  static bool IsOpen();

 private:
  static const char* LoadingSelector(int loadingNumber);
};

}  // namespace core
