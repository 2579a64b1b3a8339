// The players market's auction list: the frame that builds the rows of a 100-listing answer
// (texts, price, figure, stars and look of each row) and lays the list out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/factory.h"
#include "market/repositories/player_market_filled.h"
#include "market/views/players_market.h"
#include "offline_client.h"
#include "ui_kit/ui_links.h"

namespace {

// Builds listings whose flags and numbers vary by index, so the rows do not all take the same
// path. In 100 rows, 15 have no remaining time (every seventh); the others get 1 to 9 hours in
// seconds, for example 7200 for row 10. Every sixth row has isUserOfferActive set, and such a row
// also has isUserBulling set, since that goes to every third. Those same third rows carry an
// active_offer of 25000, above the 20000 initial coins; the rest have 0.
std::string Listings(int count) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    const std::string id = std::to_string(7001 + i);
    text += (i ? "," : "") + std::string(R"({"coins": 20000, "transfer_id": )") + id +
            R"(, "transfer_type": "sale", "ingots": 0, "remainingTime": )" +
            std::to_string(i % 7 == 0 ? 0 : 3600 * (1 + i % 9)) + R"(, "isUserBulling": )" +
            (i % 3 == 0 ? "true" : "false") + R"(, "isUserOfferActive": )" +
            (i % 6 == 0 ? "true" : "false") + R"(, "player": {"players_id": )" +
            std::to_string(5001 + i) +
            R"(, "team": {"teamId": 104, "teamName": "Coastal Comets"}, "name": "Marcus Reyes",
    "age": )" +
            std::to_string(19 + i % 15) +
            R"(, "height": "6'7\"", "weight": "220", "skin": "white", "tshirt": "3",
    "inside": 70, "outside": 71, "handle": 72, "defense": 73, "rebound": 74, "general": )" +
            std::to_string(60 + (i * 7) % 30) +
            R"(, "fg3pm": 2, "fg3pa": 5, "fg3pper": 40, "positions": [)" + std::to_string(i % 5) +
            R"(], "selling": {"transfer_id": )" + id +
            R"(, "transfer_date_end": 3600, "transfer_list_type": "SALE", "initial_coins": 20000,
    "initial_ingots": 0, "active_offer": )" +
            std::to_string(i % 3 == 0 ? 25000 : 0) +
            R"(, "team_with_active_offer": null, "team_id_with_active_offer": 0}}})";
  }
  return text + "]";
}

void BM_MarketRows100Listings(benchmark::State& state) {
  using Views::playersMarket::PlayersMarketBase;
  // This has to come before the canvas and the screen are made, because it resets the engine. It
  // also sets App::SystemReferences to null, which is why EnsureSystemReferences is called after
  // it.
  StartOfflineClient();
  core::App::MarketConfiguration =
      engine::json::ParseOrThrow(R"({"minRating": 30, "maxRating": 700, "starValue": 100})");
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  core::links::EnsureSystemReferences();
  const auto list = repositories::playersMarket::PlayerMarketFilled::GetObjectsList(
      engine::json::ParseOrThrow(Listings(100)));
  engine::Object* canvas = core::links::ScreenCanvas();
  if (canvas == nullptr) canvas = engine::CreateCanvas("Canvas");
  engine::Object* view =
      engine::Templates::Instantiate(std::string_view("scenesPrefab/playersMarketAuction"), canvas);
  auto* screen = view != nullptr ? view->GetBehaviour<PlayersMarketBase>() : nullptr;
  // Covers both a template that gave no view and a view without the expected behaviour.
  if (screen == nullptr) {
    state.SkipWithError("no auction screen template");
    return;
  }
  // Lets the new screen settle before it gets any data, so its own start-up stays out of the
  // timing.
  for (int i = 0; i < 3; ++i) engine::FrameLoop::RunFrame();
  std::vector<Views::playersMarket::ObjPlayer> players;
  // SortPlayers takes bare players rather than market entries, so they are pulled out once, in the
  // order of the answer.
  for (const auto& entry : list) players.push_back(entry.ObjPlayer);
  // The first build of the rows happens in the untimed frame after this call; the loop then
  // measures replacing rows that already exist.
  screen->RequestOk(list);
  engine::FrameLoop::RunFrame();
  double worstMs = 0;
  for (auto _ : state) {
    // The library reports a mean over the iterations, which would hide a single slow frame, so the
    // worst one is tracked by hand.
    const auto start = std::chrono::steady_clock::now();
    // The rows go and come back in the same order: one frame makes all hundred.
    screen->SortPlayers(players);
    engine::FrameLoop::RunFrame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worstMs = std::max(worstMs, ms);
  }
  // The row count has to be read before the engine is reset, since the screen belongs to it.
  state.counters["rows"] = static_cast<double>(screen->Rows().size());
  state.counters["worstFrameMs"] = worstMs;
  core::Garbage::Clean();
  engine::ResetEngine();
}
BENCHMARK(BM_MarketRows100Listings)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
