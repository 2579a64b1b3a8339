/*
 * Brings the current screen up to date when the app returns from a pause. OnPause stores the time;
 * OnResume restarts the pop-up queue, applies scene redirects and, after a long enough absence,
 * sends a fixed list of loaders. Their answers share one counter, and the last one may load the
 * scene again. Both entry points do nothing unless this object carries the current view.
 */
#include "ui_kit/reload_data.h"

#include <array>
#include <exception>
#include <memory>

#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "server/loaders/loaders.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace core {
namespace {

using namespace repositories::ServerConexion;
using utilities::DateHelper;

// In the order they are sent.
constexpr std::array<std::string_view, ReloadData::ReloadSteps> kReloadLoaders{
    "ServerDataFacilitiesRepository",
    "ServerDataNotificationsRepository",
    "ServerDataTeamRepository",
    "ServerDataRosterRepository",
    "ServerDataTasks",
    "ServerDataRewards",
    "ServerDataChallengeHistory"};

bool InList(std::string_view scene) {
  for (std::string_view name : ReloadData::_scenesToReload) {
    if (configs::Scenes::SameName(scene, name)) return true;
  }
  return false;
}

}  // namespace

std::int64_t ReloadData::SecondsAway() {
  // A clock set back during the pause gives a negative difference, which counts as no time away.
  const std::int64_t seconds = DateHelper::DiffInSeconds(DateHelper::Now(), _dateTimeAppPaused);
  return seconds < 0 ? 0 : seconds;
}

bool ReloadData::IsCurrentScreen() const {
  ViewBase* current = links::CurrentView();
  // Objects are compared, not behaviours, because the view is a separate behaviour on the same
  // object.
  return current != nullptr && &current->GetObject() == &GetObject();
}

void ReloadData::OnPause() {
  if (!IsCurrentScreen()) return;
  _currentScene = SceneHelper::CurrentSceneName();
  _isPaused = true;
  _dateTimeAppPaused = DateHelper::Now();
}

void ReloadData::OnResume() {
  if (!IsCurrentScreen()) return;
  _currentScene = SceneHelper::CurrentSceneName();
  _isPaused = false;
  if (configs::Scenes::IsPublic(_currentScene)) return;
  if (HandOffPendingPurchases != nullptr) HandOffPendingPurchases();
  StartPopUpQueue();
  // The result is not used: the reload below can follow a redirect, with _currentScene still
  // naming the scene it started from.
  Redirect();
  const std::int64_t away = SecondsAway();
  if (away >= ReloadApp::TimeToReloadData) {
    // A rebuild needs both the longer absence and a listed scene; otherwise the data alone is
    // fetched.
    ReloadBlocks(away >= ReloadApp::TimeToReloadScene && InList(_currentScene));
  }
}

void ReloadData::StartPopUpQueue() {
  bool due = false;
  try {
    due = IsTutorialDone != nullptr && IsTutorialDone("SIGNUP") && IsTutorialDone("HOME");
  } catch (const std::exception& e) {
    // A status that does not read offers nothing (an unlisted type reads as done).
    engine::LogWarning(std::string("resume: no pop-up queue, tutorial status: ") + e.what());
  }
  if (!due) return;
  PopUpLauncherQueue::ResetPopUps();
  PopUpLauncherQueue* queue = GetObject().GetOrAddBehaviour<PopUpLauncherQueue>();
  queue->StartRoutine(queue->InitQueue());
}

bool ReloadData::Redirect() {
  for (const auto& [from, to] : _scenesRedirect) {
    // The first matching row wins.
    if (configs::Scenes::SameName(_currentScene, from)) {
      SceneHelper::LoadScene(std::string(to), true);
      return true;
    }
  }
  return false;
}

void ReloadData::ReloadBlocks(bool rebuild) {
  Loading::Open(1);
  Loading::SetSteps(ReloadSteps);
  if (auto* header = dynamic_cast<ReloadableHeader*>(links::CurrentHeader()))
    header->UpdateHeader();

  // Every answer, success or failure, completes one step; the last one rebuilds the screen
  // from the store the answers have just filled, when it is still the current one.
  auto pending = std::make_shared<int>(ReloadSteps);
  // Copied so that the callback holds nothing of this object, which may be gone when the answers
  // arrive.
  const std::string scene = _currentScene;
  auto answered = [pending, rebuild, scene] {
    Loading::AddStepCompleted();
    // The decrement stands left of the || so that it runs for every answer, even without a
    // rebuild. With two answers left, the first brings the count to 1 and returns; the second
    // reaches 0 and goes on.
    if (--*pending != 0 || !rebuild) return;
    if (!configs::Scenes::SameName(SceneHelper::CurrentSceneName(), scene)) {
      engine::LogInfo("resume: " + scene + " left before the reload ended; not rebuilt");
      return;
    }
    SceneHelper::LoadScene(scene, true);
  };
  // The loaders live with their features, above the kit: they are reached through the table.
  for (std::string_view name : kReloadLoaders) {
    const LoaderInfo* info = FindLoader(name);
    std::shared_ptr<ServerDataRepository> loader = info != nullptr ? info->Make() : nullptr;
    if (loader == nullptr) {
      engine::LogError("resume: no loader " + std::string(name));
      // Counts as an answer; otherwise the counter would never reach 0 and the overlay would lack
      // a step.
      answered();
      continue;
    }
    // Both callbacks are set before the request goes out, so an early answer is counted too.
    loader->SetActionOnOk(answered);
    loader->SetActionOnKo(answered);
    // Sends is a set of bits: a loader with Post among them posts, whatever else is set.
    if ((info->Sends & LoaderInfo::Post) != 0) {
      loader->PostToServerGetJson(false);
    } else {
      loader->GetFromServer(false);
    }
  }
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ReloadData, "core.ReloadData")
