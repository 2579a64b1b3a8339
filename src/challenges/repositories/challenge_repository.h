#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "challenges/objects/obj_challenge_levels.h"
#include "engine/json/json.h"

namespace repositories::challenges {

// The multiplayer price, the lives and the received challenges, re-read from the store on every
// call. A missing slot is reloaded, blocking, in the order costs, lives, history.
class ChallengeRepository : public RepositoryBase<ChallengeRepository> {
 public:
  static constexpr std::string_view CostTypeCoins = "COINS";
  static constexpr std::string_view CostTypeLives = "LIVES";
  static constexpr std::string_view CostTypeHours = "HOURS";
  static constexpr std::string_view GoalTypePpp = "PPP";
  static constexpr std::string_view RewardTypeStolen = "STOLEN";
  static constexpr std::string_view RewardTypeCoins = "COINS";
  static constexpr std::string_view RewardTypeGems = "GEMS";

  ChallengeRepository() { DependsOn({"ChallengeCosts", "ChallengeLives", "ChallengeHistory"}); }

  objects::ObjChallengeCost GetChallengeCost();
  objects::ObjChallengeLives GetLives();
  // "lives" above 0; an integer text counts.
  static bool HasLives();
  // POST "/v1/user/challenge/lives" with the club's "teamId"; the answer replaces
  // App::ChallengeLives, then the action runs. A failure has the default handling only.
  void BuyLive(std::function<void()> action);
  // The club plays as the visitor; a tie is won.
  static bool IsGameWon(const objects::ObjChallengeSimulated& result);
  // The history, entries without an id left out, is not empty.
  bool HasBeenChallenged();
};

// The one-player campaign's ladder (App::ChallengeOnePlayerLevels), re-read on every call.
class ChallengeOnePlayerRepository : public RepositoryBase<ChallengeOnePlayerRepository> {
 public:
  ChallengeOnePlayerRepository() { DependsOn({"ChallengeOnePlayerLevels"}); }

  std::vector<objects::ObjChallengeLevel> GetAllLevels();
  // Exact code; MissingValueException when no level has it.
  objects::ObjChallengeLevel GetChallengeLevelByCode(std::string_view levelCode);
  std::vector<objects::ObjChallengeLevel> GetChallengeLevelByRating(std::int32_t rating);
  std::vector<objects::ObjChallengeLevel> GetChallengeLevelByUserLevel(std::int32_t userLevel);
};

// A level is kept only with a "challenges" object carrying a "teamsToChallenge" array (empty
// allowed); any other element is dropped and the walk goes on.
class ChallengeOnePlayerLevelFiller {
 public:
  using Node = engine::json::Node;
  static std::vector<objects::ObjChallengeLevel> FillLevels(const Node& levels);
  static objects::ObjChallengeLevel FillLevel(const Node& level);
  static objects::ObjLevelChallenges FillChallenges(const Node& challenges);
  static std::vector<objects::ObjLevelChallengesTeam> FillChallengesTeams(const Node& teams);
  static objects::ObjLevelChallengesTeam FillChallengesTeam(const Node& team);
};

}  // namespace repositories::challenges
