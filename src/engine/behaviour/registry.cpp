/*
 * Keeps one process-wide table of behaviour types, found by full name or by C++ type.
 * Registrations fill it before main, and CopyBehaviour uses it to add and fill a behaviour whose
 * type is known only at run time.
 */
#include "engine/behaviour/registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Tables {
  // Owns the entries; byType only points into them. Nothing here removes an entry, so pointers
  // returned by Find stay valid while the tables live.
  std::map<std::string, std::unique_ptr<BehaviourType>, std::less<>> byName;
  std::unordered_map<std::type_index, const BehaviourType*> byType;
};

Tables& T() {
  // Built on first use, because registrations run from static initialisers in other source files,
  // whose order is not fixed.
  static Tables tables;
  return tables;
}

}  // namespace

BehaviourType MakeBehaviourType(std::string_view fullName, std::type_index type,
                                BehaviourCreate create, BehaviourVisitFields visitFields,
                                BehaviourCopyFields copyFields) {
  const size_t dot = fullName.rfind('.');
  // "Views.challenges.MatchSimulation" has its last dot at 16, so the short name starts at 17:
  // "MatchSimulation".
  std::string_view shortName = dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
  return BehaviourType{
      std::string(fullName), std::string(shortName), type, create, visitFields, copyFields};
}

bool TypeRegistry::Register(std::string_view fullName, std::type_index type, BehaviourCreate create,
                            BehaviourVisitFields visitFields, BehaviourCopyFields copyFields) {
  return Register(MakeBehaviourType(fullName, type, create, visitFields, copyFields));
}

bool TypeRegistry::Register(BehaviourType type) {
  Tables& t = T();
  if (t.byName.count(type.fullName) != 0) {
    LogError("behaviour type registered twice: " + type.fullName);
    return false;
  }
  auto owned = std::make_unique<BehaviourType>(std::move(type));
  // Must precede the move of owned below. A type registered under a second name keeps its first
  // entry here.
  t.byType.emplace(owned->type, owned.get());
  t.byName.emplace(owned->fullName, std::move(owned));
  return true;
}

const BehaviourType* TypeRegistry::Find(std::string_view fullName) {
  auto& m = T().byName;
  auto it = m.find(fullName);
  return it == m.end() ? nullptr : it->second.get();
}

const BehaviourType* TypeRegistry::Find(const std::type_info& type) {
  auto& m = T().byType;
  auto it = m.find(std::type_index(type));
  return it == m.end() ? nullptr : it->second;
}

std::vector<const BehaviourType*> TypeRegistry::All() {
  std::vector<const BehaviourType*> out;
  for (auto& [name, type] : T().byName) out.push_back(type.get());
  return out;
}

Behaviour* CopyBehaviour(const Behaviour& source, Object& destination) {
  const BehaviourType* type = TypeRegistry::Find(typeid(source));
  if (type == nullptr) {
    LogError(std::string("CopyBehaviour: unregistered behaviour type ") + typeid(source).name());
    return nullptr;
  }
  Behaviour* target = nullptr;
  for (int i = 0; i < destination.BehaviourCount() && target == nullptr; ++i) {
    Behaviour* b = destination.GetBehaviourAt(i);
    // Compares exact types, since a derived behaviour would also pass a cast.
    if (!b->IsDestroying() && typeid(*b) == typeid(source)) target = b;
  }
  if (target == nullptr) target = destination.AddBehaviour(type->fullName);
  // On an active object, AddBehaviour has already run OnCreate, so that hook sees default values,
  // not the copied ones.
  if (target != nullptr && type->copyFields != nullptr) type->copyFields(source, *target);
  return target;
}

}  // namespace engine
