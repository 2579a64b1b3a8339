/*
 * Opens pop-ups built on the purchase content, one leading to the gem shop and one asking to
 * confirm a price, and reports a finished purchase. Both openers create the content first and give
 * up if that fails; then they fill in message and button and hand the content to a ShowPopUp.
 */
#include "ui_kit/pop_ups_shop_gems.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/scene_helper.h"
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
    // Removed at once, since no caller gets a pointer to it; the null holder returned below
    // signals the failure.
    engine::DestroyImmediate(content);
  }
  return holder;
}

void ShopGemsPopup::Open() {
  auto* holder = NewPurchaseAlarmContent();
  // Tested before the ShowPopUp is added, because adding one can close the pop-up that is already
  // open.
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

buttons::CustomButton* OpenPurchaseQuestion(engine::Object& owner, std::string_view questionKey,
                                            std::int32_t gems, core::ShowPopUp** popUp) {
  Views::challenges::ObjViewAlarmContentPopUp* holder = NewPurchaseAlarmContent();
  if (holder == nullptr) return nullptr;
  // An owner that already has a ShowPopUp keeps it, and Open then replaces its earlier root. The
  // out parameter is written from here on, so it stays untouched when there is no content.
  core::ShowPopUp* opener = owner.GetOrAddBehaviour<core::ShowPopUp>();
  *popUp = opener;
  if (engine::Label* message = holder->MessageText.Get())
    message->SetText(links::Translate(questionKey, true));
  // Stays null when the content links no PurchaseBtn. The pop-up still opens, and
  // OpenPurchaseConfirmation returns null as well.
  buttons::CustomButtonIcon* button = nullptr;
  if (engine::Object* host = holder->PurchaseBtn.Get()) {
    button = host->GetOrAddBehaviour<buttons::CustomButtonIcon>();
    button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    // The label is the bare number, so 250 gems read "250".
    button->Load(std::to_string(gems), configs::Colors::GreenBtn, false);
  }
  opener->Open(&holder->GetObject());
  return button;
}

void ShowPurchaseDone(std::string_view successKey) {
  // Counted before the screen is looked up, so the loading step completes even when there is no
  // screen to show the message on.
  Loading::AddStepCompleted();
  if (engine::Object* screen = SceneHelper::GetCurrentSceneView())
    screen->GetOrAddBehaviour<ShowPopUpInfo>()->Open(successKey, [] {
      // Looked up when the callback runs; a header of another type gives null and is left as it
      // is.
      if (auto* header = dynamic_cast<ReloadableHeader*>(links::CurrentHeader()))
        header->UpdateHeader();
    });
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ShopGemsPopup, "core.ShopGemsPopup")
