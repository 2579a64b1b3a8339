// The daily visit reward on home against the test server: the queue's first pop-up with the
// current day marked, one collection whose gains fly into the header, the pop-up gone two
// seconds after they settle and the queue moving on. Writes daily_reward_<state>_<lang>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "market/views/recurrence_day.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/header.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::recurrence::ObjViewRecurrenceDay;

class DailyRewardTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    core::PopUpLauncherQueue::ResetState();
    QueueAllLaunchers();
    PrepareBoot();
  }
  void TearDown() override {
    core::PopUpLauncherQueue::ResetState();
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }
  static engine::Object* Body() {
    for (engine::Object* root : engine::Roots()) {
      if (root->Name() != "GeneralPopUp" || root->IsDestroyQueued()) continue;
      if (engine::Object* body = root->FindDeepChild("RecurrenceContainer")) return body;
    }
    return nullptr;
  }
  static ObjViewRecurrenceDay* Card(int day) {
    engine::Object* body = Body();
    engine::Object* card = body ? body->FindDeepChild("Day" + std::to_string(day)) : nullptr;
    return card ? card->GetBehaviour<ObjViewRecurrenceDay>() : nullptr;
  }
  static bool Started(const char* kind) {
    const auto& started = core::PopUpLauncherQueue::StartedKinds();
    return started && std::find(started->begin(), started->end(), kind) != started->end();
  }
  static bool Same(const engine::Color& shown, configs::Rgba8 c) {
    const engine::Color want = core::utilities::ColorHelper::ToColor(c);
    return shown.r == want.r && shown.g == want.g && shown.b == want.b && shown.a == want.a;
  }
};

TEST_F(DailyRewardTest, TheQueueOpensItFirstWithTheCurrentDayMarked) {
  BootToHome();
  ASSERT_TRUE(RunUntil([] { return Body() != nullptr; })) << ui.Dump();
  EXPECT_TRUE(Started(DailyRewardLauncher));
  EXPECT_FALSE(Started("Views.home.ShowRatingPopUp")) << "one at a time";
  struct Expected {
    int day;
    const char *title, *value, *text, *plus;
  };
  for (const Expected& e :
       {Expected{1, "Day 1", "2,500", "Coins", "+1"}, Expected{2, "Day 2", "500", "Coins", "+1"},
        Expected{3, "Day 3", "1,500", "Coins", "+1"}, Expected{4, "Day 4", "3,000", "Coins", "+0"},
        Expected{5, "Day 5", "3", "Gems", "+2"}}) {
    SCOPED_TRACE(e.day);
    ObjViewRecurrenceDay* card = Card(e.day);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Title->Text(), e.title);
    EXPECT_EQ(card->PrizeValue->Text(), e.value);
    EXPECT_EQ(card->PrizeText->Text(), e.text);
    EXPECT_EQ(card->PlusText->Text(), e.plus);
    // Only day 3, the current one, is white with yellow texts.
    const bool current = e.day == 3;
    EXPECT_EQ(Same(card->Background->color, configs::Colors::White), current);
    EXPECT_EQ(Same(card->Title->color, configs::Colors::Yellow), current);
    EXPECT_EQ(Same(card->PlusText->color, configs::Colors::Black), current);
  }
  EXPECT_EQ(Card(1)->PlusImage->SpriteName(), "IconTreatments");
  EXPECT_EQ(Card(2)->PlusImage->SpriteName(), "IconMoral");
  EXPECT_EQ(Card(3)->PlusImage->SpriteName(), "IconEnergy");
  EXPECT_EQ(Card(3)->PrizeImage->SpriteName(), "Coin3");
  EXPECT_EQ(Card(5)->PrizeImage->SpriteName(), "Gem");
  ASSERT_TRUE(UiDriver::Screenshot("daily_reward_day3_en.png"));
}

TEST_F(DailyRewardTest, CollectingFliesTheGainsThenClosesAndTheQueueMovesOn) {
  BootToHome();
  ASSERT_TRUE(RunUntil([] { return Body() != nullptr; })) << ui.Dump();
  auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader());
  ASSERT_NE(header, nullptr);
  engine::Label* coins = header->ObjViewHeader->NumCoins.Get();
  engine::Label* rests = header->ObjViewHeader->NumRests.Get();
  ASSERT_EQ(coins->Text(), "120,000") << "the demo's coins less those locked in bids";
  const int restsBefore = std::stoi(rests->Text());
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("RecurrenceContainer/ButtonContainer"));
  ASSERT_TRUE(RunUntil([this] { return !RequestsTo("/v1/gamification/newSession").empty(); }));
  const auto posts = RequestsTo("/v1/gamification/newSession");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].form, (std::vector<std::pair<std::string, std::string>>{{"none", ""}}));
  engine::Object* buttons = Body()->FindDeepChild("ButtonContainer");
  ASSERT_TRUE(RunUntil([buttons] {
    return buttons->GetBehaviours<core::CollectItem>().size() == 2;
  })) << "a flight for the coins and one for the rests";
  std::vector<int> flights;
  for (auto* item : buttons->GetBehaviours<core::CollectItem>())
    flights.push_back(item->ItemsToCreate);
  EXPECT_EQ(flights, (std::vector<int>{7, 1}));
  // A second tap sends nothing.
  ui.Click("RecurrenceContainer/ButtonContainer");
  ui.Frames(3);
  EXPECT_EQ(RequestsTo("/v1/gamification/newSession").size(), 1u);
  ui.Frames(60);  // the flights land
  ASSERT_TRUE(UiDriver::Screenshot("daily_reward_collected_en.png"));
  EXPECT_EQ(coins->Text(), "121,500");
  EXPECT_EQ(std::stoi(rests->Text()), restsBefore + 1);
  EXPECT_NE(Body(), nullptr) << "still open before the two seconds";
  ASSERT_TRUE(RunUntil([] { return Body() == nullptr; }));
  ASSERT_TRUE(RunUntil([] { return Started("Views.home.ShowRatingPopUp"); }));
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
}

TEST_F(DailyRewardTest, NotOfferedMeansNoPopUpAndTheNextLauncherAtOnce) {
  testserver::Override o;
  o.body = R"({"status": true, "result": {"displayInfo": false, "recurrenceDays": 2}})";
  server_.SetOverride("GET", "/v1/gamification/newSession", o);
  BootToHome();
  ASSERT_TRUE(RunUntil([] { return Started("Views.home.ShowRatingPopUp"); }));
  EXPECT_TRUE(Started(DailyRewardLauncher));
  EXPECT_EQ(Body(), nullptr);
}

TEST_F(DailyRewardTest, ReadsInSpanish) {
  device_->system_language = "Spanish";
  BootToHome();
  screen_texts::UseLanguage("es");
  ASSERT_TRUE(RunUntil([] { return Body() != nullptr; })) << ui.Dump();
  EXPECT_EQ(Card(3)->Title->Text(), "Día 3");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("daily_reward_day3_es.png"));
}

}  // namespace
