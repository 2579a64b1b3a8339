#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "team/objects/obj_player.h"

namespace repositories::regularSeason::objects {

// One league leader of a category; every key optional.
struct ObjSeasonPlayerStat : core::ObjBase {
  std::int32_t PlayersId = 0;
  std::string Stat;
  // The average per game.
  float StatAvg = 0;
  std::string TeamName;
  std::string Name;
  OBJ_FIELDS(core::ObjBase, PlayersId, Stat, StatAvg, TeamName, Name)
};

}  // namespace repositories::regularSeason::objects

namespace repositories::regularSeason {

// The season's leaders in five categories and the club players' season figures. When any of
// the six slots is missing, the reload sends the five leader posts and then the players' get,
// all blocking.
class SeasonStatsRepository : public RepositoryBase<SeasonStatsRepository> {
 public:
  SeasonStatsRepository() {
    DependsOn({"SeasonPppStats", "SeasonAstStats", "SeasonRebStats", "SeasonStlStats",
               "SeasonBlkStats", "RosterPlayersStats"});
  }

  // "reb", "ast", "stl", "blk" choose their slots; any other code the points.
  std::vector<objects::ObjSeasonPlayerStat> GetStatRanking(std::string_view code);
  // Each element's "currentSeason" through the player reader; an element without it, or one
  // that does not read, is logged and left out.
  std::vector<players::objects::ObjPlayer> GetPlayersStats();

 protected:
  void ReloadViewDependeces() override;
};

}  // namespace repositories::regularSeason
