// The player reader: one row per case of the player object's reading rules.
#include "team/repositories/player_filled.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/json/json.h"
#include "support/store_test.h"

using repositories::players::PlayerFilled;
using repositories::players::objects::ObjPlayer;

namespace {

// A complete player with the "fg3" spellings; each case edits it with `edit` (a JSON text
// spliced over the base members).
constexpr const char* kBase = R"({
  "players_id": 1001, "team": {"teamId": 101, "teamName": "Reriv Hoopers"},
  "name": "Marcus Reyes", "age": 24, "height": "6'7\"", "weight": "220",
  "skin": "white", "tshirt": "3", "beard": 1, "mouth": 2, "eyes": 3, "hair": 4,
  "loyalty": 5, "honesty": 6, "team_spirit": 7, "agreeability": 8,
  "inside": 70, "outside": 71, "handle": 72, "defense": 73, "rebound": 74, "potential": 80,
  "stamina": 90, "general": 75, "fatigue": 12,
  "mins": 30.5, "plusMinus": -3, "ppp": 14.5, "fga": 12, "fgm": 6, "fgper": 50,
  "fg3pm": 2, "fg3pa": 5, "fg3pper": 40, "ftm": 1.5, "fta": 2, "ftper": 75,
  "ofreb": 1, "defreb": 4, "reb": 5, "ast": 3, "stl": 1, "blk": 0.5, "tov": 2, "pf": 3,
  "positions": [0, 1],
  "selling": {"transfer_id": 7, "transfer_date_end": 600, "transfer_list_type": "SALE",
              "initial_coins": 40000, "initial_ingots": 0, "active_offer": 0,
              "team_with_active_offer": null, "team_id_with_active_offer": 0},
  "conditions": {"injuries": {"quantity": 30, "itemEffect": 10, "strikeItemsToComplete": 3},
                 "morales": {"quantity": 90, "itemEffect": 5, "strikeItemsToComplete": 2},
                 "rests": {"quantity": 85, "itemEffect": 5, "strikeItemsToComplete": 3}},
  "trainings": {"isAvailableToTrain": true}
})";

// Builds the input for one case: kBase is parsed afresh on each call, so one row's changes can't
// leak into the next. The keys in `remove` go first and the members in `edit` are set afterwards,
// so a key named in both ends up with the edited value.
engine::json::Node Player(const std::string& edit, const std::string& remove = "") {
  engine::json::Node base = engine::json::ParseOrThrow(kBase);
  if (!remove.empty()) {
    std::size_t from = 0;
    // The `<=` goes with the step past the comma. With "fg3pm,fg3pa,fg3pper" (19 characters) the
    // cuts are at 5 and 11, the last name runs from 12 to the end, and `from` becomes 20, which
    // ends the loop. Names are cut exactly at the commas, so a space after a comma would become
    // part of the key.
    while (from <= remove.size()) {
      std::size_t comma = remove.find(',', from);
      if (comma == std::string::npos) comma = remove.size();
      base->Remove(remove.substr(from, comma - from));
      from = comma + 1;
    }
  }
  if (!edit.empty()) {
    // `edit` is a bare list of members, and the braces added here make it an object.
    engine::json::Node changes = engine::json::ParseOrThrow("{" + edit + "}");
    // Set replaces a whole member and does not merge into it: an edit of "conditions" has to spell
    // out each inner member it wants to keep. A JSON null is set like any other value, which keeps
    // the "selling null" row different from the "selling absent" one.
    for (const std::string& key : changes->Keys()) base->Set(key, changes->Get(key));
  }
  return base;
}

// One row of the table. The rows use designated initializers, so they must name the fields in the
// order declared here. A row with `fails` unset must give a `check`, since calling an empty
// std::function throws.
struct Case {
  const char* name;
  const char* language = "en";
  std::string edit = {};
  std::string remove = {};
  bool fails = false;
  std::function<void(const ObjPlayer&)> check = {};
};

class PlayerFilledTest : public StoreTest {};

// The rows run in order within one test and share the static language setting, so the loop writes
// the language for each row, including those that keep the default "en".
TEST_F(PlayerFilledTest, ReadsByTheRules) {
  const Case cases[] = {
      {.name = "the base reads whole",
       .check =
           [](const ObjPlayer& p) {
             EXPECT_EQ(p.PlayersId, 1001);
             ASSERT_TRUE(p.PlayerOwner);
             EXPECT_EQ(p.PlayerOwner->TeamName, "Reriv Hoopers");
             // The text runs from the last listed position to the first: [0, 1] gives SG before
             // PG, and the row with [2, 3, 4] gives C/PF/SF.
             EXPECT_EQ(p.PlayerCharacteristics.Positions, "SG/PG");
             EXPECT_EQ(p.PlayerCharacteristics.TeamSpirit, 7);
             EXPECT_EQ(p.PlayerAbilities.General, 75);
             EXPECT_FLOAT_EQ(p.PlayerStats.Fg3Pa, 5);
             EXPECT_FLOAT_EQ(p.PlayerStats.Blk, 0.5f);
             // kBase has no member for fitness, and the read still succeeds with 0. Contrast this
             // with a missing fg3pa or positions, which makes the whole read throw.
             EXPECT_EQ(p.PlayerStats.Fitness, 0);
             EXPECT_TRUE(p.PlayerTrainings.IsAvailableToTrain);
             // TrainingStats is optional and stays empty here because the base's "trainings" holds
             // nothing but the availability flag.
             EXPECT_FALSE(p.PlayerTrainings.TrainingStats);
             ASSERT_TRUE(p.Condition);
             EXPECT_EQ(p.Condition->Rests.Quantity, 85);
           }},
      {.name = "the 3pm spellings read the same",
       .edit = R"("3pm": 2, "3pa": 5, "3pper": 40)",
       .remove = "fg3pm,fg3pa,fg3pper",
       .check =
           [](const ObjPlayer& p) {
             EXPECT_FLOAT_EQ(p.PlayerStats.Fg3Pm, 2);
             EXPECT_FLOAT_EQ(p.PlayerStats.Fg3Pa, 5);
             EXPECT_FLOAT_EQ(p.PlayerStats.Fg3Pper, 40);
           }},
      {.name = "the first spelling is tried first",
       .edit = R"("3pm": 9)",
       .check = [](const ObjPlayer& p) { EXPECT_FLOAT_EQ(p.PlayerStats.Fg3Pm, 2); }},
      {.name = "a first spelling that is no number falls back to the second",
       .edit = R"("fg3pm": "abc", "3pm": 4)",
       .check = [](const ObjPlayer& p) { EXPECT_FLOAT_EQ(p.PlayerStats.Fg3Pm, 4); }},
      {.name = "neither spelling of 3pa fails", .remove = "fg3pa", .fails = true},
      {.name = "empty positions: empty list and text",
       .edit = R"("positions": [])",
       .check =
           [](const ObjPlayer& p) {
             // An empty list is a valid answer: the optional is filled with an empty vector and
             // the text is empty. A missing or null list throws instead, as the next two rows
             // check.
             ASSERT_TRUE(p.PlayerPositions);
             EXPECT_TRUE(p.PlayerPositions->Positions.empty());
             EXPECT_EQ(p.PlayerCharacteristics.Positions, "");
           }},
      {.name = "positions missing fails", .remove = "positions", .fails = true},
      {.name = "positions null fails", .edit = R"("positions": null)", .fails = true},
      {.name = "[2, 3, 4] reads C/PF/SF",
       .edit = R"("positions": [2, 3, 4])",
       .check =
           [](const ObjPlayer& p) { EXPECT_EQ(p.PlayerCharacteristics.Positions, "C/PF/SF"); }},
      {.name = "es: 6'7\" is 200cm, 220 is 99kg",
       .language = "es",
       .check =
           [](const ObjPlayer& p) {
             // 6'7" is 79 inches, or 200.66 cm, and 220 pounds are 99.79 kg. The expected texts
             // drop the fraction; rounding to the nearest would give 201 and 100.
             EXPECT_EQ(p.PlayerCharacteristics.Height, "200cm");
             EXPECT_EQ(p.PlayerCharacteristics.Weight, "99kg");
             // Right after English rows: the position texts follow the language.
             EXPECT_EQ(p.PlayerCharacteristics.Positions, "E/B");
           }},
      {.name = "es: a height without an apostrophe is -",
       .language = "es",
       .edit = R"("height": "201")",
       .check = [](const ObjPlayer& p) { EXPECT_EQ(p.PlayerCharacteristics.Height, "-"); }},
      {.name = "en: the height as sent, the weight in lbs",
       .check =
           [](const ObjPlayer& p) {
             EXPECT_EQ(p.PlayerCharacteristics.Height, "6'7\"");
             EXPECT_EQ(p.PlayerCharacteristics.Weight, "220lbs");
           }},
      {.name = "plusMinus missing holds 0",
       .remove = "plusMinus",
       .check =
           [](const ObjPlayer& p) {
             // PlusMinus is an optional, yet a missing member fills it with 0 rather than leaving
             // it empty. The ASSERT guards the dereference on the next line.
             ASSERT_TRUE(p.PlayerStats.PlusMinus.has_value());
             EXPECT_FLOAT_EQ(*p.PlayerStats.PlusMinus, 0);
           }},
      {.name = "selling null gives defaults",
       .edit = R"("selling": null)",
       .check =
           [](const ObjPlayer& p) {
             // A "selling" that is present but null still yields an object, with 0 and empty text
             // in it. A row below removes the key and gets no object at all, so callers can tell
             // the two apart.
             ASSERT_TRUE(p.SellingInfo);
             EXPECT_EQ(p.SellingInfo->TransferId, 0);
             EXPECT_EQ(p.SellingInfo->TransferListType, "");
           }},
      {.name = "selling absent gives none",
       .remove = "selling",
       .check = [](const ObjPlayer& p) { EXPECT_FALSE(p.SellingInfo); }},
      {.name = "team absent gives none",
       .remove = "team",
       .check = [](const ObjPlayer& p) { EXPECT_FALSE(p.PlayerOwner); }},
      {.name = "conditions without rests give none",
       .edit = R"("conditions": {"injuries": {"quantity": 1}, "morales": {"quantity": 2}})",
       .check = [](const ObjPlayer& p) { EXPECT_FALSE(p.Condition); }},
      {.name = "a null condition member reads zeros",
       .edit = R"("conditions": {"injuries": null, "morales": {"quantity": 2}, "rests": {}})",
       .check =
           [](const ObjPlayer& p) {
             // What counts is that all three keys are present, not what they hold: null injuries
             // and an empty rests object still give a Condition, while the row above, which has no
             // "rests" key, gives none.
             ASSERT_TRUE(p.Condition);
             EXPECT_EQ(p.Condition->Injuries.Quantity, 0);
             EXPECT_EQ(p.Condition->Morales.Quantity, 2);
           }},
      {.name = "players_id as the text 1043",
       .edit = R"("players_id": "1043")",
       .check =
           [](const ObjPlayer& p) {
             EXPECT_EQ(p.PlayersId, 1043);
             // The id is stored twice, on the player and in the abilities, and both must come from
             // the converted text.
             EXPECT_EQ(p.PlayerAbilities.PlayersId, 1043);
           }},
      {.name = "a name sent as an integer reads its digits",
       .edit = R"("name": 23)",
       .check = [](const ObjPlayer& p) { EXPECT_EQ(p.PlayerCharacteristics.Name, "23"); }},
      {.name = "a number as a decimal text",
       .edit = R"("ppp": "12.5")",
       .check = [](const ObjPlayer& p) { EXPECT_FLOAT_EQ(p.PlayerStats.Ppp, 12.5f); }},
      {.name = "a number text that is no number fails", .edit = R"("ppp": "lots")", .fails = true},
      {.name = "a decimal where an integer is read fails", .edit = R"("age": 24.5)", .fails = true},
      {.name = "a list where a number is read fails", .edit = R"("mins": [1])", .fails = true},
  };
  // An ASSERT that fails inside a row's `check` leaves just that lambda and the loop goes on. An
  // ASSERT that fails in the loop body ends the test, so the rows after it don't run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before the fill, because the height, weight and position texts are made while
    // the player is read.
    core::App::UserLanguage = c.language;
    const engine::json::Node player = Player(c.edit, c.remove);
    if (c.fails) {
      EXPECT_THROW(PlayerFilled::FillPlayerData(player), core::exceptions::ExceptionBase);
      continue;
    }
    // Declared outside the macro, which wraps its statement in a block of its own; a player
    // declared in there would be gone before the check.
    ObjPlayer p;
    ASSERT_NO_THROW(p = PlayerFilled::FillPlayerData(player));
    c.check(p);
  }
}

TEST_F(PlayerFilledTest, AnAbsentObjectFails) {
  core::App::UserLanguage = "en";
  EXPECT_THROW(PlayerFilled::FillPlayerData(nullptr), core::exceptions::ExceptionBase);
}

// The detailed statistics are all or nothing: with the thirteen keys present they are read, and
// with one of them gone the whole group is left empty without failing the player.
TEST_F(PlayerFilledTest, TrainingStatsNeedAllThirteen) {
  const char* keys[] = {"mins",  "fgm",    "fga", "fg3pm", "fg3pa", "ftm", "fta",
                        "ofreb", "defreb", "ast", "stl",   "blk",   "pf"};
  std::string stats;
  // Joins the entries with ", ". No entry holds that sequence itself, which the cut further down
  // relies on.
  for (const char* key : keys)
    stats += std::string(stats.empty() ? "" : ", ") + "\"" + key + R"(": {"statLevel": 3})";
  core::App::UserLanguage = "en";
  ObjPlayer whole = PlayerFilled::FillPlayerData(
      Player(R"("trainings": {"isAvailableToTrain": false, "trainingStats": {)" + stats + "}}"));
  EXPECT_FALSE(whole.PlayerTrainings.IsAvailableToTrain);
  ASSERT_TRUE(whole.PlayerTrainings.TrainingStats);
  EXPECT_EQ(whole.PlayerTrainings.TrainingStats->Pf.StatLevel, 3);
  // Each entry sends just "statLevel"; the other numbers of a statistic read 0 when missing.
  EXPECT_EQ(whole.PlayerTrainings.TrainingStats->Pf.PointsNeededToImprove, 0);

  // The last ", " stands right before the "pf" entry, so cutting there drops that entry and leaves
  // valid JSON with twelve keys.
  const std::string withoutPf = stats.substr(0, stats.rfind(", "));
  ObjPlayer missing = PlayerFilled::FillPlayerData(
      Player(R"("trainings": {"isAvailableToTrain": "x", "trainingStats": {)" + withoutPf + "}}"));
  // "x" is no boolean, and it reads as false instead of throwing, unlike a number text that can't
  // be read.
  EXPECT_FALSE(missing.PlayerTrainings.IsAvailableToTrain);
  EXPECT_FALSE(missing.PlayerTrainings.TrainingStats);
}

}  // namespace
