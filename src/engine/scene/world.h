#pragma once

#include <memory>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/scene/object.h"

// The live scene graph and the hook machinery behind objects and behaviours. Engine-internal:
// game code uses Object, Behaviour and the free functions.
namespace engine {

class World {
 public:
  static World& Get();

  // While a batch is open, new behaviours are not created or enabled; closing the outermost
  // batch runs every pending OnCreate (pre-order), then every OnEnable, under the given roots.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
  bool InBatch() const { return batchDepth_ > 0; }

  // Marks user code on the stack (handlers, routines, timed calls): objects destroyed meanwhile
  // are freed only once it returns, so callers may still touch `this`.
  class CallScope {
   public:
    CallScope() { ++World::Get().callDepth_; }
    ~CallScope() {
      --World::Get().callDepth_;
      World::Get().Flush();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
  };
  void RunPendingHooks(const std::vector<Object*>& roots);

  // Frame-loop phases.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunDeferredDestroys();

  void QueueDestroy(Object& o);
  void QueueDestroy(Behaviour& b);
  void DestroyNow(Object& o);
  void DestroyNow(Behaviour& b);

  void Refresh(Behaviour& b);
  void Create(Behaviour& b);
  void PropagateActive(Object& o, bool active);
  void BroadcastPause(bool paused);

  std::vector<std::unique_ptr<Object>>& RootStorage() { return roots_; }
  std::unique_ptr<Object> Detach(Object& o);
  void RemoveFromUpdate(Behaviour& b);
  void SetUpdatePaused(Behaviour& b, bool paused);

  int UpdateListSize() const { return static_cast<int>(updates_.size()); }

  // Frees every object without running hooks (test reset).
  void Clear();

 private:
  template <class F>
  void Call(Behaviour& b, F hook, const char* name);
  void AddToUpdate(Behaviour& b);
  void CompactUpdates();

 public:
  void Flush();

 private:
  struct Doomed {
    Handle<Object> object;
    Handle<Behaviour> behaviour;
  };

  // What the update walk needs of a behaviour is copied into its entry, so that the walk
  // touches no behaviour it does not call.
  struct UpdateEntry {
    Behaviour* behaviour = nullptr;
    bool paused = false;        // PauseUpdate
    bool noUpdate = false;      // its Update is the base's (known after the first call)
    bool noLateUpdate = false;  // the same for LateUpdate
  };

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<UpdateEntry> updates_;
  bool updatesHoles_ = false;
  std::vector<Handle<Behaviour>> starts_;
  std::vector<Doomed> doomed_;
  std::vector<std::unique_ptr<Object>> deadObjects_;
  std::vector<std::unique_ptr<Behaviour>> deadBehaviours_;
  int batchDepth_ = 0;
  int callDepth_ = 0;
  int destroyDepth_ = 0;
};

}  // namespace engine
