#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app_core/exceptions/exceptions.h"
#include "app_core/scene_agent_base.h"
#include "engine/scene/object.h"

namespace engine {
struct Sprite;
}
namespace core::analytics {
class AnalyticsManager;
}

// Small static helpers of the UI: element sizes, the current screen, analytics, images by name
// and the access gate of a button.
namespace core {

class UiHelper : public SceneAgentBase {
 public:
  static float GetDistanceFromTop(engine::Object& rect);
  static float GetDistanceFromBottom(engine::Object& rect);
  static float GetHeight(engine::Object& rect);
  static float GetParentMinHeight(engine::Object& rect);
  static void ChangeHeight(engine::Object& rect, float height);
  static void ResetScroll(engine::Object& content);
  static void ShowDefaultEmptyMessage(engine::Object& parent, std::string_view languageKey);
  // The object of the current screen, or none.
  static engine::Object* GetView();
  // The analytics manager of the system object; the system object is created first when there
  // is none.
  static analytics::AnalyticsManager* GetAnalyticsManager();
  static const engine::Sprite* GetImageByName(const std::vector<const engine::Sprite*>& sprites,
                                              std::string_view name);
  static void DisableChildren(engine::Object&) {}

  // The access gate of an action: when isOk, the blocker T goes and the action is enabled;
  // otherwise a T (one only) takes the clicks, the action is disabled and, when asked,
  // NoButtonAccessException is raised.
  template <class T, class A>
  static void ConfigButtonAccess(A& action, bool isOk, bool throwException) {
    engine::Object& o = action.GetObject();
    if (isOk) {
      if (T* blocker = o.GetBehaviour<T>()) engine::DestroyImmediate(blocker);
      action.SetEnabled(true);
      return;
    }
    o.GetOrAddBehaviour<T>();
    action.SetEnabled(false);
    if (throwException) throw exceptions::NoButtonAccessException();
  }
};

}  // namespace core
