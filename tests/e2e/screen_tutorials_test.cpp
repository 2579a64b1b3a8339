// The tutorials of the home screen, the battles hub and the Reriv Ezivaz screen against the test
// server: the step each showing posts, the bubble the server's step shows, skipped bubbles, the
// frames, the date arrow, and a finished tutorial that shows and posts nothing.
#include "tutorial/views/screen_tutorials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/date_helper.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "game_server.h"
#include "season_screens_fixture.h"
#include "support/kit_fixture.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/ui_links.h"

namespace {

using core::utilities::DateHelper;
using Views::tutorial::TutorialBlock;
using Json = nlohmann::ordered_json;

class ScreenTutorialsTest : public SeasonScreensTest {
 protected:
  void SetUp() override {
    SeasonScreensTest::SetUp();
    // The server's dates are relative to its start on the real clock.
    engine::Time::SetWall(engine::WallTime{std::chrono::system_clock::now(), 0});
    core::Language::Language::Instance();  // the table first: its reload sets the language
    core::App::UserLanguage = "en";
  }
  void TearDown() override {
    core::App::UserLanguage = "en";
    SeasonScreensTest::TearDown();
  }
  std::string User() const { return server_.DemoAccount().username; }
  // Every tutorial done but `type`, which the server has at `step`.
  void ServerAt(const std::string& type, int step) {
    Json list = Json::array();
    for (auto [t, total] :
         {std::pair{"SIGNUP", 14}, {"HOME", 4}, {"BATTLES", 7}, {"REGULARSEASON", 8}}) {
      const bool mine = type == t;
      list.push_back(Json{
          {"type", t}, {"step", mine ? step : total + 1}, {"stepsTotal", total}, {"done", !mine}});
    }
    const Json status = Json{{"tutorialByType", list}};
    ASSERT_TRUE(server_.Game().SetResult(User(), "GET /v1/user/tutorial", status));
    ASSERT_TRUE(server_.Game().SetResult(User(), "POST /v1/user/getTutorial", status));
  }
  // The club's next match tomorrow at 18:30 on the device, or none (the season has ended).
  void NextMatchTomorrowAt1830() {
    Json next = server_.Game().Data(User(), "GET /v1/user/schedulerNextMatch")["result"];
    const auto local = DateHelper::Now().Date().AddDays(1).AddSeconds(18 * 3600 + 30 * 60);
    next["date"] = core::utilities::ObjText(DateHelper::ToUtc(local));
    ASSERT_TRUE(server_.Game().SetResult(User(), "GET /v1/user/schedulerNextMatch", next));
  }
  void SeasonEnded() {
    ASSERT_TRUE(
        server_.Game().SetResult(User(), "GET /v1/user/schedulerNextMatch", Json::object()));
  }
  std::vector<std::string> Posted() const {
    std::vector<std::string> out;
    for (const auto& r : RequestsTo("/v1/user/tutorial"))
      if (r.method == "POST") out.push_back(r.form.at(1).second + " " + r.form.at(0).second);
    return out;
  }
  // The same, in order of text: the posts of one frame reach the server in any order.
  std::vector<std::string> PostedSorted() const {
    std::vector<std::string> out = Posted();
    std::sort(out.begin(), out.end());
    return out;
  }
  static TutorialBlock* Block(engine::Object* view, int n) {
    engine::Object* o = view->Find("Tutorial/Step" + std::to_string(n));
    return o != nullptr ? o->GetBehaviour<TutorialBlock>() : nullptr;
  }
  // The numbers of the bubbles shown.
  static std::vector<int> Shown(engine::Object* view) {
    std::vector<int> out;
    for (int n = 1; n <= 8; ++n)
      if (TutorialBlock* b = Block(view, n); b != nullptr && b->Step->ActiveSelf())
        out.push_back(n);
    return out;
  }
  static std::string BubbleText(engine::Object* view, int n) {
    return Block(view, n)->ObjViewAdvicerBubble->BubbleText->Text();
  }
  std::string ButtonText(int n) const {
    return ui.Read("Tutorial/Step" + std::to_string(n) + "/Bubble/ButtonContainer");
  }
  bool Continue(int n) {
    const bool clicked = ui.Click("Tutorial/Step" + std::to_string(n) + "/Bubble/ButtonContainer");
    Settle();
    return clicked;
  }
  static float Dim(engine::Object* view, int n) { return Block(view, n)->Background->color->a; }
  static engine::Object* Frame(engine::Object* view, int n) {
    return Block(view, n)->SendBlockToFront->Border();
  }
};

const float kDimmed = configs::Colors::TutorialBackground.A / 255.f;

TEST_F(ScreenTutorialsTest, TheHomeTutorialWalksItsFourBubblesAndThenStaysDone) {
  ServerAt("HOME", 1);
  engine::Object* home = Open("home");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"HOME 1"}));
  EXPECT_EQ(Shown(home), std::vector<int>{1});
  EXPECT_FLOAT_EQ(Dim(home, 1), kDimmed);
  EXPECT_EQ(BubbleText(home, 1), core::links::Translate("homeTutorial1"));
  EXPECT_EQ(ButtonText(1), "Continue");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(Continue(n));
    EXPECT_EQ(Shown(home), std::vector<int>{n + 1});
    EXPECT_EQ(Posted().back(), "HOME " + std::to_string(n + 1));
  }
  EXPECT_EQ(Posted().size(), 4u);
  // The last bubble leaves the screen undimmed.
  EXPECT_FLOAT_EQ(Dim(home, 4), 0);
  EXPECT_EQ(ButtonText(4), "Ok");
  ASSERT_TRUE(Continue(4));
  EXPECT_EQ(Posted().back(), "HOME 5");
  EXPECT_TRUE(Shown(home).empty());
  EXPECT_TRUE(
      server_.Game().Data(User(), "GET /v1/user/tutorial")["result"]["tutorialByType"][1].value(
          "done", false));
  // Shown again: no bubble, no post.
  server_.ClearRequests();
  Open("team");
  ui.PressBack();
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "home");
  home = core::SceneHelper::GetCurrentSceneView();
  EXPECT_TRUE(Shown(home).empty());
  EXPECT_TRUE(Posted().empty());
}

TEST_F(ScreenTutorialsTest, TheBattlesHubFramesItsFifthAndSixthBubbles) {
  ServerAt("BATTLES", 5);
  engine::Object* hub = Open("battles");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"BATTLES 1"}));
  ASSERT_EQ(Shown(hub), std::vector<int>{5});
  engine::Object* frame = Frame(hub, 5);
  ASSERT_NE(frame, nullptr);
  auto* lifted = Block(hub, 5)->SendBlockToFront.Get();
  EXPECT_EQ(frame->GetBehaviour<engine::Canvas>()->sortingOrder, lifted->SortinOrder - 1);
  ASSERT_TRUE(Continue(5));
  EXPECT_EQ(Posted().back(), "BATTLES 6");
  EXPECT_EQ(Shown(hub), std::vector<int>{6});
  EXPECT_EQ(Frame(hub, 5), nullptr);
  EXPECT_NE(Frame(hub, 6), nullptr);
  ASSERT_TRUE(Continue(6));
  EXPECT_EQ(Shown(hub), std::vector<int>{7});
  EXPECT_EQ(Frame(hub, 6), nullptr);
  EXPECT_EQ(Frame(hub, 7), nullptr);
}

TEST_F(ScreenTutorialsTest, WithAMatchToPlayTheSeasonTutorialSkipsItsSecondBubbleAndLoopsTheArrow) {
  NextMatchTomorrowAt1830();
  ServerAt("REGULARSEASON", 2);
  engine::Object* hub = Open("regularSeason");
  ASSERT_NE(hub, nullptr);
  // The showing's own post and one for the skipped bubble, sent in the same frame.
  EXPECT_EQ(PostedSorted(), (std::vector<std::string>{"REGULARSEASON 1", "REGULARSEASON 3"}));
  ASSERT_EQ(Shown(hub), std::vector<int>{3});
  // The key's own trailing blank and the separator: two blanks in a row.
  EXPECT_EQ(BubbleText(hub, 3), "Your next match is scheduled  Tomorrow at 18:30");

  auto* tutorial = hub->Find("Tutorial")->GetBehaviour<Views::tutorial::RegularSeasonTutorial>();
  auto* date = tutorial->ObjViewRegularSeasonTutorial->ArrowDate.Get();
  engine::Object* arrow = date->ArrowItem.Get();
  ASSERT_TRUE(arrow->ActiveSelf());
  const auto at = [](engine::Object* o) { return engine::RectTransform::Of(*o).WorldPosition(); };
  // It flies to its end point in 0.8 s, fades out in 1.1 s, and starts again.
  ui.Frames(60);
  EXPECT_NEAR(at(arrow).y, at(date->ArrowDragEnd.Get()).y, 1);
  ui.Frames(30);
  EXPECT_LT(date->ArrowImage->color->a, 0.9f);
  ui.Frames(45);
  EXPECT_FLOAT_EQ(date->ArrowImage->color->a, 1);
  EXPECT_GT(engine::Tweens::CountFor(*arrow), 0);

  // The next bubble stops and hides the date arrow and runs the preparation arrow alone.
  ASSERT_TRUE(Continue(3));
  EXPECT_EQ(Shown(hub), std::vector<int>{4});
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_EQ(engine::Tweens::CountFor(*arrow), 0);
  engine::Object* preparation =
      tutorial->ObjViewRegularSeasonTutorial->ArrowPreparation->ArrowItem.Get();
  EXPECT_TRUE(preparation->ActiveSelf());
  EXPECT_EQ(engine::Tweens::CountFor(*preparation), 1);
  ASSERT_TRUE(Continue(4));
  EXPECT_EQ(Shown(hub), std::vector<int>{5});
  EXPECT_FALSE(preparation->ActiveSelf());
  EXPECT_EQ(engine::Tweens::CountFor(*preparation), 0);
  ui.Frames(150);
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_FALSE(preparation->ActiveSelf());
  // With a match to play, bubble 6 invites to look at the matches now.
  ASSERT_TRUE(Continue(5));
  ASSERT_EQ(Shown(hub), std::vector<int>{6});
  EXPECT_EQ(BubbleText(hub, 6), core::links::Translate("uoSchedule"));
}

TEST_F(ScreenTutorialsTest, WithTheSeasonEndedTheSeasonTutorialSkipsEveryNextMatchBubble) {
  SeasonEnded();
  ServerAt("REGULARSEASON", 2);
  engine::Object* hub = Open("regularSeason");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Posted(), (std::vector<std::string>{"REGULARSEASON 1"}));
  ASSERT_EQ(Shown(hub), std::vector<int>{2});
  EXPECT_EQ(BubbleText(hub, 2), core::links::Translate("uoPrepareNextSeason"));
  // Bubbles 3 and 4 are skipped, each with its own post.
  ASSERT_TRUE(Continue(2));
  EXPECT_EQ(PostedSorted(), (std::vector<std::string>{"REGULARSEASON 1", "REGULARSEASON 3",
                                                      "REGULARSEASON 4", "REGULARSEASON 5"}));
  ASSERT_EQ(Shown(hub), std::vector<int>{5});
  ASSERT_TRUE(Continue(5));
  ASSERT_EQ(Shown(hub), std::vector<int>{6});
  EXPECT_EQ(BubbleText(hub, 6), core::links::Translate("uoNextSchedule"));
  // Bubble 7 is skipped too.
  ASSERT_TRUE(Continue(6));
  EXPECT_EQ(PostedSorted().size(), 7u);
  EXPECT_EQ(PostedSorted().back(), "REGULARSEASON 8");
  ASSERT_EQ(Shown(hub), std::vector<int>{8});
  EXPECT_EQ(ButtonText(8), "Play now");
  // No arrow ever showed.
  auto* tutorial = hub->Find("Tutorial")->GetBehaviour<Views::tutorial::RegularSeasonTutorial>();
  EXPECT_FALSE(tutorial->ObjViewRegularSeasonTutorial->ArrowDate->ArrowItem->ActiveSelf());
  EXPECT_FALSE(tutorial->ObjViewRegularSeasonTutorial->ArrowPreparation->ArrowItem->ActiveSelf());
}

// Every bubble stands clear of the element it lifts and of its arrow, so the player sees what it
// talks about.
TEST_F(ScreenTutorialsTest, EveryBubbleLeavesItsElementInSight) {
  struct Row {
    const char* scene;
    const char* type;
    std::vector<int> bubbles;  // in the order they show
  };
  NextMatchTomorrowAt1830();
  for (const Row& row : {Row{"home", "HOME", {1, 2, 3, 4}},
                         {"battles", "BATTLES", {1, 2, 3, 4, 5, 6, 7}},
                         {"regularSeason", "REGULARSEASON", {1, 3, 4, 5, 6, 7, 8}}}) {
    SCOPED_TRACE(row.scene);
    ServerAt(row.type, 1);
    core::App::SetSlot("Tutorial", nullptr);
    core::SceneHelper::LoadScene("team");
    Settle();
    engine::Object* view = Open(row.scene);
    ASSERT_NE(view, nullptr);
    for (int n : row.bubbles) {
      SCOPED_TRACE(n);
      ASSERT_EQ(Shown(view), std::vector<int>{n});
      ui.Frames(60);
      TutorialBlock* b = Block(view, n);
      engine::Object* bubble = &b->ObjViewAdvicerBubble->GetObject();
      if (auto* lifted = b->SendBlockToFront.Get()) {
        EXPECT_EQ(kit_test::OverlappingBoxes({bubble, &lifted->GetObject()}),
                  std::vector<std::string>{});
      }
      // An arrow points into its lifted element, never under the bubble.
      auto* t = view->Find("Tutorial")->GetBehaviour<Views::tutorial::RegularSeasonTutorial>();
      if (auto* arrow = t != nullptr ? t->CurrentArrow() : nullptr) {
        EXPECT_EQ(kit_test::OverlappingBoxes({bubble, arrow->ArrowItem.Get()}),
                  std::vector<std::string>{});
      }
      ASSERT_TRUE(Continue(n));
    }
    EXPECT_TRUE(Shown(view).empty());
  }
}

// What each screen tutorial shows first, in both languages: every text fits its box.
TEST_F(ScreenTutorialsTest, TheFirstBubblesReadInBothLanguages) {
  struct Row {
    const char* scene;
    const char* type;
    int step;
    const char* shot;
  };
  NextMatchTomorrowAt1830();
  for (const char* language : {"en", "es"}) {
    for (const Row& row :
         {Row{"home", "HOME", 1, "home_tutorial"},
          {"battles", "BATTLES", 1, "battles_tutorial"},
          {"battles", "BATTLES", 5, "battles_tutorial_framed"},
          {"regularSeason", "REGULARSEASON", 1, "regular_season_tutorial"},
          {"regularSeason", "REGULARSEASON", 3, "regular_season_tutorial_date"},
          {"regularSeason", "REGULARSEASON", 4, "regular_season_tutorial_preparation"}}) {
      SCOPED_TRACE(std::string(row.shot) + " " + language);
      core::App::UserLanguage = language;
      ServerAt(row.type, row.step);
      core::App::SetSlot("Tutorial", nullptr);
      core::SceneHelper::LoadScene("team");
      Settle();
      engine::Object* view = Open(row.scene);
      ASSERT_NE(view, nullptr);
      ASSERT_EQ(Shown(view), std::vector<int>{row.step});
      ui.Frames(60);
      EXPECT_EQ(kit_test::CutTexts(*Block(view, row.step)->Step.Get()), std::vector<std::string>{});
      ASSERT_TRUE(UiDriver::Screenshot(std::string(row.shot) + "_" + language + ".png"));
    }
  }
}

}  // namespace
