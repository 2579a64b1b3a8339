// The roster read through the team repository: every entry is looked up in the whole array.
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
#include "team/views/roster.h"
#include "ui_kit/ui_links.h"

namespace {

// Builds count players with ids from 1001 upwards. They are all alike except for the id and the
// position, which cycles through 0 to 4. Their teamId of 101 is the one both benchmarks put in
// App::TeamInfo.
std::string Roster(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(1001 + i);
    text += (i ? "," : "") + std::string(R"({"players_id": )") + id +
            R"(, "team": {"teamId": 101, "teamName": "Reriv Hoopers"}, "name": "Marcus Reyes",
    "age": 24, "height": "6'7\"", "weight": "220", "skin": "white", "tshirt": "3",
    "team_spirit": 7, "inside": 70, "outside": 71, "handle": 72, "defense": 73, "rebound": 74,
    "potential": 80, "stamina": 90, "general": 75, "fatigue": 12, "mins": 30.5, "ppp": 14.5,
    "fg3pm": 2, "fg3pa": 5, "fg3pper": 40, "positions": [)" +
            std::to_string(i % 5) + R"(],
    "conditions": {"injuries": {"quantity": 0, "itemEffect": 10, "strikeItemsToComplete": 0},
                   "morales": {"quantity": 90, "itemEffect": 5, "strikeItemsToComplete": 2},
                   "rests": {"quantity": 85, "itemEffect": 5, "strikeItemsToComplete": 3}},
    "trainings": {"isAvailableToTrain": true}})";
  }
  return text + "]";
}

// Times GetRoster alone: the JSON is built and parsed before the loop and handed over through App,
// since GetRoster takes no arguments.
void BM_TeamGetRoster(benchmark::State& state) {
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  core::App::Roster = engine::json::ParseOrThrow(Roster(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(repositories::team::TeamRepository::Instance().GetRoster());
  }
  // App's fields are static and outlive this function, so the test data is removed for whatever
  // runs next.
  core::App::Roster = nullptr;
  core::App::TeamInfo = nullptr;
}
BENCHMARK(BM_TeamGetRoster)->Arg(40)->Arg(500)->Unit(benchmark::kMillisecond);

// The roster list at full speed: each frame moves the list by one card height through 500
// rows, so each frame binds the cards that come into view. Timed: the frames that bound cards.
void BM_RosterScroll500Rows(benchmark::State& state) {
  StartOfflineClient();
  core::App::MarketConfiguration =
      engine::json::ParseOrThrow(R"({"minRating": 30, "maxRating": 99, "starValue": 14})");
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  core::App::Roster = engine::json::ParseOrThrow(Roster(500));
  core::links::EnsureSystemReferences();
  // The bind callback below keeps a reference to this vector, so it must not be resized while the
  // list is in use and must live until the engine is reset.
  std::vector<repositories::players::objects::ObjPlayer> players =
      repositories::team::TeamRepository::Instance().GetRoster();

  engine::Object* canvas = core::links::ScreenCanvas();
  if (canvas == nullptr) canvas = engine::CreateCanvas("Canvas");
  engine::Object* list = engine::CreateUiObject("List", canvas, {1040, 1200});
  engine::Object* content = engine::CreateUiObject("Content", list, {1040, 0});
  auto* scroll = list->AddBehaviour<engine::ScrollView>();
  scroll->content = content;
  auto* adapter = list->AddBehaviour<engine::ListAdapter>();
  adapter->rowTemplate = engine::Templates::Load("prefabs/PlayerRosterCardPrefab");
  if (!adapter->rowTemplate) {
    state.SkipWithError("no roster card template");
    return;
  }
  adapter->rowHeight = 290;
  adapter->spacing = 16;
  // Fills a row with the player at the given index. The card is searched for among the row's
  // children, and a row without one is left as it is. The index is not checked, so it has to stay
  // below the count given to ResetItems.
  adapter->bind = [&players](engine::Object& row, int index) {
    auto cards = row.GetBehavioursInChildren<Views::roster::ViewObjects::ObjViewPlayerRosterCard>();
    if (!cards.empty())
      Views::roster::LoadRosterPlayers::SetPlayerInfo(players[static_cast<std::size_t>(index)],
                                                      *cards.front());
  };
  // The first cards are made in the frame that follows, outside the timing.
  adapter->ResetItems(static_cast<int>(players.size()));
  engine::FrameLoop::RunFrame();

  // Scroll positions run from 1 at the top to 0 at the bottom, so a pixel distance has to be
  // divided by the scrollable height. One card takes 290 + 16 = 306 pixels; 500 of them make
  // 153,000, less the 1,200 in view leaves 151,800, and 306 / 151,800 is about 0.002.
  const float step = 306.0f / (500 * 306.0f - 1200);
  float position = 1;
  int maxLive = 0;
  double worstMs = 0;
  for (auto _ : state) {
    position -= step;
    // The bottom is reached after about 496 steps, so the 500 iterations pass through the list
    // once and jump back to the top near the end. That jump replaces all the cards in view, not
    // just one.
    if (position < 0) position = 1;
    scroll->SetVerticalNormalizedPosition(position);
    // The hand-kept clock starts after the scroll call, so worstFrameMs covers the frame only,
    // while the benchmark's own time includes both.
    const auto start = std::chrono::steady_clock::now();
    engine::FrameLoop::RunFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worstMs = std::max(worstMs, ms);
    // A view of 1,200 pixels at 306 a card shows four or five cards, so a maximum far below 500
    // means rows are made only near the view.
    maxLive = std::max(maxLive, adapter->LiveRows());
  }
  state.counters["liveCards"] = maxLive;
  state.counters["worstFrameMs"] = worstMs;
  core::App::Roster = nullptr;
  core::App::TeamInfo = nullptr;
  core::App::MarketConfiguration = nullptr;
  // The reset comes while players still exists, so the bind callback never outlives the vector it
  // refers to.
  engine::ResetEngine();
}
BENCHMARK(BM_RosterScroll500Rows)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
