// The line-up tab against the test server: scripted drags between slots, the working list, the
// body saved after each drop, the chemistry bar and the team rating, the reserve block and the
// automatic scroll while a card is held over the footer's area, and the tab redrawn in parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/color_helper.h"
#include "engine/render/painter.h"
#include "engine/render/partial_redraw.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/input_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_player.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "support/redraw_check.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"

namespace {

using repositories::gameOrder::GameOrderRepository;
using repositories::gameOrder::objects::ObjGameOrder;
using repositories::gameOrder::objects::ObjLineUpPlayer;
using Views::gameOrder::DragHandler;
using Views::gameOrder::GameOrderView;
using Views::gameOrder::LineUp;
using Views::gameOrder::ObjViewSlot;
using Views::gameOrder::SlotHandler;
using Assignments = std::map<int, int>;  // slot -> player

// The demo club: 1001..1010 in slots 0..9; 1011 and 1012 in the reserve.
Assignments Demo(std::vector<int> emptied = {}) {
  // The slots passed in `emptied` are erased, not set to 0, so an empty slot is simply absent from
  // the map. Demo({2, 6}) therefore holds eight entries, with 1003 and 1007 gone. WorkingList
  // leaves empty slots out in the same way, which lets the two be compared directly.
  Assignments a;
  for (int slot = 0; slot < 10; ++slot) a[slot] = 1001 + slot;
  for (int slot : emptied) a.erase(slot);
  return a;
}

// Where a drag starts or ends: a line-up slot by number, the i-th reserve slot, or a point.
struct Place {
  // -1 means "not this kind of place". At() takes the line-up slot when it is 0 or more and the
  // reserve index otherwise, so a place where a drag starts needs one of the two set. `outside`
  // counts only for the target, and Drag checks it before looking up any slot.
  int slot = -1;
  int reserve = -1;
  bool outside = false;
};

// Works on one GameOrderView at a time. Build stores an order and shows it, Drag moves cards with
// the pointer, and the remaining helpers read the outcome from three sides: the working list in
// memory, the bodies posted to the server and the texts on screen.
class LineUpTest : public KitRoadTest {
 protected:
  void SetUp() override {
    KitRoadTest::SetUp();
    core::App::UserLanguage = "en";
  }

  // Stores the game order on the server (and reads it back), then builds the tab on a screen.
  void Build(const Assignments& order, const std::function<void(GameOrderView&)>& beforeLoad = {}) {
    // Slots 0 to 4 are sent as starters and 5 to 9 as the first bench. Demo club players without
    // an entry here, such as 1011 and 1012, are what the reserve shows.
    ObjGameOrder o;
    for (auto [slot, id] : order) {
      ObjLineUpPlayer e;
      e.Position = slot;
      e.PlayerId = id;
      (slot < 5 ? o.Starters : o.Bench1).push_back(e);
    }
    o.Tactics.Offensive = "inside";
    o.Tactics.Speed = "normal";
    o.Tactics.Trap = "normal";
    o.Tactics.Pressure = "normal";
    // The completion writes to this local, so it has to have run before Build returns. Settle
    // waits for the answer, and the assertion stops the build if the order never reached the
    // server, as the tab would then show an older one.
    bool saved = false;
    GameOrderRepository::Instance().SaveGameOrder(GameOrderRepository::GetObjToPost(o),
                                                  [&saved] { saved = true; });
    Settle();
    ASSERT_TRUE(saved);
    // The first call in a test opens the screen. Later calls, as in the table of drag cases, keep
    // that screen and replace only the tab on it.
    if (view == nullptr) {
      ShowScreen("lineup");
    } else {
      // One tab on screen at a time: the actions find the view of the open screen.
      engine::Destroy(&view->GetObject());
      // A frame runs between destroying the old tab and making the new one, so the two are not
      // handled within the same frame.
      ui.Frames(1);
    }
    engine::Object* root = engine::Templates::Instantiate("prefabs/GameOrderView",
                                                          core::SceneHelper::GetCurrentSceneView());
    ASSERT_NE(root, nullptr);
    view = root->GetBehaviour<GameOrderView>();
    ASSERT_NE(view, nullptr);
    view->UseDefaultPaths();
    // The view reads its order here, which is why the save above has to be complete by now.
    // LoadLineUp then builds the slots from this object.
    view->ObjGameOrder = view->GetGameOrder();
    // The hook runs when the view has its data but no line-up yet. Objects that LoadLineUp has to
    // find, such as the footer's scroll trigger, can only be attached at this point.
    if (beforeLoad) beforeLoad(*view);
    view->LoadLineUp();
    Settle();
    // Drops the requests made by Build itself, its own save among them, so that SavedBodies counts
    // only what the drags cause.
    server_.ClearRequests();
  }

  LineUp& Tab() const { return *view->GetLineUp(); }
  engine::Object* SlotAt(int number) const {
    // Slots() mixes line-up and reserve slots, so the position number alone is not enough: slots
    // whose parent is the reserve block are passed over. The result is null when no line-up slot
    // has the number.
    for (const auto& s : Tab().Slots())
      if (s && s->GetBehaviour<ObjViewSlot>()->SlotPosition == number &&
          s->Parent() != Tab().Holder()->ReserveParent.Get())
        return s.Get();
    return nullptr;
  }
  engine::Object* ReserveAt(int i) const {
    // The index follows the order of Slots(). The drag cases rely on it matching the order of
    // ObjGameOrder.Reserve, since they drag reserve slot 0 and expect the id at index 0. An index
    // past the end gives null; a negative one must not be passed.
    std::vector<engine::Object*> reserve;
    for (const auto& s : Tab().Slots())
      if (s && s->Parent() == Tab().Holder()->ReserveParent.Get()) reserve.push_back(s.Get());
    return i < static_cast<int>(reserve.size()) ? reserve[i] : nullptr;
  }
  engine::Object* At(const Place& p) const {
    return p.slot >= 0 ? SlotAt(p.slot) : ReserveAt(p.reserve);
  }
  static int IdIn(engine::Object* slot) {
    // An empty slot reads as 0, which is what the bench case expects of slot 6 after its player
    // has left.
    return slot->GetBehaviour<SlotHandler>()->currentPlayerID;
  }
  static engine::Object* CardOf(engine::Object* slot) {
    return slot->GetBehaviour<ObjViewSlot>()->PlayerContainer.Get();
  }

  void Drag(const Place& from, const Place& to) {
    // Both ends are looked up before the pointer moves, so they name the slots as they stood
    // before this drag. A second drag in the same case is resolved against the result of the
    // first.
    engine::Object* a = At(from);
    ASSERT_NE(a, nullptr) << ui.Dump();
    engine::Object* card = CardOf(a);
    if (to.outside) {
      // The y axis points up: the footer is reached at y = 80, so 1800 lies near the top of the
      // 1920 high screen, where no slot is expected.
      ui.DragTo(*card, {540, 1800});
    } else {
      engine::Object* b = At(to);
      ASSERT_NE(b, nullptr) << ui.Dump();
      // Back onto its own slot: a short move inside it, so that it is a drag and not a tap.
      if (b == a)
        ui.DragTo(*card, ui.CentreOf(*b) + engine::Vec2{30, 0});
      else
        ui.Drag(*card, *b);
    }
    // Waits for the save to be answered before the next drag starts, so two drags leave two bodies
    // in the order they were made.
    Settle();
  }

  Assignments WorkingList() const {
    Assignments a;
    // Entries whose player id is 0 or less stand for empty slots and are skipped, giving the same
    // shape as Demo.
    for (const auto& e : Tab().SlotLineUList)
      if (e.PlayerId > 0) a[e.Position] = e.PlayerId;
    return a;
  }
  std::vector<std::optional<Assignments>> SavedBodies() const {
    std::vector<std::optional<Assignments>> bodies;
    for (const auto& r : RequestsTo("/v1/user/gameOrderPositions")) {
      if (r.method != "POST") continue;
      // Gathers the two fields of an entry by the index in their keys, so their order within the
      // form does not matter. The pair holds the position first and the player id second.
      std::map<std::string, std::pair<int, int>> byIndex;
      for (const auto& [k, v] : r.form) {
        if (k.rfind("player[", 0) != 0) continue;
        const auto close = k.find(']');
        // "player[" is 7 characters long, so the index starts there. For "player[12][position]"
        // the closing bracket is at 9 and substr(7, 2) gives "12".
        auto& e = byIndex[k.substr(7, close - 7)];
        (k.find("[position]") != std::string::npos ? e.first : e.second) = std::stoi(v);
      }
      Assignments a;
      // Unlike WorkingList, nothing is filtered here. An empty slot posted with player 0 would
      // stay in the map and make the comparison with the expected order fail.
      for (auto& [i, e] : byIndex) a[e.first] = e.second;
      bodies.emplace_back(a);
    }
    return bodies;
  }
  static std::vector<ObjLineUpPlayer> Starters(const Assignments& a) {
    std::vector<ObjLineUpPlayer> list;
    // The map runs in slot order, so the list does too. Bench entries are dropped and an empty
    // court slot adds nothing, which can leave fewer than five starters for the chemistry and
    // rating sums.
    for (auto [slot, id] : a) {
      if (slot >= 5) continue;
      ObjLineUpPlayer e;
      e.Position = slot;
      e.PlayerId = id;
      list.push_back(e);
    }
    return list;
  }
  std::string ChemistryShown() const {
    return Tab()
        .Holder()
        ->ChemistryInfoProgressBar->GetObject()
        .FindDeepChild("PercentText")
        ->GetBehaviour<engine::Label>()
        ->Text();
  }

  // Null until the first Build and not owned here. Each later Build destroys the object behind it,
  // so pointers to its slots or cards must be fetched again afterwards.
  GameOrderView* view = nullptr;
};

// Each case stores a fresh order and builds a fresh tab, so no case depends on the drags of the
// one before.
TEST_F(LineUpTest, DropsChangeTheListAndSaveIt) {
  // The best reserve player takes slot 0's entry; 1001 goes to the reserve.
  const auto bestReserveAtSlot0 = [](const std::vector<int>& r) {
    // Shared by the two cases that swap slot 0 with the best reserve, since the direction of the
    // drag must not matter. 1001 disappears from the expected map because the reserve has no
    // entries in the working list.
    auto a = Demo();
    a[0] = r.at(0);
    return a;
  };
  struct Case {
    const char* name;
    std::vector<int> emptied = {};  // line-up slots without an entry at the start
    std::vector<std::pair<Place, Place>> drags = {};
    // From the reserve ids as the tab shows them (best first).
    std::function<Assignments(const std::vector<int>&)> expected;
    // Number of bodies posted. A drop on a slot saves even when the list stays the same, as with a
    // card put back on its own slot; a drop outside the slots or a drag from an empty slot posts
    // nothing.
    int saves = 1;
    std::vector<std::pair<Place, int>> ids = {};  // slot ids afterwards
  } cases[] = {
      {.name = "starter onto starter",
       .drags = {{{.slot = 0}, {.slot = 3}}},
       .expected =
           [](auto&) {
             auto a = Demo();
             a[0] = 1004;
             a[3] = 1001;
             return a;
           },
       .ids = {{{.slot = 0}, 1004}, {{.slot = 3}, 1001}}},
      {.name = "bench player onto an empty court slot",
       .emptied = {2},
       .drags = {{{.slot = 6}, {.slot = 2}}},
       .expected =
           [](auto&) {
             auto a = Demo({2, 6});
             a[2] = 1007;
             return a;
           },
       .ids = {{{.slot = 2}, 1007}, {{.slot = 6}, 0}}},
      {.name = "court player onto a reserve player",
       .drags = {{{.slot = 0}, {.reserve = 0}}},
       .expected = bestReserveAtSlot0,
       .ids = {{{.reserve = 0}, 1001}}},
      {.name = "reserve player onto a court player",
       .drags = {{{.reserve = 0}, {.slot = 0}}},
       .expected = bestReserveAtSlot0,
       .ids = {{{.reserve = 0}, 1001}}},
      {.name = "reserve player onto an empty court slot, then a starter onto that reserve slot",
       .emptied = {4},
       .drags = {{{.reserve = 1}, {.slot = 4}}, {{.slot = 0}, {.reserve = 1}}},
       .expected =
           [](const std::vector<int>& r) {
             // The first drag moves the second reserve player to slot 4 and leaves reserve slot 1
             // empty. The second puts 1001 there, so slot 0 ends without an entry.
             auto a = Demo({0, 4});
             a[4] = r.at(1);
             return a;
           },
       .saves = 2},
      {.name = "reserve card onto another",
       .emptied = {4},
       .drags = {{{.reserve = 0}, {.reserve = 1}}},
       .expected = [](auto&) { return Demo({4}); }},
      {.name = "a card back on its own slot",
       .drags = {{{.slot = 1}, {.slot = 1}}},
       .expected = [](auto&) { return Demo(); },
       .ids = {{{.slot = 1}, 1002}}},
      {.name = "a card dropped outside every slot",
       .drags = {{{.slot = 1}, {.outside = true}}},
       .expected = [](auto&) { return Demo(); },
       .saves = 0,
       .ids = {{{.slot = 1}, 1002}}},
      {.name = "a drag from an empty slot",
       .emptied = {2},
       .drags = {{{.slot = 2}, {.slot = 0}}},
       .expected = [](auto&) { return Demo({2}); },
       .saves = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(Demo(c.emptied));
    // Copied before the drags, because the expected order is stated in terms of the reserve as it
    // was at the start.
    const std::vector<int> reserve(view->ObjGameOrder.Reserve.begin(),
                                   view->ObjGameOrder.Reserve.end());
    const Assignments expected = c.expected(reserve);
    for (const auto& [from, to] : c.drags) Drag(from, to);
    EXPECT_EQ(WorkingList(), expected);
    const auto bodies = SavedBodies();
    // Has to be fatal: bodies.back() below needs at least one element.
    ASSERT_EQ(bodies.size(), static_cast<size_t>(c.saves));
    if (c.saves > 0) {
      // Only the last body has to equal the final order. Earlier ones show a state between two
      // drags, so they are checked just for negative positions, which would mean a reserve slot
      // had been sent.
      EXPECT_EQ(*bodies.back(), expected);
      for (const auto& b : bodies)
        for (auto [slot, id] : *b) EXPECT_GE(slot, 0) << "player " << id;
      std::vector<std::int32_t> ids;
      // The bar and the rating are recalculated from the expected starters, not from the tab's own
      // list, so a tab that moved the cards but kept the old figures fails.
      for (const auto& e : Starters(expected)) ids.push_back(e.PlayerId);
      EXPECT_EQ(
          ChemistryShown(),
          std::to_string(repositories::team::TeamRepository::Instance().CalcChemistryBetween(ids)) +
              "%");
      EXPECT_EQ(Tab().Holder()->Rating->Text(),
                std::to_string(repositories::team::TeamRepository::Instance().CalcRatingBetween(
                    Starters(expected))));
    }
    for (const auto& [place, id] : c.ids) EXPECT_EQ(IdIn(At(place)), id);
    // Between drags every card rests centred in a slot.
    for (const auto& s : Tab().Slots()) {
      // Holds for empty slots as well: they keep a card object as their first child, and that card
      // has to be back at the centre too.
      ASSERT_GT(s->ChildCount(), 0);
      EXPECT_EQ(engine::RectTransform::Of(*s->GetChild(0)).AnchoredPosition(),
                DragHandler::CenterPosition());
    }
    // The flag is shared through the class and outlives the tab, so one left set would carry over
    // into the next case.
    EXPECT_FALSE(DragHandler::itemDragged);
  }
}

// The demo roster with ten more players (ids 2001-2010), so that twelve wait in the reserve.
std::string Roster22() {
  std::ifstream file(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/roster.json");
  nlohmann::json answer = nlohmann::json::parse(file);
  nlohmann::json& players = answer["result"];
  // A copy, because `players` grows inside the loop while the first ten entries are still being
  // read.
  const nlohmann::json club = players;
  for (int i = 0; i < 10; ++i) {
    // Everything but the id and name stays as in the original, so 2001 plays exactly like the
    // first player in the fixture. With the club's twelve this makes 22, of whom ten are lined up
    // and twelve wait.
    nlohmann::json extra = club.at(static_cast<size_t>(i));
    extra["players_id"] = 2001 + i;
    extra["name"] = "Reserve Player" + std::to_string(i + 1);
    players.push_back(extra);
  }
  return answer.dump();
}

TEST_F(LineUpTest, TheTabShowsTitleRatingAndReserve) {
  // The longer roster has to be in place before Build loads the tab, or the reserve would hold
  // only two players.
  testserver::Override roster;
  roster.body = Roster22();
  server_.SetOverride("GET", "/v1/user/roster", roster);
  Build(Demo());
  EXPECT_EQ(view->ObjGameOrder.Reserve.size(), 12u);
  EXPECT_EQ(Tab().Holder()->ReserveParent->GetBehaviour<Views::gameOrder::ReserveMenu>()->Rows(),
            3);
  EXPECT_FALSE(Tab().Holder()->LineUpAndRotations->Text().empty());
  EXPECT_FALSE(Tab().Holder()->Rating->Text().empty());
  EXPECT_NE(ReserveAt(11), nullptr);
  EXPECT_TRUE(Tab().Holder()->ReserveParent->ActiveSelf());
  ASSERT_TRUE(ui.Screenshot("lineup_tab.png"));
}

TEST_F(LineUpTest, EachSaveInFlightRunsItsOwnCompletion) {
  Build(Demo());
  int saved = 0;
  // `saved` serves both as the counter and as the owner the delegate is bound to. The dispatcher
  // outlives this test, so the delegate has to be removed before the local goes; the Remove at the
  // end finds it by the same address, with an empty function.
  core::EventDispatcher::GameOrderSavedEvent.Add(
      core::GameOrderSavedDelegate::Bind(&saved, [&saved] { ++saved; }));
  std::vector<std::string> ran;
  // With the answers held back, the second save starts while the first is still open. A view that
  // kept just one completion would lose "first" here.
  server_.SetLatency(150);
  view->SaveGameOrder(view->GetObjToPost(), [&ran] { ran.push_back("first"); });
  view->SaveGameOrder(view->GetObjToPost(), [&ran] { ran.push_back("second"); });
  Settle();
  server_.SetLatency(0);
  // The answers may come in either order; each runs its own completion once.
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // The event is raised once per answered save, besides the completion handed in.
  EXPECT_EQ(saved, 2);
  core::EventDispatcher::GameOrderSavedEvent.Remove(core::GameOrderSavedDelegate::Bind(&saved, {}));
}

TEST_F(LineUpTest, ADragInProgressCarriesTheCardAndShowsThePositionHints) {
  Build(Demo());
  engine::Object* card = CardOf(SlotAt(0));
  const engine::Vec2 start = ui.CentreOf(*card);
  // Over the court, clear of every slot.
  const engine::Vec2 over{1000, 700};
  // The events are queued by hand because the checks look at the middle of the drag, before any
  // release. Six moves follow, one per frame, and the last one (i = 6) lands on `over`.
  engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerDown, start));
  ui.Frames(1);
  for (int i = 1; i <= 6; ++i) {
    engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerMove,
                                             start + (over - start) * (i / 6.0f)));
    ui.Frames(1);
  }
  // While held, the card hangs under a separate object and not under its slot. The drop below hits
  // no slot, so it has to go back under slot 0.
  EXPECT_EQ(card->Parent()->Name(), "Dragger");
  EXPECT_EQ(ui.CentreOf(*card), over);
  engine::Object* hints = Tab().Holder()->PlayerPositionsContainer->FindDeepChild("LineUpBlock");
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE(hints->ActiveInHierarchy());
  ASSERT_TRUE(ui.Screenshot("lineup_drag.png"));
  engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerUp, over));
  ui.Frames(1);
  EXPECT_FALSE(hints->ActiveInHierarchy());
  EXPECT_EQ(card->Parent(), SlotAt(0));
}

// Drawn the way a window draws it, redrawing each frame only what changed, the tab must look
// after every frame of a drag, the drop and a label's new text as it does drawn whole.
TEST_F(LineUpTest, ADragAndANewTextRedrawnInPartsMatchTheWholeScreen) {
  Build(Demo());
  using Drawn = engine::PartialRedraw::Drawn;
  // `kept` holds its pixels from frame to frame and `redraw` remembers what it last drew, so the
  // two have to see the same draw lists. The helper below steps one frame, updates the canvas and
  // compares it with a full drawing.
  engine::SoftwareCanvas kept(1080, 1920);
  engine::PartialRedraw redraw;
  auto frame = [&](const char* what) {
    ui.Frames(1);
    Drawn drawn{};
    EXPECT_TRUE(RedrawsAsWhole(redraw, kept, engine::Ui::LastDrawList(), "lineup", &drawn)) << what;
    return drawn;
  };
  EXPECT_EQ(frame("the tab"), Drawn::Whole);
  const engine::Vec2 start = ui.CentreOf(*CardOf(SlotAt(0)));
  engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerDown, start));
  ui.Frames(1);
  // Brings the canvas up to date with the press without checking it, so the first step of the drag
  // is measured from there.
  redraw.Draw(kept.painter(), engine::Ui::LastDrawList());
  // Down the court and into the reserve, sideways over the slots, at uneven steps. Held low, the
  // card scrolls the reserve: those frames may be drawn whole.
  engine::Vec2 at = start;
  int inParts = 0;
  for (int step = 0; step < 30; ++step) {
    // x jumps by 97 and wraps at 840: step 1 gives 217, step 9 gives 153. y falls from 1750 to
    // about 204 at step 29.
    at = {120.f + static_cast<float>((step * 97) % 840), 1750.f - 53.3f * static_cast<float>(step)};
    engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerMove, at));
    inParts += frame("the drag") == Drawn::Damage;
  }
  // Leaves room for up to ten frames drawn whole while the reserve scrolls.
  EXPECT_GE(inParts, 20);
  engine::Ui::Queue(engine::InputEvent::Of(engine::InputEvent::Kind::PointerUp, at));
  ui.Frames(1);
  Settle();
  // Settle ran frames the canvas has not seen. Once they are drawn, an unchanged screen must give
  // nothing to redraw.
  redraw.Draw(kept.painter(), engine::Ui::LastDrawList());
  EXPECT_EQ(frame("after the drop"), Drawn::Nothing);
  engine::Label* percent = Tab()
                               .Holder()
                               ->ChemistryInfoProgressBar->GetObject()
                               .FindDeepChild("PercentText")
                               ->GetBehaviour<engine::Label>();
  // Picks a text that differs from the current one; setting the same text would leave nothing to
  // redraw.
  percent->SetText(percent->Text() == "12%" ? "99%" : "12%");
  EXPECT_EQ(frame("a new text"), Drawn::Damage);
}

TEST_F(LineUpTest, StartersColourTheirCourtShadeBySpirit) {
  using configs::Colors;
  using core::utilities::ColorHelper;
  Build(Demo());
  engine::Object* content = Tab().Holder()->LineUpContent.Get();
  // Looks the image up on each call, so it gives the colour at that moment.
  auto shade = [content](int n) {
    return content->FindDeepChild("Shade-" + std::to_string(n))
        ->GetBehaviour<engine::Image>()
        ->color;
  };
  for (int slot = 0; slot < 5; ++slot) {
    // Demo puts 1001 + slot in each court slot, so shade 3 has to take its colour from the spirit
    // of player 1004.
    const auto spirit =
        repositories::team::PlayerRepository::Instance().GetPlayerChemistryNumBase(1001 + slot);
    ASSERT_TRUE(spirit.has_value());
    EXPECT_EQ(shade(slot), ColorHelper::ToColor(Colors::GameOrderShadows.at(*spirit))) << slot;
  }
  const engine::Color before = shade(4);
  auto* chemistry = SlotAt(4)->AddBehaviour<Views::gameOrder::Chemistry>();
  // Neither an empty place (player 0) nor a bench place (1008 in slot 7) may recolour a court
  // shade, even though both are loaded on the object of slot 4.
  chemistry->Load(SlotAt(4), 0, 4);
  chemistry->Load(SlotAt(4), 1008, 7);
  EXPECT_EQ(shade(4), before);
}

TEST_F(LineUpTest, ACardHeldOverTheFooterAreaScrollsTheList) {
  engine::Object* footer = nullptr;
  // The footer trigger is attached in Build's hook because LoadLineUp has to find it already set
  // on the view.
  Build(Demo(), [&footer](GameOrderView& v) {
    footer = engine::Templates::Instantiate("prefabs/AutoScrollAreaFooter", &v.GetObject());
    ASSERT_NE(footer, nullptr);
    auto* area = footer->GetBehaviour<engine::TriggerArea>();
    area->SetEnabled(false);
    v.ObjViewGameOrder->FooterScrollTrigger = engine::Handle<engine::TriggerArea>(area);
  });
  engine::ScrollView* scroll = view->LineUpScroll();
  ASSERT_NE(scroll, nullptr);
  auto input = [](engine::InputEvent::Kind kind, engine::Vec2 at) {
    engine::Ui::Queue(engine::InputEvent::Of(kind, at));
  };
  const engine::Vec2 start = ui.CentreOf(*CardOf(SlotAt(0)));
  const engine::Vec2 held{540, 80};
  input(engine::InputEvent::Kind::PointerDown, start);
  ui.Frames(1);
  for (int i = 1; i <= 6; ++i) {
    input(engine::InputEvent::Kind::PointerMove, start + (held - start) * (i / 6.0f));
    ui.Frames(1);
  }
  // The list's own scrolling is off while a card is held, so the pointer moves the card and not
  // the list.
  EXPECT_FALSE(scroll->Enabled());
  const float top = scroll->VerticalNormalizedPosition();
  // No input is queued during these frames: the position has to fall, which means towards the end
  // of the list, just because the card is held there.
  ui.Frames(20);
  const float scrolled = scroll->VerticalNormalizedPosition();
  EXPECT_LT(scrolled, top);
  input(engine::InputEvent::Kind::PointerUp, held);
  ui.Frames(1);
  EXPECT_TRUE(scroll->Enabled());
  const float dropped = scroll->VerticalNormalizedPosition();
  ui.Frames(10);
  // An exact comparison is meant: after the release the list must stand still, without a glide.
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), dropped);
  EXPECT_EQ(CardOf(SlotAt(0))->Parent(), SlotAt(0));
}

}  // namespace
