/*
 * Runs the line-up and tactics steps of the match settings on a game-order view. Loading completes
 * the reserve from the roster, gives the view its save and read callbacks and a copy of the
 * configuration's order, and only then asks it to build the line-up. A save travels the other way:
 * the body is kept in a static member and the edited order is written back to the configuration.
 * Two routines add the auto-scroll areas and the chemistry bar a frame later. The tactics step has
 * no order of its own and only drives the view's tactics tab.
 */
#include "game_order/views/load_match_line_up.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "app_core/configs/progress_bar.h"
#include "app_core/configs/view_names.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_rival_data.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/scrolls/scroll_helpers.h"
#include "ui_kit/ui_links.h"

namespace Views::matchSettings {

using repositories::gameOrder::GameOrderRepository;

namespace {
// Null when neither the object nor its children carry a T, which leaves a handle built from it
// empty.
template <class T>
T* First(engine::Object& o) {
  auto all = o.GetBehavioursInChildren<T>(true);
  return all.empty() ? nullptr : all.front();
}
}  // namespace

LoadTabMatchSettingsBase* LoadMatchLineUp::LoadTab() {
  TabText = "lineUp";
  ConfigureNextStep("matchSettingsLineUp");
  return TabAction<Actions::matchSettings::LoadTabMatchLineUp>();
}

void LoadMatchLineUp::SetTabActive() {
  LoadMatchBase::SetTabActive();
  // The argument picks the list: false for the line-up, true for the tactics, as LoadMatchTactics
  // passes it. Each step sets it on activation, since the view may still show the other one.
  if (auto* view = GameOrderView.Get()) view->ShowListTab(false);
  CloseRivalPanel();
}

// Running it twice adds nothing new. With player 1 among the starters, a reserve of 7 and a roster
// of 1, 7, 9, only 9 is appended and the reserve becomes 7, 9.
void LoadMatchLineUp::CompleteGameOrder(GameOrderRecord& gameOrder,
                                        const std::vector<std::int32_t>& rosterIds) {
  for (const std::int32_t id : rosterIds) {
    if (GameOrderRepository::IsPlayerInGameOrder(id, gameOrder)) continue;
    // Searches the list as it grows, so an id that occurs twice in the roster is still added once.
    if (std::find(gameOrder.Reserve.begin(), gameOrder.Reserve.end(), id) !=
        gameOrder.Reserve.end())
      continue;
    gameOrder.Reserve.push_back(id);
  }
}

// Does its work once. A later call, or one with a null configuration, only closes the rival panel;
// after a null one the step still counts as not loaded and can be loaded later.
void LoadMatchLineUp::Load(
    std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config) {
  CloseRivalPanel();
  if (_isLoaded || !config) return;
  _objChallengeConfig = std::move(config);
  _isLoaded = true;
  // A reference into the shared configuration, so the completed reserve is there for its other
  // holders too.
  GameOrderRecord& order = _objChallengeConfig->UserTeam.ObjGameOrder;
  // The ids are gathered before the order is touched. If the roster throws, the order stays as it
  // was and the line-up still loads, with the reserve it came with.
  try {
    std::vector<std::int32_t> rosterIds;
    for (const auto& player : repositories::team::TeamRepository::Instance().GetRoster())
      rosterIds.push_back(player.PlayersId);
    CompleteGameOrder(order, rosterIds);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("match line-up: no roster for the reserve: ") + e.what());
  }
  Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view == nullptr) {
    engine::LogError("match line-up: no game-order view");
    return;
  }
  // The callbacks may be called after this step is gone, so they capture a handle and test it
  // instead of holding a bare pointer.
  engine::Handle<LoadMatchLineUp> self(this);
  // Set through the class, not on this one view. SaveAction() is static and keeps the body in any
  // case; the configuration is updated only while the step exists.
  Views::gameOrder::GameOrderView::SetSaveAction(
      [self](const ObjPost& body, Views::gameOrder::GameOrderView::Action completion) {
        SaveAction(body, std::move(completion));
        if (self) self->KeepInConfiguration();
      });
  view->SetGetObjPost(
      [self]() -> ObjPost { return self ? self->GetGameOrderObjToPost() : ObjPost{}; });
  view->SetGetGameOrder([self]() { return self ? self->GetGameOrder() : GameOrderRecord{}; });
  // The view works on a copy, made after the reserve was completed. Its edits come back through
  // KeepInConfiguration().
  view->ObjGameOrder = order;
  // Both routines give up the current frame first, so their work comes after the LoadLineUp() call
  // below.
  StartRoutine(SetAutoScrollAreas());
  StartRoutine(SetChemistry());
  // Handed over ahead of LoadLineUp(), so the task is in place when the slots are built.
  view->SetSlotTasks(_runOverSlot);
  view->LoadLineUp();
  if (ObjViewLoadMatchLineUp) {
    if (LoadMatchLineUpRival* rival = ObjViewLoadMatchLineUp->LoadMatchLineUpRival.Get()) {
      // The rival's team is only stored here; the panel loads when LoadView is called.
      rival->OpponentTeam = _objChallengeConfig->OpponentTeam;
      if (auto* show = ObjViewLoadMatchLineUp->ShowRivalLineUp.Get()) {
        engine::Handle<LoadMatchLineUpRival> panel(rival);
        show->LoadView = [panel] {
          if (panel) panel->Load();
        };
      }
    }
    if (ObjViewLoadMatchLineUp->ShowLineUpRivalText)
      ObjViewLoadMatchLineUp->ShowLineUpRivalText->SetText(
          core::links::Translate("showRivalLineUp"));
    if (ObjViewLoadMatchLineUp->ShowLineUpText)
      ObjViewLoadMatchLineUp->ShowLineUpText->SetText(core::links::Translate("showLineUp"));
  }
  // Gives a body to send even if the user edits nothing. It reads the view's line-up, so it has to
  // follow LoadLineUp().
  ObjPostGameOrder = GetGameOrderObjToPost();
}

// Builds a fresh order from the tactics and the working list, without the reserve. With no view
// the order stays empty, and with no line-up it holds the tactics alone.
LoadMatchLineUp::ObjPost LoadMatchLineUp::GetGameOrderObjToPost() const {
  GameOrderRecord order;
  const Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view != nullptr) order.Tactics = view->ObjGameOrder.Tactics;
  const Views::gameOrder::LineUp* lineUp = view != nullptr ? view->GetLineUp() : nullptr;
  if (lineUp != nullptr) {
    GameOrderRepository& repository = GameOrderRepository::Instance();
    const std::int32_t starters = repository.GetStruct().StartersNum;
    const std::int32_t positions = repository.GetLineUpPositionsNumber();
    for (const auto& entry : lineUp->SlotLineUList) {
      // The slot number decides the list. With 5 starters and 12 positions, 0 to 4 are starters
      // and 5 to 11 are bench, while -1 and 12 go into neither.
      if (entry.Position < 0) continue;
      if (entry.Position < starters) {
        order.Starters.push_back(entry);
      } else if (entry.Position < positions) {
        order.Bench1.push_back(entry);
      }
    }
  }
  return GameOrderRepository::GetObjToPost(order);
}

// The completion is left unnamed because it is not called: nothing is sent here, the body just
// replaces the one kept for the whole program.
void LoadMatchLineUp::SaveAction(const ObjPost& body, Views::gameOrder::GameOrderView::Action) {
  ObjPostGameOrder = body;
}

void LoadMatchLineUp::KeepInConfiguration() {
  const Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (!_objChallengeConfig || view == nullptr) return;
  GameOrderRecord& order = _objChallengeConfig->UserTeam.ObjGameOrder;
  order.Tactics = view->ObjGameOrder.Tactics;
  // The tactics are kept even without a line-up, but starters and bench then stay as they were
  // instead of being replaced by empty lists.
  if (view->GetLineUp() == nullptr) return;
  // A local copy, so its lists can be moved out without emptying the view's own.
  GameOrderRecord working = view->WorkingOrder();
  order.Starters = std::move(working.Starters);
  order.Bench1 = std::move(working.Bench1);
}

LoadMatchLineUp::GameOrderRecord LoadMatchLineUp::GetGameOrder() const {
  return _objChallengeConfig ? _objChallengeConfig->UserTeam.ObjGameOrder : GameOrderRecord{};
}

// The waiting areas are created under the current header and footer, then their triggers and
// scripts are passed to the holder of the scene parts.
engine::Routine LoadMatchLineUp::SetAutoScrollAreas() {
  co_await engine::NextFrame{};
  // Null when the bar or the template is missing. Header and footer are made independently, so one
  // can exist without the other.
  const auto make = [](engine::Behaviour* bar, std::string_view templateName,
                       std::string_view name) -> engine::Object* {
    if (bar == nullptr) return nullptr;
    engine::TemplateRef source = core::links::RegistryTemplate(templateName);
    if (!source) return nullptr;
    engine::Object* area = engine::Templates::Instantiate(source, &bar->GetObject());
    if (area != nullptr) area->SetName(std::string(name));
    return area;
  };
  engine::Object* header = make(core::links::CurrentHeader(), "AutoScrollAreaHeader",
                                configs::ViewNames::MultiScroll::HeaderAutoScroll);
  engine::Object* footer = make(core::links::CurrentFooter(), "AutoScrollAreaFooter",
                                configs::ViewNames::MultiScroll::FooterAutoScroll);
  // Kept because the areas hang under bars outside this step; OnDestroy() needs the handles to
  // remove them.
  _autoScrollHeader = header != nullptr ? header->GetHandle() : engine::Handle<engine::Object>();
  _autoScrollFooter = footer != nullptr ? footer->GetHandle() : engine::Handle<engine::Object>();
  if (Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get()) {
    if (header != nullptr) {
      holder->HeaderScrollTrigger =
          engine::Handle<engine::TriggerArea>(First<engine::TriggerArea>(*header));
      holder->HeaderAutoScrollScript =
          engine::Handle<core::AutoScrollArea>(First<core::AutoScrollArea>(*header));
    }
    if (footer != nullptr) {
      holder->FooterScrollTrigger =
          engine::Handle<engine::TriggerArea>(First<engine::TriggerArea>(*footer));
      holder->FooterAutoScrollScript =
          engine::Handle<core::AutoScrollArea>(First<core::AutoScrollArea>(*footer));
    }
  }
}

// Needs both the bar and the view; without either it ends with nothing drawn. It reads the view's
// order, which Load() has filled by then.
engine::Routine LoadMatchLineUp::SetChemistry() {
  co_await engine::NextFrame{};
  Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get();
  ::Views::ProgressBar* bar = holder != nullptr ? holder->ChemistryInfoProgressBar.Get() : nullptr;
  Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (bar == nullptr || view == nullptr) co_return;
  // A failure here costs only the bar: it is logged and the line-up stays usable.
  try {
    const int chemistry = repositories::team::TeamRepository::Instance().GetStartersChemistry(
        view->ObjGameOrder.Starters);
    // The look of the other game-order screens' bar.
    bar->SetSceneNode(&bar->Bar(), configs::ProgressBar::BarGreen,
                      configs::ProgressBar::BackgroundGray);
    bar->Load(chemistry, 100, true);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("match line-up: no chemistry: ") + e.what());
  }
}

// Called on load, activation and disabling, so it has to cope with unset handles and does nothing
// then.
void LoadMatchLineUp::CloseRivalPanel() {
  if (ObjViewLoadMatchLineUp)
    if (auto* close = ObjViewLoadMatchLineUp->CloseRivalLineUp.Get()) close->Close();
}

void LoadMatchLineUp::OnDisable() {
  CloseRivalPanel();
  LoadMatchBase::OnDisable();
}

// The scroll areas would otherwise stay on the header and footer after the step has gone. An area
// already destroyed together with its bar gives a null handle and is skipped.
void LoadMatchLineUp::OnDestroy() {
  if (engine::Object* header = _autoScrollHeader.Get()) engine::Destroy(header);
  if (engine::Object* footer = _autoScrollFooter.Get()) engine::Destroy(footer);
  LoadMatchBase::OnDestroy();
}

LoadTabMatchSettingsBase* LoadMatchTactics::LoadTab() {
  TabText = "tactics";
  ConfigureNextStep("matchSettingsTactics");
  auto* action = TabAction<Actions::matchSettings::LoadTabMatchTactics>();
  engine::Handle<LoadMatchTactics> self(this);
  // The action can be run after the step is gone, hence the handle.
  action->ActionReload = [self] {
    if (self) self->LoadTabTactics();
  };
  return action;
}

void LoadMatchTactics::SetTabActive() {
  LoadMatchBase::SetTabActive();
  if (auto* view = GameOrderView.Get()) view->ShowListTab(true);
}

// Does nothing until the view has a tactics tab.
void LoadMatchTactics::LoadTabTactics() {
  Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view == nullptr || view->TacticsTab() == nullptr) return;
  // Shown before it loads: its lists start routines, which an inactive tab cannot.
  view->ShowListTab(true);
  view->LoadTabTactics();
}

}  // namespace Views::matchSettings

ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::LoadMatchLineUp,
                          "Views.matchSettings.LoadMatchLineUp")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::LoadMatchTactics,
                          "Views.matchSettings.LoadMatchTactics")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewLoadMatchLineUp,
                          "Views.matchSettings.ObjViewLoadMatchLineUp")
