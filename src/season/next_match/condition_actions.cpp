/*
 * Handles taps on the condition-item buttons. The three too-few actions share OpenTooFew and
 * differ only in the shop redirect and the text keys, while ApplyConditions runs the spending
 * callback it was given and then reports through RequestOk and Refresh. Those callbacks come from
 * whoever sets up the button, so the item logic stays outside these classes.
 */
#include "season/next_match/condition_actions.h"

#include <string>
#include <string_view>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Actions::regularSeason::conditions {
namespace {

// Both are text keys: the message is translated in OpenTooFew, the title is handed to
// RenamePopUpTitle as it is.
struct TooFewText {
  std::string_view Message;
  std::string_view Title;
};

// GoShop is the redirect placed on the pop-up's button. Both ways out complete the loading step,
// because the overlay opened by the tap waits for it even when the template fails.
template <class GoShop>
void OpenTooFew(engine::Object& owner, const TooFewText& text) {
  constexpr std::string_view kTemplate = configs::Prefabs::NoWarmUpsNeededBuy::Name;
  ::core::ShowPopUp::DontDestroyIfExists = true;
  // The flag is static, so it is raised only while this behaviour is added and lowered straight
  // after; otherwise it would also apply to pop-ups created later.
  auto* popUp = owner.AddBehaviour<::core::ShowPopUp>();
  ::core::ShowPopUp::DontDestroyIfExists = false;
  engine::TemplateRef source = ::core::links::RegistryTemplate(kTemplate);
  engine::Object* content = source ? engine::Templates::Instantiate(source, nullptr) : nullptr;
  engine::Label* message =
      content != nullptr ? ::core::LabelOf(content->FindDeepChild("MessageText")) : nullptr;
  engine::Object* button = content != nullptr ? content->FindDeepChild("Button") : nullptr;
  // Checked before anything is opened, so a broken template leaves neither its content nor an
  // empty pop-up behind.
  if (message == nullptr || button == nullptr) {
    engine::LogError("too few items: the " + std::string(kTemplate) + " template is unusable");
    if (content != nullptr) engine::DestroyImmediate(content);
    engine::Destroy(popUp);
    ::core::Loading::AddStepCompleted();
    return;
  }
  content->SetName(std::string(kTemplate));
  message->SetText(::core::links::Translate(text.Message, true));
  auto* custom = button->GetOrAddBehaviour<::core::buttons::CustomButton>();
  custom->Load("go", configs::Colors::GreenBtn, true);
  custom->SetAction<GoShop>()->ShowPopUp = popUp;
  popUp->RenamePopUpTitle(std::string(text.Title));
  popUp->Open(content);
  // The step the button's overlay opened with.
  ::core::Loading::AddStepCompleted();
}

}  // namespace

void ShowPopUpNotEnoughInjuries::OnClickAction() {
  OpenTooFew<redirects::shop::GoShopInjuries>(GetObject(), {"InjuriesNeeded", "noInjuries"});
}

void ShowPopUpNotEnoughMorales::OnClickAction() {
  OpenTooFew<redirects::shop::GoShopMoral>(GetObject(), {"MoralesNeeded", "noMorales"});
}

void ShowPopUpNotEnoughRests::OnClickAction() {
  OpenTooFew<redirects::shop::GoShopRests>(GetObject(), {"RestsNeeded", "noRests"});
}

void ApplyConditions::OnClickAction() {
  if (!Apply) return;
  // The answer may arrive after the button has been destroyed, so the callback holds a handle and
  // looks the action up again.
  engine::Handle<ApplyConditions> self(this);
  Apply([self, work = HoldWork()](bool allApplied) mutable {
    // Released before the check below, so that the held work ends even when the button is gone.
    work.Done();
    ApplyConditions* action = self.Get();
    if (action == nullptr) return;
    // The row goes only on full success, and before Refresh, which runs either way.
    if (allApplied && action->RequestOk) action->RequestOk(action->RowToHide.Get());
    if (action->Refresh) action->Refresh();
  });
}

}  // namespace Actions::regularSeason::conditions

#define HOOPREIGN_REGISTER_CONDITION_ACTION(Class)                     \
  ENGINE_REGISTER_BEHAVIOUR(Actions::regularSeason::conditions::Class, \
                            "Actions.regularSeason.conditions." #Class)
HOOPREIGN_REGISTER_CONDITION_ACTION(ShowPopUpNotEnoughInjuries)
HOOPREIGN_REGISTER_CONDITION_ACTION(ShowPopUpNotEnoughMorales)
HOOPREIGN_REGISTER_CONDITION_ACTION(ShowPopUpNotEnoughRests)
HOOPREIGN_REGISTER_CONDITION_ACTION(ApplyConditions)
#undef HOOPREIGN_REGISTER_CONDITION_ACTION
