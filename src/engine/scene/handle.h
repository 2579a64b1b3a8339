/*
 * Keeps live scene items in numbered slots and checks every lookup against the slot's generation.
 * Adding an item returns an index and a generation, which a handle stores instead of a pointer;
 * each read goes back through one of two shared tables, one for objects and one for behaviours.
 * Removing an item raises its slot's generation, so ids given out earlier no longer match, even
 * once the slot is reused.
 */
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

// Generation-checked weak handles to objects and behaviours. A handle reads as none once its
// target is destroyed; keep handles across frames, raw pointers only inside one call.
namespace engine {

class Object;
class Behaviour;

struct SlotId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot
  bool operator==(const SlotId&) const = default;
};

namespace detail {

template <class Base>
class SlotTable {
 public:
  SlotId Add(Base* p) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    slots_[index].ptr = p;
    return {index, slots_[index].generation};
  }
  void Remove(SlotId id) {
    if (Get(id) == nullptr) return;
    Slot& s = slots_[id.index];
    s.ptr = nullptr;
    // Slot 0 first hands out {0, 1}; removal makes it 2, so the next Add returns {0, 2} and the
    // old id reads as null.
    ++s.generation;
    // On wrap-around 0 is skipped, or a default SlotId could match this slot.
    if (s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
  }
  Base* Get(SlotId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
  }

 private:
  struct Slot {
    Base* ptr = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

SlotTable<Object>& ObjectSlots();
SlotTable<Behaviour>& BehaviourSlots();

}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target != nullptr) id_ = target->Id();
  }
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Handle(const Handle<U>& other)
      : Handle(other.Get()) {}

  T* Get() const {
    if constexpr (std::is_same_v<T, Object>) {
      return detail::ObjectSlots().Get(id_);
    } else {
      return static_cast<T*>(detail::BehaviourSlots().Get(id_));
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Compares ids without a lookup, so a handle whose target is gone still differs from an empty
  // one.
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  void Reset() { id_ = {}; }

 private:
  SlotId id_;
};

}  // namespace engine
