// The notifications and switches screens on the real client after a real start-up against the
// test game server: what they show, marking one and all as read, and the switches.
#include "season/views/notifications.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "engine/resource/template.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using core::SceneHelper;
namespace N = Views::notifications;

// Server times are shown as sent.
struct UtcZone : core::utilities::TimeZone {
  // The offset is 0 for any instant, so the expected hours do not depend on the zone of the
  // machine that runs the test.
  std::int64_t OffsetSecondsAt(std::int64_t) const override { return 0; }
};

class NotificationsTest : public ClientRoadTest {
 protected:
  // The time zone is replaced before the start-up so that no time is drawn in the local zone. A
  // fatal failure inside BootToHome would end only that helper; the wrapper makes it end SetUp as
  // well.
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::utilities::DateHelper::SetTimeZone(std::make_shared<UtcZone>());
    PrepareBoot();
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    // Bare templates for scenes outside these screens: item 57's link, for one, opens playerCard,
    // which needs a template to be built from.
    for (const char* name : {"playerCard", "shop"})
      core::links::ScreenTemplates().push_back(engine::Templates::FromText(
          std::string("tests/") + name,
          R"({"name": ")" + std::string(name) + R"(", "rect": {"stretch": true}})"));
  }
  // The zone is static, so it is taken off again for the tests that follow.
  void TearDown() override {
    core::utilities::DateHelper::SetTimeZone(nullptr);
    ClientRoadTest::TearDown();
  }
  // Waits for the scene to become current, lets its loading finish and then forgets the requests
  // so far, so that the later counts hold only what the test's own taps sent.
  void Open(const char* scene) {
    SceneHelper::LoadScene(scene);
    ASSERT_TRUE(RunUntil([&] { return SceneHelper::CurrentSceneName() == scene; }));
    Settle();
    server_.ClearRequests();
  }
  // The items from the top: "message @ time".
  static std::vector<std::string> Items() {
    std::vector<std::string> out;
    // A rebuild can leave old rows among the children until they are really destroyed, so rows
    // already queued for destruction are left out of the list.
    for (auto* item :
         engine::FindBehaviour<N::ObjViewNotification>()
             ->NotificationsParent->GetBehavioursInChildren<N::ObjViewNotificationPrefab>(false))
      if (!item->GetObject().IsDestroyQueued())
        out.push_back(item->NotificationMessage->Text() + " @ " + item->NotificationTime->Text());
    return out;
  }
  // Options are numbered from 0 in the order of the children; an index past the end gives null,
  // which the tests assert against before they tap.
  static N::EnableDisableOption* Option(int index) {
    auto options =
        engine::FindBehaviour<N::ObjViewNotificationSetup>()
            ->NotificationsParent->GetBehavioursInChildren<N::EnableDisableOption>(false);
    return index < static_cast<int>(options.size()) ? options[index] : nullptr;
  }
  // The state is read from the colours: the check mark must be white and the empty box clear. A
  // box with only one of the two drawn does not count as ticked.
  static bool ShowsTick(N::EnableDisableOption* option) {
    using core::utilities::ColorHelper;
    return option->CheckmarkImage->color == ColorHelper::ToColor(configs::Colors::White) &&
           option->EmptyBoxImage->color == ColorHelper::ToColor(configs::Colors::Clear);
  }
  // The assertion sits in a void helper, as gtest requires for ASSERT macros; a failed screenshot
  // therefore ends the helper and not the calling test.
  static void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name)); }
};

TEST_F(NotificationsTest, ItemsOldestFirstAndMarkingOneRebuildsTheList) {
  Open("notifications");
  const std::vector<std::string> shown = Items();
  ASSERT_EQ(shown.size(), 3u);
  // Message and hour are searched for separately, so the test fixes the order and the hour but not
  // how the date around it is written.
  EXPECT_NE(shown[0].find("A player of yours is on fire @ "), std::string::npos);
  EXPECT_NE(shown[0].find("9:00"), std::string::npos);
  EXPECT_NE(shown[1].find("New offers are waiting in the shop @ "), std::string::npos);
  EXPECT_NE(shown[1].find("10:00"), std::string::npos);
  EXPECT_NE(shown[2].find("Your match is ready @ "), std::string::npos);
  EXPECT_NE(shown[2].find("11:00"), std::string::npos);
  EXPECT_FALSE(ui.Find("NoNotifications"));

  // Item 57 opens the player card over the screen, which stays; the list is rebuilt.
  ASSERT_TRUE(ui.Click("Items/Notification"));
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/notificationsMarkOneAsRead/57").size(), 1u);
  EXPECT_NE(engine::FindObject("playerCard"), nullptr);
  // One of the three items was marked as read, so the rebuilt list has two.
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_NE(ui.Find("Items/NotificationTitle"), nullptr);
  EXPECT_NE(engine::FindBehaviour<N::ObjViewNotification>()->NoNotificationsChild.Get(), nullptr);
}

TEST_F(NotificationsTest, MarkAllClearsTheListAndClosesTheOverlay) {
  Open("notifications");
  ASSERT_TRUE(ui.Click("NotificationTitle/MarkAll"));
  // The overlay is seen right after the click, while the request is under way, and has to be gone
  // once everything has settled.
  EXPECT_TRUE(core::Loading::IsOpen());
  Settle();
  const auto sent = RequestsTo("/v1/user/notificationsMarkAllAsRead");
  ASSERT_EQ(sent.size(), 1u);
  // Both fields are sent with empty values, so the body keeps their names.
  EXPECT_EQ(sent[0].body, "limit=&paginate=");
  EXPECT_TRUE(Items().empty());
  EXPECT_NE(ui.Find("Items/NoNotifications"), nullptr);
  EXPECT_NE(ui.Find("Items/NotificationTitle"), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

// One failing answer: the button to tap, the request it sends, and the status and body the server
// gives back instead of its own.
struct FailedMarking {
  const char* name;
  const char* button;
  const char* method;
  const char* path;
  int status;
  const char* body;
};

class NotificationsFailedMarkingTest : public NotificationsTest,
                                       public ::testing::WithParamInterface<FailedMarking> {};

TEST_P(NotificationsFailedMarkingTest, ClosesTheOverlayWithItsPopUpAndKeepsTheList) {
  const FailedMarking& c = GetParam();
  Open("notifications");
  // Set only after the screen has opened, so the list is loaded normally and the marking alone
  // fails.
  server_.SetOverride(c.method, c.path, {c.status, c.body});
  ASSERT_TRUE(ui.Click(c.button));
  Settle();
  EXPECT_EQ(RequestsTo(c.path).size(), 1u);
  EXPECT_FALSE(core::Loading::IsOpen());
  // Marking one also follows the item's link (a player card): only the marking's pop-up counts.
  const std::vector<int> popUps = ErrorPopUpsOpen();
  // A refusal with code 0 and a success without a result must both end in exactly one pop-up
  // numbered 0.
  EXPECT_EQ(std::count(popUps.begin(), popUps.end(), 0), 1) << ::testing::PrintToString(popUps);
  // A marking that failed must not remove anything, so all three items are still listed.
  EXPECT_EQ(Items().size(), 3u);
}

// Each button is paired with a 200 answer that lacks its result and with a 500 refusal. The names
// become part of the gtest names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, NotificationsFailedMarkingTest,
    ::testing::Values(FailedMarking{"OneWithoutResult", "Items/Notification", "GET",
                                    "/v1/user/notificationsMarkOneAsRead/57", 200,
                                    R"({"status": true})"},
                      FailedMarking{"OneRefused", "Items/Notification", "GET",
                                    "/v1/user/notificationsMarkOneAsRead/57", 500,
                                    R"({"status": false, "error": {"code": 0}})"},
                      FailedMarking{"AllWithoutResult", "NotificationTitle/MarkAll", "POST",
                                    "/v1/user/notificationsMarkAllAsRead", 200,
                                    R"({"status": true})"},
                      FailedMarking{"AllRefused", "NotificationTitle/MarkAll", "POST",
                                    "/v1/user/notificationsMarkAllAsRead", 500,
                                    R"({"status": false, "error": {"code": 0}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The empty-list message was hidden when the screen loaded; shown later it reads in Spanish.
TEST_F(NotificationsTest, MarkAllInSpanishShowsTheEmptyMessageInSpanish) {
  // Chosen before the screen opens, so that its texts are set in Spanish while it loads.
  screen_texts::UseLanguage("es");
  Open("notifications");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  Shot("notifications_es.png");
  ASSERT_TRUE(ui.Click("NotificationTitle/MarkAll"));
  Settle();
  EXPECT_EQ(ui.Read("Items/NoNotifications"), "No tienes notificaciones");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  Shot("notifications_empty_es.png");
  // The language is static and would carry over into later tests, so it goes back to English.
  core::App::UserLanguage = "en";
}

TEST_F(NotificationsTest, ASwitchFollowsItsTapsAndARefusedFlipDrawsTheBoxBack) {
  Open("notificationsSetup");
  N::EnableDisableOption* off = Option(2);
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(ShowsTick(Option(0)));
  EXPECT_FALSE(ShowsTick(off));
  ui.ClickAt(ui.CentreOf(off->GetObject()));
  // One frame after the tap the tick is already drawn, ahead of the answer; the check after Settle
  // shows that the accepted answer leaves it there.
  ui.Frames(1);
  EXPECT_TRUE(ShowsTick(off));
  Settle();
  EXPECT_TRUE(ShowsTick(off));
  ui.ClickAt(ui.CentreOf(off->GetObject()));
  Settle();
  EXPECT_FALSE(ShowsTick(off));
  const auto sent = RequestsTo("/v1/user/settings/notifications");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, "code=playerRetired&type=push");
  // Switching on and switching off send the same body: it names the code and the type but not the
  // wanted state.
  EXPECT_EQ(sent[1].body, sent[0].body);
  EXPECT_FALSE(core::Loading::IsOpen());

  // From here on the server refuses, so the third tap draws the tick at once and the answer takes
  // it away again.
  server_.SetOverride("POST", "/v1/user/settings/notifications",
                      {.status = 500, .body = R"({"status": false, "error": {"code": 0}})"});
  ui.ClickAt(ui.CentreOf(off->GetObject()));
  ui.Frames(1);
  EXPECT_TRUE(ShowsTick(off));
  Settle();
  EXPECT_FALSE(ShowsTick(off));
}

TEST_F(NotificationsTest, TapsOnARefusedSwitchSendOnceAndEndShowingWhatTheServerHolds) {
  Open("notificationsSetup");
  N::EnableDisableOption* off = Option(2);
  ASSERT_NE(off, nullptr);
  ASSERT_FALSE(ShowsTick(off));
  const std::string path = "/v1/user/settings/notifications";
  // The 300 ms delay keeps the first flip unanswered while the second tap arrives two frames
  // later.
  server_.SetOverride(
      "POST", path,
      {.status = 500, .body = R"({"status": false, "error": {"code": 0}})", .delay_ms = 300});
  const engine::Vec2 box = ui.CentreOf(off->GetObject());
  ui.ClickAt(box);
  ui.Frames(2);
  // The flip is under way: this tap does nothing.
  ui.ClickAt(box);
  Settle();
  EXPECT_EQ(RequestsTo(path).size(), 1u);
  EXPECT_FALSE(ShowsTick(off));
  // The error pop-up closed, the switch is tapped twice more in consecutive frames.
  core::ShowPopUp::DestroyIfExists();
  // Gives the closed pop-up time to go, so that the next taps reach the switch beneath it.
  ui.Frames(2);
  ui.ClickAt(box);
  ui.Frames(1);
  ui.ClickAt(box);
  Settle();
  // The requests were not cleared in between: one from the first pair of taps and one from the
  // second make 2 for four taps.
  EXPECT_EQ(RequestsTo(path).size(), 2u);
  EXPECT_FALSE(ShowsTick(off));
}

TEST_F(NotificationsTest, ScreensInBothLanguages) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    // Both rounds start from the same server data, which is why each finds three items.
    server_.ResetClubs();
    // Passing through home means the notifications screen is loaded anew after the language has
    // changed.
    SceneHelper::LoadScene("home");
    Settle();
    Open("notifications");
    EXPECT_EQ(Items().size(), 3u);
    Shot(std::string("notifications_") + language + ".png");
    Open("notificationsSetup");
    Shot(std::string("notifications_setup_") + language + ".png");
  }
  core::App::UserLanguage = "en";
}

}  // namespace
