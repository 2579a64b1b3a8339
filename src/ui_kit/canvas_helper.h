#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/geometry.h"

// Fits the current screen to the device's safe area. One helper lives on the drawing canvas;
// the first helper of the list watches the screen each frame and refits every helper when the
// safe area changes.
namespace core {

class CanvasHelper : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> SafeAreaTransform;

  static inline bool IsLandscape = false;
  static inline std::function<void()> OnOrientationChange;
  static inline std::function<void()> OnResolutionChange;

  void ApplySafeArea();
  // Replaces the canvas's helper by a new one, which fits the safe area again.
  static void Renew(engine::Object* canvas);
  static void ResetState();

 protected:
  void OnCreate() override;
  void Start() override { ApplySafeArea(); }
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Canvas> canvas_;  // the canvas on its object, found once
  static inline std::vector<engine::Handle<CanvasHelper>> helpers_;
  static inline uint64_t seenWrites_ = ~uint64_t{0};  // UiWriteCount() at the last look
  static inline bool taken_ = false;
  static inline engine::Vec2 lastResolution_;
  static inline engine::Rect lastSafeArea_;
};

}  // namespace core
