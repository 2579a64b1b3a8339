#pragma once

#include <string_view>

#include "server/loaders/loaders.h"

// The season's server-data loaders; each is listed in the endpoint table where it is declared.
namespace repositories::ServerConexion {

HOOPREIGN_SLOT_LOADER(ServerDataMyMatchesRepository, RegSesMyMatches, LoaderInfo::Gets, "MyMatches")
HOOPREIGN_SLOT_LOADER(ServerDataRosterPlayerStatsRepository, RosterPlayersStats, LoaderInfo::Gets,
                      "RosterPlayersStats")
HOOPREIGN_SLOT_LOADER(ServerDataSchedulerInfoRepository, RegSesSchedulerInfo, LoaderInfo::Gets,
                      "SchedulerInfo")
HOOPREIGN_SLOT_LOADER(ServerDataSchedulerNextGame, SchedulerNextMatch, LoaderInfo::Gets,
                      "SchedulerNextMatch")
HOOPREIGN_SLOT_LOADER(ServerDataStandingHistoryRepository, StandingHistory, LoaderInfo::Gets,
                      "StandingHistory")
HOOPREIGN_SLOT_LOADER(ServerDataStandingRepository, RegSesStanding, LoaderInfo::Gets, "Standing")

// League leaders: five posts, one per statistic, each into its own slot; never cached.
class ServerDataSeasonStatsRepository : public ServerDataRepository {
 public:
  struct Stat {
    std::string_view Code;
    std::string_view Slot;
  };
  static constexpr Stat Stats[] = {{"ppp", "SeasonPppStats"},
                                   {"ast", "SeasonAstStats"},
                                   {"reb", "SeasonRebStats"},
                                   {"stl", "SeasonStlStats"},
                                   {"blk", "SeasonBlkStats"}};

  void PostToServerGetJson(bool cache) override;
  void PostToServerGetJsonSync() override;
  // The success handling of one statistic's answer: its slot, then the success action.
  request::OkCallback StatHandler(const Stat& stat);

 protected:
  void SetUrl() override { Url = configs::Urls::RegSesStats(); }

 private:
  static engine::net::Form FormOf(const Stat& stat);
};
HOOPREIGN_LIST_LOADER(ServerDataSeasonStatsRepository, RegSesStats, LoaderInfo::Posts,
                      "SeasonPppStats", "SeasonAstStats", "SeasonRebStats", "SeasonStlStats",
                      "SeasonBlkStats")

}  // namespace repositories::ServerConexion
