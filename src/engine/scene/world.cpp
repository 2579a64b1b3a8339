/*
 * Drives behaviours through their hooks and frees objects only when no hook or destroy is still
 * running. Refresh turns the flags of a behaviour into OnEnable or OnDisable and feeds the start
 * queue, which in turn feeds the update list. Destroying first marks, then runs hooks, then moves
 * ownership to the dead lists that Flush empties. Since a hook may destroy, disable or add
 * anything, the walks hold handles or indices and check again after each call.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/uncaught.h"

namespace engine {

namespace detail {
SlotTable<Object>& ObjectSlots() {
  static SlotTable<Object> table;
  return table;
}
SlotTable<Behaviour>& BehaviourSlots() {
  static SlotTable<Behaviour> table;
  return table;
}
}  // namespace detail

namespace {

// Keeps the order of the objects, and the order of attachment within each. The handles let callers
// run hooks while walking the result.
void CollectBehaviours(const std::vector<Object*>& objects, std::vector<Handle<Behaviour>>& out) {
  for (Object* o : objects) {
    for (int i = 0; i < o->BehaviourCount(); ++i) out.emplace_back(o->GetBehaviourAt(i));
  }
}

void CollectPreOrder(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (int i = 0; i < o.ChildCount(); ++i) CollectPreOrder(*o.GetChild(i), out);
}

}  // namespace

World& World::Get() {
  // The handle tables must outlive the world: tearing it down at exit still reads them, and
  // statics are destroyed in the reverse order of their construction.
  static const bool tables_first = (detail::ObjectSlots(), detail::BehaviourSlots(), true);
  (void)tables_first;
  static World world;
  return world;
}

// Runs one hook. An exception is reported and goes no further, so the remaining behaviours still
// get theirs. The raised depth keeps the behaviour's memory alive until the hook has returned,
// even if it destroys itself; after the Flush the caller must not assume it still exists.
template <class F>
void World::Call(Behaviour& b, F hook, const char* name) {
  ++callDepth_;
  try {
    (b.*hook)();
  } catch (...) {
    ReportUncaught(std::string(name) + " failed on " + b.GetObject().Path());
  }
  --callDepth_;
  Flush();
}

void World::Flush() {
  // Within a nested hook or destroy nothing is freed; the outermost one to finish does it.
  if (callDepth_ > 0 || destroyDepth_ > 0) return;
  while (!deadObjects_.empty() || !deadBehaviours_.empty()) {
    // Moved to locals because destructors may add to the dead lists; the loop goes round until
    // both stay empty.
    auto objects = std::move(deadObjects_);
    auto behaviours = std::move(deadBehaviours_);
    deadObjects_.clear();
    deadBehaviours_.clear();
  }
}

// Batches nest by counting. Closing one runs no hooks by itself: whoever opened it calls
// RunPendingHooks afterwards.
World::Batch::Batch() {
  ++World::Get().batchDepth_;
}
World::Batch::~Batch() {
  --World::Get().batchDepth_;
}

// Two passes, so that every OnCreate has run before the first OnEnable. Behaviours that are
// already created and enabled pass through both untouched, so roots from before the batch may be
// included.
void World::RunPendingHooks(const std::vector<Object*>& roots) {
  if (batchDepth_ > 0) return;
  std::vector<Object*> objects;
  for (Object* r : roots) CollectPreOrder(*r, objects);
  std::vector<Handle<Behaviour>> hs;
  CollectBehaviours(objects, hs);
  for (auto& h : hs) {
    Behaviour* b = h.Get();
    // Checked here and not while collecting, as an earlier OnCreate may have destroyed or
    // deactivated this one.
    if (b && !b->created_ && !b->destroying_ && b->object_->activeInHierarchy_) Create(*b);
  }
  for (auto& h : hs) {
    if (Behaviour* b = h.Get()) Refresh(*b);
  }
}

void World::Create(Behaviour& b) {
  // Set before the hook, so that a nested activation cannot run OnCreate twice.
  b.created_ = true;
  NoteUiWrite();
  Call(b, &Behaviour::OnCreate, "OnCreate");
}

// Compares the state the flags ask for with live_ and runs a hook only when they differ, so
// repeated calls do nothing. Any code that changes one of these flags calls this afterwards.
void World::Refresh(Behaviour& b) {
  const bool want = b.created_ && !b.destroying_ && b.enabled_ && b.object_->activeInHierarchy_;
  if (want == b.live_) return;
  // Set before the hook, so that a nested Refresh sees the new state.
  b.live_ = want;
  if (want) {
    if (!b.started_) {
      // Disabling and enabling again before Start has run must not queue a second entry.
      if (!b.startQueued_) {
        b.startQueued_ = true;
        starts_.emplace_back(&b);
      }
    } else {
      AddToUpdate(b);
    }
    Call(b, &Behaviour::OnEnable, "OnEnable");
  } else {
    RemoveFromUpdate(b);
    Call(b, &Behaviour::OnDisable, "OnDisable");
  }
}

void World::AddToUpdate(Behaviour& b) {
  // A behaviour known to have neither hook stays off the list: the frame need not touch it.
  if (b.updateIndex_ >= 0 || (b.noUpdate_ && b.noLateUpdate_)) return;
  b.updateIndex_ = static_cast<int>(updates_.size());
  updates_.push_back({&b, b.updatePaused_, b.noUpdate_, b.noLateUpdate_});
}

// Leaves a hole instead of erasing, since a walk over the list may be in progress and the other
// entries must keep their indices.
void World::RemoveFromUpdate(Behaviour& b) {
  if (b.updateIndex_ < 0 || b.updateIndex_ >= static_cast<int>(updates_.size())) return;
  updates_[b.updateIndex_].behaviour = nullptr;
  b.updateIndex_ = -1;
  updatesHoles_ = true;
}

// Kept on the behaviour too, so that the pause survives leaving and rejoining the list. Only
// RunUpdates looks at it; LateUpdate goes on.
void World::SetUpdatePaused(Behaviour& b, bool paused) {
  b.updatePaused_ = paused;
  if (b.updateIndex_ >= 0 && b.updateIndex_ < static_cast<int>(updates_.size()))
    updates_[b.updateIndex_].paused = paused;
}

// Closes holes in order and renumbers: [A, hole, C] becomes [A, C], and C's index goes from 2 to
// 1. Must not run while a walk is in progress.
void World::CompactUpdates() {
  if (!updatesHoles_) return;
  size_t w = 0;
  for (const UpdateEntry& e : updates_) {
    if (e.behaviour == nullptr) continue;
    e.behaviour->updateIndex_ = static_cast<int>(w);
    updates_[w++] = e;
  }
  updates_.resize(w);
  updatesHoles_ = false;
}

// Sets the flag on the whole subtree before any hook runs, so hooks see one consistent state. An
// open batch delays the hooks of activation but not those of deactivation.
void World::PropagateActive(Object& root, bool active) {
  NoteUiWrite();
  std::vector<Object*> changed;
  auto collect = [&](auto&& self, Object& o) -> void {
    o.activeInHierarchy_ = active;
    changed.push_back(&o);
    for (auto& c : o.children_) {
      // A child switched off itself is inactive whatever its parent does, so its subtree is
      // skipped.
      if (c->activeSelf_) self(self, *c);
    }
  };
  collect(collect, root);
  std::vector<Handle<Behaviour>> hs;
  CollectBehaviours(changed, hs);
  if (!active) {
    for (auto& h : hs) {
      // Routines stop before OnDisable runs. The handle is read again afterwards in case stopping
      // them destroyed the behaviour.
      if (Behaviour* b = h.Get()) StopRoutines(b->id_);
      if (Behaviour* b = h.Get()) Refresh(*b);
    }
    return;
  }
  if (batchDepth_ > 0) return;
  for (auto& h : hs) {
    Behaviour* b = h.Get();
    if (b && !b->created_ && !b->destroying_ && b->object_->activeInHierarchy_) Create(*b);
  }
  for (auto& h : hs) {
    if (Behaviour* b = h.Get()) Refresh(*b);
  }
}

void World::RunStarts() {
  // Behaviours enabled during this phase start in the next frame's.
  auto queue = std::move(starts_);
  starts_.clear();
  for (auto& h : queue) {
    Behaviour* b = h.Get();
    if (b == nullptr) continue;
    // Cleared even when Start is skipped below, so that a behaviour disabled in the meantime can
    // queue again when it is next enabled.
    b->startQueued_ = false;
    if (!b->live_ || b->started_) continue;
    b->started_ = true;
    Call(*b, &Behaviour::Start, "Start");
    // Start may have destroyed or disabled it. Otherwise it joins the list now, in time for the
    // RunUpdates of the same frame.
    if ((b = h.Get()) != nullptr && b->live_) AddToUpdate(*b);
  }
}

void World::RunUpdates() {
  CompactUpdates();
  // Entries may be added (and the list moved) by the hooks: read by index each time.
  const size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    const UpdateEntry& e = updates_[i];
    if (e.behaviour == nullptr || e.paused || e.noUpdate) continue;
    // Copied out, because the reference to the entry dangles if the hook makes the list grow.
    Behaviour* b = e.behaviour;
    Call(*b, &Behaviour::Update, "Update");
    // The entry is compared first: if the hook destroyed b, the entry is a hole and b, perhaps
    // freed, is not read.
    if (updates_[i].behaviour == b && b->noUpdate_) updates_[i].noUpdate = true;
  }
}

void World::RunLateUpdates() {
  // Read afresh, so a behaviour that joined the list during the updates gets LateUpdate this frame
  // and its first Update in the next.
  const size_t n = updates_.size();
  for (size_t i = 0; i < n; ++i) {
    if (updates_[i].behaviour == nullptr) continue;
    if (!updates_[i].noLateUpdate) {
      Behaviour* b = updates_[i].behaviour;
      Call(*b, &Behaviour::LateUpdate, "LateUpdate");
      if (updates_[i].behaviour == b && b->noLateUpdate_) updates_[i].noLateUpdate = true;
    }
    // Both hooks are the base's (found by their first calls): off the list until re-enabled.
    const UpdateEntry& e = updates_[i];
    if (e.behaviour != nullptr && e.noUpdate && e.noLateUpdate) RemoveFromUpdate(*e.behaviour);
  }
  CompactUpdates();
}

// The object stays active and keeps getting hooks until RunDeferredDestroys; the flag keeps a
// second request off the list.
void World::QueueDestroy(Object& o) {
  if (o.destroyQueued_ || o.destroying_) return;
  o.destroyQueued_ = true;
  doomed_.push_back({Handle<Object>(&o), {}});
}

void World::QueueDestroy(Behaviour& b) {
  if (b.destroyQueued_ || b.destroying_) return;
  b.destroyQueued_ = true;
  doomed_.push_back({{}, Handle<Behaviour>(&b)});
}

void World::RunDeferredDestroys() {
  // Hooks may queue more; they go in this same pass.
  for (size_t i = 0; i < doomed_.size(); ++i) {
    // A copy, since hooks may grow the list. A handle reads null if the target went with its
    // parent or was destroyed at once.
    Doomed d = doomed_[i];
    if (Object* o = d.object.Get()) DestroyNow(*o);
    if (Behaviour* b = d.behaviour.Get()) DestroyNow(*b);
  }
  doomed_.clear();
}

// Hands ownership to the caller, or null if the object is not in its parent's list or among the
// roots.
std::unique_ptr<Object> World::Detach(Object& o) {
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
  if (it == list.end()) return nullptr;
  NoteUiWrite();
  std::unique_ptr<Object> owned = std::move(*it);
  list.erase(it);
  return owned;
}

// Destroys a whole subtree in stages: mark all, OnDisable for all, OnDestroy for all, then
// routines, calls and handles, then ownership. The marks come first so that a nested destroy of
// anything inside returns at once.
void World::DestroyNow(Object& target) {
  if (target.destroying_) return;
  NoteUiWrite();
  // Holds off freeing, so the raw pointers below stay good even if a hook destroys an ancestor of
  // the target.
  ++destroyDepth_;
  std::vector<Object*> objects;
  auto collect = [&](auto&& self, Object& o) -> void {
    if (o.destroying_) return;
    o.destroying_ = true;
    objects.push_back(&o);
    for (auto& c : o.children_) self(self, *c);
  };
  collect(collect, target);
  std::vector<Handle<Behaviour>> hs;
  for (Object* o : objects) {
    for (auto& b : o->behaviours_) {
      if (b->destroying_) continue;
      b->destroying_ = true;
      hs.emplace_back(b.get());
    }
  }
  for (auto& h : hs) {
    // With destroying_ set, this can only disable, and it runs OnDisable just for those that were
    // live.
    if (Behaviour* b = h.Get()) Refresh(*b);
  }
  for (auto& h : hs) {
    Behaviour* b = h.Get();
    // A behaviour that never had OnCreate gets no OnDestroy either.
    if (b && b->created_) Call(*b, &Behaviour::OnDestroy, "OnDestroy");
  }
  for (auto& h : hs) {
    if (Behaviour* b = h.Get()) {
      StopRoutines(b->id_);
      CancelCalls(b->id_);
      detail::BehaviourSlots().Remove(b->id_);
    }
  }
  // Removed after the hooks, so that handles to the dying objects still resolve inside them.
  for (Object* o : objects) detail::ObjectSlots().Remove(o->id_);
  if (auto owned = Detach(target)) deadObjects_.push_back(std::move(owned));
  --destroyDepth_;
  Flush();
}

void World::DestroyNow(Behaviour& b) {
  if (b.destroying_) return;
  NoteUiWrite();
  // Keeps b and its object in memory to the end, even if OnDisable destroys the owning object.
  ++destroyDepth_;
  b.destroying_ = true;
  Handle<Behaviour> h(&b);
  Refresh(b);
  if (h && b.created_) Call(b, &Behaviour::OnDestroy, "OnDestroy");
  StopRoutines(b.id_);
  CancelCalls(b.id_);
  detail::BehaviourSlots().Remove(b.id_);
  auto& list = b.object_->behaviours_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &b; });
  if (it != list.end()) {
    deadBehaviours_.push_back(std::move(*it));
    list.erase(it);
  }
  --destroyDepth_;
  Flush();
}

void World::BroadcastPause(bool paused) {
  std::vector<Object*> objects;
  for (Object* r : Roots()) CollectPreOrder(*r, objects);
  std::vector<Handle<Behaviour>> hs;
  CollectBehaviours(objects, hs);
  for (auto& h : hs) {
    Behaviour* b = h.Get();
    // An earlier hook of this broadcast may have disabled it.
    if (b == nullptr || !b->IsActiveAndEnabled()) continue;
    Call(*b, paused ? &Behaviour::OnPause : &Behaviour::OnResume, paused ? "OnPause" : "OnResume");
  }
}

// Routines and timed calls are not stopped here; ResetEngine resets them first.
void World::Clear() {
  NoteUiWrite();
  ++destroyDepth_;
  for (auto& r : roots_) deadObjects_.push_back(std::move(r));
  roots_.clear();
  for (auto& o : deadObjects_) {
    std::vector<Object*> all;
    CollectPreOrder(*o, all);
    for (Object* x : all) {
      x->destroying_ = true;
      for (auto& b : x->behaviours_) {
        b->destroying_ = true;
        // Keeps the destructor from reaching into the update list, which is emptied before the
        // objects are freed.
        b->updateIndex_ = -1;
      }
    }
  }
  updates_.clear();
  updatesHoles_ = false;
  starts_.clear();
  doomed_.clear();
  --destroyDepth_;
  const int calls = callDepth_;
  // Lets Flush free everything even when called from inside a hook; the depth is put back for the
  // hooks still on the stack.
  callDepth_ = 0;
  Flush();
  callDepth_ = calls;
}

Behaviour::~Behaviour() {
  if (updateIndex_ >= 0) World::Get().RemoveFromUpdate(*this);
  // Needed for behaviours freed by Clear, which does not go through DestroyNow.
  detail::BehaviourSlots().Remove(id_);
}

void Behaviour::PauseUpdate() {
  World::Get().SetUpdatePaused(*this, true);
}

void Behaviour::ResumeUpdate() {
  World::Get().SetUpdatePaused(*this, false);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  NoteUiWrite();
  World::Get().Refresh(*this);
}

// The routine is tied to id_, by which deactivation and destruction stop it. Being disabled alone
// does not prevent a start.
RoutineId Behaviour::StartRoutine(Routine routine) {
  if (destroying_ || !object_->ActiveInHierarchy()) {
    LogWarning("StartRoutine: " + object_->Path() +
               " is inactive or being destroyed; routine not started");
    return 0;
  }
  return engine::StartRoutine(std::move(routine), id_);
}

bool Behaviour::IsActiveAndEnabled() const {
  return created_ && enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

void Destroy(Behaviour* b) {
  if (b) World::Get().QueueDestroy(*b);
}
void DestroyImmediate(Behaviour* b) {
  if (b) World::Get().DestroyNow(*b);
}
void Destroy(Object* o) {
  if (o) World::Get().QueueDestroy(*o);
}
void DestroyImmediate(Object* o) {
  if (o) World::Get().DestroyNow(*o);
}

void SendApplicationPause() {
  World::Get().BroadcastPause(true);
}
void SendApplicationResume() {
  World::Get().BroadcastPause(false);
}

// Persistent roots come first, each group in storage order. The result is a copy, so roots may
// come and go during a walk, but a caller that destroys some must hold handles.
std::vector<Object*> Roots() {
  auto& roots = World::Get().RootStorage();
  std::vector<Object*> out;
  out.reserve(roots.size());
  for (auto& r : roots) {
    if (r->IsPersistent()) out.push_back(r.get());
  }
  for (auto& r : roots) {
    if (!r->IsPersistent()) out.push_back(r.get());
  }
  return out;
}

std::string DumpScene(const Object::DumpNote& note) {
  std::string out;
  for (Object* r : Roots()) out += r->Dump(note);
  return out;
}

namespace {
// Pre-order, so a parent wins over its children. An inactive object hides its whole subtree.
Object* FindActiveIn(Object& o, std::string_view name) {
  if (!o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == name) return &o;
  for (int i = 0; i < o.ChildCount(); ++i) {
    if (Object* f = FindActiveIn(*o.GetChild(i), name)) return f;
  }
  return nullptr;
}
}  // namespace

// With duplicate names, a match under a persistent root wins.
Object* FindObject(std::string_view name) {
  for (Object* r : Roots()) {
    if (Object* f = FindActiveIn(*r, name)) return f;
  }
  return nullptr;
}

}  // namespace engine
