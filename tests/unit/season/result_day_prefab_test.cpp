// The result-of-the-day badge: the look of each result for the team asked, and the fading by
// place.
#include "season/next_match/result_day_prefab.h"

#include <gtest/gtest.h>

#include "app_core/app.h"
#include "support/kit_fixture.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::regularSeason::ResultDayPrefab;

class ResultDayPrefabTest : public kit_test::KitTest {
 protected:
  // Makes a new badge from the registered template. It gives null if the template cannot be
  // instantiated or does not carry the behaviour, so the tests assert on the result before using
  // it.
  ResultDayPrefab* Badge() {
    engine::Object* o =
        engine::Templates::Instantiate(core::links::RegistryTemplate("ResultDayPrefab"));
    return o != nullptr ? o->GetBehaviour<ResultDayPrefab>() : nullptr;
  }
};

// The same match looks different depending on the team asked: 80-70 is a W for team 1 and an L for
// team 2.
TEST_F(ResultDayPrefabTest, ResultsForTheTeamAsked) {
  core::App::UserLanguage = "en";
  struct Case {
    int team, home, away;
    const char* letter;
    const char* sprite;
  };
  // At 75-75 a team that plays in the match gets a W, in line with the rule that an equal score
  // counts as won. The D shows only for team 9, which is on neither side.
  const Case cases[] = {
      {.team = 1, .home = 80, .away = 70, .letter = "W", .sprite = "sprites/Ui#ButtonGreen"},
      {.team = 2, .home = 80, .away = 70, .letter = "L", .sprite = "sprites/Ui#Button"},
      {.team = 2, .home = 75, .away = 75, .letter = "W", .sprite = "sprites/Ui#ButtonGreen"},
      {.team = 9, .home = 75, .away = 75, .letter = "D", .sprite = "sprites/Ui#ButtonGrey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.team << " " << c.home << "-" << c.away);
    // A fresh badge per case, so a letter or sprite left by the case before cannot make this one
    // pass.
    ResultDayPrefab* badge = Badge();
    ASSERT_NE(badge, nullptr);
    repositories::scheduler::objects::ObjDateGame match;
    match.HomeUsersTeamsId = 1;
    match.AwayUsersTeamsId = 2;
    match.HomeScore = c.home;
    match.AwayScore = c.away;
    badge->Load(match, c.team);
    EXPECT_EQ(badge->ObjViewResultDay->Letter->Text(), c.letter);
    EXPECT_EQ(badge->ObjViewResultDay->Background->sprite, c.sprite);
  }
}

// A badge without a match shows a dash, and one size serves as both width and height.
TEST_F(ResultDayPrefabTest, NotPlayedSizeAndFading) {
  ResultDayPrefab* badge = Badge();
  ASSERT_NE(badge, nullptr);
  badge->SetNotPlayed();
  badge->SetSize(42);
  EXPECT_EQ(badge->ObjViewResultDay->Letter->Text(), "-");
  EXPECT_EQ(badge->ObjViewResultDay->LayoutElement->preferredWidth, 42);
  EXPECT_EQ(badge->ObjViewResultDay->LayoutElement->preferredHeight, 42);
  struct Case {
    int position;
    float alpha;
  };
  // Places 1 to 4 fade by 0.1 a step, from 0.5 to 0.2; other places stay fully opaque. One badge
  // goes through the cases, so 0 right after 4 also shows that full opacity is set again and the
  // 0.2 does not stick.
  for (const Case c :
       {Case{1, 0.5f}, Case{2, 0.4f}, Case{3, 0.3f}, Case{4, 0.2f}, Case{0, 1.0f}, Case{5, 1.0f}}) {
    SCOPED_TRACE(c.position);
    badge->SetOpacity(c.position);
    EXPECT_FLOAT_EQ(badge->ObjViewResultDay->Background->color->a, c.alpha);
    EXPECT_FLOAT_EQ(badge->ObjViewResultDay->Letter->color->a, 1.0f);  // only the badge fades
    // Only the alpha may change; the sprite's own colour is not tinted.
    EXPECT_FLOAT_EQ(badge->ObjViewResultDay->Background->color->r, 1.0f);
  }
}

}  // namespace
