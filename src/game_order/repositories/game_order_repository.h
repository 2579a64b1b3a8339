#pragma once

#include <cstdint>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "engine/json/json.h"

namespace repositories::gameOrder {

// The counts of a game order's "lineUp".
class ObjGameOrderStruct : public core::ObjBase {
 public:
  std::int32_t StartersNum = 0;
  std::int32_t StartersPositions = 0;
  std::int32_t BenchNum = 0;
  OBJ_FIELDS(core::ObjBase, StartersNum, StartersPositions, BenchNum)
};

// Questions about the current game order (GameOrderConfig: the club's default one unless a
// caller made another current). The game-order feature completes it.
class GameOrderRepository : public RepositoryBase<GameOrderRepository> {
 public:
  static inline engine::json::Node GameOrderConfig;

  GameOrderRepository();

  ObjGameOrderStruct GetStruct();
  std::int32_t GetLineUpPositionsNumber();
  // 0 <= position < starters positions + bench.
  bool IsInLineUp(int position);
};

}  // namespace repositories::gameOrder
