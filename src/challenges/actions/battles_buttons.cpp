/*
 * Turns a click on a battle button into a request for that battle's configuration, and the reply
 * into the match-settings wizard. Both search buttons share one helper and differ in the type and
 * in whether a team id is sent. The reply fills the wizard's statics before its scene is loaded.
 * The other two buttons stay on the screen: one toggles a pop-up node, the other runs the callback
 * it was given.
 */
#include "challenges/actions/battles_buttons.h"

#include <memory>
#include <optional>
#include <string>

#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/battle_repository.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "engine/behaviour/registry.h"
#include "game_order/views/match_settings.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/send_to_front.h"

namespace Actions::battles {

using repositories::battles::BattleRepository;
using repositories::challenges::ChallengeMatchConfigRepository;
using repositories::challenges::objects::ObjChallengeConfig;

namespace {

constexpr int kRewardsPopUpOrder = 2;

void AskBattle(std::string_view type, std::optional<std::int32_t> teamId) {
  repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig body;
  body.Type = std::string(type);
  body.TeamId = teamId;
  // `type` is only a view and the reply can come after this call has returned, so the callback
  // captures a string of its own.
  const std::string kind(type);
  ChallengeMatchConfigRepository::Instance().GetMatchConfig(
      body,
      [kind](const ObjChallengeConfig& config) {
        SearchTeamToBattle::GoToMatchSettings(kind, config);
      },
      SearchTeamToBattle::CallbackKo);
}

}  // namespace

void SearchTeamToBattle::OnClickAction() {
  AskBattle(BattleRepository::Battle, std::nullopt);
}

void SearchTeamToBattle::GoToMatchSettings(std::string_view type,
                                           const ObjChallengeConfig& config) {
  using Views::matchSettings::MatchSettings;
  // Both statics are filled before LoadScene so that the wizard finds them on opening; the shared
  // copy outlives the `config` reference.
  MatchSettings::SimulateType = std::string(type);
  MatchSettings::ObjChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
  // The league match's id is left as it is (leaving the wizard resets it) and the load is an
  // ordinary one: a repeat of the load under way changes nothing.
  core::SceneHelper::LoadScene("matchSettings");
  core::Loading::AddStepCompleted();
}

void SearchTeamToBattle::CallbackKo() {
  // Completed before the throw, because nothing after it would run.
  core::Loading::AddStepCompleted();
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

void SearchTeamToBattleRevenge::OnClickAction() {
  AskBattle(BattleRepository::BattleRevenge, TeamIdToRevenge);
}

void ShowRewardInfo::OnClickAction() {
  engine::Object* node = RewardSceneNode.Get();
  if (node == nullptr) return;
  // Kept on the button's own object, so showing and hiding work through the same SendToFront.
  auto* front = GetObject().GetOrAddBehaviour<Views::tutorial::SendToFront>();
  if (node->ActiveSelf()) {
    node->SetActive(false);
    front->SendToBack();
    return;
  }
  node->SetActive(true);
  front->SortinOrder = kRewardsPopUpOrder;
  front->Send(node);
}

void SkipSimulation::OnClickAction() {
  // Calling an empty std::function would throw, so an unset callback makes the click do nothing.
  if (SimulationEnded) SimulationEnded();
}

}  // namespace Actions::battles

ENGINE_REGISTER_BEHAVIOUR(Actions::battles::SearchTeamToBattle,
                          "Actions.battles.SearchTeamToBattle")
ENGINE_REGISTER_BEHAVIOUR(Actions::battles::SearchTeamToBattleRevenge,
                          "Actions.battles.SearchTeamToBattleRevenge")
ENGINE_REGISTER_BEHAVIOUR(Actions::battles::ShowRewardInfo, "Actions.battles.ShowRewardInfo")
ENGINE_REGISTER_BEHAVIOUR(Actions::battles::SkipSimulation, "Actions.battles.SkipSimulation")
