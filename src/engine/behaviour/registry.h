#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/behaviour/fields.h"

// Behaviour types by name, so that data and configuration can attach behaviours:
//
//   namespace redirects::shop { class GoShop : public GoBase { ... }; }
//   ENGINE_REGISTER_BEHAVIOUR(redirects::shop::GoShop, "redirects.shop.GoShop")   // in its .cpp
//
//   object->AddBehaviour("redirects.shop.GoShop");   // unknown names log an error, add nothing
//
// Every registered type knows its full name and its short name (after the last dot). Types that
// list their fields (ENGINE_FIELDS) can be filled from data and copied through the registry.
namespace engine {

using BehaviourCreate = std::unique_ptr<Behaviour> (*)();
using BehaviourVisitFields = void (*)(Behaviour& b, FieldVisitor& visitor);
using BehaviourCopyFields = void (*)(const Behaviour& from, Behaviour& to);

struct BehaviourType {
  std::string fullName;
  std::string shortName;
  std::type_index type;
  BehaviourCreate create;
  // Both null for types without listed fields.
  BehaviourVisitFields visitFields = nullptr;
  BehaviourCopyFields copyFields = nullptr;
};

class TypeRegistry {
 public:
  static bool Register(BehaviourType type);
  // What ENGINE_REGISTER_BEHAVIOUR expands to.
  template <class T>
  static bool Register(std::string_view fullName);
  static bool Register(std::string_view fullName, std::type_index type, BehaviourCreate create,
                       BehaviourVisitFields visitFields, BehaviourCopyFields copyFields);
  static const BehaviourType* Find(std::string_view fullName);
  static const BehaviourType* Find(const std::type_info& type);
  template <class T>
  static const BehaviourType* Of() {
    return Find(typeid(T));
  }
  static std::vector<const BehaviourType*> All();
};

// The destination's behaviour of exactly the source's type (added when missing), with every
// listed field copied from the source. Null, with an error logged, for unregistered types.
Behaviour* CopyBehaviour(const Behaviour& source, Object& destination);

// The names are made out of line: a registration runs before main, and there are hundreds.
BehaviourType MakeBehaviourType(std::string_view fullName, std::type_index type,
                                BehaviourCreate create, BehaviourVisitFields visitFields,
                                BehaviourCopyFields copyFields);

namespace detail {
template <class T>
struct BehaviourHooks {
  static std::unique_ptr<Behaviour> Create() { return std::make_unique<T>(); }
  static void Visit(Behaviour& b, FieldVisitor& v) { VisitFieldsDynamic(static_cast<T&>(b), v); }
  static void Copy(const Behaviour& from, Behaviour& to) {
    CopyFields(static_cast<const T&>(from), static_cast<T&>(to));
  }
  static constexpr BehaviourVisitFields VisitOrNull() {
    if constexpr (HasFields<T>) return &Visit;
    return nullptr;
  }
  static constexpr BehaviourCopyFields CopyOrNull() {
    if constexpr (HasFields<T>) return &Copy;
    return nullptr;
  }
};
}  // namespace detail

template <class T>
bool TypeRegistry::Register(std::string_view fullName) {
  using Hooks = detail::BehaviourHooks<T>;
  return Register(fullName, std::type_index(typeid(T)), &Hooks::Create, Hooks::VisitOrNull(),
                  Hooks::CopyOrNull());
}

}  // namespace engine

#define ENGINE_DETAIL_CAT2(a, b) a##b
#define ENGINE_DETAIL_CAT(a, b) ENGINE_DETAIL_CAT2(a, b)
#define ENGINE_REGISTER_BEHAVIOUR(Type, fullName)                                            \
  namespace {                                                                                \
  const bool ENGINE_DETAIL_CAT(engine_registered_,                                           \
                               __LINE__) = ::engine::TypeRegistry::Register<Type>(fullName); \
  }
