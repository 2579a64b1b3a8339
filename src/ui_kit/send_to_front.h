#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"

namespace Views::tutorial {

// Lifts an object above the rest of the screen with a canvas of its own drawing order, and
// drops it back.
class SendToFront : public core::SceneAgentBase {
 public:
  int SortinOrder = 6;
  ENGINE_FIELDS(SortinOrder)

  // `item` none: its own object.
  void Send(engine::Object* item);
  void SendToBack();

 private:
  engine::Handle<engine::Object> _lifted;
  bool _addedCanvas = false;
  bool _addedReceiver = false;
};

}  // namespace Views::tutorial
