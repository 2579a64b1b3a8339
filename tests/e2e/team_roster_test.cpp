// The roster against the test server: its one request, the order by rating, the sort buttons
// and their colours, the highlighted skills, the card tap, and players fired meanwhile.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/ui/components.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "team/redirects/go_player_card.h"
#include "team/views/player_card.h"
#include "team/views/roster.h"
#include "test_server.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::roster::ViewObjects::ObjViewPlayerRosterCard;
using Views::team::RosterScroll;

// Runs the roster screen against the test server, comparing the list's order, the colours of its
// buttons and skills, and the card opened from a row. A test opens the scene, waits for the
// answer, then sorts by clicking menu buttons and reads the result from the list. The order comes
// from the list's data, while colours and texts come from the drawn objects. The language is
// static, so the test that changes it sets it before opening the scene and puts it back at the
// end.
class TeamRosterTest : public ScreensRoadTest {
 protected:
  // The scene name is checked after settling, so a load that ended on another screen fails here
  // with a dump instead of in a later lookup.
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  static RosterScroll* List() {
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    return view != nullptr ? view->GetBehavioursInChildren<RosterScroll>().front() : nullptr;
  }
  // Reads the data behind the list and not its rows, so players scrolled out of sight are
  // included. Without a view the result is empty.
  static std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> ids;
    if (RosterScroll* list = List())
      for (const auto& p : list->Parameters.Data) ids.push_back(p.PlayersId);
    return ids;
  }
  // The index is a position in the current order, not a player's id. A row that is not built, or
  // one without a card, gives null, so callers check before use.
  static ObjViewPlayerRosterCard* Card(int index) {
    RosterScroll* list = List();
    engine::Object* row = list != nullptr ? list->Adapter()->RowFor(index) : nullptr;
    if (row == nullptr) return nullptr;
    auto cards = row->GetBehavioursInChildren<ObjViewPlayerRosterCard>();
    return cards.empty() ? nullptr : cards.front();
  }
  // Sorting works on the players already loaded, so a few frames are enough and no Settle is
  // needed.
  void Sort(const std::string& button) {
    ASSERT_TRUE(ui.Click("View/SecondaryMenu/" + button)) << ui.Dump();
    ui.Frames(3);
  }
  // Background and text must both match. The expected values go through the same ColorHelper
  // conversion as the screen's colours, which makes an exact comparison workable. A missing button
  // or one without SortButton counts as a mismatch.
  static bool Coloured(engine::Object* button, configs::Rgba8 background, configs::Rgba8 text) {
    auto* sort = button != nullptr ? button->GetBehaviour<core::SortButton>() : nullptr;
    if (sort == nullptr) return false;
    using core::utilities::ColorHelper;
    return sort->Background.Get()->color == ColorHelper::ToColor(background) &&
           sort->Text.Get()->color == ColorHelper::ToColor(text);
  }
};

TEST_F(TeamRosterTest, ListsByRatingWithOneRequestAndSorts) {
  // The reload comes before the record is emptied, so the one request expected below is the one
  // sent by opening the scene.
  repositories::SlotReloaders::Reload("Roster");
  server_.ClearRequests();
  Open("roster");
  EXPECT_EQ(RequestsTo("/v1/user/roster").size(), 1u);
  // 1004 and 1011 share 68 and keep the roster's order.
  const std::vector<std::int32_t> byRating{1003, 1008, 1005, 1001, 1009, 1007,
                                           1006, 1002, 1004, 1011, 1010, 1012};
  EXPECT_EQ(Ids(), byRating);
  engine::Object* menu = ui.Find("View/SecondaryMenu");
  ASSERT_NE(menu, nullptr);
  // Eight buttons match the eight cases below, so a button added to the menu needs a case too.
  ASSERT_EQ(menu->ChildCount(), 8);
  EXPECT_EQ(menu->GetChild(0)->Name(), "rating");
  EXPECT_EQ(ui.Read("View/SecondaryMenu/handle"), "Handling");
  // Every sort button reads with a capital, as the apply list's do.
  for (int i = 0; i < menu->ChildCount(); ++i) {
    const std::string shown = ui.Read("View/SecondaryMenu/" + menu->GetChild(i)->Name());
    EXPECT_TRUE(!shown.empty() && std::isupper(static_cast<unsigned char>(shown[0]))) << shown;
  }
  // Rating is marked as the active sort before anything has been clicked.
  EXPECT_TRUE(Coloured(menu->GetChild(0), configs::Colors::YellowBtn, configs::Colors::Black));

  struct Case {
    const char* button;
    std::vector<std::int32_t> ids;
  };
  // Each sort starts again from the roster's order, not from what the previous button left. After
  // "outside" the list has 1009, 1005, 1002, yet "handle", where the three tie, must give 1002,
  // 1005, 1009. Rating comes last to show that the opening order returns.
  const Case cases[] = {
      {"age", {1010, 1007, 1011, 1003, 1004, 1001, 1002, 1009, 1008, 1005, 1006, 1012}},
      // Ties keep the roster's order: 1005 and 1006 share 40 inside, 1002, 1005 and 1009 share 40
      // handle, 1005 and 1010 share 34 rebound.
      {"inside", {1008, 1003, 1007, 1004, 1005, 1006, 1002, 1011, 1001, 1009, 1012, 1010}},
      {"outside", {1001, 1003, 1009, 1012, 1005, 1007, 1008, 1010, 1011, 1004, 1006, 1002}},
      {"handle", {1008, 1001, 1011, 1002, 1005, 1009, 1003, 1006, 1004, 1007, 1010, 1012}},
      {"rebounds", {1003, 1001, 1009, 1008, 1011, 1007, 1006, 1005, 1010, 1004, 1002, 1012}},
      {"defense", {1003, 1008, 1007, 1001, 1010, 1012, 1004, 1005, 1009, 1002, 1006, 1011}},
      // By the last position: 1004 [3, 4] as a centre, 1003 [2, 3] as a power forward, 1010
      // without any last.
      {"position", {1004, 1005, 1008, 1003, 1009, 1002, 1007, 1012, 1001, 1006, 1011, 1010}},
      {"rating", byRating},
  };
  for (const Case& c : cases) {
    Sort(c.button);
    EXPECT_EQ(Ids(), c.ids) << c.button;
    // Looks at the whole menu after each click, so a button left yellow from the previous sort is
    // caught, not just a clicked one that stayed grey.
    for (int i = 0; i < menu->ChildCount(); ++i) {
      engine::Object* b = menu->GetChild(i);
      const bool clicked = b->Name() == c.button;
      EXPECT_TRUE(Coloured(b, clicked ? configs::Colors::YellowBtn : configs::Colors::GraySorter,
                           clicked ? configs::Colors::Black : configs::Colors::White))
          << c.button << " then " << b->Name();
    }
  }
  // The loop ended on rating, so age is chosen again for the picture.
  Sort("age");
  ASSERT_TRUE(UiDriver::Screenshot("team_roster_age_en.png"));
}

TEST_F(TeamRosterTest, PotentialAmongTheBestLeavesOneSkillHighlighted) {
  Open("roster");
  // 1003: potential 49 and defense 49 are his best.
  ObjViewPlayerRosterCard* card = Card(0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->PlayerName.Get()->Text(), "Marcus Okafor");
  using core::utilities::ColorHelper;
  const auto yellow = ColorHelper::ToColor(configs::Colors::Yellow);
  const auto white = ColorHelper::ToColor(configs::Colors::White);
  // Defense shares the top value of 49 with potential, and still it is the skill marked, on its
  // caption as well as its number. The labels in the loop below must stay white.
  EXPECT_EQ(card->DefenseText.Get()->color, yellow);
  EXPECT_EQ(card->DefenseValue.Get()->color, yellow);
  for (auto* label : {card->InsideValue.Get(), card->OutsideValue.Get(), card->HandleValue.Get(),
                      card->ReboundsValue.Get(), card->ReboundsText.Get()})
    EXPECT_EQ(label->color, white);
  EXPECT_EQ(card->CurrentRating.Get()->Text(), "602");
  EXPECT_EQ(card->AgeValue.Get()->Text(), "22");
  EXPECT_EQ(card->InsideText.Get()->ShownText(), "Inside");
  EXPECT_EQ(card->PlayerAge.Get()->ShownText(), "Age");
}

TEST_F(TeamRosterTest, SpanishSortedByAge) {
  // The language table is created first, since its loading sets the device's language and would
  // overwrite the choice made on the next line.
  core::Language::Language::Instance();
  core::App::UserLanguage = "es";
  Open("roster");
  Sort("age");
  EXPECT_EQ(ui.Read("View/SecondaryMenu/handle"), "Manejo");
  ASSERT_TRUE(UiDriver::Screenshot("team_roster_age_es.png"));
  // Put back for the tests that follow, which expect English texts.
  core::App::UserLanguage = "en";
}

TEST_F(TeamRosterTest, ACardOpensThePlayerCardOverTheRosterAndBackClosesIt) {
  Open("roster");
  // Row 1 by rating is 1008, the id expected on the card below.
  ObjViewPlayerRosterCard* card = Card(1);
  ASSERT_NE(card, nullptr);
  // The click goes to the middle of the object that carries the card's action, as a finger would,
  // so anything lying over it would make the test fail.
  ui.ClickAt(ui.CentreOf(card->GoPlayerCardAction.Get()->GetObject()));
  Settle();
  auto* playerCard = Views::playerCard::PlayerCard::Open();
  ASSERT_NE(playerCard, nullptr) << ui.Dump();
  EXPECT_EQ(Views::playerCard::PlayerCard::PlayersId, 1008);
  EXPECT_EQ(core::SceneHelper::CurrentTab, 0);
  EXPECT_TRUE(ui.Find("playerCard/ScrollView_Skills")->ActiveSelf());
  EXPECT_EQ(ui.Read("playerCard/ScrollView_Skills/PlayerInfo/PlayerName"), "Victor Kowalski");
  // The card is an overlay: the current scene stays the roster while it is open, so going back has
  // no scene to load.
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "roster");
  ui.PressBack();
  ui.Frames(3);
  EXPECT_EQ(ui.Find("playerCard"), nullptr);
  core::ViewBase* current = core::links::CurrentView();
  ASSERT_NE(current, nullptr);
  // Once the card is gone, the current view must be the roster again, or the next press of back
  // would go to the wrong view.
  EXPECT_NE(current->GetObject().GetBehaviour<Views::team::Roster>(), nullptr);
}

}  // namespace
