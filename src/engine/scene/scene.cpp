/*
 * Queues scene loads by name and completes them oldest first when RunSceneLoads is called at the
 * end of a frame. Load hands out rising ids, and a SceneLoad is judged done by comparing its id
 * with the last completed one, so no record is kept per load. The queue, the builders and the
 * counters are shared through S().
 */
#include "engine/scene/scene.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/uncaught.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {
namespace {

struct Pending {
  uint64_t id;
  std::string name;
  int64_t startFrame;
};

struct SceneState {
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::vector<Pending> pending;
  std::string active;
  uint64_t nextId = 1;
  uint64_t lastDone = 0;    // loads complete in id order
  uint64_t firstValid = 1;  // loads from before a reset never complete
};

SceneState& S() {
  static SceneState s;
  return s;
}

void Complete(const Pending& load) {
  SceneState& s = S();
  World& w = World::Get();
  // Handles, since an OnDestroy hook may destroy another root on this list; that handle then reads
  // null, which DestroyImmediate ignores.
  std::vector<Handle<Object>> old;
  for (Object* r : Roots()) {
    if (!r->IsPersistent()) old.emplace_back(r);
  }
  for (auto& h : old) DestroyImmediate(h.Get());
  s.active = load.name;
  auto it = s.builders.find(load.name);
  {
    // The batch must close before RunPendingHooks, which returns at once while one is open.
    World::Batch batch;
    if (it != s.builders.end() && it->second) {
      try {
        it->second();
      } catch (...) {
        ReportUncaught("scene " + load.name + " failed to build");
      }
    }
  }
  w.RunPendingHooks(Roots());
  s.lastDone = load.id;
  LogInfo("scene loaded: " + load.name);
}

}  // namespace

bool SceneLoad::IsDone() const {
  // After loads 1 to 3 and a reset, firstValid is 4, so id 3 no longer counts as done although
  // lastDone is still 3.
  return id != 0 && id >= S().firstValid && id <= S().lastDone;
}

void Scenes::Register(std::string name, SceneBuilder build) {
  S().builders[std::move(name)] = std::move(build);
}

bool Scenes::IsRegistered(std::string_view name) {
  return S().builders.find(name) != S().builders.end();
}

SceneLoad Scenes::Load(std::string_view name) {
  SceneState& s = S();
  if (!IsRegistered(name)) {
    LogError("scene not found: " + std::string(name));
    return {};
  }
  const uint64_t id = s.nextId++;
  s.pending.push_back({id, std::string(name), Time::Frame()});
  return {id};
}

const std::string& Scenes::ActiveName() {
  return S().active;
}

bool Scenes::IsLoading() {
  return !S().pending.empty();
}

namespace detail {

void RunSceneLoads() {
  SceneState& s = S();
  const int64_t frame = Time::Frame();
  while (!s.pending.empty() && s.pending.front().startFrame < frame) {
    // Copied and removed first, since the builder may call Load and grow the vector. Such a load
    // carries this frame's number, so it ends the loop.
    Pending load = s.pending.front();
    s.pending.erase(s.pending.begin());
    Complete(load);
  }
}

bool SceneLoadPending() {
  return !S().pending.empty();
}

void ResetScenes() {
  S().pending.clear();
  S().active.clear();
  S().firstValid = S().nextId;
}

}  // namespace detail
}  // namespace engine
