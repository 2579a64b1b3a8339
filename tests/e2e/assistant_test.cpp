// The assistant's report against the test server: every section's counters and colours from
// the demo data, the daily reward collected from its cards, the daily gem for a video.
// Writes assistant_en.png, assistant_es.png, assistant_collected_en.png.
#include "training/views/assistant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "support/video_seam.h"
#include "test_server.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/scene_helper.h"

namespace {

using configs::Colors;

// Brings the configured colour into the type the images use, so that both sides of a comparison
// match.
engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Reaches the screen as a player does, from home, and reads its sections by name. Section() gives
// null for an unknown name, while ButtonColour() and Card() need the section to be there.
class AssistantTest : public VideoRoadTest {
 protected:
  // Being void, it may use ASSERT, but a fatal failure leaves only this helper. The tests
  // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without the screen.
  void Open() {
    BootToHome();
    ASSERT_TRUE(ui.Click("AssistantCard"));
    // Both conditions are needed: the scene can already carry its name while the loading overlay
    // still covers it and takes the taps.
    ASSERT_TRUE(RunUntil([] {
      return core::SceneHelper::CurrentSceneName() == "assistant" && !core::Loading::IsOpen();
    })) << ui.Dump();
    Settle();
  }
  static engine::Object* Section(const std::string& name) {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    return view ? view->FindDeepChild(name) : nullptr;
  }
  // Goes through the section's ButtonContainer first, so that another Button elsewhere in the
  // section is not picked up.
  static engine::Color ButtonColour(const std::string& section) {
    return Section(section)
        ->FindDeepChild("ButtonContainer")
        ->FindDeepChild("Button")
        ->GetBehaviour<engine::Image>()
        ->color;
  }
  // The label at `path` under the screen ("Title", "AssistantWarmups/Counters/TotalWarmups").
  static std::string Read(const std::string& path) {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    // The title hangs directly from the view, while other paths are relative to the scrolled
    // content and get its prefix.
    engine::Object* at =
        view ? view->Find(path == "Title" ? path : "List/Viewport/Content/" + path) : nullptr;
    engine::Label* label = at ? at->GetBehaviour<engine::Label>() : nullptr;
    // A missing label yields a text naming the path, so a failed comparison says what was not
    // found.
    return label ? label->Text() : "<none: " + path + ">";
  }
  // Days count from 1, as in the objects' names Day1 to Day5.
  Views::recurrence::ObjViewRecurrenceDay* Card(int day) {
    return Section("AssistantRecurrence")
        ->FindDeepChild("Day" + std::to_string(day))
        ->GetBehaviour<Views::recurrence::ObjViewRecurrenceDay>();
  }
};

// Needs neither server nor scene, as the text comes from a static function. Thousands are cut and
// not rounded: 2500 gives 2K. 1999 stays whole as 1,999 while 2000 becomes 2K, and day 5 drops the
// letter, so 25000 gives 25.
TEST(AssistantPrizes, DividedAmountsOnlyCarryTheKAndWholeOnesGroupTheirDigits) {
  using Views::assistant::AssistantRecurrence;
  struct Case {
    int day, reward;
    const char* shown;
  };
  for (const Case& c : {Case{1, 2500, "2K"}, Case{2, 500, "500"}, Case{3, 1999, "1,999"},
                        Case{4, 2000, "2K"}, Case{5, 3, "3"}, Case{5, 25000, "25"}}) {
    SCOPED_TRACE(c.reward);
    EXPECT_EQ(AssistantRecurrence::PrizeValueText(c.day, c.reward), c.shown);
  }
}

// Compares every section with the demo data in one pass over a single opening, then takes one
// picture of the top and another of the lower sections.
TEST_F(AssistantTest, EverySectionShowsTheDemoCountersAndColours) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Read("Title"), "Assistant's report");
  // Day 3 is due: days 1 and 2 blue with the check, 3 orange, 4 and 5 as the template has them.
  const engine::Color templateColour = Card(5)->Background->color;
  for (int day = 1; day <= 5; ++day) {
    SCOPED_TRACE(day);
    auto* card = Card(day);
    const engine::Color want = day < 3    ? Colour(Colors::Blue)
                               : day == 3 ? Colour(Colors::Orange)
                                          : templateColour;
    EXPECT_EQ(card->Background->color, want);
    EXPECT_EQ(card->Check->ActiveSelf(), day < 3);
  }
  // The template colour was read from card 5 itself, so the loop's comparison for that day holds
  // by itself. This check is what shows that the later cards were not painted blue.
  EXPECT_NE(templateColour, Colour(Colors::Blue));
  EXPECT_EQ(Card(1)->PrizeValue->Text(), "2K");
  EXPECT_EQ(Card(2)->PrizeValue->Text(), "500");
  EXPECT_EQ(Card(5)->PrizeValue->Text(), "3");
  EXPECT_EQ(Card(5)->PrizeImage->SpriteName(), "GemIcon");
  EXPECT_EQ(Card(4)->PlusText->Text(), "+0");
  EXPECT_EQ(ButtonColour("AssistantRecurrence"), Colour(Colors::OrangeBtn));
  EXPECT_EQ(ButtonColour("DailyGem"), Colour(Colors::OrangeBtn));
  EXPECT_EQ(ButtonColour("DailyVideos"), Colour(Colors::GreenBtn));
  EXPECT_EQ(ButtonColour("AssistantNotifications"), Colour(Colors::OrangeBtn));
  EXPECT_EQ(ButtonColour("AssistantWarmups"), Colour(Colors::GreenBtn));
  EXPECT_EQ(ButtonColour("AssistantFacilities"), Colour(Colors::GreenBtn));
  EXPECT_EQ(Read("AssistantFacilities/Content/SectionText"),
            "Some facilities are under upgrade, end them to power up your team");
  EXPECT_EQ(Read("AssistantNotifications/Counters/UnreadCounter"), "3");
  // The demo owns 14 warm-ups; the kinds open at its coach level hold 85 at most.
  EXPECT_EQ(Read("AssistantWarmups/Counters/AvailableWarmups"), "14");
  EXPECT_EQ(Read("AssistantWarmups/Counters/TotalWarmups"), "85");
  EXPECT_EQ(Read("AssistantRevenges/Counters/TotalRevenges"), "3");
  // The expected colour follows the counter on the screen: with 0 revenges available the button is
  // green, with one or more it is orange.
  EXPECT_EQ(ButtonColour("AssistantRevenges"),
            Colour(Read("AssistantRevenges/Counters/AvailableRevenges") != "0" ? Colors::OrangeBtn
                                                                               : Colors::GreenBtn));
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
  ASSERT_TRUE(UiDriver::Screenshot("assistant_en.png"));
  // The list is taller than the screen; the frames let the scroll come to rest before the second
  // picture.
  ui.Scroll("View/List", {0, 1500});
  ui.Frames(30);
  ASSERT_TRUE(UiDriver::Screenshot("assistant_lower_en.png"));
}

TEST_F(AssistantTest, ReadsInSpanish) {
  // Set before Open(), which boots the client, so that the language is in place from the start.
  device_->system_language = "Spanish";
  ASSERT_NO_FATAL_FAILURE(Open());
  screen_texts::UseLanguage("es");
  ui.Frames(3);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("assistant_es.png"));
}

// One tap on the section's button has to send the request, launch the flying items and repaint the
// cards and the button, in that order.
TEST_F(AssistantTest, TheDailyRewardCollectsFromItsCards) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // Drops what booting and opening sent, so that index 0 below is the request made by the tap.
  server_.ClearRequests();
  engine::Object* buttons = Section("AssistantRecurrence")->FindDeepChild("ButtonContainer");
  ui.ClickAt(ui.CentreOf(*buttons));
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/gamification/newSession").empty(); }));
  EXPECT_EQ(RequestsTo("/v1/gamification/newSession")[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"none", ""}}));
  // The items appear on the tapped container only after the tap has been handled, so they are
  // waited for; the 90 frames that follow, 1.5 s at 60 a second, give them time to fly.
  ASSERT_TRUE(RunUntil([buttons] { return !buttons->GetBehaviours<core::CollectItem>().empty(); }));
  ui.Frames(90);
  Settle();
  // Collected: every day up to the one collected (the answer keeps the count on it) blue with
  // its check, the later ones as they were; the button grey.
  for (int day = 1; day <= 3; ++day) {
    EXPECT_EQ(Card(day)->Background->color, Colour(Colors::Blue)) << day;
    EXPECT_TRUE(Card(day)->Check->ActiveSelf()) << day;
  }
  EXPECT_NE(Card(4)->Background->color, Colour(Colors::Blue));
  // Grey marks the reward as taken for the day; it was orange when the screen opened.
  EXPECT_EQ(ButtonColour("AssistantRecurrence"), Colour(Colors::GrayBtn));
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("assistant_collected_en.png"));
}

// With the video finished, the tap must ask for a reward of type gem, send one item flying, grey
// the button and leave the header with the new count.
TEST_F(AssistantTest, TheDailyGemForAFinishedVideoFliesIntoTheHeader) {
  ASSERT_NO_FATAL_FAILURE(Open());
  server_.ClearRequests();
  engine::Object* buttons = Section("DailyGem")->FindDeepChild("ButtonContainer");
  ui.ClickAt(ui.CentreOf(*buttons));
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/user/rewards/video").empty(); }));
  EXPECT_EQ(RequestsTo("/v1/user/rewards/video")[0].form,
            (std::vector<std::pair<std::string, std::string>>{{"type", "gem"}}));
  ASSERT_TRUE(RunUntil([buttons] { return !buttons->GetBehaviours<core::CollectItem>().empty(); }));
  // Checked before the frames run on, while the item is still attached to its container.
  EXPECT_EQ(buttons->GetBehaviours<core::CollectItem>()[0]->ItemsToCreate, 1);
  ui.Frames(90);
  Settle();
  EXPECT_EQ(ButtonColour("DailyGem"), Colour(Colors::GrayBtn)) << "the gift is taken";
  EXPECT_EQ(ui.Read("NumGems"), "351");
}

TEST_F(AssistantTest, ASkippedVideoSendsNothingAndLeavesNoOverlay) {
  // Scripted before Open(), because the sections choose their colours from the video's readiness
  // when the screen is shown.
  ScriptVideoSeam(true, "skipped");
  ASSERT_NO_FATAL_FAILURE(Open());
  server_.ClearRequests();
  ui.ClickAt(ui.CentreOf(*Section("DailyGem")->FindDeepChild("ButtonContainer")));
  // No request is expected, so there is nothing to wait for by condition; settling gives a wrongly
  // sent one the time to show up.
  Settle();
  EXPECT_TRUE(RequestsTo("/v1/user/rewards/video").empty());
  EXPECT_FALSE(core::Loading::IsOpen());
  // Still orange: a skipped video does not use up the day's gem.
  EXPECT_EQ(ButtonColour("DailyGem"), Colour(Colors::OrangeBtn));
}

// Without a video both sections are grey, and a tap on the grey button must not leave the screen
// either.
TEST_F(AssistantTest, NoVideoReadyGreysBothVideoSections) {
  ScriptVideoSeam(false);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(ButtonColour("DailyGem"), Colour(Colors::GrayBtn));
  EXPECT_EQ(ButtonColour("DailyVideos"), Colour(Colors::GrayBtn));
  ui.ClickAt(ui.CentreOf(*Section("DailyVideos")->FindDeepChild("ButtonContainer")));
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "assistant");
}

}  // namespace
