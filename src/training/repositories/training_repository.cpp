/*
 * Serves training data from the shared App slots and buys trainings. Reads go through
 * TrainingFiller on each call, and the block queries all narrow the list built by
 * GetTrainingBlocks. A purchase is handled by a BuyTraining object that keeps the two callbacks
 * until the answer comes. On success the returned player replaces his entry in App::Roster before
 * the caller is told, so roster reads made from the callback already use the new data.
 */
#include "training/repositories/training_repository.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/loaders/server_error_policy.h"
#include "team/repositories/player_filled.h"
#include "training/repositories/training_filler.h"
#include "training/repositories/user_facilities_repository.h"

namespace repositories::gym {

std::vector<objects::ObjTrainingPlayers> TrainingRepository::GetAll() {
  std::vector<objects::ObjTrainingPlayers> players;
  const engine::json::Node& roster = core::App::Roster;
  if (!roster || !roster->IsArray()) return players;
  // Keeps one record per roster entry in roster order; a player without training data still gets a
  // record, so positions match the roster's.
  for (const auto& player : roster->Elements())
    players.push_back(TrainingFiller::FillObject(player));
  return players;
}

std::vector<objects::ObjTrainingPlayers> TrainingRepository::GetTrainingPlayers() {
  std::vector<objects::ObjTrainingPlayers> trained;
  for (auto& player : GetAll()) {
    // Selects the players whose flag is false. A flag that could not be read is also false, so
    // such a player is included.
    if (!player.IsAvailableToTrain) trained.push_back(std::move(player));
  }
  return trained;
}

std::vector<TrainingRepository::StatPair> TrainingRepository::GetPlayerStatsOrdered(
    const players::objects::ObjPlayer& player) {
  const auto& stats = player.PlayerTrainings.TrainingStats;
  // No statistics gives an empty list rather than twelve zero entries.
  if (!stats) return {};
  // Minutes are left out: twelve of the thirteen statistics take part in the ranking.
  std::vector<StatPair> ordered{{"fieldGoalsMade", stats->Fgm}, {"fieldGoalsAttempted", stats->Fga},
                                {"3pmGoalsMade", stats->Fg3Pm}, {"3pmGoalsAttempted", stats->Fg3Pa},
                                {"ftMade", stats->Ftm},         {"ftAttempted", stats->Fta},
                                {"offRebound", stats->Ofreb},   {"defRebounds", stats->Defreb},
                                {"assist", stats->Ast},         {"gameSteals", stats->Stl},
                                {"blocks", stats->Blk},         {"faults", stats->Pf}};
  std::stable_sort(ordered.begin(), ordered.end(), [](const StatPair& a, const StatPair& b) {
    return a.second.StatLevel < b.second.StatLevel;
  });
  // Reversing the ascending order puts the highest level first, and also turns ties around: with
  // Fgm 5, Fga 5 and Ast 7 the result is Ast, Fga, Fgm. Sorting in descending order directly would
  // put Fgm before Fga.
  std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

std::vector<objects::ObjTrainingBlocks> TrainingRepository::GetTrainingBlocks() {
  std::vector<objects::ObjTrainingBlocks> blocks;
  const engine::json::Node& all = core::App::TrainingBlocks;
  if (!all || !all->IsArray()) return blocks;
  for (const auto& block : all->Elements()) {
    // The try sits inside the loop so that one unreadable block costs only itself and not the rest
    // of the list.
    try {
      blocks.push_back(TrainingFiller::FillTrainingBlocks(block));
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("training block left out: ") + e.what());
    }
  }
  return blocks;
}

std::vector<objects::ObjTrainingBlocks> TrainingRepository::GetLevelBlocks(
    std::int32_t coachLevel) {
  auto blocks = GetTrainingBlocks();
  // Keeps the exact level, not the levels up to it: a coach at 3 gets no blocks of level 1 or 2.
  std::erase_if(blocks, [coachLevel](const auto& b) { return b.Level != coachLevel; });
  return blocks;
}

std::vector<objects::ObjTrainingBlocks> TrainingRepository::GetCoachLevelBlocks() {
  try {
    return GetLevelBlocks(
        facilities::UserFacilitiesRepository::Instance().GetFacilityStatus("coach").Level);
  } catch (const std::exception& e) {
    // An unreadable coach level gives the same empty list as a level without blocks; only the log
    // tells them apart.
    engine::LogWarning(std::string("coach level: ") + e.what());
    return {};
  }
}

std::optional<objects::ObjTrainingBlocks> TrainingRepository::GetTraining(std::int32_t trainingId) {
  // Returns the first block with the id. One that GetTrainingBlocks left out as unreadable cannot
  // be found here.
  for (auto& block : GetTrainingBlocks())
    if (block.TrainingId == trainingId) return std::move(block);
  return std::nullopt;
}

void TrainingRepository::BuyPlayerTraining(const ObjPostApplyTraining& body,
                                           BuyTrainingOk callbackOk, BuyTrainingKo callbackKo) {
  BuyTraining::BuyPlayerTraining(body, std::move(callbackOk), std::move(callbackKo));
}

void BuyTraining::BuyPlayerTraining(const ObjPostApplyTraining& body, BuyTrainingOk callbackOk,
                                    BuyTrainingKo callbackKo) {
  // Shared by both handlers below, so the callbacks outlive this static call and last as long as
  // either handler does.
  auto purchase = std::make_shared<BuyTraining>();
  purchase->CallbackBuyTrainingOk = std::move(callbackOk);
  purchase->CallbackBuyTrainingKo = std::move(callbackKo);
  using ServerConexion::CustomServerData;
  auto call = ServerConexion::ServerDataRepository::Make<CustomServerData>();
  call->SetUrlName(::configs::Urls::TrainingPlayers());
  call->SetForm(body.GetWwwForm());
  call->SetRequestOk([purchase](const engine::json::Node& answer) { purchase->RequestOk(answer); });
  call->SetRequestKo([purchase](const engine::json::Node&, const ServerConexion::ObjError&) {
    purchase->RequestKo();
  });
  call->PostToServerGetJson(false);
}

void BuyTraining::RequestOk(const engine::json::Node& answer) {
  using core::utilities::JsonHelper;
  const engine::json::Node result = JsonHelper::GetData(answer, "result");
  std::optional<players::objects::ObjPlayer> player;
  try {
    // A result that is missing or not an object leaves the player empty without a warning, and is
    // then handled like one that raised.
    if (result && result->IsObject()) player = players::PlayerFilled::FillPlayerData(result);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("trained player does not read: ") + e.what());
  }
  // Nothing is replaced with what cannot be read: the roster keeps the player as he was, and
  // the answer takes the failure road of a refusal (overlay closed, one error pop-up).
  if (!player) {
    // The request itself succeeded, so the default failure handling has not run and is called here
    // by hand, before the caller's own failure callback.
    ServerConexion::ServerErrorPolicy::Current().DefaultRequestKo(
        ServerConexion::ObjError{0, "Answer without a trained player",
                                 engine::net::UrlPathFromV1(::configs::Urls::TrainingPlayers())});
    RequestKo();
    return;
  }
  const engine::json::Node& roster = core::App::Roster;
  if (roster && roster->IsArray()) {
    // Goes by index because SetAt needs the position. The loop does not stop at a match, so each
    // entry with this id is replaced, and the raw answer node is stored rather than the parsed
    // player.
    for (std::size_t i = 0; i < roster->Elements().size(); ++i) {
      if (JsonHelper::GetInt(roster->At(i), "players_id", 0) == player->PlayersId)
        roster->SetAt(i, result);
    }
  }
  // Runs even when there was no roster to update.
  if (CallbackBuyTrainingOk) CallbackBuyTrainingOk(*player);
}

// Reached from a failed request and from an answer without a readable player; the caller cannot
// tell which.
void BuyTraining::RequestKo() {
  if (CallbackBuyTrainingKo) CallbackBuyTrainingKo();
}

}  // namespace repositories::gym
