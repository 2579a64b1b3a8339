#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "season/objects/obj_game_result.h"
#include "ui_kit/view_base.h"

// The quarter-score replay of a multiplayer or revenge challenge: a versus panel and one row per
// quarter every 2 s, then one per overtime period (the first with Q4). The home side is the
// visitor, the user; the away side the local team. The result screen opens once both the 2.5 s
// wait after the last row and the box-score request are done (a failed one included).
namespace Views::challenges {

class ObjViewVersusPanel : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> HomeTeamName;
  engine::Handle<engine::Label> AwayTeamName;
  engine::Handle<engine::Label> HomeTeamScore;
  engine::Handle<engine::Label> AwayTeamScore;
  ENGINE_FIELDS(HomeTeamName, AwayTeamName, HomeTeamScore, AwayTeamScore)
};

class VersusPanel : public ::core::PrefabBase {
 public:
  engine::Handle<challenges::ObjViewVersusPanel> ObjViewVersusPanel;
  ENGINE_FIELDS(ObjViewVersusPanel)
};

class ObjViewRowMatchScorePrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> HomeScore;
  engine::Handle<engine::Label> QuarterText;
  engine::Handle<engine::Label> AwayScore;
  ENGINE_FIELDS(HomeScore, QuarterText, AwayScore)
};

class ObjViewGameSimulation : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> Content;
  engine::Handle<engine::Object> MatchScoreContent;
  engine::TemplateRef RowMatchScorePrefab;
  ENGINE_FIELDS(Content, MatchScoreContent, RowMatchScorePrefab)
};

class ChallengesGameSimulation : public ::core::ViewBase {
 public:
  static inline repositories::challenges::objects::ObjChallengeSimulated ObjChallengeSimulated;
  static constexpr double RowSeconds = 2.0;
  static constexpr double ResultWaitSeconds = 2.5;

  engine::Handle<challenges::ObjViewGameSimulation> ObjViewGameSimulation;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewGameSimulation)

  void RunQuarter();
  // Hands the result and the box score (none when it failed) to the result screen.
  static void SetDataInResultScene(
      const std::optional<repositories::regularSeason::objects::ObjGameBoxScore>& boxScore);
  static std::int32_t GetQuarterValue(const repositories::regularSeason::objects::ObjGameSumary& s,
                                      const std::string& field);

  bool SimulationEndedFlag() const { return _simulationEnded; }
  std::int32_t HomeTotal() const { return _currrentLocalScore; }
  std::int32_t AwayTotal() const { return _currrentVisitorScore; }

 protected:
  void OnCreate() override;
  void OnEnableView() override;
  virtual void SimulationEnd();
  void EndOnce();

 private:
  void InitializeView();
  void SetTeamsParameters();
  void GetGameBoxScore(std::int32_t gameId);
  void AddOverTime();
  void LoadQ(std::int32_t quarter);
  void LoadOverTime();
  void SetInstance(std::int32_t local, std::int32_t visitor, const std::string& text);
  void OpenResultWhenReady();

  engine::Handle<ObjViewVersusPanel> _objViewVersusPanel;
  std::int32_t _quarter = 1;
  std::int32_t _overTimeCurrent = 0;
  std::int32_t _overTime = 0;
  std::int32_t _currrentLocalScore = 0;
  std::int32_t _currrentVisitorScore = 0;
  bool _simulationEnded = false;
  bool _waitDone = false;
  bool _boxScoreDone = false;
  bool _resultOpened = false;
  engine::TimerId _ticks = 0;
};

// The one-player variant also reloads the lives and the one-player levels at the end.
class ChallengesGameSimulationOnePlayer : public ChallengesGameSimulation {
 protected:
  void SimulationEnd() override;
};

}  // namespace Views::challenges
