// The two replays and the battle result: the play-by-play's quarters, overtime and skip button,
// the end run once; the quarter rows' timeline; the battle points shown per line and in sum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/actions/battles_buttons.h"
#include "challenges/views/battle_result.h"
#include "challenges/views/challenges_game_simulation.h"
#include "challenges/views/match_simulation.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::challenges::objects::ObjChallengeSimulated;
using repositories::challenges::objects::ObjReward;
using repositories::regularSeason::objects::ObjGamePlayByPlay;
using Views::battles::BattleResult;
using Views::challenges::ChallengesGameSimulation;
using Views::challenges::MatchSimulation;

// Play number i has i points for the local team and 2 * i for the visitors, so the score on the
// screen tells which play is shown. The final score of 77 to 81 differs from those running scores
// and shows when the summary was used instead.
ObjChallengeSimulated Result(const std::vector<int>& clocks) {
  ObjChallengeSimulated result;
  result.GameSumary.LocalTeamId = 103;
  result.GameSumary.VisitorTeamId = 101;
  result.GameSumary.LocalTeamName = "Harbor Owls";
  result.GameSumary.VisitorTeamName = "Reriv Hoopers";
  result.GameSumary.LocalScore = 77;
  result.GameSumary.VisitorScore = 81;
  int n = 0;
  for (int clock : clocks) {
    ObjGamePlayByPlay play;
    play.Clock = clock;
    play.ScoreLocal = n;
    // The counter moves on here, after both scores have used it, so this line has to stay behind
    // the one for the local score.
    play.ScoreVisitor = 2 * n++;
    result.PlayByPlay.push_back(play);
  }
  return result;
}

// The fixture counts how often the replay reports its end. The static members it sets outlive a
// single test, so TearDown puts them back to empty.
class ReplayTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    core::App::UserLanguage = "en";
    // Team 101 is the visitor in every result made by Result(), so the user plays away in these
    // tests.
    core::App::TeamInfo = engine::json::ParseOrThrow(R"({"teamId": 101})");
    MatchSimulation::ActionOnFinish = [this](const ObjChallengeSimulated&) { ++finished_; };
  }
  void TearDown() override {
    // The callback holds this fixture's address, so it has to go before the fixture does, or a
    // later replay would call into a destroyed object.
    MatchSimulation::ActionOnFinish = nullptr;
    core::App::TeamInfo = nullptr;
    KitTest::TearDown();
  }
  // The replay screen built from its template; the ticks are run by hand.
  MatchSimulation& Open(const ObjChallengeSimulated& result) {
    // The screen receives its result through a static member, which therefore has to be set before
    // the template is instantiated.
    MatchSimulation::ObjChallengeSimulated = result;
    engine::Object* root =
        engine::Templates::Instantiate("scenesPrefab/matchSimulation", core::links::ScreenCanvas());
    EXPECT_NE(root, nullptr);
    return *root->GetBehaviour<MatchSimulation>();
  }
  static std::string Text(const engine::Handle<engine::Label>& label) {
    return label.Get() != nullptr ? label.Get()->Text() : "<none>";
  }
  static bool Lit(const engine::Handle<engine::Image>& image) { return image.Get()->Enabled(); }
  int finished_ = 0;
};

// A quarter lasts 720 seconds and its last second still belongs to it: 720 is in quarter 1, 721 in
// quarter 2 and 2880 in quarter 4. Times are minutes and seconds, so 721 reads 12.01. The quarter
// lights stay on once lit.
TEST_F(ReplayTest, QuartersOvertimeAndTheSkipButton) {
  const std::string ot = core::links::Translate("ot");
  struct Step {
    const char* time;
    std::string quarter;
    bool q2Lit, q4Lit, skipShown;
  } steps[] = {
      {"00.15", "1", false, false, false},   {"00.33", "1", false, false, false},
      {"12.00", "1", false, false, true},  // the next play, at 721, is in quarter 2
      {"12.01", "2", true, false, true},     {"48.00", "4", true, true, true},
      {"02.00", ot + "1", true, true, true},  // the clock went back: overtime, for good
      {"02.10", ot + "1", true, true, true},
  };
  // After 2880 the clock falls back to 120, which marks the overtime. The next play, 130, is later
  // than 120 and must still stay in the first overtime.
  MatchSimulation& screen = Open(Result({15, 33, 720, 721, 2880, 120, 130}));
  auto& view = *screen.ObjViewMatchSimulation.Get();
  // The skip button is hidden before the first play and appears only when the next play lies
  // beyond the first quarter.
  EXPECT_FALSE(view.SkipButton.Get()->GetObject().ActiveSelf());
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    // One call shows one play, so the loop index is also the number of the play on the screen.
    screen.RunSimulation();
    EXPECT_EQ(Text(view.Time), steps[i].time);
    EXPECT_EQ(Text(view.Quarter), steps[i].quarter);
    EXPECT_EQ(Text(view.HomeScore), std::to_string(i));
    EXPECT_EQ(Text(view.AwayScore), std::to_string(2 * i));
    EXPECT_TRUE(Lit(view.ImageQ1));
    EXPECT_EQ(Lit(view.ImageQ2), steps[i].q2Lit);
    EXPECT_EQ(Lit(view.ImageQ4), steps[i].q4Lit);
    EXPECT_EQ(view.SkipButton.Get()->GetObject().ActiveSelf(), steps[i].skipShown);
  }
  // Showing the last play ends the replay by itself, without a further tick.
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(Text(view.BottomPanelTextCenter), "RERIV HOOPERS VS HARBOR OWLS");
}

// The skip and a late tick can both lead to the end. Whatever comes after the first end must be
// ignored, or the follow-up action would run twice.
TEST_F(ReplayTest, TheEndRunsOnceAndSwitchesTheSkipButtonOff) {
  MatchSimulation& screen = Open(Result({100, 800, 1500}));
  screen.RunSimulation();
  screen.SimulationEnded();  // the skip
  EXPECT_EQ(finished_, 1);
  // One more tick and one more end after the skip: neither may raise the count.
  screen.RunSimulation();
  screen.SimulationEnded();
  EXPECT_EQ(finished_, 1);
  auto* skip = screen.ObjViewMatchSimulation.Get()->SkipButton.Get();
  auto* action = skip->GetObject().GetBehaviour<Actions::battles::SkipSimulation>();
  ASSERT_NE(action, nullptr);
  // The skip action is switched off once the replay has ended, so a second press has nothing to
  // run.
  EXPECT_FALSE(action->Enabled());
  // The ticks stopped with the skip: game time passing shows no further play.
  ui.Frames(30);
  EXPECT_EQ(screen.PlayNumber(), 1);
}

// Without plays the first tick goes straight to the end and takes the scores from the summary, so
// the screen shows 77 and 81 and not two zeros.
TEST_F(ReplayTest, AnEmptyPlayByPlayShowsTheFinalsAndEnds) {
  MatchSimulation& screen = Open(Result({}));
  screen.RunSimulation();
  auto& view = *screen.ObjViewMatchSimulation.Get();
  EXPECT_EQ(Text(view.HomeScore), "77");
  EXPECT_EQ(Text(view.AwayScore), "81");
  EXPECT_EQ(finished_, 1);
}

// The place follows the match and the colour follows the user. The user's team is the visitor
// here, so its shield sits in the away block and that side is blue, while the local opponent gets
// the home block in yellow.
TEST_F(ReplayTest, TheUserSideIsBlueAndTheHomeBlockHoldsTheLocalTeam) {
  MatchSimulation& screen = Open(Result({15}));
  auto& view = *screen.ObjViewMatchSimulation.Get();
  EXPECT_EQ(view.MyShield.Get()->Parent(), view.AwayShieldBlock.Get());
  EXPECT_EQ(view.OppoenetShield.Get()->Parent(), view.HomeShieldBlock.Get());
  using core::utilities::ColorHelper;
  EXPECT_EQ(view.AwayImage.Get()->color, ColorHelper::ToColor(configs::Colors::BlueLocalTeam));
  EXPECT_EQ(view.HomeImage.Get()->color, ColorHelper::ToColor(configs::Colors::YellowAwayTeam));
}

// The rows of the quarter replay, second by second of game time.
class QuarterReplayTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    core::App::UserLanguage = "en";
  }
  ChallengesGameSimulation& Open(std::vector<std::pair<int, int>> overtime) {
    ObjChallengeSimulated result;
    auto& s = result.GameSumary;
    s.LocalTeamName = "Harbor Owls";
    s.VisitorTeamName = "Reriv Hoopers";
    // The quarters add up to 20 + 25 + 19 + 21 = 85 for the local team and 18 + 22 + 24 + 17 = 81
    // for the visitors, the totals that the cases build on.
    s.Q1ScoreLocalTeam = 20, s.Q1ScoreVisitorTeam = 18;
    s.Q2ScoreLocalTeam = 25, s.Q2ScoreVisitorTeam = 22;
    s.Q3ScoreLocalTeam = 19, s.Q3ScoreVisitorTeam = 24;
    s.Q4ScoreLocalTeam = 21, s.Q4ScoreVisitorTeam = 17;
    for (auto [local, visitor] : overtime) {
      s.Overtime.emplace_back();
      s.Overtime.back().LocalScore = local;
      s.Overtime.back().VisitorScore = visitor;
    }
    // As with the other replay, the screen takes its result from a static member, so this comes
    // before the instantiation.
    ChallengesGameSimulation::ObjChallengeSimulated = result;
    engine::Object* root = engine::Templates::Instantiate("scenesPrefab/challengesGameSimulation",
                                                          core::links::ScreenCanvas());
    EXPECT_NE(root, nullptr);
    return *root->GetBehaviour<ChallengesGameSimulation>();
  }
  // The rows made so far, in sibling order, as "home quarter away" ("18 Q1 20": the visitor
  // team's points on the home side).
  static std::vector<std::string> Rows(ChallengesGameSimulation& screen) {
    std::vector<std::string> out;
    engine::Object* panel = screen.ObjViewGameSimulation.Get()->MatchScoreContent.Get();
    for (int i = 0; i < panel->ChildCount(); ++i) {
      auto* row = panel->GetChild(i)->GetBehaviour<Views::challenges::ObjViewRowMatchScorePrefab>();
      // Children of the panel that aren't score rows are passed over, so the list holds rows
      // alone.
      if (row != nullptr)
        out.push_back(row->HomeScore.Get()->Text() + " " + row->QuarterText.Get()->Text() + " " +
                      row->AwayScore.Get()->Text());
    }
    return out;
  }
  // Frames of game time (1/60 s each) up to `seconds` after the screen opened.
  void Until(double seconds) {
    // Adding 1/60 again and again leaves small rounding errors. The tiny margin keeps them from
    // causing one frame too many when the target has in fact been reached.
    while (elapsed_ + 1e-9 < seconds) {
      ui.Frames(1);
      elapsed_ += 1.0 / 60.0;
    }
  }
  // The time since the current screen opened. It isn't reset by Open, so a test that opens several
  // screens has to do that itself.
  double elapsed_ = 0;
};

// A row appears at 0, 2, 4 and 6 seconds, and the checks come 0.1 later to stay clear of the tick
// itself. The first overtime comes together with Q4, so it adds no time, while a second one moves
// the end from 6 to 8 seconds.
TEST_F(QuarterReplayTest, RowsEveryTwoSecondsWithOvertimeBesideTheFourthQuarter) {
  using Rows_ = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> overtime;
    std::vector<std::pair<double, Rows_>> timeline;
    double ended;  // the tick that ends the rows
    int home, away;
  } cases[] = {
      {"no overtime",
       {},
       {{0.1, {"18 Q1 20"}},
        {2.1, {"18 Q1 20", "22 Q2 25"}},
        {6.1, {"18 Q1 20", "22 Q2 25", "24 Q3 19", "17 Q4 21"}}},
       6.1,
       81,
       85},
      {"one overtime, beside Q4",
       {{10, 7}},
       {{4.1, {"18 Q1 20", "22 Q2 25", "24 Q3 19"}},
        {6.1, {"18 Q1 20", "22 Q2 25", "24 Q3 19", "17 Q4 21", "7 Ot1 10"}}},
       6.1,
       88,
       95},
      {"two overtimes, the second 2 s later",
       {{10, 7}, {5, 9}},
       {{6.1, {"18 Q1 20", "22 Q2 25", "24 Q3 19", "17 Q4 21", "7 Ot1 10"}},
        {8.1, {"18 Q1 20", "22 Q2 25", "24 Q3 19", "17 Q4 21", "7 Ot1 10", "9 Ot2 5"}}},
       8.1,
       97,
       100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The moments in the timeline count from the opening of each screen, so the clock starts again
    // before Open.
    elapsed_ = 0;
    ChallengesGameSimulation& screen = Open(c.overtime);
    for (const auto& [at, rows] : c.timeline) {
      Until(at);
      EXPECT_EQ(Rows(screen), rows) << at;
    }
    // Until does nothing when that moment has already passed, which is so here whenever the last
    // check of the timeline was made at the end.
    Until(c.ended);
    EXPECT_TRUE(screen.SimulationEndedFlag());
    // The home side carries the visitors' points: 81 without overtime, 81 + 7 = 88 with one and 88
    // + 9 = 97 with two. The away side goes from 85 to 95 and 100 in the same way.
    EXPECT_EQ(screen.HomeTotal(), c.home);
    EXPECT_EQ(screen.AwayTotal(), c.away);
    // The old screen is removed and given a frame to go, so it doesn't run on beside the screen of
    // the next case.
    engine::Destroy(&screen.GetObject());
    ui.Frames(1);
  }
}

// The points are matched to the line types by position in LineOrder(), so the list must not be
// longer than that order. A shorter list leaves the remaining types out.
std::vector<ObjReward> Lines(const std::vector<int>& points, bool won = true) {
  std::vector<ObjReward> out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    ObjReward line;
    line.Type = std::string(BattleResult::LineOrder()[i]);
    line.Points = points[i];
    // The PPP line carries the outcome of the game, so its Done is set by the caller. For the
    // other lines, points above 0 mean done.
    line.Done = line.Type == "PPP" ? won : points[i] > 0;
    out.push_back(line);
  }
  return out;
}

// The first sum is 10 + 4 * 2 - 6 = 12, doubled to 24. The multiplier applies only to a sum above
// 0: with -3 or 0 a dash is shown in its place and the total equals the sum, so a loss isn't made
// larger.
TEST(BattleResultLines, SumMultiplierAndTotal) {
  struct Case {
    const char* name;
    std::vector<ObjReward> lines;
    int multiplier;
    int sum;
    const char* shown;
    int total;
  } cases[] = {
      {"the eleven lines at x2", Lines({10, -1, 2, -1, -1, -1, 2, 2, -1, 2, -1}), 2, 12, "x2", 24},
      {"a sum of -3 is not multiplied", Lines({-1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0}), 3, -3, "-",
       -3},
      {"no lines at all", {}, 2, 0, "-", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = BattleResult::SummaryOf(c.lines, c.multiplier);
    EXPECT_EQ(shown.Sum, c.sum);
    EXPECT_EQ(shown.Multiplier, c.shown);
    EXPECT_EQ(shown.Total, c.total);
  }
}

// A gain gets a plus sign and green, while 0 and losses are red. A type that isn't in the list is
// treated as a line with 0 points, so the screen always has something to show.
TEST(BattleResultLines, EachLineAndTheOutcome) {
  const auto lines = Lines({10, 0, -1});
  struct Case {
    const char* type;
    const char* text;
    configs::Rgba8 colour;
  } cases[] = {
      {"PPP", "+10", configs::Colors::GreenGameWon},
      {"FGPER", "0", configs::Colors::Red},
      {"REB_DEF", "-1", configs::Colors::Red},
      {"PF", "0", configs::Colors::Red},  // missing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto shown = BattleResult::LineOf(lines, c.type);
    EXPECT_EQ(shown.Text, c.text);
    EXPECT_EQ(shown.Colour, c.colour);
  }
  EXPECT_TRUE(BattleResult::IsWon(lines));
  // The outcome comes from Done on the PPP line and not from its points: 10 points with Done unset
  // is no win. Without a PPP line there is no win either.
  EXPECT_FALSE(BattleResult::IsWon(Lines({10}, false)));
  EXPECT_FALSE(BattleResult::IsWon(Lines({})));
}

}  // namespace
