#include "engine/behaviour/registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Tables {
  std::map<std::string, std::unique_ptr<BehaviourType>, std::less<>> byName;
  std::unordered_map<std::type_index, const BehaviourType*> byType;
};

Tables& T() {
  static Tables tables;
  return tables;
}

}  // namespace

bool TypeRegistry::Register(BehaviourType type) {
  Tables& t = T();
  if (t.byName.count(type.fullName) != 0) {
    LogError("behaviour type registered twice: " + type.fullName);
    return false;
  }
  auto owned = std::make_unique<BehaviourType>(std::move(type));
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

}  // namespace engine
