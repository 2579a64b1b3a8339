// The player badge: each part by its own flag, each hiding itself when it cannot be read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "team/repositories/player_repository.h"
#include "team/views/morale_arrow.h"
#include "team/views/player_data_prefab.h"
#include "ui_kit/ui_links.h"

using repositories::players::objects::ObjPlayer;
using Views::team::PlayerDataPrefab;

namespace {

// The defaults describe a fully visible badge, so a row names only what it changes and what that
// alters on screen. Rows use designated initialisers, which have to follow the order of
// declaration; moving a field here can break them.
struct Case {
  const char* name;
  const char* playerName = "Ann Lee";
  std::vector<int> positions = {1};
  bool withPositions = true;
  bool withConditions = true;
  int morale = 50;
  int rest = 50;
  int general = 80;
  int slot = -1;
  bool showMorale = true;
  bool showRest = true;
  bool showRestText = true;
  int starValue = 10;
  // What shows; an empty text or 0 stars: hidden.
  const char* nameText = "Ann Lee";
  const char* positionText = "SG";
  const char* arrow = "ArrowNormal";
  const char* restText = "50%";
  int stars = 5;
  bool conditions = true;
};

class PlayerBadgeTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Five starters and five on the bench make ten slots. The first number is what a bench slot is
    // reduced by: slot 6 becomes position 6 - 5 = 1.
    core::App::GameOrderConfig =
        engine::json::ParseOrThrow(R"({"lineUp": {"startersPositions": 5, "benchNum": 5}})");
  }
  // A part that cannot be found reads as empty text, so a hidden part and an empty one compare
  // alike. Where the difference matters, the test calls Find itself.
  std::string Shown(const char* path) const {
    engine::Object* o = ui.Find(path);
    return o != nullptr ? ui.Read(path) : "";
  }
};

TEST_F(PlayerBadgeTest, PartsByFlagAndData) {
  engine::Object* o =
      engine::Templates::Instantiate("prefabs/PlayerDataPrefab", core::links::ScreenCanvas());
  ASSERT_NE(o, nullptr);
  auto* badge = o->GetBehaviour<PlayerDataPrefab>();
  ASSERT_NE(badge, nullptr);
  auto* view = badge->ObjViewPlayerDataPrefab.Get();
  ASSERT_NE(view, nullptr);
  // The five arrows cover the bad, regular, normal, good and perfect states. Normal is reached by
  // the default morale of 50, the others by the rows at 24, 25, 99 and 100.
  ASSERT_EQ(view->Arrows.size(), 5u);

  // One badge for every row, as lists reuse them: nothing of a row may stay for the next.
  const Case cases[] = {
      {.name = "morale 24", .morale = 24, .arrow = "ArrowBad"},
      {.name = "morale 25", .morale = 25, .arrow = "ArrowRegular"},
      {.name = "morale 99", .morale = 99, .arrow = "ArrowGood"},
      {.name = "morale 100", .morale = 100, .arrow = "ArrowPerfect"},
      {.name = "rest 130 fills the bar as 100", .rest = 130, .restText = "100%"},
      {.name = "position -1 rates by the general rating", .slot = -1, .stars = 5},
      {.name = "slot 2, just above the natural 1: 70 %", .slot = 2, .stars = 2},
      {.name = "bench slot 6 is position 1", .slot = 6, .stars = 5},
      {.name = "no star value: the stars hide, nothing divides", .starValue = 0, .stars = 0},
      {.name = "morale and rest off hide the conditions",
       .showMorale = false,
       .showRest = false,
       .conditions = false},
      {.name = "rest alone shows them", .showMorale = false, .conditions = true},
      {.name = "morale alone shows them", .showRest = false, .conditions = true},
      {.name = "without the percent text", .showRestText = false, .restText = ""},
      {.name = "a name of 13 characters", .playerName = "Michael Jorda", .nameText = "M. Jorda"},
      {.name = "a name of 12 characters", .playerName = "Michael Jord", .nameText = "Michael Jord"},
      {.name = "positions 0 and 1", .positions = {0, 1}, .positionText = "SG/PG"},
      {.name = "no positions: text and colour hide", .withPositions = false, .positionText = ""},
      {.name = "no conditions: arrow and bar hide",
       .withConditions = false,
       .arrow = "",
       .restText = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Load, because the stars depend on it. The expected counts fit (rating - 30) / 10
    // rounded down: 80 gives 5, and 70 % of 80 is 56, which gives 2.
    core::App::MarketConfiguration = engine::json::ParseOrThrow(
        R"({"minRating": 30, "maxRating": 99, "starValue": )" + std::to_string(c.starValue) + "}");
    auto player = std::make_shared<ObjPlayer>();
    player->PlayerCharacteristics.Name = c.playerName;
    player->PlayerAbilities.General = c.general;
    // Positions and condition are optional. A row without them leaves them unset, which is
    // different from an empty list or a quantity of zero.
    if (c.withPositions) player->PlayerPositions.emplace().Positions = c.positions;
    if (c.withConditions) {
      auto& conditions = player->Condition.emplace();
      conditions.Morales.Quantity = c.morale;
      conditions.Rests.Quantity = c.rest;
    }
    PlayerDataPrefab::Request request;
    request.ObjPlayer = player;
    request.Position = c.slot;
    request.ShowStars = true;
    request.ShowMorale = c.showMorale;
    request.ShowRest = c.showRest;
    request.ShowRestText = c.showRestText;
    badge->Load(request);
    ui.Frames(1);

    // Thirteen characters shorten the first name to an initial, while twelve still fit whole.
    EXPECT_EQ(Shown("PlayerDataPrefab/Properties/PlayerName"), c.nameText);
    EXPECT_EQ(Shown("Properties/PlayersPositionColor/PositionsText"), c.positionText);
    // The coloured background has to vanish together with its text, so an empty expected text also
    // means no object.
    EXPECT_EQ(ui.Find("Properties/PlayersPositionColor") != nullptr, *c.positionText != '\0');
    EXPECT_EQ(ui.Find("Properties/Conditions") != nullptr, c.conditions);
    // The arrow is compared only when its block and its flag are on. Otherwise the row still holds
    // the default "ArrowNormal", which a hidden arrow could not match.
    if (c.conditions && c.showMorale) {
      engine::Object* arrow = ui.Find("Conditions/MoraleArrow");
      EXPECT_EQ(arrow != nullptr ? *arrow->GetBehaviour<engine::Image>()->sprite : "",
                *c.arrow ? std::string("sprites/Arrows#") + c.arrow : "");
    }
    if (c.conditions && c.showRest) {
      engine::Object* text = ui.Find("RestBar/ProgressBar/PercentText");
      // The text can be hidden while the bar itself shows, so a missing object counts as empty. A
      // rest of 130 must read "100%".
      EXPECT_EQ(text != nullptr ? ui.Read("RestBar/ProgressBar/PercentText") : "", c.restText);
    }
    engine::Object* stars = ui.Find("Properties/ProgressStars2");
    // Hidden stars count as 0, which keeps a count left over from the previous row from passing
    // unnoticed.
    EXPECT_EQ(stars != nullptr ? view->ProgressStars2.Get()->Stars() : 0, c.stars);
  }
}

TEST_F(PlayerBadgeTest, RatingAtAPosition) {
  ObjPlayer player;
  player.PlayerAbilities.General = 80;
  player.PlayerPositions.emplace().Positions = {0};
  // With natural position 0, slot 0 keeps 80, slot 1 gets 70 % (56) and slots 2 to 4 get 25 %
  // (20). Slots 5 to 9 are the bench and repeat the same five values.
  const int expected[10] = {80, 56, 20, 20, 20, 80, 56, 20, 20, 20};
  for (int slot = 0; slot < 10; ++slot) {
    EXPECT_EQ(repositories::team::PlayerRepository::GetPlayerRatingForThisPosition(player, slot),
              expected[slot])
        << "slot " << slot;
  }
  // The milder 70 % applies only to the slot just above the natural position. One below, from 1 to
  // 0, drops straight to 20.
  player.PlayerPositions->Positions = {1};
  EXPECT_EQ(repositories::team::PlayerRepository::GetPlayerRatingForThisPosition(player, 0), 20);
}

}  // namespace
