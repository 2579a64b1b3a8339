/*
 * Builds the shop's list of intensifiers and carries a purchase from the row's button to the
 * server. One frame after its start the list reads the kinds from the repository, makes a row from
 * the template for each and gives the row's button the code and price to buy with. A tap on that
 * button opens a confirmation, which receives the code, and the confirmation's own action posts
 * the purchase. A separate action opens the explanatory pop-up from a registry template.
 */
#include "training/views/intensifiers.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/warm_ups_repository.h"
#include "training/server/posts.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::intensifiers {
namespace {

using repositories::trainings::IntensifiersRepository;
using repositories::trainings::objects::ObjIntensifier;

void Write(engine::Label* label, const std::string& text) {
  // Handles that the template leaves unset arrive here as null and are skipped.
  if (label != nullptr) label->SetText(text);
}

}  // namespace

std::string ScrollIntensifiers::PackText(std::int32_t items) {
  return std::to_string(items) + " " + ::core::links::Translate("intensifiers", true);
}

void ScrollIntensifiers::Start() {
  StartRoutine(UpdateItems());
}

engine::Routine ScrollIntensifiers::UpdateItems() {
  co_await engine::NextFrame{};
  std::vector<ObjIntensifier> all;
  try {
    all = IntensifiersRepository::Instance().GetAll();
  } catch (const std::exception& e) {
    // After a failed read the routine goes on with an empty list, so the old rows are cleared and
    // no exception leaves the coroutine.
    engine::LogWarning(std::string("intensifiers: not read: ") + e.what());
  }
  OnReceivedNewModels(all);
}

void ScrollIntensifiers::OnReceivedNewModels(const std::vector<ObjIntensifier>& all) {
  engine::Object* content = Content.Get();
  // Checked before the old rows are destroyed, so a missing template or container leaves the list
  // as it was.
  if (content == nullptr || !IntensifierPrefab) {
    engine::LogError("intensifiers: no row template or no content");
    return;
  }
  // Rows of an earlier call go first, otherwise each new list would be appended to the last one.
  DestroyChildren(content);
  for (const ObjIntensifier& kind : all) {
    engine::Object* made = engine::Templates::Instantiate(IntensifierPrefab, content);
    if (made == nullptr) continue;
    if (auto* row = made->GetBehaviour<ObjViewIntensifierPrefab>()) FillRow(*row, kind);
  }
}

void ScrollIntensifiers::FillRow(ObjViewIntensifierPrefab& row, const ObjIntensifier& kind) {
  using configs::IntensifiersWarmUps;
  using ::core::utilities::VarHelper;
  // The title key is derived from the code: a code "abc" needs a text under "abcTitle". The
  // information button below uses the same key.
  const std::string nameKey = kind.Code + "Title";
  Write(row.TypeText.Get(), ::core::links::Translate(nameKey, true));
  if (engine::Image* icon = row.IconImage.Get(); icon != nullptr && !AvailableIcons.empty()) {
    const auto index = static_cast<std::size_t>(configs::Images::IntensifierPosition(kind.Code));
    // A position past the end takes the first icon: with seven icons, 7 becomes 0. A negative
    // position does too, because the cast to size_t turns it into a huge number.
    icon->SetSprite(AvailableIcons[index < AvailableIcons.size() ? index : 0]);
  }
  if (engine::Object* holder = row.ButtonContainer.Get()) {
    // Fetched or added, so filling the same row twice still leaves one button in the container.
    auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
    button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    button->Load(std::to_string(kind.WarmUpConfig.Price), configs::Colors::GreenBtn, false);
    auto* buy = button->SetAction<Actions::intensifiers::ButtonBuyIntensifier>();
    // The action gets copies of the values, since the list that holds this kind is local to
    // UpdateItems and is gone by the time of a tap.
    buy->Code = kind.Code;
    buy->Amount = kind.WarmUpConfig.Price;
    buy->PaymentType = kind.WarmUpConfig.Type;
  }
  Write(row.CumulativeText.Get(), PackText(kind.WarmUpConfig.Items));
  if (engine::Object* info = row.InfoContainer.Get())
    info->GetOrAddBehaviour<::core::InfoButton>()->Load(
        VarHelper::FindTextValue(kind.Code, IntensifiersWarmUps::Descriptions), nameKey,
        ::core::InfoButton::TypePopup);
}

void Intensifiers::OnCreate() {
  ViewBase::OnCreate();
  MenuTabPrimary = configs::Menu::ShopPrimary();
  MenuPrimarySelected = 1;
}

void Intensifiers::OnEnableView() {
  Write(TitleText.Get(), ::core::links::Translate("intensifiers", true));
}

}  // namespace Views::intensifiers

namespace Actions::intensifiers {

void ButtonBuyIntensifier::OnClickAction() {
  // The price is passed on for the confirmation, while the code has to be set on the returned
  // action, which sends the purchase. Without a confirmation there is nothing to fill.
  if (auto* confirm = core::OpenPurchaseConfirmation<ConfirmBuyIntensifier>(
          GetObject(), "intensifiersBuy", Amount))
    confirm->IntensifierCode = Code;
}

void ConfirmBuyIntensifier::RequestOk() {
  core::ShowPurchaseDone("buyIntensifiersOk");
}

void ConfirmBuyIntensifier::OnClickAction() {
  repositories::ServerConexion::request::posts::ObjPostBuyIntensifiers body;
  body.Code = IntensifierCode;
  // The callback is a static function and captures nothing, so the answer does not depend on this
  // button still being there.
  repositories::trainings::IntensifiersRepository::Instance().BuyIntensifier(
      body, &ConfirmBuyIntensifier::RequestOk);
}

void ShowIntensifierStats::OnClickAction() {
  engine::TemplateRef ref =
      core::links::RegistryTemplate(configs::Prefabs::IntensifiersContent::Name);
  if (!ref) {
    engine::LogError("intensifiers: no IntensifierPopUp template");
    return;
  }
  engine::Object* content = engine::Templates::Instantiate(ref, nullptr);
  if (content == nullptr) return;
  content->SetName(std::string(configs::Prefabs::IntensifiersContent::Name));
  // The texts are translated while the content is still outside the pop-up, before Open shows it.
  core::links::TranslateLabels(*content);
  GetObject().GetOrAddBehaviour<core::ShowPopUp>()->Open(content);
}

}  // namespace Actions::intensifiers

ENGINE_REGISTER_BEHAVIOUR(Views::intensifiers::ObjViewIntensifierPrefab,
                          "Views.intensifiers.ObjViewIntensifierPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::intensifiers::ScrollIntensifiers,
                          "Views.intensifiers.ScrollIntensifiers")
ENGINE_REGISTER_BEHAVIOUR(Views::intensifiers::Intensifiers, "Views.intensifiers.Intensifiers")
ENGINE_REGISTER_BEHAVIOUR(Actions::intensifiers::ButtonBuyIntensifier,
                          "Actions.intensifiers.ButtonBuyIntensifier")
ENGINE_REGISTER_BEHAVIOUR(Actions::intensifiers::ConfirmBuyIntensifier,
                          "Actions.intensifiers.ConfirmBuyIntensifier")
ENGINE_REGISTER_BEHAVIOUR(Actions::intensifiers::ShowIntensifierStats,
                          "Actions.intensifiers.ShowIntensifierStats")
