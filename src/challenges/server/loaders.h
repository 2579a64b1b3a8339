#pragma once

#include "server/loaders/loaders.h"

// The challenges' and battles' server-data loaders; each is listed in the endpoint table where it
// is declared.
namespace repositories::ServerConexion {

HOOPREIGN_SLOT_LOADER(ServerDataAlarmConfigRepository, ChallengeAlarmConfig, LoaderInfo::Gets,
                      "ChallengeAlarmConfig")
HOOPREIGN_SLOT_LOADER(ServerDataAlarmRepository, ChallengeAlarm, LoaderInfo::Gets, "ChallengeAlarm")
HOOPREIGN_SLOT_LOADER(ServerDataBattleHistory, BattlesHistory, LoaderInfo::Gets, "BattleHistory")
HOOPREIGN_SLOT_LOADER(ServerDataBattleStatus, BattleStatus, LoaderInfo::Gets, "BattleStatus")
HOOPREIGN_SLOT_LOADER(ServerDataBattleUserPossibleRewards, BattleUserPossibleRewards,
                      LoaderInfo::Gets, "BattleUserPossibleRewards")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeCosts, GetChallengeCosts, LoaderInfo::Gets,
                      "ChallengeCosts")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeHistory, ChallengeHistory, LoaderInfo::Gets,
                      "ChallengeHistory")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeLives, ChallengeLives, LoaderInfo::Gets, "ChallengeLives")
HOOPREIGN_SLOT_LOADER(ServerDataChallengeOnePlayerLevels, OnePlayerLevels, LoaderInfo::Gets,
                      "ChallengeOnePlayerLevels")

// Buys a challenge life for the own team (its id is read when the loader is made).
class ServerDataChallengeBuyLive : public ServerDataRepository {
 protected:
  void SetUrl() override { Url = configs::Urls::ChallengeLives(); }
  void SetForm() override;
  void SetAppName() override { AppVarName = "ChallengeLives"; }
};
HOOPREIGN_LIST_LOADER(ServerDataChallengeBuyLive, ChallengeLives, LoaderInfo::Post,
                      "ChallengeLives")

}  // namespace repositories::ServerConexion
