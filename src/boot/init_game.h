#pragma once

#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Canvas;
}
namespace Views {
class ProgressBar;
}

// Start-up: the boot scene "loadGame" brings the game from nothing to its first screen.
//
// Network check, store reset and the three public slots, then every frame the count of the
// watched store slots on the bar; the session check once the public slots are filled, every
// loader group at once after log-in, and "home" (or the sign-up tutorial's step scene) once
// all watched slots are in.
namespace core {

class ObjViewPreloadAssets;

class InitGame : public SceneAgentBase {
 public:
  static constexpr std::string_view Waiting = "waiting";
  static constexpr std::string_view Ongoing = "ongoing";
  static constexpr std::string_view Logged = "logged";
  static constexpr std::string_view DataLoaded = "dataLoaded";
  static constexpr std::string_view NoInternetText = "No internet connection";

  // Set in the boot scene's template.
  engine::Handle<Views::ProgressBar> ProgressBar;
  engine::Handle<core::ObjViewPreloadAssets> ObjViewPreloadAssets;
  engine::Handle<engine::Canvas> Canvas;
  ENGINE_FIELDS(ProgressBar, ObjViewPreloadAssets, Canvas)

  // Reloads standings, schedule and season statistics (the groups Standing, Scheduler and
  // SeasonStats, in this order).
  static void UpdateDataAfterSimulation();

  static const std::string& Status() { return _status; }
  // The frame's count: filled watched slots plus App::ErrorsToIgnore. The purchase controller
  // counts once the purchase set-up has reported, success or not.
  static int CountLoaded();
  // The three public slots (user language, texts, errors) are filled.
  static bool PublicSlotsFilled();

  // The boot scene: registered under "loadGame", built from the template "scenes/loadGame".
  static void RegisterBootScene();

 protected:
  void Start() override;
  void Update() override;

 private:
  void InitializeGame();
  void OnInternetUnavailable();
  void StartSessionCheck();
  void CheckSessionOk();
  engine::Routine OpenLoading();
  engine::Routine LoadGameLogged();

  static inline std::string _status;
  bool _barReady = false;
  bool _sessionCheckStarted = false;
  bool _closingStarted = false;
};

}  // namespace core
