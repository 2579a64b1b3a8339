/*
 * Gives the three buttons that do more than open a fixed scene their click step, and registers the
 * classes of the redirect table under their dotted names.
 */
#include "ui_kit/redirects/redirects.h"

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/scene_helper.h"

namespace redirects::team {

void GoCustom::TaskOnClick() {
  if (Scene.empty()) {
    engine::LogInfo("navigation button without a scene: nothing to open");
    return;
  }
  GoBase::TaskOnClick();
}

void GoTasks::TaskOnClick() {
  // Written before the scene is requested, so the screen being opened does not find the previous
  // tab.
  core::SceneHelper::CurrentTab = TabNumberToShow;
  GoBase::TaskOnClick();
}

}  // namespace redirects::team

namespace redirects::tutorial {

void GoNextStep::TaskOnClick() {
  core::SceneHelper::LoadScene(NextStep);
}

}  // namespace redirects::tutorial

// One expansion sits on one line, so each registration is named by its class.
#define HOOPREIGN_REGISTER_REDIRECT(Ns, Dotted, Class, SceneName, Overlay)                        \
  namespace {                                                                                     \
  const bool registered_##Class = ::engine::TypeRegistry::Register<Ns::Class>(Dotted "." #Class); \
  }
// The GoHome row registers as "redirects.GoHome". The flags share one unnamed namespace, so class
// names must differ across the whole table.
HOOPREIGN_REDIRECTS(HOOPREIGN_REGISTER_REDIRECT)
#undef HOOPREIGN_REGISTER_REDIRECT

ENGINE_REGISTER_BEHAVIOUR(redirects::team::GoCustom, "redirects.team.GoCustom")
ENGINE_REGISTER_BEHAVIOUR(redirects::team::GoTasks, "redirects.team.GoTasks")
ENGINE_REGISTER_BEHAVIOUR(redirects::tutorial::GoNextStep, "redirects.tutorial.GoNextStep")
