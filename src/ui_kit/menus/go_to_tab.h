#pragma once

#include <string>

#include "app_core/configs/menu.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"

// A secondary tab button: a click, in its own frame, shows the tab panel TabName of the current
// screen with the pressed tab marked Yellow in that panel's bar, then runs the tab action once
// (a fresh behaviour of ActionClassName, told the tab and destroyed again) and raises the
// tab-changed event. No screen change, no back-stack entry. A tutorial lesson locks it as it does
// every button.
namespace redirects {

class GoToTab : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Button> ButtonPressed;
  std::string TabName;
  std::string ActionClassName;
  configs::Menu::Secondary MenuOptionSecundary;
  engine::Handle<engine::Image> ButtonImage;
  std::string ButtonView;
  std::string HighlightedButton;
  ENGINE_FIELDS(TabName, ActionClassName, ButtonView, HighlightedButton)

  virtual void OnClickAction();
  virtual void Run();
  // The tutorial's lock: the warning button takes the tab's place.
  void AddTutorialWarningMessageAction();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
};

}  // namespace redirects
