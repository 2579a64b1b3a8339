#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/config_types.h"
#include "app_core/configs/menu.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

// The menu rows of a screen, built at run time from an option table. A row is built once per
// MenuParent: a screen shown again from the view pool keeps its rows, and Load returns at once.
// Primary buttons link sibling screens and carry a picture; secondary buttons switch the tab
// panels of the screen (through their GoToTab) and carry the feature's tab action.
namespace core {

class ActionBase;

class ButtonBase : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> MenuParent;  // set in the template
  engine::TemplateRef ButtonsPrefab;          // set in the template
  std::vector<engine::TemplateRef> SectionButtons;
  bool ReadButtonOnce = false;
  std::vector<engine::Handle<engine::Object>> Tabs;
  ENGINE_FIELDS(MenuParent, ButtonsPrefab)

  // The button's image takes the colour; the button is clickable unless the colour is Yellow.
  static void HighlightButton(engine::Object* button, configs::Rgba8 colour);
  // The action's ChangeTabAction with the button's name.
  static void CallButtonAction(engine::Object* button, ActionBase* action);
  // The first picture of that name among every sheet under "sprites/" ("sheet#name"), empty
  // when none has it. The sheets are indexed once.
  static std::string GetProperSprite(std::string_view imagePath);
  // Forgets the picture index (a test that changes the sprites folder).
  static void ResetSpriteIndex();

 protected:
  virtual void InstantiateButtons() = 0;
  // The template list: one ButtonsPrefab per option, filled on the first load only.
  virtual void FillButtonsArrays(size_t optionCount);
  void SetTabs(engine::Object* button) { Tabs.emplace_back(button); }
  void ButtonsSpriteLoading(engine::Object* button, std::string_view imagePath);
  // False when the row exists already (or has no parent); otherwise fills the template list.
  bool RunOnEnable(size_t optionCount);
  void LoadSceneButtons() { InstantiateButtons(); }
  // A new button of the template at position i, named, labelled and given its behaviour.
  engine::Object* MakeButton(size_t i, const configs::Menu::MenuOptions& option);
  // The label: font size and largest size 20, the translated key.
  virtual void UpdateSceneButtonsTexts(engine::Object* button);
};

class ButtonLoaderPrimary : public ButtonBase {
 public:
  int MenuPrimarySelected = 0;  // counted from 1; 0 for none
  configs::Menu::Primary MenuTab;
  ENGINE_FIELDS_WITH_BASE(ButtonBase, MenuPrimarySelected)

  void Load(const configs::Menu::Primary& options);

 protected:
  void InstantiateButtons() override;
};

class ButtonLoaderSecondary : public ButtonBase {
 public:
  configs::Menu::Secondary MenuTab;
  int TabNumberToShow = 0;  // counted from 0
  ENGINE_FIELDS_WITH_BASE(ButtonBase, TabNumberToShow)

  void Load(const configs::Menu::Secondary& options);
  // Shows exactly the panel of TabNumberToShow (0 when out of range), marks its button Gold
  // and runs the button's tab action.
  void SetActiveTab();

 protected:
  void InstantiateButtons() override;
};

}  // namespace core
