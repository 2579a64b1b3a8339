// Every sign-up scene reads its built-in answers again: each of the five texts is read from its
// file, parsed and turned into records on every use, the 347-play result and the 40-player
// configuration being the largest.
#include <benchmark/benchmark.h>

#include "app_core/app.h"
#include "app_core/language/language.h"
#include "engine/json/json.h"
#include "tutorial/repositories/canned_answers.h"

namespace {

using repositories::tutorial::CannedAnswers;

void BM_CannedAnswerRead(benchmark::State& state) {
  core::Language::Language::Instance();
  core::App::UserLanguage = "en";
  core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 7, "teamName": "Hoops"})");
  const auto user = CannedAnswers::Read(CannedAnswers::Text::Battle1Configuration)->Get("userTeam");
  core::App::Roster = user->Get("roster");
  core::App::GameOrderConfig = engine::json::ParseOrThrow(
      R"({"lineUp": )" + engine::json::Write(user->Get("lineUp")) + R"(, "teamConfig": )" +
      engine::json::Write(user->Get("teamConfig")) + "}");
  const auto text = static_cast<CannedAnswers::Text>(state.range(0));
  for (auto _ : state) {
    switch (text) {
      case CannedAnswers::Text::Battle1Configuration:
        benchmark::DoNotOptimize(CannedAnswers::Configuration(1));
        break;
      case CannedAnswers::Text::Battle2Configuration:
        benchmark::DoNotOptimize(CannedAnswers::Configuration(2));
        break;
      case CannedAnswers::Text::Battle1Result:
        benchmark::DoNotOptimize(CannedAnswers::Result(1));
        break;
      case CannedAnswers::Text::Battle2Result:
        benchmark::DoNotOptimize(CannedAnswers::Result(2));
        break;
      case CannedAnswers::Text::MarketList:
        benchmark::DoNotOptimize(CannedAnswers::MarketList());
        break;
    }
  }
  state.SetLabel(std::string(CannedAnswers::Path(text)));
  core::Garbage::Clean();
}
BENCHMARK(BM_CannedAnswerRead)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
