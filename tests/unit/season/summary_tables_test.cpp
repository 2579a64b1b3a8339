// The quarter-table templates as the screen places them: every cell of the chosen table is laid
// out with a rectangle of its own, in reading order, and no table has a column it should not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resource/template.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "season/box_score/summary_table.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::regularSeason::boxScore::ChooseSummaryTable;

class SummaryTablesTest : public kit_test::KitTest {};

TEST_F(SummaryTablesTest, EachTableLaysOutItsCellsInReadingOrder) {
  for (int periods = 0; periods <= 3; ++periods) {
    const auto choice = ChooseSummaryTable(periods);
    engine::Object* table = engine::Templates::Instantiate(
        "prefabs/" + std::string(choice.Template), core::links::ScreenCanvas());
    ASSERT_NE(table, nullptr) << periods;
    ui.Frames(1);
    for (const char* row : {"Label", "Top", "Bottom"}) {
      std::vector<std::string> cells;
      // The label row has no team cell. With one overtime column the Top row becomes TopTeam,
      // TopQ1 to TopQ4, TopOT1, TopTotal, which is the left-to-right order checked below.
      if (std::string(row) != "Label") cells.push_back(std::string(row) + "Team");
      for (int q = 1; q <= 4; ++q) cells.push_back(row + std::string("Q") + std::to_string(q));
      for (int k = 1; k <= choice.OvertimeColumns; ++k)
        cells.push_back(row + std::string("OT") + std::to_string(k));
      cells.push_back(std::string(row) + "Total");
      // Starts far to the left of any screen position so that the first cell passes. After that
      // each cell must begin at or beyond the right edge of the one before, so touching cells are
      // accepted and overlapping ones are not.
      float lastRight = -1e9f;
      for (const auto& name : cells) {
        engine::Object* cell = table->FindDeepChild(name);
        ASSERT_NE(cell, nullptr) << choice.Template << " " << name;
        const engine::Rect r = engine::RectTransform::Of(*cell).WorldRect();
        EXPECT_GT(r.w, 0) << choice.Template << " " << name;
        EXPECT_GT(r.h, 0) << choice.Template << " " << name;
        EXPECT_GE(r.x, lastRight) << choice.Template << " " << name;
        lastRight = r.x + r.w;
      }
      // The column after the last expected one: with two overtime columns TopOT3 is looked up and
      // must be absent.
      const std::string extra =
          row + std::string("OT") + std::to_string(choice.OvertimeColumns + 1);
      EXPECT_EQ(table->FindDeepChild(extra), nullptr) << choice.Template << " " << extra;
    }
    // Removed at once, so that the next table does not share the canvas with this one.
    engine::DestroyImmediate(table);
  }
}

}  // namespace
