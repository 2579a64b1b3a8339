#include "game_order/views/game_order_view.h"

#include "engine/behaviour/registry.h"

ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::GameOrderView, "Views.gameOrder.GameOrderView")
