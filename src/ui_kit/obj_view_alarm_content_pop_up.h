#pragma once

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {

// Element holder of the purchase pop-up content (PurchaseAlarmContent): a message and a
// purchase button with an icon.
class ObjViewAlarmContentPopUp : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> MessageText;
  engine::Handle<engine::Object> PurchaseBtn;
  ENGINE_FIELDS(MessageText, PurchaseBtn)
};

}  // namespace Views::challenges
