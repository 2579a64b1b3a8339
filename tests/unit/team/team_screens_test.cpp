// The rules of the team screens that need no server: the sort keys and their order, the
// condition texts and previews, the personality sentence, the market percentages and sale tests,
// the ordered training statistics and when a rewarded video is offered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/json/json.h"
#include "engine/platform/rewarded_video.h"
#include "market/repositories/players_market_repository.h"
#include "market/repositories/video_reward_repository.h"
#include "support/kit_fixture.h"
#include "team/objects/obj_player.h"
#include "team/views/conditions.h"
#include "team/views/player_card.h"
#include "team/views/sort_players.h"
#include "training/repositories/training_repository.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::players::objects::ObjPlayer;
using repositories::playersMarket::objects::ObjCondition;
using repositories::playersMarket::objects::ObjSelling;
namespace sortPlayers = Actions::sortPlayers;
namespace helpers = Views::playerCard::helpers;

// Sets just what the three sorts read, plus the id that identifies the player in the results. The
// positions object is created even for an empty list; a player without one is tested separately.
ObjPlayer Player(int id, int general, int age, std::vector<int> positions) {
  ObjPlayer p;
  p.PlayersId = id;
  p.PlayerAbilities.General = general;
  p.PlayerCharacteristics.Age = age;
  p.PlayerPositions = repositories::players::objects::ObjPlayerPositions{};
  p.PlayerPositions->Positions = std::move(positions);
  return p;
}

std::vector<int> Ids(const std::vector<ObjPlayer>& players) {
  std::vector<int> ids;
  for (const auto& p : players) ids.push_back(p.PlayersId);
  return ids;
}

// The four players are picked so that each key has a tie or an edge: two at level 80, two at 70,
// two aged 22 and one without positions. Equal keys must keep the input order, which is why 2
// comes before 4 and 1 before 3 by level.
TEST(SortPlayers, StableByKeyAgeAscendingPositionByTheLastOne) {
  const std::vector<ObjPlayer> players{Player(1, 70, 30, {0, 3}), Player(2, 80, 22, {4}),
                                       Player(3, 70, 22, {}), Player(4, 80, 35, {1, 2})};
  EXPECT_EQ(Ids(sortPlayers::SortPlayersByLevel::Sorted(players)), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(Ids(sortPlayers::SortPlayersByAge::Sorted(players)), (std::vector<int>{2, 3, 1, 4}));
  // [0, 3] sorts as a power forward; no positions sorts last.
  EXPECT_EQ(Ids(sortPlayers::SortPlayersByPosition::Sorted(players)),
            (std::vector<int>{2, 1, 4, 3}));
  EXPECT_EQ(sortPlayers::LastPosition(players[0]), 3);
  EXPECT_EQ(sortPlayers::LastPosition(players[2]), -1);
  ObjPlayer none;
  // A player whose positions object was never created gives the same -1 as one with an empty list.
  EXPECT_EQ(sortPlayers::LastPosition(none), -1);
}

class TeamScreensTextTest : public kit_test::KitTest {};

TEST_F(TeamScreensTextTest, InjuryTextSaysDayBelowTwo) {
  struct Case {
    int quantity;
    const char* text;
  };
  // The singular covers 0 as well as 1; the rows stand on both sides of the change at 2.
  for (const Case& c : {Case{0, "Injury: <color=#EFB662>0 day</color>"},
                        Case{1, "Injury: <color=#EFB662>1 day</color>"},
                        Case{2, "Injury: <color=#EFB662>2 days</color>"},
                        Case{4, "Injury: <color=#EFB662>4 days</color>"}})
    EXPECT_EQ(helpers::Injuries::InjuryText(c.quantity), c.text) << c.quantity;
}

TEST_F(TeamScreensTextTest, PersonalityInTheOrderHonestyAgreeabilityLoyaltyTeamSpirit) {
  repositories::players::objects::ObjPlayercCharacteristics c;
  c.Loyalty = 3;
  c.Honesty = 7;
  c.TeamSpirit = 5;
  c.Agreeability = 1;
  // The sentence has its own order, so the four values are all different: a mix-up between two
  // traits would put a wrong word in the text.
  EXPECT_EQ(Views::playerCard::PlayerCardSkills::LoadPlayerText(c),
            "His honesty is <#4068A3>RIGHTEOUS</color> and he is known as the <#4068A3>HATED "
            "PERSON</color> with a loyalty that is <#4068A3>POOR</color>. As a teammate he is "
            "<#4068A3>COOPERATIVE</color>.");
  // A value outside the scale leaves its word out and reads nothing beyond the table.
  c.Honesty = 12;
  // One value lies above the scale and one below, so both bounds are tested. The colour tags stay
  // around the missing word.
  c.TeamSpirit = -1;
  EXPECT_EQ(Views::playerCard::PlayerCardSkills::LoadPlayerText(c),
            "His honesty is <#4068A3></color> and he is known as the <#4068A3>HATED "
            "PERSON</color> with a loyalty that is <#4068A3>POOR</color>. As a teammate he is "
            "<#4068A3></color>.");
}

// Preview shows what using some items would do. The total effect is cut to a whole number, not the
// effect of each item: 3 * 12.5 = 37.5 adds 37 and 4 becomes 41, whereas cutting 12.5 to 12 first
// would give 40. The strike falls by one per item, here from 10 to 7. With 0 items nothing
// changes.
TEST(ConditionPreview, QuantityGrowsByTheTruncatedEffectAndTheStrikeFalls) {
  struct Case {
    int quantity;
    float effect;
    int strike, items;
    int expectedQuantity, expectedStrike;
  };
  for (const Case& c : {Case{4, 12.5f, 10, 3, 41, 7}, Case{50, 5, 2, 1, 55, 1},
                        Case{90, 5, 2, 2, 100, 0}, Case{4, 1, 10, 0, 4, 10}}) {
    ObjCondition condition;
    condition.Quantity = c.quantity;
    condition.ItemEffect = c.effect;
    condition.StrikeItemsToComplete = c.strike;
    const ObjCondition p = helpers::LoadTreatmentBlock::Preview(condition, c.items);
    EXPECT_EQ(p.Quantity, c.expectedQuantity) << c.quantity << " + " << c.items;
    EXPECT_EQ(p.StrikeItemsToComplete, c.expectedStrike);
    // The effect per item must come back untouched, so that a later preview can count from it
    // again.
    EXPECT_EQ(p.ItemEffect, c.effect);
  }
  // The bar stops at 100 even when the quantity goes beyond it.
  EXPECT_EQ(helpers::Rests::BarValue(130), 100);
  EXPECT_EQ(helpers::Rests::BarValue(85), 85);
  // The values sit on the edges of the bands: 24, 49 and 74 are the last of theirs, 75 already
  // belongs to the next, and 100 has a word of its own.
  EXPECT_EQ(helpers::Morales::MoraleWordKey(24), "veryBad");
  EXPECT_EQ(helpers::Morales::MoraleWordKey(49), "bad");
  EXPECT_EQ(helpers::Morales::MoraleWordKey(74), "good");
  EXPECT_EQ(helpers::Morales::MoraleWordKey(75), "veryGood");
  EXPECT_EQ(helpers::Morales::MoraleWordKey(100), "perfect");
}

TEST(PlayersMarket, PercentWithIntegerDivisionsAndSaleStates) {
  using repositories::playersMarket::PlayersMarketRepository;
  // In the rows with offset 0 the scale is divided by 14 in whole numbers first, and the ability
  // times 100 is divided by that: 99 / 14 = 7 and 5000 / 7 = 714. A different order of the
  // divisions would change the result. A maxRating of 10 gives a step of 0, and it must produce 0
  // rather than a division by zero, as must a missing one.
  struct Case {
    const char* config;
    int ability, offset, percent;
  };
  for (const Case& c : {Case{R"({"maxRating": 99})", 50, 0, 714},  // 99 / 14 = 7
                        Case{R"({"maxRating": 140})", 70, 0, 700},
                        Case{R"({"maxRating": 99, "starValue": 10})", 50, 20, 625},
                        Case{R"({"maxRating": 10})", 50, 0, 0},  // a scale below 14
                        Case{R"({})", 50, 0, 0}}) {
    core::App::MarketConfiguration = engine::json::ParseOrThrow(c.config);
    EXPECT_EQ(PlayersMarketRepository::GetPlayersMarketAbilityPercent(c.ability, c.offset),
              c.percent)
        << c.config;
  }
  // This test has no fixture to tidy up after it, so it empties the static slot itself.
  core::App::MarketConfiguration = nullptr;
  ObjSelling selling;
  using repositories::playersMarket::PlayersMarketAuctionRepository;
  using repositories::playersMarket::PlayersMarketPaidRepository;
  // A sale is running while at least one second is left. Zero and negative values both count as
  // over.
  for (int secs : {0, -5}) {
    selling.TransferSecsToEnd = secs;
    EXPECT_FALSE(PlayersMarketAuctionRepository::IsPlayerBeenSelling(selling)) << secs;
  }
  selling.TransferSecsToEnd = 1;
  EXPECT_TRUE(PlayersMarketAuctionRepository::IsPlayerBeenSelling(selling));
  // The type must match "TOP" exactly, capitals included; the other spellings aren't taken as
  // paid.
  for (const char* type : {"top", "Top", "SALE", ""}) {
    selling.TransferListType = type;
    EXPECT_FALSE(PlayersMarketPaidRepository::IsPaidPlayer(selling)) << type;
  }
  selling.TransferListType = "TOP";
  EXPECT_TRUE(PlayersMarketPaidRepository::IsPaidPlayer(selling));
}

TEST(TrainingStats, HighestLevelFirstAndEqualLevelsTheLaterStatFirst) {
  ObjPlayer player;
  // Without statistics the list is empty, so callers must not take its first entry unchecked.
  EXPECT_TRUE(repositories::gym::TrainingRepository::GetPlayerStatsOrdered(player).empty());
  player.PlayerTrainings.TrainingStats.emplace();
  // All levels are 0 at this point, so the order shows the tie rule alone: faults first and field
  // goals made last.
  auto stats = repositories::gym::TrainingRepository::GetPlayerStatsOrdered(player);
  ASSERT_EQ(stats.size(), 12u);
  EXPECT_EQ(stats.front().first, "faults");
  EXPECT_EQ(stats.back().first, "fieldGoalsMade");
  // Assists and attempted field goals tie at 5, and assists win as the later statistic. Blocks, at
  // 3, follow them although they come later still, because the level is compared first.
  player.PlayerTrainings.TrainingStats->Ast.StatLevel = 5;
  player.PlayerTrainings.TrainingStats->Fga.StatLevel = 5;
  player.PlayerTrainings.TrainingStats->Blk.StatLevel = 3;
  stats = repositories::gym::TrainingRepository::GetPlayerStatsOrdered(player);
  EXPECT_EQ(stats[0].first, "assist");
  EXPECT_EQ(stats[1].first, "fieldGoalsAttempted");
  EXPECT_EQ(stats[2].first, "blocks");
}

// The current levels 5, 5 and 3 put assists, attempted field goals and blocks in rows 1, 2 and 3.
// The initial levels then decide the colours: 7 to 5 is a fall and red, 2 to 5 a rise and green, 3
// to 3 even and white.
TEST_F(TeamScreensTextTest, EvolutionRowsAreRedWhenFallenGreenWhenRisenWhiteWhenEven) {
  using Views::playerCard::ObjViewStatsEvolution;
  engine::Object* root = engine::Object::Create("Evolution");
  auto* view = root->AddBehaviour<ObjViewStatsEvolution>();
  auto label = [&](const char* name) {
    return engine::Object::Create(name, root)->AddBehaviour<engine::Label>();
  };
  auto image = [&](const char* name) {
    return engine::Object::Create(name, root)->AddBehaviour<engine::Image>();
  };
  // The widgets bound here are the ones looked at below. Spread over the three rows, they cover
  // names, values, dots and the connecting line.
  view->EvolutionCharacteristic1 = label("Name1");
  view->EvolutionInitial1Value = label("Initial1");
  view->EvolutionCurrent1Value = label("Current1");
  view->Evolution1DotLeft = image("Left1");
  view->Evolution1ConnectorLine = image("Line1");
  view->EvolutionCurrent2Text = label("CurrentText2");
  view->Evolution2DotRight = image("Right2");
  view->EvolutionCurrent3Value = label("Current3");
  view->Evolution3DotLeft = image("Left3");
  ObjPlayer player;
  player.PlayerTrainings.TrainingStats.emplace();
  auto& stats = *player.PlayerTrainings.TrainingStats;
  stats.Ast.StatLevelInitial = 7;
  stats.Ast.StatLevel = 5;
  stats.Fga.StatLevelInitial = 2;
  stats.Fga.StatLevel = 5;
  stats.Blk.StatLevelInitial = 3;
  stats.Blk.StatLevel = 3;
  root->AddBehaviour<Views::playerCard::StatsEvolution>()->Load(player, *view);

  // The expected colours go through the same conversion as the configured texts, so the test still
  // holds if a shade is changed in the configuration.
  const auto red = core::utilities::ColorHelper::ToColor(configs::Colors::Red);
  const auto green = core::utilities::ColorHelper::ToColor(configs::Colors::GreenBtn);
  const auto white = core::utilities::ColorHelper::ToColor(configs::Colors::White);
  EXPECT_EQ(view->EvolutionCharacteristic1->Text(), core::links::Translate("assist"));
  EXPECT_EQ(view->EvolutionInitial1Value->Text(), "7");
  EXPECT_EQ(view->EvolutionCurrent1Value->Text(), "5");
  EXPECT_EQ(view->EvolutionCurrent1Value->color, red);
  EXPECT_EQ(view->Evolution1DotLeft->color, red);
  EXPECT_EQ(view->Evolution1ConnectorLine->color, red);
  EXPECT_EQ(view->EvolutionCurrent2Text->Text(), core::links::Translate("current"));
  EXPECT_EQ(view->EvolutionCurrent2Text->color, green);
  EXPECT_EQ(view->Evolution2DotRight->color, green);
  EXPECT_EQ(view->EvolutionCurrent3Value->Text(), "3");
  EXPECT_EQ(view->EvolutionCurrent3Value->color, white);
  EXPECT_EQ(view->Evolution3DotLeft->color, white);
}

TEST_F(TeamScreensTextTest, SeasonRowEndsWithItsNumberAndTheRatingReadsInvariant) {
  repositories::players::objects::ObjPlayerCareerStats season;
  season.SeasonNumber = 3;
  const auto row = Views::playerCard::PlayerCardStats::GetTableRow(season);
  // Checked first because back() on an empty row is undefined.
  ASSERT_GT(row.size(), 1u);
  EXPECT_EQ(row.back(), (std::pair<std::string, std::string>{"SeasonNumberText", "Nº 3"}));

  engine::Object* root = engine::Object::Create("Stats");
  auto* view = root->AddBehaviour<Views::playerCard::ObjViewPlayerCardStats>();
  view->LastMatchesValuationValue =
      engine::Object::Create("Per", root)->AddBehaviour<engine::Label>();
  repositories::players::objects::ObjPlayerCareer career;
  // The rating is written with up to seven significant digits, a point as the decimal sign and no
  // trailing zeros: a third gives 0.3333333 and zero gives plain "0".
  for (const auto& [per, text] : {std::pair{14.5f, "14.5"}, std::pair{1.0f / 3.0f, "0.3333333"},
                                  std::pair{0.0f, "0"}, std::pair{-2.25f, "-2.25"}}) {
    career.PlayerEfficiencyRating = per;
    Views::playerCard::PlayerCardStats::LoadPer(career, *view);
    EXPECT_EQ(view->LastMatchesValuationValue->Text(), text) << per;
  }
}

// Stands in for the advert service. It is ready just for the placement "rewardedVideo", so a
// question about another name gets false even with `ready` set. Show reports a skipped advert
// before it returns.
class FakeVideo : public engine::platform::RewardedVideoService {
 public:
  bool ready = true;
  bool IsReady(std::string_view placement) const override {
    return ready && placement == "rewardedVideo";
  }
  void Show(std::string_view, std::function<void(engine::platform::AdOutcome)> done) override {
    done(engine::platform::AdOutcome::Skipped);
  }
};

// Both sides must agree: the server has to show videos and an advert has to be ready. "isActive"
// plays no part, as the first two rows show by setting it against the result, and the number 1
// counts as true.
TEST(VideoReward, OfferedOnlyWhenTheServerShowsVideosAndAnAdvertIsReady) {
  auto video = std::make_shared<FakeVideo>();
  // The service is shared by the whole process, so it is taken out again at the end, together with
  // the reward state. The local pointer is kept to switch `ready` between rows.
  engine::platform::RewardedVideoService::SetCurrent(video);
  struct Case {
    const char* state;
    bool ready, offered;
  };
  for (const Case& c :
       {Case{R"({"showVideos": true, "isActive": false})", true, true},
        Case{R"({"showVideos": false, "isActive": true})", true, false},
        Case{R"({"showVideos": 1})", true, true}, Case{R"({"showVideos": true})", false, false}}) {
    core::App::VideoReward = engine::json::ParseOrThrow(c.state);
    video->ready = c.ready;
    EXPECT_EQ(repositories::videoReward::VideoRewardRepository::Instance().IsReadyToShow(),
              c.offered)
        << c.state << " ready " << c.ready;
  }
  core::App::VideoReward = nullptr;
  engine::platform::RewardedVideoService::SetCurrent(nullptr);
}

}  // namespace
