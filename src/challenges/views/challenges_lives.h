#pragma once

#include <functional>

#include "app_core/configs/config_types.h"
#include "app_core/scene_agent_base.h"
#include "challenges/objects/obj_challenge_levels.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"

// The access tests of the challenge buttons and the lives widget: the coloured circle with the
// number of lives, the countdown to the next life and the button that buys one with gems.
namespace Views::challenges {

class ChallengesHelper : public ::core::SceneAgentBase {
 public:
  // At least one warm-up or intensifier owned.
  static bool WarmupsOk();
  static bool LivesOk();
  static bool WarmupsAndLivesOk();
  // A one-player button's gating: the warm-ups pop-up first, then the lives pop-up, taking the
  // clicks of `action` while refused.
  static void GateWarmUpsThenLives(engine::Behaviour& action);
};

class ObjViewLives : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> Circle;
  engine::Handle<engine::Label> LivesNumber;
  // Carries the compact countdown.
  engine::Handle<engine::Object> Counter;
  engine::Handle<engine::Object> BuyLiveButtonContainer;
  ENGINE_FIELDS(Circle, LivesNumber, Counter, BuyLiveButtonContainer)
};

class LoadChallengesLives : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::challenges::ObjViewLives> ObjViewLives;
  ENGINE_FIELDS(ObjViewLives)

  void Run();
  void SetCircle();
  void SetCounter();
  // Also the buy button's refresh; in the hub it repeats the one-player button's gating.
  void Reload();

  // Set by the hub: its one-player button's gating, repeated before each redraw.
  std::function<void(LoadChallengesLives&)> OnReload;

  // The circle's colour for `lives` of `maxLives`.
  static configs::Rgba8 CircleColour(std::int32_t lives, std::int32_t maxLives);

 private:
  void ReadLives();
  repositories::challenges::objects::ObjChallengeLives _objChallengeLives;
};

}  // namespace Views::challenges
