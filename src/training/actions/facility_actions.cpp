/*
 * Turns clicks on the facility pop-ups' buttons into server posts and updates the screens
 * afterwards. Both click handlers send FacilityCode through UserFacilitiesRepository and share
 * RequestOk, which redraws from the returned status at once and then starts a refetch that ends in
 * ReloadView. The callbacks are static, so they do not depend on the button still existing when
 * the answer arrives.
 */
#include "training/actions/facility_actions.h"

#include "engine/behaviour/registry.h"
#include "server/loaders/server_data_repository.h"
#include "training/server/loaders.h"
#include "training/server/posts.h"
#include "training/views/facilities.h"
#include "training/views/facility_pop_ups.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace Actions::facilities {

using repositories::facilities::UserFacilitiesRepository;
using repositories::facilities::objects::ObjFacilityStatus;

void UpgradeFacility::ClosePopUp() {
  if (::core::ShowPopUp* popUp = ShowPopUp.Get()) engine::DestroyImmediate(popUp);
}

void UpgradeFacility::OnClickAction() {
  ClosePopUp();
  repositories::ServerConexion::request::posts::ObjPostUpgradeLevel body;
  body.UpgradeLevel = FacilityCode;
  UserFacilitiesRepository::Instance().Upgrade(body, &UpgradeFacility::RequestOk);
}

void UpgradeFacility::RequestOk(const ObjFacilityStatus& status) {
  ::core::Loading::AddStepCompleted();
  // The facility pop-up behind the upgrade pop-up shows the running upgrade from now on.
  if (Views::Facilities::Facilities* screen = Views::Facilities::Facilities::Current()) {
    // Computed once, as it depends only on the returned status. Every opener is checked and those
    // with the same LevelCode are redrawn, so a "coach" answer leaves the "bank" opener alone.
    const bool available = UserFacilitiesRepository::Instance().IsAvailableToUpgrade(status);
    for (auto* opener :
         screen->GetObject()
             .GetBehavioursInChildren<Views::Facilities::ShowPopUpFacilitiesPrincipal>())
      if (opener->ObjFacitlityStatus.LevelCode == status.LevelCode)
        opener->Redraw(status, available);
  }
  auto refresh = repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataFacilitiesRefreshStatus>();
  // Set before the request starts, so the callback is in place whenever the answer comes.
  refresh->SetActionOnOk(&UpgradeFacility::ReloadView);
  refresh->GetFromServer(false);
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->UpdateEconomy();
}

// Looks the screen up again, because the user may have left it while the refetch was running.
void UpgradeFacility::ReloadView() {
  if (Views::Facilities::Facilities* screen = Views::Facilities::Facilities::Current())
    screen->LoadAll();
}

// Differs from the upgrade only in the post it sends; the base constructor sets SingleFlight for
// this button too.
void FinishFacilityImprovement::OnClickAction() {
  ClosePopUp();
  repositories::ServerConexion::request::posts::ObjPostFinishImprovementLevel body;
  body.UpgradeLevel = FacilityCode;
  UserFacilitiesRepository::Instance().FinishImprovement(body, &UpgradeFacility::RequestOk);
}

}  // namespace Actions::facilities

ENGINE_REGISTER_BEHAVIOUR(Actions::facilities::UpgradeFacility,
                          "Actions.facilities.UpgradeFacility")
ENGINE_REGISTER_BEHAVIOUR(Actions::facilities::FinishFacilityImprovement,
                          "Actions.facilities.FinishFacilityImprovement")
