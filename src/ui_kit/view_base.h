#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app_core/configs/menu.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

// Screens, template controllers and element holders.
//
// A screen (ViewBase) runs its opening step every time its object becomes enabled: it registers
// itself as the current screen, and unless it is a parked screen shown again by back navigation
// (LoadSnapShot), fills itself: PreOnEnable, labels, tabs, then OnEnableView. A parked screen
// shown again keeps what it showed, and its countdowns go on (RemainingTimeMinified::Resume). Only
// the current screen reads the back key, once per frame: on the tutorial's "step" scenes it does
// nothing; otherwise it closes the pop-up on top, if any, and only with none open asks on "home",
// "signUpSelect" and "login" to close the app and goes back elsewhere.
namespace core {

class ViewBase : public SceneAgentBase {
 public:
  // The header and footer bars of the screen, set in its template.
  engine::Handle<engine::Behaviour> Header;
  engine::Handle<engine::Behaviour> Footer;
  // The screen's menus, set when its behaviour is created; none and empty differ (LoadTabs).
  std::optional<configs::Menu::Primary> MenuTabPrimary;
  std::optional<configs::Menu::Secondary> MenuTabSecundary;
  int MenuPrimarySelected = 1;
  engine::Handle<engine::Behaviour> FooterCanvas;
  ENGINE_FIELDS(Header, Footer, MenuPrimarySelected)

  // True once the current screen has run its opening step; cleared by screen requests.
  static inline bool SceneLoaded = false;
  // Set by back navigation just before a parked screen is shown again.
  static inline bool LoadSnapShot = false;
  // Counts the screens' opening steps: a value names one showing of the current screen.
  static std::uint64_t Showing() { return _showing; }

  void SetSystemConfig();
  void GetFooter();
  void LoadLanguages();
  void LoadTabs();
  static void SafeArea();
  void DisableMobileInput() {}
  static void DisableMultiTouch() {}
  // Clears the static flags (engine resets).
  static void ResetState();
  // Every countdown of the screen a counter-stop event froze counts again.
  void ResumeCountdowns();

 protected:
  void OnEnable() override { OpenView(); }
  void Update() override;

  // The opening step (see above).
  virtual void OpenView();
  // The filling sequence; a screen may replace it whole.
  virtual void LoadView();
  // The screen's own filling hook.
  virtual void OnEnableView() {}
  // Runs first inside LoadView.
  virtual void PreOnEnable() {}

 private:
  void CheckBackKey();

  static inline std::uint64_t _showing = 0;
};

// The screens that fill themselves again even when shown from the view pool.
class AlwaysReloadingView : public ViewBase {
 protected:
  void OpenView() override {
    LoadSnapShot = false;
    ViewBase::OpenView();
  }
};

// Controller of a reusable template: translates the template's labels when created.
class PrefabBase : public SceneAgentBase {
 public:
  void LoadLanguages();

 protected:
  void OnCreate() override { LoadLanguages(); }
};

// Places an overlay or pop-up root over its whole parent; a root drawing layer covers the
// screen at the main canvas's pixel size.
void StretchOverParent(engine::Object& o);

// Holder of a template's element references; subclasses only carry fields.
class ObjViewBase : public SceneAgentBase {};

}  // namespace core
