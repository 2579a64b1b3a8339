// Menu rows and tabs: the option tables, the rows a screen builds from them, the tab switch and
// the side menu.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "support/kit_fixture.h"
#include "support/tabs_fixture.h"
#include "ui_kit/go_back.h"
#include "ui_kit/menus/button_loaders.h"
#include "ui_kit/menus/go_to_tab.h"
#include "ui_kit/menus/side_menu.h"
#include "ui_kit/redirects/go_base.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Menu;
using kit_test::TabbedMenus;

engine::Color C(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Each option as "key|class|picture or tab", so a wrong destination, picture or panel shows.
template <class Table>
std::vector<std::string> Rows(const Table& table) {
  // Serves both kinds of table. The TabName branch is compiled for secondary tables alone, and
  // there the unused picture has to be empty; a failure names the option's key and the row is
  // still listed.
  std::vector<std::string> rows;
  for (const auto& o : table) {
    std::string last = o.ImagePath;
    if constexpr (std::is_same_v<Table, Menu::Secondary>) {
      EXPECT_EQ(o.ImagePath, "") << o.Key;
      last = o.TabName;
    }
    rows.push_back(o.Key + "|" + o.Action + "|" + last);
  }
  return rows;
}

// Each comparison covers the whole table, so an added, dropped or reordered option fails as well
// as a changed one. The order counts: a row makes its buttons in table order, and the selected one
// is marked by position.
TEST(MenuTables, HoldEveryOptionInOrderAndAreBuiltOnce) {
  using Want = std::vector<std::string>;
  EXPECT_EQ(Rows(Menu::TeamCardPrimary()),
            (Want{"teamCard|redirects.team.GoTeamCard|EquipmentSheetIcon",
                  "roster|redirects.team.GoRoster|TemplateIcon",
                  "lineUp|redirects.team.GoGameOrderDefault|LineupIcon",
                  "history|redirects.team.GoRegSeasonHistory|HictoricIcon"}));
  EXPECT_EQ(Rows(Menu::BoxScorePrimary()),
            (Want{"myMatches|redirects.regularSeason.GoMyMatches|MatchesIcon",
                  "scheduler|redirects.regularSeason.GoSchedule|ScheduleIcon",
                  "standing|redirects.regularSeason.GoStanding|TemplateIcon",
                  "stats|redirects.regularSeason.GoStatsSelector|StatisticsIcon"}));
  EXPECT_EQ(Rows(Menu::ShopPrimary()), (Want{"shop|redirects.shop.GoShopGems|BuyPlayersIcon",
                                             "regularItems|redirects.shop.GoShop|IntensifiersIcon",
                                             "videos|redirects.shop.GoShopVideos|video"}));
  EXPECT_EQ(Rows(Menu::ChallengesPrimary()),
            (Want{"tourneys|redirects.challenges.GoChallenges|ChallengeFacilitiesIcon",
                  "alarm|redirects.challenges.GoAlarms|AlarmIcon"}));
  EXPECT_EQ(Rows(Menu::BattlePrimary()),
            (Want{"battle|redirects.battles.GoBattles|ChallengeFacilitiesIcon",
                  "alarm|redirects.challenges.GoAlarms|AlarmIcon",
                  "revenges|redirects.battles.GoBattlesRevenge|StatisticsIcon"}));
  EXPECT_EQ(Rows(Menu::PlayersMarketAuctionPrimary()),
            (Want{"auctions|redirects.playersMarket.GoPlayersMarketAuction|SaleIcon",
                  "activeOffers|redirects.GoPlayersMarketOffers|ActiveOfferIcon",
                  "customSearch|redirects.playersMarket.GoPlayersMarketSearch|SearchIcon"}));
  // From here on the third part is a panel's name: the object that is shown while its tab is
  // chosen, the others being hidden.
  EXPECT_EQ(Rows(Menu::TeamCardSecondary()),
            (Want{"dashboard|Actions.team.ShowTeamCard|ScrollView_TeamCard",
                  "dailyTasks|Actions.team.ShowMyDailyTasks|ScrollView_Tasks"}));
  EXPECT_EQ(Rows(Menu::PlayerCardInMyTeamSecundary()),
            (Want{"general|Actions.playerCard.ShowPlayerCard_Skills|ScrollView_Skills",
                  "stats|Actions.playerCard.ShowPlayerCard_Stats|ScrollView_Stats",
                  "contracts|Actions.playerCard.ShowPlayerCard_Contracts|ScrollView_Contracts",
                  "offers|Actions.playerCard.ShowPlayerCard_Offers|ScrollView_Offers"}));
  EXPECT_EQ(Rows(Menu::PlayerCardNotInMyTeamSecundary()),
            (Want{"general|Actions.playerCard.ShowPlayerCard_Skills|ScrollView_Skills",
                  "stats|Actions.playerCard.ShowPlayerCard_Stats|ScrollView_Stats",
                  "offers|Actions.playerCard.ShowPlayerCard_Offers|ScrollView_Offers"}));
  EXPECT_EQ(Rows(Menu::GameOrderSecundary()),
            (Want{"lineUp|Actions.gameOrder.ShowGameOrder_LineUp|ScrollView_Lineup",
                  "tactics|Actions.gameOrder.ShowGameOrder_Tactics|ScrollView_Tactics"}));
  EXPECT_EQ(Rows(Menu::BoxScoreSecundary()),
            (Want{"dashboard|Actions.regularSeason.ShowDashboard|ScrollView_dashboard",
                  "stats|Actions.regularSeason.ShowStats|ScrollView_boxScore"}));
  // Result and dashboard name the same action class and differ in key and panel alone, so a tab
  // cannot be told by its action.
  EXPECT_EQ(Rows(Menu::BoxScoreChallengeSecundary()),
            (Want{"result|Actions.regularSeason.ShowDashboard|ScrollView_result",
                  "dashboard|Actions.regularSeason.ShowDashboard|ScrollView_dashboard",
                  "stats|Actions.regularSeason.ShowStats|ScrollView_boxScore"}));
  EXPECT_EQ(Rows(Menu::PlayersMarketAuctionSecundary()),
            (Want{"recommendedPlayers|Actions.playersMarket.ShowPlayersRecommended|"
                  "ScrollView_PlayersRecommended",
                  "customSearch|Actions.playersMarket.ShowCustomSearch|ScrollView_CustomSearch"}));
  // The same address twice shows that the table is handed out by reference and not built anew; the
  // registry test below goes through the tables by pointer.
  EXPECT_EQ(&Menu::TeamCardPrimary(), &Menu::TeamCardPrimary());
}

// The side menu's entries as "title key" or "key|sheet#picture|dark or light", each with its
// destination after "redirects." ("-" for none).
TEST(MenuTables, TheSideMenuListsItsTwentyTwoEntries) {
  // Five titles and seventeen entries. Under each title the shade starts light and then
  // alternates, so an entry put in the middle of a group means swapping the shade of those after
  // it to keep the pattern. "others" is the one title with no destination.
  const std::vector<std::string> want = {
      "title regularSeason > regularSeason.GoRegularSeason",
      "myMatches|sprites/Sprite01#MatchesIcon|light > regularSeason.GoMyMatches",
      "scheduler|sprites/Sprite01#ScheduleIcon|dark > regularSeason.GoSchedule",
      "standing|sprites/Sprite01#TemplateIcon|light > regularSeason.GoStanding",
      "stats|sprites/Sprite01#StatisticsIcon|dark > regularSeason.GoStatsSelector",
      "title facilities > facilities.GoFacilities",
      "facilities|sprites/Sprite02#FacilitiesSmallIcon|light > facilities.GoFacilities",
      "playersMarket|sprites/Sprite02#MarketSmallIcon|dark > playersMarket.GoPlayersMarket",
      "fitnessCenter|sprites/Sprite02#GymSmallIcon|light > regularSeason.GoGym",
      "title team > GoTeam",
      "team|sprites/Sprite01#EquipmentSheetIcon|light > GoTeam",
      "roster|sprites/Sprite01#TemplateIcon|dark > team.GoRoster",
      "lineUp|sprites/Sprite02#LineupIcon|light > team.GoGameOrderDefault",
      "title battles > battles.GoBattles",
      "battles|sprites/Sprite02#ChallengeFacilitiesIcon|light > battles.GoBattles",
      "alarm|sprites/Sprite01#AlarmIcon|dark > challenges.GoAlarms",
      "battleRevenge|sprites/Sprite01#StatisticsIcon|light > battles.GoBattlesRevenge",
      "title others > -",
      "notifications|sprites/Sprite01#NotificationIcon|light > notifications.GoNotifications",
      "shop|sprites/Sprite02#StoreSmallIcon|dark > shop.GoShopGems",
      "profile|sprites/Sprite01#ProfileIcon|light > GoProfile",
      "settings|sprites/Sprite01#SettingsIcon|dark > settings.GoSettings",
  };
  std::vector<std::string> got;
  for (const auto& e : core::ShowSideMenu::Entries()) {
    const std::string target = e.Target.empty() ? "-" : std::string(e.Target);
    if (e.Title) {
      got.push_back("title " + std::string(e.Key) + " > " + target);
    } else {
      got.push_back(std::string(e.Key) + "|" + std::string(e.Sheet) + "#" + std::string(e.Sprite) +
                    "|" + (e.Dark ? "dark" : "light") + " > " + target);
    }
  }
  EXPECT_EQ(got, want);
}

// Every class the tables and the side menu name goes through the type registry: each
// destination is a navigation button; a tab action is an ActionBase once its feature has
// landed, and until then adding it logs and adds nothing.
TEST(MenuTables, EveryClassNameGoesThroughTheTypeRegistry) {
  // The names are gathered by use and not made unique: GoAlarms comes in from the challenges
  // table, the battle table and the side menu, and is tried three times.
  std::vector<std::pair<std::string, bool>> names;  // name, is a tab action
  for (const Menu::Primary* t :
       {&Menu::TeamCardPrimary(), &Menu::BoxScorePrimary(), &Menu::ShopPrimary(),
        &Menu::ChallengesPrimary(), &Menu::BattlePrimary(), &Menu::PlayersMarketAuctionPrimary()})
    for (const auto& o : *t) names.emplace_back(o.Action, false);
  for (const Menu::Secondary* t :
       {&Menu::TeamCardSecondary(), &Menu::PlayerCardInMyTeamSecundary(),
        &Menu::PlayerCardNotInMyTeamSecundary(), &Menu::GameOrderSecundary(),
        &Menu::BoxScoreSecundary(), &Menu::BoxScoreChallengeSecundary(),
        &Menu::PlayersMarketAuctionSecundary()})
    for (const auto& o : *t) names.emplace_back(o.Action, true);
  // Side menu targets leave out the "redirects." prefix that the tables spell in full, and the
  // registry is asked for the full name. The title without a target is skipped.
  for (const auto& e : core::ShowSideMenu::Entries())
    if (!e.Target.empty()) names.emplace_back("redirects." + std::string(e.Target), false);
  // 19 is 4 + 4 + 3 + 2 + 3 + 3 over the primary tables, 18 is 2 + 4 + 3 + 2 + 2 + 3 + 2 over the
  // secondary ones, and 21 is the side menu's 22 entries less "others". A table forgotten in the
  // loops above shows here.
  EXPECT_EQ(names.size(), 19u + 18u + 21u);

  // A plain TEST has no kit fixture around it, so this one resets the engine itself, before its
  // first object and after its last.
  engine::ResetEngine();
  std::vector<std::string> missing;
  for (const auto& [name, tabAction] : names) {
    SCOPED_TRACE(name);
    EXPECT_NE(name.find('.'), std::string::npos);
    // A new host for each name keeps what one class adds away from the next, and the log capture
    // has to stand before AddBehaviour to hold its message.
    engine::Object* host = engine::Object::Create("Host");
    engine::LogCapture log;
    engine::Behaviour* added = host->AddBehaviour(name);
    // The registry's answer picks the branch. An unregistered name is accepted for a tab action
    // alone; for a destination the expectation fails. When the name is registered, the behaviour
    // added must derive from the base that fits its use, which the dynamic_cast tests.
    if (engine::TypeRegistry::Find(name) == nullptr) {
      EXPECT_TRUE(tabAction) << "no destination class " << name;
      missing.push_back(name);
      EXPECT_EQ(added, nullptr);
      EXPECT_TRUE(log.Contains(name));
    } else {
      ASSERT_NE(added, nullptr);
      if (tabAction) {
        EXPECT_NE(dynamic_cast<core::ActionBase*>(added), nullptr);
      } else {
        EXPECT_NE(dynamic_cast<core::GoBase*>(added), nullptr);
      }
    }
    engine::DestroyImmediate(host);
  }
  // Missing tab actions do not fail the test, so they are listed here. The figures count uses:
  // ShowPlayerCard_Skills is in two tables and, while unregistered, is printed twice.
  std::printf("tab actions not registered yet: %zu of %zu\n", missing.size(), names.size());
  for (const auto& m : missing) std::printf("  %s\n", m.c_str());
  engine::ResetEngine();
}

class MenusTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Told and CurrentTab are static and outlive a test; left over from the one before, they would
    // change which panel opens and what seems to have been recorded.
    kit_test::RecordTab::Told.clear();
    core::SceneHelper::CurrentTab = 0;
  }

  // Puts up a screen with the given lists and runs the frames it needs to stand. Tests that open
  // several give each its own name, such as "row0" and "row3". Whatever decides the tab has to be
  // set before the call, since opening reads CurrentTab.
  void Open(const std::string& name, const TabbedMenus& menus) {
    kit_test::AddTabbedScreen(name, menus);
    core::SceneHelper::LoadScene(name);
    ui.Frames(2);
    ASSERT_EQ(Scene(), name) << ui.Dump();
  }

  // Looked up anew at each call, so after another Open it gives the new screen; objects taken from
  // it earlier belong to the screen before.
  static engine::Object* View() { return core::UiHelper::GetView(); }
  static engine::Object* Child(std::string_view path) { return View()->Find(path); }
  static engine::Color ColorOf(engine::Object* o) {
    return o->GetBehaviour<engine::Image>()->color;
  }
  static bool Clickable(engine::Object* o) {
    return o->GetBehaviour<engine::Button>()->interactable;
  }

  // Two tabs whose tab action records what it was told.
  static Menu::Secondary TwoTabs() {
    return {Menu::MenuOptionSecundary("one", "tests.RecordTab", "Tab_One"),
            Menu::MenuOptionSecundary("two", "tests.RecordTab", "Tab_Two")};
  }
};

// Selected counts from 1, and 0 marks nothing: 3 turns the third button, index 2, gold and leaves
// the others grey.
TEST_F(MenusTest, PrimaryRowButtonsCarryKeyLabelPictureBehaviourAndTheSelectedMark) {
  struct Case {
    int selected;
    std::vector<bool> gold;
  };
  for (const Case& c :
       {Case{0, {false, false, false, false}}, Case{3, {false, false, true, false}}}) {
    SCOPED_TRACE(c.selected);
    const std::string scene = "row" + std::to_string(c.selected);
    Open(scene,
         {.Primary = Menu::TeamCardPrimary(), .Secondary = std::nullopt, .Selected = c.selected});
    engine::Object* row = Child("Content/MenusPrimary");
    ASSERT_EQ(row->ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
      engine::Object* button = row->GetChild(i);
      EXPECT_EQ(button->Name(), Menu::TeamCardPrimary()[i].Key);
      EXPECT_EQ(ColorOf(button),
                C(c.gold[i] ? configs::Colors::Gold : configs::Colors::GreyMenuButton));
      EXPECT_TRUE(Clickable(button));
    }
    engine::Object* first = row->GetChild(0);
    auto* label = first->GetBehavioursInChildren<engine::Label>().front();
    EXPECT_EQ(label->Text(), "Team card");
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_EQ(label->maxFontSize, 20);
    engine::Object* picture = first->FindDeepChild("Button_Image");
    EXPECT_EQ(picture->GetBehaviour<engine::Image>()->sprite,
              "sprites/Sprite01#EquipmentSheetIcon");
    const engine::RectTransform rt = engine::RectTransform::Of(*picture);
    // The anchors span the parent from corner to corner, and the offsets take 35 + 15 = 50 off its
    // height and nothing off its width, so the picture follows the parent's size.
    EXPECT_EQ(rt.AnchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rt.AnchorMax(), engine::Vec2(1, 1));
    EXPECT_EQ(rt.OffsetMin(), engine::Vec2(0, 35));
    EXPECT_EQ(rt.OffsetMax(), engine::Vec2(0, -15));
    EXPECT_EQ(
        row->GetChild(3)->FindDeepChild("Button_Image")->GetBehaviour<engine::Image>()->sprite,
        "sprites/Sprite01#HictoricIcon");
    // The destination classes are added by name.
    EXPECT_NE(row->GetChild(1)->GetBehaviour<core::GoBase>(), nullptr);
    // No screen tabs: the screen starts on tab 0.
    EXPECT_EQ(core::SceneHelper::CurrentTab, 0);
  }
}

// A picture that is in no sheet costs the button its sprite alone: the button is still made and
// still gets its behaviour.
TEST_F(MenusTest, APictureNameNoSheetHasLeavesThePictureEmpty) {
  Menu::Primary options{Menu::MenuOptions("roster", "tests.RecordAction", "NoSuchPicture")};
  Open("nopicture", {.Primary = options, .Secondary = std::nullopt, .Selected = 1});
  engine::Object* button = Child("Content/MenusPrimary/roster");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->FindDeepChild("Button_Image")->GetBehaviour<engine::Image>()->sprite, "");
  EXPECT_NE(button->GetBehaviour<kit_test::RecordAction>(), nullptr);
}

TEST_F(MenusTest, ASecondLoadLeavesTheRowAsItIs) {
  Open("twice", {.Primary = Menu::TeamCardPrimary(), .Secondary = std::nullopt, .Selected = 1});
  engine::Object* row = Child("Content/MenusPrimary");
  engine::Object* first = row->GetChild(0);
  auto* loader = row->GetBehaviour<core::ButtonLoaderPrimary>();
  // Both changes would show if the row were built again: gold would move to the second button, and
  // the shop's three options would give three buttons, or seven if they were appended, in place of
  // four.
  loader->MenuPrimarySelected = 2;
  loader->Load(Menu::ShopPrimary());
  ui.Frames(1);
  ASSERT_EQ(row->ChildCount(), 4);
  EXPECT_EQ(row->GetChild(0), first);
  EXPECT_EQ(row->GetChild(1)->Name(), "roster");
  EXPECT_EQ(ColorOf(first), C(configs::Colors::Gold));
  EXPECT_EQ(loader->Tabs.size(), 4u);
}

TEST_F(MenusTest, TabsShowExactlyOnePanelMarkedGoldAndTellItsAction) {
  // The current tab counts from 0, unlike Selected. With two options 1 is the last valid index; 2,
  // just past the end, and 7, far past it, both fall back to 0 and not to the last tab.
  struct Case {
    int currentTab;
    int shown;
  };
  // An index not below the option count shows the first tab.
  for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{7, 0}}) {
    SCOPED_TRACE(c.currentTab);
    kit_test::RecordTab::Told.clear();
    core::SceneHelper::CurrentTab = c.currentTab;
    Open("tabs" + std::to_string(c.currentTab),
         {.Primary = Menu::TeamCardPrimary(), .Secondary = TwoTabs(), .Selected = 2});
    const std::vector<std::string> panels{"Tab_One", "Tab_Two"};
    const std::vector<std::string> keys{"one", "two"};
    for (int i = 0; i < 2; ++i) {
      engine::Object* panel = Child(panels[i]);
      EXPECT_EQ(panel->ActiveSelf(), i == c.shown) << panels[i];
      // Every panel carries its own copy of both rows.
      EXPECT_EQ(panel->Find("MenusSecundary")->ChildCount(), 2);
      EXPECT_EQ(panel->Find("MenusPrimary")->ChildCount(), 4);
      // Checked on the hidden panel too: Selected = 2 marks roster in each copy of the row.
      EXPECT_EQ(ColorOf(panel->Find("MenusPrimary/roster")), C(configs::Colors::Gold));
    }
    engine::Object* bar = Child(panels[c.shown])->Find("MenusSecundary");
    for (int i = 0; i < 2; ++i) {
      engine::Object* b = bar->Find(keys[i]);
      // Opening marks the tab gold and leaves its button clickable; a press marks it yellow and
      // makes it unclickable, as the next test shows.
      EXPECT_EQ(ColorOf(b),
                C(i == c.shown ? configs::Colors::Gold : configs::Colors::GreyMenuButton));
      EXPECT_TRUE(Clickable(b));
      EXPECT_NE(b->GetBehaviour<redirects::GoToTab>(), nullptr);
    }
    // One opening leaves one record, and it is the tab's key; a press passes the panel's name
    // instead.
    EXPECT_EQ(kit_test::RecordTab::Told, std::vector<std::string>{keys[c.shown]});
  }
}

TEST_F(MenusTest, ATabButtonShowsItsPanelMarksItselfYellowAndRunsTheTabActionOnce) {
  std::vector<std::string> raised;
  // The handler holds a reference to `raised`, so the event is cleared at the end of the test,
  // before that vector goes.
  core::EventDispatcher::TabChangeActionEvent.Add(core::TabChangeActionDelegate::Bind(
      &raised, [&](const std::string& tab) { raised.push_back(tab); }));
  Open("switch", {.Primary = Menu::TeamCardPrimary(), .Secondary = TwoTabs(), .Selected = 2});
  // Opening has already told the first tab's action once; without this, that record would stand
  // before the one from the press.
  kit_test::RecordTab::Told.clear();

  ASSERT_TRUE(ui.Click("Tab_One/MenusSecundary/two"));
  EXPECT_FALSE(Child("Tab_One")->ActiveSelf());
  EXPECT_TRUE(Child("Tab_Two")->ActiveSelf());
  // The button that was clicked belongs to the first panel's bar, which is now hidden. The mark is
  // on its twin in the second panel's bar, the one in view after the switch.
  engine::Object* pressed = Child("Tab_Two/MenusSecundary/two");
  EXPECT_EQ(ColorOf(pressed), C(configs::Colors::Yellow));
  EXPECT_FALSE(Clickable(pressed));
  EXPECT_EQ(kit_test::RecordTab::Told, std::vector<std::string>{"Tab_Two"});
  EXPECT_EQ(raised, std::vector<std::string>{"Tab_Two"});
  auto* go = Child("Tab_One/MenusSecundary/two")->GetBehaviour<redirects::GoToTab>();
  EXPECT_EQ(go->HighlightedButton, "two");
  EXPECT_EQ(go->ButtonView, "two");
  // The added action is gone again: only the row's own tab action stays on the button.
  EXPECT_EQ(Child("Tab_One/MenusSecundary/two")->GetBehaviours<kit_test::RecordTab>().size(), 1u);
  // A tab switch works within the screen and leaves the same scene current.
  EXPECT_EQ(Scene(), "switch");

  // Back to the first tab from the second panel's bar.
  ASSERT_TRUE(ui.Click("Tab_Two/MenusSecundary/one"));
  EXPECT_TRUE(Child("Tab_One")->ActiveSelf());
  EXPECT_FALSE(Child("Tab_Two")->ActiveSelf());
  EXPECT_EQ(ColorOf(Child("Tab_One/MenusSecundary/one")), C(configs::Colors::Yellow));
  core::EventDispatcher::TabChangeActionEvent.Clear();
}

// The optional carries the difference: std::nullopt is no list, while Menu::Secondary{} is a list
// that was given and has no options. Tab 3 is set before each opening so that a reset and an
// untouched tab look different.
TEST_F(MenusTest, NoListAndAnEmptyListAreTwoCases) {
  core::GoBack::Reset();
  // No lists at all: tab 0, and no row is built.
  core::SceneHelper::CurrentTab = 3;
  Open("plain", {.Primary = std::nullopt, .Secondary = std::nullopt, .Selected = 1});
  EXPECT_EQ(core::SceneHelper::CurrentTab, 0);
  EXPECT_EQ(Child("Content/MenusPrimary")->ChildCount(), 0);

  // An empty tab list builds nothing, keeps the tab, and loads no primary row either.
  core::SceneHelper::CurrentTab = 3;
  Open("emptytabs",
       {.Primary = Menu::TeamCardPrimary(), .Secondary = Menu::Secondary{}, .Selected = 1});
  EXPECT_EQ(core::SceneHelper::CurrentTab, 3);
  EXPECT_EQ(Child("Content/MenusPrimary")->ChildCount(), 0);
}

TEST_F(MenusTest, APanelWithoutASecondaryLoaderEndsTheTabStepAndTheScreenStillOpens) {
  kit_test::TabbedScreen::Menus["broken"] = {
      .Primary = std::nullopt, .Secondary = TwoTabs(), .Selected = 1};
  // A complete loader, whose MenuParent refers back to its own object. It goes to the second panel
  // alone, while the first gets a bare object of the same name; if the tab step went on after the
  // first panel, this row would fill.
  const std::string row =
      R"({"name": "MenusSecundary", "components": [{"type": "core.ButtonLoaderSecondary",
      "fields": {"MenuParent": {"ref": "Tab_Two/MenusSecundary"}, "ButtonsPrefab": {"template": "prefabs/MenuSecondaryButton"}}}]})";
  core::links::ScreenTemplates().push_back(engine::Templates::FromText("tests/broken",
                                                                       R"({"name": "broken",
    "components": [{"type": "tests.TabbedScreen", "fields": {"Scene": "broken"}}],
    "children": [{"name": "Tab_One", "children": [{"name": "MenusSecundary"}]},
                 {"name": "Tab_Two", "children": [)" + row + "]}]}"));
  engine::LogCapture log;
  core::SceneHelper::LoadScene("broken");
  ui.Frames(2);
  ASSERT_EQ(Scene(), "broken");
  EXPECT_TRUE(log.Contains("Tab_One"));
  // The panels after it are not built and no tab is chosen.
  EXPECT_EQ(Child("Tab_Two/MenusSecundary")->ChildCount(), 0);
  // Both panels are still active because hiding the ones not chosen comes after the rows are
  // built, and that point was not reached.
  EXPECT_TRUE(Child("Tab_One")->ActiveSelf());
  EXPECT_TRUE(Child("Tab_Two")->ActiveSelf());
}

TEST_F(MenusTest, SideMenuTogglesAndListsItsEntriesInOrder) {
  int opened = 0;
  // Counts openings alone: it stands at 1 after the first toggle and still after the second, which
  // closes the menu. The handler refers to the local counter, hence the Clear at the end.
  core::EventDispatcher::OpenSideMenuEvent.Add(core::Delegate<>::Bind(&opened, [&] { ++opened; }));
  ShowScreen("home");
  auto* side = View()->AddBehaviour<core::ShowSideMenu>();
  side->ToggleMenu();
  ui.Frames(1);
  ASSERT_TRUE(side->IsOpen());
  EXPECT_EQ(opened, 1);
  engine::Object* menu = View()->Find("SideMenu");
  ASSERT_NE(menu, nullptr);
  engine::Object* content = menu->FindDeepChild("SideMenuContent");
  const auto& entries = core::ShowSideMenu::Entries();
  ASSERT_EQ(content->ChildCount(), 22);
  int titles = 0;
  for (int i = 0; i < 22; ++i) {
    engine::Object* row = content->GetChild(i);
    SCOPED_TRACE(row->Name());
    EXPECT_EQ(row->Name(), entries[i].Key);
    if (entries[i].Title) {
      ++titles;
      EXPECT_NE(row->GetBehaviour<core::ViewObjectsSideMenuTitlePrefab>(), nullptr);
      continue;
    }
    auto* body = row->GetBehaviour<core::ViewObjectsSideMenuBodyPrefab>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Background->color,
              C(entries[i].Dark ? configs::Colors::Black : configs::Colors::GreyLight));
    EXPECT_EQ(body->Image->sprite,
              std::string(entries[i].Sheet) + "#" + std::string(entries[i].Sprite));
  }
  EXPECT_EQ(titles, 5);
  EXPECT_EQ(ui.Read("SideMenuContent/regularSeason"), "Reriv Ezivaz");
  EXPECT_EQ(ui.Read("SideMenuContent/fitnessCenter"), "Fitness center");
  // Titles stand at 0, 5, 9, 13 and 17, and 21 is the last entry. A new entry moves the positions
  // after it, so these indices and the count of 22 have to change with it.
  EXPECT_EQ(entries[17].Key, "others");
  EXPECT_TRUE(entries[17].Target.empty());
  EXPECT_EQ(entries[21].Target, "settings.GoSettings");

  side->ToggleMenu();
  ui.Frames(1);
  EXPECT_FALSE(side->IsOpen());
  // Find also returns inactive objects, as the hidden panels in the tab tests show, so null means
  // that the menu was removed and not merely hidden.
  EXPECT_EQ(View()->Find("SideMenu"), nullptr);
  EXPECT_EQ(opened, 1);
  core::EventDispatcher::OpenSideMenuEvent.Clear();
}

}  // namespace
