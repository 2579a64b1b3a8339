#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/config_types.h"
#include "challenges/objects/obj_challenge_config.h"
#include "challenges/views/intensifiers_warm_ups.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/view_base.h"

namespace Views::gameOrder {
class ShowRoster;
}  // namespace Views::gameOrder

namespace Actions::matchSettings {
class LoadTabMatchSettingsBase;
}  // namespace Actions::matchSettings

// The match-settings wizard: four steps (rival, line-up, tactics, match) shown as tabs. Nothing
// is saved while the player moves between steps; the final button's action sends the match.
namespace Views::matchSettings {

using Actions::matchSettings::LoadTabMatchSettingsBase;
class LoadMatchConfig;
class LoadRivalData;
class LoadMatchLineUp;
class LoadMatchTactics;

class ObjViewMatchSettings : public core::ObjViewBase {
 public:
  engine::Handle<Views::matchSettings::LoadRivalData> LoadRivalData;
  engine::Handle<Views::matchSettings::LoadMatchLineUp> LoadMatchLineUp;
  engine::Handle<Views::matchSettings::LoadMatchConfig> LoadMatchConfig;
  engine::Handle<Views::matchSettings::ObjViewMatchSettingsWarmups> ObjViewMatchSettingsWarmups;
  ENGINE_FIELDS(LoadRivalData, LoadMatchLineUp, LoadMatchConfig, ObjViewMatchSettingsWarmups)
};

// One step's header and bottom bar.
class ObjViewStepSelector : public core::ObjViewBase {
 public:
  std::string TabToEnableSprite;
  std::string TabDisableSprite;
  engine::Handle<engine::Object> ButtonContainer;
  engine::Handle<engine::Label> StepText;
  std::vector<engine::Handle<engine::Image>> TabImages;
  engine::Handle<engine::Image> TabEnabled;
  ENGINE_FIELDS(TabToEnableSprite, TabDisableSprite, ButtonContainer, StepText, TabImages,
                TabEnabled)
};

class ObjViewTab : public core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TabText;
  ENGINE_FIELDS(TabText)
};

class MatchSettings : public core::ViewBase {
 public:
  static inline std::string SimulateType;
  static inline std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig>
      ObjChallengeConfig;
  static inline std::int32_t SchedulerCentralId = 0;

  engine::Handle<Views::matchSettings::ObjViewMatchSettings> ObjViewMatchSettings;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, ObjViewMatchSettings)

  // The match type's play action on the button's host, with the configuration (and for a league
  // match the scheduler id); any other type leaves the button alone. The action classes are
  // reached by name, so the button gets nothing while they are not registered.
  static void SetPlayAction(core::buttons::CustomButton& button);
  // The action class for a match type, empty for none.
  static std::string_view PlayActionClass(std::string_view simulateType);

  void SetRivalData();
  void SetLineUp();
  void SetWarmUpsAndRun();
  void ConfigureSimulationType();

 protected:
  void OnEnableView() override;
  void OnDisable() override;
};

// A step loader: when its object starts it configures its tab and the step's action.
class LoadMatchBase : public core::SceneAgentBase {
 public:
  std::string TabToEnableSprite;
  std::string TabDisableSprite;
  std::vector<engine::Handle<engine::Object>> StepsList;
  std::vector<engine::Handle<engine::Object>> ScrollsList;
  engine::Handle<engine::Object> ScrollToEnable;
  engine::Handle<engine::Object> StepToEnable;
  engine::Handle<engine::Object> TabToEnable;
  engine::Handle<engine::Object> CustomButtonAction;
  std::string TabText;
  ENGINE_FIELDS(TabToEnableSprite, TabDisableSprite, StepsList, ScrollsList, ScrollToEnable,
                StepToEnable, TabToEnable, CustomButtonAction, TabText)

  // Configures the step and returns its tab action.
  virtual LoadTabMatchSettingsBase* LoadTab() = 0;
  void ConfigComponent(LoadTabMatchSettingsBase& action);
  // Marks this step in the indicator; runs on every switch to the step.
  virtual void SetTabActive();
  ObjViewStepSelector* StepSelector() const;

 protected:
  void Start() override;
  // Step text and the bar's "next2" button in GreenBtn.
  void ConfigureNextStep(std::string_view stepText);
  template <class T>
  T* TabAction() {
    engine::Object* tab = TabToEnable.Get();
    return tab != nullptr ? tab->GetOrAddBehaviour<T>() : GetObject().GetOrAddBehaviour<T>();
  }
};

// The screen template has no nested templates: this builds the shared game-order view into the
// line-up area, the warm-up selectors and the comparison block into the match area, wires them to
// the step loaders before the screen fills itself, and opens the rival step one frame later,
// once every loader has configured its tab.
class MatchSettingsBuilder : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> LineUpArea;
  engine::Handle<engine::Object> MatchArea;
  engine::Handle<engine::Object> FirstTab;
  engine::Handle<Views::matchSettings::ObjViewMatchSettings> ObjViewMatchSettings;
  engine::Handle<Views::matchSettings::LoadMatchTactics> LoadMatchTactics;
  ENGINE_FIELDS(LineUpArea, MatchArea, FirstTab, ObjViewMatchSettings, LoadMatchTactics)

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  engine::Routine OpenFirstStep();
};

}  // namespace Views::matchSettings

namespace Actions::matchSettings {

class LoadTabMatchSettingsBase : public core::ActionBase {
 public:
  std::vector<engine::Handle<engine::Object>> StepsToDisableList;
  std::vector<engine::Handle<engine::Object>> ScrollToDisableList;
  engine::Handle<engine::Object> TabToEnable;
  engine::Handle<engine::Object> StepToEnable;
  engine::Handle<engine::Object> ScrollToEnable;
  std::function<void()> SetTabAsActive;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, StepsToDisableList, ScrollToDisableList, TabToEnable,
                          StepToEnable, ScrollToEnable, SetTabAsActive)

  // The switch itself, in the click's frame of the action.
  void SwitchStep();

 protected:
  void OnClickAction() override { SwitchStep(); }
};

class LoadTabMatchRival : public LoadTabMatchSettingsBase {};
class LoadTabMatchLineUp : public LoadTabMatchSettingsBase {};

class LoadTabMatchTactics : public LoadTabMatchSettingsBase {
 public:
  std::function<void()> ActionReload;
  ENGINE_FIELDS_WITH_BASE(LoadTabMatchSettingsBase, ActionReload)

 protected:
  void OnClickAction() override;
};

class LoadTabMatchWarmUps : public LoadTabMatchSettingsBase {
 public:
  engine::Handle<Views::matchSettings::LoadMatchConfig> LoadMatchConfig;
  ENGINE_FIELDS_WITH_BASE(LoadTabMatchSettingsBase, LoadMatchConfig)

 protected:
  void OnClickAction() override;
};

class ShowMatchSettingsTab : public core::ActionBase {
 public:
  engine::Handle<engine::Object> TabToDisable;
  engine::Handle<engine::Object> TabToEnable;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, TabToDisable, TabToEnable)

 protected:
  void OnClickAction() override;
};

class ShowMatchRival : public ShowMatchSettingsTab {};

class ShowRivalLineUp : public core::ActionBase {
 public:
  engine::Handle<engine::Object> LineUpRival;
  std::function<void()> LoadView;
  engine::Handle<engine::Behaviour> ResetScrollPositionOnDisable;
  engine::Handle<Views::gameOrder::ShowRoster> ShowRoster;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, LineUpRival, ResetScrollPositionOnDisable, ShowRoster)

 protected:
  void OnClickAction() override;
};

class CloseRivalLineUp : public core::ActionBase {
 public:
  engine::Handle<engine::Object> LineUpRival;
  engine::Handle<Views::gameOrder::ShowRoster> ShowRoster;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, LineUpRival, ShowRoster)

  void Close() { OnClickAction(); }

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::matchSettings

namespace Views::matchSettings {

// The match step: warm-ups and intensifiers to spend, the comparison and the final button.
class LoadMatchConfig : public LoadMatchBase {
 public:
  engine::Handle<Views::challenges::LoadIntensifiersWarmUps> LoadWarmUps;
  engine::Handle<Views::challenges::LoadIntensifiersWarmUps> LoadIntensifiers;
  engine::Handle<Views::matchSettings::ObjViewMatchSettingsWarmups> ObjViewMatchSettingsWarmups;
  ENGINE_FIELDS_WITH_BASE(LoadMatchBase, LoadWarmUps, LoadIntensifiers, ObjViewMatchSettingsWarmups)

  enum class FinalAction { Play, SelectWarmUps, BuyWarmUps };
  struct FinalButton {
    configs::Rgba8 Colour;
    std::string_view Text;
    FinalAction Action;
  };
  // What the final button shows and does for a selection count, a match type and whether the
  // user holds any warm-up or intensifier.
  static FinalButton GetFinalButton(std::int32_t count, std::string_view simulateType,
                                    bool holdsAny);
  static std::string_view GetButtonText();
  static std::string_view GetButtonText(std::string_view simulateType);
  // Removes the pop-up actions and any play action from the button's host.
  static void ClearActions(core::buttons::CustomButton& button);

  LoadTabMatchSettingsBase* LoadTab() override;
  void Load(std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config);
  void SetComparisonBars();
  void SetWarmUpsAsSelected(std::int32_t schedulerCentralId);
  void ConfigureWarmUpsTab();
  void SetButtonStatus();
  void UpdateCountStatus(std::int32_t count);
  static std::int32_t GetCount(const Views::challenges::LoadIntensifiersWarmUps* selector);
  enum class Panel { WarmUps, Intensifiers };
  // The panel the match step opens on, given what is held beyond the pending matches' share.
  static Panel ChoosePanel(std::int32_t warmUpsHeld, std::int32_t intensifiersHeld);
  void SetPlayAction(std::function<void(core::buttons::CustomButton&)> playAction) {
    _playAction = std::move(playAction);
  }
  void SetPlayAction(core::buttons::CustomButton& button) {
    if (_playAction) _playAction(button);
  }
  core::buttons::CustomButton* Button() const { return _button.Get(); }

 private:
  core::buttons::CustomButton* TakeButton();
  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> _objChallengeConfig;
  engine::Handle<core::buttons::CustomButton> _button;
  std::function<void(core::buttons::CustomButton&)> _playAction;
};

}  // namespace Views::matchSettings
