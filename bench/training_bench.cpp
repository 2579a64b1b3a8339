// The player training list: a sort click over a 40-player roster builds new entries, binds the
// cards in view (texts, stars, figure, badge, five buttons, polygon) and lays the list out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/factory.h"
#include "engine/ui/ui_runtime.h"
#include "engine/ui/widgets.h"
#include "offline_client.h"
#include "team/repositories/team_repository.h"
#include "team/views/sort_players.h"
#include "training/views/player_training.h"
#include "ui_kit/ui_links.h"

namespace {

// Builds count players whose age, rating, position and training state vary, so that sorting
// changes their order. Ages run from 19 to 33 and repeat after 15 players, so a 40-player list has
// ties: players 0, 15 and 30 are all 19. Every fourth player is not available to train, which is
// 10 of 40.
std::string Roster(int count) {
  std::string stats;
  // The same 13 statistics serve every player, so their text is made once and inserted into each
  // entry below.
  for (const char* key : {"mins", "fgm", "fga", "fg3pm", "fg3pa", "ftm", "fta", "ofreb", "defreb",
                          "ast", "stl", "blk", "pf"})
    stats += (stats.empty() ? "" : ",") + std::string("\"") + key +
             R"(": {"statLevelInitial": 1, "statLevel": 3, "currentStatPoints": 20,
                    "pointsNeededToImprove": 50})";
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    text += (i ? "," : "") + std::string(R"({"players_id": )") + std::to_string(1001 + i) +
            R"(, "team": {"teamId": 101, "teamName": "Reriv Hoopers"}, "name": "Marcus Reyes",
    "age": )" +
            std::to_string(19 + i % 15) +
            R"(, "height": "6'7\"", "weight": "220", "skin": "white", "tshirt": "3",
    "inside": 70, "outside": 71, "handle": 72, "defense": 73, "rebound": 74, "potential": 80,
    "stamina": 90, "general": )" +
            std::to_string(60 + (i * 7) % 30) +
            R"(, "fg3pm": 2, "fg3pa": 5, "fg3pper": 40, "positions": [)" + std::to_string(i % 5) +
            R"(],
    "conditions": {"injuries": {"quantity": 0, "itemEffect": 10, "strikeItemsToComplete": 0},
                   "morales": {"quantity": 90, "itemEffect": 5, "strikeItemsToComplete": 2},
                   "rests": {"quantity": 85, "itemEffect": 5, "strikeItemsToComplete": 3}},
    "trainings": {"isAvailableToTrain": )" +
            (i % 4 == 0 ? "false" : "true") + R"(, "trainingStats": {)" + stats + "}}}";
  }
  return text + "]";
}

// Prepares the account data, builds a list with its adapter and training scroll by hand, then
// times alternating sort clicks. The App fields must be filled before the frames that read the
// first list.
void BM_TrainingSortClick40Players(benchmark::State& state) {
  StartOfflineClient();
  core::App::MarketConfiguration =
      engine::json::ParseOrThrow(R"({"minRating": 30, "maxRating": 700, "starValue": 100})");
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  core::App::Roster = engine::json::ParseOrThrow(Roster(40));
  // The coach level of 4 is also the level of the training blocks below.
  core::App::UserLevels = engine::json::ParseOrThrow(R"({"coach": {"level": 4,
      "remainingTime": 0, "coins": 0, "ingots": 0, "status": "NORMAL", "capacity": 0, "time": 0}})");
  std::string blocks = "[";
  // Six blocks with ids 401 to 406 that differ only in id and in their inside value, 0 to 5. Their
  // prices are strings, one with a thousands comma, unlike the numeric coins of the coach entry.
  for (int k = 0; k < 6; ++k)
    blocks += (k ? "," : "") + std::string(R"({"trainingId": )") + std::to_string(401 + k) +
              R"(, "level": 4, "inside": )" + std::to_string(k) + R"(, "outside": 2, "handle": 1,
      "defense": 3, "rebound": 4, "coins": "6,000", "ingots": "12"})";
  core::App::TrainingBlocks = engine::json::ParseOrThrow(blocks + "]");
  core::links::EnsureSystemReferences();
  // Kept unchanged as the source of every sort, so each click starts from the same order and not
  // from the result of the last one.
  const std::vector<repositories::players::objects::ObjPlayer> players =
      repositories::team::TeamRepository::Instance().GetRoster();

  engine::Object* canvas = core::links::ScreenCanvas();
  if (canvas == nullptr) canvas = engine::CreateCanvas("Canvas");
  engine::Object* list = engine::CreateUiObject("List", canvas, {1040, 1110});
  engine::Object* content = engine::CreateUiObject("Content", list, {1040, 0});
  auto* scroll = list->AddBehaviour<engine::ScrollView>();
  scroll->content = content;
  auto* adapter = list->AddBehaviour<engine::ListAdapter>();
  adapter->rowTemplate = engine::Templates::Load("prefabs/PlayerTrainingPrefab");
  if (!adapter->rowTemplate) {
    state.SkipWithError("no training card template");
    return;
  }
  // With the spacing, a card takes 656 pixels, so the 1,110 pixel view shows two or three cards at
  // a time out of 40.
  adapter->rowHeight = 640;
  adapter->spacing = 16;
  // Added last, when the adapter on the same object already has its template and sizes. No players
  // are passed to it here; it gets them by itself during the frames that follow.
  auto* cards = list->AddBehaviour<Views::dailyTraining::PlayerTrainingScroll>();
  for (int i = 0; i < 5; ++i) engine::FrameLoop::RunFrame();  // the first list
  // Guards the measurement: with an empty or partial list the loop would still run, but would time
  // far less work.
  if (cards->GetPlayers().size() != 40) {
    state.SkipWithError("the roster did not read");
    return;
  }

  using Actions::sortPlayers::SortPlayersByAge;
  using Actions::sortPlayers::SortPlayersByLevel;
  // Switching between age and level on each click makes the order really change; repeating one
  // sort would hand over the same sequence every time.
  bool byAge = true;
  double worstMs = 0;
  for (auto _ : state) {
    // The clock covers the whole click: sorting, making the entries, handing them over and the
    // frame that shows them.
    const auto start = std::chrono::steady_clock::now();
    auto sorted = byAge ? SortPlayersByAge::Sorted(players) : SortPlayersByLevel::Sorted(players);
    // The sorted copy is moved in, as it is not needed again, and the entries now on show are
    // passed along with it.
    cards->OnReceivedNewModels(
        Views::dailyTraining::PlayerTraining::NewEntries(std::move(sorted), cards->GetPlayers()));
    engine::FrameLoop::RunFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worstMs = std::max(worstMs, ms);
    byAge = !byAge;
  }
  // Read before the reset below, because the adapter belongs to the engine's objects.
  state.counters["liveCards"] = adapter->LiveRows();
  state.counters["worstFrameMs"] = worstMs;
  core::Garbage::Clean();
  engine::ResetEngine();
}
// An even number of iterations gives 150 clicks of each sort, so neither weighs more in the mean.
BENCHMARK(BM_TrainingSortClick40Players)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
