// The court tables: first match, a failure outside the table, bench slots by number.
#include "game_order/repositories/game_repository.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"

using repositories::gameOrder::GameRepository;

namespace {

// Checks GameRepository's position tables and court layouts through its shared instance. Texts
// follow core::App::UserLanguage, so the fixture sets it before every test, while the other
// lookups are checked by number alone. A number outside a table must raise MissingValueException
// instead of giving a default.
class GameRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Garbage::Clean();
    // Set again for every test, since PositionTexts ends with the language at "es".
    core::App::UserLanguage = "en";
  }
  void TearDown() override { core::Garbage::Clean(); }
  GameRepository& repo = GameRepository::Instance();
};

TEST_F(GameRepositoryTest, PositionTexts) {
  EXPECT_EQ(repo.GetPositionText(7), repo.GetPositionText(2));
  EXPECT_EQ(repo.GetPositionText(2), "SF");
  EXPECT_EQ(repo.GetPositionText(9), "C");
  // Changed after the instance has already answered in "en", so the text must be chosen at the
  // time of the call.
  core::App::UserLanguage = "es";
  EXPECT_EQ(repo.GetPositionText(0), "B");
}

TEST_F(GameRepositoryTest, ColoursAndKeys) {
  const std::vector<int> positions = {1, 3};
  EXPECT_EQ(repo.GetPositionPositionBgColor(positions), (configs::Rgba8{0, 0, 153, 255}));
  EXPECT_EQ(repo.GetPositionPositionBgColor(0), (configs::Rgba8{0, 102, 255, 255}));
  EXPECT_EQ(repo.GetPositionLanguageKey(1), "smallGuard");
  EXPECT_EQ(repo.GetPositionLanguageKey(4), "center");
  EXPECT_TRUE(repo.AreBenchPositionsFixed());
  EXPECT_EQ(GameRepository::Market, "GOOGLE");
}

TEST_F(GameRepositoryTest, NumbersOutsideATableFail) {
  using core::exceptions::MissingValueException;
  // Bench numbers such as 7 and 9 have a text, but the colour and key tables already refuse 5. An
  // empty list of positions is refused as well.
  EXPECT_THROW(repo.GetPositionText(10), MissingValueException);
  EXPECT_THROW(repo.GetPositionText(-1), MissingValueException);
  EXPECT_THROW(repo.GetPositionPositionBgColor(5), MissingValueException);
  EXPECT_THROW(repo.GetPositionLanguageKey(5), MissingValueException);
  EXPECT_THROW(repo.GetPositionPositionBgColor(std::vector<int>{}), MissingValueException);
}

TEST_F(GameRepositoryTest, RatingRelationAndSlots) {
  // A bench slot is rated as the starter position it backs up: 7 % 5 = 2.
  for (const auto& [slot, rated] : repo.GetPositionRelationsForRating())
    EXPECT_EQ(rated, slot % 5) << slot;
  const auto court = repo.GetLineUpStartersPositions();
  ASSERT_EQ(court.size(), 5u);
  EXPECT_EQ(court[1].Name, "Sg");
  EXPECT_EQ(court[1].Position, (configs::Vec2{845.45f, -391.7f}));
  // The bench lists the centre first; a consumer pairs entries by slot number.
  const auto bench = repo.GetLineUpBenchPositions();
  EXPECT_EQ(bench.front().Slot, 9);
  EXPECT_EQ(bench.back().Slot, 5);
  // Returns a copy. On a missing slot it records a failure and falls back to the first entry, so
  // the remaining checks can still run.
  auto bySlot = [&](int slot) {
    for (const auto& place : bench)
      if (place.Slot == slot) return place;
    ADD_FAILURE() << "no bench slot " << slot;
    return bench.front();
  };
  EXPECT_EQ(bySlot(5).Name, "Bench-Pg");
  EXPECT_EQ(bySlot(5).Position.X, 100);
  EXPECT_EQ(bySlot(9).Position.X, 836);
  for (const auto& place : bench) EXPECT_EQ(place.Size, (configs::Vec2{100, 100}));
}

}  // namespace
