// The position-laid table: widths, stripes, missing values and the club's name.
#include "ui_kit/tables/dynamic_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/language/lang_token_manager.h"
#include "app_core/utilities/color_helper.h"
#include "engine/platform/culture.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using core::DynamicTable;

engine::Color C(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Stands in for the team name source, so "Reriv Hoopers" counts as the user's club and "Harbor
// Herons" as a rival.
std::string ClubName() {
  return "Reriv Hoopers";
}

class DynamicTableTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The name source is static state, so it must be in place before a test calls Load and must be
    // cleared again in TearDown, or later tests would inherit this club.
    core::Language::LangTokenManager::SetTeamNameSource(&ClubName);
    holder = engine::CreateUiObject("Table", core::links::ScreenCanvas(), {1080, 1200});
    table = holder->AddBehaviour<DynamicTable>();
  }
  void TearDown() override {
    core::Language::LangTokenManager::SetTeamNameSource(nullptr);
    KitTest::TearDown();
  }
  // The gaps are deliberate: the third row has no "Pts" and no row has "Reb", which gives one
  // partly filled column and one wholly missing.
  static std::vector<DynamicTable::RowPairs> Rows() {
    return {{{"Name", "Reriv Hoopers"}, {"Pts", "10"}},
            {{"Name", "Reriv Hoopers"}, {"Pts", "8"}},
            {{"Name", "Harbor Herons"}}};
  }
  // Child 0 is the column's title, so reading starts at 1 and data row n sits at child n + 1 when
  // rows count from 0. Every later child must carry a Label, because the result is dereferenced
  // unchecked.
  static std::vector<std::string> Texts(engine::Object& column) {
    std::vector<std::string> out;
    for (int i = 1; i < column.ChildCount(); ++i)
      out.push_back(column.GetChild(i)->GetBehaviour<engine::Label>()->Text());
    return out;
  }
  engine::Object* holder = nullptr;
  DynamicTable* table = nullptr;
};

TEST_F(DynamicTableTest, PreferredWidthsHaveAFloor) {
  EXPECT_EQ(DynamicTable::PreferredWidth("PTS"), 105);
  EXPECT_EQ(DynamicTable::PreferredWidth("P"), 95);
}

TEST_F(DynamicTableTest, StripesMissingValuesAndTheClubsNameFromTheSecondRow) {
  table->Load({{"players", "Name"}, {"pts", "Pts"}, {"reb", "Reb"}}, Rows());
  ASSERT_NE(table->Container(), nullptr);
  std::vector<engine::Color> stripes;
  for (int i = 0; i < table->RowsColours()->ChildCount(); ++i) {
    engine::Object* child = table->RowsColours()->GetChild(i);
    // A match at position 0 means the name starts with "RowColour"; other children of the
    // container are passed over.
    if (child->Name().rfind("RowColour", 0) == 0)
      stripes.push_back(child->GetBehaviour<engine::Image>()->color);
  }
  const configs::Rgba8 grey = configs::Colors::ScrollTablesRows::GreyRow;
  const configs::Rgba8 black = configs::Colors::ScrollTablesRows::BlackRow;
  EXPECT_EQ(stripes, (std::vector<engine::Color>{C(grey), C(black), C(grey)}));

  engine::Object& fixed = *table->FixedColumn();
  EXPECT_EQ(Texts(fixed),
            (std::vector<std::string>{"Reriv Hoopers", "Reriv Hoopers", "Harbor Herons"}));
  const engine::Color white = C(configs::Colors::ScrollTablesRows::WhiteNames);
  // Rows one and two hold the same club name, yet only the second is expected in white. Row three
  // differs in name, so it shows that position alone doesn't turn a label white.
  EXPECT_NE(fixed.GetChild(1)->GetBehaviour<engine::Label>()->color, white);
  EXPECT_EQ(fixed.GetChild(2)->GetBehaviour<engine::Label>()->color, white);
  EXPECT_NE(fixed.GetChild(3)->GetBehaviour<engine::Label>()->color, white);

  engine::Object& side = *table->SideColumns();
  // Three columns are loaded and the first becomes the fixed one, leaving two here. The assertion
  // stops the test before GetChild could reach for a missing column.
  ASSERT_EQ(side.ChildCount(), 2);
  EXPECT_EQ(Texts(*side.GetChild(0)), (std::vector<std::string>{"10", "8", "-"}));
  EXPECT_EQ(Texts(*side.GetChild(1)), (std::vector<std::string>{"-", "-", "-"}));
  // Upper-case titles name their columns.
  EXPECT_EQ(side.GetChild(0)->Name(),
            engine::platform::Culture::Current().ToUpper(core::links::Translate("pts")));
  // The width follows from the upper-cased title rather than the "pts" key, so the column's own
  // name is passed in.
  EXPECT_EQ(engine::RectTransform::Of(*side.GetChild(0)).Size().x,
            DynamicTable::PreferredWidth(side.GetChild(0)->Name()));
}

TEST_F(DynamicTableTest, NoRowsShowTheEmptyMessage) {
  // With an empty row list, Load shows the text of this key in place of data.
  table->SetEmptyLanguageKey("seasonsHistoryNoData");
  table->Load({{"players", "Name"}}, {});
  engine::Object* empty = holder->Find("ScrollsEmpty");
  ASSERT_NE(empty, nullptr);
  // The message label is looked up among the children, and front() needs at least one to exist.
  EXPECT_EQ(empty->GetBehavioursInChildren<engine::Label>().front()->Text(),
            core::links::Translate("seasonsHistoryNoData"));
}

}  // namespace
