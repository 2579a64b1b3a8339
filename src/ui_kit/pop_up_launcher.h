#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "ui_kit/pop_ups.h"

// The start-up pop-ups, one at a time and in a fixed order, each kind at most once per run
// until ResetPopUps; none while the time block holds.
namespace core {

// One start-up pop-up. Load decides whether it is due: if so it opens OpenShowPopUp(); if not
// it calls DestroyCreatePopUp so that the queue moves on. Its destruction, for any reason, lets
// the next launcher start.
class PopUpLauncherBase : public SceneAgentBase {
 public:
  engine::Handle<core::ShowPopUp> ShowPopUp;

  virtual void Load() = 0;
  virtual void OnDestroyAction(std::function<void()> action) {
    _onDestroyActions = std::move(action);
  }
  // Runs the extra action, then removes the launcher's pop-up and the launcher.
  void DestroyCreatePopUp();
  // Waits a frame, then Load; a launcher destroyed meanwhile does nothing.
  engine::Routine Check();

 protected:
  // The launcher's own pop-up, closing with DestroyCreatePopUp. Adding it replaces an open
  // general pop-up, so a launcher asks for it only once it knows it has something to show.
  core::ShowPopUp* OpenShowPopUp();
  // For a launcher that shows several pop-ups at once: one more owner, to be opened with
  // OpenStacked over the earlier ones. Each closes on its own (its backdrop, its buttons, the
  // back key) without taking the others; the launcher ends when the last of them has closed.
  // The first one, as OpenShowPopUp's, replaces an open general pop-up.
  core::ShowPopUp* AddStackedShowPopUp();
  void OnDestroy() override;

 private:
  void StackedClosed();

  std::function<void()> _onDestroyActions;
  std::vector<engine::Handle<core::ShowPopUp>> _stacked;
  bool _ending = false;
};

class PopUpLauncherQueue : public SceneAgentBase {
 public:
  // A launcher kind: its full class name ("Views.home.LoadRecurrenceDay") and how it is added
  // to the queue's object.
  struct LauncherKind {
    std::string FullName;
    std::function<PopUpLauncherBase*(engine::Object&)> Add;
  };
  // The kinds in queue order. Each feature adds its launcher at start-up; tests put fakes in.
  static std::vector<LauncherKind>& Launchers();
  // The queue order of the game's launchers, by full name.
  static constexpr std::array<std::string_view, 3> KindOrder = {
      "Views.home.LoadRecurrenceDay", "Views.home.ShowRatingPopUp", "Views.home.ShowOffersPopUp"};
  // Puts a kind into Launchers() at its place in KindOrder (whatever order the features
  // register in); a kind not in KindOrder goes last.
  static void AddLauncher(LauncherKind kind);

  // No start-up pop-up is running.
  static inline bool PopUpReadyToLaunch = false;
  // Seconds the block lasts, on the game clock.
  static constexpr double BlockSeconds = 300;

  // Forgets which kinds were started in this run.
  static void ResetPopUps();
  // Blocks every launcher for BlockSeconds of game time from now, whatever the number of
  // queues alive; a running launcher goes on.
  static void DisablePopUpsForTime();
  static bool IsBlocked();
  // Kinds started in this run, in order; none before the first queue was built.
  static const std::optional<std::vector<std::string>>& StartedKinds() {
    return _coroutinesExecutedString;
  }
  // Engine resets.
  static void ResetState();
  // The queues waiting for the flag above or a new fill look again in their next Update.
  static void WakeAll();

  // One frame after it starts: adds one launcher of each kind, in order, and makes the queue
  // ready.
  engine::Routine InitQueue();

 protected:
  // At most one launcher starts per frame: the first whose kind has not started in this run.
  void Update() override;

 private:
  struct Entry {
    std::string Kind;
    engine::Handle<PopUpLauncherBase> Launcher;
  };
  // Pauses the Update until WakeAll.
  void Wait();

  std::optional<std::vector<Entry>> _coroutines;
  static inline std::vector<engine::Handle<PopUpLauncherQueue>> _waiting;
  static inline std::optional<std::vector<std::string>> _coroutinesExecutedString;
  // The game time until which the block holds.
  static inline std::optional<double> _blockedUntil;
};

}  // namespace core
