/*
 * Turns a saved line-up into a pop-up showing when the next match is played. The date is read
 * first, then the content object is created, its text and button are filled, and a ShowPopUp added
 * to this object opens it. That one ShowPopUp is shared by the button's action, the destroy
 * callback and the handle kept here.
 */
#include "season/show_next_match_time_popup.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scenes.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "season/repositories/scheduler_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace core {

void ShowNextMatchTimePopup::Open() {
  std::string when;
  try {
    // Read before anything is created, so a throw leaves no half-built pop-up behind: the catch
    // logs it and returns.
    when = repositories::scheduler::SchedulerRepository::Instance().GetNextMatchToPlay().DateText;
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("line-up saved: no next match: ") + e.what());
    return;
  }
  auto* holder = NewPurchaseAlarmContent();
  if (holder == nullptr) return;
  core::ShowPopUp* popUp = GetObject().AddBehaviour<core::ShowPopUp>();
  _showPopUp = popUp;
  popUp->RenamePopUpTitle("lineUpSavedTitle");
  if (engine::Label* message = holder->MessageText.Get())
    message->SetText(links::Translate("youPlayAt", true) + " " + when);
  if (engine::Object* button = holder->PurchaseBtn.Get()) {
    auto* custom = button->GetOrAddBehaviour<buttons::CustomButton>();
    custom->Load("ok", configs::Colors::GreenBtn, true);
    custom->SetAction<redirects::regularSeason::GoRegularSeason>()->ShowPopUp = popUp;
  }
  // Hung on the pop-up's destruction rather than on the button, so closing it without pressing
  // "ok" loads the season scene too.
  popUp->OnDestroyAction(
      [] { SceneHelper::LoadScene(std::string(configs::Scenes::RegularSeason), false); });
  popUp->Open(&holder->GetObject());
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ShowNextMatchTimePopup, "core.ShowNextMatchTimePopup")
