#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game_order/server/posts.h"
#include "server/request/posts/obj_post_base.h"

// The challenges' and battles' request bodies, with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

struct ObjPostBuyAlarms : ObjPostBase {
  std::string AlarmIdField = "challengeAlarmConfigId";
  std::int32_t AlarmId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, AlarmIdField, AlarmId)
};

struct ObjPostBuyLive : ObjPostBase {
  std::string TeamIdField = "teamId";
  std::int32_t TeamId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TeamIdField, TeamId)
};

// Kind of challenge or battle, and the opponent when there is one.
struct ObjPostChallengeMatchConfig : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  std::string TeamIdField = "teamId";
  std::optional<std::int32_t> TeamId;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type, TeamIdField, TeamId)
};

struct ObjPostCollectBattleReward : ObjPostBase {
  std::string RewardBattleIdField = "rewardBattleId";
  std::int32_t RewardBattleId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, RewardBattleIdField, RewardBattleId)
};

// Warm-up elements carry "code" and "number".
struct ObjPostChallengeSimulation : ObjPostSaveGameOrderForMatch {
  std::string TypeField = "type";
  std::string Type;
  std::string WarmUpArray = "warmUp";
  std::vector<ObjPostList> WarmUp;
  HOOPREIGN_POST_FIELDS(ObjPostSaveGameOrderForMatch, TypeField, Type, WarmUpArray, WarmUp)
};

}  // namespace repositories::ServerConexion::request::posts
