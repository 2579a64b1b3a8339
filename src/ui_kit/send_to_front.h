#pragma once

#include <optional>

#include "app_core/configs/config_types.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace Views::tutorial {

// Lifts an object above the rest of the screen with a canvas of its own drawing order, and
// drops it back. A lifted element can also be framed: a child drawn one order below it, 15
// units wider on every side.
class SendToFront : public ::core::SceneAgentBase {
 public:
  int SortinOrder = 6;
  ENGINE_FIELDS(SortinOrder)

  static constexpr float HighlightMargin = 15;

  // `item` none: its own object. A layer left by an earlier Send is reused.
  void Send(engine::Object* item);
  // Undoes Send, removes the frame and redraws the object in its normal place.
  void SendToBack();
  // Frames the component's object three frames from now (GreenGameWon when no colour).
  void AddHighLight(std::optional<configs::Rgba8> colour = std::nullopt);
  engine::Routine SetHighlight(std::optional<configs::Rgba8> colour);
  void SetOverrideSorting(bool on);

  engine::Object* Border() const { return _border.Get(); }

 private:
  engine::Handle<engine::Object> _lifted;
  engine::Handle<engine::Object> _border;
  bool _addedCanvas = false;
  bool _addedReceiver = false;
};

}  // namespace Views::tutorial
