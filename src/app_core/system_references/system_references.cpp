/*
 * Sets up the persistent system object and takes it down again. OnCreate publishes the object in
 * App, then fills its handles in a fixed order: analytics, preloaded templates and images,
 * registered extensions, and last a canvas if there is none yet. The loader creates that object
 * only while App has none.
 */
#include "app_core/system_references/system_references.h"

#include <string>
#include <vector>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/configs/prefabs.h"
#include "app_core/dont_destroy_for_request.h"
#include "app_core/system_references/obj_view_preload_assets.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"

ENGINE_REGISTER_BEHAVIOUR(core::SystemReferences, "core.SystemReferences")
ENGINE_REGISTER_BEHAVIOUR(core::SystemReferencesLoader, "core.SystemReferencesLoader")

namespace core {
namespace {

std::vector<SystemReferences::Extension>& Extensions() {
  // A function-local static exists from its first use, so hooks can be added during static
  // initialisation of other translation units.
  static std::vector<SystemReferences::Extension> extensions;
  return extensions;
}

}  // namespace

// A hook has to be added before OnCreate runs; one added later is not called for an object already
// set up.
void SystemReferences::AddExtension(Extension extension) {
  Extensions().push_back(extension);
}

void SystemReferences::OnCreate() {
  // Published before the rest of the setup, so code run from here on can already reach this object
  // through App.
  App::SystemReferences = this;

  if (!AnalyticsManager) {
    AnalyticsManager =
        CheckSceneNodeComponentExtension::AddOrGetComponent<analytics::AnalyticsManager>(
            &GetObject());
  }

  using Preload = configs::Prefabs::PreloadAssets;
  const std::string path = std::string(Preload::Path) + std::string(Preload::Name);
  if (engine::Object* preload = engine::Templates::Instantiate(path, &GetObject())) {
    Images = preload->GetBehaviour<ObjViewPreloadImages>();
    // An Assets handle that is already set wins over the instance's behaviour, while Images is
    // always taken from the instance.
    if (!Assets) Assets = preload->GetBehaviour<ObjViewPreloadAssets>();
    if (!Images) engine::LogError("template " + path + ": no ObjViewPreloadImages on its root");
    if (!Assets) engine::LogError("template " + path + ": no ObjViewPreloadAssets on its root");
  }
  if (ObjViewPreloadAssets* assets = Assets.Get()) {
    assets->RegisterTemplates();
    assets->CheckEntries();
  }

  // Runs after the templates are registered, so hooks can use them, and before the canvas test, so
  // a hook may supply its own canvas.
  for (Extension extension : Extensions()) extension(*this);

  if (!Canvas) {
    engine::Object* canvas = engine::CreateCanvas("Canvas");
    canvas->KeepAcrossScenes();
    Canvas = canvas->GetBehaviour<engine::Canvas>();
    ownCanvas_ = canvas;
  }
}

void SystemReferences::OnDestroy() {
  // Only the canvas made in OnCreate is destroyed; one supplied from elsewhere is left to its
  // owner.
  if (engine::Object* canvas = ownCanvas_.Get()) engine::Destroy(canvas);
  // The slot is cleared only if it still points here, so a late destruction cannot wipe out a
  // successor.
  if (App::SystemReferences.Get() == this) App::SystemReferences = nullptr;
}

void SystemReferencesLoader::OnCreate() {
  if (App::SystemReferences.Get() != nullptr) return;
  engine::Object* object = engine::Object::Create("SystemReferences");
  object->AddBehaviour<SystemReferences>();
  object->AddBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>();
  SystemReferencesObject = object;
}

}  // namespace core
