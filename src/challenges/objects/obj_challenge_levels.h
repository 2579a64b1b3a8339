/*
 * Records for the price of a search, the stock of lives and the one-player campaign. The campaign
 * is nested by value: an ObjChallengeLevel holds one ObjLevelChallenges, which holds the list of
 * teams to beat. Copying a level therefore copies its whole team list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "challenges/objects/obj_challenge_config.h"

namespace repositories::challenges::objects {

// The price of a multiplayer search.
struct ObjChallengeCost : core::ObjBase {
  std::int32_t Coins = 0;
  std::int32_t Hours = 0;
  OBJ_FIELDS(core::ObjBase, Coins, Hours)
};

struct ObjChallengeLives : core::ObjBase {
  std::int32_t Lives = 0;
  std::int32_t MaxLives = 0;
  // Gems for one life.
  std::int32_t LiveGemsCost = 0;
  std::int32_t TimeRemainingNextLive = 0;
  OBJ_FIELDS(core::ObjBase, Lives, MaxLives, LiveGemsCost, TimeRemainingNextLive)
};

// Being unlocked and being won are separate flags, and the type itself does not make one imply the
// other.
struct ObjLevelChallengesTeam : core::ObjBase {
  std::int32_t TeamId = 0;
  std::string TeamName;
  // Kept apart from the position in TeamsToChallenge; nothing here sorts the list by it.
  std::int32_t Order = 0;
  bool IsUnlocked = false;
  bool IsWon = false;
  OBJ_FIELDS(core::ObjBase, TeamId, TeamName, Order, IsUnlocked, IsWon)
};

// Level, LevelCode and CountryCode also exist on the enclosing ObjChallengeLevel. They are
// separate copies, so code that changes one has to change the other.
struct ObjLevelChallenges : core::ObjBase {
  std::int32_t Level = 0;
  std::string LevelCode;
  std::string CountryCode;
  // Stored on its own, not derived from the size of TeamsToChallenge.
  std::int32_t NumberOfChallenges = 0;
  std::int32_t ChallengesDone = 0;
  std::vector<ObjLevelChallengesTeam> TeamsToChallenge;
  OBJ_FIELDS(core::ObjBase, Level, LevelCode, CountryCode, NumberOfChallenges, ChallengesDone,
             TeamsToChallenge)
};

// One country of the one-player campaign.
struct ObjChallengeLevel : core::ObjBase {
  std::int32_t Level = 0;
  std::string LevelCode;
  std::string CountryCode;
  std::int32_t MinTeamRating = 0;
  std::int32_t MinUserLevel = 0;
  bool IsUnlock = false;
  ObjLevelChallenges Challenges;
  OBJ_FIELDS(core::ObjBase, Level, LevelCode, CountryCode, MinTeamRating, MinUserLevel, IsUnlock,
             Challenges)
};

// Nothing fills or reads it.
struct ObjChallengeOneplayerConfig : core::ObjBase {
  std::int32_t Level = 0;
  std::string LevelCode;
  std::int32_t TotalGames = 0;
  std::int32_t GamesDone = 0;
  std::int32_t OpponentOwnerCoins = 0;
  std::vector<ObjGoal> Goals;
  std::vector<ObjCosts> Costs;
  // A single reward, where ObjChallengeConfig keeps a list.
  ObjReward Reward;
  team::objects::ObjTeamInfo UserTeam;
  team::objects::ObjTeamInfo OpponentTeam;
  OBJ_FIELDS(core::ObjBase, Level, LevelCode, TotalGames, GamesDone, OpponentOwnerCoins, Goals,
             Costs, Reward, UserTeam, OpponentTeam)
};

}  // namespace repositories::challenges::objects
