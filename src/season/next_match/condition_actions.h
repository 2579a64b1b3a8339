#pragma once

#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "ui_kit/action_base.h"

namespace Actions::regularSeason::conditions {

// The pop-up for too few condition items of one kind: its message and a green "go" to that
// shop, stacked over the team-ready pop-up.
class ShowPopUpNotEnoughInjuries : public ::core::ActionBase {
 protected:
  void OnClickAction() override;
};

class ShowPopUpNotEnoughMorales : public ::core::ActionBase {
 protected:
  void OnClickAction() override;
};

class ShowPopUpNotEnoughRests : public ::core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::regularSeason::conditions

namespace Actions::regularSeason::conditions {

// The team-ready panel's button for one kind of condition item: spends them on the line-up,
// then hides its row once every treatment has succeeded. A refused one keeps the row (the
// error shows through the usual road).
class ApplyConditions : public ::core::ActionBase {
 public:
  ApplyConditions() { SingleFlight = true; }
  using Done = std::function<void(bool allApplied)>;
  std::function<void(Done)> Apply;
  std::function<void(engine::Object*)> RequestOk;
  engine::Handle<engine::Object> RowToHide;
  // Runs after every answer, whether or not all succeeded.
  std::function<void()> Refresh;

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::regularSeason::conditions
