#pragma once

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

// The footer bar of a screen: the five main navigation buttons (their destinations are set in
// the template), the selection bar under the current one and a sticker with the number of
// active shop offers.
namespace core {

class Footer : public PrefabBase {
 public:
  engine::Handle<engine::Image> FooterBackground;
  engine::Handle<engine::Button> ButtonHome;
  engine::Handle<engine::Button> ButtonTeam;
  engine::Handle<engine::Button> ButtonLineUp;
  engine::Handle<engine::Button> ButtonFacilities;
  engine::Handle<engine::Button> ButtonShop;
  engine::Handle<engine::Label> OffersAmount;
  engine::Handle<engine::Object> OffersSticker;  // may be absent
  engine::TemplateRef PrefabButtonSelected;
  ENGINE_FIELDS(FooterBackground, ButtonHome, ButtonTeam, ButtonLineUp, ButtonFacilities,
                ButtonShop, OffersAmount, OffersSticker, PrefabButtonSelected)

  // A new selection bar under the button, placed as the template places it.
  void AddSelectedBar(engine::Button* button);
  // Called when the gem shop opens; the sticker depends on the offers count alone.
  void MarkOfferAsRead() {}

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace core
