#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "game_order/views/load_match_line_up.h"
#include "game_order/views/match_settings.h"
#include "tutorial/views/step_tutorial_base.h"
#include "ui_kit/send_to_front.h"

// Sign-up scene 5: the match settings of the first battle on the built-in configuration with the
// club's own squad and best game order; nothing is saved or sent.
namespace Views::tutorial {

// The configuration record (the screen names its static copy the same).
using CannedConfig = repositories::challenges::objects::ObjChallengeConfig;

// The line-up step of the tutorial: its button reads "play".
class LoadMatchLineUpTutorial : public Views::matchSettings::LoadMatchLineUp {
 public:
  Actions::matchSettings::LoadTabMatchSettingsBase* LoadTab() override;
};

class ObjViewBattleForTeamAdaptor : public ::core::ObjViewBase {
 public:
  engine::Handle<Views::tutorial::LoadMatchLineUpTutorial> LoadMatchLineUp;
  ENGINE_FIELDS(LoadMatchLineUp)
};

class BattleForTeam1MatchSettingsAdaptor : public Views::matchSettings::MatchSettings {
 public:
  engine::Handle<Views::tutorial::ObjViewBattleForTeamAdaptor> ObjViewBattleForTeamAdaptor;
  ENGINE_FIELDS_WITH_BASE(Views::matchSettings::MatchSettings, ObjViewBattleForTeamAdaptor)

  // The built-in configuration (its battle number) with the club as the user team.
  CannedConfig SetChallengeConfig(int battle, std::string_view opponentName);
  void Load();
  void GoToMatchSettings(CannedConfig config);

 protected:
  void OnEnableView() override;
  void OnDisable() override;
  virtual CannedConfig GetObjChallengeConfig();
  virtual void ActionOverUserTeam(repositories::team::objects::ObjTeamInfo& team);
  virtual void ActionOverSlotPlayers(engine::Object* slot,
                                     const repositories::gameOrder::objects::ObjLineUpPlayer& p);
};

class ObjViewBattleForTeam1MatchSettings : public ObjViewTutorialStepBase {
 public:
  std::vector<engine::Handle<Views::tutorial::SendToFront>> SendToFronts;
  engine::Handle<engine::Object> RivalTabHightlight;
  engine::Handle<engine::Object> LineupTabHightlight;
  engine::Handle<engine::Object> ShowLineUp;
  engine::Handle<Views::tutorial::SendToFront> HandShowLineUp;
  engine::Handle<engine::Object> TabMatchLineUp;
  engine::Handle<engine::Object> GoNextStep;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, SendToFronts, RivalTabHightlight,
                          LineupTabHightlight, ShowLineUp, HandShowLineUp, TabMatchLineUp,
                          GoNextStep)
};

class BattleForTeam1MatchSettingsTutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 5;
  engine::Handle<Views::tutorial::ObjViewBattleForTeam1MatchSettings>
      ObjViewBattleForTeam1MatchSettings;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewBattleForTeam1MatchSettings)

  void Init() override;
  void SubStep1();
  void SubStep2();
  // The lock took the wizard's own tab switches with the other buttons: one frame later the rival
  // step opens, its tab still locked.
  static engine::Routine RearmSteps();
  // Switches to the loader's step; with keepTab its tab stays live (the step the lesson leads
  // to), otherwise it stays locked.
  static void OpenStep(Views::matchSettings::LoadMatchBase& loader, bool keepTab);
  // The line-up step, where the lesson leads; its tab the only live one.
  static void OpenLineUp(Views::tutorial::ObjViewBattleForTeam1MatchSettings& view);

 protected:
  void LoadSteps() override;
};

}  // namespace Views::tutorial
