#include "game_order/server/loaders.h"

// Nothing of its own: this file puts the loaders declared in the header in the endpoint table
// even when nothing else in the build includes it.
