// The warm-ups screen against the test server: the gym's way in and the refresh chain, tiles
// locked or available by the coach level, the queue's groups, the creation box (the cap, the
// price, the effect bars, the minus, one box at a time, the side menu), ordering, finishing the
// whole queue for gems and a group's end on the clock; and the rules behind them as tables.
#include "training/views/warm_ups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/event_dispatcher.h"
#include "engine/json/json.h"
#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "support/client_road_fixture.h"
#include "support/game_clock.h"
#include "support/kit_fixture.h"
#include "support/look_check.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "training/views/warm_up_creation.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Actions::gym::warmUps::ShowWarmUpDescriptionPanel;
using Views::warmUps::FillCreatingWarmUpsGrid;
using Views::warmUps::ObjViewGymWarmUp;
using Views::warmUps::ObjViewGymWarmUpCreating;
using Views::warmUps::WarmUps;

using Form = std::vector<std::pair<std::string, std::string>>;

class WarmUpsTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    // The boot is prepared but not run, so a test can still change the server's answers before it
    // calls BootToHome.
    PrepareBoot();
  }
  void TearDown() override {
    // The time scale and the language are global and would carry over into the next test. They are
    // reset here because TearDown also runs after a test that stopped early.
    engine::Time::SetTimeScale(1);
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }
  static std::string Scene() { return core::SceneHelper::CurrentSceneName(); }
  // From home through the gym's warm-ups button.
  void OpenScreen() {
    // Has to start on the home screen. Each step waits for both the scene name and the closed
    // overlay, since the name alone does not show that the loading is over, and Settle lets the
    // remaining requests finish before the next tap.
    ASSERT_TRUE(ui.Click("GymCard")) << ui.Dump();
    ASSERT_TRUE(RunUntil([] { return Scene() == "gym" && !core::Loading::IsOpen(); }));
    Settle();
    ASSERT_TRUE(ui.Click("GoWarmUps")) << ui.Dump();
    ASSERT_TRUE(RunUntil([] { return Scene() == "warmUps" && !core::Loading::IsOpen(); }))
        << ui.Dump();
    Settle();
  }
  // Gives null when no view is current. With a view, it relies on that view having a Tiles object.
  static engine::Object* Panel() {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    return view ? view->FindDeepChild("Tiles")->FindDeepChild("Content") : nullptr;
  }
  // The tiles in their order, old ones left out.
  static std::vector<ObjViewGymWarmUp*> Tiles() {
    std::vector<ObjViewGymWarmUp*> out;
    engine::Object* panel = Panel();
    for (int i = 0; panel && i < panel->ChildCount(); ++i) {
      engine::Object* tile = panel->GetChild(i);
      // A rebuild queues the old tiles for destruction, and they remain children until that is
      // carried out. Counting them would give doubled tiles.
      if (!tile->IsDestroyQueued()) out.push_back(tile->GetBehaviour<ObjViewGymWarmUp>());
    }
    return out;
  }
  // Gives null when no tile has this code. The pointer holds for the current build of the row, so
  // after a refresh that changes something the tile has to be looked up again.
  static ObjViewGymWarmUp* Tile(const std::string& code) {
    for (ObjViewGymWarmUp* t : Tiles())
      if (t->ButtonAction && t->ButtonAction->ObjWarmUp.Code == code) return t;
    return nullptr;
  }
  // The queue's groups: unit count, whether the bar shows.
  static std::vector<std::pair<std::string, bool>> Groups() {
    std::vector<std::pair<std::string, bool>> out;
    engine::Object* grid =
        core::SceneHelper::GetCurrentSceneView()->FindDeepChild("CreatingWarmUpsGrid");
    for (int i = 0; grid && i < grid->ChildCount(); ++i) {
      engine::Object* g = grid->GetChild(i);
      if (g->IsDestroyQueued()) continue;
      auto* view = g->GetBehaviour<ObjViewGymWarmUpCreating>();
      // Reads whether the bar is really visible, its parents included, and not just its own flag.
      out.emplace_back(view->Amount->Text(), view->ProgressBar->Bar().ActiveInHierarchy());
    }
    return out;
  }
  // Scrolls the tile into view and taps it.
  void Tap(ObjViewGymWarmUp* tile) {
    // The tile must belong to the current row, and the row needs at least two tiles for the
    // division below.
    ASSERT_NE(tile, nullptr);
    const auto tiles = Tiles();
    const auto at = std::find(tiles.begin(), tiles.end(), tile) - tiles.begin();
    auto* scroll = core::SceneHelper::GetCurrentSceneView()
                       ->FindDeepChild("Tiles")
                       ->GetBehaviour<engine::ScrollView>();
    // Maps the index onto the scroll range: the first tile gives 0, the last gives 1, and index 3
    // of 10 gives 3/9, about 0.33.
    scroll->SetHorizontalNormalizedPosition(static_cast<float>(at) /
                                            static_cast<float>(tiles.size() - 1));
    // The scroll has to take effect before the centre is measured, or the click would go to the
    // tile's former place.
    ui.Frames(1);
    ui.ClickAt(ui.CentreOf(tile->GetObject()));
    ui.Frames(2);
  }
  // A missing object counts as not shown, so the tests can pass the result of a search straight
  // in.
  static bool Shown(engine::Object* o) { return o != nullptr && o->ActiveInHierarchy(); }
  static engine::Object* Info() {
    return core::SceneHelper::GetCurrentSceneView()->FindDeepChild("InfoPanel");
  }
  // Joins the label, the extra and the percentage of each row into one text, such as "Assist +6
  // 6%", so one comparison checks the number of bars, their order and their contents. Rows waiting
  // to be destroyed are left out.
  static std::vector<std::string> Bars() {
    std::vector<std::string> out;
    engine::Object* container = Info()->FindDeepChild("BonusBarsContainer");
    for (int i = 0; i < container->ChildCount(); ++i) {
      engine::Object* row = container->GetChild(i);
      if (row->IsDestroyQueued()) continue;
      auto* bar = row->GetBehaviour<Views::warmUps::ObjViewWarmUpStateBar>();
      out.push_back(bar->StatNameDesc->Text() + " " + bar->StatExtraValue->Text() + " " +
                    row->FindDeepChild("PercentText")->GetBehaviour<engine::Label>()->Text());
    }
    return out;
  }
  // The club's queue as the fixture has it, its first entry `firstLeft` seconds from its end.
  static nlohmann::json Queue(int firstLeft) {
    std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/warmUp/creating.json");
    nlohmann::json answer = nlohmann::json::parse(in);
    // Just the time of the first entry is replaced, and the other entries keep the values of the
    // fixture.
    answer["result"]["warmUpCreating"][0]["timeToFinish"] = firstLeft;
    return answer;
  }
  static std::vector<Views::core::RemainingTimeMinified*> Countdowns() {
    return core::SceneHelper::GetCurrentSceneView()
        ->GetBehavioursInChildren<Views::core::RemainingTimeMinified>();
  }
  static std::string FirstGroupTime() {
    engine::Object* grid =
        core::SceneHelper::GetCurrentSceneView()->FindDeepChild("CreatingWarmUpsGrid");
    for (int i = 0; grid && i < grid->ChildCount(); ++i) {
      engine::Object* g = grid->GetChild(i);
      if (g->IsDestroyQueued()) continue;
      return g->GetBehaviour<ObjViewGymWarmUpCreating>()
          ->Timer->CountdownTimer->TimeContainer->Text();
    }
    return "<none>";
  }
  void RunStuckAt(int secondsLeft);
  // The finish-all refused for too few gems.
  void RefuseFinishAll() {
    testserver::Override gems;
    // The status makes the request fail, and the code in the body is the one the tests expect to
    // find among the open error pop-ups.
    gems.status = 400;
    gems.body = R"({"status": false, "error": {"code": 140003, "message": "Not enough gems"}})";
    server_.SetOverride("POST", "/v1/user/warmUp/finishAll", gems);
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const auto& r : server_.Requests())
      if (r.path.find("/analytics") == std::string::npos) out.push_back(r.method + " " + r.path);
    return out;
  }
  // Checks the view for cut texts before taking the picture. The two scrolling rows are handled
  // apart from the rest, each by a rule for which of its parts count as in view.
  void Shot(const std::string& name) {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    ASSERT_NE(view, nullptr);
    // The tiles and queue groups scrolled out of their row's view are cut by design; the others
    // must fit.
    std::vector<std::string> cut;
    auto add = [&cut](engine::Object& part) {
      for (const std::string& t : kit_test::CutTexts(part)) cut.push_back(t);
    };
    for (int i = 0; i < view->ChildCount(); ++i) {
      engine::Object* part = view->GetChild(i);
      if (part->Name() == "Tiles") continue;
      if (part->Name() != "WarmUpsCreatingBlock") {
        add(*part);
        continue;
      }
      // The block around the queue is checked child by child, so its title, countdown and button
      // are covered while the scrolling row is left for the last step.
      for (int j = 0; j < part->ChildCount(); ++j)
        if (part->GetChild(j)->Name() != "QueueScroll") add(*part->GetChild(j));
    }
    for (ObjViewGymWarmUp* tile : Tiles()) {
      const float x = ui.CentreOf(tile->GetObject()).x;
      // A tile is checked when its centre lies well inside the screen. One centred at x 150 is
      // partly out of view and is passed over.
      if (x > 200 && x < 880) add(tile->GetObject());
    }
    if (engine::Object* queue = view->FindDeepChild("QueueScroll")) {
      const engine::Rect shown = engine::RectTransform::Of(*queue).WorldRect();
      engine::Object* grid = view->FindDeepChild("CreatingWarmUpsGrid");
      for (int i = 0; grid != nullptr && i < grid->ChildCount(); ++i) {
        const engine::Rect r = engine::RectTransform::Of(*grid->GetChild(i)).WorldRect();
        // A group counts when both of its sides lie within the visible part of the row. One pixel
        // of tolerance on each side absorbs rounding.
        if (r.x >= shown.x - 1 && r.XMax() <= shown.XMax() + 1) add(*grid->GetChild(i));
      }
    }
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // texts that were cut.
    EXPECT_EQ(cut, std::vector<std::string>{}) << name;
    ASSERT_TRUE(UiDriver::Screenshot(name + ".png"));
  }
};

TEST_F(WarmUpsTest, TheGymOpensTheTilesAndTheQueueThroughTheRefreshChain) {
  BootToHome();
  ASSERT_TRUE(ui.Click("GymCard")) << ui.Dump();
  ASSERT_TRUE(RunUntil([] { return Scene() == "gym" && !core::Loading::IsOpen(); }));
  Settle();
  // Cleared after the gym has settled, so the requests read below start with the tap on the
  // warm-ups button.
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("GoWarmUps")) << ui.Dump();
  ASSERT_TRUE(RunUntil([] { return Scene() == "warmUps" && !core::Loading::IsOpen(); }))
      << ui.Dump();
  Settle();
  // The chain in order: the kinds, the production update, then the kinds and the queue side by
  // side, then the header's reloads.
  std::vector<std::string> chain;
  for (const std::string& p : Paths())
    if (p.find("/warmUp/") != std::string::npos) chain.push_back(p);
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain[0], "GET /v1/user/warmUp/configs");
  EXPECT_EQ(chain[1], "GET /v1/user/warmUp/refreshStatus");
  // The last two requests are sent side by side and may arrive in either order, so they are
  // compared as a set. The first two have a fixed order and are compared by position.
  EXPECT_EQ((std::set<std::string>{chain[2], chain[3]}),
            (std::set<std::string>{"GET /v1/user/warmUp/configs", "GET /v1/user/warmUp/creating"}));
  const auto all = Paths();
  // The search runs backwards to find the last read of the queue. The base() of that reverse
  // iterator points just past it, so the economy has to appear after the queue and an earlier read
  // does not count.
  const auto last = std::find(all.rbegin(), all.rend(), "GET /v1/user/warmUp/creating");
  EXPECT_NE(std::find(last.base(), all.end(), "GET /v1/user/economy"), all.end());
  EXPECT_FALSE(core::Loading::IsOpen());

  // Coach level 4: field3pGoal (level 5) is locked, the rest available.
  const auto tiles = Tiles();
  ASSERT_EQ(tiles.size(), 10u);
  for (ObjViewGymWarmUp* t : tiles) {
    const bool locked = t->ButtonAction->ObjWarmUp.Code == "field3pGoal";
    EXPECT_EQ(t->GetObject().Name(), locked ? "WarmUpLocked" : "WarmUpToPurchase");
  }
  ObjViewGymWarmUp* locked = Tile("field3pGoal");
  EXPECT_EQ(locked->UnlockTag->Text(), "Unlocks:");
  EXPECT_EQ(locked->LevelTag->Text(), "Level 5");
  EXPECT_FALSE(Shown(&locked->Name->GetObject()));
  EXPECT_EQ(Tile("freeThrow")->PriceAmount->Text(), "900");
  EXPECT_EQ(Tile("defense")->PriceAmount->Text(), "1,300");
  EXPECT_EQ(Tile("freeThrow")->Name->Text(), "Free throw");

  // fieldGoals, fieldGoals, steals, fieldGoals: three groups, only the first with its bar.
  EXPECT_FALSE(Shown(ui.Find("TextBlock")));
  // The two neighbouring fieldGoals form one group of 2. The third stands behind steals and so
  // forms a group of its own.
  EXPECT_EQ(Groups(),
            (std::vector<std::pair<std::string, bool>>{{"2", true}, {"1", false}, {"1", false}}));
  EXPECT_EQ(ui.Read("EndGemsButtonContainer"), "7");
  ASSERT_NO_FATAL_FAILURE(Shot("warm_ups_en"));
}

TEST_F(WarmUpsTest, TheBoxSelectsUpToTheCapAndShowsThePriceAndTheBars) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  // steals: cap 10, 4 owned and 1 in production.
  ObjViewGymWarmUp* steals = Tile("steals");
  ASSERT_NE(steals, nullptr);
  EXPECT_TRUE(Shown(steals->AmountIcon.Get()));
  // The counter adds the owned units and those in production: 4 + 1 = 5. That leaves room for 10 -
  // 5 = 5 more, which is how often the loop below can raise the number.
  EXPECT_EQ(steals->AddedAmount->Text(), "5");
  for (int n = 1; n <= 5; ++n) {
    Tap(steals);
    EXPECT_EQ(steals->CreatedAmount->Text(), std::to_string(n));
  }
  // The sixth tap finds no room left, so the number stays at 5.
  Tap(steals);
  EXPECT_EQ(steals->CreatedAmount->Text(), "5");
  EXPECT_TRUE(Shown(Info()));
  EXPECT_EQ(ui.Read("Units/CreatedAmount"), "5");
  EXPECT_EQ(ui.Read("Units/TotalAmount"), "10");
  EXPECT_EQ(ui.Read("Time/WarmUpTime"), "30m");

  // offensive: 400 a unit, fgm 4 and ast 2; opening it closes steals's box.
  ObjViewGymWarmUp* offensive = Tile("offensive");
  for (int n = 0; n < 3; ++n) Tap(offensive);
  EXPECT_FALSE(Shown(steals->CreatePanel.Get()));
  EXPECT_EQ(steals->ButtonAction->Selected(), 0);
  EXPECT_EQ(offensive->CreatedAmount->Text(), "3");
  // Three units at 400 each make 1,200. After the minus below, two units make 800.
  EXPECT_EQ(offensive->PriceAmountBox->Text(), "1,200");
  // Gives the bars time to be rebuilt for the new number before they are read.
  ui.Frames(2);
  // Each effect is multiplied by the units chosen: 4 x 3 = 12 and 2 x 3 = 6. With two units the
  // same effects give 8 and 4.
  EXPECT_EQ(Bars(), (std::vector<std::string>{"Field goals made +12 12%", "Assist +6 6%"}));
  ASSERT_NO_FATAL_FAILURE(Shot("warm_ups_box_en"));

  ui.ClickAt(ui.CentreOf(*offensive->SubstractIcon.Get()));
  ui.Frames(3);
  EXPECT_EQ(offensive->CreatedAmount->Text(), "2");
  EXPECT_EQ(offensive->PriceAmountBox->Text(), "800");
  ui.Frames(2);
  EXPECT_EQ(Bars(), (std::vector<std::string>{"Field goals made +8 8%", "Assist +4 4%"}));

  // Create: the code and the number the box shows, then the chain, and the queue grows.
  server_.ClearRequests();
  engine::Object* create = offensive->CreateButtonContainer.Get();
  ui.ClickAt(ui.CentreOf(*create));
  Settle();
  const auto buys = RequestsTo("/v1/user/warmUp/buy");
  ASSERT_EQ(buys.size(), 1u);
  // The quantity is 2 and not 3: the minus has to change what is bought and not just what the box
  // displays.
  EXPECT_EQ(buys[0].form, (Form{{"code", "offensive"}, {"quantity", "2"}}));
  EXPECT_EQ(RequestsTo("/v1/user/warmUp/refreshStatus").size(), 1u);
  EXPECT_EQ(RequestsTo("/v1/user/warmUp/creating").size(), 1u);
  // The new units join the end of the queue behind a group of another code, so they form a fourth
  // group. Its bar is hidden because it is not the first in the queue.
  EXPECT_EQ(Groups(), (std::vector<std::pair<std::string, bool>>{
                          {"2", true}, {"1", false}, {"1", false}, {"2", false}}));
  EXPECT_EQ(Tile("offensive")->AddedAmount->Text(), "2");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(WarmUpsTest, OneBoxAtATimeAndTheSideMenuClosesIt) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  ObjViewGymWarmUp* a = Tile("blocks");
  ObjViewGymWarmUp* b = Tile("defReb");
  Tap(a);
  EXPECT_TRUE(Shown(a->CreatePanel.Get()));
  Tap(b);
  // Opening the second box has to close the first, so the two checks belong together: a closed
  // first box alone could also mean that neither tap worked.
  EXPECT_FALSE(Shown(a->CreatePanel.Get()));
  EXPECT_TRUE(Shown(b->CreatePanel.Get()));
  EXPECT_EQ(b->CreatedAmount->Text(), "1");
  core::EventDispatcher::OnOpenSideMenu();
  ui.Frames(1);
  EXPECT_FALSE(Shown(b->CreatePanel.Get()));
  EXPECT_FALSE(Shown(Info()));
  // Closing the box also clears the selection, so the next tap starts again from 1.
  EXPECT_EQ(b->ButtonAction->Selected(), 0);
}

TEST_F(WarmUpsTest, AKindAtItsCapAndALockedKindShowOnlyTheInfoPanel) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  ObjViewGymWarmUp* full = Tile("handle");
  // This kind has 5 of 5 units, so the room is 0 and the tap opens no creation box. The info panel
  // still opens.
  Tap(full);
  EXPECT_FALSE(Shown(full->CreatePanel.Get()));
  EXPECT_TRUE(Shown(Info()));
  EXPECT_EQ(ui.Read("Units/CreatedAmount"), "5");
  EXPECT_EQ(ui.Read("Units/TotalAmount"), "5");

  ObjViewGymWarmUp* locked = Tile("field3pGoal");
  Tap(locked);
  EXPECT_TRUE(Shown(locked->WhiteBgd.Get()));
  EXPECT_TRUE(Shown(Info()));
  EXPECT_EQ(ui.Read("MinHeightPanel/WarmUpName"), "3p shoots");
  EXPECT_EQ(ui.Read("Units/CreatedAmount"), "0");
  EXPECT_EQ(ui.Read("Units/TotalAmount"), "10");
  // A locked kind shows its panel without any effect bars.
  EXPECT_EQ(Bars(), std::vector<std::string>{});
  ASSERT_NO_FATAL_FAILURE(Shot("warm_ups_locked_en"));
}

TEST_F(WarmUpsTest, TheScreenTheBoxAndTheLockedPanelReadInSpanish) {
  BootToHome();
  screen_texts::UseLanguage("es");
  // Home is loaded again after the change of language, so that its texts are built in Spanish
  // before the way to the warm-ups starts.
  core::SceneHelper::LoadScene("home");
  Settle();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  ObjViewGymWarmUp* offensive = Tile("offensive");
  for (int n = 0; n < 3; ++n) Tap(offensive);
  ui.Frames(2);
  EXPECT_EQ(Bars(),
            (std::vector<std::string>{"Tiros de campo anotados +12 12%", "Asistencias +6 6%"}));
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("warm_ups_box_es"));
  Tap(Tile("field3pGoal"));
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_NO_FATAL_FAILURE(Shot("warm_ups_locked_es"));
}

TEST_F(WarmUpsTest, FinishAllStopsTheCountdownsAndRebuilds) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("EndGemsButtonContainer")) << ui.Dump();
  Settle();
  const auto finish = RequestsTo("/v1/user/warmUp/finishAll");
  ASSERT_EQ(finish.size(), 1u);
  // The request has nothing to say beyond its path, so its form is the single pair "none" with an
  // empty value.
  EXPECT_EQ(finish[0].form, (Form{{"none", ""}}));
  EXPECT_EQ(RequestsTo("/v1/user/warmUp/refreshStatus").size(), 1u);
  // With the queue empty, the text takes the place of the whole queue block.
  EXPECT_TRUE(Shown(ui.Find("TextBlock")));
  EXPECT_FALSE(Shown(ui.Find("WarmUpsCreatingBlock")));
  // The counter covers both owned units and units in production, so units that leave the queue
  // move from one part of the sum to the other and the total remains 6.
  EXPECT_EQ(Tile("fieldGoals")->AddedAmount->Text(), "6");
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(WarmUpsTest, TooFewGemsToFinishOpensTheGemShopPopUp) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  RefuseFinishAll();
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("EndGemsButtonContainer")) << ui.Dump();
  Settle();
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{140003});
  // Nothing was finished, so the refresh chain must not start.
  EXPECT_TRUE(RequestsTo("/v1/user/warmUp/refreshStatus").empty());
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(WarmUpsTest, AGroupAtZeroRerunsTheChainFromTheProductionUpdate) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  // The first entry ends 900 s from the clock's start: both clocks move on.
  server_.AdvanceClock(905);
  server_.ClearRequests();
  // The countdown on the screen runs 120 times faster, so its 900 s pass in about 7.5 s of real
  // time.
  engine::Time::SetTimeScale(120);
  // 450 frames of 2 s: a loaded machine needs more than the default 8 s of wall time.
  ASSERT_TRUE(RunUntil([&] { return !RequestsTo("/v1/user/warmUp/creating").empty(); },
                       std::chrono::seconds(30)))
      << ui.Dump();
  // Normal speed returns before Settle, or the countdowns of the next entries would rush on and
  // could start further chains.
  engine::Time::SetTimeScale(1);
  Settle();
  EXPECT_EQ(RequestsTo("/v1/user/warmUp/refreshStatus").size(), 1u);
  // One of the two units in the first group is done. The group keeps its place and its bar with
  // the unit that is left.
  EXPECT_EQ(Groups(),
            (std::vector<std::pair<std::string, bool>>{{"1", true}, {"1", false}, {"1", false}}));
  EXPECT_EQ(Tile("fieldGoals")->AddedAmount->Text(), "6");
}

// The kinds after the production update arrive after the queue: the build waits for them, so
// the counters are the updated ones.
TEST_F(WarmUpsTest, TheBuildWaitsForTheKindsReadAfterTheProductionUpdate) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  // The starting value, which makes the 4 expected later a proof that the updated kinds were used.
  EXPECT_EQ(Tile("defReb")->AddedAmount->Text(), "0");
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/warmUp/configs.json");
  nlohmann::json answer = nlohmann::json::parse(in);
  for (auto& kind : answer["result"])
    if (kind["code"] == "defReb") kind["warmUpCumulative"]["total"] = 4;
  testserver::Override late;
  late.body = answer.dump();
  // The delay lets the queue's answer come in well before the kinds. A build started by the queue
  // alone would still show the old 0.
  late.delay_ms = 400;
  server_.SetOverride("GET", "/v1/user/warmUp/configs", late);
  WarmUps::RefreshShown();
  Settle();
  ASSERT_NE(Tile("defReb"), nullptr);
  EXPECT_EQ(Tile("defReb")->AddedAmount->Text(), "4");
  EXPECT_TRUE(Shown(Tile("defReb")->AmountIcon.Get()));
}

// A tapped tile far along the row: its creation box, its badges clear of its picture, every
// picture an icon, the info panel clear of the queue, in both languages.
TEST_F(WarmUpsTest, ATappedTileAndItsInfoPanelLookFinishedInBothLanguages) {
  BootToHome();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    screen_texts::UseLanguage(language);
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    ObjViewGymWarmUp* tile = Tile("defense");
    ASSERT_NE(tile, nullptr);
    Tap(tile);
    Settle();
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    EXPECT_EQ(look::Faults(*view), std::vector<std::string>{});
    // Checks the picture against the minus and the counter, the two badges placed around it.
    EXPECT_EQ(kit_test::OverlappingBoxes({tile->GetObject().FindDeepChild("IconImage"),
                                          tile->GetObject().FindDeepChild("SubstractIcon"),
                                          tile->GetObject().FindDeepChild("AmountIcon")}),
              std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("warm_ups_tile_tapped_") + language + ".png"));
    // OpenScreen starts from the card on the home screen, so each language has to end back there.
    core::SceneHelper::LoadScene("home");
    ASSERT_TRUE(RunUntil([] { return Scene() == "home" && !core::Loading::IsOpen(); }));
    Settle();
  }
}

// The defense kind improving the first `count` of seven statistics (by 1 a unit), through the
// server's kinds answer; the longest Spanish label ("Reducir el número de faltas") always among
// them.
static std::string KindsWithDefenseEffects(int count) {
  std::ifstream in(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/warmUp/configs.json");
  nlohmann::json answer = nlohmann::json::parse(in);
  const std::vector<std::string> stats = {"pf", "fgm", "fg3pm", "ftm", "ofReb", "defReb", "ast"};
  for (nlohmann::json& kind : answer["result"]) {
    if (kind["code"] != "defense") continue;
    // The effects the fixture gives this kind are set to 0 first, so exactly `count` of them are
    // left at 1. `value` refers into the document, so the assignment changes the answer itself.
    for (auto& [name, value] : kind["warmUpConfig"]["stats"].items()) value = 0;
    // `count` may be at most 7, the number of names in the list.
    for (int i = 0; i < count; ++i) kind["warmUpConfig"]["stats"][stats[i]] = 1;
  }
  return answer.dump();
}

// Any number of effects: the info panel stays above the queue (its title, countdown and
// finish-all button), every text keeps a readable size in both languages, and every bar can be
// seen: up to three without scrolling, the others by a drag of the bars.
TEST_F(WarmUpsTest, TheInfoPanelOfOneToSevenEffectsLeavesTheQueueUncoveredAndReadable) {
  BootToHome();
  for (const int count : {1, 3, 4, 7}) {
    // Replaced before the screen is opened, since the panel takes its effects from the kinds read
    // on the way in.
    server_.SetOverride("GET", "/v1/user/warmUp/configs", {.body = KindsWithDefenseEffects(count)});
    for (const char* language : {"en", "es"}) {
      SCOPED_TRACE(std::to_string(count) + " effects, " + language);
      screen_texts::UseLanguage(language);
      ASSERT_NO_FATAL_FAILURE(OpenScreen());
      ObjViewGymWarmUp* tile = Tile("defense");
      ASSERT_NE(tile, nullptr);
      Tap(tile);
      Settle();
      ASSERT_EQ(Bars().size(), static_cast<std::size_t>(count));
      engine::Object* view = core::SceneHelper::GetCurrentSceneView();
      ASSERT_TRUE(Shown(view->FindDeepChild("WarmUpsCreatingBlock")));
      if (count == 7) {
        ASSERT_TRUE(
            UiDriver::Screenshot(std::string("warm_ups_seven_effects_") + language + ".png"));
      }
      EXPECT_EQ(look::Faults(*view), std::vector<std::string>{});
      EXPECT_EQ(kit_test::OverlappingBoxes({Info(), view->FindDeepChild("QueueTitle"),
                                            view->FindDeepChild("TimeToEndAll"),
                                            view->FindDeepChild("EndGemsButtonContainer")}),
                std::vector<std::string>{});
      // Readable: no text of the panel shrunk below 20 px.
      for (engine::Label* label : Info()->GetBehavioursInChildren<engine::Label>()) {
        // Hidden or empty labels show nothing to the player, so their size says nothing about
        // readability.
        if (!label->GetObject().ActiveInHierarchy() || label->ShownText().empty()) continue;
        const engine::Rect r = engine::RectTransform::Of(label->GetObject()).WorldRect();
        // Laying the text out in the label's actual area gives the font size after any shrinking
        // to fit.
        EXPECT_GE(label->Layout({r.w, r.h}).fontSize, 20)
            << label->GetObject().Path() << " \"" << label->ShownText() << "\"";
      }
      // Up to three bars are in the panel's view at once, the others a drag away.
      engine::Object* bars = Info()->FindDeepChild("BonusBarsContainer");
      engine::Object* body = Info()->FindDeepChild("BarsScroll");
      ASSERT_NE(body, nullptr) << "the bars scroll in a body of their own";
      ASSERT_NE(body->GetBehaviour<engine::ScrollView>(), nullptr);
      // The parent of the bars is the window they scroll behind, so its rectangle is the part that
      // can be seen.
      const engine::Rect seen = engine::RectTransform::Of(*bars->Parent()).WorldRect();
      const auto inView = [&seen](engine::Object* row) {
        const engine::Rect r = engine::RectTransform::Of(*row).WorldRect();
        return r.y >= seen.y - 1 && r.YMax() <= seen.YMax() + 1;
      };
      engine::Object* last = bars->GetChild(bars->ChildCount() - 1);
      // Checked in both directions: with up to three bars the last one must be in view, and with
      // four or seven it must not be, which shows that the drag below is needed.
      EXPECT_EQ(inView(last), count <= 3);
      EXPECT_TRUE(inView(bars->GetChild(0)));
      ASSERT_TRUE(ui.Scroll("InfoPanel/BarsScroll", {0, 600}));
      // The frames after the drag let the scrolling come to rest before the positions are
      // measured.
      ui.Frames(30);
      EXPECT_TRUE(inView(last));
      EXPECT_EQ(look::Faults(*view), std::vector<std::string>{});
      if (count == 7) {
        ASSERT_TRUE(UiDriver::Screenshot(std::string("warm_ups_seven_effects_scrolled_") +
                                         language + ".png"));
      }
      // Another tile's one bar after these: in view, and the body no taller than it.
      Tap(Tile("blocks"));
      ASSERT_EQ(Bars().size(), 1u);
      // The bars were scrolled to their end just before, so this also shows that the scroll
      // position does not carry over to the next tile's bars.
      EXPECT_TRUE(inView(bars->GetChild(0)));
      EXPECT_FLOAT_EQ(engine::RectTransform::Of(*body).WorldRect().h,
                      engine::RectTransform::Of(*bars->GetChild(0)).WorldRect().h);
      core::SceneHelper::LoadScene("home");
      ASSERT_TRUE(RunUntil([] { return Scene() == "home" && !core::Loading::IsOpen(); }));
      Settle();
    }
  }
}

TEST_F(WarmUpsTest, TheHeldArrowScrollsBackToTheStartAndStopsThere) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  auto* arrow = ui.Find("Arrow")->GetBehaviour<Actions::gym::warmUps::ShowNextWarmUpHorizontal>();
  engine::ScrollView* tiles = arrow->HorizontalPanel.Get();
  ASSERT_NE(tiles, nullptr);
  engine::PointerEvent press;
  arrow->OnPointerDown(press);
  tiles->SetHorizontalNormalizedPosition(0.5f);
  // A tenth of a second moves the row from 0.5 to 0.37, which is a speed of 1.3 of the scroll
  // range per second.
  arrow->Step(0.1);
  EXPECT_NEAR(tiles->HorizontalNormalizedPosition(), 0.37f, 0.001f);
  EXPECT_TRUE(arrow->Held());
  // With the row already at its start, the next step has nowhere to go. It has to end the hold by
  // itself and leave the position at 0 and not below.
  tiles->SetHorizontalNormalizedPosition(0);
  ui.Frames(1);
  const float start = tiles->HorizontalNormalizedPosition();
  arrow->Step(0.1);
  EXPECT_FALSE(arrow->Held()) << start;
  EXPECT_FLOAT_EQ(tiles->HorizontalNormalizedPosition(), 0);
  // Released, it does nothing.
  tiles->SetHorizontalNormalizedPosition(0.5f);
  arrow->OnPointerUp(press);
  ui.Frames(3);
  EXPECT_FLOAT_EQ(tiles->HorizontalNormalizedPosition(), 0.5f);
}

// The server keeps the queue's first entry at `secondsLeft`: each end of its countdown asks
// again only after waits that grow, the overlay stays closed and an open creation box stays open.
void WarmUpsTest::RunStuckAt(int secondsLeft) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  // The shortened queue comes into effect with the refresh that follows, because the screen was
  // opened with the answer of the fixture.
  server_.SetOverride("GET", "/v1/user/warmUp/creating", {.body = Queue(secondsLeft).dump()});
  WarmUps::RefreshShown();
  Settle();
  // Looked up after the refresh, since the test compares this pointer at the end to see whether
  // the tile was rebuilt.
  ObjViewGymWarmUp* steals = Tile("steals");
  ASSERT_NO_FATAL_FAILURE(Tap(steals));
  ASSERT_TRUE(Shown(steals->CreatePanel.Get()));
  server_.ClearRequests();
  game_clock::RunSeconds(9);
  Settle();
  // Chains 1, 3 and 7 seconds on (the next would be 15): not 150 in 11 seconds.
  const std::size_t chains = RequestsTo("/v1/user/warmUp/refreshStatus").size();
  // Three chains are expected in the time played, and one more or less is allowed for timing. A
  // chain for each end of the countdown would go far beyond 4.
  EXPECT_GE(chains, 2u);
  EXPECT_LE(chains, 4u);
  // Each chain reads the queue once, so the two counts have to agree.
  EXPECT_EQ(RequestsTo("/v1/user/warmUp/creating").size(), chains);
  EXPECT_FALSE(core::Loading::IsOpen());
  // The same pointer means that an answer without changes did not rebuild the tiles. A rebuild
  // would have closed the box and lost the chosen unit.
  ASSERT_EQ(Tile("steals"), steals);
  EXPECT_TRUE(Shown(steals->CreatePanel.Get()));
  EXPECT_EQ(steals->CreatedAmount->Text(), "1");
  EXPECT_TRUE(Shown(Info()));
}

TEST_F(WarmUpsTest, AnEntryTheServerKeepsAtOneSecondIsAskedForAfterGrowingWaits) {
  RunStuckAt(1);
}

TEST_F(WarmUpsTest, AnEntryTheServerKeepsAtZeroIsAskedForAfterGrowingWaits) {
  // An entry at zero has ended the moment it arrives, so nothing but the growing wait spaces out
  // the requests.
  RunStuckAt(0);
}

// A refused finish-all leaves nothing bought: the countdowns its stop froze run again, on the
// screen and after a visit to the gem shop its pop-up leads to.
TEST_F(WarmUpsTest, ARefusedFinishLeavesTheCountdownsRunningThereAndAfterTheGemShop) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  RefuseFinishAll();
  ASSERT_TRUE(ui.Click("EndGemsButtonContainer")) << ui.Dump();
  Settle();
  ASSERT_EQ(ErrorPopUpsOpen(), std::vector<int>{140003});
  // The tap stops the countdowns before the server has answered, so the refusal has to start them
  // again.
  for (auto* countdown : Countdowns()) EXPECT_FALSE(countdown->Stopped());
  // The button of the pop-up leads to another screen. Coming back with the header's button builds
  // the warm-ups again, and the second check covers those new countdowns.
  ASSERT_TRUE(ui.Click("PurchaseAlarmContent/Button")) << ui.Dump();
  Settle();
  ASSERT_NE(Scene(), "warmUps");
  ASSERT_TRUE(ui.Click("Header/GoBack")) << ui.Dump();
  Settle();
  ASSERT_EQ(Scene(), "warmUps");
  for (auto* countdown : Countdowns()) EXPECT_FALSE(countdown->Stopped());
  const std::string before = FirstGroupTime();
  game_clock::RunSeconds(3);
  // The flag alone could be right while the clock stands still, so the text is compared after
  // three seconds of game time.
  EXPECT_NE(FirstGroupTime(), before);
  auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_FALSE(header->ObjViewHeader->AlarmTimeToEnd->Stopped());
}

// After a finish-all the header's protection countdown, stopped with the others, runs again.
TEST_F(WarmUpsTest, AfterAFinishAllTheHeadersProtectionCountdownRuns) {
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  ASSERT_TRUE(ui.Click("EndGemsButtonContainer")) << ui.Dump();
  Settle();
  ASSERT_EQ(RequestsTo("/v1/user/warmUp/finishAll").size(), 1u);
  auto* header = dynamic_cast<core::Header*>(core::links::CurrentHeader());
  ASSERT_NE(header, nullptr);
  Views::core::RemainingTimeMinified* alarm = header->ObjViewHeader->AlarmTimeToEnd.Get();
  ASSERT_NE(alarm, nullptr);
  // A countdown that is not active would not run even if its flag said it was not stopped, so this
  // is checked first.
  ASSERT_TRUE(alarm->IsActiveAndEnabled());
  EXPECT_FALSE(alarm->Stopped());
  const int before = alarm->Remaining();
  game_clock::RunSeconds(3);
  // The remaining seconds are compared as a number, which shows that the countdown goes down and
  // not merely that it changes.
  EXPECT_LT(alarm->Remaining(), before);
}

// Six groups in the queue: the row scrolls, and the last one comes fully into view.
TEST_F(WarmUpsTest, SixGroupsInTheQueueAreAllReachable) {
  // Only the frame of the fixture's answer is used. The entries, together with the 900 given here,
  // are replaced below.
  nlohmann::json answer = Queue(900);
  auto& entries = answer["result"]["warmUpCreating"];
  entries = nlohmann::json::array();
  // No two neighbours share a code, because neighbours of one code would be joined and six entries
  // would give fewer than six groups.
  const char* codes[] = {"fieldGoals", "steals", "offensive", "fieldGoals", "steals", "offensive"};
  int left = 600;
  for (const char* code : codes) {
    entries.push_back(
        {{"code", code}, {"status", "CREATING"}, {"timeToFinish", left}, {"isSpent", 0}});
    // The entries end 600 s apart, from 600 for the first to 3600 for the sixth, so none ends
    // while the test runs.
    left += 600;
  }
  // Set before the boot, so that any read of the queue on the way to the screen gets the six
  // entries.
  server_.SetOverride("GET", "/v1/user/warmUp/creating", {.body = answer.dump()});
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(OpenScreen());
  ASSERT_EQ(Groups().size(), 6u);
  engine::Object* viewport = ui.Find("QueueScroll/Viewport");
  ASSERT_NE(viewport, nullptr);
  const engine::Rect shown = engine::RectTransform::Of(*viewport).WorldRect();
  engine::Object* grid = ui.Find("CreatingWarmUpsGrid");
  auto inView = [&](int i) {
    const engine::Rect r = engine::RectTransform::Of(*grid->GetChild(i)).WorldRect();
    return r.x >= shown.x - 1 && r.XMax() <= shown.XMax() + 1;
  };
  EXPECT_TRUE(inView(0));
  // The last group must start out of view, or the drag would prove nothing.
  EXPECT_FALSE(inView(5));
  // The drag is longer than the row needs, so it reaches the end whatever the width of the groups.
  ASSERT_TRUE(ui.Scroll("QueueScroll", {-3000, 0})) << ui.Dump();
  ui.Frames(30);
  EXPECT_TRUE(inView(5));
  ASSERT_NO_FATAL_FAILURE(Shot("warm_ups_queue_six_en"));
}

// Rules without the server.

TEST(WarmUpRules, NeighbouringEntriesOfOneCodeMakeAGroup) {
  auto entry = [](const char* code, int left) {
    repositories::trainings::objects::ObjWarmUpCreating e;
    e.Code = code;
    e.TimeToFinish = left;
    return e;
  };
  // The first two entries merge into one group that keeps the time of its first entry, 10. The
  // entry at 40 starts a new group because steals lies between, and the one at 50 does too because
  // codes are compared with their case.
  const auto groups = FillCreatingWarmUpsGrid::Groups(
      {entry("fieldGoals", 10), entry("fieldGoals", 20), entry("steals", 30),
       entry("fieldGoals", 40), entry("FIELDGOALS", 50)});
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].Units, 2);
  EXPECT_EQ(groups[0].TimeToFinish, 10);
  EXPECT_EQ(groups[1].Code, "steals");
  EXPECT_EQ(groups[2].Units, 1);
  EXPECT_EQ(groups[2].TimeToFinish, 40);
  EXPECT_EQ(groups[3].Code, "FIELDGOALS");
  EXPECT_TRUE(FillCreatingWarmUpsGrid::Groups({}).empty());
}

TEST(WarmUpRules, EffectsRoomAndLabels) {
  repositories::trainings::objects::ObjWarmUp kind;
  kind.WarmUpConfig.StatsEffect.Fgm = 4;
  kind.WarmUpConfig.StatsEffect.Ast = 2;
  kind.WarmUpConfig.StatsEffect.Stamina = 1;
  // Statistics left at zero give no effect. The order is fixed by the function and not by the
  // values: Stamina comes first with 1, ahead of Fgm with 4.
  const auto effects = ShowWarmUpDescriptionPanel::Effects(kind);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].Name, "Stamina");
  EXPECT_EQ(effects[1].Name, "Fgm");
  EXPECT_EQ(effects[2].Name, "Ast");
  // The extra is the effect of one unit times the number of units, with a plus sign: 4 x 3 gives
  // "+12".
  EXPECT_EQ(ShowWarmUpDescriptionPanel::ExtraText(4, 3), "+12");
  EXPECT_EQ(ShowWarmUpDescriptionPanel::ExtraText(2, 3), "+6");
  struct Label {
    const char* statistic;
    const char* key;
  };
  for (const Label& l :
       {Label{"Stamina", "stamina"}, Label{"Fitness", "fitness"}, Label{"Fgm", "fieldGoalsMade"},
        Label{"Fg3Pm", "3pmGoalsMade"}, Label{"Pf", "reduceFaults"}})
    EXPECT_EQ(ShowWarmUpDescriptionPanel::LabelKey(l.statistic), l.key) << l.statistic;
  kind.WarmUpConfig.CumulativeMax = 10;
  kind.WarmUpCumulative.Total = 3;
  kind.WarmUpCreating.Total = 2;
  // Room is the cap less what is owned and what is in production: 10 - 3 - 2 = 5.
  EXPECT_EQ(ShowWarmUpDescriptionPanel::Room(kind), 5);
  kind.WarmUpConfig.MinLevel = 5;
  // The minimum level itself is enough: with a minimum of 5, level 4 is refused and level 5
  // accepted.
  EXPECT_FALSE(WarmUps::IsAvailable(kind, 4));
  EXPECT_TRUE(WarmUps::IsAvailable(kind, 5));
}

TEST(WarmUpRules, TheGroupBarIsTheShareOfOneUnitLeft) {
  // 90 of 120 s left is 75 percent. One second of 1800 is about 0.06 percent yet gives 1, so the
  // bar is not empty while time remains. A total of 0 gives 0 in place of a division by zero.
  EXPECT_EQ(::Views::ProgressBar::Percentage(90, 120), 75);
  EXPECT_EQ(::Views::ProgressBar::Percentage(1, 1800), 1);
  EXPECT_EQ(::Views::ProgressBar::Percentage(90, 0), 0);
}

}  // namespace
