#pragma once

#include <optional>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "season/objects/obj_date_game.h"
#include "season/redirects/season_redirects.h"
#include "season/review/match_review_filler.h"
#include "ui_kit/view_base.h"

// The today-game blocks: a next-match block and a match-result block, each built from a template
// under a parent the caller gives and filled from the schedule. A block that has no game to show
// runs NoMatchesToDisplayFound instead.
namespace Views::home {

using repositories::scheduler::objects::ObjDateGame;

// The next-match block's own elements.
class ObjViewNextGameBlock : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> PreparationText, PreparationBar, NextGameInfoBlock,
      SetGameOrderForMatchInfo, SetGameOrderForMatchInfoCourt;
  ENGINE_FIELDS(PreparationText, PreparationBar, NextGameInfoBlock, SetGameOrderForMatchInfo,
                SetGameOrderForMatchInfoCourt)

  // The preparation bar out of 100, with the percent sign.
  void Setup(int progress);
};

// What both blocks show the same way, found by child name: the title, the date and the two sides.
struct TodayGameSidesView {
  explicit TodayGameSidesView(engine::Object* block);
  engine::Label *ResultText, *DateText, *AwayTeamNameText, *AwayStandingPosText, *HomeTeamNameText,
      *HomeStandingPosText;
  engine::Image *LocalBadge, *VisitorBadge;
};

class HomeTodayGameBase : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> View;
  std::optional<ObjDateGame> TodayGame;
  engine::Handle<engine::Object> PrefabGame;
  engine::Handle<redirects::regularSeason::GoGameBoxScore> GoToBoxScore;

  // Builds the block under the parent and fills it.
  void SetBlock(engine::Object* parent);
  // Fills the block already built again.
  void ReloadBlock();
  // Places the block as the parent's first child.
  void SetView();

 protected:
  virtual void ConfigBlock() = 0;
  virtual void SetData() = 0;
  // Raises a game exception when the game is not one the block shows.
  virtual void IsGameSimulated() = 0;
  virtual void GetGameToDisplay();
  virtual void NoMatchesToDisplayFound() {}

  // Creates a registry template under nothing, keeps it as the block and places it.
  engine::Object* CreateBlock(const char* name);

  engine::Handle<engine::Object> _parent;

 private:
  void Fill(bool configure);
};

class HomeNextGame : public HomeTodayGameBase {
 public:
  // The next-match block's elements, found by name.
  struct BlockView : TodayGameSidesView {
    explicit BlockView(engine::Object* block);
    engine::Label* PreparationText;
  };

 protected:
  void GetGameToDisplay() override;
  void IsGameSimulated() override;
  void ConfigBlock() override;
  void SetData() override;
  // The end-of-season notice in the block's place.
  void NoMatchesToDisplayFound() override;
};

class HomeTodayGameResult : public HomeTodayGameBase {
 public:
  struct BlockView : TodayGameSidesView {
    explicit BlockView(engine::Object* block);
    engine::Label *AwayScore, *HomeScore, *AtText;
    Views::regularSeason::MatchReviewFiller* ReviewInfo;
  };

 protected:
  void GetGameToDisplay() override;
  void IsGameSimulated() override;
  void ConfigBlock() override;
  void SetData() override;
  virtual void SetGameReview();
};

// The result block of the club's last played match.
class HomeLastGameSimulatedResult : public HomeTodayGameResult {
 protected:
  void GetGameToDisplay() override;
};

}  // namespace Views::home
