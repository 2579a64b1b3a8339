/*
 * Gives the kit access to the shared system object, with fallbacks for when it is absent. Most
 * functions fetch it anew through Refs and tolerate null: getters return null or a substitute,
 * setters do nothing. Only EnsureSystemReferences creates it, directly or by way of ViewPool and
 * the analytics manager lookup. Reset returns the kit's static state to its starting point and is
 * registered as an engine reset hook.
 */
#include "ui_kit/ui_links.h"

#include <exception>
#include <vector>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/language/language.h"
#include "app_core/language/load_language.h"
#include "app_core/system_references/obj_view_preload_assets.h"
#include "app_core/system_references/system_references.h"
#include "engine/platform/analytics.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/components.h"
#include "ui_kit/canvas_helper.h"
#include "ui_kit/go_back.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/view_base.h"

namespace core::links {
namespace {

SystemReferences* Refs() {
  return App::SystemReferences.Get();
}

// Screen templates when the system object has no registry (tests without one).
std::vector<engine::TemplateRef>& LooseScreens() {
  static std::vector<engine::TemplateRef> list;
  return list;
}

// The initialiser registers the hook during static initialisation, so no caller has to. Reset
// names the variable only to count as a use of it.
const bool hooked = [] {
  engine::AddResetHook([] { Reset(); });
  return true;
}();

}  // namespace

ViewBase* CurrentView() {
  SystemReferences* refs = Refs();
  // The slot holds a more general type, so anything in it that is not a ViewBase reads as no
  // current screen.
  return refs ? dynamic_cast<ViewBase*>(refs->ViewBase.Get()) : nullptr;
}

void SetCurrentView(ViewBase* view) {
  // Without a system object the screen is not remembered, which is why ViewBase adds the loader
  // before it calls this.
  if (SystemReferences* refs = Refs()) refs->ViewBase = view;
}

void SetHeaderFooter(engine::Behaviour* header, engine::Behaviour* footer) {
  if (SystemReferences* refs = Refs()) {
    // Both slots are overwritten together, so a screen without a footer also clears the one left
    // by the screen before it.
    refs->Header = header;
    refs->Footer = footer;
  }
}

engine::Behaviour* CurrentHeader() {
  return Refs() ? Refs()->Header.Get() : nullptr;
}
engine::Behaviour* CurrentFooter() {
  return Refs() ? Refs()->Footer.Get() : nullptr;
}

engine::Object* ScreenCanvas() {
  if (SystemReferences* refs = Refs())
    if (engine::Canvas* c = refs->Canvas.Get()) return &c->GetObject();
  engine::Canvas* main = engine::Canvas::Main();
  return main ? &main->GetObject() : nullptr;
}

void SetScreenCanvas(engine::Object* canvas) {
  // Null, or an object that has no canvas, empties the slot, and ScreenCanvas then falls back to
  // the main canvas.
  if (SystemReferences* refs = Refs())
    refs->Canvas = canvas ? canvas->GetBehaviour<engine::Canvas>() : nullptr;
}

LoadingOverlayPrefab* RegisteredLoading() {
  SystemReferences* refs = Refs();
  return refs ? dynamic_cast<LoadingOverlayPrefab*>(refs->Loading.Get()) : nullptr;
}

void SetRegisteredLoading(LoadingOverlayPrefab* overlay) {
  if (SystemReferences* refs = Refs()) refs->Loading = overlay;
}

void EnsureSystemReferences() {
  if (Refs() != nullptr) return;
  // The carrier exists only to run the loader. Callers read the system object as soon as this
  // returns, so they depend on it being set while the loader is added, not in a later frame.
  engine::Object* carrier = engine::Object::Create("SystemReferencesLoader");
  carrier->AddBehaviour<SystemReferencesLoader>();
  engine::Destroy(carrier);
}

Pooling* ViewPool() {
  EnsureSystemReferences();
  return Refs() ? Refs()->Pooling.Get() : nullptr;
}

engine::TemplateRef RegistryTemplate(std::string_view name) {
  // A registry entry takes precedence over a template of the same name in the engine's general
  // lookup, which is asked only when the registry is absent or has no such entry.
  if (SystemReferences* refs = Refs())
    if (ObjViewPreloadAssets* assets = refs->Assets.Get())
      if (engine::TemplateRef t = assets->Entry(name)) return t;
  return engine::Templates::Find(name);
}

std::string ButtonPresserAnimation() {
  if (SystemReferences* refs = Refs())
    if (ObjViewPreloadAssets* assets = refs->Assets.Get()) return assets->ButtonPresserAnimation;
  return {};
}

std::vector<engine::TemplateRef>& ScreenTemplates() {
  // The result is a reference to the live list, so additions are shared. Which list it is depends
  // on the registry being present at the call: templates added to the loose list are not carried
  // over once a registry appears, so fetch it again rather than keep it.
  if (SystemReferences* refs = Refs())
    if (ObjViewPreloadAssets* assets = refs->Assets.Get()) return assets->ScenesPrefab;
  return LooseScreens();
}

std::string Translate(std::string_view key, bool firstUpper) {
  try {
    return core::Language::Language::Instance().GetTranslate(key, firstUpper);
  } catch (const std::exception&) {
    // The fallback ignores firstUpper: a failed lookup of "noDataToShow" returns exactly that
    // text.
    return std::string(key);
  }
}

void TranslateLabels(engine::Object& root) {
  // Reuses the LoadLanguage already on the root, so translating again does not add a second one.
  root.GetOrAddBehaviour<LoadLanguage>()->LoadChildrenLanguage(&root);
}

void LogEvent(std::string_view action, std::string_view label, float value) {
  // Looking up the manager can create the system object. If there is still none, the record is
  // dropped.
  if (auto* manager = UiHelper::GetAnalyticsManager()) manager->LogEvent(action, label, value);
}

void LogScene(std::string_view scene) {
  if (auto* manager = UiHelper::GetAnalyticsManager()) manager->LogScene(scene);
}

void LogServerException(std::string_view message, int code, std::string_view url) {
  // This goes through a static function, so reporting a server error does not need the system
  // object.
  analytics::AnalyticsManager::ReportServerException(message, code, url);
}

void Reset() {
  (void)hooked;
  // Only the loose list is emptied here; a registry's ScenesPrefab and the slots of the system
  // object are left alone.
  LooseScreens().clear();
  SceneHelper::Reset();
  ViewBase::ResetState();
  GoBack::Reset();
  CanvasHelper::ResetState();
  LoadingOverlayPrefab::Reset();
  ShowPopUp::DontDestroyIfExists = false;
  PopUpLauncherQueue::ResetState();
  ReloadData::ResetState();
  Header::ResetState();
}

}  // namespace core::links
