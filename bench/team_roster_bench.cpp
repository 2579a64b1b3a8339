// The roster read through the team repository: every entry is looked up in the whole array.
#include <benchmark/benchmark.h>

#include <string>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "team/repositories/team_repository.h"

namespace {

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

void BM_TeamGetRoster(benchmark::State& state) {
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  core::App::Roster = engine::json::ParseOrThrow(Roster(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(repositories::team::TeamRepository::Instance().GetRoster());
  }
  core::App::Roster = nullptr;
  core::App::TeamInfo = nullptr;
}
BENCHMARK(BM_TeamGetRoster)->Arg(40)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
