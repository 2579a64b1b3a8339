#include "ui_kit/view_base.h"

#include <string>

#include "app_core/app.h"
#include "app_core/configs/custom_action_buttons.h"
#include "app_core/configs/scenes.h"
#include "app_core/configs/view_names.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/load_language.h"
#include "app_core/system_references/system_references.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/back_key.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "ui_kit/canvas_helper.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/menus/button_loaders.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace core {
namespace {

// The frame in which a back press was last handled: one press, one step back.
int64_t backHandledFrame = -1;

bool IsCloseAppScene(const std::string& scene) {
  return scene == configs::Scenes::Home || scene == configs::Scenes::SignUpSelect ||
         scene == configs::Scenes::Login;
}

}  // namespace

void ViewBase::SetSystemConfig() {
  if (!App::SystemReferences) GetOrAddBehaviour<SystemReferencesLoader>();
  links::SetHeaderFooter(Header.Get(), Footer.Get());
  links::SetCurrentView(this);
}

void ViewBase::GetFooter() {
  FooterCanvas = links::CurrentFooter();
}

void ViewBase::LoadLanguages() {
  GetOrAddBehaviour<LoadLanguage>()->LoadViewLanguage();
}

void ViewBase::LoadTabs() {
  if (!MenuTabSecundary) {
    // Screens without secondary tabs start on tab 0.
    SceneHelper::CurrentTab = 0;
    GoBack::SetLastTab(0);
    if (!MenuTabPrimary) return;
    auto loaders = GetObject().GetBehavioursInChildren<ButtonLoaderPrimary>();
    if (loaders.empty()) {
      engine::LogError("tabs: " + GetObject().Name() +
                       " has a primary menu and no ButtonLoaderPrimary");
      return;
    }
    loaders.front()->MenuPrimarySelected = MenuPrimarySelected;
    loaders.front()->Load(*MenuTabPrimary);
    return;
  }
  using Names = configs::ViewNames::Scene;
  ButtonLoaderSecondary* last = nullptr;
  // Every panel carries its own copy of both bars, each built from the full lists.
  for (const auto& option : *MenuTabSecundary) {
    using Find = TransformDeepChildExtension;
    engine::Object* panel = Find::FindDeepChild(&GetObject(), option.TabName);
    engine::Object* secondary = Find::FindDeepChild(panel, Names::SecondaryButtonsParent);
    auto* loader = secondary ? secondary->GetBehaviour<ButtonLoaderSecondary>() : nullptr;
    if (loader == nullptr) {
      engine::LogError("tabs: panel " + option.TabName + " of " + GetObject().Name() +
                       " has no ButtonLoaderSecondary");
      return;
    }
    loader->TabNumberToShow = SceneHelper::CurrentTab;
    loader->Load(*MenuTabSecundary);
    if (engine::Object* primary = Find::FindDeepChild(panel, Names::PrimaryButtonsParent)) {
      if (auto* p = primary->GetBehaviour<ButtonLoaderPrimary>(); p && MenuTabPrimary) {
        p->MenuPrimarySelected = MenuPrimarySelected;
        p->Load(*MenuTabPrimary);
      }
    }
    last = loader;
  }
  if (last != nullptr) last->SetActiveTab();
}

void ViewBase::SafeArea() {
  CanvasHelper::Renew(links::ScreenCanvas());
}

void ViewBase::ResumeCountdowns() {
  for (auto* countdown : GetObject().GetBehavioursInChildren<Views::core::RemainingTimeMinified>())
    countdown->Resume();
}

void ViewBase::OpenView() {
  ++_showing;
  SetSystemConfig();
  DisableMobileInput();
  DisableMultiTouch();
  if (LoadSnapShot) {
    LoadSnapShot = false;
    // Shown again as it was left: its countdowns go on, those a counter-stop event froze too.
    ResumeCountdowns();
  } else {
    SafeArea();
    try {
      LoadView();
    } catch (const exceptions::DependencesNotLoadedException& e) {
      // Data the screen reads is missing and its reload failed: the screen stays as far as it
      // got, the loading ends, and the player is told once (the failed request's own pop-up
      // when it showed one). Nothing is left for the frame to catch.
      engine::LogWarning("screen " + GetObject().Name() +
                         " opened without its data: " + e.Detail());
      LoadingOverlayPrefab::Close();
      if (!repositories::ServerConexion::ErrorPopUpLauncher::IsOpen())
        repositories::ServerConexion::ErrorPopUpLauncher::Open({0, e.what(), ""}, e);
    } catch (...) {
      // A screen that failed to fill itself is still the screen shown: the back key answers.
      SceneLoaded = true;
      throw;
    }
  }
  SceneLoaded = true;
}

void ViewBase::LoadView() {
  GetOrAddBehaviour<ReloadData>();
  PreOnEnable();
  GetFooter();
  LoadLanguages();
  LoadTabs();
  OnEnableView();
}

void ViewBase::Update() {
  CheckBackKey();
  // Nothing more to do until the key goes down again.
  engine::PauseUntilBackKey(*this);
}

void ViewBase::CheckBackKey() {
  if (!engine::Ui::BackDown()) return;
  // Only the current screen answers the key, and only once per frame: a screen laid over
  // another must not make one press go back twice.
  if (links::CurrentView() != this) return;
  if (backHandledFrame == engine::Time::Frame()) return;
  if (!SceneLoaded) return;
  const std::string scene = SceneHelper::CurrentSceneName();
  if (scene.find(configs::Scenes::StepX) != std::string::npos) return;
  backHandledFrame = engine::Time::Frame();
  // The pop-up on top goes first, whoever opened it, as its backdrop would close it: one per
  // press. Leaving would leave it, kept across scene loads, over the next screen, and the
  // close-app question is for home with nothing over it.
  if (ShowPopUp::CloseTopmost()) return;
  if (IsCloseAppScene(scene)) {
    GetOrAddBehaviour<GoBack>()->OpenCloseAppPopUp();
  } else {
    GoBack::Go();
  }
}

void ViewBase::ResetState() {
  SceneLoaded = false;
  LoadSnapShot = false;
  backHandledFrame = -1;
}

void StretchOverParent(engine::Object& o) {
  using B = configs::CustomActionButtons;
  o.transform.localPosition = {0, 0, 0};
  engine::RectTransform rt = engine::RectTransform::Of(o);
  rt.SetAnchors({B::AnchorMin.X, B::AnchorMin.Y}, {B::AnchorMax.X, B::AnchorMax.Y});
  rt.SetOffsetMin({B::OffsetMin.X, B::OffsetMin.Y});
  rt.SetOffsetMax({B::OffsetMax.X, B::OffsetMax.Y});
  o.transform.localScale = {1, 1, 1};
  if (o.Parent() == nullptr) {
    if (auto* canvas = o.GetBehaviour<engine::Canvas>()) {
      engine::Canvas* main = engine::Canvas::Main();
      canvas->SetPixelSize(main && main != canvas ? main->PixelSize() : canvas->PixelSize());
    }
  }
}

void PrefabBase::LoadLanguages() {
  links::TranslateLabels(GetObject());
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ViewBase, "core.ViewBase")
ENGINE_REGISTER_BEHAVIOUR(core::PrefabBase, "core.PrefabBase")
ENGINE_REGISTER_BEHAVIOUR(core::ObjViewBase, "core.ObjViewBase")
