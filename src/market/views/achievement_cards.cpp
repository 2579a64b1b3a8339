/*
 * Fills the achievement and task cards from repository records. A card's Load resolves its view
 * handle, then writes labels, image, button and progress bar, passing over any part whose handle
 * is empty. The kind tests on a reward decide both its wording and its icon, so the text and icon
 * builders rest on the same four answers. Claim and discard buttons carry an action filled with
 * the record's ids, and the task actions come back through ReloadTasksTab, which loads the list
 * anew. A locked task gets a countdown card, which calls RefreshView when the time is up.
 */
#include "market/views/achievement_cards.h"

#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "market/actions/reward_buttons.h"
#include "season/redirects/load_go_to_from_url.h"
#include "team/views/team_card.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/ui_links.h"

namespace Views::team {

namespace {

using ::core::links::Translate;
using ::core::utilities::VarHelper;
using repositories::achievements::AchievementsRepository;
using repositories::achievements::objects::ObjAchievement;
using repositories::tasks::objects::ObjTask;

void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void Paint(const engine::Handle<engine::Label>& label, configs::Rgba8 colour) {
  if (engine::Label* l = label.Get()) l->color = ::core::utilities::ColorHelper::ToColor(colour);
}

void Show(engine::Object* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Works on a copy, so the reward's own text keeps its case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = engine::AsciiLower(c);
  return out;
}

// The kind tests read the code tables of the store; without them a kind is unknown.
template <class Test>
bool Safely(Test test) {
  // A failed read counts as "not this kind", so the rest of the card is still filled. If no other
  // kind matches either, GetRewardName falls back to "updateToSeeReward" and RewardIconName keeps
  // "CoinIcon".
  try {
    return test();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("rewards: reward kind unknown: ") + e.what());
    return false;
  }
}

// The reload of the daily-tasks tab through the open team card.
void ReloadTasksTab() {
  ::core::ViewBase* view = ::core::links::CurrentView();
  // The card is looked up when the action calls back, not when the button is built. By then
  // another view may be open, and in that case nothing is reloaded.
  if (auto* card = view != nullptr ? view->GetObject().GetBehaviour<TeamCard>() : nullptr)
    card->LoadTasks();
}

// The sprite depends on the state as well as the id, so a state change needs a new call. Without
// an image handle the repository is not asked at all.
void SetImage(const engine::Handle<engine::Image>& image, const ObjAchievement& a) {
  engine::Image* picture = image.Get();
  if (picture == nullptr) return;
  picture->SetSprite(
      AchievementsRepository::GetAchievementImage(a.AchievementId, a.AchievementState));
  picture->GetObject().SetActive(true);
}

}  // namespace

std::string AchievementsPrefabBase::LabelKey(std::string_view code, bool reward,
                                             std::string_view end) {
  // An empty code leaves the general key: "taskTitle" for a task title, "rewardText" for a reward
  // description.
  std::string key = reward ? "reward" : "task";
  if (!code.empty()) key += VarHelper::FirstCharToUpper(code);
  key += end;
  return key;
}

std::string AchievementsPrefabBase::BuildTitleLabel(std::string_view code, bool reward) {
  const std::string key = LabelKey(code, reward, "Title");
  return Translate(key, true);
}

std::string AchievementsPrefabBase::BuildDescriptionLabel(std::string_view code, bool reward) {
  const std::string key = LabelKey(code, reward, "Text");
  return Translate(key, true);
}

// Only Subtype is compared with the known codes; Type plays no part here, unlike in the coin and
// gem tests.
bool AchievementsPrefabBase::IsIntensifier(const ObjReward& reward) {
  return Safely([&] {
    return repositories::trainings::IntensifiersRepository::Instance().IsCodeIntensifier(
        reward.Subtype);
  });
}

bool AchievementsPrefabBase::IsWarmUp(const ObjReward& reward) {
  return Safely([&] {
    return repositories::trainings::WarmUpsRepository::Instance().IsCodeWarmUp(reward.Subtype);
  });
}

bool AchievementsPrefabBase::IsCoins(const ObjReward& reward) {
  return Lower(reward.Type) == "economy" && Lower(reward.Subtype) == "coins";
}

// Gems are the subtype "bills" in the data, while their label keys and icon name say gem. Type and
// Subtype must both match, in whatever letter case.
bool AchievementsPrefabBase::IsGems(const ObjReward& reward) {
  return Lower(reward.Type) == "economy" && Lower(reward.Subtype) == "bills";
}

std::string AchievementsPrefabBase::GetRewardTextByType(bool flag, const ObjReward& reward,
                                                        std::string_view textKey,
                                                        std::string_view singularKey,
                                                        std::string_view pluralKey) {
  if (!flag) return {};
  // The limit is 2, so amounts of 0 and 1 take the singular key: a reward of 1 with "coin" gives
  // "1 " and the translated "coin", a reward of 5 uses "coins".
  std::string part = VarHelper::ToFormatNumber(reward.Reward) + " " +
                     Translate(reward.Reward < 2 ? singularKey : pluralKey, true);
  if (!textKey.empty()) part += " " + Translate(textKey, true);
  return part;
}

std::string AchievementsPrefabBase::GetRewardName(const ObjReward& reward) {
  const std::string title = reward.Subtype + "Title";
  // A part whose kind does not apply is empty, so a reward of one kind ends up with just that
  // kind's text. Coins and gems pass an empty text key because the amount and unit say it all; the
  // other two add the translated title of their Subtype.
  std::string name =
      GetRewardTextByType(IsIntensifier(reward), reward, title, "intensifier", "intensifiers") +
      GetRewardTextByType(IsWarmUp(reward), reward, title, "warmUp", "warmUps") +
      GetRewardTextByType(IsCoins(reward), reward, "", "coin", "coins") +
      GetRewardTextByType(IsGems(reward), reward, "", "gem", "gems");
  return name.empty() ? Translate("updateToSeeReward", true) : name;
}

std::string AchievementsPrefabBase::RewardIconName(const ObjReward& reward) {
  // The coin icon is the default, so it stands for coins and for an unknown kind alike. The gem
  // test comes last and overrides what the earlier test chose.
  std::string name = "CoinIcon";
  if (IsIntensifier(reward) || IsWarmUp(reward))
    name = VarHelper::FindTextValue(reward.Img, configs::IntensifiersWarmUps::IconsNames);
  if (IsGems(reward)) name = "GemIcon";
  return name;
}

std::string AchievementsPrefabBase::BuildRewardIcon(const std::vector<std::string>& spriteIcons,
                                                    const ObjReward& reward) {
  const std::string name = RewardIconName(reward);
  // The icon lookup for an intensifier or warm-up can yield an empty name, which must not be
  // matched against the references.
  if (name.empty()) return {};
  for (const std::string& ref : spriteIcons) {
    const auto hash = ref.find('#');
    // Only the part after the first '#' is compared, but the whole reference is returned: for
    // "sheet#GemIcon" the name "GemIcon" matches and "sheet#GemIcon" comes back. A reference
    // without '#' is compared in full. Both branches are views into ref, so no temporary string is
    // left dangling.
    const std::string_view sprite =
        hash == std::string::npos ? std::string_view(ref) : std::string_view(ref).substr(hash + 1);
    if (sprite == name) return ref;
  }
  return {};
}

std::int64_t AchievementsPrefabBase::StepsPercent(std::int32_t current, std::int32_t total) {
  // Without a total there is nothing to fill (and nothing to divide by).
  if (total <= 0) return 0;
  return Views::ProgressBar::Percentage(current, total);
}

std::string AchievementsPrefabBase::StepsLabel(std::int32_t current, std::int32_t total) {
  return VarHelper::ToFormatNumber(current) + "/" + VarHelper::ToFormatNumber(total);
}

namespace {

void SetRewardFields(viewsObj::ObjViewRewardBase& view, const std::string& rewardText,
                     const std::string& rewardValue, const AchievementsPrefabBase::ObjReward& r) {
  Write(view.RewardText, rewardText);
  Write(view.RewardValue, rewardValue);
  if (engine::Image* icon = view.RewardIcon.Get()) {
    // Held in a named string because SetSprite gets only a view of it. It is empty when no sprite
    // matches.
    const std::string ref = AchievementsPrefabBase::BuildRewardIcon(view.SpriteIcons, r);
    icon->SetSprite(std::string_view(ref));
  }
}

void FillBar(viewsObj::ObjViewRewardBase& view, std::int64_t percent, const std::string& label) {
  Views::ProgressBar* bar = view.ProgressBar.Get();
  if (bar == nullptr) return;
  // Load hides the bar in other states, so it has to be switched on again when a card is loaded
  // anew.
  bar->GetObject().SetActive(true);
  Views::ProgressBar::SetWidth(percent, bar->FilledImage());
  bar->SetText(label);
}

}  // namespace

void AchievementPrefab::Load(
    const repositories::achievements::objects::ObjAchievement& achievement) {
  // The record is stored before the view is looked up, so it is available even on a card without a
  // view.
  ObjAchievement = achievement;
  viewsObj::ObjViewAchievement* view = ObjViewAchievement.Get();
  if (view == nullptr) return;
  SetImage(view->Image, achievement);
  Write(view->Title, achievement.Name);
  Write(view->Description, achievement.Description);
  // The reward branch reads RewardToCollect without testing it, so it relies on HasReward being
  // true only when one is set. The claim button and the progress bar exclude each other: this flag
  // shows one and hides the other.
  const bool waiting = AchievementsRepository::HasReward(achievement);
  engine::Object* claim = view->ReclaimButton.Get();
  if (waiting) {
    if (auto* bar = view->ProgressBar.Get()) bar->GetObject().SetActive(false);
    if (claim != nullptr) {
      // Get-or-add lets a second Load on the same card reuse the button instead of stacking
      // another.
      auto* button = claim->GetOrAddBehaviour<::core::buttons::CustomButton>();
      button->Load("claimReward", configs::Colors::GreenBtn, true);
      auto* action = button->SetAction<Actions::team::ReclaimReward>();
      action->EnableLoading = true;
      action->UsersRewardsId = achievement.RewardToCollect->UsersRewardsId;
      action->OriginType =
          std::string(repositories::rewards::RewardsRepository::RewardAchievementType);
      claim->SetActive(true);
    }
  } else {
    Show(claim, false);
  }
  // A missing reward becomes a default one, so the fields below need no test of their own. An
  // empty Code writes an empty label rather than looking up an empty key.
  const ObjReward reward = achievement.Reward.value_or(ObjReward{});
  SetRewardFields(*view, reward.Code.empty() ? std::string() : Translate(reward.Code, true),
                  VarHelper::ToFormatNumber(reward.Reward), reward);
  Write(view->XperienceValue, std::to_string(achievement.ExperiencePoints));
  if (!waiting)
    FillBar(*view, StepsPercent(achievement.CurrentSteps, achievement.TotalSteps),
            StepsLabel(achievement.CurrentSteps, achievement.TotalSteps));
}

// These cards show only image, title and description; the reward and progress fields of the shared
// base view are not written.
void MyAchievementPrefab::Load(
    const repositories::achievements::objects::ObjAchievement& achievement) {
  ObjAchievement = achievement;
  viewsObj::ObjViewMyAchievement* view = ObjViewMyAchievement.Get();
  if (view == nullptr) return;
  SetImage(view->Image, achievement);
  Write(view->Title, achievement.Name);
  Write(view->Description, achievement.Description);
}

// The daily-tasks tab counts its badge with this test, so it must stay in step with the claim
// branch of Load.
bool TaskBlockPrefab::OffersClaim(const ObjTask& task) {
  return task.RewardToCollect &&
         task.Status != repositories::tasks::TasksRepository::TaskStatusFail;
}

void TaskBlockPrefab::Load(const ObjTask& task) {
  viewsObj::ObjViewTaskBlock* view = ObjViewTaskBlock.Get();
  if (view == nullptr) return;
  const bool failed = task.Status == repositories::tasks::TasksRepository::TaskStatusFail;
  if (engine::Object* holder = view->ButtonContainer.Get()) {
    auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButton>();
    // Failure is tested first: a failed task that still has a reward waiting gets the discard
    // button, not the claim button.
    if (failed) {
      button->Load("discard", configs::Colors::RedButton, true);
      auto* discard = button->SetAction<Actions::team::DiscardTask>();
      discard->EnableLoading = true;
      discard->UsersTasksId = task.UsersTasksId;
      // A free function without a card pointer, so it does not depend on this card still existing
      // when the answer arrives.
      discard->CallAction = ReloadTasksTab;
    } else if (!task.RewardToCollect) {
      button->Load("go", configs::Colors::BlueLocalTeam, true);
      // The redirect goes on the inner button object if there is one, else on the container
      // itself.
      engine::Object* target = button->Btn ? button->Btn.Get() : holder;
      target->GetOrAddBehaviour<redirectsUrl::LoadGoToFromUrl>()->AddGoTo(task.Url);
    } else {
      button->Load("claimReward", configs::Colors::GreenBtn, true);
      auto* claim = button->SetAction<Actions::team::ReclaimTaskReward>();
      claim->EnableLoading = true;
      claim->UsersRewardsId = task.RewardToCollect->UsersRewardsId;
      claim->CallAction = ReloadTasksTab;
    }
  }
  Write(view->Title, BuildTitleLabel(task.Code));
  Paint(view->Title, configs::Colors::BlueLocalTeam);
  Write(view->Description, BuildDescriptionLabel(task.Code));
  // Each branch sets the overlay, the failed text and the bar, so a card can be loaded again after
  // its task changed state.
  if (failed) {
    if (auto* bar = view->ProgressBar.Get()) bar->GetObject().SetActive(false);
    Write(view->FailedText, Translate("failed", true));
    Paint(view->FailedText, configs::Colors::RedButton);
    if (engine::Label* text = view->FailedText.Get()) text->GetObject().SetActive(true);
    Show(view->FailedTaskOverlay.Get(), true);
  } else {
    const bool waiting = task.RewardToCollect.has_value();
    // A task counts as a single step: 0 and "0/1" while open, 100 and "1/1" once its reward waits.
    FillBar(*view, waiting ? 100 : 0, waiting ? "1/1" : "0/1");
    if (engine::Label* text = view->FailedText.Get()) text->GetObject().SetActive(false);
    Show(view->FailedTaskOverlay.Get(), false);
  }
  SetRewardFields(*view, Translate("reward", true) + ":", GetRewardName(task.Reward), task.Reward);
  Paint(view->RewardValue, configs::Colors::YellowBtn);
}

void TaskCreatingPrefab::Load(const ObjTask& task) {
  viewsObj::ObjViewTaskCreating* view = ObjViewTaskCreating.Get();
  if (view == nullptr) return;
  if (Views::core::RemainingTimeMinified* timer = view->Timer.Get()) {
    timer->SetTexts("timeToUnlockTask");
    timer->SetRemainingTime(task.RemainingTime);
    // The callback holds a plain pointer to this card, so the timer must not outlive it.
    timer->SetActionOnFinished([this](engine::Object* countdown) { OnTimeFinished(countdown); });
  }
}

void TaskCreatingPrefab::OnTimeFinished(engine::Object*) {
  // Read when the time is up, not at Load. Calling an empty std::function would throw, hence the
  // test.
  if (RefreshView) RefreshView();
}

}  // namespace Views::team

ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewRewardBase,
                          "Views.team.viewsObj.ObjViewRewardBase")
ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewAchievement,
                          "Views.team.viewsObj.ObjViewAchievement")
ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewMyAchievement,
                          "Views.team.viewsObj.ObjViewMyAchievement")
ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewTaskBlock,
                          "Views.team.viewsObj.ObjViewTaskBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewTaskCreating,
                          "Views.team.viewsObj.ObjViewTaskCreating")
ENGINE_REGISTER_BEHAVIOUR(Views::team::AchievementPrefab, "Views.team.AchievementPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::MyAchievementPrefab, "Views.team.MyAchievementPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::TaskBlockPrefab, "Views.team.TaskBlockPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::TaskCreatingPrefab, "Views.team.TaskCreatingPrefab")
