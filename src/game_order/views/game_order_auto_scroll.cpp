// The drag auto-scroll areas scroll the line-up list of a game-order screen when one is open.
#include "engine/behaviour/behaviour.h"
#include "game_order/views/game_order_view.h"
#include "ui_kit/scrolls/scroll_helpers.h"

namespace {

const bool kRegistered = [] {
  core::AutoScrollArea::SetPreferredScrollView([]() -> engine::ScrollView* {
    auto* view = engine::FindBehaviour<Views::gameOrder::GameOrderView>();
    engine::Object* tab = view ? view->TabLineUp.Get() : nullptr;
    if (tab == nullptr) return nullptr;
    if (auto* scroll = tab->GetBehaviour<engine::ScrollView>()) return scroll;
    auto inside = tab->GetBehavioursInChildren<engine::ScrollView>(false);
    return inside.empty() ? nullptr : inside.front();
  });
  return true;
}();

}  // namespace
