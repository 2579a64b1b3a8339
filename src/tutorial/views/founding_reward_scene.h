#pragma once

#include <cstdint>
#include <optional>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "tutorial/views/presentation_scenes.h"
#include "tutorial/views/step_tutorial_base.h"
#include "ui_kit/animations/collect_item.h"

// Sign-up scene 14: the real home screen with the club's season block tells the player which club
// he manages, flies the club's gems into the header and then opens the real home screen.
namespace Views::tutorial {

// Scene 3's home screen (its titles and borders) with the club's season block and round.
class GetTeam1HomeAdaptor : public BattleForTeam1HomeAdaptor {
 protected:
  void OnEnableView() override;
};

class ObjViewGetTeam1Home : public ObjViewTutorialStepBase {
 public:
  engine::Handle<engine::Label> GemsReward;
  engine::Handle<engine::Object> HeaderTutorial;
  engine::Handle<::core::MoneyCollectAndAnimate> GemsAnimate;
  engine::Handle<engine::Object> GemsInit;
  engine::Handle<engine::Object> GemsEnd;
  engine::Handle<::core::CollectItem> CollectGems;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, GemsReward, HeaderTutorial, GemsAnimate,
                          GemsInit, GemsEnd, CollectGems)
};

class GetTeam1Tutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 14;
  static constexpr int FlyingGems = 7;
  static constexpr double SecondsToLastBubble = 2.0;
  static constexpr const char* GemTemplate = "prefabs/GemsAnimated";
  engine::Handle<Views::tutorial::ObjViewGetTeam1Home> ObjViewGetTeam1Home;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewGetTeam1Home)

  // What the counter shows after one flight tick: shown + balance / 7 when the balance is above
  // 0, never past the balance.
  static std::int32_t NextGemsShown(std::int32_t balance, std::int32_t shown);

  void Init() override;
  void SubStep3();
  void SubStep4();
  void AddGemsToHeaderNumeric();
  engine::Routine CollectReward(engine::Handle<CompleteStep> step4);
  void FinishTutorial();

 protected:
  void LoadSteps() override;

 private:
  static std::int32_t Balance();
  // The header's figures of the new club (none when the store cannot give them).
  static std::optional<TutorialHeaderObj> ClubHeader();
};

}  // namespace Views::tutorial
