#pragma once

#include <string>
#include <string_view>

#include "challenges/objects/obj_challenge_config.h"
#include "challenges/views/battle_result.h"
#include "challenges/views/match_simulation.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "tutorial/views/step_tutorial_base.h"

// The replay and the result of the sign-up tutorial's two battles (scenes 6 and 7, 12 and 13):
// the built-in results, the club as the visitor, the goals met marked.
namespace Views::tutorial {

// The club's name in both battles, and the two opponents'.
inline constexpr std::string_view UserTeamName = "Rookie Team";
inline constexpr std::string_view OpponentTeamName = "Big Ballers";
inline constexpr std::string_view OpponentTeamName2 = "Copper Ravens";

// The result record (the screens name their static copies the same).
using SimulatedResult = repositories::challenges::objects::ObjChallengeSimulated;

// The built-in result of battle 1 or 2 with the club as the visitor and both names set, its
// rewards done as the battle's lesson has them.
SimulatedResult TutorialBattleResult(int battle);

class BattleForTeam1MatchSimulationAdaptor : public Views::challenges::MatchSimulation {
 public:
  static SimulatedResult GetChallengeSimulated() { return TutorialBattleResult(1); }
  // Every reward done except the assists.
  static void AdaptResultObj(SimulatedResult& result);

 protected:
  void OnEnableView() override;
  // When the replay ends: the result to the result screen, then its scene.
  virtual void GoToResult(const SimulatedResult& result);
  virtual SimulatedResult CannedResult() const { return GetChallengeSimulated(); }
  virtual int NextScene() const { return 7; }
};

class BattleForTeam2MatchSimulationAdaptor : public BattleForTeam1MatchSimulationAdaptor {
 public:
  static SimulatedResult GetChallengeSimulated() { return TutorialBattleResult(2); }
  // Every reward done.
  static void AdaptResultObj(SimulatedResult& result);

 protected:
  SimulatedResult CannedResult() const override { return GetChallengeSimulated(); }
  int NextScene() const override { return 13; }
};

class ObjViewBattleForTeam1MatchResult : public ObjViewTutorialStepBase {
 public:
  engine::Handle<engine::Image> MatchResultPoints, FieldThrowsPoints, DefRebPoints,
      ThreeThrowsPoints, StealsPoints, FreeThrowsPoints, BlocksPoints, AstPoints, LosesPoints,
      OfRebPoints, FaultsPoints;
  engine::Handle<engine::Object> AdvicerButton;
  engine::Handle<engine::Object> AdvicerBubble;
  std::string Check = "sprites/Ui#Check";
  std::string Cross = "sprites/Ui#Cross";
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, MatchResultPoints, FieldThrowsPoints,
                          DefRebPoints, ThreeThrowsPoints, StealsPoints, FreeThrowsPoints,
                          BlocksPoints, AstPoints, LosesPoints, OfRebPoints, FaultsPoints,
                          AdvicerButton, AdvicerBubble, Check, Cross)
};

class ObjViewBattleForTeam2MatchResult : public ObjViewBattleForTeam1MatchResult {};

class BattleForTeam1MatchResultAdaptor : public Views::battles::BattleResult {
 public:
  engine::Handle<Views::tutorial::ObjViewBattleForTeam1MatchResult>
      ObjViewBattleForTeam1MatchResult;
  ENGINE_FIELDS_WITH_BASE(Views::battles::BattleResult, ObjViewBattleForTeam1MatchResult)

  // The goal's image: Check when the first reward of that code is done, else Cross.
  void SetPoints(std::string_view code, engine::Image* image);

 protected:
  void OnEnableView() override;
  void LoadPoints() override;
  virtual SimulatedResult CannedResult() const { return TutorialBattleResult(1); }
};

class BattleForTeam2MatchResultAdaptor : public BattleForTeam1MatchResultAdaptor {
 protected:
  SimulatedResult CannedResult() const override { return TutorialBattleResult(2); }
};

class BattleForTeamMatchSimulation : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 6;
  void Init() override;
};

class BattleForTeam2MatchSimulationTutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 12;
  void Init() override;
};

class BattleForTeam1MatchResult : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 7;
  engine::Handle<Views::tutorial::ObjViewBattleForTeam1MatchResult>
      ObjViewBattleForTeam1MatchResult;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam1MatchResult)
  void Init() override;
};

class BattleForTeam2MatchResultTutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 13;
  engine::Handle<Views::tutorial::ObjViewBattleForTeam1MatchResult>
      ObjViewBattleForTeam2MatchResult;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam2MatchResult)
  void Init() override;
};

}  // namespace Views::tutorial
