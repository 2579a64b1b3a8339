#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/handle.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {
class ObjViewAlarmContentPopUp;
}

namespace core {

// A new purchase content ("PurchaseAlarmContent") and its element holder; none, logged, when the
// registry has no such template or it has no holder.
Views::challenges::ObjViewAlarmContentPopUp* NewPurchaseAlarmContent();

// A purchase asked for in gems: a general pop-up added to `owner` and opened with a new purchase
// content, the text of `questionKey` and a green gem button labelled `gems`. The caller gives
// the button its action (`confirm`, handed the button), which gets this pop-up as its pop-up
// link and opens the action overlay. None, with nothing opened, without the content template.
template <class Confirm>
Confirm* OpenPurchaseConfirmation(engine::Object& owner, std::string_view questionKey,
                                  std::int32_t gems);
// After a purchase: one loading step done, then the information pop-up with `successKey` on the
// current screen, the header reloaded from the server as it opens.
void ShowPurchaseDone(std::string_view successKey);
// The part of OpenPurchaseConfirmation that is not the action's type: the gem button, or none.
buttons::CustomButton* OpenPurchaseQuestion(engine::Object& owner, std::string_view questionKey,
                                            std::int32_t gems, core::ShowPopUp** popUp);

// The not-enough-gems pop-up, with a button to the gem shop.
class ShopGemsPopup : public SceneAgentBase {
 public:
  void Open();
  core::ShowPopUp* GetShowPopUp() const { return _showPopUp.Get(); }

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

template <class Confirm>
Confirm* OpenPurchaseConfirmation(engine::Object& owner, std::string_view questionKey,
                                  std::int32_t gems) {
  core::ShowPopUp* popUp = nullptr;
  buttons::CustomButton* button = OpenPurchaseQuestion(owner, questionKey, gems, &popUp);
  if (button == nullptr) return nullptr;
  Confirm* confirm = button->SetAction<Confirm>();
  confirm->EnableLoading = true;
  confirm->ShowPopUp = popUp;
  return confirm;
}

}  // namespace core
