#include "ui_kit/scene_helper.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "app_core/configs/scenes.h"
#include "app_core/dont_destroy_for_request.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace core {
namespace {

constexpr std::string_view kScenesPrefab = "scenesPrefab/";

// The boot scene's start-up object goes once the first template screen stands (it is known by
// its registered type name, so the kit needs nothing of start-up).
void RemoveBootObject() {
  const engine::BehaviourType* boot = engine::TypeRegistry::Find("core.InitGame");
  if (boot == nullptr) return;
  for (engine::Object* root : engine::Roots()) {
    for (engine::Behaviour* b : root->GetBehavioursInChildren<engine::Behaviour>(false)) {
      if (std::type_index(typeid(*b)) == boot->type && b->IsActiveAndEnabled()) {
        engine::Destroy(&b->GetObject());
        return;
      }
    }
  }
}

// The header of the screen just shown (registered when it opened) shows the menu icon or the
// back button for the new scene name.
void SetMenuIcon() {
  if (auto* header = dynamic_cast<Header*>(links::CurrentHeader())) header->SetMenuIcon();
}

}  // namespace

void SceneHelper::LoadScene(const std::string& sceneName, bool force) {
  if (Hold({sceneName, force, false})) return;
  // A repeat of the request under way changes nothing, the back key included.
  if (!force && _sceneToBeLoaded && *_sceneToBeLoaded == sceneName) return;
  ViewBase::SceneLoaded = false;
  GoBack::AddScene(CurrentSceneName());
  ViewBase::LoadSnapShot = false;
  SetScene(sceneName, force);
}

void SceneHelper::GoBackScene(const std::string& sceneName, bool force) {
  if (Hold({sceneName, force, true})) return;
  // Cleared as a forward request does, so a back press while the target still loads over
  // several frames is not taken as another step back.
  ViewBase::SceneLoaded = false;
  ViewBase::LoadSnapShot = true;
  SetScene(sceneName, force);
}

bool SceneHelper::Hold(Request request) {
  // Started now, the new screen would open under the one still opening, and the scene name
  // would follow whichever finished last.
  if (!_opening) return false;
  _held = std::move(request);
  return true;
}

void SceneHelper::SetScene(const std::string& sceneName, bool force) {
  _opening = true;
  try {
    ShowScene(sceneName, force);
  } catch (...) {
    _opening = false;
    _held.reset();
    throw;
  }
  _opening = false;
  std::optional<Request> held = std::exchange(_held, std::nullopt);
  if (!held) return;
  if (held->back) {
    GoBackScene(held->scene, held->force);
  } else {
    LoadScene(held->scene, held->force);
  }
}

void SceneHelper::ShowScene(const std::string& sceneName, bool force) {
  _sceneToBeLoaded = sceneName;
  if (!force && _prefabLoaded && CurrentSceneName() == sceneName && *_prefabLoaded == sceneName) {
    // Going back to a fresh copy of the same screen (a forced reload): the parked copy
    // replaces the shown one. Otherwise the screen is already shown.
    engine::Object* parked =
        ViewBase::LoadSnapShot ? links::ViewPool()->GetFromPool(sceneName) : nullptr;
    if (parked == nullptr) {
      ViewBase::LoadSnapShot = false;
      ViewBase::SceneLoaded = true;
      return;
    }
    LogScene(sceneName);
    if (engine::Object* shown = _prefabSceneNodeLoaded.Get()) engine::DestroyImmediate(shown);
    ShowParked(sceneName, parked);
  } else if (!CanOpen(sceneName)) {
    RefuseUnknownScene(sceneName);
    return;
  } else {
    LogScene(sceneName);
    SaveSnapshot();
    LoadViewAsync(sceneName);
  }
  if (!IsScenePublic(sceneName) && CheckOnclickTask) CheckOnclickTask(sceneName);
}

std::string SceneHelper::CurrentSceneName() {
  if (_prefabLoaded) return *_prefabLoaded;
  return engine::Scenes::ActiveName();
}

engine::Object* SceneHelper::GetCurrentSceneView() {
  return _prefabSceneNodeLoaded.Get();
}

bool SceneHelper::IsScenePublic(std::string_view sceneName) {
  return configs::Scenes::IsPublic(sceneName);
}

void SceneHelper::LogScene(std::string_view sceneName) {
  links::LogScene(sceneName);
}

void SceneHelper::SaveSnapshot() {
  // A template screen without a view of its own (the wait for a new club) is never parked nor
  // made current: left alone it would stay on the canvas under every later screen.
  if (engine::Object* shown = _prefabSceneNodeLoaded.Get();
      shown != nullptr && shown->GetBehavioursInChildren<ViewBase>(true).empty()) {
    engine::Destroy(shown);
    _prefabSceneNodeLoaded.Reset();
  }
  ViewBase* current = links::CurrentView();
  const std::string name = CurrentSceneName();
  if (current == nullptr || !engine::FindTemplate(links::ScreenTemplates(), name)) return;
  GoBack::CustomActionBeforeChangeView();
  // The custom action may have closed the screen laid over the current one.
  current = links::CurrentView();
  if (current == nullptr) return;
  links::ViewPool()->SendToPool(name, &current->GetObject());
}

void SceneHelper::LoadViewAsync(const std::string& sceneName) {
  if (LoadFromPooling(sceneName)) return;
  if (LoadFromPrefab(sceneName)) return;
  LoadFromScene(sceneName);
}

void SceneHelper::ShowParked(const std::string& sceneName, engine::Object* view) {
  _prefabLoaded = sceneName;
  _prefabSceneNodeLoaded = view;
  view->SetActive(true);
  if (engine::Object* canvas = links::ScreenCanvas()) view->SetParent(canvas, true);
  SetMenuIcon();
  engine::LogInfo("scene loaded: " + sceneName);
}

bool SceneHelper::LoadFromPooling(const std::string& sceneName) {
  if (Pooling::IsExclueded(sceneName) && !ViewBase::LoadSnapShot) return false;
  engine::Object* view = links::ViewPool()->GetFromPool(sceneName);
  if (view == nullptr) return false;
  ShowParked(sceneName, view);
  return true;
}

bool SceneHelper::LoadFromPrefab(const std::string& sceneName) {
  ViewBase::LoadSnapShot = false;
  if (!SetReferences(sceneName)) return false;
  engine::Object* view = InstantiateScene(sceneName);
  if (view == nullptr) return false;
  RemoveBootObject();
  _prefabLoaded = sceneName;
  _prefabSceneNodeLoaded = view;
  view->SetName("View");
  SetMenuIcon();
  // As the engine logs its own scenes: a log shows a run's way through the screens.
  engine::LogInfo("scene loaded: " + sceneName);
  return true;
}

bool SceneHelper::SetReferences(const std::string& sceneName) {
  auto& list = links::ScreenTemplates();
  if (engine::FindTemplate(list, sceneName)) return true;
  const std::string path = std::string(kScenesPrefab) + sceneName;
  if (!engine::Resources::IsSafePath(path) || !engine::Resources::Exists(path, ".json"))
    return false;
  engine::TemplateRef loaded = engine::Templates::Load(path);
  if (!loaded) return false;
  list.push_back(std::move(loaded));
  return true;
}

engine::Object* SceneHelper::InstantiateScene(std::string_view sceneName) {
  engine::TemplateRef source = engine::FindTemplate(links::ScreenTemplates(), sceneName);
  if (!source) return nullptr;
  return engine::Templates::Instantiate(source, links::ScreenCanvas());
}

bool SceneHelper::CanOpen(const std::string& sceneName) {
  // A parked screen came from a template, so the template list covers the pool too.
  return SetReferences(sceneName) || engine::Scenes::IsRegistered(sceneName);
}

void SceneHelper::RefuseUnknownScene(const std::string& sceneName) {
  // The current screen stays; the player sees the error pop-up rather than a screen that never
  // comes.
  engine::LogError("scene not found: " + sceneName);
  _sceneToBeLoaded.reset();
  ViewBase::SceneLoaded = true;
  LoadingOverlayPrefab::Close();
  // A missing screen is no server failure: the pop-up says so in its own words.
  repositories::ServerConexion::ErrorPopUpLauncher::OpenMessage(
      {0, "scene not found: " + sceneName, ""}, "sceneNotAvailable");
}

void SceneHelper::LoadFromScene(const std::string& sceneName) {
  engine::Object* carrier = engine::Object::Create("LoadSceneAsync");
  LoadSceneAsync::NextScene = sceneName;
  carrier->AddBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>();
  carrier->AddBehaviour<LoadSceneAsync>();
  _prefabLoaded.reset();
}

void SceneHelper::Reset() {
  CurrentTab = 0;
  _opening = false;
  _held.reset();
  _sceneToBeLoaded.reset();
  _prefabLoaded.reset();
  _prefabSceneNodeLoaded.Reset();
}

void LoadSceneAsync::Start() {
  core::Loading::Open(1);
  core::Loading::SetSteps(1);
}

void LoadSceneAsync::Update() {
  if (!_mOnce) StartRoutine(LoadingRoutine());
  if (_done && _mAsyncLevel.IsDone()) {
    _done = false;
    core::Loading::AddStepCompleted();
    engine::Destroy(&GetObject());
  }
}

engine::Routine LoadSceneAsync::LoadingRoutine() {
  _mOnce = true;
  co_await engine::NextFrame{};
  _mAsyncLevel = engine::Scenes::Load(NextScene);
  _done = true;
  co_await _mAsyncLevel;
}

}  // namespace core
