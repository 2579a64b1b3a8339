/*
 * Holds the handles through which the season hub's code reaches its labels and blocks; there is no
 * logic here. ObjViewRegularSeason is the root and points to the blocks for the next match, the
 * previous match and the ended season, and to the two teams. A handle can be empty, so code that
 * uses one tests Get() first.
 */
#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "season/next_match/team_vs_info.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

class ObjViewNextMatch : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Label> RoundText;
  engine::Handle<engine::Label> RoundValue;
  engine::Handle<engine::Label> DateNextMatch;
  // The members are named one by one, so a handle added to the class has to be added to this list
  // too.
  ENGINE_FIELDS(Title, RoundText, RoundValue, DateNextMatch)
};

// Shown instead of the next match once the season is over.
class ObjViewEndedSeason : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> FirstClassified;
  engine::Handle<engine::Label> FirstTeam;
  engine::Handle<engine::Label> SecondClassified;
  engine::Handle<engine::Label> SecondTeam;
  engine::Handle<engine::Label> ThirdClassified;
  engine::Handle<engine::Label> ThirdTeam;
  engine::Handle<engine::Label> MyTeamClassification;
  engine::Handle<engine::Label> MyTeam;
  ENGINE_FIELDS(FirstClassified, FirstTeam, SecondClassified, SecondTeam, ThirdClassified,
                ThirdTeam, MyTeamClassification, MyTeam)
};

// LoadLastMatch fills this block: LastMatch, Result and Opponent take translated captions, while
// the two scores and OpponentName take values or "-".
class ObjViewPreviousMatch : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> LastMatch;
  engine::Handle<engine::Label> Result;
  engine::Handle<engine::Label> AwayResult;
  engine::Handle<engine::Label> HomeResult;
  // LoadLastMatch gives this label the colour of the scores but no text.
  engine::Handle<engine::Label> At;
  engine::Handle<engine::Label> Opponent;
  engine::Handle<engine::Label> OpponentName;
  ENGINE_FIELDS(LastMatch, Result, AwayResult, HomeResult, At, Opponent, OpponentName)
};

}  // namespace Views::regularSeason

namespace Views::regularSeason::ViewObjects {

// The season hub's elements.
class ObjViewRegularSeason : public ::core::ObjViewBase {
 public:
  // The five titles down to HistoryTitle get translated text in RegularSeason::OnEnableView, which
  // replaces whatever they held.
  engine::Handle<engine::Label> MyMatchesTitle;
  engine::Handle<engine::Label> SchedulerTitle;
  engine::Handle<engine::Label> StandingTitle;
  engine::Handle<engine::Label> StatisticsTitle;
  engine::Handle<engine::Label> HistoryTitle;
  // The member shares its type's name, so the type is written with regularSeason:: in front;
  // inside the class the bare name means the member.
  engine::Handle<regularSeason::ObjViewEndedSeason> ObjViewEndedSeason;
  engine::Handle<regularSeason::ObjViewTeamVsInfo> LocalTeam;
  engine::Handle<regularSeason::ObjViewTeamVsInfo> AwayTeam;
  engine::Handle<regularSeason::ObjViewPreviousMatch> ObjViewPreviousMatch;
  engine::Handle<regularSeason::ObjViewNextMatch> ObjViewNextMatch;
  engine::Handle<engine::Object> NextGame;
  engine::Handle<engine::Label> PreparationText;
  engine::Handle<engine::Object> PreparationBar;
  engine::Handle<engine::Object> NextGameInfoBlock;
  engine::Handle<engine::Object> SetGameOrderForMatchInfo;
  engine::Handle<engine::Object> SetGameOrderForMatchInfoCourt;
  // Handed to the tutorial before the hub's titles are filled.
  engine::Handle<engine::Object> RegularSeasonTutorial;
  ENGINE_FIELDS(MyMatchesTitle, SchedulerTitle, StandingTitle, StatisticsTitle, HistoryTitle,
                ObjViewEndedSeason, LocalTeam, AwayTeam, ObjViewPreviousMatch, ObjViewNextMatch,
                NextGame, PreparationText, PreparationBar, NextGameInfoBlock,
                SetGameOrderForMatchInfo, SetGameOrderForMatchInfoCourt, RegularSeasonTutorial)
};

}  // namespace Views::regularSeason::ViewObjects
