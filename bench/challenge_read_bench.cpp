// A match's two answers read into records: the configuration with both teams' descriptions (12
// players each) and a simulation result of 350 plays, from the test server's fixtures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "engine/json/json.h"

namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

Node Fixture(const std::string& path) {
  const auto file =
      std::filesystem::path(HOOPREIGN_RESOURCE_DIR) / ".." / "tests" / "fixtures" / "server" / path;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return JsonHelper::GetData(engine::json::ParseOrThrow(text.str()), "result");
}

void BM_ChallengeReadMatch(benchmark::State& state) {
  using repositories::challenges::ChallengeMatchConfigRepository;
  using repositories::challenges::SimulateChallengeRepository;
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101, "teamName": "Hoops"})");
  core::App::GameOrderConfig = Fixture("GET/v1/user/gameOrderPositions.json");
  const Node config = Fixture("POST/v1/user/v2/challenge/configuration.json");
  // Its match dates are templates the test server fills in when it answers.
  config->Set("opponentLastSimulated", engine::json::NewArray());
  const Node result = Fixture("POST/v1/user/v1/challenge/simulation.json");
  const Node plays = JsonHelper::GetData(result, "playByPlay");
  while (plays && plays->IsArray() && plays->Count() < 350)
    plays->Append(engine::json::DeepCopy(plays->At(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChallengeMatchConfigRepository::FillMatchConfig(config));
    benchmark::DoNotOptimize(SimulateChallengeRepository::FillMatchSimulated(result));
  }
  core::App::TeamInfo = nullptr;
  core::App::GameOrderConfig = nullptr;
}
BENCHMARK(BM_ChallengeReadMatch)->Unit(benchmark::kMillisecond);

}  // namespace
