// The team block's last five results: the not-played badges first, then the matches from the
// oldest of the five to the most recent, each faded by its step.
#include "season/next_match/team_vs_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "season/next_match/result_day_prefab.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::regularSeason::LoadTeamVsInfo;
using Views::regularSeason::ObjLoadTeamVsInfo;
using Views::regularSeason::ObjViewTeamVsInfo;
using Views::regularSeason::ResultDayPrefab;

class TeamVsInfoTest : public kit_test::KitTest {};

TEST_F(TeamVsInfoTest, LastFiveResultsAndTheirSteps) {
  core::App::UserLanguage = "en";
  // Most recent first: the club (7) won, then lost, alternately.
  auto matches = [](int n) {
    // The club is at home in each match and the visitors score 80, so 90 is a win and 70 a loss;
    // index 0, the most recent, is a win.
    std::vector<repositories::scheduler::objects::ObjDateGame> out(n);
    for (int i = 0; i < n; ++i) {
      out[i].HomeUsersTeamsId = 7;
      out[i].AwayUsersTeamsId = 8;
      out[i].HomeScore = i % 2 == 0 ? 90 : 70;
      out[i].AwayScore = 80;
    }
    return out;
  };
  struct Case {
    int played;
    std::vector<std::string> letters;
    std::vector<float> alphas;
  };
  // With seven played, indexes 4 down to 0 are shown, giving W L W L W, and the two oldest are
  // dropped. With two played, index 1 (L) and then index 0 (W) follow three dashes. The alphas are
  // the same in each case because the fade belongs to the position and not to the match.
  const Case cases[] = {
      {.played = 2, .letters = {"-", "-", "-", "L", "W"}, .alphas = {0.2f, 0.3f, 0.4f, 0.5f, 1.0f}},
      {.played = 0, .letters = {"-", "-", "-", "-", "-"}, .alphas = {0.2f, 0.3f, 0.4f, 0.5f, 1.0f}},
      {.played = 7, .letters = {"W", "L", "W", "L", "W"}, .alphas = {0.2f, 0.3f, 0.4f, 0.5f, 1.0f}},
  };
  engine::Object* holder = engine::Object::Create("TeamBlock");
  auto* view = holder->AddBehaviour<ObjViewTeamVsInfo>();
  view->DayResultPrefab = core::links::RegistryTemplate("ResultDayPrefab");
  view->DaysResultContent = engine::Object::Create("DaysResultContent", holder);
  auto* loader = holder->AddBehaviour<LoadTeamVsInfo>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.played);
    ObjLoadTeamVsInfo info;
    info.TeamId = 7;
    info.ResultDaysSize = 20;
    info.TeamMatches = matches(c.played);
    // One view serves all three cases, so Load has to replace the badges of the case before; if it
    // added to them, the child count below would exceed TotalBlocks.
    loader->Load(view, info);
    engine::Object* content = view->DaysResultContent.Get();
    // Fatal on a mismatch, since the loop uses the child index to read letters and alphas.
    ASSERT_EQ(content->ChildCount(), LoadTeamVsInfo::TotalBlocks);
    for (int i = 0; i < content->ChildCount(); ++i) {
      SCOPED_TRACE(i);
      auto* badge = content->GetChild(i)->GetBehaviour<ResultDayPrefab>();
      ASSERT_NE(badge, nullptr);
      EXPECT_EQ(badge->ObjViewResultDay->Letter->Text(), c.letters[i]);
      EXPECT_FLOAT_EQ(badge->ObjViewResultDay->Background->color->a, c.alphas[i]);
      EXPECT_EQ(badge->ObjViewResultDay->LayoutElement->preferredWidth, 20);
    }
  }
}

}  // namespace
