#include <benchmark/benchmark.h>

#include "app_core/app.h"
#include "app_core/repository_base.h"

namespace {

class ThreeSlotRepository : public repositories::RepositoryBase<ThreeSlotRepository> {
 public:
  ThreeSlotRepository() { DependsOn({"TeamInfo", "Roster", "Economy"}); }
};

// Every use of a repository goes through Instance(): with its slots filled it must cost a few
// null tests and send nothing.
void BM_RepositoryInstanceWithFilledSlots(benchmark::State& state) {
  core::App::TeamInfo = engine::json::NewObject();
  core::App::Roster = engine::json::NewArray();
  core::App::Economy = engine::json::NewObject();
  for (auto _ : state) benchmark::DoNotOptimize(&ThreeSlotRepository::Instance());
  core::Garbage::Clean();
}
BENCHMARK(BM_RepositoryInstanceWithFilledSlots);

}  // namespace
