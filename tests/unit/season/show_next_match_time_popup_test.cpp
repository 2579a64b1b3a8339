// The line-up-saved pop-up: the next match's date and the way to the season hub, or nothing at
// the season's end.
#include "season/show_next_match_time_popup.h"

#include <gtest/gtest.h>

#include "app_core/app.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/scene_helper.h"

namespace {

class ShowNextMatchTimePopupTest : public kit_test::KitTest {
 protected:
  // A dismissed pop-up that still waits for its destruction remains among the roots, so queued
  // ones are left out and a count of zero means that none is open.
  static int OpenPopUps() {
    int n = 0;
    for (engine::Object* root : engine::Roots())
      n += root->Name() == "GeneralPopUp" && !root->IsDestroyQueued() ? 1 : 0;
    return n;
  }
};

TEST_F(ShowNextMatchTimePopupTest, DateOfTheNextMatchThenTheHubEitherWay) {
  core::App::UserLanguage = "en";
  core::App::Standing = engine::json::ParseOrThrow("[]");
  core::App::SchedulerNextMatch = engine::json::ParseOrThrow(
      R"({"date": "2030-01-02 18:00:00", "game_simulations_id": 0, "scheduler_central_id": 7,
      "home": "A", "home_score": 0, "home_users_team_id": 1, "away": "B", "away_score": 0,
      "away_users_team_id": 2, "gameOrderConfig": null, "home_team_Info": {}, "away_team_Info": {},
      "opponentLastSimulated": []})");
  // The expected date is built from the same string as the match's date field, through DateHelper
  // and after the language is set, so the check holds whatever wording the helper gives.
  const std::string when = core::utilities::DateHelper::MonthDayHourHuman(
      core::utilities::DateHelper::ParseServerDateTime("2030-01-02 18:00:00"));
  AddScreen("regularSeason");
  AddScreen("home");
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "ok button" : "backdrop");
    // Each pass starts from home again. The first one ends in regularSeason, so without this the
    // second would meet its final scene check even if the backdrop did nothing.
    core::SceneHelper::LoadScene("home");
    ui.Frames(1);
    engine::Object::Create("Saved")->AddBehaviour<core::ShowNextMatchTimePopup>()->Open();
    ui.Frames(1);
    EXPECT_EQ(ui.Read("PurchaseAlarmContent/MessageText"), "Your game is played on " + when);
    EXPECT_EQ(ui.Read("PurchaseAlarmContent/Button"), "Ok");
    if (byButton) {
      ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button"));
    } else {
      engine::Object* backdrop = ui.Find("GeneralPopUp/BackTransparentImage");
      ASSERT_NE(backdrop, nullptr);
      // The backdrop is clicked by position, 20 units in from its corner, to hit its edge and not
      // the message or the button.
      const engine::Rect r = engine::RectTransform::Of(*backdrop).WorldRect();
      ui.ClickAt({r.x + 20, r.y + 20});
    }
    ui.Frames(2);
    EXPECT_EQ(OpenPopUps(), 0);
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "regularSeason");
  }
}

TEST_F(ShowNextMatchTimePopupTest, NothingOpensAtTheSeasonsEnd) {
  // An empty object stands for a season with no match left. Open must then return without creating
  // a pop-up, so GetShowPopUp stays null.
  core::App::SchedulerNextMatch = engine::json::ParseOrThrow("{}");
  auto* popUp = engine::Object::Create("Saved")->AddBehaviour<core::ShowNextMatchTimePopup>();
  popUp->Open();
  ui.Frames(1);
  EXPECT_EQ(OpenPopUps(), 0);
  EXPECT_EQ(popUp->GetShowPopUp(), nullptr);
}

}  // namespace
