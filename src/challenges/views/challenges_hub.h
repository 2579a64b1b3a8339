#pragma once

#include "app_core/scene_agent_base.h"
#include "challenges/objects/obj_challenge_levels.h"
#include "challenges/views/challenges_lives.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The challenges hub: the multiplayer search with its price, the protection time it costs, the
// one-player entry with the lives widget and the tournament that is coming soon. It is filled
// only after a fresh read of the warm-ups.
namespace core::buttons {
class CustomButton;
class CustomButtonIcon;
}  // namespace core::buttons

namespace Views::challenges {

class LoadChallenges;

class LoadConfigChallengeAccess : public ::core::SceneAgentBase {};

class ObjViewMultiplayerChallenge : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::challenges::LoadChallenges> LoadChallenges;
  engine::Handle<Views::challenges::LoadConfigChallengeAccess> LoadConfigChallengeAccess;
  engine::Handle<engine::Object> TeamFinderButtonContainer, SinglePlayerPlayButtonContainer,
      ChallengeCostTimeBlock;
  engine::Handle<engine::Label> ChallengeCostTimeNumber;
  engine::Handle<Views::challenges::LoadChallengesLives> LoadChallengesLives;
  engine::Handle<engine::Object> MultiplayerInfoContainer;
  ENGINE_FIELDS(LoadChallenges, LoadConfigChallengeAccess, TeamFinderButtonContainer,
                SinglePlayerPlayButtonContainer, ChallengeCostTimeBlock, ChallengeCostTimeNumber,
                LoadChallengesLives, MultiplayerInfoContainer)
};

class ObjViewTournamentMultiplayer : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Title, Content;
  ENGINE_FIELDS(Title, Content)
};

class ObjViewChallenge : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ChallengeMultiplayer, TournamenteMultiplayer;
  engine::Handle<Views::challenges::ObjViewTournamentMultiplayer> ObjViewTournamentMultiplayer;
  ENGINE_FIELDS(ChallengeMultiplayer, TournamenteMultiplayer, ObjViewTournamentMultiplayer)
};

class LoadChallenges : public ::core::SceneAgentBase {
 public:
  void Load(ObjViewMultiplayerChallenge& view,
            const repositories::challenges::objects::ObjChallengeCost& cost);
  void Run();
  void CreateAndSetupButtons();
  void CreateMultiplayerButton();
  // The search action on the search button, then its gate.
  void SetMultiplayerButton(::core::buttons::CustomButtonIcon& button);
  void SetMultiplayerBtnAction();
  void CreateOnePlayerButton();
  // The way to the one-player map on the play button, then its gate.
  void SetOnePlayerButton(::core::buttons::CustomButton& button);
  void SetOnePlayerBtnAction();
  void SetTimeCost();
  void SetLives();

  engine::Handle<ObjViewMultiplayerChallenge> _objViewMultiplayerChallenge;
  repositories::challenges::objects::ObjChallengeCost _objChallengeCost;

 protected:
  void OnEnable() override;

 private:
  bool _handedOver = false;
};

class Challenges : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<Views::challenges::ObjViewChallenge> ObjViewChallenge;
  engine::Handle<Views::challenges::ObjViewMultiplayerChallenge> ObjViewMultiplayerChallenge;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewChallenge, ObjViewMultiplayerChallenge)

  void UpdateWarmUpsInfo();
  // The filling once the warm-ups are read (the base's LoadView is the screen sequence).
  void LoadChallengesView();
  void TournamentMultiplayer();

 protected:
  void OnCreate() override;
  void OnEnableView() override;

 private:
  repositories::challenges::objects::ObjChallengeCost _objChallengeCost;
};

}  // namespace Views::challenges
