/*
 * Sends the two challenge posts, the match configuration and the simulation, and turns their
 * answers into records for the caller. Each request passes ReadingCall a reader that parses the
 * answer and returns a second function, which delivers the finished record. Parsing therefore ends
 * before the caller's callback can run, and a parse that raises leaves nothing to deliver. For a
 * simulation, RunSimulation first settles the game order and SetForm then flattens the info into
 * the post body.
 */
#include "challenges/repositories/challenge_match_repository.h"

#include <string>
#include <utility>

#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/server/reading_call.h"
#include "game_order/repositories/game_order_repository.h"
#include "season/repositories/game_result_filler.h"
#include "season/repositories/scheduler_repository.h"
#include "server/configs/urls.h"
#include "team/repositories/team_repository.h"

namespace repositories::challenges {

using core::utilities::JsonHelper;
using engine::json::Node;
using ServerConexion::ReadingCall;

namespace {

// A null team becomes a default record, so the team filler is not called with a null node.
team::objects::ObjTeamInfo Team(const Node& team) {
  return team ? team::TeamInfoFiller::FillData(team) : team::objects::ObjTeamInfo{};
}

}  // namespace

void ChallengeMatchConfigRepository::GetMatchConfig(
    const ServerConexion::request::posts::ObjPostChallengeMatchConfig& body, Ok callbackOk,
    Ko callbackKo) {
  // The fields take copies first because both parameters are moved into the request below;
  // assigning them afterwards would store emptied functions.
  CallbackOk = callbackOk;
  CallbackKo = callbackKo;
  ReadingCall::Post(
      configs::Urls::ChallengeConfig(), body.GetWwwForm(),
      [callbackOk = std::move(callbackOk)](const Node& answer) -> std::function<void()> {
        auto config = FillMatchConfig(JsonHelper::Require(answer, "result"));
        // The config moves into the returned function, which owns it and its own copy of the
        // callback, so neither depends on this reader staying alive. An empty callback is skipped.
        return [callbackOk, config = std::move(config)] {
          if (callbackOk) callbackOk(config);
        };
      },
      std::move(callbackKo));
}

objects::ObjChallengeConfig ChallengeMatchConfigRepository::FillMatchConfig(const Node& config) {
  objects::ObjChallengeConfig c;
  c.Level = JsonHelper::GetInt(config, "level", 0);
  c.LevelCode = JsonHelper::GetStrings(config, "levelCode", "");
  c.TotalGames = JsonHelper::GetInt(config, "totalGames", 0);
  c.GamesDone = JsonHelper::GetInt(config, "gamesDone", 0);
  c.OpponentOwnerCoins = JsonHelper::GetInt(config, "opponentOwnerCoins", 0);
  c.Goals = ChallengeFiller::FillGoals(ChallengeFiller::Direct(config, "objectives"));
  c.Rewards = ChallengeFiller::FillRewards(ChallengeFiller::Direct(config, "rewards"));
  c.Costs = ChallengeFiller::FillCosts(ChallengeFiller::Direct(config, "costs"));
  c.UserTeam = Team(ChallengeFiller::Direct(config, "userTeam"));
  c.OpponentTeam = Team(ChallengeFiller::Direct(config, "opponentTeam"));
  // A null value leaves OpponentMatches as it was constructed; a missing key has already raised
  // inside Direct.
  if (const Node matches = ChallengeFiller::Direct(config, "opponentLastSimulated"))
    scheduler::SchedulerNextGame::FillOpponentMatches(matches, c.OpponentMatches);
  return c;
}

ServerConexion::request::posts::ObjPostChallengeSimulation SimulateChallengeRepository::SetForm(
    const objects::ObjSimulationTeamInfo& info) {
  ServerConexion::request::posts::ObjPostChallengeSimulation body;
  const auto& order = info.ObjPostSaveGameOrder;
  body.Type = info.ChallengeType;
  body.TeamId = info.OpponentTeamId;
  body.SchedulerCentralId = order.SchedulerCentralId;
  body.Shooter1 = order.Shooter1;
  body.Shooter2 = order.Shooter2;
  body.Shooter3 = order.Shooter3;
  body.Ofensive = order.Ofensive;
  body.Speed = order.Speed;
  body.Trap = order.Trap;
  body.Presure = order.Presure;
  body.PlayerPosition = order.PlayerPosition;
  // One position ties the two entries of a warm-up together, so it grows once per item, after both
  // are added. Two items give four entries: 0 "code", 0 "number", 1 "code", 1 "number". Amounts
  // travel as text.
  std::int32_t position = 0;
  for (const auto& item : info.AllSelectedWarmUps) {
    body.WarmUp.emplace_back(position, "code", item.Code);
    body.WarmUp.emplace_back(position, "number", std::to_string(item.Amount));
    ++position;
  }
  return body;
}

void SimulateChallengeRepository::RunSimulation(const objects::ObjSimulationTeamInfo& info,
                                                Ok callbackOk, Ko callbackKo) {
  // The work is done on a copy because the game order may be replaced below, and the caller's info
  // is const. The replacement has to come before SetForm, which reads the order from this field
  // while the post is being built; a later call that overwrites the field cannot change a body
  // already built.
  _objPostSimulationInfo = info;
  // These kinds have no game order of their own for the match: the club's default one plays.
  if (info.ChallengeType == ChallengeTypeMultiplayer || info.ChallengeType == ChallengeTypeRevenge)
    _objPostSimulationInfo.ObjPostSaveGameOrder = gameOrder::GameOrderRepository::GetObjToPost(
        gameOrder::GameOrderRepository::Instance().GetGameOrder());
  CallbackSimulationOk = callbackOk;
  CallbackSimulationKo = callbackKo;
  // Worked out now and captured as a plain bool, since info is a reference that may be gone when
  // the answer arrives.
  const bool readAnswer = info.ChallengeType != RegularSeason;
  ReadingCall::Post(
      configs::Urls::ChallengeSimulation(), SetForm(_objPostSimulationInfo).GetWwwForm(),
      [readAnswer,
       callbackOk = std::move(callbackOk)](const Node& answer) -> std::function<void()> {
        objects::ObjChallengeSimulated result;
        // When the answer is not read, "result" is not required either, and the callback still
        // runs with the default record.
        if (readAnswer) result = FillMatchSimulated(JsonHelper::Require(answer, "result"));
        return [callbackOk, result = std::move(result)] {
          if (callbackOk) callbackOk(result);
        };
      },
      std::move(callbackKo));
}

// Members are read with GetData and not with Direct, so this method does not insist on their
// presence as FillMatchConfig does. Null lists become empty ones, and a null summary or
// play-by-play leaves that part of the record at its default.
objects::ObjChallengeSimulated SimulateChallengeRepository::FillMatchSimulated(const Node& result) {
  objects::ObjChallengeSimulated s;
  s.CoinsStolen = JsonHelper::GetInt(result, "coinsStolen", 0);
  s.Type = JsonHelper::GetStrings(result, "type", "");
  s.Goals = ChallengeFiller::FillGoals(JsonHelper::GetData(result, "objectives"));
  s.Rewards = ChallengeFiller::FillRewards(JsonHelper::GetData(result, "rewards"));
  s.Costs = ChallengeFiller::FillCosts(JsonHelper::GetData(result, "costs"));
  s.ItemsSpents = ChallengeFiller::FillItemsSpent(JsonHelper::GetData(result, "itemsSpent"));
  if (Node summary = JsonHelper::GetData(result, "summary"))
    s.GameSumary = regularSeason::GameResultFiller::FillSummary(summary);
  if (Node plays = JsonHelper::GetData(result, "playByPlay"))
    s.PlayByPlay = regularSeason::GamePlayByPlayFiller::FillGamePlayByPlayList(plays);
  return s;
}

}  // namespace repositories::challenges
