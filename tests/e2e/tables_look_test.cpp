// The frozen-header table as the player sees it, scrolled both ways, and the empty table: a
// screenshot per language, kept in the test's temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "app_core/configs/tables.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

// Builds a bare screen with a title and a table holder, fills the table with generated box score
// rows, and checks how it scrolls before taking a picture. Screen makes the objects and remembers
// the root, the test loads the table and drives it, and Shot saves the picture and destroys that
// root. Each Screen call therefore has to be followed by Shot before the next one, or two screens
// with the same object names would exist together.
class TablesLookTest : public kit_test::KitTest {
 protected:
  // A screen with a title band and the table's holder under it.
  core::DynamicScroll* Screen(const std::string& title) {
    engine::Object* screen = engine::CreateUiObject("Look", core::links::ScreenCanvas());
    engine::RectTransform::Of(*screen).Stretch();
    screen->AddBehaviour<engine::Image>()->color = engine::Color::Rgba8(0x1B, 0x22, 0x30);
    engine::Object* band = engine::CreateUiObject("Title", screen, {1080, 160});
    engine::RectTransform band_rt = engine::RectTransform::Of(*band);
    // Both anchors lie on the top edge, so the zero width in the size delta means the full width
    // of the screen, and the top pivot makes the 160 units hang downwards.
    band_rt.SetAnchors({0, 1}, {1, 1});
    band_rt.SetPivot({0.5f, 1});
    band_rt.SetSizeDelta({0, 160});
    auto* label = band->AddBehaviour<engine::Label>();
    label->text = title;
    label->fontSize = 52;
    label->bold = true;
    label->color = {1, 1, 1, 1};
    label->alignment = engine::Alignment::MiddleCenter;
    engine::Object* holder = engine::CreateUiObject("TableHolder", screen);
    engine::RectTransform rt = engine::RectTransform::Of(*holder);
    rt.SetAnchors({0, 0}, {1, 1});
    // Shorter than the twelve rows, so the table scrolls down too.
    rt.SetOffsetMin({0, 760});
    // Keeps the table's top edge clear of the title band, which is 160 high.
    rt.SetOffsetMax({0, -160});
    screen_ = screen;
    return holder->AddBehaviour<core::DynamicScroll>();
  }
  // Fixed arithmetic fills the cells, so every run draws the same table. Row 2, column 4 gives (14
  // + 12) % 40 = 26. The first column takes one of four names plus the row number, so row 4 reuses
  // the first name with a 5, and the second alternates SF and PG.
  static core::DynamicScroll::Rows Rows(int count) {
    core::DynamicScroll::Rows rows;
    const char* names[] = {"Michael Jordanson", "Ann Lee", "Bo Kim", "Luis Ortega"};
    for (int r = 0; r < count; ++r) {
      core::DynamicScroll::RowPairs row;
      int c = 0;
      for (const auto& [title, key] : configs::Tables::GameBoxScore) {
        std::string text = std::to_string((r * 7 + c * 3) % 40);
        if (c == 0) text = std::string(names[r % 4]) + " " + std::to_string(r + 1);
        if (c == 1) text = r % 2 ? "PG" : "SF";
        row.emplace_back(std::string(key), text);
        ++c;
      }
      rows.push_back(std::move(row));
    }
    return rows;
  }
  void Shot(const std::string& name) {
    ASSERT_TRUE(UiDriver::Screenshot(name));
    engine::DestroyImmediate(screen_);
  }
  engine::Object* screen_ = nullptr;
};

TEST_F(TablesLookTest, ScrolledTableAndEmptyTableInBothLanguages) {
  const auto columns = core::DynamicScroll::ColumnsOf(configs::Tables::GameBoxScore);
  ASSERT_EQ(columns.size(), 22u);
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    core::DynamicScroll* table = Screen(core::links::Translate("boxScore"));
    ASSERT_NE(table->Load(columns, Rows(12)), nullptr);
    ui.Frames(4);
    ASSERT_TRUE(ui.Scroll("TableHolder/DynamicScroll", {-700, 420}));
    ui.Frames(90);
    engine::Object& content = *table->View()->Content.Get();
    const engine::Vec2 at = engine::RectTransform::Of(content).AnchoredPosition();
    // The drag went left and up, so the content must have moved along both axes.
    EXPECT_LT(at.x, -100);
    EXPECT_GT(at.y, 100);
    // The frozen column has to be shifted by exactly what the content moved, in the other
    // direction: content at -700 needs the column at 700.
    EXPECT_EQ(engine::RectTransform::Of(*table->FixedColumn()).AnchoredPosition().x, -at.x);
    Shot(std::string("table_") + language + ".png");

    table = Screen(core::links::Translate("boxScore"));
    // Without rows the load must still give a view.
    ASSERT_NE(table->Load(columns, {}), nullptr);
    ui.Frames(2);
    Shot(std::string("table_empty_") + language + ".png");
  }
  core::App::UserLanguage = "en";
}

}  // namespace
