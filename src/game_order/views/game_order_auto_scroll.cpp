// The drag auto-scroll areas scroll the line-up list of a game-order screen when one is open.
#include "engine/behaviour/behaviour.h"
#include "game_order/views/game_order_view.h"
#include "ui_kit/scrolls/scroll_helpers.h"

namespace {

const bool kRegistered = [] {
  core::AutoScrollArea::SetPreferredScrollView([]() -> engine::ScrollView* {
    auto* view = engine::FindBehaviour<Views::gameOrder::GameOrderView>();
    return view ? view->LineUpScroll() : nullptr;
  });
  return true;
}();

}  // namespace
