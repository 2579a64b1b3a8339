/*
 * Tells whether the player has the warm-ups and lives a one-player challenge asks for, and draws
 * the lives widget from a snapshot of the lives repository. Run reads the snapshot, then sets the
 * countdown with its buy button, then the circle. The buy button calls back into Reload, which
 * runs the owner's OnReload hook and then Run again. The gating works by exception: the first
 * refused access throws, and the checks after it are skipped.
 */
#include "challenges/views/challenges_lives.h"

#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_repository.h"
#include "engine/behaviour/registry.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/ui_helper.h"

namespace Views::challenges {

using configs::Colors;
using repositories::challenges::ChallengeRepository;

// The two counts are added, so either kind is enough: 0 warm-ups and 1 intensifier give 1, which
// passes.
bool ChallengesHelper::WarmupsOk() {
  return repositories::trainings::WarmUpsRepository::Instance().WarmUpsAcumulated() +
             repositories::trainings::IntensifiersRepository::Instance().Count() >
         0;
}

bool ChallengesHelper::LivesOk() {
  return ChallengeRepository::HasLives();
}

bool ChallengesHelper::WarmupsAndLivesOk() {
  return LivesOk() && WarmupsOk();
}

void ChallengesHelper::GateWarmUpsThenLives(engine::Behaviour& action) {
  // The order picks the pop-up: with neither warm-ups nor lives the first call throws, so the
  // lives pop-up is not set over the warm-ups one.
  try {
    ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyWarmUps>(
        action, WarmupsOk(), true);
    ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyLives>(action, LivesOk(),
                                                                                true);
  } catch (const ::core::exceptions::NoButtonAccessException&) {
    // The first refusal ends the gating: its pop-up answers the click.
  }
}

// Full is tested first, so a count above the maximum is green too. With a maximum of 5: 5 gives
// green, 3 orange, 0 red.
configs::Rgba8 LoadChallengesLives::CircleColour(std::int32_t lives, std::int32_t maxLives) {
  if (lives >= maxLives) return Colors::GreenBtn;
  return lives != 0 ? Colors::OrangeBtn : Colors::Red;
}

void LoadChallengesLives::ReadLives() {
  _objChallengeLives = ChallengeRepository::Instance().GetLives();
}

void LoadChallengesLives::Run() {
  ReadLives();
  SetCounter();
  SetCircle();
}

// Reads the lives itself, so it also works alone, without Run, where only the circle is wanted.
void LoadChallengesLives::SetCircle() {
  ReadLives();
  auto* view = ObjViewLives.Get();
  if (view == nullptr) return;
  if (auto* circle = view->Circle.Get())
    circle->color = ::core::utilities::ColorHelper::ToColor(
        CircleColour(_objChallengeLives.Lives, _objChallengeLives.MaxLives));
  if (auto* number = view->LivesNumber.Get())
    number->SetText(std::to_string(_objChallengeLives.Lives));
}

// Uses the snapshot as it stands; ReadLives has to come first, as it does in Run.
void LoadChallengesLives::SetCounter() {
  auto* view = ObjViewLives.Get();
  engine::Object* counter = view ? view->Counter.Get() : nullptr;
  if (counter == nullptr) return;
  auto* countdown = counter->GetOrAddBehaviour<Views::core::RemainingTimeMinified>();
  countdown->SetRemainingTime(_objChallengeLives.TimeRemainingNextLive);
  engine::Object* holder = view->BuyLiveButtonContainer.Get();
  // A life can be bought only while the next one is on its way: none at full lives.
  const bool onItsWay = _objChallengeLives.TimeRemainingNextLive > 0 &&
                        _objChallengeLives.Lives < _objChallengeLives.MaxLives;
  // With 3 of 5 lives and 120 remaining, both counter and button show. At 5 of 5, or with 0
  // remaining, both are hidden and the purchase action is taken off the button.
  if (!onItsWay) {
    counter->SetActive(false);
    if (holder != nullptr) {
      if (auto* button = holder->GetBehaviour<::core::buttons::CustomButton>())
        button->RemoveAction<Actions::challenge::EndChallengeCreatingWithGems>();
      holder->SetActive(false);
    }
    return;
  }
  counter->SetActive(true);
  if (holder == nullptr) return;
  holder->SetActive(true);
  auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
  button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
  button->Load(std::to_string(_objChallengeLives.LiveGemsCost), Colors::GreenBtn, false);
  auto* buy = button->SetAction<Actions::challenge::EndChallengeCreatingWithGems>();
  buy->EnableLoading = true;
  // The callback can outlive this widget, so it holds a handle and does nothing once the widget is
  // gone.
  engine::Handle<LoadChallengesLives> self(this);
  buy->ReloadCounter = [self] {
    if (auto* widget = self.Get()) widget->Reload();
  };
}

// The hook comes before Run, which reads the lives once more and so draws what holds after the
// hook. A plain Run does not call the hook.
void LoadChallengesLives::Reload() {
  ReadLives();
  if (OnReload) OnReload(*this);
  Run();
}

}  // namespace Views::challenges

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesHelper, "Views.challenges.ChallengesHelper")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewLives, "Views.challenges.ObjViewLives")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadChallengesLives,
                          "Views.challenges.LoadChallengesLives")
