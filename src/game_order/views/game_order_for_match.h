#pragma once

// The per-match screen lives with the default one.
#include "game_order/views/game_order.h"
