/*
 * Plays two lesson screens one after the other: a market list made of built-in sales, then the
 * card of the first player in that list. The two screens pass no player between them; each calls
 * GetPlayersMarket, and they agree because the first entry is the same prepared player. The
 * adaptors fill the screens, while the tutorial classes queue the bubbles and arm the way to the
 * next scene. View handles can be unbound, so they are tested before use and the step that needs
 * them is left out.
 */
#include "tutorial/views/market_lesson_scenes.h"

#include "app_core/configs/menu.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "market/actions/get_agency_player.h"
#include "market/repositories/players_market_repository.h"
#include "tutorial/repositories/canned_answers.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/scrolls/scroll_helpers.h"

namespace Views::tutorial {

using repositories::playersMarket::PlayersMarketRepository;
using repositories::playersMarket::objects::ObjPlayersMarket;

std::vector<ObjPlayersMarket> PlayersMarketAdaptor::GetPlayersMarket() {
  // The configuration is read once, before the abilities are made of it.
  return repositories::tutorial::CannedAnswers::PreparedMarketList(
      PlayersMarketRepository::GetMarketConfig());
}

void PlayersMarketAdaptor::LoadPlayers() {
  SetType();
  // No request is made here: the built-in list goes straight into RequestOk.
  RequestOk(GetPlayersMarket());
  if (auto* view = ObjViewPlayersMarketTutorial.Get()) scenes::Lift(view->Hand.Get());
}

// Adds one loading step for each entry and starts one routine for each, so five sales mean five
// steps and five completions. An empty list returns before any step is added, which also makes the
// front() below valid.
void PlayersMarketAdaptor::CreatePlayerSales(const std::vector<ObjPlayersMarket>& list) {
  if (list.empty()) {
    ShowEmpty();
    return;
  }
  ::core::Loading::AddSteps(static_cast<int>(list.size()));
  // The list comes in const, and FreeOfGems changes its first entry, so the work is done on a
  // copy.
  std::vector<ObjPlayersMarket> entries = list;
  repositories::tutorial::CannedAnswers::FreeOfGems(entries.front());
  // The routine takes its entry by value because it resumes a frame later, when this vector is
  // already gone.
  for (std::size_t i = 0; i < entries.size(); ++i) StartRoutine(FillBySaleType(entries[i], i));
}

engine::Routine PlayersMarketAdaptor::FillBySaleType(ObjPlayersMarket entry, std::size_t index) {
  co_await engine::NextFrame{};
  // The handle is read after the wait, not before it, so a view that went away during that frame
  // shows up as null.
  auto* view = ObjViewPlayersMarketPlayers.Get();
  engine::Object* content = view != nullptr ? view->ContentParent.Get() : nullptr;
  engine::Object* row =
      content != nullptr ? engine::Templates::Instantiate(view->PlayerSale, content) : nullptr;
  // A row that could not be made is skipped, but the loading step after this block is still
  // completed; otherwise the completions would fall short of the steps added for the list.
  if (row != nullptr) {
    PlayerList.emplace_back(row);
    if (auto* sale = row->GetBehaviour<Views::playersMarket::PlayerSale>()) sale->LoadPlayer(entry);
    // A tap never opens the real agency card, and shows nothing either (the lock put its warning
    // there when the row was built).
    if (auto* go = row->GetBehaviour<::Actions::playersMarket::GetAgencyPlayer>())
      engine::DestroyImmediate(go);
    if (auto* warning = row->GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>())
      engine::DestroyImmediate(warning);
    PreparePlayerToNextStep(*row, index, entry.ObjPlayer);
  }
  ::core::Loading::AddStepCompleted();
}

void PlayersMarketAdaptor::PreparePlayerToNextStep(
    engine::Object& row, std::size_t index,
    const repositories::players::objects::ObjPlayer& player) {
  // Only the first row leads on. The rows after it are filled in and get no next step.
  if (index != 0) return;
  scenes::Lift(row.GetOrAddBehaviour<Views::tutorial::SendToFront>());
  auto* view = ObjViewPlayersMarketTutorial.Get();
  // Both branches arm the row for scene 9 (StepOrder 8 + 1); the second covers a view with no
  // tutorial bound.
  if (PlayersMarketTutorial* scene = view ? view->PlayersMarketTutorial.Get() : nullptr) {
    scene->GoNextStep(row, player);
  } else {
    scenes::AddGoNextStep(row, PlayersMarketTutorial::StepOrder + 1);
  }
}

void PlayersMarketTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

// The bubble has no completion action, because the way to the next scene is the first row and not
// the bubble's button.
void PlayersMarketTutorial::LoadSteps() {
  ObjLoadStep d;
  d.Step = TutorialSteps::Step1;
  d.ButtonText = "next";
  d.KeyLanguage = "uoPerfectPlayer";
  d.BackgroundColor32 = configs::Colors::Clear;
  d.AvoidUserInteraction = false;
  scenes::LoadLessonBubble(*this, d);
}

// The player is not used: the card scene takes him from the built-in list again.
void PlayersMarketTutorial::GoNextStep(engine::Object& row,
                                       const repositories::players::objects::ObjPlayer&) {
  scenes::AddGoNextStep(row, StepOrder + 1);
}

// Sets the card up for a player outside the club: the menu for such players, no contracts tab, and
// the offers tab (2) as the current one.
void PlayerCardAdaptor::OnCreate() {
  MenuTabSecundary = configs::Menu::PlayerCardNotInMyTeamSecundary();
  if (engine::Object* contracts = TabContracts.Get()) contracts->SetActive(false);
  ::core::SceneHelper::CurrentTab = OffersTab;
}

void PlayerCardAdaptor::PreOnEnable() {
  SendToBottom();
  const auto list = PlayersMarketAdaptor::GetPlayersMarket();
  // The card gets its own copy of the first entry's player. With an empty list ObjPlayer and
  // PlayersId stay as they were, and the loading step is completed all the same.
  if (!list.empty()) {
    ObjPlayer = std::make_shared<repositories::players::objects::ObjPlayer>(list.front().ObjPlayer);
    PlayersId = ObjPlayer->PlayersId;
  }
  scenes::CompleteLoadingStep();
}

// Calls ViewBase directly, passing over PlayerCard's own version.
void PlayerCardAdaptor::OnDestroy() {
  ::core::ViewBase::OnDestroy();
}

void PlayerCardAdaptor::SendToBottom() {
  engine::Object* offers = TabOffers.Get();
  engine::ScrollView* scroll = nullptr;
  if (offers != nullptr) {
    // A scroll view on the tab itself wins; failing that, the first one found among its children
    // is taken.
    scroll = offers->GetBehaviour<engine::ScrollView>();
    if (scroll == nullptr) {
      auto inner = offers->GetBehavioursInChildren<engine::ScrollView>(true);
      if (!inner.empty()) scroll = inner.front();
    }
  }
  if (scroll == nullptr) {
    // The tab has no scroll view: it is at its bottom already.
    ArrowMovementStart(GetObject());
    return;
  }
  auto* mover = GetObject().AddBehaviour<::core::ScrollToPosition>();
  // The stop action runs later, when the card may be gone, so it holds a handle and tests it
  // rather than keeping a bare pointer.
  engine::Handle<PlayerCardAdaptor> self(this);
  // Set before Run, so the action is in place however soon the scroll stops.
  mover->SetOnStopAction([self](engine::Object& o) {
    if (PlayerCardAdaptor* card = self.Get()) card->ArrowMovementStart(o);
  });
  mover->Run(*scroll, ::core::ScrollToPosition::Bottom);
}

void PlayerCardAdaptor::ArrowMovementStart(engine::Object&) {
  auto* view = ObjViewPlayerCardTutorial.Get();
  // A second call while the arrow is moving does nothing, so there is one loop at a time.
  if (view == nullptr || _arrow.Running()) return;
  _arrow.Start(view->ArrowItem, view->ArrowImage, view->ArrowDragInit, view->ArrowDragEnd, {});
}

void PlayerCardTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

void PlayerCardTutorial::LoadSteps() {
  auto* view = ObjViewPlayerCardTutorial.Get();
  ObjLoadStep first;
  first.Step = TutorialSteps::Step1;
  first.ButtonText = "next";
  first.HideAdvisor = true;
  first.BackgroundColor32 = configs::Colors::Clear;
  first.AvoidUserInteraction = false;
  // The first bubble is tied to the NextSubStep object; without the view it has no click
  // objective.
  if (view != nullptr) first.ClickObjective = view->NextSubStep;
  first.ExecOnLoad = [this] { SubStep1(); };
  scenes::LoadLessonBubble(*this, first);
  ObjLoadStep second;
  second.Step = TutorialSteps::Step2;
  second.ButtonText = "next";
  second.KeyLanguage = "uoWellDone";
  second.BackgroundColor32 = configs::Colors::TutorialBackground;
  second.ExecOnLoad = [this] { SubStep2(); };
  // Finishing the second bubble is what leaves this scene.
  second.ExecOnComplete = [this] { GoNextStep(); };
  scenes::LoadLessonBubble(*this, second);
}

void PlayerCardTutorial::SubStep1() {
  if (auto* view = ObjViewPlayerCardTutorial.Get()) scenes::Lift(view->Hand.Get());
}

void PlayerCardTutorial::SubStep2() {
  auto* view = ObjViewPlayerCardTutorial.Get();
  if (auto* hand = view ? view->Hand.Get() : nullptr) {
    // Takes back the lift from SubStep1 before the hand is hidden.
    hand->SendToBack();
    hand->GetObject().SetActive(false);
  }
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewPlayersMarketTutorial,
                          "Views.tutorial.ObjViewPlayersMarketTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PlayersMarketAdaptor,
                          "Views.tutorial.PlayersMarketAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PlayersMarketTutorial,
                          "Views.tutorial.PlayersMarketTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewPlayerCardTutorial,
                          "Views.tutorial.ObjViewPlayerCardTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PlayerCardAdaptor, "Views.tutorial.PlayerCardAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PlayerCardTutorial, "Views.tutorial.PlayerCardTutorial")
