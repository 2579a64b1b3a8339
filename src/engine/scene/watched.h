#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

// The count of writes the UI passes can see: every value the layout pass and the draw list read
// (see Ui::Prepare) is changed only through code that counts the change, so a frame in which the
// count has not moved needs neither pass, and need not even look at the tree.
namespace engine {

namespace detail {
extern uint64_t uiWrites;
}  // namespace detail

inline uint64_t UiWriteCount() {
  return detail::uiWrites;
}
inline void NoteUiWrite() {
  ++detail::uiWrites;
}

namespace detail {
template <class T>
struct WatchedAccess;

template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

// Whether two values are the same to the bit, as the passes' record compares them (0.0 and -0.0
// differ; a NaN equals itself).
template <class T>
bool SameBits(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else if constexpr (IsStdVector<T>::value &&
                       std::is_trivially_copyable_v<typename T::value_type>) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  } else {
    return a == b;
  }
}
}  // namespace detail

template <class T>
class Watched;
template <class T>
struct IsWatched : std::false_type {};
template <class T>
struct IsWatched<Watched<T>> : std::true_type {};

// A value the UI passes read: it reads as a `const T&` (members through ->), and an assignment
// that changes it counts a UI write. There is no other way to change it in place, so a write the
// passes would miss cannot compile. Template readers reach the value by name through FieldRef,
// which counts a write as it hands the field out.
template <class T>
class Watched {
 public:
  using value_type = T;

  Watched() = default;
  Watched(T v) : v_(std::move(v)) {}  // NOLINT: a member initialiser, not a write
  Watched(const Watched&) = default;
  Watched& operator=(const Watched& other) { return *this = other.v_; }
  Watched& operator=(T v) {
    if (!detail::SameBits(v_, v)) {
      v_ = std::move(v);
      NoteUiWrite();
    }
    return *this;
  }

  // One member of a record value: `sizeDelta.Set(&Vec2::x, 10)`.
  template <class M, class C = T>
  requires std::is_class_v<C> Watched& Set(M C::*member, std::type_identity_t<M> value) {
    T v = v_;
    v.*member = std::move(value);
    return *this = std::move(v);
  }

  operator const T&() const { return v_; }  // NOLINT: reads stay as plain as the value's
  const T& operator*() const { return v_; }
  const T* operator->() const { return &v_; }

  friend bool operator==(const Watched& a, const Watched& b) { return a.v_ == b.v_; }
  template <class U>
  requires(!IsWatched<U>::value) && requires(const T& t, const U& u) { t == u; }
  friend bool operator==(const Watched& a, const U& b) { return a.v_ == b; }

 private:
  template <class>
  friend struct detail::WatchedAccess;
  T v_{};
};

namespace detail {
// For the field readers only (fields.h): the value to write in place, counted as written.
template <class T>
struct WatchedAccess {
  static T& ForWriting(Watched<T>& w) {
    NoteUiWrite();
    return w.v_;
  }
};
}  // namespace detail

}  // namespace engine
