#pragma once

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "ui_kit/view_base.h"

namespace Views::gameOrder {

// The game-order screens' shared view. TabLineUp carries the line-up list's scroll view, which
// the drag auto-scroll areas take.
class GameOrderView : public core::PrefabBase {
 public:
  engine::Handle<engine::Object> TabLineUp;
  ENGINE_FIELDS(TabLineUp)
};

}  // namespace Views::gameOrder
