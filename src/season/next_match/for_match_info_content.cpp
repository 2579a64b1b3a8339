/*
 * Fills the team-ready panel for the next match: a line-up button, a trainings button and a row
 * for each kind of condition item. Load fetches the match first, because the line-up button needs
 * its scheduler id and the condition rows need the line-up read from it. Each row with a need gets
 * either a spending action or one that leads to the shop, depending on how many items are owned.
 * After spending, the row's Refresh callback updates the header and the preparation bar of
 * LoadNextGame.
 */
#include "season/next_match/for_match_info_content.h"

#include <exception>
#include <string>
#include <string_view>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "season/next_match/apply_conditions.h"
#include "season/next_match/condition_actions.h"
#include "season/next_match/preparation.h"
#include "season/redirects/season_redirects.h"
#include "season/repositories/scheduler_repository.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/training_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {
namespace {

using repositories::conditionItems::ConditionItemsRepository;
using Sprites = configs::Images::Sprites;

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

::core::buttons::CustomButtonIcon* IconButton(const engine::Handle<engine::Object>& host,
                                              std::string_view sheet, std::string_view icon) {
  // Returns null when the template has no such host, which callers must test. The behaviour is
  // reused if present, so loading the panel again does not stack a second button.
  engine::Object* o = host.Get();
  if (o == nullptr) return nullptr;
  auto* button = o->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
  button->SetIcon(sheet, icon);
  return button;
}

// Ties one kind of item to its widgets and text keys. The widgets are pointers to members of the
// view, not handles, so the same table serves whichever panel instance is being loaded.
struct ConditionRow {
  std::string_view Kind;
  engine::Handle<engine::Object> ObjViewForMatchInfoContent::*Row;
  engine::Handle<engine::Label> ObjViewForMatchInfoContent::*Message;
  engine::Handle<engine::Label> ObjViewForMatchInfoContent::*ButtonMessage;
  engine::Handle<engine::Object> ObjViewForMatchInfoContent::*Button;
  std::string_view MessageKey;
  std::string_view ButtonKey;
  std::string_view Icon;
};

// The panel's own pop-up is kept open, since the too-few pop-up is stacked over it. EnableLoading
// opens the overlay whose step the action completes once its pop-up is ready.
template <class TooFew>
void SetTooFew(::core::buttons::CustomButtonIcon& button, ::core::ShowPopUp* popUp) {
  auto* action = button.SetAction<TooFew>();
  action->ShowPopUp = popUp;
  action->DontDestroyPopUp = true;
  action->EnableLoading = true;
}

}  // namespace

void ForMatchInfoContent::Load(::core::ShowPopUp* popUp,
                               regularSeason::LoadNextGame* loadNextGame) {
  LoadNextGame = loadNextGame;
  auto* view = ObjViewForMatchInfoContent.Get();
  if (view == nullptr) return;
  // Stored before the steps below, because the buttons they build copy it from the view.
  view->ShowPopUp = popUp;
  // An exception stops the remaining steps but keeps those already done: if the trainings fail to
  // load, the line-up button is set and the condition rows stay as the template has them.
  try {
    _nextGame = repositories::scheduler::SchedulerRepository::Instance().GetNextMatchToPlay();
    LoadLineUp();
    LoadTrainings();
    // Must precede LoadConditions, which counts needs for these ids and copies them into the
    // spending actions.
    _lineUpPlayersIdsList = DateGameMyTeamPlayers::GetTeamLineUpIds(*_nextGame);
    LoadConditions();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("team-ready panel: ") + e.what());
  }
}

// Expects Load to have checked the view and set _nextGame; both are dereferenced here without a
// test.
void ForMatchInfoContent::LoadLineUp() {
  auto* view = ObjViewForMatchInfoContent.Get();
  SetText(view->LineUpText, ::core::links::Translate("checkLineupMessage", true));
  // Changes the icon and the flag passed on, not the availability: with an order already set, the
  // button shows the check mark and still leads to the game order.
  const bool set = _nextGame->MatchGameOrderConfig.IsGameOrderSet;
  auto* button =
      set ? IconButton(view->LineUpButton, Sprites::ButtonsSprites1,
                       Sprites::CheckNotificationsIcon)
          : IconButton(view->LineUpButton, Sprites::SideMenu::Path2, Sprites::SideMenu::LineUp);
  if (button == nullptr) return;
  button->Load("lineUp", configs::Colors::GreenBtn, true);
  auto* action = button->SetAction<::redirects::regularSeason::GoGameOrderRegSeason>();
  action->SchedulerCentralId = _nextGame->SchedulerCenterId;
  action->IsGameOrderSet = set;
  action->ShowPopUp = view->ShowPopUp;
  action->EnableLoading = true;
}

void ForMatchInfoContent::LoadTrainings() {
  auto* view = ObjViewForMatchInfoContent.Get();
  SetText(view->TrainingsText, ::core::links::Translate("trainPlayersToday", true));
  // One player in training is enough for the check mark; the button leads to the trainings in both
  // cases.
  const bool trained =
      !repositories::gym::TrainingRepository::Instance().GetTrainingPlayers().empty();
  auto* button = trained ? IconButton(view->TrainingsButton, Sprites::ButtonsSprites1,
                                      Sprites::CheckNotificationsIcon)
                         : IconButton(view->TrainingsButton, Sprites::SideMenu::Path2,
                                      Sprites::SideMenu::FitnessCenter);
  if (button == nullptr) return;
  button->Load("train", configs::Colors::GreenBtn, true);
  button->SetAction<::redirects::dailyTrainings::GoDailyTrainings>()->ShowPopUp = view->ShowPopUp;
}

void ForMatchInfoContent::LoadConditions() {
  using V = regularSeason::ObjViewForMatchInfoContent;
  using W = Sprites::WarmUps;
  // Built once, on the first call. It holds no handles, so nothing in it goes stale when a panel
  // is destroyed.
  static const ConditionRow kRows[] = {
      {ConditionItemsRepository::TypeInjuries, &V::Injuries, &V::InjuriesMessage,
       &V::InjuriesButtonMessage, &V::InjuriesButton, "playersInjured", "fullRecover",
       W::InjuriesIcon},
      {ConditionItemsRepository::TypeMorales, &V::Morales, &V::MoralesMessage,
       &V::MoralesButtonMessage, &V::MoralesButton, "playersLowMorale", "fullReinforcement",
       W::MoralesIcon},
      {ConditionItemsRepository::TypeRests, &V::Rests, &V::RestsMessage, &V::RestsButtonMessage,
       &V::RestsButton, "playersNeedRests", "fullRest", W::RestsIcon},
  };
  auto* view = ObjViewForMatchInfoContent.Get();
  auto& items = ConditionItemsRepository::Instance();
  for (const ConditionRow& row : kRows) {
    const bool injuries = row.Kind == ConditionItemsRepository::TypeInjuries;
    const bool morales = row.Kind == ConditionItemsRepository::TypeMorales;
    const std::int32_t needed = injuries  ? items.GetInjuriesNeededForPlayers(_lineUpPlayersIdsList)
                                : morales ? items.GetMoralesNeededForPlayers(_lineUpPlayersIdsList)
                                          : items.GetRestsNeededForPlayers(_lineUpPlayersIdsList);
    engine::Object* rowObject = (view->*row.Row).Get();
    // A row absent from the template is skipped on its own; the other kinds still load.
    if (rowObject == nullptr) continue;
    if (needed <= 0) {
      rowObject->SetActive(false);
      continue;
    }
    // Shown explicitly because an earlier load, or a successful spending, may have hidden it.
    rowObject->SetActive(true);
    SetText(view->*row.Message, ::core::links::Translate(row.MessageKey, true));
    SetText(view->*row.ButtonMessage, ::core::links::Translate(row.ButtonKey, true));
    auto* button = IconButton(view->*row.Button, W::WarmUpsSprites, row.Icon);
    if (button == nullptr) continue;
    // The label is the bare count and not a text key, so the last argument is false where the
    // line-up and training buttons pass true.
    button->Load(std::to_string(needed), configs::Colors::GreenBtn, false);
    const std::int32_t owned = injuries  ? items.GetInjuries().TotalItems
                               : morales ? items.GetMorale().TotalItems
                                         : items.GetRests().TotalItems;
    ::core::ShowPopUp* popUp = view->ShowPopUp.Get();
    namespace conditions = ::Actions::regularSeason::conditions;
    // All or nothing: with 5 needed and 3 owned, the tap leads to the shop instead of treating
    // some of the players; with exactly 5 owned it spends them.
    if (owned < needed) {
      if (injuries)
        SetTooFew<conditions::ShowPopUpNotEnoughInjuries>(*button, popUp);
      else if (morales)
        SetTooFew<conditions::ShowPopUpNotEnoughMorales>(*button, popUp);
      else
        SetTooFew<conditions::ShowPopUpNotEnoughRests>(*button, popUp);
      continue;
    }
    auto* action = button->SetAction<conditions::ApplyConditions>();
    const std::string kind(row.Kind);
    const std::vector<std::int32_t> ids = _lineUpPlayersIdsList;
    // Runs at a later tap, so it owns copies of the kind and the ids. The ids are those of this
    // load, while the amounts are counted afresh by Needs at each tap. Within this namespace the
    // plain name ApplyConditions means the class that sends the requests;
    // conditions::ApplyConditions is the button's action.
    action->Apply = [kind, ids](conditions::ApplyConditions::Done done) {
      ApplyConditions::Apply(kind, ids, std::move(done));
    };
    action->RequestOk = [](engine::Object* toHide) {
      if (toHide != nullptr) toHide->SetActive(false);
    };
    // Kept as a handle and resolved when the answer arrives, which is why RequestOk tests its
    // argument for null.
    action->RowToHide = rowObject->GetHandle();
    // Captured by itself rather than through this, so the refresh does not depend on the panel
    // still existing.
    engine::Handle<regularSeason::LoadNextGame> loader = LoadNextGame;
    action->Refresh = [loader] {
      // Updating the bar may look up the next match again, and that lookup can throw. Caught here
      // so that it does not escape into the code delivering the answer.
      try {
        if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
          header->UpdateHeader();
        if (regularSeason::LoadNextGame* next = loader.Get()) next->SetPreparationBar();
      } catch (const std::exception& e) {
        engine::LogWarning(std::string("team-ready panel: refresh: ") + e.what());
      }
    };
  }
}

}  // namespace Views::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewForMatchInfoContent,
                          "Views.regularSeason.ObjViewForMatchInfoContent")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ForMatchInfoContent, "ForMatchInfoContent")
