#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/view_base.h"

// The challenge screens' buttons that ask for a match configuration, buy a life, navigate, or
// explain why a challenge cannot start. A failed configuration leaves the user where he was:
// the server layer has closed the overlay and shown the error.
namespace Actions::challenge {

class ButtonGoChallenges : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

class ButtonGoWarmUps : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

class ButtonGoIntensifiers : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

class SearchTeamToChallenge : public core::ActionBase {
 public:
  SearchTeamToChallenge() { SingleFlight = true; }
  void SetSceneToLoad(std::string scene) { _sceneToLoad = std::move(scene); }
  void GoToChallengeMultiplayerView(const repositories::challenges::objects::ObjChallengeConfig& c);
  static void CallbackKo();

  std::string _sceneToLoad = "challengesMultiplayerSearch";
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, _sceneToLoad)

 protected:
  void OnClickAction() override;
};

class ButtonRevenge : public core::GoBase {
 public:
  std::int32_t TeamId = 0;
  ENGINE_FIELDS_WITH_BASE(core::GoBase, TeamId)
  ButtonRevenge() { Scene = "challengesRevenge"; }

  void GoToChallengeRevengeView(const repositories::challenges::objects::ObjChallengeConfig& c);
  static void CallbackKo();

 protected:
  void TaskOnClick() override;
};

class GetConfigChallengeOnePlayer : public core::ActionBase {
 public:
  GetConfigChallengeOnePlayer() { SingleFlight = true; }
  void SetTeamId(std::int32_t teamId) { _teamId = teamId; }
  void SetMatchOrder(std::int32_t order) { _matchOrder = order; }
  void GoToChallengeConfigView(const repositories::challenges::objects::ObjChallengeConfig& c);
  static void CallbackKo();

  std::int32_t _teamId = 0;
  std::int32_t _matchOrder = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, _teamId, _matchOrder)

 protected:
  void OnClickAction() override;
};

class EndChallengeCreatingWithGems : public core::ActionBase {
 public:
  EndChallengeCreatingWithGems() { SingleFlight = true; }
  // Set by the lives widget to redraw itself.
  std::function<void()> ReloadCounter;
  void BuyOk();
  void ReloadLives();

 protected:
  void OnClickAction() override;
};

// Pop-ups that offer what a challenge is missing; each button closes its pop-up before acting.
class OpenPopUpBuyWarmUps : public core::ActionBase {
 public:
  engine::Object* InstantiateTextPrefab(core::ShowPopUp* popUp);

 protected:
  void OnClickAction() override;
};

class OpenPopUpBuyIntensifiers : public core::ActionBase {
 public:
  engine::Object* InstantiateTextPrefab(core::ShowPopUp* popUp);

 protected:
  void OnClickAction() override;
};

class OpenPopUpBuyLives : public core::ActionBase {
 public:
  engine::Object* InstantiateTextPrefab(core::ShowPopUp* popUp);

 protected:
  void OnClickAction() override;
};

// On the current screen's object, so it outlives the button that asked for it.
class OpenPopUpNoCoins : public core::ActionBase {
 public:
  engine::Object* InstantiateTextPrefab(core::ShowPopUp* popUp);

 protected:
  void OnClickAction() override;
};

class OpenPopUpSelecWarmups : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::challenge
