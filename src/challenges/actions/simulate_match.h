#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "game_order/server/posts.h"
#include "season/objects/obj_game_result.h"
#include "ui_kit/action_base.h"

// The "play" buttons of every match: gather the opponent, the match's game order and the chosen
// warm-ups and intensifiers (intensifiers first), check the choice, ask the server to simulate
// the match, hand the result to the replay and name the result screen it leads to.
namespace Actions::challenge {

using Selected = std::vector<repositories::challenges::objects::ObjViewWarmUpsSelected>;

class SimulateMatchBase : public core::ActionBase {
 public:
  SimulateMatchBase() { SingleFlight = true; }
  std::string Type;
  bool AreWarmUpsNeeded = true;
  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> ObjChallengeConfig;
  std::int32_t SchedulerCentralId = 0;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Type, AreWarmUpsNeeded, ObjChallengeConfig,
                          SchedulerCentralId)

  virtual repositories::challenges::objects::ObjSimulationTeamInfo GetObjToSimulate();
  virtual void CallbackOk(const repositories::challenges::objects::ObjChallengeSimulated& r) = 0;
  virtual void CallbackKo() = 0;
  virtual void SetType() = 0;

  // Passes with at least one item, or when no item is needed; raises NoWarmUpsSelectedException.
  void CheckWarmUpsSelected(const Selected& selected) const;
  virtual Selected GetFullWarmUpsAndIntensifiersList();
  void LogSelectedWarmUps(const Selected& selected);
  // The click without the button framework's own step (the countdown's end).
  void Run() { OnClickAction(); }

 protected:
  void OnClickAction() override;
  void Simulate(const repositories::challenges::objects::ObjSimulationTeamInfo& info);
};

class SimulateMatchBattle : public SimulateMatchBase {
 public:
  repositories::challenges::objects::ObjSimulationTeamInfo GetObjToSimulate() override;
  void CallbackOk(const repositories::challenges::objects::ObjChallengeSimulated& r) override;
  void CallbackKo() override;
  void SetType() override { Type = "BATTLE"; }
  Selected GetFullWarmUpsAndIntensifiersList() override;
  static void UpdateWarmUpsAndIntensifiers();
  // The end of the replay by match type: the battle result, or for one player the box score
  // first and then the challenge result (a failed box score leaves its tab empty).
  static void GoToResultOf(const std::string& type,
                           const repositories::challenges::objects::ObjChallengeSimulated& r);
  static void GetGameBoxScore(std::int32_t gameSimulationId,
                              repositories::challenges::objects::ObjChallengeSimulated result);
  static void SetDataInResultScene(
      const repositories::challenges::objects::ObjChallengeSimulated& result,
      const std::optional<repositories::regularSeason::objects::ObjGameBoxScore>& boxScore);
  static void UpdateInfo();
};

class SimulateMatchBattleRevenge : public SimulateMatchBattle {
 public:
  void SetType() override { Type = "BATTLEREVENGE"; }
};

class SimulateMatchOnePlayer : public SimulateMatchBattle {
 public:
  void SetType() override { Type = "ONEPLAYER"; }
};

class SaveToSimulateMatchRegularSeason : public SimulateMatchBattle {
 public:
  void CallbackOk(const repositories::challenges::objects::ObjChallengeSimulated& r) override;
  void SetType() override { Type = "REGULARSEASON"; }
  // The failure of the save or of the next match's reload: the three steps completed.
  void CallbackKo() override;
  static void GoRegularSeason();

 protected:
  void OnClickAction() override;
};

class SimulateMatchMultiplayer : public SimulateMatchBase {
 public:
  std::string TypeToSend = "MULTIPLAYER";
  ENGINE_FIELDS_WITH_BASE(SimulateMatchBase, TypeToSend)

  void CallbackOk(const repositories::challenges::objects::ObjChallengeSimulated& r) override;
  void CallbackKo() override;
  void SetType() override { Type = TypeToSend; }
  static void UpdateWarmUpsAndIntensifiers();
};

}  // namespace Actions::challenge
