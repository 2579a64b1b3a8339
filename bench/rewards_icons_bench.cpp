/*
 * Times how long the achievement icon cache takes to go from empty to full, with the images served
 * by a local test server. The achievements are placed in the App slots first, since CacheImages is
 * given no list of its own. Each round drops the cache, starts the downloads and runs frames until
 * 30 entries are there or five seconds have passed.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/net/default_client.h"
#include "engine/time/frame_loop.h"
#include "market/repositories/achievements_repository.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;
using repositories::achievements::AchievementsRepository;

// The icons of 30 achievements (60 images) against a server that adds 50 ms to every answer:
// the downloads run in parallel, so the whole cache fills in about one round trip.
void BM_AchievementIcons30InParallel(benchmark::State& state) {
  engine::ResetEngine();
  testserver::TestServer server;
  server.Start();
  server.SetLatency(50);
  std::string items;
  // Each achievement gets its own pair of addresses, such as bench0_revealed.png and
  // bench0_unlocked.png, so no two of the 60 images share an address.
  for (int i = 0; i < 30; ++i) {
    const std::string base = server.Url() + "/icons/bench" + std::to_string(i);
    items += (i ? "," : "") + std::string(R"({"achievementId": "a)") + std::to_string(i) +
             R"(", "achievementState": "REVEALED", "currentSteps": 0, "totalSteps": 2,
             "revealedIconUrl": ")" +
             base + R"(_revealed.png", "unlockedIconUrl": ")" + base +
             R"(_unlocked.png", "rewardToCollect": null, "reward": null})";
  }
  core::App::SetSlot("Achievements",
                     engine::json::ParseOrThrow(R"({"itemsTotal": 30, "itemsDone": 0, "items": [)" +
                                                items + "]}"));
  core::App::SetSlot("AchievementsDoneAndCollected",
                     engine::json::ParseOrThrow(R"({"items": []})"));
  engine::net::Http().SetMaxConnectionsPerServer(50);
  for (auto _ : state) {
    // Without this, later rounds would find the cache of the round before already full and end at
    // once.
    AchievementsRepository::AchievementsIcons.reset();
    AchievementsRepository::CacheImages();
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    // The cache pointer may still be null here, so it is tested before its size. The size counts
    // achievements, not images: 30, not 60.
    while (!(AchievementsRepository::AchievementsIcons &&
             AchievementsRepository::AchievementsIcons->size() == 30) &&
           std::chrono::steady_clock::now() < giveUp) {
      engine::net::Http().WaitForActivity(1ms);
      engine::FrameLoop::RunFrame();
    }
    // The loop above also ends on the deadline, so the same condition is tested again to tell a
    // full cache from a timeout.
    if (!AchievementsRepository::AchievementsIcons ||
        AchievementsRepository::AchievementsIcons->size() != 30)
      state.SkipWithError("the icons were not all cached");
  }
  AchievementsRepository::AchievementsIcons.reset();
  engine::ResetEngine();
}

BENCHMARK(BM_AchievementIcons30InParallel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace
