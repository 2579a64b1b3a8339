/*
 * Turns reward JSON into records, counts the rewards of achievements and tasks, and posts the
 * request that collects one. Achievement rewards are read from App::Rewards on every call, task
 * rewards from the tasks repository. The reader prefers defaults to failures, so one odd value
 * does not cost the whole list. Collecting changes neither source here; what follows is up to the
 * caller's callbacks.
 */
#include "market/repositories/rewards_repository.h"

#include <exception>
#include <memory>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "market/repositories/tasks_repository.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "server/loaders/server_error_policy.h"

namespace repositories::rewards {

using core::utilities::JsonHelper;
using engine::json::Kind;
using engine::json::Node;

// Brings each accepted kind to text first, so that one parser decides what counts as a number.
// Booleans, arrays and objects end in the default case as 0.
std::int32_t RewardsFiller::ReadAmount(const Node& value) {
  if (!value) return 0;
  std::string text;
  switch (value->GetKind()) {
    case Kind::Text:
      text = value->AsText();
      break;
    case Kind::Int32:
    case Kind::Int64:
      text = std::to_string(value->AsInt64());
      break;
    case Kind::Real:
      // The JSON writer is used because std::to_string would pad a real to six decimals, turning
      // 2.5 into 2.500000.
      text = engine::json::Write(value);
      break;
    default:
      return 0;
  }
  return core::utilities::VarHelper::ToIntFormatNumber(text);
}

objects::ObjReward RewardsFiller::FillTaskReward(const Node& reward) {
  objects::ObjReward out;
  if (!reward || !reward->IsObject()) return out;
  // Texts of another kind (a number for a code) read as their JSON text rather than failing
  // the whole list.
  auto text = [&reward](std::string_view key) {
    const Node v = JsonHelper::GetData(reward, key);
    if (!v) return std::string();
    return v->IsText() ? v->AsText() : engine::json::Write(v);
  };
  out.OriginType = text("originType");
  out.Code = text("code");
  out.Reward = ReadAmount(JsonHelper::GetData(reward, "reward"));
  out.Img = text("img");
  out.Type = text("type");
  out.Subtype = text("subtype");
  return out;
}

std::optional<objects::ObjRewardToCollect> RewardsFiller::FillRewardToCollect(const Node& owner) {
  const Node value = JsonHelper::GetData(owner, "rewardToCollect");
  // Presence carries the meaning here: no value means nothing waits, while a value of any shape,
  // even one that is not an object, gives a record.
  if (!value) return std::nullopt;
  objects::ObjRewardToCollect reward;
  if (value->IsObject()) {
    try {
      reward.UsersRewardsId = JsonHelper::GetInt(value, "usersRewardsId", 0);
    } catch (const std::exception&) {
      // An id that cannot be read becomes 0 and the record is kept, so the owner still counts as
      // having a reward to collect.
      reward.UsersRewardsId = 0;
    }
  }
  return reward;
}

std::vector<objects::ObjReward> RewardsRepository::GetAchievementsRewards() {
  std::vector<objects::ObjReward> out;
  const Node& list = core::App::Rewards;
  if (!list || !list->IsArray()) return out;
  for (const Node& element : list->Elements()) {
    objects::ObjReward reward = RewardsFiller::FillTaskReward(element);
    // The comparison is exact and case-sensitive, so an origin of "achievement" is left out, as is
    // the empty origin of an element that is not an object.
    if (reward.OriginType == RewardAchievementType) out.push_back(std::move(reward));
  }
  return out;
}

// Builds the whole filtered list to get its size; a caller that needs both should take the list
// and count it.
std::int32_t RewardsRepository::CountAchievementsRewards() {
  return static_cast<std::int32_t>(GetAchievementsRewards().size());
}

std::int32_t RewardsRepository::CountTasksRewards() {
  std::int32_t count = 0;
  // Tests whether the record is there, not its id, so a reward with the id 0 counts too.
  for (const auto& task : tasks::TasksRepository::Instance().GetAll())
    count += task.RewardToCollect ? 1 : 0;
  return count;
}

void RewardsRepository::CollectReward(
    const ServerConexion::request::posts::ObjPostCollectReward& body, Action callbackOk,
    Action callbackKo) {
  namespace conexion = ServerConexion;
  auto call = conexion::ServerDataRepository::Make<conexion::CustomServerData>();
  call->SetUrlName(configs::Urls::Rewards());
  call->SetForm(body.GetWwwForm());
  // Each call keeps its own callbacks: two claims in flight each end on their own card.
  call->SetRequestOk([ok = std::move(callbackOk)](const Node&) {
    if (ok) ok();
  });
  call->SetRequestKo([ko = std::move(callbackKo)](const Node&, const conexion::ObjError& error) {
    // The default road has already run (overlay closed, pop-up decided).
    if (!ko) return;
    // An exception from the caller's callback is caught and handed to the error policy together
    // with the server error that led to it, so it does not escape into the code that delivers the
    // answer.
    try {
      ko();
    } catch (const std::exception& e) {
      conexion::ServerErrorPolicy::Current().HandlerFailure(error, e);
    }
  });
  call->PostToServerGetJson(false);
}

}  // namespace repositories::rewards
