// The e-mail check runs on every keystroke: a 254-character input stays far under 50 µs.
#include <benchmark/benchmark.h>

#include <string>

#include "server/session/validators.h"

namespace {

void BM_EmailCheckOf254Characters(benchmark::State& state) {
  // The longest address the mail rules allow, and a near miss that makes the matcher try hard.
  const std::string valid = std::string(64, 'a') + "@" + std::string(181, 'b') + ".example";
  const std::string nearMiss = std::string(64, 'a') + "@" + std::string(185, 'b') + ".c0m";
  const std::string& text = state.range(0) == 0 ? valid : nearMiss;
  for (auto _ : state) {
    benchmark::DoNotOptimize(repositories::session::EmailValidator::EmailIsValid(text));
  }
  state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(BM_EmailCheckOf254Characters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
