#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"
#include "game_order/views/game_order_view.h"
#include "tutorial/views/battle_scenes.h"
#include "tutorial/views/match_settings_scenes.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/scrolls/scroll_helpers.h"

// Sign-up scene 11: the second battle's match settings, where the point guard signed in the
// market sits on the bench and the player drags him onto the point-guard slot. The copy of him
// lives only in the stored roster; nothing is saved or sent.
namespace Views::tutorial {

// Stops the line-up's scroll when the content's bottom body reaches the marker.
class StopScrollToBottom : public ::core::SceneAgentBase, public engine::TriggerHandler {
 public:
  std::function<void()> ExecOnCollision;
  // The one body that counts; none: any area that touches the marker.
  engine::Handle<engine::TriggerArea> Body;

  void OnTriggerEnter(engine::TriggerArea& other) override;
};

class ObjViewBattleForTeam2MatchSettings : public ObjViewBattleForTeam1MatchSettings {
 public:
  engine::Handle<engine::Object> LineUpScrollRect;
  engine::Handle<Views::tutorial::StopScrollToBottom> StopScrollToBottom;
  engine::Handle<engine::Object> Hand;
  engine::Handle<engine::Image> ArrowImage;
  engine::Handle<engine::Object> ArrowItem;
  engine::Handle<engine::Object> ArrowDragInit;
  engine::Handle<engine::Object> ArrowDragEnd;
  engine::Handle<Views::tutorial::SlotPlayerToZoom> StarterPlayer;
  engine::Handle<Views::tutorial::SlotPlayerToZoom> NotStarterPlayer;
  engine::Handle<engine::Image> BackgroundSubStep3;
  engine::Handle<Views::tutorial::SendToFront> SendToFrontHand;
  engine::Handle<Views::tutorial::StepTutorialBase> BattleForTeam2MatchSettingsTutorial;
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;
  ENGINE_FIELDS_WITH_BASE(ObjViewBattleForTeam1MatchSettings, LineUpScrollRect, StopScrollToBottom,
                          Hand, ArrowImage, ArrowItem, ArrowDragInit, ArrowDragEnd, StarterPlayer,
                          NotStarterPlayer, BackgroundSubStep3, SendToFrontHand,
                          BattleForTeam2MatchSettingsTutorial, GameOrderView)
};

class BattleForTeam2MatchSettingsAdaptor : public BattleForTeam1MatchSettingsAdaptor {
 public:
  static constexpr std::int32_t PlayerSendToFront = 777777777;
  static constexpr std::string_view OpponentTeamName2 = Views::tutorial::OpponentTeamName2;

  // The copy of the first roster player appended to the stored roster as the prepared player;
  // false (and logged) when the roster has no player or the market list none.
  static bool AddPlayerToRoster();
  // The first bench entry of the order (position = number of starters) gets the copy; false
  // (and logged) when the order has no such entry.
  static bool AddPlayerToBench(repositories::gameOrder::objects::ObjGameOrder& order);
  // The prepared player's name, abilities and the single position 0 written into `player`.
  static void ModifyPlayer(engine::json::Value& player,
                           const repositories::players::objects::ObjPlayer& prepared);

 protected:
  CannedConfig GetObjChallengeConfig() override;
  void ActionOverUserTeam(repositories::team::objects::ObjTeamInfo& team) override;
  void ActionOverSlotPlayers(engine::Object* slot,
                             const repositories::gameOrder::objects::ObjLineUpPlayer& p) override;

 private:
  bool _notStarterFound = false;
};

class BattleForTeam2MatchSettingsTutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 11;
  static constexpr int SlotsOrder = 20;
  static constexpr int HandsOrder = 21;
  static constexpr float ScrollSpeed = 0.5f;
  static constexpr std::string_view ScrollBottomBody = "ScrollBottomBody";
  static constexpr std::string_view BenchName = "Bench";
  engine::Handle<Views::tutorial::ObjViewBattleForTeam2MatchSettings>
      ObjViewBattleForTeam2MatchSettings;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam2MatchSettings)

  void Init() override;
  void SubStep1();
  void SubStep2();
  void OnLoad3();
  void OnComplete3();
  void OnLoad4();
  // The line-up view built into the screen: its scroll, and the body that meets the marker.
  void BindLineUp();
  void DisableAutoScroll();
  void StartHand();
  void ArrowMovement();
  bool ArrowStopped() const { return _stopArrow; }
  const scenes::ArrowLoop& Arrow() const { return _arrow; }

 protected:
  void LoadSteps() override;

 private:
  engine::Handle<::core::ScrollToPosition> _mover;
  bool _stopArrow = false;
  scenes::ArrowLoop _arrow;
};

}  // namespace Views::tutorial
