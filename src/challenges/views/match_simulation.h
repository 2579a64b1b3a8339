#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/view_base.h"

// The match replay: one play of the result every 0.05 s (clock, scores, quarter and its
// lights), a skip button from the second quarter on, then the result handed to the action that
// started the match. The home block always holds the local team; the user's side is blue.
namespace Views::challenges {

class ObjViewMatchSimulation : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Time;
  engine::Handle<engine::Object> MyShield;
  engine::Handle<engine::Object> OppoenetShield;
  engine::Handle<engine::Label> HomeName;
  engine::Handle<engine::Image> HomeImage;
  engine::Handle<engine::Object> HomeShieldBlock;
  engine::Handle<engine::Label> HomeScore;
  engine::Handle<engine::Label> AwayName;
  engine::Handle<engine::Image> AwayImage;
  engine::Handle<engine::Object> AwayShieldBlock;
  engine::Handle<engine::Label> AwayScore;
  engine::Handle<engine::Label> Quarter;
  engine::Handle<engine::Image> ImageQ1;
  engine::Handle<engine::Image> ImageQ2;
  engine::Handle<engine::Image> ImageQ3;
  engine::Handle<engine::Image> ImageQ4;
  engine::Handle<engine::Label> BottomPanelTextLeft;
  engine::Handle<engine::Label> BottomPanelTextCenter;
  engine::Handle<engine::Label> BottomPanelTextRight;
  engine::Handle<::core::buttons::CustomButton> SkipButton;
  ENGINE_FIELDS(Time, MyShield, OppoenetShield, HomeName, HomeImage, HomeShieldBlock, HomeScore,
                AwayName, AwayImage, AwayShieldBlock, AwayScore, Quarter, ImageQ1, ImageQ2, ImageQ3,
                ImageQ4, BottomPanelTextLeft, BottomPanelTextCenter, BottomPanelTextRight,
                SkipButton)
};

class ObjTriggerChangePlayer : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> PlayerName;
  engine::Handle<engine::Label> PlayerStats;
  engine::Handle<engine::Object> PlayerContent;
  ENGINE_FIELDS(PlayerName, PlayerStats, PlayerContent)
};

// Layout material of the replay; nothing calls it.
class TriggerChangePlayer : public ::core::ObjViewBase {
 public:
  engine::Handle<challenges::ObjTriggerChangePlayer> ObjTriggerChangePlayer;
  ENGINE_FIELDS(ObjTriggerChangePlayer)
  void ChangePlayer();
};

class MatchSimulation : public ::core::ViewBase {
 public:
  using FinishAction =
      std::function<void(const repositories::challenges::objects::ObjChallengeSimulated&)>;
  static inline repositories::challenges::objects::ObjChallengeSimulated ObjChallengeSimulated;
  static inline FinishAction ActionOnFinish;
  static constexpr double TickSeconds = 0.05;
  static constexpr std::int32_t QuarterSeconds = 720;

  engine::Handle<challenges::ObjViewMatchSimulation> ObjViewMatchSimulation;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewMatchSimulation)

  // (clock - 1) / 720 + 1, truncated toward zero: 0..720 -> 1, 721 -> 2, 2881 -> 5.
  static std::int32_t QuarterOfClock(std::int32_t clock);
  // One tick: the next play on the scoreboard, its quarter, the skip button, the end.
  void RunSimulation();
  // Ends the replay once its last play is shown.
  void BreakSimulation();
  // Stops the ticks and hands the result over, once; the skip button is switched off.
  void SimulationEnded();
  static void ExecActionOnFinish(
      const repositories::challenges::objects::ObjChallengeSimulated& result);

  std::int32_t PlayNumber() const { return _playNumber; }
  bool Ended() const { return _ended; }

 protected:
  void OnEnableView() override;

 private:
  void BottomPanel();
  void ConfigSkipButton();
  void SetTeamAsHomeOrAway();
  void InitializeView();
  void AddQuarter(std::int32_t quarter);
  std::int32_t GetCurrentQuarter() const;
  void ShowFinalScores();

  std::int32_t _playNumber = 0;
  std::int32_t _currentQuerter = 0;
  bool _isOverTime = false;
  bool _ended = false;
  engine::TimerId _ticks = 0;
};

}  // namespace Views::challenges
