// The player reader over a roster-sized list and a box score with its play-by-play.
#include <benchmark/benchmark.h>

#include <string>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "season/repositories/game_result_filler.h"
#include "team/repositories/player_filled.h"

namespace {

// One player as JSON text. The id also picks two neighbouring positions, wrapping at 5: id 4 gives
// [4, 0], id 6 gives [1, 2]. The raw string keeps the backslash in the height, which JSON needs to
// escape the inch mark.
std::string PlayerText(int id) {
  return R"({"players_id": )" + std::to_string(id) +
         R"(, "team": {"teamId": 101, "teamName": "Reriv Hoopers"},
    "name": "Marcus Reyes", "age": 24, "height": "6'7\"", "weight": "220", "skin": "white",
    "tshirt": "3", "beard": 1, "mouth": 2, "eyes": 3, "hair": 4, "loyalty": 5, "honesty": 6,
    "team_spirit": 7, "agreeability": 8, "inside": 70, "outside": 71, "handle": 72,
    "defense": 73, "rebound": 74, "potential": 80, "stamina": 90, "general": 75, "fatigue": 12,
    "mins": 30.5, "plusMinus": -3, "ppp": 14.5, "fga": 12, "fgm": 6, "fgper": 50, "fg3pm": 2,
    "fg3pa": 5, "fg3pper": 40, "ftm": 1.5, "fta": 2, "ftper": 75, "ofreb": 1, "defreb": 4,
    "reb": 5, "ast": 3, "stl": 1, "blk": 0.5, "tov": 2, "pf": 3, "positions": [)" +
         std::to_string(id % 5) + ", " + std::to_string((id + 1) % 5) + R"(],
    "selling": {"transfer_id": 0, "transfer_date_end": 0, "transfer_list_type": null,
                "initial_coins": 0, "initial_ingots": 0, "active_offer": 0,
                "team_with_active_offer": null, "team_id_with_active_offer": 0},
    "conditions": {"injuries": {"quantity": 0, "itemEffect": 10, "strikeItemsToComplete": 0},
                   "morales": {"quantity": 90, "itemEffect": 5, "strikeItemsToComplete": 2},
                   "rests": {"quantity": 85, "itemEffect": 5, "strikeItemsToComplete": 3}},
    "trainings": {"isAvailableToTrain": true}})";
}

// Joins count players with consecutive ids into an array, with a comma before each one but the
// first; a count of 0 gives "[]". Players(15, 1001) covers ids 1001 to 1015.
std::string Players(int count, int first) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + PlayerText(first + i);
  return text + "]";
}

// Called before the timed loops, so the first use of the language object is not measured. The
// language is static state of App and stays set for benchmarks that run later in the same process.
void UseEnglish() {
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
}

void BM_FillPlayerData500(benchmark::State& state) {
  UseEnglish();
  // Text building and parsing happen once, out here, so the loop times only the reader over nodes
  // that already exist. One iteration covers the whole list: divide the reported time by 500 for
  // the cost of one player.
  const engine::json::Node list = engine::json::ParseOrThrow(Players(500, 1));
  for (auto _ : state) {
    for (const engine::json::Node& player : list->Elements())
      benchmark::DoNotOptimize(repositories::players::PlayerFilled::FillPlayerData(player));
  }
}
BENCHMARK(BM_FillPlayerData500)->Unit(benchmark::kMillisecond);

void BM_BoxScoreAndPlays(benchmark::State& state) {
  UseEnglish();
  // The two teams use separate id ranges, 1001 to 1015 and 6001 to 6015, so no player appears on
  // both sides.
  const engine::json::Node box = engine::json::ParseOrThrow(
      R"({"gameSimulationId": 5001, "gameStatus": "Final", "localTeamName": "Reriv Hoopers",
          "visitorTeamName": "Northside Knights", "localPlayersStats": )" +
      Players(15, 1001) + R"(, "visitorPlayersStats": )" + Players(15, 6001) + "}");
  std::string plays = "[";
  // All 350 plays belong to player 1001, the first of the local team, and differ only in number
  // and clock. The clock advances by 8 a play, so the last one, number 349, has 2792.
  for (int i = 0; i < 350; ++i) {
    plays += std::string(i ? "," : "") + R"({"gameSimulationId": 5001, "playNumber": )" +
             std::to_string(i) + R"(, "clock": )" + std::to_string(i * 8) +
             R"(, "usersTeamsId": 101, "playersId": 1001, "scoreLocal": 10, "scoreVisitor": 9,
             "fgm": 1, "fga": 1, "fg3pm": 0, "fg3pa": 0, "ftm": 0, "fta": 0, "ofreb": 0,
             "defreb": 0, "ast": 0, "stl": 0, "blk": 0, "tov": 0, "pf": 0})";
  }
  const engine::json::Node playList = engine::json::ParseOrThrow(plays + "]");
  using repositories::regularSeason::GamePlayByPlayFiller;
  using repositories::regularSeason::GameResultFiller;
  // The reported time is the sum of both readers, box score and plays; neither result is kept
  // between iterations.
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameResultFiller::FillBoxScore(box));
    benchmark::DoNotOptimize(GamePlayByPlayFiller::FillGamePlayByPlayList(playList));
  }
}
BENCHMARK(BM_BoxScoreAndPlays)->Unit(benchmark::kMillisecond);

}  // namespace
