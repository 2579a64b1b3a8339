/*
 * Sends reward claims and task discards to the server and updates the screen from the success
 * callbacks. A click handler fills a request body with the card's id, copies whatever the callback
 * will need, and hands both to a repository. After a claim the callback refreshes the header and
 * asks for the affected data again; then the achievement cards are destroyed, or the task tab's
 * own reload runs. Badges are not touched directly: an achievement claim reports its origin to the
 * event dispatcher, whose claim event the badges follow while they are enabled.
 */
#include "market/actions/reward_buttons.h"

#include <exception>

#include "app_core/event_dispatcher.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/server/loaders.h"
#include "engine/behaviour/registry.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "market/repositories/rewards_repository.h"
#include "market/repositories/tasks_repository.h"
#include "market/server/loaders.h"
#include "training/server/loaders.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::team {

namespace {

namespace conexion = repositories::ServerConexion;
namespace posts = conexion::request::posts;

// The cast gives null both when there is no current header and when it is of another type; the
// refresh is skipped in either case.
void RefreshEconomy() {
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->UpdateEconomy();
}

template <class Loader>
void Send() {
  conexion::ServerDataRepository::Make<Loader>()->GetFromServer(false);
}

}  // namespace

void ReclaimReward::UpdateAppsStatus() {
  Send<conexion::ServerDataAchievements>();
  Send<conexion::ServerDataAchievementsDoneCollected>();
  Send<conexion::ServerDataTasks>();
  Send<conexion::ServerDataRewards>();
}

void ReclaimReward::OnClickAction() {
  posts::ObjPostCollectReward body;
  body.UsersRewardsId = UsersRewardsId;
  engine::Object* card = GetObject().Parent();
  // The list the card stands in: an achievement in both lists has a twin with the same claim.
  engine::Handle<engine::Object> list(card != nullptr ? card->Parent() : nullptr);
  // Handles instead of raw pointers, because the card or its list may be gone when the answer
  // comes; Get() then gives null and that step is skipped.
  engine::Handle<engine::Object> own(card);
  // Copied by value: the callback destroys the card, and this button with it, but still needs the
  // id for the twin search and the origin for the event.
  const std::string origin = OriginType;
  const std::int32_t id = UsersRewardsId;
  repositories::rewards::RewardsRepository::Instance().CollectReward(
      body,
      [list, own, origin, id] {
        RefreshEconomy();
        UpdateAppsStatus();
        if (engine::Object* o = own.Get()) engine::Destroy(o);
        if (engine::Object* cards = list.Get()) {
          for (int i = 0; i < cards->ChildCount(); ++i) {
            engine::Object* twin = cards->GetChild(i);
            // The id is kept on the claim button, not on the card, so a card is matched through
            // the button under it. After claiming id 7, a card whose button also holds 7 goes and
            // one holding 8 stays.
            for (ReclaimReward* claim : twin->GetBehavioursInChildren<ReclaimReward>())
              if (claim->UsersRewardsId == id) engine::Destroy(twin);
          }
        }
        ::core::EventDispatcher::OnRewardClaimed(origin);
        ::core::Loading::AddStepCompleted();
      },
      nullptr);
}

void ReclaimTaskReward::OnClickAction() {
  posts::ObjPostCollectReward body;
  body.UsersRewardsId = UsersRewardsId;
  // The tab's reload outlives the card (the reload destroys it).
  std::function<void()> reload = CallAction;
  repositories::rewards::RewardsRepository::Instance().CollectReward(
      body,
      [reload] {
        RefreshEconomy();
        Send<conexion::ServerDataIntensifiersRepository>();
        Send<conexion::ServerDataWarmsUpRepository>();
        Send<conexion::ServerDataAlarmRepository>();
        // Checked because calling an empty std::function throws.
        if (reload) reload();
      },
      nullptr);
}

// Passes no failure callback and refreshes neither header nor configs; the only follow-up to a
// discard is the tab's reload.
void DiscardTask::OnClickAction() {
  posts::ObjPostDiscardTask body;
  body.UsersTasksId = UsersTasksId;
  std::function<void()> reload = CallAction;
  repositories::tasks::TasksRepository::Instance().DiscardTask(body, [reload] {
    if (reload) reload();
  });
}

void OpenTaskScene::TaskOnClick() {
  ::core::SceneHelper::LoadScene(SceneToLoad, false);
}

std::string RewardsAmountHandler::TypeName(int rewardType) {
  // Only 1 gives the task type; 0 and any other number, such as 5, give the achievement type.
  return std::string(rewardType == static_cast<int>(MyType::TASK)
                         ? repositories::rewards::RewardsRepository::RewardTaskType
                         : repositories::rewards::RewardsRepository::RewardAchievementType);
}

void RewardsAmountHandler::OnEnable() {
  ::core::ActionBase::OnEnable();
  ::core::EventDispatcher::ReclaimRewardEvent.Add(
      ::core::Delegate<const std::string&>::Of<&RewardsAmountHandler::SubstractAmount>(this));
}

// Removal builds the delegate anew, so it must name the same method and object as the one added in
// OnEnable.
void RewardsAmountHandler::OnDisable() {
  ::core::EventDispatcher::ReclaimRewardEvent.Remove(
      ::core::Delegate<const std::string&>::Of<&RewardsAmountHandler::SubstractAmount>(this));
  ::core::ActionBase::OnDisable();
}

void RewardsAmountHandler::SubstractAmount(const std::string& rewardType) {
  if (rewardType != TypeName(RewardType)) return;
  engine::Label* label = GetObject().GetBehaviour<engine::Label>();
  if (label == nullptr) return;
  // The label's text is the only store of the count: "3" is read, "2" is written back and the
  // badge stays, while "1" becomes "0" and the badge is hidden.
  const std::int32_t amount = ::core::utilities::Parse::IntParseFast(label->Text()) - 1;
  label->SetText(std::to_string(amount));
  DisableSticker(amount);
}

void RewardsAmountHandler::DisableSticker(std::int32_t amount) {
  if (amount > 0) return;
  // The parent is hidden, so the number disappears together with the badge around it.
  if (engine::Object* badge = GetObject().Parent()) badge->SetActive(false);
}

}  // namespace Actions::team

ENGINE_REGISTER_BEHAVIOUR(Actions::team::ReclaimReward, "Actions.team.ReclaimReward")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ReclaimTaskReward, "Actions.team.ReclaimTaskReward")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::DiscardTask, "Actions.team.DiscardTask")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::OpenTaskScene, "Actions.team.OpenTaskScene")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::RewardsAmountHandler, "Actions.team.RewardsAmountHandler")
