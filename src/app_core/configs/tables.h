#pragma once

#include <array>

#include "app_core/configs/config_types.h"

// Column lists of the scroll tables: each pair is (title key, row key). The title key is a text
// key whose translation, first letter upper, heads the column; the row key names the pair of each
// data row whose value fills the column. Columns appear in list order.
namespace configs {

struct Tables {
 private:
  // The box score's statistic columns, shared by the player's career tables.
  static constexpr std::array<TextPair, 20> BoxScoreStats{{
      {"plusMinusStat", "PlusMinus"},
      {"mins", "Mins"},
      {"pts", "Ppp"},
      {"reb", "Reb"},
      {"ast", "Ast"},
      {"steals", "Stl"},
      {"blk", "Blk"},
      {"pf", "Pf"},
      {"tov", "Tov"},
      {"fgm", "Fgm"},
      {"fga", "Fga"},
      {"fgper", "Fgper"},
      {"3pm", "Fg3Pm"},
      {"3pa", "Fg3Pa"},
      {"3pper", "Fg3Pper"},
      {"ftm", "Ftm"},
      {"fta", "Fta"},
      {"ftper", "Ftper"},
      {"ofreb", "Ofreb"},
      {"defreb", "Defreb"},
  }};

 public:
  static constexpr std::array<TextPair, 22> GameBoxScore =
      Join(std::array<TextPair, 2>{{{"players", "Name"}, {"pos", "Positions"}}}, BoxScoreStats);

  static constexpr std::array<TextPair, 21> PlayerCareerGame =
      Join(std::array<TextPair, 1>{{{"game", "Game"}}}, BoxScoreStats);

  static constexpr std::array<TextPair, 22> CareerGames =
      Join(std::array<TextPair, 2>{{{"season", "SeasonNumberText"}, {"games", "SeasonGames"}}},
           BoxScoreStats);

  static constexpr std::array<TextPair, 12> Roster{{
      {"name", "Name"},
      {"rating", "General"},
      {"positions", "Positions"},
      {"age", "Age"},
      {"height", "Height"},
      {"weight", "Weight"},
      {"inside", "Inside"},
      {"outside", "Outside"},
      {"handle", "Handle"},
      {"defense", "Defense"},
      {"rebound", "Rebound"},
      {"potential", "Potential"},
  }};

  static constexpr std::array<TextPair, 9> Standing{{
      {"teams", "TeamName"},
      {"statWin", "Wins"},
      {"statLost", "Lost"},
      {"statPct", "Pct"},
      {"statHome", "Home"},
      {"statRoad", "Road"},
      {"statLast10", "Last10"},
      {"statStrike", "Strike"},
      {"statPointsDiff", "PointsDiff"},
  }};

  static constexpr std::array<TextPair, 4> StandingHistorical{{
      {"season", "SeasonNumber"},
      {"position", "PositionNumber"},
      {"category", "Category"},
      {"date", "DateFormated"},
  }};

  static constexpr std::array<TextPair, 4> History{{
      {"name", "Name"},
      {"rating", "Rating"},
      {"price", "Price"},
      {"date", "TransferDate"},
  }};

  static constexpr std::array<TextPair, 5> ChallengesHistoryTitles{{
      {"teams", "Teams"},
      {"winner", "Winner"},
      {"results", "Results"},
      {"coinsStolen", "CoinsStolen"},
      {"date", "Date"},
  }};

  static constexpr std::array<TextPair, 5> BattleHistoryTitles{{
      {"rival", "ChallengerTeamName"},
      {"revenge", "Revenge"},
      {"winner", "Winner"},
      {"results", "Results"},
      {"date", "Date"},
  }};

  // Not a column list: warm-up statistic code to the text key of its name.
  static constexpr std::array<TextPair, 10> WarmUpsNameDesc{{
      {"Fgm", "fieldGoalsMade"},
      {"Fg3Pm", "3pmGoalsMade"},
      {"Ftm", "ftMade"},
      {"OfReb", "offRebound"},
      {"DefReb", "defRebounds"},
      {"Ast", "assist"},
      {"Stl", "gameSteals"},
      {"Blk", "blocks"},
      {"Tov", "turnOvers"},
      {"Pf", "reduceFaults"},
  }};
};

}  // namespace configs
