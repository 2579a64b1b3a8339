// The row filler's date split and the day schedule's test for a day with matches.
#include "season/views/match_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "season/views/schedule.h"

namespace {

using repositories::scheduler::objects::ObjDateGame;
using Views::regularSeason::SetupMatchTables;
using Views::regularSeason::schedule::LoadDatesSchedules;

// The text before the comma becomes the date and the text after it the time, with the space after
// the comma dropped. Text without a comma throws instead of giving a half-filled pair.
TEST(MatchTablesTest, DateTextSplitsAtTheComma) {
  EXPECT_EQ(SetupMatchTables::SplitDateTime("5 March, 18:30"),
            (std::pair<std::string, std::string>{"5 March", "18:30"}));
  EXPECT_THROW(SetupMatchTables::SplitDateTime("5 March 18:30"), std::exception);
}

// Only the first record decides. A first team id of 0 gives false even though a whole match
// follows it, and a whole first record gives true even though an empty one follows.
TEST(MatchTablesTest, ADayHasMatchesWhenItsFirstRecordIsWhole) {
  auto match = [](const char* home, const char* away, int homeId, int awayId) {
    ObjDateGame m;
    m.HomeTeamNameText = home;
    m.AwayTeamNameText = away;
    m.HomeUsersTeamsId = homeId;
    m.AwayUsersTeamsId = awayId;
    return m;
  };
  // Used both as the good first record and as the good second record that must not rescue a bad
  // first one.
  const ObjDateGame whole = match("A", "B", 1, 2);
  struct Case {
    const char* name;
    std::vector<ObjDateGame> matches;
    bool has;
  };
  const Case cases[] = {
      {.name = "empty", .matches = {}, .has = false},
      {.name = "the empty day's record", .matches = {match("", "", 0, 0)}, .has = false},
      {.name = "a first team id of 0", .matches = {match("A", "B", 0, 2), whole}, .has = false},
      {.name = "an away name missing", .matches = {match("A", "", 1, 2)}, .has = false},
      {.name = "whole", .matches = {whole, match("", "", 0, 0)}, .has = true},
  };
  // The case name is printed on failure, since the records themselves would not tell which case
  // broke.
  for (const Case& c : cases) EXPECT_EQ(LoadDatesSchedules::HasMatches(c.matches), c.has) << c.name;
}

}  // namespace
