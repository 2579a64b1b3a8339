/*
 * Parks screens that were left so they can be shown again without a rebuild. SendToPool replaces
 * an earlier screen of the same name, moves the new one under the holder and deactivates it;
 * GetFromPool hands it out and forgets it. The list keeps handles, so a screen destroyed elsewhere
 * reads as null.
 */
#include "ui_kit/pooling.h"

#include <algorithm>

#include "app_core/configs/scenes.h"
#include "app_core/system_references/system_references.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER_BEHAVIOUR(core::Pooling, "core.Pooling")

namespace core {
namespace {

// The system object carries the view pool.
[[maybe_unused]] const bool poolRegistered = [] {
  SystemReferences::AddExtension([](SystemReferences& references) {
    references.Pooling = references.GetObject().AddBehaviour<Pooling>();
  });
  return true;
}();

}  // namespace

void Pooling::OnCreate() {
  // A repeated call keeps the existing holder and the parked screens.
  if (_created && _go) return;
  _created = true;
  _pooling.clear();
  engine::Object* holder = engine::Object::Create("Pooling", &GetObject());
  engine::RectTransform rt = engine::RectTransform::Of(*holder);
  rt.SetAnchoredPosition({-500, 400});
  rt.SetSizeDelta({600, 1000});
  _go = holder;
}

void Pooling::OnDestroy() {
  if (engine::Object* holder = _go.Get()) engine::Destroy(holder);
}

void Pooling::SendToPool(const std::string& keyName, engine::Object* node) {
  if (node == nullptr) return;
  // Must come before the insertion, or the new entry would be destroyed too. Parking "home"
  // destroys a parked "Home".
  RemoveExistingSceneNode(keyName);
  _pooling.emplace_back(keyName, node);
  if (engine::Object* holder = _go.Get()) node->SetParent(holder, true);
  node->SetName(keyName);
  node->SetActive(false);
}

engine::Object* Pooling::GetFromPool(std::string_view keyName) {
  auto it = std::find_if(_pooling.begin(), _pooling.end(),
                         [&](const auto& e) { return engine::EqualsIgnoreCase(e.first, keyName); });
  if (it == _pooling.end()) return nullptr;
  // The entry goes even if its object has died, in which case the caller gets null. A live screen
  // is returned still inactive and under the holder, so the caller must move and activate it.
  engine::Object* node = it->second.Get();
  _pooling.erase(it);
  return node;
}

void Pooling::RemoveExistingSceneNode(std::string_view keyName) {
  std::erase_if(_pooling, [&](auto& e) {
    if (!engine::EqualsIgnoreCase(e.first, keyName)) return false;
    if (engine::Object* o = e.second.Get()) engine::Destroy(o);
    return true;
  });
}

void Pooling::CleanUp() {
  for (auto& e : _pooling)
    if (engine::Object* o = e.second.Get()) engine::Destroy(o);
  _pooling.clear();
}

bool Pooling::IsExclueded(std::string_view sceneName) {
  // With an empty IncludedList none_of is true, so every scene counts as excluded.
  return std::none_of(
      PoolingConfig::IncludedList.begin(), PoolingConfig::IncludedList.end(),
      [&](const std::string& n) { return configs::Scenes::SameName(n, sceneName); });
}

}  // namespace core
