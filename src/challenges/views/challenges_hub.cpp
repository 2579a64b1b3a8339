/*
 * Builds the challenges hub: the team search and one-player buttons, the time cost, the lives and
 * the tournament block. Challenges takes the cost from the repository, requests the warm-ups and,
 * in the callback of that request, passes view and cost to LoadChallenges. There the Create
 * methods build the buttons, while the BtnAction methods only set the access of actions that
 * already exist, so they can be run again on each enable or lives reload. Those same methods also
 * report the loading steps.
 */
#include "challenges/views/challenges_hub.h"

#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_repository.h"
#include "engine/behaviour/registry.h"
#include "server/loaders/server_data_repository.h"
#include "training/server/loaders.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

using configs::Colors;
using ::core::UiHelper;
using ::core::buttons::CustomButton;
using ::core::buttons::CustomButtonIcon;
using ::core::utilities::VarHelper;
using Sprites = configs::Images::Sprites;
using repositories::challenges::ChallengeRepository;

// The view and the cost must be stored before Run, whose methods read both. From here on OnEnable
// does its work too.
void LoadChallenges::Load(ObjViewMultiplayerChallenge& view,
                          const repositories::challenges::objects::ObjChallengeCost& cost) {
  _objViewMultiplayerChallenge = &view;
  _objChallengeCost = cost;
  _handedOver = true;
  Run();
}

// Does nothing until Load has handed over a view. Later enables refresh the access of both buttons
// and the lives, without rebuilding captions or the time cost.
void LoadChallenges::OnEnable() {
  if (!_handedOver || !_objViewMultiplayerChallenge) return;
  SetMultiplayerBtnAction();
  SetOnePlayerBtnAction();
  SetLives();
}

void LoadChallenges::Run() {
  CreateMultiplayerButton();
  CreateOnePlayerButton();
  SetTimeCost();
  SetLives();
}

// Builds the two buttons as Run does, but leaves the time cost and the lives alone.
void LoadChallenges::CreateAndSetupButtons() {
  CreateMultiplayerButton();
  CreateOnePlayerButton();
}

void LoadChallenges::CreateMultiplayerButton() {
  auto* view = _objViewMultiplayerChallenge.Get();
  engine::Object* holder = view ? view->TeamFinderButtonContainer.Get() : nullptr;
  if (holder == nullptr) return;
  auto* button = holder->GetOrAddBehaviour<CustomButtonIcon>();
  button->SetIcon(Sprites::ButtonsSprites3, Sprites::CoinIcon);
  // The caption is translated here because the coin cost is appended to it, and the last argument
  // is false; the one-player button passes the bare key "play" with true.
  button->Load(::core::links::Translate("searchTeam") + ": " +
                   VarHelper::ToFormatNumber(_objChallengeCost.Coins),
               Colors::OrangeBtn, false);
  SetMultiplayerButton(*button);
}

// The action has to be set first: SetMultiplayerBtnAction looks it up on the button's holder and
// returns early when it finds none.
void LoadChallenges::SetMultiplayerButton(CustomButtonIcon& button) {
  auto* search = button.SetAction<Actions::challenge::SearchTeamToChallenge>();
  search->EnableLoading = true;
  search->SetSceneToLoad("challengesMultiplayerSearch");
  SetMultiplayerBtnAction();
}

// Can be repeated, as it creates nothing and works on the action found on the holder. Without that
// action it returns before a loading step is counted.
void LoadChallenges::SetMultiplayerBtnAction() {
  auto* view = _objViewMultiplayerChallenge.Get();
  engine::Object* holder = view ? view->TeamFinderButtonContainer.Get() : nullptr;
  auto* search =
      holder ? holder->GetBehaviour<Actions::challenge::SearchTeamToChallenge>() : nullptr;
  if (search == nullptr) return;
  search->EnableLoading = true;
  UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyWarmUps>(
      *search, ChallengesHelper::WarmupsOk(), false);
  // Follows the access call because the colour depends on the state of this action.
  if (auto* button = holder->GetBehaviour<CustomButtonIcon>())
    button->SetColorIfDisabled(search, Colors::OrangeBtn);
  ::core::Loading::AddStepCompleted();
}

void LoadChallenges::CreateOnePlayerButton() {
  auto* view = _objViewMultiplayerChallenge.Get();
  engine::Object* holder = view ? view->SinglePlayerPlayButtonContainer.Get() : nullptr;
  if (holder == nullptr) return;
  auto* button = holder->GetOrAddBehaviour<CustomButton>();
  button->Load("play", Colors::OrangeBtn, true);
  SetOnePlayerButton(*button);
}

void LoadChallenges::SetOnePlayerButton(CustomButton& button) {
  button.SetAction<redirects::challenges::GoChallengesOnePlayerMap>();
  SetOnePlayerBtnAction();
}

// Runs when the button is built, on a later enable and from the lives callback, and adds a loading
// step each time it finds the action.
void LoadChallenges::SetOnePlayerBtnAction() {
  auto* view = _objViewMultiplayerChallenge.Get();
  engine::Object* holder = view ? view->SinglePlayerPlayButtonContainer.Get() : nullptr;
  auto* go =
      holder ? holder->GetBehaviour<redirects::challenges::GoChallengesOnePlayerMap>() : nullptr;
  if (go == nullptr) return;
  // This gate covers the lives as well as the warm-ups, which is why SetLives has it run again
  // after a reload.
  ChallengesHelper::GateWarmUpsThenLives(*go);
  ::core::Loading::AddStepCompleted();
  if (auto* button = holder->GetBehaviour<CustomButton>())
    button->SetColorIfDisabled(go, Colors::OrangeBtn);
}

// With Hours at 0 or below the block is hidden and the info button is not set up. With Hours at 2
// the block shows "2h".
void LoadChallenges::SetTimeCost() {
  auto* view = _objViewMultiplayerChallenge.Get();
  if (view == nullptr) return;
  engine::Object* block = view->ChallengeCostTimeBlock.Get();
  if (_objChallengeCost.Hours <= 0) {
    if (block != nullptr) block->SetActive(false);
    return;
  }
  // Switched on explicitly, since an earlier load without a time cost may have hidden it.
  if (block != nullptr) block->SetActive(true);
  if (auto* number = view->ChallengeCostTimeNumber.Get())
    number->SetText(VarHelper::ToFormatNumber(_objChallengeCost.Hours) + "h");
  if (engine::Object* info = view->MultiplayerInfoContainer.Get())
    info->GetOrAddBehaviour<::core::InfoButton>()->Load("challengeCostInfo",
                                                        "challengeCostInfoTitle", 0);
}

void LoadChallenges::SetLives() {
  auto* lives = GetObject().GetOrAddBehaviour<LoadChallengesLives>();
  // Filled only when still unset, so a view that was already assigned is kept.
  if (!lives->ObjViewLives) lives->ObjViewLives = GetObject().GetBehaviour<ObjViewLives>();
  // The callback holds a handle instead of a bare this, so a reload that ends after this object is
  // gone finds null and does nothing.
  engine::Handle<LoadChallenges> self(this);
  // Set before Reload, so that this reload already reaches the one-player button. Each call
  // replaces the previous callback, so repeated calls do not pile up.
  lives->OnReload = [self](LoadChallengesLives&) {
    if (auto* hub = self.Get()) hub->SetOnePlayerBtnAction();
  };
  lives->Reload();
}

void Challenges::OnCreate() {
  MenuTabPrimary = configs::Menu::ChallengesPrimary();
  MenuPrimarySelected = 1;
}

// The three loading steps are one from each button's access setup and a third when the lives
// callback sets the one-player button again. The count is set before the request, because its
// callback leads to the code that completes the steps.
void Challenges::OnEnableView() {
  ::core::Loading::Open(2);
  ::core::Loading::SetSteps(3);
  _objChallengeCost = ChallengeRepository::Instance().GetChallengeCost();
  UpdateWarmUpsInfo();
}

// The buttons' access depends on the warm-ups, so the view is built from the callback of this
// request and not straight from OnEnableView. The callback is registered before the request
// starts.
void Challenges::UpdateWarmUpsInfo() {
  using repositories::ServerConexion::ServerDataRepository;
  auto loader =
      ServerDataRepository::Make<repositories::ServerConexion::ServerDataWarmsUpRepository>();
  loader->SetActionOnOk(this, [this] { LoadChallengesView(); });
  loader->GetFromServer(false);
}

// A loader can only come from an existing view, so checking the loader also covers *view. The
// tournament block is filled even when there is no loader.
void Challenges::LoadChallengesView() {
  auto* view = ObjViewMultiplayerChallenge.Get();
  auto* loader = view ? view->LoadChallenges.Get() : nullptr;
  if (loader != nullptr) loader->Load(*view, _objChallengeCost);
  TournamentMultiplayer();
}

// The same "coming soon" text is used for the block and for the warning attached to the tournament
// object. That behaviour is reused on later visits, so only its text is written again.
void Challenges::TournamentMultiplayer() {
  auto* view = ObjViewChallenge.Get();
  if (view == nullptr) return;
  const std::string content = ::core::links::Translate("comingSoon") + "...";
  if (auto* block = view->ObjViewTournamentMultiplayer.Get()) {
    if (auto* title = block->Title.Get()) title->SetText(::core::links::Translate("multiPlayer"));
    if (auto* text = block->Content.Get()) text->SetText(content);
  }
  if (engine::Object* tournament = view->TournamenteMultiplayer.Get())
    tournament->GetOrAddBehaviour<Views::tutorial::Actions::DisplayWarningMessage>()
        ->TextToDisplay = content;
}

}  // namespace Views::challenges

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadConfigChallengeAccess,
                          "Views.challenges.LoadConfigChallengeAccess")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewMultiplayerChallenge,
                          "Views.challenges.ObjViewMultiplayerChallenge")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTournamentMultiplayer,
                          "Views.challenges.ObjViewTournamentMultiplayer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewChallenge, "Views.challenges.ObjViewChallenge")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadChallenges, "Views.challenges.LoadChallenges")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::Challenges, "Views.challenges.Challenges")
