// The default game-order screen against the test server, opened from the footer of a booted
// client: its loading steps, the tactics tab (rows, bars, one choice and its save), the shooter
// selector and the roster panel; screenshots in English and Spanish.
#include "game_order/views/tactics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/tables.h"
#include "app_core/utilities/color_helper.h"
#include "engine/ui/widgets.h"
#include "game_order/views/game_order.h"
#include "game_order/views/line_up.h"
#include "game_order/views/tactic_actions.h"
#include "game_server.h"
#include "line_up_look.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "team/repositories/team_repository.h"
#include "test_server.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

using core::utilities::ColorHelper;
using Views::gameOrder::GameOrder;
using Views::gameOrder::ObjViewScrollViewTactics;
using Views::gameOrder::ObjViewTacticsConfig;
using Views::gameOrder::ObjViewTeamTacticsBar;
using Views::gameOrder::SaveTacticSelected;
using Views::gameOrder::ShowShooterSelector;

constexpr const char* kSave = "/v1/user/gameOrderPositions";

std::optional<std::string> FormValue(const testserver::LoggedRequest& r, const std::string& key) {
  for (const auto& [k, v] : r.form)
    if (k == key) return v;
  return std::nullopt;
}

class TacticsTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    PrepareBoot();
  }

  // Boots, then opens the screen from the footer; `steps` gets the overlay's pending steps of
  // each frame from the one the screen appears in until the overlay is gone.
  void OpenFromFooter(std::vector<int>* steps = nullptr, const char* language = "en") {
    BootToHome();
    core::App::UserLanguage = language;
    server_.ClearRequests();
    ASSERT_TRUE(ui.Click("Footer/ButtonLineUp"));
    for (int i = 0; i < 30 && core::SceneHelper::CurrentSceneName() != "gameOrder"; ++i)
      ui.Frames(1);
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "gameOrder");
    for (int i = 0; i < 30 && core::Loading::IsOpen(); ++i) {
      if (steps) steps->push_back(core::LoadingOverlayPrefab::Steps().value_or(-1));
      ui.Frames(1);
    }
    Settle();
    screen = dynamic_cast<GameOrder*>(core::links::CurrentView());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GameOrderView.Get(), nullptr);
  }
  ObjViewScrollViewTactics& Tab() const { return *screen->GameOrderView->TacticsTab(); }
  void ShowTactics() {
    ASSERT_TRUE(ui.Click("ScrollView_Lineup/MenusSecundary/tactics"));
    ui.Frames(2);
  }
  ObjViewTacticsConfig* Row(engine::Object* container) const {
    for (auto* row : container->GetBehavioursInChildren<ObjViewTacticsConfig>(false))
      if (!row->GetObject().IsDestroyQueued()) return row;
    return nullptr;
  }
  ObjViewTacticsConfig* RowOf(std::string_view tactic) const {
    auto* block = Tab().TacticsBlock.Get();
    for (const auto& r : Views::gameOrder::TacticRows)
      if (r.Tactic == tactic) return Row((block->*r.Container).Get());
    return nullptr;
  }
  // Which of the row's boxes are marked, as "100" for box 1.
  std::string Marks(std::string_view tactic) const {
    std::string marks;
    ObjViewTacticsConfig* row = RowOf(tactic);
    for (const auto* box : {&row->Box1, &row->Box2, &row->Box3})
      marks += (*box)->GetBehaviour<SaveTacticSelected>()->Selected ? '1' : '0';
    return marks;
  }
  // "left|right" percentages of a bar.
  std::string Bar(engine::Handle<engine::Object> Views::gameOrder::ObjViewTacticsBlock::*member) {
    engine::Object* container = (Tab().TacticsBlock.Get()->*member).Get();
    auto* bar = container->GetBehavioursInChildren<ObjViewTeamTacticsBar>(false).front();
    return bar->LeftBar->PercentLabel()->Text() + "|" + bar->RightBar->PercentLabel()->Text();
  }
  std::vector<std::string> Bars() {
    std::vector<std::string> out;
    for (const auto& b : Views::gameOrder::TacticBars) out.push_back(Bar(b.Container));
    return out;
  }
  engine::Object* Panel(int key) const {
    return Tab().ShootersBlock->ShootersContent->Find("Shooter" + std::to_string(key));
  }
  ShowShooterSelector* Opener(int key) const {
    return Panel(key)->GetBehavioursInChildren<ShowShooterSelector>().front();
  }
  engine::Object* OpenSelector(int key) const {
    engine::Object* open = Panel(key)->FindDeepChild("ShooterSelector");
    return open && !open->IsDestroyQueued() ? open : nullptr;
  }
  void OpenKey(int key) {
    ASSERT_TRUE(ui.Click("Shooter" + std::to_string(key) + "/OpenButton"));
    ui.Frames(2);
    ASSERT_NE(OpenSelector(key), nullptr) << ui.Dump();
  }
  // Clicks the selector's row of that player.
  void Choose(int key, int playerId) {
    engine::Object* selector = OpenSelector(key);
    ASSERT_NE(selector, nullptr);
    for (auto* row : selector->GetBehavioursInChildren<Views::gameOrder::SaveShooterSelected>()) {
      if (row->PlayersId != playerId) continue;
      ui.ClickAt(ui.CentreOf(row->GetObject()));
      Settle();
      return;
    }
    FAIL() << "no row of player " << playerId;
  }
  const repositories::gameOrder::objects::ObjTactics& Tactics() const {
    return screen->GameOrderView->ObjGameOrder.Tactics;
  }
  std::vector<testserver::LoggedRequest> Saves() const {
    std::vector<testserver::LoggedRequest> out;
    for (const auto& r : RequestsTo(kSave))
      if (r.method == "POST") out.push_back(r);
    return out;
  }

  GameOrder* screen = nullptr;
};

TEST_F(TacticsTest, TheFooterOpensTheScreenWithSixLoadingSteps) {
  std::vector<int> steps;
  OpenFromFooter(&steps);
  // The view and the line-up complete in the opening frame; header and footer, chemistry, the
  // comparison section and the team rating one frame later; the overlay goes in the next.
  EXPECT_EQ(steps, (std::vector<int>{4, 0}));
  EXPECT_FALSE(core::Loading::IsOpen());
  auto* holder = screen->ObjViewGameOrder.Get();
  EXPECT_NE(holder->HeaderScrollTrigger.Get(), nullptr);
  EXPECT_NE(holder->FooterAutoScrollScript.Get(), nullptr);
  EXPECT_NE(engine::FindObject("HeaderAutoScrollArea"), nullptr);
  EXPECT_FALSE(holder->TeamsComparison->ActiveSelf());
  EXPECT_TRUE(RequestsTo("/v1/user/v2/challenge/configuration").empty());
  EXPECT_FALSE(holder->Rating->Text().empty());
  EXPECT_NE(holder->ChemistryInfoProgressBar->PercentLabel()->Text(), "");
  ASSERT_TRUE(ui.Screenshot("game_order_lineup.png"));
}

TEST_F(TacticsTest, AChoiceMarksItsBoxSavesAndFillsTheBarsOneFrameLater) {
  using Block = Views::gameOrder::ObjViewTacticsBlock;
  OpenFromFooter();
  ShowTactics();
  // The demo club plays slow, sometimes, sometimes, inside: box 3 of every row.
  for (std::string_view tactic : {"speed", "pressure", "trap", "offensive"})
    EXPECT_EQ(Marks(tactic), "001") << tactic;
  EXPECT_EQ(RowOf("speed")->Box3->Background->color,
            ColorHelper::ToColor(configs::Colors::Tactics::Speed));
  // The bars open filled from the tactics set (slow, sometimes, sometimes, inside), not empty.
  const std::vector<std::string> opening{"58%|0%", "20%|0%", "100%|0%", "84%|0%", "0%|58%"};
  EXPECT_EQ(Bars(), opening);

  ASSERT_TRUE(ui.Click("Speed/TeamTacticsConfig/Boxes/Box1"));
  ui.Frames(1);
  EXPECT_EQ(Tactics().Speed, "fast");
  EXPECT_EQ(Bars(), opening);
  ui.Frames(1);
  EXPECT_EQ(Marks("speed"), "100");
  for (std::string_view tactic : {"pressure", "trap", "offensive"})
    EXPECT_EQ(Marks(tactic), "001") << tactic;
  // fast + sometimes + sometimes + inside: defensive 3 against 2, interior 4 against 1,
  // intensity 3 against 1, fatigue 4 against 2, short possession 3 against 2.
  EXPECT_EQ(Bars(), (std::vector<std::string>{"15%|0%", "60%|0%", "40%|0%", "34%|0%", "15%|0%"}));
  Settle();
  const auto saves = Saves();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(FormValue(saves[0], "speed"), "fast");
  EXPECT_EQ(FormValue(saves[0], "offensive"), "inside");
  ASSERT_TRUE(ui.Screenshot("game_order_tactics.png"));

  // A second visit rebuilds the shooter panels, not the rows.
  ObjViewTacticsConfig* speedRow = RowOf("speed");
  engine::Object* firstPanel = Panel(1);
  ASSERT_TRUE(ui.Click("ScrollView_Tactics/MenusSecundary/lineUp"));
  ui.Frames(2);
  ASSERT_TRUE(ui.Click("ScrollView_Lineup/MenusSecundary/tactics"));
  ui.Frames(2);
  EXPECT_EQ(RowOf("speed"), speedRow);
  EXPECT_NE(Panel(1), firstPanel);
  EXPECT_EQ(Bar(&Block::Shot), "60%|0%");
}

// Pressure, then speed, the first save's reload answered last with what the server held before:
// the working order keeps both choices, and the third change, a tactic or a shooter, sends them.
TEST_F(TacticsTest, AnOlderSavesLateReloadNeverReplacesANewerChoice) {
  for (const bool shooterThird : {false, true}) {
    SCOPED_TRACE(shooterThird ? "a shooter third" : "a tactic third");
    TearDown();
    SetUp();
    OpenFromFooter();
    ShowTactics();
    testserver::HttpRequest get;
    get.method = "GET";
    get.path = kSave;
    get.headers = {{"Accept", "application/json"},
                   {"Authorization", "Bearer " + prefs_->Get("sessionToken")}};
    testserver::Override late;
    late.body = server_.Game().Handle(get).body;
    late.delay_ms = 600;
    late.times = 1;
    server_.SetOverride("GET", kSave, late);
    ASSERT_TRUE(ui.Click("Pressure/TeamTacticsConfig/Boxes/Box1")) << ui.Dump();
    ASSERT_TRUE(RunUntil([&] {
      for (const auto& r : RequestsTo(kSave))
        if (r.method == "GET") return true;
      return false;
    }));
    ASSERT_TRUE(ui.Click("Speed/TeamTacticsConfig/Boxes/Box1"));
    Settle();
    EXPECT_EQ(Tactics().Speed, "fast");
    EXPECT_EQ(Marks("speed"), "100");
    EXPECT_EQ(Marks("pressure"), "100");
    if (shooterThird) {
      OpenKey(1);
      Choose(1, 1003);
    } else {
      ASSERT_TRUE(ui.Click("Trap/TeamTacticsConfig/Boxes/Box1"));
      Settle();
    }
    const auto saves = Saves();
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(FormValue(saves[2], "speed"), "fast");
    EXPECT_EQ(FormValue(saves[2], "pressure"), FormValue(saves[0], "pressure"));
    EXPECT_EQ(Tactics().Speed, "fast");
  }
}

TEST_F(TacticsTest, ShooterChoices) {
  OpenFromFooter();
  ShowTactics();
  ASSERT_EQ(Tactics().Shooter1PlayersId, 1001);
  ASSERT_EQ(Tactics().Shooter2PlayersId, 1002);
  ASSERT_EQ(Tactics().Shooter3PlayersId, 1003);

  // Key 1 to the holder of key 3: key 3 is left empty.
  OpenKey(1);
  EXPECT_EQ(
      OpenSelector(1)->GetBehavioursInChildren<Views::gameOrder::SaveShooterSelected>().size(), 5u);
  Choose(1, 1003);
  EXPECT_EQ(Tactics().Shooter1PlayersId, 1003);
  EXPECT_EQ(Tactics().Shooter3PlayersId, 0);
  EXPECT_EQ(OpenSelector(1), nullptr);
  ASSERT_EQ(Saves().size(), 1u);
  EXPECT_EQ(FormValue(Saves()[0], "shooter_1"), "1003");
  EXPECT_EQ(FormValue(Saves()[0], "shooter_3"), "0");

  // Key 2 to its own holder saves again.
  OpenKey(2);
  ASSERT_TRUE(ui.Screenshot("game_order_shooter_selector.png"));
  Choose(2, 1002);
  EXPECT_EQ(Tactics().Shooter2PlayersId, 1002);
  ASSERT_EQ(Saves().size(), 2u);
  EXPECT_EQ(FormValue(Saves()[1], "shooter_2"), "1002");

  // With key 2 open, key 3's opener closes it. The backdrop covers the panels, so the opener is
  // pressed as its button would.
  OpenKey(2);
  Opener(3)->OnClick();
  ui.Frames(2);
  EXPECT_EQ(OpenSelector(2), nullptr);
  EXPECT_NE(OpenSelector(3), nullptr);
  EXPECT_EQ(Panel(2)->GetBehaviour<engine::Image>()->color,
            ColorHelper::ToColor(configs::Colors::GrayShooter));
  EXPECT_EQ(Panel(3)->GetBehaviour<engine::Image>()->color,
            ColorHelper::ToColor(configs::Colors::YellowAwayTeam));

  // A click outside closes it without a request.
  ui.ClickAt({540, 1800});
  Settle();
  EXPECT_EQ(OpenSelector(3), nullptr);
  EXPECT_EQ(engine::FindBehaviour<Views::gameOrder::CloseShooterSelector>(), nullptr);
  EXPECT_EQ(Saves().size(), 2u);
}

TEST_F(TacticsTest, AShooterOnTheBenchShowsAnEmptyPanelAndStaysInTheBody) {
  OpenFromFooter();
  Views::gameOrder::LineUp* lineUp = screen->GameOrderView->GetLineUp();
  auto slot = [lineUp](int number) -> engine::Object* {
    for (const auto& s : lineUp->Slots())
      if (s && s->GetBehaviour<Views::gameOrder::ObjViewSlot>()->SlotPosition == number)
        return s.Get();
    return nullptr;
  };
  // 1001, the holder of key 1, changes places with the bench's 1006.
  ui.Drag(*slot(0)->GetBehaviour<Views::gameOrder::ObjViewSlot>()->PlayerContainer, *slot(5));
  Settle();
  ASSERT_EQ(slot(5)->GetBehaviour<Views::gameOrder::SlotHandler>()->currentPlayerID, 1001);
  server_.ClearRequests();
  ShowTactics();
  EXPECT_EQ(Tab()
                .ShootersBlock->ShootersContent->Find("Shooter1")
                ->GetBehaviour<Views::gameOrder::ObjViewShooterPrefab>()
                ->Content->ChildCount(),
            0);
  EXPECT_EQ(Panel(2)->GetBehaviour<Views::gameOrder::ObjViewShooterPrefab>()->Content->ChildCount(),
            1);
  ASSERT_TRUE(ui.Click("Trap/TeamTacticsConfig/Boxes/Box2"));
  Settle();
  ASSERT_EQ(Saves().size(), 1u);
  EXPECT_EQ(FormValue(Saves()[0], "shooter_1"), "1001");
}

// A game order that does not read is never saved back: a body from the empty record would wipe
// the club's line-up and shooters on the server.
TEST_F(TacticsTest, AnUnreadableGameOrderShowsTheErrorAndSavesNothing) {
  BootToHome();
  engine::json::Node copy = engine::json::DeepCopy(core::App::GameOrderConfig);
  copy->Get("teamConfig")->Remove("pressure");
  core::App::GameOrderConfig = copy;
  server_.ClearRequests();
  ASSERT_TRUE(ui.Click("Footer/ButtonLineUp"));
  Settle();
  screen = dynamic_cast<GameOrder*>(core::links::CurrentView());
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->GameOrderView.Get(), nullptr);
  EXPECT_FALSE(screen->GameOrderView->GameOrderRead());
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
  EXPECT_FALSE(core::Loading::IsOpen());
  core::ShowPopUp::DestroyIfExists();
  ui.Frames(2);

  ShowTactics();
  ASSERT_TRUE(ui.Click("Speed/TeamTacticsConfig/Boxes/Box1"));
  Settle();
  EXPECT_TRUE(Saves().empty());
}

TEST_F(TacticsTest, TheRosterPanelListsTheRosterInItsColumns) {
  OpenFromFooter();
  ASSERT_TRUE(ui.Click("RosterButton"));
  Settle();
  auto* table = screen->ObjViewGameOrder->RosterContainer->GetBehaviour<core::DynamicScroll>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->TitleCells().size(), configs::Tables::Roster.size());
  const auto names = table->Cells(0);
  ASSERT_EQ(names.size(), 13u);  // the title and twelve players
  EXPECT_EQ(names[1]->Row->Text(), repositories::team::TeamRepository::Instance()
                                       .GetRoster()
                                       .front()
                                       .PlayerCharacteristics.Name);
  ASSERT_TRUE(ui.Screenshot("game_order_roster.png"));
}

// The badges of the court and the bench sit side by side at the slot tables' spacing, every
// text fits its box and the court has its lines, in both languages.
TEST_F(TacticsTest, TheLineUpReadsAsACourtWithBadgesSideBySide) {
  OpenFromFooter();
  EXPECT_EQ(LineUpLookFaults(*screen->ObjViewGameOrder.Get()), std::vector<std::string>{});
  ASSERT_TRUE(ui.Screenshot("game_order_lineup_en.png"));

  core::App::UserLanguage = "es";
  core::SceneHelper::LoadScene("home");
  Settle();
  ASSERT_TRUE(ui.Click("Footer/ButtonLineUp"));
  Settle();
  ui.Frames(4);
  screen = dynamic_cast<GameOrder*>(core::links::CurrentView());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(LineUpLookFaults(*screen->ObjViewGameOrder.Get()), std::vector<std::string>{});
  ASSERT_TRUE(ui.Screenshot("game_order_lineup_es.png"));
}

TEST_F(TacticsTest, TheTacticsTabInSpanish) {
  OpenFromFooter(nullptr, "es");
  ShowTactics();
  EXPECT_EQ(RowOf("speed")->Box1->Text->Text(), "Rápido");
  // The tab's titles were hidden when the screen loaded.
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(ui.Screenshot("game_order_tactics_es.png"));
}

}  // namespace

namespace {

class GameOrderForMatchTest : public TacticsTest {
 protected:
  void TearDown() override {
    Views::gameOrder::GameOrderForMatch::SchedulerCentralId = 0;
    Views::gameOrder::GameOrderForMatch::IsGameOrderSet = false;
    TacticsTest::TearDown();
  }
  void Open(bool set) {
    BootToHome();
    Views::gameOrder::GameOrderForMatch::SchedulerCentralId = 9001;
    Views::gameOrder::GameOrderForMatch::IsGameOrderSet = set;
    server_.ClearRequests();
    core::SceneHelper::LoadScene("gameOrderRegSeason");
    Settle();
    screen = dynamic_cast<GameOrder*>(core::links::CurrentView());
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(core::Loading::IsOpen());
  }
  engine::Object* Box() const {
    return screen->ObjViewGameOrder->LineUpContent->Find("SaveDefaultLineUp");
  }
};

TEST_F(GameOrderForMatchTest, TheMatchsOrderWithItsBoxAndNoPrimaryMenus) {
  Open(false);
  const auto fetched = RequestsTo("/v1/user/getGameOrderForMatchPositions");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(FormValue(fetched[0], "scheduler_central_id"), "9001");
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->SiblingIndex(), 2);
  auto* box = Box()->GetBehaviour<Views::gameOrder::ObjViewSaveDefaultButton>();
  EXPECT_TRUE(box->SaveDefaultMessage->ActiveSelf());
  EXPECT_TRUE(box->SaveActionButton->ActiveSelf());
  EXPECT_FALSE(screen->ObjViewGameOrder->MenuPrimaryTab1->ActiveSelf());
  EXPECT_FALSE(screen->ObjViewGameOrder->MenuPrimaryTab2->ActiveSelf());
  ASSERT_TRUE(ui.Screenshot("game_order_for_match.png"));

  // A tactic choice saves along the match's path, and the match's order is fetched again.
  server_.ClearRequests();
  ShowTactics();
  ASSERT_TRUE(ui.Click("Trap/TeamTacticsConfig/Boxes/Box1"));
  Settle();
  const auto saved = RequestsTo("/v1/user/gameOrderForMatchPositions");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(FormValue(saved[0], "scheduler_central_id"), "9001");
  EXPECT_EQ(FormValue(saved[0], "trap"), "often");
  EXPECT_EQ(RequestsTo("/v1/user/getGameOrderForMatchPositions").size(), 1u);
  EXPECT_TRUE(Saves().empty());
}

// A match's order that cannot be fetched is never saved back in its empty form.
TEST_F(GameOrderForMatchTest, AMatchsOrderThatDoesNotComeSavesNothing) {
  server_.SetOverride(
      "POST", "/v1/user/getGameOrderForMatchPositions",
      {500, R"({"status": false, "error": {"code": 999001, "message": "Broken"}})"});
  Open(false);
  ASSERT_NE(screen->GameOrderView.Get(), nullptr);
  EXPECT_FALSE(screen->GameOrderView->GameOrderRead());
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{999001});
  core::ShowPopUp::DestroyIfExists();
  ui.Frames(2);
  server_.ClearRequests();
  ShowTactics();
  ASSERT_TRUE(ui.Click("Trap/TeamTacticsConfig/Boxes/Box1"));
  Settle();
  EXPECT_TRUE(RequestsTo("/v1/user/gameOrderForMatchPositions").empty());
}

// The box's button saves the shown line-up for the match and switches the box to its saved state.
TEST_F(GameOrderForMatchTest, TheBoxSavesTheShownLineUp) {
  Open(false);
  auto* box = Box()->GetBehaviour<Views::gameOrder::ObjViewSaveDefaultButton>();
  ui.ClickAt(ui.CentreOf(*box->SaveActionButton));
  Settle();
  const auto saved = RequestsTo("/v1/user/gameOrderForMatchPositions");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(FormValue(saved[0], "scheduler_central_id"), "9001");
  // Every player shown in the line-up, and no one else.
  std::vector<std::string> sent, shown;
  for (const auto& [key, value] : saved[0].form)
    if (key.size() > 12 && key.compare(key.size() - 12, 12, "[players_id]") == 0)
      sent.push_back(value);
  const auto& order = screen->GameOrderView->ObjGameOrder;
  for (const auto* list : {&order.Starters, &order.Bench1})
    for (const auto& entry : *list)
      if (entry.PlayerId > 0) shown.push_back(std::to_string(entry.PlayerId));
  std::sort(sent.begin(), sent.end());
  std::sort(shown.begin(), shown.end());
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(sent, shown);
  EXPECT_FALSE(box->SaveDefaultMessage->ActiveSelf());
  EXPECT_TRUE(box->LineupSavedMessage->ActiveSelf());
  EXPECT_FALSE(box->SaveActionButton->ActiveSelf());
}

TEST_F(GameOrderForMatchTest, ASlotChangeSwitchesTheBoxToItsSavedState) {
  Open(false);
  auto* box = Box()->GetBehaviour<Views::gameOrder::ObjViewSaveDefaultButton>();
  ASSERT_TRUE(box->SaveActionButton->ActiveSelf());
  Views::gameOrder::LineUp* lineUp = screen->GameOrderView->GetLineUp();
  auto slot = [lineUp](int number) -> engine::Object* {
    for (const auto& s : lineUp->Slots())
      if (s && s->GetBehaviour<Views::gameOrder::ObjViewSlot>()->SlotPosition == number)
        return s.Get();
    return nullptr;
  };
  ui.Drag(*slot(0)->GetBehaviour<Views::gameOrder::ObjViewSlot>()->PlayerContainer, *slot(5));
  Settle();
  EXPECT_FALSE(box->SaveDefaultMessage->ActiveSelf());
  EXPECT_TRUE(box->LineupSavedMessage->ActiveSelf());
  EXPECT_FALSE(box->SaveActionButton->ActiveSelf());
}

TEST_F(GameOrderForMatchTest, AMatchWithItsOwnOrderShowsTheSavedState) {
  Open(true);
  auto* box = Box()->GetBehaviour<Views::gameOrder::ObjViewSaveDefaultButton>();
  EXPECT_FALSE(box->SaveDefaultMessage->ActiveSelf());
  EXPECT_TRUE(box->LineupSavedMessage->ActiveSelf());
  EXPECT_FALSE(box->SaveActionButton->ActiveSelf());
}

}  // namespace
