#include "game_order/repositories/game_order_repository.h"

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::gameOrder {

GameOrderRepository::GameOrderRepository() {
  DependsOn({"GameOrderConfig"});
  GameOrderConfig = core::App::GameOrderConfig;
}

ObjGameOrderStruct GameOrderRepository::GetStruct() {
  using core::utilities::JsonHelper;
  // Made before the slot's first reload, the repository still reads the default game order.
  const engine::json::Node& current =
      GameOrderConfig ? GameOrderConfig : core::App::GameOrderConfig;
  const engine::json::Node lineUp = JsonHelper::GetData(current, "lineUp");
  ObjGameOrderStruct s;
  s.StartersNum = JsonHelper::GetInt(lineUp, "startersNum", 0);
  s.StartersPositions = JsonHelper::GetInt(lineUp, "startersPositions", 0);
  s.BenchNum = JsonHelper::GetInt(lineUp, "benchNum", 0);
  return s;
}

std::int32_t GameOrderRepository::GetLineUpPositionsNumber() {
  const ObjGameOrderStruct s = GetStruct();
  return s.StartersPositions + s.BenchNum;
}

bool GameOrderRepository::IsInLineUp(int position) {
  return position >= 0 && position < GetLineUpPositionsNumber();
}

}  // namespace repositories::gameOrder
