#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/timers.h"

// Behaviours: code attached to an object, driven by hooks.
//
// OnCreate   once, synchronously inside AddBehaviour or Instantiate (nested adds included), as
//            soon as the object is active in the hierarchy; a behaviour added under an inactive
//            object is created at its first activation. An instantiated or loaded tree runs
//            every OnCreate (pre-order) and then every OnEnable (pre-order).
// OnEnable   each time the behaviour becomes active and enabled; OnDisable when it stops being so
//            (SetEnabled, SetActive of the object or an ancestor, destruction).
// Start      once, in the first start phase that begins after it was enabled, before its first
//            Update (enabled during an update or a Start: the next frame's).
// Update / LateUpdate   every frame while active and enabled, after Start, in the order the
//            behaviours entered the update list (started, or re-enabled later). PauseUpdate
//            stops the Update calls (not LateUpdate) until ResumeUpdate, the behaviour keeping its
//            place: for an Update that has nothing to do until a known event gives it work.
// OnDestroy  once, after OnDisable, when the behaviour or its object is destroyed; only for
//            created behaviours.
// OnPause / OnResume    application pause and resume, to active and enabled behaviours only.
namespace engine {

class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  SlotId Id() const { return id_; }
  Object& GetObject() const { return *object_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroying() const { return destroying_; }
  void PauseUpdate();
  void ResumeUpdate();
  bool UpdatePaused() const { return updatePaused_; }

  template <class T, class... Args>
  T* AddBehaviour(Args&&... args) {
    return object_->AddBehaviour<T>(std::forward<Args>(args)...);
  }
  template <class T>
  T* GetBehaviour() const {
    return object_->GetBehaviour<T>();
  }
  template <class T>
  T* GetOrAddBehaviour() {
    return object_->GetOrAddBehaviour<T>();
  }

  // Routines and calls owned by this behaviour. A routine needs an active object: on an inactive
  // or dying one it is not started (logged; returns 0).
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id) { engine::StopRoutine(id); }
  void StopAllRoutines() { engine::StopRoutines(id_); }
  TimerId Invoke(std::function<void()> fn, double delay) {
    return CallLater(std::move(fn), delay, id_);
  }
  TimerId InvokeRepeating(std::function<void()> fn, double delay, double period) {
    return CallRepeating(std::move(fn), delay, period, id_);
  }
  void CancelInvoke(TimerId id) { CancelCall(id); }
  void CancelAllInvokes() { CancelCalls(id_); }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base hooks note that there is nothing to call, so that the frame stops calling them.
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause() {}
  virtual void OnResume() {}

 private:
  friend class World;
  friend class Object;

  Object* object_ = nullptr;
  SlotId id_;
  int updateIndex_ = -1;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;
  bool noUpdate_ = false;      // Update is the base's: nothing to do every frame
  bool noLateUpdate_ = false;  // the same for LateUpdate
  bool updatePaused_ = false;
};

// dynamic_cast<T*>(behaviour), remembered per dynamic type: every frame's walks ask the same few
// questions of the same few types, and a type's answer (and the offset of its T part) never
// changes. A small table indexed by the type's address; a clash only costs a new cast.
template <class T>
T* BehaviourAs(Behaviour* behaviour) {
  if (behaviour == nullptr) return nullptr;
  // All zeros until first used, so the hundreds of tables (one per T) take no room in the
  // executable and no memory until a walk touches them; `type` tells an unused entry.
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // -1: not a T
  };
  static Known known[512];
  const std::type_info* type = &typeid(*behaviour);
  Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % 512];
  if (k.type != type) {
    T* t = dynamic_cast<T*>(behaviour);
    k.type = type;
    k.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(behaviour) : -1;
  }
  if (k.offset < 0) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(behaviour) + k.offset);
}

// Deferred to the end of the frame / right now.
void Destroy(Behaviour* behaviour);
void DestroyImmediate(Behaviour* behaviour);

// First active and enabled behaviour of type T (is-a), in scene search order.
template <class T>
T* FindBehaviour();
// Application pause and resume notifications for every active and enabled behaviour.
void SendApplicationPause();
void SendApplicationResume();

template <class T, class... Args>
T* Object::AddBehaviour(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>);
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetBehaviour() const {
  for (const auto& b : behaviours_) {
    if (b->IsDestroying()) continue;
    if (auto* t = BehaviourAs<T>(b.get())) return t;
  }
  return nullptr;
}

template <class T>
T* Object::GetOrAddBehaviour() {
  if (T* t = GetBehaviour<T>()) return t;
  return AddBehaviour<T>();
}

template <class T>
std::vector<T*> Object::GetBehaviours() const {
  std::vector<T*> out;
  for (const auto& b : behaviours_) {
    if (b->IsDestroying()) continue;
    if (auto* t = BehaviourAs<T>(b.get())) out.push_back(t);
  }
  return out;
}

namespace detail {
template <class T>
void CollectInChildren(const Object& o, bool includeInactive, std::vector<T*>& out) {
  if (!includeInactive && !o.ActiveInHierarchy()) return;
  for (T* t : o.GetBehaviours<T>()) out.push_back(t);
  for (int i = 0; i < o.ChildCount(); ++i) CollectInChildren(*o.GetChild(i), includeInactive, out);
}
}  // namespace detail

template <class T>
std::vector<T*> Object::GetBehavioursInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::CollectInChildren(*this, includeInactive, out);
  return out;
}

namespace detail {
template <class T>
T* FindBehaviourIn(Object& o) {
  if (!o.ActiveInHierarchy()) return nullptr;
  for (int i = 0; i < o.BehaviourCount(); ++i) {
    Behaviour* b = o.GetBehaviourAt(i);
    if (!b->IsActiveAndEnabled()) continue;
    if (auto* t = BehaviourAs<T>(b)) return t;
  }
  for (int i = 0; i < o.ChildCount(); ++i) {
    if (T* t = FindBehaviourIn<T>(*o.GetChild(i))) return t;
  }
  return nullptr;
}
}  // namespace detail

template <class T>
T* FindBehaviour() {
  for (Object* root : Roots()) {
    if (T* t = detail::FindBehaviourIn<T>(*root)) return t;
  }
  return nullptr;
}

}  // namespace engine
