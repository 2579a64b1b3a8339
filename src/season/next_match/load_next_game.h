#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/handle.h"
#include "season/objects/obj_date_game.h"
#include "season/views/regular_season_objects.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

// The hub's next-match block: both teams, the round, the date and the preparation bar; once the
// season is over (no next match to read), the ended-season panel instead.
class LoadNextGame : public ::core::SceneAgentBase {
 public:
  engine::Handle<ViewObjects::ObjViewRegularSeason> ObjViewRegularSeason;
  engine::Handle<::Views::ProgressBar> ProgressBar;

  virtual void Load();
  void SetNextGame();
  void SetLineUpList();
  void SetPreparationBar();
  int ProgressStatus();
  // Places 1 to 3 and the club's own; "-" for a place without a row.
  void LoadSeasonEnded();

 protected:
  std::vector<std::int32_t> _lineUpPlayersIdsList;
  std::optional<repositories::scheduler::objects::ObjDateGame> _nextGame;

 private:
  void LoadTeams();
  void SetTitles();
};

}  // namespace Views::regularSeason
