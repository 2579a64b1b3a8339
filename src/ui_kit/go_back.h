#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "ui_kit/action_base.h"

// The back stack: scenes left and the tab each showed, fed by forward screen requests and tab
// changes. Some scenes are never recorded; leaving "home" starts the history again; a screen
// laid over another may take over the back key with a custom action.
namespace core {

class ShowPopUp;

class GoBack : public SceneAgentBase {
 public:
  static inline const std::vector<std::string> GoBackPrevention{"challengesGameSimulation",
                                                                "challengesGameSimulationOnePlayer",
                                                                "challengesMultiplayerSearch",
                                                                "challengesOnePlayer",
                                                                "challengesRevenge",
                                                                "challengesResult",
                                                                "loadGame",
                                                                "creatingUser",
                                                                "matchSimulation",
                                                                "matchSettings"};
  static inline const std::vector<std::string> GoBackPreventionWithString{"step"};

  static void AddScene(const std::string& scene);
  static void Go();
  static std::string GetScene();
  static void RemoveCurrentScene();
  static void SetSceneStartingTab();
  static void SetLastTab(int lastTab);
  static void CleanUp();
  static void StopGoAndRunAction(std::function<void()> action);
  static void EnableGoAndoRemoveCustomAction();
  static void CustomActionBeforeChangeView();
  static void PreventCacheGoBackScenes(const std::string& scene);

  // The close-app question, on this behaviour's object, with an owner of its own (another
  // owner on the object, a start-up pop-up's, is left alone). Asking again while it is open
  // keeps the open one.
  void OpenCloseAppPopUp();
  static void Reset();

  static const std::vector<std::string>& Scenes() { return _pageBack; }
  static const std::vector<int>& Tabs() { return _previousTab; }

 private:
  static inline std::vector<int> _previousTab;
  static inline std::vector<std::string> _pageBack;
  static inline bool _stopGo = false;
  static inline std::function<void()> _customAction;
  engine::Handle<ShowPopUp> _question;
};

// The header's back button.
class GoBackBtn : public ActionBase {
 protected:
  void OnClickAction() override { GoBack::Go(); }
};

}  // namespace core
