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

struct BehaviourType {
  std::string fullName;
  std::string shortName;
  std::type_index type;
  std::unique_ptr<Behaviour> (*create)();
  // Both null for types without listed fields.
  void (*visitFields)(Behaviour& b, FieldVisitor& visitor) = nullptr;
  void (*copyFields)(const Behaviour& from, Behaviour& to) = nullptr;
};

class TypeRegistry {
 public:
  static bool Register(BehaviourType type);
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

template <class T>
BehaviourType MakeBehaviourType(std::string fullName) {
  const size_t dot = fullName.rfind('.');
  BehaviourType t{fullName, dot == std::string::npos ? fullName : fullName.substr(dot + 1),
                  std::type_index(typeid(T)),
                  []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); }};
  if constexpr (HasFields<T>) {
    t.visitFields = [](Behaviour& b, FieldVisitor& v) {
      VisitFieldsDynamic(static_cast<T&>(b), v);
    };
    t.copyFields = [](const Behaviour& from, Behaviour& to) {
      CopyFields(static_cast<const T&>(from), static_cast<T&>(to));
    };
  }
  return t;
}

}  // namespace engine

#define ENGINE_DETAIL_CAT2(a, b) a##b
#define ENGINE_DETAIL_CAT(a, b) ENGINE_DETAIL_CAT2(a, b)
#define ENGINE_REGISTER_BEHAVIOUR(Type, fullName)                                    \
  namespace {                                                                        \
  const bool ENGINE_DETAIL_CAT(engine_registered_, __LINE__) =                       \
      ::engine::TypeRegistry::Register(::engine::MakeBehaviourType<Type>(fullName)); \
  }
