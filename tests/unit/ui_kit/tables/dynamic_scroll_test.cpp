// The frozen-header table on a small fixture: what each cell shows, its colours, the callbacks,
// the overlay's steps, the empty table and the frozen first column and title row.
#include "ui_kit/tables/dynamic_scroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/core/log.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace {

using core::DynamicScroll;
using Colors = configs::Colors;

engine::Color C(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Leaves the table unloaded, because the flags and callbacks a test sets have to be in place
// before Load.
class DynamicScrollTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    holder = engine::CreateUiObject("Table", core::links::ScreenCanvas(), {1080, 1200});
    table = holder->AddBehaviour<DynamicScroll>();
  }

  // Three columns; each row holds five pairs, two of which no column names.
  static DynamicScroll::Columns Columns() {
    // The first of each pair is the translation key of the title, the second the key looked up in
    // every row.
    return {{"players", "Name"}, {"pos", "Positions"}, {"pts", "Ppp"}};
  }
  // Row 1, for example, gives "Player 1", "PG" and "11" in the three columns. "Id" and "Extra"
  // must not show up anywhere.
  static DynamicScroll::Rows Rows(int count = 2) {
    DynamicScroll::Rows rows;
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      rows.push_back({{"Id", n},
                      {"Name", "Player " + n},
                      {"Positions", "PG"},
                      {"Extra", "x"},
                      {"Ppp", std::to_string(10 + i)}});
    }
    return rows;
  }
  static std::string Text(core::ObjViewRow* cell) { return cell->Row.Get()->Text(); }
  static engine::Color Background(core::ObjViewRow* cell) {
    return cell->RowBackground.Get()->GetBehaviour<engine::Image>()->color;
  }

  engine::Object* holder = nullptr;
  DynamicScroll* table = nullptr;
};

TEST_F(DynamicScrollTest, CellsShowTheirTextsAndColoursAndTheCallbacksRunBackgroundFirst) {
  std::vector<std::string> calls;
  table->SetCustomizeActionToRowForColumn(
      [&](int c, int r, const std::string& key, engine::Object&) {
        calls.push_back("bg " + std::to_string(c) + "," + std::to_string(r) + " " + key);
      });
  // The callbacks count data rows from 0, while Cells() has the title at index 0. Row 1 here is
  // therefore Cells(c)[2], the cell expected in red further down.
  table->SetCustomizeActionToText([&](int c, int r, const std::string& key, engine::Label& text) {
    calls.push_back("text " + std::to_string(c) + "," + std::to_string(r) + " " + key);
    // A callback's colour wins over the table's own.
    if (c == 2 && r == 1) text.color = C(Colors::Red);
  });
  engine::Object* container = table->Load(Columns(), Rows());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->Name(), "DynamicScroll");
  EXPECT_EQ(container->Parent(), holder);
  // The padding equals the width of the frozen column, so the scrolling columns start beside it
  // and not under it.
  EXPECT_EQ(table->View()->HorizontalLayoutGroup->padding->left, 275);
  EXPECT_EQ(table->View()->BackgroundDefaultColor->color, C(Colors::ScrollOddRow));
  // Titles at once, data cells in the next frame.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(table->Cells(c).size(), 1u);
  // Title cells already exist at this point, so the empty list also shows that they do not run the
  // callbacks.
  EXPECT_TRUE(calls.empty());
  ui.Frames(1);

  const std::vector<std::vector<std::string>> texts = {
      {core::links::Translate("players"), "Player 0", "Player 1"},
      {core::links::Translate("pos"), "PG", "PG"},
      {core::links::Translate("pts"), "10", "11"}};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    auto cells = table->Cells(c);
    ASSERT_EQ(cells.size(), 3u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Text(cells[r]), texts[c][r]);
    EXPECT_EQ(cells[0]->Row->color, C(Colors::Black));
    EXPECT_EQ(Background(cells[0]), C(Colors::ScrollTitle));
    EXPECT_EQ(Background(cells[1]), C(Colors::ScrollOddRow));
    EXPECT_EQ(Background(cells[2]), C(Colors::ScrollEvenRow));
    EXPECT_EQ(cells[1]->Row->color, C(Colors::White));
    EXPECT_EQ(cells[2]->Row->color, c == 2 ? C(Colors::Red) : C(Colors::White));
    EXPECT_EQ(cells[0]->GetObject().Name(), table->Cells(c)[0]->GetObject().Parent()->Name());
  }
  EXPECT_EQ(table->Cells(0)[1]->Row->alignment, engine::Alignment::MiddleLeft);
  EXPECT_TRUE(table->Cells(0)[1]->Row->wrap);
  // Column by column, not row by row, and within a cell the background comes before the text.
  const std::vector<std::string> expected = {
      "bg 0,0 Name",      "text 0,0 Name",      "bg 0,1 Name",      "text 0,1 Name",
      "bg 1,0 Positions", "text 1,0 Positions", "bg 1,1 Positions", "text 1,1 Positions",
      "bg 2,0 Ppp",       "text 2,0 Ppp",       "bg 2,1 Ppp",       "text 2,1 Ppp"};
  EXPECT_EQ(calls, expected);
  // The frozen column is 275 wide, hangs from its top-left corner and is drawn last.
  engine::Object* fixed = table->FixedColumn();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(engine::RectTransform::Of(*fixed).Size().x, 275);
  EXPECT_EQ(engine::RectTransform::Of(*fixed).Pivot(), (engine::Vec2{0, 1}));
  EXPECT_EQ(fixed->SiblingIndex(), fixed->Parent()->ChildCount() - 1);
}

TEST_F(DynamicScrollTest, HighlightedFirstColumnAndTwoEntriesOfOneKeyShowTheFirstTitle) {
  table->HighlightedFirstColumn = true;
  table->Load({{"players", "Name"}, {"pts", "Ppp"}, {"reb", "Ppp"}}, Rows());
  ui.Frames(1);
  EXPECT_EQ(table->Cells(0)[1]->Row->color, C(Colors::ScrollHiglightedRow));
  // The third column was given "reb", but its title is found through the row key "Ppp", and the
  // first entry with that key is "pts".
  EXPECT_EQ(Text(table->Cells(2)[0]), core::links::Translate("pts"));
}

TEST_F(DynamicScrollTest, OpenLoadingOpensFirstAndClosesAfterTheLastCell) {
  table->OpenLoading = true;
  ASSERT_FALSE(core::Loading::IsOpen());
  table->Load(Columns(), Rows());
  ASSERT_TRUE(core::Loading::IsOpen());
  // 3 x (1 + 2) cells announced, the three titles done.
  EXPECT_EQ(core::LoadingOverlayPrefab::Steps(), 6);
  ui.Frames(1);
  // All six data cells are built in this one frame and use up the steps. The overlay is checked a
  // frame later, when it has had time to close.
  EXPECT_EQ(core::LoadingOverlayPrefab::Steps(), 0);
  ui.Frames(1);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(DynamicScrollTest, ARowWithoutAPairStopsOnlyThatColumnAndTheOverlayStillCloses) {
  table->OpenLoading = true;
  auto rows = Rows(3);
  // Only the middle row loses its pair, so the column has good data both before and after the gap.
  std::erase_if(rows[1], [](const auto& p) { return p.first == "Positions"; });
  engine::LogCapture log;
  table->Load(Columns(), rows);
  ui.Frames(2);
  EXPECT_EQ(table->Cells(0).size(), 4u);
  // The title and row 0 only: the column stops at the gap and does not go on to row 2, while its
  // neighbours reach 1 + 3 = 4 cells. The steps of the two cells never built must still be
  // completed, or the overlay would stay open.
  EXPECT_EQ(table->Cells(1).size(), 2u);
  EXPECT_EQ(table->Cells(2).size(), 4u);
  EXPECT_TRUE(log.Contains("row 1 has no \"Positions\""));
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(DynamicScrollTest, NoRowsGiveThePlaceholderWithTheTranslatedKeyAndNoOverlay) {
  table->OpenLoading = true;
  // The empty key comes first and stands for a table whose text was never set. The order matters,
  // since the second pass leaves its key on the table.
  for (const char* key : {"", "seasonsHistoryNoData"}) {
    SCOPED_TRACE(key);
    if (*key) table->SetEmptyText(key);
    engine::Object* empty = table->Load(Columns(), {});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Name(), "ScrollsEmpty");
    EXPECT_EQ(empty->GetBehavioursInChildren<engine::Label>().front()->Text(),
              core::links::Translate(*key ? key : "noDataToShow", true));
    EXPECT_EQ(table->Container(), nullptr);
    EXPECT_FALSE(core::Loading::IsOpen());
    ui.Frames(1);
  }
  // Two loads, one child: the second placeholder replaced the first.
  EXPECT_EQ(holder->ChildCount(), 1);
}

TEST_F(DynamicScrollTest, ColumnHeightFollowsTheRowsButOneRowKeepsTheTemplateHeight) {
  for (int rows : {1, 4}) {
    SCOPED_TRACE(rows);
    table->Load(Columns(), Rows(rows));
    // Read before the frame that adds the data cells, so this is still the height from the
    // template.
    const float before = engine::RectTransform::Of(*table->FixedColumn()).Size().y;
    ui.Frames(1);
    const float after = engine::RectTransform::Of(*table->FixedColumn()).Size().y;
    if (rows == 1)
      EXPECT_EQ(after, before);
    else
      EXPECT_EQ(after, DynamicScroll::RowHeight * (rows + 1));
    EXPECT_EQ(engine::RectTransform::Of(*table->View()->Content.Get()).Size().y, after);
  }
}

TEST_F(DynamicScrollTest, AfterTheThirdFrameTheFirstColumnAndTitleRowStayWhenContentMoves) {
  table->Load(Columns(), Rows(12));
  ui.Frames(2);
  EXPECT_FALSE(table->FirstRowConfigured());
  ui.Frames(1);
  EXPECT_TRUE(table->FirstRowConfigured());
  engine::Object& content = *table->View()->Content.Get();
  engine::RectTransform::Of(content).SetAnchoredPosition({-300, 400});
  ui.Frames(1);
  // The column moves by the opposite of the content, 300 against -300, and so stays in place on
  // screen. The titles do the same vertically, -400 against 400.
  EXPECT_EQ(engine::RectTransform::Of(*table->FixedColumn()).AnchoredPosition().x, 300);
  for (const auto& title : table->TitleCells()) {
    EXPECT_EQ(engine::RectTransform::Of(title->GetObject()).AnchoredPosition().y, -400);
    // The background is a sibling of the text and not its parent, so it has to be shifted
    // separately.
    EXPECT_EQ(engine::RectTransform::Of(*title->RowBackground.Get()).AnchoredPosition().y, -400);
    EXPECT_EQ(title->RowBackground->Parent(), title->GetObject().Parent());
    // Drawn over the data cells of its column.
    EXPECT_EQ(title->GetObject().SiblingIndex(), title->GetObject().Parent()->ChildCount() - 1);
  }
  // The top-left title stays where it is both ways.
  const engine::Rect corner =
      engine::RectTransform::Of(table->TitleCells()[0]->GetObject()).WorldRect();
  engine::RectTransform::Of(content).SetAnchoredPosition({-500, 700});
  ui.Frames(1);
  // This cell is both in the frozen column and in the title row, so both corrections apply to it.
  // Its place on screen must not change when the content moves by another -200 and 300.
  EXPECT_EQ(engine::RectTransform::Of(table->TitleCells()[0]->GetObject()).WorldRect(), corner);
}

TEST_F(DynamicScrollTest, ASecondLoadReplacesTheContainerAtOnceAndTheFirstOneRunsNoMore) {
  int calls = 0;
  table->SetCustomizeActionToText([&](int, int, const std::string&, engine::Label&) { ++calls; });
  engine::Object* first = table->Load(Columns(), Rows());
  // The handle shows that the first container is destroyed inside the second Load, without waiting
  // for a frame.
  engine::Handle<engine::Object> firstHandle = first->GetHandle();
  engine::Object* second = table->Load(Columns(), Rows(3));
  EXPECT_FALSE(firstHandle);
  EXPECT_EQ(holder->ChildCount(), 1);
  ui.Frames(4);
  // 3 columns x 3 rows. Had the first load still run its cells, 6 more calls would be counted.
  EXPECT_EQ(calls, 9);  // the second load's cells only
  EXPECT_EQ(table->Container(), second);
  EXPECT_TRUE(table->FirstRowConfigured());
  // A third load in the middle of the second one's header freezing.
  table->Load(Columns(), Rows(2));
  ui.Frames(1);
  table->Load(Columns(), Rows(1));
  ui.Frames(4);
  // The two-row load got one frame, enough for its 6 cells but not for freezing the header. The
  // one-row load then adds 3, which makes 18.
  EXPECT_EQ(calls, 9 + 6 + 3);
}

TEST_F(DynamicScrollTest, AFailedBuildReturnsNoneAndClosesTheOverlayItOpened) {
  table->OpenLoading = true;
  engine::LogCapture log;
  // Without columns the build fails. The overlay must be closed when Load returns, as no frame
  // runs before the check.
  EXPECT_EQ(table->Load({}, Rows()), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
  EXPECT_TRUE(log.Contains("scroll table: load failed"));
  // Runs past the frames in which a table fills its cells and freezes its header, so that any work
  // left over from the failed build would show up here.
  ui.Frames(4);
}

}  // namespace
