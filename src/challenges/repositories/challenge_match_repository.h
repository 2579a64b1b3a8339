#pragma once

#include <functional>
#include <string_view>

#include "app_core/repository_base.h"
#include "challenges/objects/obj_challenge_config.h"
#include "challenges/server/posts.h"
#include "engine/json/json.h"

namespace configs {

struct Challenges {
  struct Multiplayer {
    // Seconds the multiplayer set-up counts down before it plays on its own, and the seconds
    // left at which that countdown is flagged.
    static inline int Countdown = 40;
    static inline int NoticeFlag = 10;
  };
};

}  // namespace configs

// The two server calls of every challenge and battle. Each call's callbacks (and the
// simulation's info) are bound to that call: two calls in flight each reach their own caller;
// the fields only name the latest. Neither answer is cached. A failure runs the default
// handling, then the failure callback, whose exception (the buttons' way to stop) is dropped.
namespace repositories::challenges {

class ChallengeMatchConfigRepository : public RepositoryBase<ChallengeMatchConfigRepository> {
 public:
  static constexpr std::string_view Multiplayer = "MULTIPLAYER";
  static constexpr std::string_view Oneplayer = "ONEPLAYER";
  using Ok = std::function<void(const objects::ObjChallengeConfig&)>;
  using Ko = std::function<void()>;

  // POST "/v1/user/v2/challenge/configuration": "type", then "teamId" (empty when unset).
  void GetMatchConfig(const ServerConexion::request::posts::ObjPostChallengeMatchConfig& body,
                      Ok callbackOk, Ko callbackKo);
  // "objectives", "rewards", "costs", "userTeam", "opponentTeam" and "opponentLastSimulated"
  // may be null but must be there (MissingValueException otherwise).
  static objects::ObjChallengeConfig FillMatchConfig(const engine::json::Node& config);

  Ok CallbackOk;
  Ko CallbackKo;
};

class SimulateChallengeRepository : public RepositoryBase<SimulateChallengeRepository> {
 public:
  static constexpr std::string_view ChallengeTypeMultiplayer = "MULTIPLAYER";
  static constexpr std::string_view ChallengeTypeRevenge = "REVENGE";
  static constexpr std::string_view ChallengeTypeOnePlayer = "ONEPLAYER";
  static constexpr std::string_view RegularSeason = "REGULARSEASON";
  using Ok = std::function<void(const objects::ObjChallengeSimulated&)>;
  using Ko = std::function<void()>;

  // POST "/v1/user/v1/challenge/simulation"; a "REGULARSEASON" answer is not read (an empty
  // result).
  void RunSimulation(const objects::ObjSimulationTeamInfo& info, Ok callbackOk, Ko callbackKo);
  static ServerConexion::request::posts::ObjPostChallengeSimulation SetForm(
      const objects::ObjSimulationTeamInfo& info);
  static objects::ObjChallengeSimulated FillMatchSimulated(const engine::json::Node& result);

  objects::ObjSimulationTeamInfo _objPostSimulationInfo;
  Ok CallbackSimulationOk;
  Ko CallbackSimulationKo;
};

}  // namespace repositories::challenges
