/*
 * Measures and resizes interface elements through their rect transforms, and reaches the system
 * object through the links functions. It keeps no state of its own: results are read from the live
 * objects at each call, and the one thing stored, a newly added analytics manager, goes into the
 * system object.
 */
#include "ui_kit/ui_helper.h"

#include <cmath>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/configs/prefabs.h"
#include "app_core/system_references/system_references.h"
#include "engine/render/sprites.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace core {

float UiHelper::GetDistanceFromTop(engine::Object& rect) {
  // The sign is dropped, so offsets of -40 and 40 both give 40.
  return std::fabs(engine::RectTransform::Of(rect).OffsetMax().y);
}

float UiHelper::GetDistanceFromBottom(engine::Object& rect) {
  return std::fabs(engine::RectTransform::Of(rect).OffsetMin().y);
}

float UiHelper::GetHeight(engine::Object& rect) {
  return engine::RectTransform::Of(rect).SizeDelta().y;
}

float UiHelper::GetParentMinHeight(engine::Object& rect) {
  // A top offset of -40 and a height of 200 give 40 + 200 + 15 = 255.
  return GetDistanceFromTop(rect) + GetHeight(rect) + 15;
}

void UiHelper::ChangeHeight(engine::Object& rect, float height) {
  engine::RectTransform rt = engine::RectTransform::Of(rect);
  // The width is written back unchanged because the size is set as a pair. The forced canvas
  // update then applies the new height now, for callers that measure straight afterwards.
  rt.SetSizeDelta({rt.SizeDelta().x, height});
  engine::Canvas::ForceUpdateCanvases();
}

void UiHelper::ResetScroll(engine::Object& content) {
  engine::RectTransform::Of(content).SetAnchoredPosition({0, 0});
}

void UiHelper::ShowDefaultEmptyMessage(engine::Object& parent, std::string_view languageKey) {
  engine::TemplateRef source = links::RegistryTemplate("ScrollsEmpty");
  // Without a template, or when no copy can be made, the parent simply stays without a message.
  if (!source) return;
  engine::Object* o = engine::Templates::Instantiate(source, &parent);
  if (o == nullptr) return;
  o->SetName(std::string(configs::Prefabs::EmptyTables::Name));
  auto labels = o->GetBehavioursInChildren<engine::Label>();
  if (!labels.empty()) labels.front()->SetText(links::Translate(languageKey, true));
}

analytics::AnalyticsManager* UiHelper::GetAnalyticsManager() {
  links::EnsureSystemReferences();
  SystemReferences* refs = App::SystemReferences.Get();
  if (refs == nullptr) return nullptr;
  // The cast gives null for an empty slot and for a behaviour of another type. Either way a
  // manager is found or added on the system object and stored, so the next call gets it from the
  // slot.
  auto* manager = dynamic_cast<analytics::AnalyticsManager*>(refs->AnalyticsManager.Get());
  if (manager == nullptr) {
    manager = refs->GetOrAddBehaviour<analytics::AnalyticsManager>();
    refs->AnalyticsManager = manager;
  }
  return manager;
}

engine::Object* UiHelper::GetView() {
  ViewBase* view = links::CurrentView();
  return view ? &view->GetObject() : nullptr;
}

const engine::Sprite* UiHelper::GetImageByName(const std::vector<const engine::Sprite*>& sprites,
                                               std::string_view name) {
  // Empty entries are skipped and the first match wins when names repeat.
  for (const engine::Sprite* s : sprites)
    if (s && s->name == name) return s;
  return nullptr;
}

}  // namespace core
