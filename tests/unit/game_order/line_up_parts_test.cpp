// The line-up's small parts on their own: the figure's sprite indices, the reserve rows and
// background, the roster panel button, and the switch rules on a working list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/utilities/color_helper.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "game_order/views/game_order_actions.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_player.h"
#include "support/engine_test.h"

namespace {

using Views::gameOrder::LineUp;
using Views::gameOrder::LoadPlayer;
using Views::gameOrder::ObjViewSlot;
using Views::gameOrder::SlotHandler;
using Looks = repositories::gameOrder::objects::ObjLoadPlayer;
using Characteristics = repositories::players::objects::ObjPlayercCharacteristics;
using Entry = repositories::gameOrder::objects::ObjLineUpPlayer;

// Exercises the line-up's small parts on scene objects built by hand, with no game-order screen
// around them. Sprite indices come from a plain characteristics record, while the reserve menu and
// roster button work on the children and handles they are given. For the switch rules, Slots makes
// the two slots involved, SwapPlayers edits the view's SlotLineUList, and Pairs reduces that list
// to slot and player numbers for comparison.
class LineUpPartsTest : public EngineTest {};

TEST_F(LineUpPartsTest, SpriteIndicesFromTheCharacteristics) {
  struct Case {
    const char* skin;
    const char* shirt;
    int hair, eyes, beard, mouth;
    // Skin and shirt names are translated to indices, while hair, eyes, beard and mouth pass
    // through unchanged: "black" with "TShirtBlue" and 3, 2, 5, 1 gives 1, 4, 3, 2, 5, 1. "WHITE"
    // gets the same 3 as an empty skin, not the 0 of "white", so the names are case-sensitive.
    std::vector<int> expected;  // skin, shirt, hair, eyes, beard, mouth
  } cases[] = {
      {"black", "TShirtBlue", 3, 2, 5, 1, {1, 4, 3, 2, 5, 1}},
      {"", "TShirtWhite", 0, 0, 0, 0, {3, 1, 0, 0, 0, 0}},
      {"white", "TShirtRed", 1, 1, 1, 1, {0, 2, 1, 1, 1, 1}},
      {"WHITE", "TShirtYellow", 2, 0, 0, 0, {3, 3, 2, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.skin) + "/" + c.shirt);
    Characteristics ch;
    ch.Skin = c.skin;
    ch.Tshirt = c.shirt;
    ch.Hair = c.hair;
    ch.Eyes = c.eyes;
    ch.Beard = c.beard;
    ch.Mouth = c.mouth;
    Looks looks;
    LoadPlayer::GetPlayerModel(looks, ch);
    EXPECT_EQ((std::vector<int>{looks.Skin, looks.Tshirt, looks.Hair, looks.Eyes, looks.Beard,
                                looks.Mouth}),
              c.expected);
  }
}

TEST_F(LineUpPartsTest, ReserveRowsAndBackground) {
  struct Case {
    int slots;
    int rows;
    // Rows hold five slots and are rounded up, so 12 slots need 3. The bottom edge starts at -100
    // and drops 490 for each row: -100 - 3 * 490 = -1570. With no slots it stays at -100 and the
    // reserve is hidden.
    float bottom;
    bool shown;
  } cases[] = {{12, 3, -1570, true}, {5, 1, -590, true}, {0, 0, -100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slots);
    engine::Object* reserve = engine::Object::Create("Reserve");
    engine::RectTransform::Of(*reserve);
    engine::Object* background = engine::Object::Create("Res_Panel", reserve);
    // The 7 must survive: InitializeReserveView may move the bottom edge but not the left one.
    engine::RectTransform::Of(*background).SetOffsetMin({7, 0});
    // The header and the background are children too, yet they must not be counted as slots.
    engine::Object::Create("ReserveHeader", reserve);
    for (int i = 0; i < c.slots; ++i) engine::Object::Create("SlotLineUp", reserve);
    auto* menu = reserve->AddBehaviour<Views::gameOrder::ReserveMenu>();
    menu->backgroundRect = background->GetHandle();
    menu->InitializeReserveView();
    EXPECT_EQ(menu->Rows(), c.rows);
    EXPECT_EQ(menu->reserveSlotsList.size(), static_cast<size_t>(c.slots));
    EXPECT_EQ(engine::RectTransform::Of(*background).OffsetMin(), (engine::Vec2{7, c.bottom}));
    EXPECT_EQ(reserve->ActiveSelf(), c.shown);
    engine::Destroy(reserve);
    Step();
  }
}

TEST_F(LineUpPartsTest, RosterPanelOpenedAndClosedTwiceEndsClosed) {
  using configs::Colors;
  using core::utilities::ColorHelper;
  engine::Object* button = engine::Object::Create("RosterButton");
  auto* image = button->AddBehaviour<engine::Image>();
  auto* arrow = engine::Object::Create("Arrow", button)->AddBehaviour<engine::Image>();
  auto* text = engine::Object::Create("RosterText", button)->AddBehaviour<engine::Label>();
  engine::Object* panel = engine::Object::Create("Roster");
  auto* roster = button->AddBehaviour<Views::gameOrder::ShowRoster>();
  // Only the panel is handed over. The button has to find its image, arrow and text among its own
  // object and children, which the colour checks below depend on.
  roster->PanelToShow = panel->GetHandle();
  std::vector<bool> states;
  // The panel's state is noted after every press, so the four presses must alternate open and
  // closed. The looks checked afterwards are therefore those of the closed button.
  for (int i = 0; i < 4; ++i) {
    roster->HandlePanel();
    states.push_back(panel->ActiveSelf());
  }
  EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(roster->Shown());
  EXPECT_EQ(image->color, ColorHelper::ToColor(Colors::GreyLight));
  EXPECT_EQ(text->color, ColorHelper::ToColor(Colors::White));
  EXPECT_EQ(arrow->color, ColorHelper::ToColor(Colors::White));
  EXPECT_EQ(arrow->sprite, std::string(configs::Images::Sprites::ButtonsSprites2) + "#" +
                               std::string(configs::Images::Sprites::ArrowClose));
  // Enabled again while shown: the panel closes.
  roster->ShowPannel(true);
  roster->SetEnabled(false);
  roster->SetEnabled(true);
  EXPECT_FALSE(panel->ActiveSelf());
}

// Slots with a number and a player id, outside any screen.
struct Slots {
  std::vector<SlotHandler*> list;
  // The handler belongs to its scene object, so the returned reference does not depend on the
  // list. A number of -1 marks a reserve slot and an id of 0 an empty one.
  SlotHandler& Make(int number, int id) {
    engine::Object* o = engine::Object::Create("SlotLineUp");
    o->AddBehaviour<ObjViewSlot>()->SlotPosition = number;
    auto* handler = o->AddBehaviour<SlotHandler>();
    handler->currentPlayerID = id;
    list.push_back(handler);
    return *handler;
  }
};

// Keeps the list's order, so a comparison also shows whether an entry stayed in place or was
// appended.
std::vector<std::pair<int, int>> Pairs(const std::vector<Entry>& list) {
  std::vector<std::pair<int, int>> out;
  for (const auto& e : list) out.emplace_back(e.Position, e.PlayerId);
  return out;
}

// Two listed players trade slot numbers but keep their places in the list: 11 at 0 moved onto 22
// at 3 gives {3, 11}, {0, 22}. Against a reserve player the entry keeps its slot and changes its
// id, so 44 takes over slot 0. A reserve player dropped on the empty slot 4 is appended, and a
// listed player dropped on an empty reserve slot loses the entry.
TEST_F(LineUpPartsTest, SwitchRules) {
  // The list holds 11 at 0, 22 at 3 and 33 at 6; 44 is in the reserve.
  struct Case {
    const char* name;
    int movedSlot, movedId, targetSlot, targetId;
    std::vector<std::pair<int, int>> expected;
    // The moved handler's own id becomes 0 when a listed player goes to an empty slot. In the
    // other cases it stays as it was, even after an exchange, because the switch is recorded in
    // the list.
    int movedIdAfter;
  } cases[] = {
      {"both listed", 0, 11, 3, 22, {{3, 11}, {0, 22}, {6, 33}}, 11},
      {"listed onto an empty slot", 6, 33, 2, 0, {{0, 11}, {3, 22}, {2, 33}}, 0},
      {"listed onto a reserve player", 0, 11, -1, 44, {{0, 44}, {3, 22}, {6, 33}}, 11},
      {"reserve player onto a listed one", -1, 44, 0, 11, {{0, 44}, {3, 22}, {6, 33}}, 44},
      {"reserve player onto an empty slot", -1, 44, 4, 0, {{0, 11}, {3, 22}, {6, 33}, {4, 44}}, 44},
      {"reserve onto reserve", -1, 44, -1, 55, {{0, 11}, {3, 22}, {6, 33}}, 44},
      {"listed onto an empty reserve slot", 0, 11, -1, 0, {{3, 22}, {6, 33}}, 0},
      {"reserve onto an empty reserve slot", -1, 44, -1, 0, {{0, 11}, {3, 22}, {6, 33}}, 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* lineUp = engine::Object::Create("View")->AddBehaviour<LineUp>();
    for (auto [slot, id] : std::vector<std::pair<int, int>>{{0, 11}, {3, 22}, {6, 33}}) {
      Entry e;
      e.Position = slot;
      e.PlayerId = id;
      lineUp->SlotLineUList.push_back(e);
    }
    Slots slots;
    SlotHandler& moved = slots.Make(c.movedSlot, c.movedId);
    SlotHandler& target = slots.Make(c.targetSlot, c.targetId);
    lineUp->SwapPlayers(moved, target);
    EXPECT_EQ(Pairs(lineUp->SlotLineUList), c.expected);
    EXPECT_EQ(moved.currentPlayerID, c.movedIdAfter);
    // Reserve slots carry -1, and that number must not enter the working list.
    for (const auto& e : lineUp->SlotLineUList) EXPECT_GE(e.Position, 0);
  }
}

}  // namespace
