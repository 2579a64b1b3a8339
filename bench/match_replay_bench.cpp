// One tick of the match replay (clock, both scores, the quarter and its lights, the skip
// button's check) over a 347-play game. At 60 frames per second a tick must stay far below
// 0.1 ms so that the 0.05-second period never falls behind.
#include <benchmark/benchmark.h>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "challenges/views/match_simulation.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/ui_runtime.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::challenges::MatchSimulation;

repositories::challenges::objects::ObjChallengeSimulated Game(int plays) {
  repositories::challenges::objects::ObjChallengeSimulated result;
  result.GameSumary.LocalTeamId = 103;
  result.GameSumary.LocalTeamName = "Harbor Owls";
  result.GameSumary.VisitorTeamName = "Reriv Hoopers";
  for (int i = 0; i < plays; ++i) {
    repositories::regularSeason::objects::ObjGamePlayByPlay play;
    play.Clock = (i + 1) * 2880 / plays;
    play.ScoreLocal = i / 4;
    play.ScoreVisitor = i / 5;
    result.PlayByPlay.push_back(play);
  }
  return result;
}

MatchSimulation* Open() {
  engine::Object* root =
      engine::Templates::Instantiate("scenesPrefab/matchSimulation", core::links::ScreenCanvas());
  return root != nullptr ? root->GetBehaviour<MatchSimulation>() : nullptr;
}

void BM_MatchReplayTick347Plays(benchmark::State& state) {
  engine::ResetEngine();
  engine::InstallUi();
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
  core::App::SystemReferences = nullptr;
  core::links::EnsureSystemReferences();
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
  engine::FrameLoop::RunFrame();
  constexpr int kPlays = 347;
  MatchSimulation::ObjChallengeSimulated = Game(kPlays);
  MatchSimulation::ActionOnFinish = nullptr;
  MatchSimulation* screen = Open();
  if (screen == nullptr || screen->ObjViewMatchSimulation.Get() == nullptr) {
    state.SkipWithError("the replay's template did not build");
    return;
  }
  for (auto _ : state) {
    // The last play would end the replay: a fresh screen, outside the timing.
    if (screen->PlayNumber() == kPlays - 1) {
      state.PauseTiming();
      engine::DestroyImmediate(&screen->GetObject());
      screen = Open();
      state.ResumeTiming();
    }
    screen->RunSimulation();
  }
  state.counters["plays"] = kPlays;
  engine::ResetEngine();
  core::App::TeamInfo = nullptr;
  core::App::SystemReferences = nullptr;
}
BENCHMARK(BM_MatchReplayTick347Plays)->Unit(benchmark::kMicrosecond);

}  // namespace
