#pragma once

#include <string>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "training/repositories/user_facilities_repository.h"
#include "ui_kit/action_base.h"

// The facility pop-ups' buttons that go to the server: an upgrade for coins, and finishing the
// running one now for gems. Each closes the pop-up it was given, then posts; on success the
// status is fetched again (never from the cache), the facilities screen redrawn and the header's
// balances reloaded. A refusal shows the server's error and reloads nothing.
namespace Actions::facilities {

class UpgradeFacility : public ::core::ActionBase {
 public:
  UpgradeFacility() { SingleFlight = true; }
  std::string FacilityCode;
  engine::Handle<engine::Object> UpgradeBlock;  // not used
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, FacilityCode, UpgradeBlock)

  // Completes the loading step; refetches the status, then ReloadView; reloads the economy.
  static void RequestOk(const repositories::facilities::objects::ObjFacilityStatus& status);
  // The facilities screen's LoadAll when it is the current screen.
  static void ReloadView();

 protected:
  void OnClickAction() override;
  // Closes the pop-up this button was given (the one its component opened last).
  void ClosePopUp();
};

class FinishFacilityImprovement : public UpgradeFacility {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::facilities
