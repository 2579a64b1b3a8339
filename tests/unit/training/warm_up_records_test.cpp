// Reading warm-up and intensifier records from the server's JSON, and the table of codes.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app_core/utilities/var_helper.h"
#include "engine/json/json.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/warm_up_filled.h"

namespace {

using configs::IntensifiersWarmUps;
using core::utilities::VarHelper;
using engine::json::ParseOrThrow;
using repositories::trainings::WarmUpFilled;

TEST(WarmUpRecordsTest, ReadsAWholeKind) {
  // The id and the price are quoted in this JSON while the other numbers are bare; the reader must
  // turn both forms into integers, so "25" becomes 25.
  const auto kind = WarmUpFilled::FillIntensifier(ParseOrThrow(R"({
    "warmUpConfigId": "52", "code": "rebSpecial",
    "warmUpConfig": {"type": "INTENSIFIER", "time": 1800, "minLevel": 3, "unlocked": true,
      "price": "25", "priceType": "GEMS", "items": 3, "cumulativeMax": 40,
      "stats": {"stamina": 1, "fitness": 2, "fgm": 3, "fg3pm": 4, "ftm": 5, "ofReb": 6,
                "defReb": 7, "ast": 8, "stl": 9, "blk": 10, "tov": 11, "pf": 12}},
    "warmUpCumulative": {"code": "rebSpecial", "total": 4},
    "warmUpCreating": {"code": "rebSpecial", "total": 2}})"));
  EXPECT_EQ(kind.WarmUpConfigId, 52);
  EXPECT_EQ(kind.Code, "rebSpecial");
  const auto& config = kind.WarmUpConfig;
  EXPECT_EQ(config.Type, "INTENSIFIER");
  EXPECT_EQ(config.Time, 1800);
  EXPECT_EQ(config.MinLevel, 3);
  EXPECT_TRUE(config.Unlocked);
  EXPECT_EQ(config.Price, 25);
  EXPECT_EQ(config.PriceType, "GEMS");
  EXPECT_EQ(config.Items, 3);
  EXPECT_EQ(config.CumulativeMax, 40);
  const auto& s = config.StatsEffect;
  // The JSON gives the twelve stats the values 1 to 12 in this same order, so the stat at index i
  // must hold i + 1. Two swapped fields would show at once: Fgm, at index 2, must be 3.
  const int stats[] = {s.Stamina, s.Fitness, s.Fgm, s.Fg3Pm, s.Ftm, s.OfReb,
                       s.DefReb,  s.Ast,     s.Stl, s.Blk,   s.Tov, s.Pf};
  for (std::size_t i = 0; i < std::size(stats); ++i) EXPECT_EQ(stats[i], int(i) + 1) << i;
  EXPECT_EQ(kind.WarmUpCumulative.Code, "rebSpecial");
  EXPECT_EQ(kind.WarmUpCumulative.Total, 4);
  EXPECT_EQ(kind.WarmUpCreating.Total, 2);
}

TEST(WarmUpRecordsTest, MissingOrNullMembersReadEmpty) {
  // The three texts go from members left out, through members set to null, to objects that are
  // present but hold null or nothing. The last one even has an array where warmUpCreating is
  // normally an object. None may throw, and each must leave zeros, empty texts and false.
  const char* cases[] = {
      R"({"code": "blocks"})",
      R"({"code": "blocks", "warmUpConfig": null, "warmUpCumulative": null,
          "warmUpCreating": null})",
      R"({"code": "blocks", "warmUpConfig": {"stats": null, "time": null},
          "warmUpCumulative": {}, "warmUpCreating": []})",
  };
  for (const char* json : cases) {
    const auto kind = WarmUpFilled::FillWarmUps(ParseOrThrow(json));
    EXPECT_EQ(kind.Code, "blocks") << json;
    EXPECT_EQ(kind.WarmUpConfigId, 0) << json;
    EXPECT_EQ(kind.WarmUpConfig.Time, 0) << json;
    EXPECT_EQ(kind.WarmUpConfig.PriceType, "") << json;
    EXPECT_FALSE(kind.WarmUpConfig.Unlocked) << json;
    EXPECT_EQ(kind.WarmUpConfig.StatsEffect.Pf, 0) << json;
    EXPECT_EQ(kind.WarmUpCumulative.Total, 0) << json;
    EXPECT_EQ(kind.WarmUpCreating.Code, "") << json;
  }
}

TEST(WarmUpRecordsTest, ReadsTheQueue) {
  const auto queue = ParseOrThrow(
      R"({"gemsToEndAll": "7", "timeToEndAll": 2700, "warmUpCreating": [{"code": "blocks"}]})");
  // The status reader takes the totals of the whole queue and needs nothing from its entries. Here
  // too a quoted number is accepted: "7" becomes 7.
  const auto status = WarmUpFilled::FillWarmUpsCreatingStatus(queue);
  EXPECT_EQ(status.GemsToEndAll, 7);
  EXPECT_EQ(status.TimeToEndAll, 2700);
  // The queue's own totals are no part of an entry.
  const auto entry = WarmUpFilled::GetWarmUpsCreating(ParseOrThrow(R"({"code": "blocks",
    "status": "CREATING", "timeToFinish": 900, "isSpent": 1, "gemsToEndAll": 9})"));
  EXPECT_EQ(entry.Code, "blocks");
  EXPECT_EQ(entry.Status, "CREATING");
  EXPECT_EQ(entry.TimeToFinish, 900);
  EXPECT_EQ(entry.IsSpent, 1);
  // The 9 in the entry's JSON is passed over, so the status inside the entry keeps its zero.
  EXPECT_EQ(entry.CreatingStatus.GemsToEndAll, 0);
}

TEST(WarmUpRecordsTest, TheTableOfCodes) {
  // Sprite names cannot be worked out from the code ("handle" shows "Assists"), so they are
  // spelled out here. The last two rows are codes without a match, for which the look-up gives an
  // empty text in each table.
  struct Row {
    const char* code;
    const char* name;
    const char* description;
    const char* sprite;
  } rows[] = {
      {"blocks", "blocksTitle", "blocksWarmUpInfo", "Blocks"},
      {"speechPreGame", "speechPreGameTitle", "speechPreGameWarmUpInfo", "MotivationalSpeech"},
      {"handle", "handleTitle", "handleWarmUpInfo", "Assists"},
      {"field3pGoal", "field3pGoalTitle", "field3pGoalWarmUpInfo", "3pShoots"},
      {"handleSpecial", "handleSpecialTitle", "handleSpecialInfo", "Magician"},
      {"freeThrowSpecial", "freeThrowSpecialTitle", "freeThrowSpecialInfo", "IceMan"},
      {"field3pGoalSpecial", "field3pGoalSpecialTitle", "field3pGoalSpecialInfo", "GoldenWrist"},
      {"FieldGoals", "", "", ""},  // exact comparison
      {"", "", "", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(VarHelper::FindTextValue(r.code, IntensifiersWarmUps::LanguageKeys), r.name);
    EXPECT_EQ(VarHelper::FindTextValue(r.code, IntensifiersWarmUps::Descriptions), r.description);
    EXPECT_EQ(VarHelper::FindTextValue(r.code, IntensifiersWarmUps::IconsNames), r.sprite);
  }
}

// The three tables run in parallel: the same index must hold the same code in each, so a new code
// has to be put at the same place in all of them.
TEST(WarmUpRecordsTest, EveryRowFollowsTheKeyRules) {
  for (std::size_t i = 0; i < IntensifiersWarmUps::LanguageKeys.size(); ++i) {
    // A std::string is made from the key so that the suffixes can be appended to it.
    const std::string code(IntensifiersWarmUps::LanguageKeys[i].first);
    EXPECT_EQ(IntensifiersWarmUps::Descriptions[i].first, code);
    EXPECT_EQ(IntensifiersWarmUps::IconsNames[i].first, code);
    EXPECT_EQ(IntensifiersWarmUps::LanguageKeys[i].second, code + "Title");
    // The first ten rows end in "WarmUpInfo", as in "blocksWarmUpInfo", and the later ones in
    // plain "Info", as in "handleSpecialInfo". A row added to the first group moves this limit of
    // 10.
    EXPECT_EQ(IntensifiersWarmUps::Descriptions[i].second, code + (i < 10 ? "WarmUpInfo" : "Info"));
    // No rule ties a sprite name to its code, so the only demand is that there is one.
    EXPECT_FALSE(IntensifiersWarmUps::IconsNames[i].second.empty());
  }
}

}  // namespace
