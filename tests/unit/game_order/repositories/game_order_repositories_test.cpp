// The game order's line-up bounds, its position tables and the player-data defaults.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "game_order/objects/obj_instantiate_player_data.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/game_repository.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;

// Checks the rules other game-order code builds on: which positions belong to the line-up, what
// the position tables answer and how a new player-data record starts. The line-up bounds come from
// configuration and are set by the test, while the tables are read through GameRepository's shared
// instance.
class GameOrderServicesTest : public StoreTest {};

TEST_F(GameOrderServicesTest, LineUpHoldsStartersPositionsAndBench) {
  // With these counts the line-up spans positions 0 to 9, so -1 and 10 are the nearest numbers
  // outside it.
  core::App::GameOrderConfig =
      ParseOrThrow(R"({"lineUp": {"startersNum": 5, "startersPositions": 5, "benchNum": 5}})");
  auto& repo = repositories::gameOrder::GameOrderRepository::Instance();
  // The repository has its own static configuration, so it is set explicitly and does not depend
  // on when the shared instance was first made.
  repositories::gameOrder::GameOrderRepository::GameOrderConfig = core::App::GameOrderConfig;
  for (auto [position, inLineUp] :
       std::vector<std::pair<int, bool>>{{-1, false}, {0, true}, {9, true}, {10, false}}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(repo.IsInLineUp(position), inLineUp);
  }
}

TEST_F(GameOrderServicesTest, PositionTables) {
  auto& game = repositories::gameOrder::GameRepository::Instance();
  // Texts are compared with each other and not with literals, so the check does not depend on the
  // language in use.
  EXPECT_EQ(game.GetPositionText(7), game.GetPositionText(2));
  EXPECT_NE(game.GetPositionText(0), game.GetPositionText(1));
  EXPECT_THROW(game.GetPositionText(10), core::exceptions::MissingValueException);
  EXPECT_EQ(game.GetPositionPositionBgColor(3), (configs::Rgba8{0, 0, 153, 255}));
  const std::vector<int> positions{1, 3};
  EXPECT_EQ(game.GetPositionPositionBgColor(positions), (configs::Rgba8{0, 0, 153, 255}));
  EXPECT_THROW(game.GetPositionPositionBgColor(5), core::exceptions::MissingValueException);
  EXPECT_THROW(game.GetPositionPositionBgColor(std::vector<int>{}),
               core::exceptions::MissingValueException);
}

TEST_F(GameOrderServicesTest, PlayerDataDefaults) {
  repositories::gameOrder::objects::ObjInstantiatePlayerData data;
  // -1 rather than 0, since 0 is a real position.
  EXPECT_EQ(data.Position, -1);
  EXPECT_FALSE(data.ShowStars);
  EXPECT_TRUE(data.ShowName && data.ShowPosition && data.ShowRest && data.ShowRestText &&
              data.ShowMorale);
}

}  // namespace
