#pragma once

#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The gym: the daily trainings and the warm-ups, each a title, a line of explanation and the
// button that opens it (both set in the screen's template).
namespace Views::regularSeason {

// The four texts, found by name at any depth under the screen.
class LoadGymTexts : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> TrainingsTitle, TrainingsText, WarmUpsTitle, WarmUpsText;

  void LoadMessagesTexts();

 private:
  void GetTextComponents();
};

}  // namespace Views::regularSeason

namespace Views::gym {

class Gym : public ::core::ViewBase {
 protected:
  void OnEnableView() override;
};

}  // namespace Views::gym
