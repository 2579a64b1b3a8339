/*
 * Times two costs of the engine's object tree: a frame over thousands of objects whose behaviours
 * do almost nothing, and the cloning of a 500-object template. One small behaviour serves both:
 * the frame benchmark adds it by its C++ type, the template's JSON by its registered name. Each
 * benchmark resets the engine before and after its work, so neither runs with the other's objects.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "engine/scene/object.h"
#include "engine/time/frame_loop.h"

namespace {

class Idle : public engine::Behaviour {
 public:
  int Value = 0;
  ENGINE_FIELDS(Value)

 protected:
  // Passing Value to DoNotOptimize keeps the compiler from emptying the body.
  void Update() override { benchmark::DoNotOptimize(Value); }
};

}  // namespace
// This name must match the "type" that Template500 writes into its components.
ENGINE_REGISTER_BEHAVIOUR(Idle, "bench.Idle")

namespace {

// 5,000 objects: 50 roots of 9 groups of 10 leaves; every fifth object and the one after it
// (2,000 in all) carry an updating behaviour.
void BM_IdleFrame5000Objects2000Behaviours(benchmark::State& state) {
  engine::ResetEngine();
  int made = 0;
  int behaviours = 0;
  auto make = [&](const char* name, engine::Object* parent) {
    engine::Object* o = engine::Object::Create(name, parent);
    // The count runs on through all calls, so objects 0, 1, 5, 6, 10, 11 and so on get the
    // behaviour. Each root's tree holds 100 objects, so every root falls on a multiple of five and
    // carries one.
    if (made++ % 5 < 2) {
      o->AddBehaviour<Idle>();
      ++behaviours;
    }
    return o;
  };
  for (int r = 0; r < 50; ++r) {
    engine::Object* root = make("root", nullptr);
    for (int g = 0; g < 9; ++g) {
      engine::Object* group = make("group", root);
      for (int i = 0; i < 10; ++i) make("leaf", group);
    }
  }
  engine::FrameLoop::RunFrame();  // starts everything
  for (auto _ : state) engine::FrameLoop::RunFrame();
  state.counters["objects"] = made;
  state.counters["behaviours"] = behaviours;
  engine::ResetEngine();
}
BENCHMARK(BM_IdleFrame5000Objects2000Behaviours)->Unit(benchmark::kMicrosecond);

std::string Template500() {
  // Root, 20 panels of 11 rows with a label each, 39 footers: 1 + 20 * (1 + 11 * 2) + 39 = 500.
  std::string rows;
  // The rows are built once and repeated in every panel; row 3, for example, sits at y 120 with
  // Value 3.
  for (int i = 0; i < 11; ++i) {
    if (i) rows += ",";
    rows += R"({"name": "Row)" + std::to_string(i) + R"(", "transform": {"position": [0, )" +
            std::to_string(i * 40) +
            R"(]}, "components": [{"type": "bench.Idle", "fields": {"Value": )" +
            std::to_string(i) + R"(}}], "children": [{"name": "Label", "tag": "lan-row"}]})";
  }
  std::string panels;
  for (int p = 0; p < 20; ++p) {
    if (p) panels += ",";
    panels += R"({"name": "Panel)" + std::to_string(p) + R"(", "children": [)" + rows + "]}";
  }
  for (int f = 0; f < 39; ++f) panels += R"(, {"name": "Footer"})";
  return R"({"name": "Big", "children": [)" + panels + "]}";
}

void BM_Instantiate500ObjectTemplate(benchmark::State& state) {
  engine::ResetEngine();
  const engine::TemplateRef big = engine::Templates::FromText("bench/Big", Template500());
  engine::Object* canvas = engine::Object::Create("Canvas");
  for (auto _ : state) {
    engine::Object* clone = engine::Templates::Instantiate(big, canvas);
    // Destroying the clone untimed keeps the canvas from filling up, so each pass clones under the
    // same conditions.
    state.PauseTiming();
    engine::DestroyImmediate(clone);
    state.ResumeTiming();
  }
  state.counters["objects"] = big->ObjectCount();
  engine::ResetEngine();
}
BENCHMARK(BM_Instantiate500ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
