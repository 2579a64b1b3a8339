// The start-up queue's offer pop-ups on home, against the test server: one stacked pop-up per
// offer with its own owner, once per run of the app; each closes alone (its backdrop, its buy
// button, its countdown's end, the back key) and the launcher ends with the last. Writes
// offer_popup_<code>_<language>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "market/views/show_offers_pop_up.h"
#include "support/look_check.h"
#include "support/offers_fixture.h"
#include "support/screen_texts.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/scene_helper.h"

namespace {

class OffersPopUpTest : public OffersRoadTest {
 protected:
  // A tap on the screen's corner: the backdrop of the pop-up on top.
  void TapOutside() {
    ui.ClickAt({12, 12});
    Settle();
  }
  bool Until(const std::function<bool()>& done) { return RunUntil(done); }
};

TEST_F(OffersPopUpTest, StackedOffersEachHaveTheirOwnerAndTheLauncherEndsWithTheLast) {
  ServeOffers({Offer(1, "day0", 3600), Offer(2, "recurrentNotBought", 3600), Offer(3, "day9", 60)});
  BootToHome();
  ASSERT_TRUE(Until([] { return PopUps().size() == 2; })) << ui.Dump();
  Settle();
  std::vector<engine::Object*> open = PopUps();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(Title(open[0]), "Initial pack");
  EXPECT_EQ(Title(open[1]), "Offer unique");
  ASSERT_NE(Owner(open[0]), nullptr);
  ASSERT_NE(Owner(open[1]), nullptr);
  EXPECT_NE(Owner(open[0]), Owner(open[1]));
  EXPECT_TRUE(core::PopUpLauncherQueue::IsBlocked());
  EXPECT_TRUE(Views::home::ShowOffersPopUp::_popUpShownThisSeason);
  engine::Object* home = core::SceneHelper::GetCurrentSceneView();
  ASSERT_NE(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);

  TapOutside();  // the top one alone
  open = PopUps();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(Title(open[0]), "Initial pack");
  EXPECT_NE(Owner(open[0]), nullptr);
  EXPECT_NE(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);
  TapOutside();
  EXPECT_TRUE(PopUps().empty());
  EXPECT_EQ(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);

  // The queue again in the same run: no offer pop-up, no offers asked for.
  core::PopUpLauncherQueue::ResetState();
  server_.ClearRequests();
  core::SceneHelper::LoadScene("home", true);
  Settle();
  ui.Frames(30);
  Settle();
  EXPECT_TRUE(PopUps().empty());
  EXPECT_TRUE(RequestsTo("/v1/user/storeGemsOffers").empty());
}

// Stacked offers, some lasting 0 seconds: those close on their first tick and take nothing with
// them; buying from the top one closes it at the tap, before the purchase is credited, and the
// "Pack added successfully" message then opens over the others without closing any. The back
// key closes what is left one per press, the message first, then asks to close the app.
struct StackCase {
  const char* name;
  std::vector<int> seconds;  // one offer each, cards "day0", "day1", "day3" in order
};

class OffersStackTest : public OffersPopUpTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(OffersStackTest, BuyingFromTheTopClosesOnlyThatOne) {
  const StackCase& c = GetParam();
  const char* codes[] = {"day0", "day1", "day3"};
  const char* titles[] = {"Initial pack", "Offer unique", "Intensifiers pack"};
  std::vector<std::string> offers;
  std::vector<std::string> lasting;  // the titles of the offers that do not end at once
  for (std::size_t i = 0; i < c.seconds.size(); ++i) {
    offers.push_back(Offer(static_cast<int>(i + 1), codes[i], c.seconds[i]));
    if (c.seconds[i] > 0) lasting.push_back(titles[i]);
  }
  ServeOffers(offers);
  // The purchase is credited late: the tap's effect shows before the answer.
  testserver::Override slow;
  slow.delay_only = true;
  slow.delay_ms = 400;
  server_.SetOverride("POST", "/v1/user/consumePurchase", slow);
  BootToHome();
  ASSERT_TRUE(Until([&] { return PopUps().size() == lasting.size(); })) << ui.Dump();
  ui.Frames(90);  // the 0-second offers have ticked more than once
  Settle();
  const auto titlesOpen = [] {
    std::vector<std::string> out;
    for (engine::Object* p : PopUps()) out.push_back(Title(p));
    return out;
  };
  ASSERT_EQ(titlesOpen(), lasting);
  for (engine::Object* p : PopUps()) EXPECT_NE(Owner(p), nullptr) << Title(p);
  engine::Object* home = core::SceneHelper::GetCurrentSceneView();
  EXPECT_NE(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);

  server_.ClearRequests();
  engine::Object* top = PopUps().back();
  engine::Object* buy = top->FindDeepChild("Buy");
  ASSERT_NE(buy, nullptr);
  ui.ClickAt(ui.CentreOf(*buy->FindDeepChild("Button")));
  ui.Frames(3);
  std::vector<std::string> left(lasting.begin(), lasting.end() - 1);
  EXPECT_EQ(titlesOpen(), left) << "the bought-from pop-up still open, or another one gone";
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/consumePurchase").size(), 1u);
  // The message on top, the offers not bought from under it, each still owned.
  std::vector<engine::Object*> open = PopUps();
  ASSERT_EQ(open.size(), left.size() + 1) << ui.Dump();
  engine::Object* message = open.back()->FindDeepChild("MessageText");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetBehaviour<engine::Label>()->Text(), "Pack added successfully");
  open.pop_back();
  for (std::size_t i = 0; i < open.size(); ++i) {
    EXPECT_EQ(Title(open[i]), left[i]);
    EXPECT_NE(Owner(open[i]), nullptr) << left[i];
  }

  // Back: the message, then each offer from the top, then the question.
  for (std::size_t press = 0; press <= left.size(); ++press) {
    const std::size_t before = PopUps().size();
    ui.PressBack();
    ui.Frames(3);
    EXPECT_EQ(PopUps().size(), before - 1) << "press " << press;
    EXPECT_EQ(ui.Find("AreYouSureCloseApp"), nullptr) << "press " << press;
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "home");
  }
  EXPECT_TRUE(PopUps().empty());
  EXPECT_EQ(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);
  ui.PressBack();
  ui.Frames(3);
  EXPECT_NE(ui.Find("AreYouSureCloseApp"), nullptr);
  EXPECT_EQ(PopUps().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stacks, OffersStackTest,
                         ::testing::Values(StackCase{"Two", {3600, 3600}},
                                           StackCase{"Three", {3600, 3600, 3600}},
                                           StackCase{"TwoTheFirstAtZero", {0, 3600}},
                                           StackCase{"ThreeTheMiddleAtZero", {3600, 0, 3600}}),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(OffersPopUpTest, APopUpCardWhoseCountdownEndsClosesItsPopUpOnce) {
  ServeOffers({Offer(1, "day1", 2)});
  BootToHome();
  ASSERT_TRUE(Until([] { return PopUps().size() == 1; })) << ui.Dump();
  engine::Object* home = core::SceneHelper::GetCurrentSceneView();
  ASSERT_TRUE(Until([] { return PopUps().empty(); }));
  EXPECT_EQ(home->GetBehaviour<Views::home::ShowOffersPopUp>(), nullptr);
  ui.Frames(120);
  EXPECT_TRUE(PopUps().empty());
}

TEST_F(OffersPopUpTest, NoOfferFinishesTheLauncherAndLeavesTheFlagForALaterRun) {
  ServeOffers({});
  BootToHome();
  ui.Frames(30);
  Settle();
  EXPECT_TRUE(PopUps().empty());
  EXPECT_FALSE(Views::home::ShowOffersPopUp::_popUpShownThisSeason);
  EXPECT_EQ(core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::home::ShowOffersPopUp>(),
            nullptr);
}

// With the purchase service down no offer has a price: no pop-up opens, and a later run of the
// queue tries again.
TEST_F(OffersPopUpTest, WithoutPricesNoOfferPopUpOpens) {
  std::ofstream(ini_) << "initialization = fail\n";
  ServeOffers({Offer(1, "day0", 3600), Offer(2, "recurrentNotBought", 3600)});
  BootToHome();
  ui.Frames(30);
  Settle();
  EXPECT_FALSE(RequestsTo("/v1/user/storeGemsOffers").empty());
  EXPECT_TRUE(PopUps().empty()) << ui.Dump();
  EXPECT_FALSE(Views::home::ShowOffersPopUp::_popUpShownThisSeason);
  EXPECT_EQ(core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::home::ShowOffersPopUp>(),
            nullptr);
}

// Each card's pop-up, top down, reads whole inside its card in both languages, with the widest
// gem count (4,500) beside the discount badge.
TEST_F(OffersPopUpTest, EachCardsPopUpReadsInsideItsCardInBothLanguages) {
  const char* codes[] = {"day0", "day1", "day2", "day3", "recurrentBought"};
  const char* contents[] = {"PopUpContentOfferDay0", "PopUpContentOfferDay1",
                            "PopUpContentOfferDay2", "PopUpContentOfferDay3",
                            "PopUpContentOfferRecurrent"};
  std::vector<std::string> offers;
  for (int i = 0; i < 5; ++i) offers.push_back(Offer(i + 1, codes[i], 86400 + 3600 * i, 105));
  ServeOffers(offers);
  BootToHome();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    if (std::string(language) == "es") {  // the next run of the queue
      screen_texts::UseLanguage("es");
      Views::home::ShowOffersPopUp::_popUpShownThisSeason = false;
      core::PopUpLauncherQueue::ResetState();
      core::SceneHelper::LoadScene("home", true);
    }
    ASSERT_TRUE(Until([] { return PopUps().size() == 5; })) << ui.Dump();
    Settle();
    EXPECT_TRUE(screen_texts::ReadsInLanguage(PopUps().back()));
    for (int i = 4; i >= 0; --i) {
      SCOPED_TRACE(codes[i]);
      ASSERT_EQ(PopUps().size(), static_cast<std::size_t>(i + 1));
      engine::Object* content = PopUps().back()->FindDeepChild(contents[i]);
      ASSERT_NE(content, nullptr) << ui.Dump();
      EXPECT_EQ(look::Faults(*PopUps().back()), std::vector<std::string>{});
      EXPECT_EQ(look::AtTheEdge(*content->Find("Card")), std::vector<std::string>{});
      ASSERT_TRUE(
          UiDriver::Screenshot(std::string("offer_popup_") + codes[i] + "_" + language + ".png"));
      TapOutside();
    }
    EXPECT_TRUE(PopUps().empty());
  }
  core::App::UserLanguage = "en";
}

}  // namespace
