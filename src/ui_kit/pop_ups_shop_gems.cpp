#include "ui_kit/pop_ups_shop_gems.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace core {

Views::challenges::ObjViewAlarmContentPopUp* NewPurchaseAlarmContent() {
  engine::TemplateRef source = links::RegistryTemplate("PurchaseAlarmContent");
  if (!source) {
    engine::LogError("pop-up: no purchase content template");
    return nullptr;
  }
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (content == nullptr) return nullptr;
  content->SetName(std::string(configs::Prefabs::PurchaseAlarmContent::Name));
  // The holder of the content just made, not the first one found in the scene.
  auto* holder = content->GetBehaviour<Views::challenges::ObjViewAlarmContentPopUp>();
  if (holder == nullptr) {
    engine::LogError("pop-up: " + source->Path() + " has no ObjViewAlarmContentPopUp");
    engine::DestroyImmediate(content);
  }
  return holder;
}

void ShopGemsPopup::Open() {
  auto* holder = NewPurchaseAlarmContent();
  if (holder == nullptr) return;
  core::ShowPopUp* popUp = GetObject().AddBehaviour<core::ShowPopUp>();
  _showPopUp = popUp;
  popUp->RenamePopUpTitle("popupIngotsTitle");
  if (engine::Label* message = holder->MessageText.Get())
    message->SetText(links::Translate("popupIngotsContent", true));
  if (engine::Object* button = holder->PurchaseBtn.Get()) {
    auto* custom = button->GetOrAddBehaviour<buttons::CustomButtonIcon>();
    custom->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    custom->Load("getIt", configs::Colors::GreenBtn, true);
    custom->SetAction<redirects::shop::GoShopGems>()->ShowPopUp = popUp;
  }
  popUp->Open(&holder->GetObject());
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ShopGemsPopup, "core.ShopGemsPopup")
