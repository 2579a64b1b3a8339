/*
 * Keeps two parallel stacks, scenes and tabs, and walks back through them. AddScene pushes onto
 * both, and Go takes the top scene, pops both, sets the starting tab and asks SceneHelper for the
 * scene. A custom action set with StopGoAndRunAction takes over Go until it is removed. The stacks
 * and the action are static, so they outlive any one GoBack object; the close-app question alone
 * belongs to an instance.
 */
#include "ui_kit/go_back.h"

#include <algorithm>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scenes.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/core/uncaught.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/confirm_close_app.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace core {
namespace {

// The question's one button.
void LoadCloseAppButton(engine::Object& button, ShowPopUp& popUp) {
  auto* custom = button.GetOrAddBehaviour<buttons::CustomButton>();
  custom->Load("close", configs::Colors::RedButton, true);
  custom->SetAction<Actions::home::ConfirmCloseApp>()->ShowPopUp = &popUp;
}

}  // namespace

void GoBack::PreventCacheGoBackScenes(const std::string& scene) {
  const bool listed =
      std::find(GoBackPrevention.begin(), GoBackPrevention.end(), scene) != GoBackPrevention.end();
  // A match anywhere in the name counts: with "step" listed, a scene called "step2" is refused
  // too.
  const bool contains =
      std::any_of(GoBackPreventionWithString.begin(), GoBackPreventionWithString.end(),
                  [&](const std::string& s) { return scene.find(s) != std::string::npos; });
  if (listed || contains) throw exceptions::NotToGoBackException();
}

void GoBack::AddScene(const std::string& scene) {
  try {
    // Checked before anything changes, so a refused scene leaves both stacks as they were.
    PreventCacheGoBackScenes(scene);
    // Home empties the history and is then pushed itself, which leaves it as the single entry.
    if (scene == configs::Scenes::Home) CleanUp();
    _previousTab.push_back(SceneHelper::CurrentTab);
    try {
      _pageBack.push_back(scene);
    } catch (...) {
      _previousTab.pop_back();  // the two stacks grow together or not at all
      throw;
    }
  } catch (const exceptions::NotToGoBackException&) {
    // A screen the back button never returns to.
  } catch (...) {
    // Reported, not rethrown: the caller goes on with its screen change, and this scene is just
    // missing from the history.
    engine::ReportUncaught("go back: recording " + scene);
  }
}

void GoBack::Go() {
  if (_stopGo) {
    if (_customAction) {
      // Runs a copy, since the action may clear or replace _customAction, which would destroy the
      // function while it is running.
      auto action = _customAction;
      action();
    }
    return;
  }
  if (_customAction) {
    auto action = _customAction;
    action();
  }
  // The target must be read before RemoveCurrentScene pops it. With an empty history it is home,
  // and the starting tab becomes 0.
  const std::string target = GetScene();
  RemoveCurrentScene();
  SetSceneStartingTab();
  SceneHelper::GoBackScene(target, false);
}

std::string GoBack::GetScene() {
  return _pageBack.empty() ? std::string(configs::Scenes::Home) : _pageBack.back();
}

void GoBack::RemoveCurrentScene() {
  if (!_pageBack.empty()) _pageBack.pop_back();
  if (!_previousTab.empty()) _previousTab.pop_back();
}

void GoBack::SetSceneStartingTab() {
  SceneHelper::CurrentTab = _previousTab.empty() ? 0 : _previousTab.back();
}

void GoBack::SetLastTab(int lastTab) {
  // Overwrites the newest tab without pushing, so the stacks keep equal length.
  if (!_previousTab.empty()) _previousTab.back() = lastTab;
}

void GoBack::CleanUp() {
  _previousTab.clear();
  _pageBack.clear();
}

void GoBack::StopGoAndRunAction(std::function<void()> action) {
  _stopGo = true;
  _customAction = std::move(action);
}

void GoBack::EnableGoAndoRemoveCustomAction() {
  _stopGo = false;
  _customAction = nullptr;
}

void GoBack::CustomActionBeforeChangeView() {
  if (_customAction) {
    auto action = _customAction;
    action();
  }
}

void GoBack::OpenCloseAppPopUp() {
  if (ShowPopUp* open = _question.Get(); open && open->GetPopUpInstantiated() != nullptr) return;
  ShowPopUp* popUp = _question.Get();
  if (!popUp) popUp = AddBehaviour<ShowPopUp>();
  // Kept even when the template is missing below, so the next request reuses this owner and does
  // not add another.
  _question = popUp;
  engine::TemplateRef source = links::RegistryTemplate(configs::Prefabs::AreYouSureCloseApp::Name);
  if (!source) {
    engine::LogError("back: no AreYouSureCloseApp template");
    return;
  }
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (content == nullptr) return;
  content->SetName(std::string(configs::Prefabs::AreYouSureCloseApp::Name));
  if (engine::Object* message =
          content->FindDeepChild(configs::Prefabs::AreYouSureCloseApp::MessageText)) {
    if (auto* label = message->GetBehaviour<engine::Label>())
      label->SetText(links::Translate("closeApp", true));
  }
  if (engine::Object* button =
          content->FindDeepChild(configs::Prefabs::CustomButton::BtnBackground))
    LoadCloseAppButton(*button, *popUp);
  popUp->Open(content);
}

// Unlike CleanUp, this also gives the back key back to normal navigation.
void GoBack::Reset() {
  CleanUp();
  _stopGo = false;
  _customAction = nullptr;
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::GoBack, "core.GoBack")
ENGINE_REGISTER_BEHAVIOUR(core::GoBackBtn, "core.GoBackBtn")
