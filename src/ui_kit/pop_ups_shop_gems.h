#pragma once

#include "engine/scene/handle.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {
class ObjViewAlarmContentPopUp;
}

namespace core {

// A new purchase content ("PurchaseAlarmContent") and its element holder; none, logged, when the
// registry has no such template or it has no holder.
Views::challenges::ObjViewAlarmContentPopUp* NewPurchaseAlarmContent();

// The not-enough-gems pop-up, with a button to the gem shop.
class ShopGemsPopup : public SceneAgentBase {
 public:
  void Open();
  core::ShowPopUp* GetShowPopUp() const { return _showPopUp.Get(); }

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

}  // namespace core
