#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"

namespace engine {
class Canvas;
}
namespace core::analytics {
class AnalyticsManager;
}

// The one persistent object that holds the game's long-lived scene objects, reachable from
// everywhere as App::SystemReferences. It is created once per process and survives every scene
// change and every store reset (Garbage::Clean keeps its slot).
namespace core {

class ObjViewPreloadAssets;
class ObjViewPreloadImages;
class Pooling;

class SystemReferences : public SceneAgentBase {
 public:
  // The analytics fan-out, a behaviour of this object.
  engine::Handle<core::analytics::AnalyticsManager> AnalyticsManager;
  // The template registry: the ObjViewPreloadAssets of the "PreloadAssets" instance below this
  // object, so it outlives the boot scene.
  engine::Handle<core::ObjViewPreloadAssets> Assets;
  engine::Handle<core::ObjViewPreloadImages> Images;
  engine::Handle<core::Pooling> Pooling;
  // The current screen's header and footer, the current screen, the open loading overlay and
  // the push-notification behaviour; their owners set them.
  engine::Handle<engine::Behaviour> Header;
  engine::Handle<engine::Behaviour> Footer;
  engine::Handle<engine::Behaviour> ViewBase;
  engine::Handle<engine::Behaviour> Loading;
  engine::Handle<engine::Behaviour> PushNotificator;
  // The drawing canvas that screens are built under: a root of its own, kept across scenes
  // like this object (a canvas must be a root to be a screen).
  engine::Handle<engine::Canvas> Canvas;

  // The kit sits above this object's layer and adds its own parts (the view pool) through a hook
  // registered at start-up; the hooks run in OnCreate, in registration order.
  using Extension = void (*)(SystemReferences& references);
  static void AddExtension(Extension extension);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Object> ownCanvas_;  // the canvas this object made, if any
};

// Creates the system object when the store has none; does nothing otherwise. Start-up puts it
// on the boot scene's object; screens and the analytics look-up add one when they find none.
class SystemReferencesLoader : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> SystemReferencesObject;  // the object this loader created

 protected:
  void OnCreate() override;
};

}  // namespace core
