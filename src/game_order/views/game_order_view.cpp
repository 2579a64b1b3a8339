/*
 * Holds the game order being shown and moves it between the store, the line-up on screen and the
 * server through functions the screen plugs in. Those functions have to be set before the order is
 * read or saved. A save takes a body, gets a running number, and on its answer re-reads the order
 * only if no later save was sent. A failed read blocks saving until a read succeeds. Line-up and
 * tactics tabs are loaded separately, both working on this view.
 */
#include "game_order/views/game_order_view.h"

#include <exception>
#include <string>
#include <utility>

#include "app_core/event_dispatcher.h"
#include "app_core/language/load_language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/line_up.h"
#include "game_order/views/tactics.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/ui_links.h"

namespace Views::gameOrder {

using repositories::gameOrder::GameOrderRepository;

void GameOrderView::SetGetGameOrder(std::function<GameOrderRecord()> getter) {
  _getGameOrder = std::move(getter);
}

void GameOrderView::SetLineUp(Views::gameOrder::LineUp* lineUp) {
  LineUp = engine::Handle<Views::gameOrder::LineUp>(lineUp);
}

Views::gameOrder::LineUp* GameOrderView::GetLineUp() const {
  return LineUp.Get();
}

// The save action is shared by all views, while the builder and getter belong to this one. The
// builder goes through a handle and returns an empty body once the view is gone.
void GameOrderView::UseDefaultPaths() {
  SetSaveAction([](const ObjPost& body, Action done) {
    GameOrderRepository::Instance().SaveGameOrder(body, std::move(done));
  });
  engine::Handle<GameOrderView> self(this);
  SetGetObjPost([self]() -> ObjPost {
    if (!self) return {};
    return GameOrderRepository::GetObjToPost(self->WorkingOrder());
  });
  SetGetGameOrder([] {
    GameOrderRepository& repository = GameOrderRepository::Instance();
    // Refreshes the repository's variable before it is read on the next line.
    repository.SetGameOrderVar();
    return repository.GetGameOrder();
  });
}

// Without a line-up the split runs on an empty list, giving no players but still this view's
// tactics, which the split itself never fills.
GameOrderView::GameOrderRecord GameOrderView::WorkingOrder() const {
  GameOrderRepository& repository = GameOrderRepository::Instance();
  const std::vector<ObjLineUpPlayer> none;
  Views::gameOrder::LineUp* lineUp = GetLineUp();
  GameOrderRecord order =
      SplitLineUp(lineUp ? lineUp->SlotLineUList : none, repository.GetStruct().StartersNum,
                  repository.GetLineUpPositionsNumber());
  order.Tactics = ObjGameOrder.Tactics;
  return order;
}

// With startersNum 5 and lineUpPositions 12, position 4 is a starter, 5 and 11 go to the bench,
// and 12 and -1 are dropped. List order is kept within each group.
GameOrderView::GameOrderRecord GameOrderView::SplitLineUp(const std::vector<ObjLineUpPlayer>& list,
                                                          int startersNum, int lineUpPositions) {
  GameOrderRecord order;
  for (const auto& entry : list) {
    // A slot number below 0 is no line-up slot and is never sent.
    if (entry.Position < 0) continue;
    if (entry.Position < startersNum)
      order.Starters.push_back(entry);
    else if (entry.Position < lineUpPositions)
      order.Bench1.push_back(entry);
  }
  return order;
}

// With no getter installed this returns the record already held, so a read then changes nothing.
GameOrderView::GameOrderRecord GameOrderView::GetGameOrder() {
  return _getGameOrder ? _getGameOrder() : ObjGameOrder;
}

bool GameOrderView::ReadGameOrder() {
  try {
    // If the getter throws, the assignment does not happen and the previous record stays in place.
    // The next successful read turns saving back on.
    ObjGameOrder = GetGameOrder();
    _readFailed = false;
    return true;
  } catch (const std::exception& e) {
    _readFailed = true;
    engine::LogError(std::string("game order: the game order does not read: ") + e.what());
    // A failed fetch has shown its own pop-up already.
    if (!repositories::ServerConexion::ErrorPopUpLauncher::IsOpen())
      repositories::ServerConexion::ErrorPopUpLauncher::Open(
          repositories::ServerConexion::ObjError{0, e.what(), ""}, e);
    return false;
  }
}

GameOrderView::ObjPost GameOrderView::GetObjToPost() {
  return _getObjToPost ? _getObjToPost() : ObjPost{};
}

// A refused save does not run its completion, though _callbackSave already names it.
void GameOrderView::SaveGameOrder(const ObjPost& body, Action completion) {
  _callbackSave = completion;
  if (_readFailed) {
    engine::LogError("game order: not saved: the game order shown did not read");
    return;
  }
  if (!_saveAction) {
    engine::LogError("game order: no save path installed");
    return;
  }
  engine::Handle<GameOrderView> self(this);
  // Numbered before sending, so even an answer that arrives during the call finds its own number.
  // With saves 1 and 2 under way, answer 1 sees 2 as the latest and skips the re-read, while
  // answer 2 performs it.
  const std::uint64_t save = ++_savesSent;
  _saveAction(body, [self, save, completion = std::move(completion)] {
    if (self) self->RequestSaveOk(completion, save);
  });
}

// Listeners are told of every answered save, before any re-read. If the latest save's re-read
// fails, the completion is not run.
void GameOrderView::RequestSaveOk(Action completion, std::uint64_t save) {
  core::EventDispatcher::OnGameOrderSaved();
  // An older save's answer knows nothing of the changes made since: the working order stays.
  if (save == _savesSent && !ReadGameOrder()) return;
  if (completion) completion();
}

void GameOrderView::LoadLineUp() {
  // The view may come after its screen translated the screen's labels.
  for (engine::Label* label : GetObject().GetBehavioursInChildren<engine::Label>(false))
    core::LoadLanguage::TranslateLabel(*label);
  // The line-up is stored on the view and given its slot tasks before Load, so both are in place
  // while it loads. Slot tasks must therefore be set on the view before this method is called.
  auto* lineUp = AddBehaviour<Views::gameOrder::LineUp>();
  SetLineUp(lineUp);
  lineUp->SetSlotTasks(_runOverSlot);
  lineUp->Load(this, ObjViewGameOrder.Get());
}

Views::gameOrder::ObjViewScrollViewTactics* GameOrderView::TacticsTab() const {
  engine::Object* tab = TabTactics.Get();
  return tab ? tab->GetBehaviour<ObjViewScrollViewTactics>() : nullptr;
}

// Switches visibility only; the tactics content still needs LoadTabTactics.
void GameOrderView::ShowListTab(bool tactics) {
  if (engine::Object* tab = TabLineUp.Get()) tab->SetActive(!tactics);
  if (engine::Object* tab = TabTactics.Get()) tab->SetActive(tactics);
}

// The two halves are looked up separately, so a missing shooters block is logged and the tactics
// block still loads.
void GameOrderView::LoadTabTactics() {
  // The tab was hidden when the line-up translated the view's labels.
  if (engine::Object* tab = TabTactics.Get()) ::core::links::TranslateLabels(*tab);
  LoadShooters();
  LoadTactics();
}

void GameOrderView::LoadShooters() {
  ObjViewScrollViewTactics* tab = TacticsTab();
  if (Views::gameOrder::Shooters* shooters = tab ? tab->Shooters.Get() : nullptr)
    shooters->Load(this);
  else
    engine::LogError("game order: the tactics tab has no shooters");
}

void GameOrderView::LoadTactics() {
  ObjViewScrollViewTactics* tab = TacticsTab();
  if (Views::gameOrder::Tactics* tactics = tab ? tab->Tactics.Get() : nullptr)
    tactics->Load(this);
  else
    engine::LogError("game order: the tactics tab has no tactics block");
}

// A scroll view on the tab itself wins over one below it. The result is null when there is no tab
// or no scroll view, so callers must check it.
engine::ScrollView* GameOrderView::LineUpScroll() const {
  engine::Object* tab = TabLineUp.Get();
  if (tab == nullptr) return nullptr;
  if (auto* scroll = tab->GetBehaviour<engine::ScrollView>()) return scroll;
  auto inside = tab->GetBehavioursInChildren<engine::ScrollView>(false);
  return inside.empty() ? nullptr : inside.front();
}

}  // namespace Views::gameOrder

ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::GameOrderView, "Views.gameOrder.GameOrderView")
