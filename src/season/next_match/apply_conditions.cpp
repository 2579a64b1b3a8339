/*
 * Spends one kind of condition item across a line-up by sending a request per player in need and
 * joining the answers through a shared counter. Needs picks the players and amounts, Apply sends
 * each treatment through ApplyPlayerTreatment, and the last answer to arrive runs Finish, which
 * sets the applied flag, asks for the roster again and reports to the caller. The counter and the
 * success flag are plain values without a lock, so the answers must not run at the same time on
 * different threads.
 */
#include "season/next_match/apply_conditions.h"

#include <memory>
#include <string>
#include <utility>

#include "season/next_match/preparation.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/team_repository.h"
#include "team/server/loaders.h"
#include "training/repositories/condition_items_repository.h"

namespace Views::regularSeason {
namespace {

using repositories::conditionItems::ConditionItemsRepository;

// State of one Apply call, shared by its callbacks and kept alive by them. The kind is an owned
// copy because the caller's string_view may be gone when an answer arrives.
struct Pass {
  std::string kind;
  int pending = 0;
  bool allOk = true;
  ApplyConditions::Done done;
};

// Also reached directly when nobody needs anything: allOk still has its initial true then, so the
// flag is set although nothing was sent.
void Finish(const std::shared_ptr<Pass>& pass) {
  if (pass->allOk) {
    if (pass->kind == ConditionItemsRepository::TypeInjuries)
      AppliedConditions::InjuriesApplied = true;
    if (pass->kind == ConditionItemsRepository::TypeMorales)
      AppliedConditions::MoralesApplied = true;
    if (pass->kind == ConditionItemsRepository::TypeRests) AppliedConditions::RestsApplied = true;
  }
  using repositories::ServerConexion::ServerDataRepository;
  // Asked for after a partial failure too, since some players may have been treated before another
  // was refused.
  ServerDataRepository::Make<repositories::ServerConexion::ServerDataRosterRepository>()
      ->GetFromServer(false);
  if (pass->done) pass->done(pass->allOk);
}

}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> ApplyConditions::Needs(
    std::string_view kind, const std::vector<std::int32_t>& lineUpIds) {
  auto& items = ConditionItemsRepository::Instance();
  auto& team = repositories::team::TeamRepository::Instance();
  std::vector<std::pair<std::int32_t, std::int32_t>> needs;
  for (std::int32_t id : lineUpIds) {
    if (id <= 0 || !team.IsInRoster(id)) continue;
    const std::int32_t n =
        kind == ConditionItemsRepository::TypeInjuries  ? items.GetInjuriesNeededForPlayer(id)
        : kind == ConditionItemsRepository::TypeMorales ? items.GetMoralesNeededForPlayer(id)
                                                        : items.GetRestsNeededForPlayer(id);
    if (n > 0) needs.emplace_back(id, n);
  }
  return needs;
}

void ApplyConditions::Apply(std::string_view kind, const std::vector<std::int32_t>& lineUpIds,
                            Done done) {
  auto pass = std::make_shared<Pass>();
  pass->kind = std::string(kind);
  pass->done = std::move(done);
  const auto needs = Needs(kind, lineUpIds);
  if (needs.empty()) {
    Finish(pass);
    return;
  }
  // The full count is set before the first request goes out. Were it raised step by step, an
  // answer arriving inside the loop could bring it to 0 and run Finish early. With three players
  // it starts at 3, and the third answer finishes the pass.
  pass->pending = static_cast<int>(needs.size());
  for (const auto& [id, n] : needs) {
    const bool injuries = kind == ConditionItemsRepository::TypeInjuries;
    const bool morales = kind == ConditionItemsRepository::TypeMorales;
    const bool rests = kind == ConditionItemsRepository::TypeRests;
    const std::int32_t player = id;
    ApplyPlayerTreatment(
        id, rests ? n : 0, morales ? n : 0, injuries ? n : 0,
        [pass, player] {
          auto& items = ConditionItemsRepository::Instance();
          if (pass->kind == ConditionItemsRepository::TypeInjuries)
            items.SetLocallyPlayerInjuriesAsPerfect(player);
          if (pass->kind == ConditionItemsRepository::TypeMorales)
            items.SetLocallyPlayerMoralesAsPerfect(player);
          if (pass->kind == ConditionItemsRepository::TypeRests)
            items.SetLocallyPlayerRestAsPerfect(player);
          if (--pass->pending == 0) Finish(pass);
        },
        [pass] {
          pass->allOk = false;
          if (--pass->pending == 0) Finish(pass);
        });
  }
}

bool ApplyConditions::ApplyPlayerTreatment(std::int32_t playerId, std::int32_t rests,
                                           std::int32_t morales, std::int32_t injuries,
                                           std::function<void()> ok, std::function<void()> ko) {
  // Neither callback runs on this path, so a caller that counts answers must not rely on one here.
  if (rests <= 0 && morales <= 0 && injuries <= 0) return false;
  repositories::conditionItems::objects::ObjConditionsToHire hire;
  hire.PlayersId = playerId;
  hire.Injuries = injuries;
  hire.Morales = morales;
  hire.Rests = rests;
  ConditionItemsRepository::Instance().ApplyItemsToPlayer(
      hire,
      [ok = std::move(ok)](const auto&) {
        if (ok) ok();
      },
      std::move(ko));
  return true;
}

}  // namespace Views::regularSeason
