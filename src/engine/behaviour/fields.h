#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/watched.h"

// Field descriptors: a record or behaviour lists its public fields once, and generic code visits
// them by name, in declared order, own fields before the base class's.
//
//   struct ObjPoint : ObjBase {
//     int X = 0;
//     std::string Label;
//     std::vector<ObjTag> Tags;               // nested records and lists are visited as such
//     ENGINE_FIELDS_WITH_BASE(ObjBase, X, Label, Tags)
//   };
//
//   point.VisitFields([](std::string_view name, auto& value) { ... });   // typed, compile time
//   engine::CopyFields(from, to);                                          // every listed field
//   engine::VisitFieldsDynamic(point, visitor);                            // type-erased FieldRef
//
// The typed visit serves printing and request forms; the type-erased one serves data-driven
// setting of component fields (templates) through the behaviour type registry.
#define ENGINE_PP_PARENS ()
#define ENGINE_PP_EXPAND(...) \
  ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(__VA_ARGS__))))
#define ENGINE_PP_EXPAND4(...) \
  ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) \
  ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) \
  ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
#define ENGINE_PP_FOR_EACH(macro, ...) \
  __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_STEP(macro, a, ...) \
  macro(a) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_STEP

#define ENGINE_DETAIL_VISIT_FIELD(f) visit_(#f, f);

#define ENGINE_FIELDS(...)                                     \
  template <class V_>                                          \
  void VisitFields(V_&& visit_) {                              \
    ENGINE_PP_FOR_EACH(ENGINE_DETAIL_VISIT_FIELD, __VA_ARGS__) \
  }                                                            \
  template <class V_>                                          \
  void VisitFields(V_&& visit_) const {                        \
    ENGINE_PP_FOR_EACH(ENGINE_DETAIL_VISIT_FIELD, __VA_ARGS__) \
  }

#define ENGINE_FIELDS_WITH_BASE(Base, ...)                     \
  template <class V_>                                          \
  void VisitFields(V_&& visit_) {                              \
    ENGINE_PP_FOR_EACH(ENGINE_DETAIL_VISIT_FIELD, __VA_ARGS__) \
    Base::VisitFields(visit_);                                 \
  }                                                            \
  template <class V_>                                          \
  void VisitFields(V_&& visit_) const {                        \
    ENGINE_PP_FOR_EACH(ENGINE_DETAIL_VISIT_FIELD, __VA_ARGS__) \
    Base::VisitFields(visit_);                                 \
  }

namespace engine {

class Behaviour;
class Object;

struct NoOpFieldVisit {
  template <class F>
  void operator()(std::string_view, F&) const {}
};

template <class T>
concept HasFields = requires(T& t) {
  t.VisitFields(NoOpFieldVisit{});
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// Copies every listed field of `from` into `to`.
template <HasFields T>
void CopyFields(const T& from, T& to) {
  std::vector<const void*> sources;
  from.VisitFields([&](std::string_view, const auto& f) { sources.push_back(&f); });
  size_t i = 0;
  to.VisitFields([&](std::string_view, auto& f) {
    using F = std::remove_reference_t<decltype(f)>;
    f = *static_cast<const F*>(sources[i++]);
  });
}

class FieldVisitor;

// A type-erased field: its exact type, its address and the operations generic readers need.
struct FieldRef {
  const std::type_info* type = nullptr;
  void* ptr = nullptr;
  // Integral and enum fields.
  void (*setInt)(void* field, int64_t value) = nullptr;
  // T* and Handle<T> fields with T a behaviour: stores b when it is a T, else reports false.
  bool (*setBehaviour)(void* field, Behaviour* b) = nullptr;
  Behaviour* (*getBehaviour)(const void* field) = nullptr;
  // std::vector<E> fields.
  void (*clearList)(void* field) = nullptr;
  FieldRef (*appendElement)(void* field) = nullptr;
  // Nested records with their own fields.
  void (*visitNested)(void* field, FieldVisitor& visitor) = nullptr;

  template <class F>
  F* As() const {
    return type && *type == typeid(F) ? static_cast<F*>(ptr) : nullptr;
  }
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, const FieldRef& field) = 0;
};

template <class F>
FieldRef MakeFieldRef(F& f);

template <HasFields T>
void VisitFieldsDynamic(T& record, FieldVisitor& visitor) {
  record.VisitFields([&](std::string_view name, auto& f) { visitor.Visit(name, MakeFieldRef(f)); });
}

namespace detail {
template <class T>
struct BehaviourTarget {
  using type = void;
};
template <class T>
requires std::is_base_of_v<Behaviour, T>
struct BehaviourTarget<T*> {
  using type = T;
};
template <class T>
requires std::is_base_of_v<Behaviour, T>
struct BehaviourTarget<Handle<T>> {
  using type = T;
};
}  // namespace detail

template <class F>
FieldRef MakeFieldRef(F& f) {
  // A field the UI passes read is handed out as its value, counted as written.
  if constexpr (IsWatched<F>::value)
    return MakeFieldRef(detail::WatchedAccess<typename F::value_type>::ForWriting(f));
  FieldRef r;
  r.type = &typeid(F);
  r.ptr = &f;
  if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) {
    r.setInt = [](void* p, int64_t v) { *static_cast<F*>(p) = static_cast<F>(v); };
  }
  using Target = typename detail::BehaviourTarget<F>::type;
  if constexpr (!std::is_void_v<Target>) {
    r.setBehaviour = [](void* p, Behaviour* b) {
      auto* t = dynamic_cast<Target*>(b);
      if (b != nullptr && t == nullptr) return false;
      *static_cast<F*>(p) = F(t);
      return true;
    };
    r.getBehaviour = [](const void* p) -> Behaviour* {
      if constexpr (std::is_pointer_v<F>) {
        return *static_cast<const F*>(p);
      } else {
        return static_cast<const F*>(p)->Get();
      }
    };
  }
  if constexpr (IsVector<F>::value) {
    r.clearList = [](void* p) { static_cast<F*>(p)->clear(); };
    r.appendElement = [](void* p) { return MakeFieldRef(static_cast<F*>(p)->emplace_back()); };
  }
  if constexpr (HasFields<F>) {
    r.visitNested = [](void* p, FieldVisitor& v) { VisitFieldsDynamic(*static_cast<F*>(p), v); };
  }
  return r;
}

}  // namespace engine
