#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app_core/repository_base.h"
#include "team/objects/obj_player.h"
#include "training/objects/obj_training_players.h"
#include "training/server/posts.h"

namespace repositories::gym {

using ObjPostApplyTraining = ServerConexion::request::posts::ObjPostApplyTraining;
using BuyTrainingOk = std::function<void(const players::objects::ObjPlayer&)>;
using BuyTrainingKo = std::function<void()>;

// One training purchase: its own callbacks, so that purchases for several players may be
// outstanding at once. It lives until its answer has been handled.
class BuyTraining {
 public:
  BuyTrainingOk CallbackBuyTrainingOk;
  BuyTrainingKo CallbackBuyTrainingKo;

  // Sends POST trainings and returns at once.
  static void BuyPlayerTraining(const ObjPostApplyTraining& body, BuyTrainingOk callbackOk,
                                BuyTrainingKo callbackKo);
  // The answer's "result" replaces every roster entry with its id, then the parsed player goes
  // to the success callback. An answer whose player cannot be read counts as a failure.
  void RequestOk(const engine::json::Node& answer);
  void RequestKo();
};

// The training state of the club's players (App::Roster, read afresh on every call).
class TrainingRepository : public RepositoryBase<TrainingRepository> {
 public:
  using StatPair = std::pair<std::string, objects::ObjStatsStatus>;

  static constexpr const char* TrainingTechnical = "technical";
  static constexpr const char* TypeDaily = "daily";
  static constexpr const char* TrainingBuyTypeCoins = "coins";
  static constexpr const char* TrainingBuyTypeGems = "ingots";

  // Whatever is missing is reloaded, the roster first.
  TrainingRepository() { DependsOn({"Roster", "TrainingBlocks"}); }

  // One per roster entry, in roster order.
  std::vector<objects::ObjTrainingPlayers> GetAll();
  // The players already trained today.
  std::vector<objects::ObjTrainingPlayers> GetTrainingPlayers();
  // The twelve training statistics (minutes left out) under their text keys, highest StatLevel
  // first; among equal levels the later statistic of the table first. Empty for a player
  // without training statistics.
  static std::vector<StatPair> GetPlayerStatsOrdered(const players::objects::ObjPlayer& player);

  // App::TrainingBlocks in server order; a block without its id is left out (logged).
  std::vector<objects::ObjTrainingBlocks> GetTrainingBlocks();
  // The blocks of one coach level, in server order.
  std::vector<objects::ObjTrainingBlocks> GetLevelBlocks(std::int32_t coachLevel);
  // The first block with that id.
  std::optional<objects::ObjTrainingBlocks> GetTraining(std::int32_t trainingId);
  // The blocks of the club's coach level (the facility "coach"); none when it cannot be read.
  std::vector<objects::ObjTrainingBlocks> GetCoachLevelBlocks();
  // A new BuyTraining per call.
  void BuyPlayerTraining(const ObjPostApplyTraining& body, BuyTrainingOk callbackOk,
                         BuyTrainingKo callbackKo);
};

}  // namespace repositories::gym
