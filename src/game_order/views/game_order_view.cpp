#include "game_order/views/game_order_view.h"

#include <utility>

#include "app_core/event_dispatcher.h"
#include "app_core/language/load_language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/line_up.h"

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

void GameOrderView::UseDefaultPaths() {
  SetSaveAction([](const ObjPost& body, Action done) {
    GameOrderRepository::Instance().SaveGameOrder(body, std::move(done));
  });
  engine::Handle<GameOrderView> self(this);
  SetGetObjPost([self]() -> ObjPost {
    if (!self) return {};
    GameOrderRecord order;
    order.Tactics = self->ObjGameOrder.Tactics;
    if (Views::gameOrder::LineUp* lineUp = self->GetLineUp()) {
      const int starters = GameOrderRepository::Instance().GetStruct().StartersPositions;
      for (const auto& entry : lineUp->SlotLineUList) {
        // A slot number below 0 is no line-up slot and is never sent.
        if (entry.Position < 0) continue;
        (entry.Position < starters ? order.Starters : order.Bench1).push_back(entry);
      }
    }
    return GameOrderRepository::GetObjToPost(order);
  });
  SetGetGameOrder([] {
    GameOrderRepository& repository = GameOrderRepository::Instance();
    repository.SetGameOrderVar();
    return repository.GetGameOrder();
  });
}

GameOrderView::GameOrderRecord GameOrderView::GetGameOrder() {
  return _getGameOrder ? _getGameOrder() : ObjGameOrder;
}

GameOrderView::ObjPost GameOrderView::GetObjToPost() {
  return _getObjToPost ? _getObjToPost() : ObjPost{};
}

void GameOrderView::SaveGameOrder(const ObjPost& body, Action completion) {
  _callbackSave = completion;
  if (!_saveAction) {
    engine::LogError("game order: no save path installed");
    return;
  }
  engine::Handle<GameOrderView> self(this);
  _saveAction(body, [self, completion = std::move(completion)] {
    if (self) self->RequestSaveOk(completion);
  });
}

void GameOrderView::RequestSaveOk(Action completion) {
  core::EventDispatcher::OnGameOrderSaved();
  ObjGameOrder = GetGameOrder();
  if (completion) completion();
}

void GameOrderView::LoadLineUp() {
  // The view may come after its screen translated the screen's labels.
  for (engine::Label* label : GetObject().GetBehavioursInChildren<engine::Label>(false))
    core::LoadLanguage::TranslateLabel(*label);
  auto* lineUp = AddBehaviour<Views::gameOrder::LineUp>();
  SetLineUp(lineUp);
  lineUp->SetSlotTasks(_runOverSlot);
  lineUp->Load(this, ObjViewGameOrder.Get());
}

engine::ScrollView* GameOrderView::LineUpScroll() const {
  engine::Object* tab = TabLineUp.Get();
  if (tab == nullptr) return nullptr;
  if (auto* scroll = tab->GetBehaviour<engine::ScrollView>()) return scroll;
  auto inside = tab->GetBehavioursInChildren<engine::ScrollView>(false);
  return inside.empty() ? nullptr : inside.front();
}

}  // namespace Views::gameOrder

ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::GameOrderView, "Views.gameOrder.GameOrderView")
