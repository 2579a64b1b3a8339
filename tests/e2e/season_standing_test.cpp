// The standing and past-seasons screens against the test server: the club's row, the award
// marks, the texts of the past seasons and the empty history.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/ui/components.h"
#include "server/loaders/loaders.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace {

// Drives the standing and past-seasons scenes and compares the texts, label colours and mark
// images of their scroll table with what the server answered. Open loads a scene and hands back
// its table; Data and Texts then read one column without its title, so index 0 is the first data
// row. An override has to be in place before the scene that shows it is opened, and an answer the
// app may already hold is reloaded or dropped first.
class SeasonStandingTest : public ScreensRoadTest {
 protected:
  // Gives null when the scene has no view, no "scrollTable" child or no DynamicScroll on it, so a
  // caller that reads the table asserts on the pointer first. A wrong scene name is recorded as a
  // failure but does not stop the lookup.
  core::DynamicScroll* Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    ui.Frames(8);
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    engine::Object* host = view != nullptr ? view->FindDeepChild("scrollTable") : nullptr;
    return host != nullptr ? host->GetBehaviour<core::DynamicScroll>() : nullptr;
  }
  // A column's data cells (the title row left out).
  static std::vector<core::ObjViewRow*> Data(const core::DynamicScroll& table, int column) {
    auto cells = table.Cells(column);
    // The cells are a local vector, so dropping the title leaves the table as it was. The check
    // matters because erasing from an empty vector is undefined.
    if (!cells.empty()) cells.erase(cells.begin());
    return cells;
  }
  static std::vector<std::string> Texts(const core::DynamicScroll& table, int column) {
    std::vector<std::string> out;
    // A cell without a label adds an empty text instead of being skipped, so index n stays data
    // row n.
    for (auto* cell : Data(table, column)) out.push_back(cell->Row ? cell->Row.Get()->Text() : "");
    return out;
  }
  // A failed ASSERT leaves this helper only; the calling test is marked failed and runs on.
  void Shot(const std::string& name) { ASSERT_TRUE(UiDriver::Screenshot(name + ".png")); }
};

TEST_F(SeasonStandingTest, ClubRowAndAwardMarks) {
  core::DynamicScroll* table = Open("standing");
  ASSERT_NE(table, nullptr) << ui.Dump();
  const auto names = Texts(*table, 0);
  ASSERT_EQ(names.size(), 8u) << ui.Dump();
  EXPECT_EQ(names[2], "3- Reriv Hoopers");
  const auto pct = Texts(*table, 3);
  EXPECT_EQ(pct[2].size(), 5u);  // "0.500": three decimals
  const auto promoted =
      core::utilities::ColorHelper::ToColor(configs::Colors::StandingAwards::Promoted);
  const auto cells = Data(*table, 0);
  for (std::size_t row = 0; row < cells.size(); ++row) {
    SCOPED_TRACE(row);
    // Compares two booleans, so it checks both directions: row 2 must have the promoted colour and
    // the other seven must not.
    EXPECT_EQ(cells[row]->Row.Get()->color == promoted, row == 2);
  }
  // Awards sent as booleans, integers and digit texts; the sixth row has the coin and the
  // relegation mark, the relegation one on top.
  using Colours = configs::Colors::StandingAwards;
  const std::vector<std::vector<configs::Rgba8>> expected = {
      {Colours::Promoted},
      {Colours::CoinsAward},
      {Colours::CoinsAward},
      {},
      {},
      {Colours::CoinsAward, Colours::Relegated},
      {Colours::Relegated},
      {Colours::Relegated}};
  for (std::size_t row = 0; row < cells.size(); ++row) {
    SCOPED_TRACE(row);
    std::vector<engine::Color> marks;
    engine::Object* background = cells[row]->RowBackground.Get();
    // Marks are gathered in child order and compared in that order, so the sixth row must hold the
    // coin mark before the relegation one. Other children of the background are passed over.
    for (int i = 0; i < background->ChildCount(); ++i) {
      engine::Object* child = background->GetChild(i);
      if (child->Name() != "Award") continue;
      marks.push_back(child->GetBehaviour<engine::Image>()->color);
    }
    // Has to stop the test on a mismatch, because the loop below indexes the expected list by the
    // number of marks found.
    ASSERT_EQ(marks.size(), expected[row].size());
    for (std::size_t m = 0; m < marks.size(); ++m)
      EXPECT_EQ(marks[m], core::utilities::ColorHelper::ToColor(expected[row][m]));
  }
  Shot("standing_en");
}

TEST_F(SeasonStandingTest, AClubWithoutARowHighlightsNone) {
  std::ifstream file(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/standing.json");
  nlohmann::json answer = nlohmann::json::parse(file);
  auto& rows = answer["result"];
  for (auto it = rows.begin(); it != rows.end();) {
    // erase returns the element after the removed one, so the iterator steps forward only when a
    // row is kept. With eight rows and one of team 101, seven remain.
    it = (*it)["team_id"] == 101 ? rows.erase(it) : it + 1;
  }
  ASSERT_EQ(rows.size(), 7u);
  testserver::Override standing;
  standing.body = answer.dump();
  // The override goes in before the reload, so that a load made there gets the seven-row answer.
  server_.SetOverride("GET", "/v1/user/standing", standing);
  repositories::SlotReloaders::Reload("Standing");
  core::DynamicScroll* table = Open("standing");
  ASSERT_NE(table, nullptr) << ui.Dump();
  const auto promoted =
      core::utilities::ColorHelper::ToColor(configs::Colors::StandingAwards::Promoted);
  const auto cells = Data(*table, 0);
  ASSERT_EQ(cells.size(), 7u);
  for (std::size_t row = 0; row < cells.size(); ++row)
    EXPECT_NE(cells[row]->Row.Get()->color, promoted) << row;
}

TEST_F(SeasonStandingTest, PastSeasonsAndTheEmptyHistory) {
  server_.SetOverride("GET", "/v1/user/standingsHistory",
                      {.body = R"({"status": true, "result": [{"usersTeamsId": 101, "position": 2,
                      "category": 3, "season": 5, "date": "2024-05-31 10:00:00"}]})"});
  // Season 5 reads "Nº5", position 2 gets the language's order ending, and "2024-05-31 10:00:00"
  // is cut to its day and written "2024 / 05 / 31".
  core::DynamicScroll* table = Open("standingHistorical");
  ASSERT_NE(table, nullptr) << ui.Dump();
  EXPECT_EQ(Texts(*table, 0), std::vector<std::string>{"Nº5"});
  EXPECT_EQ(Texts(*table, 1),
            std::vector<std::string>{"2" + core::Language::Language::Instance().GetOrderString(2)});
  EXPECT_EQ(Texts(*table, 3), std::vector<std::string>{"2024 / 05 / 31"});
  Shot("standing_historical_en");

  server_.SetOverride("GET", "/v1/user/standingsHistory",
                      {.body = R"({"status": true, "result": []})"});
  // Drops the history held from the first half, which could otherwise be shown in place of the new
  // empty answer.
  core::App::StandingHistory = nullptr;
  // Passes through another scene first: Open checks only the scene's name, which would already
  // match if the history screen had never been left.
  Open("standing");
  table = Open("standingHistorical");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->Empty(), nullptr) << ui.Dump();
  EXPECT_NE(ui.Dump().find(core::links::Translate("seasonsHistoryNoData", true)),
            std::string::npos);
}

}  // namespace
