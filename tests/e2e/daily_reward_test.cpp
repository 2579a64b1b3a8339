// The daily visit reward on home against the test server: the queue's first pop-up with the
// current day marked, one collection whose gains fly into the header, the pop-up gone two
// seconds after they settle and the queue moving on. Writes daily_reward_<state>_<lang>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "market/views/recurrence_day.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/buttons/custom_button.h"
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
  // They leave from the card collected, day 3, the one marked when the pop-up was built.
  ObjViewRecurrenceDay* day3 = Card(3);
  ASSERT_NE(day3, nullptr);
  for (auto* item : buttons->GetBehaviours<core::CollectItem>()) {
    engine::Object* from = item->AppearSpot.Get();
    EXPECT_TRUE(from == &day3->PrizeImage->GetObject() || from == &day3->PlusImage->GetObject())
        << (from != nullptr ? from->Parent()->Name() : "none");
  }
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

// The collected day is the day that is (or was) today to be collected: the server's answer
// keeps the count, and the card marked and the flights' card agree.
TEST(DailyRewardDays, TheCountOfTheRunNamesTheDayCard) {
  struct Case {
    int recurrenceDays;
    int day;
  };
  for (const Case c : {Case{0, 1}, Case{2, 3}, Case{3, 4}, Case{4, 5}, Case{9, 5}, Case{-1, 0}})
    EXPECT_EQ(Views::recurrence::RecurrenceDay::CurrentDay(c.recurrenceDays), c.day)
        << c.recurrenceDays;
}

TEST_F(DailyRewardTest, TheCollectAnswerKeepsTheDayCollected) {
  BootToHome();
  ASSERT_TRUE(RunUntil([] { return Body() != nullptr; })) << ui.Dump();
  ASSERT_TRUE(ui.Click("RecurrenceContainer/ButtonContainer"));
  ASSERT_TRUE(RunUntil([] {
    return core::App::NewSession != nullptr && core::App::NewSession->IsObject() &&
           core::App::NewSession->Get("isRewardCollectedToday") != nullptr &&
           core::App::NewSession->Get("isRewardCollectedToday")->AsBool();
  }));
  EXPECT_EQ(core::App::NewSession->Get("recurrenceDays")->AsInt64(), 2);
}

// A refused collection: the error pop-up over the daily reward, which stays open with its grey,
// locked button; nothing more is sent and the counters stay.
TEST_F(DailyRewardTest, ARefusedCollectionKeepsThePopUpWithTheLockedButton) {
  BootToHome();
  ASSERT_TRUE(RunUntil([] { return Body() != nullptr; })) << ui.Dump();
  auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader());
  ASSERT_NE(header, nullptr);
  const std::string coins = header->ObjViewHeader->NumCoins->Text();
  const std::string rests = header->ObjViewHeader->NumRests->Text();
  testserver::Override refused;
  refused.status = 400;
  refused.body =
      R"({"status": false, "result": [], "error": {"code": 0, "message": "Reward already collected"}})";
  server_.SetOverride("POST", "/v1/gamification/newSession", refused);
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("RecurrenceContainer/ButtonContainer"));
  Settle();
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
  ASSERT_NE(Body(), nullptr) << "the daily reward went";
  engine::Object* host = Body()->FindDeepChild("ButtonContainer");
  auto* button = host->GetBehaviour<core::buttons::CustomButton>();
  ASSERT_NE(button, nullptr);
  auto actions = host->GetBehavioursInChildren<Actions::recurrence::CollectRecurrencyReward>();
  ASSERT_FALSE(actions.empty());
  EXPECT_TRUE(actions.front()->Locked());
  for (engine::Object* root : engine::Roots())
    if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
  Settle();
  ASSERT_NE(Body(), nullptr);
  ui.Click("RecurrenceContainer/ButtonContainer");
  Settle();
  EXPECT_EQ(RequestsTo("/v1/gamification/newSession").size(), 1u);
  EXPECT_EQ(header->ObjViewHeader->NumCoins->Text(), coins);
  EXPECT_EQ(header->ObjViewHeader->NumRests->Text(), rests);
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("daily_reward_refused_en.png"));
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
