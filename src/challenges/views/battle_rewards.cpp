#include "challenges/views/battle_rewards.h"

#include <exception>

#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/players_market_repository.h"
#include "ui_kit/ui_links.h"

namespace Views::battles {

using namespace repositories::battles::objects;

namespace {

void Write(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

std::int32_t RewardPlayerPrefab::AddStar(std::int32_t value, std::int32_t starValue, float chance) {
  return chance == 0 ? value + starValue : value;
}

std::int32_t RewardPlayerPrefab::ValueToFill(
    const ObjBattleRewardPlayerStarsProbability& c,
    const repositories::playersMarket::objects::ObjMarketConfig& market) {
  std::int32_t value = market.MinRating;
  for (float chance : {c.Stars1, c.Stars2, c.Stars3, c.Stars4, c.Stars5, c.Stars6})
    value = AddStar(value, market.StarValue, chance);
  return value;
}

bool RewardPlayerPrefab::HideIfNoPlayer(const ObjBattleRewardPlayerStarsProbability& c) {
  return c.Stars1 + c.Stars2 + c.Stars3 + c.Stars4 + c.Stars5 + c.Stars6 + c.Stars7 == 0;
}

void RewardPlayerPrefab::Load(const ObjBattleRewardPlayerStarsProbability& chances) {
  GetObject().SetActive(!HideIfNoPlayer(chances));
  auto* view = ObjViewRewardPlayer.Get();
  if (view == nullptr) return;
  Write(view->CentralText, ::core::links::Translate("minimum"));
  auto* stars = view->ProgressStars.Get();
  if (stars == nullptr) return;
  try {
    const auto market = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
    Views::ObjProgressStars2 settings;
    settings.StarWidth = StarWidth;
    settings.IncompleteStarSpace = IncompleteStarSpace;
    settings.BoundMin = market.MinRating;
    settings.BoundMax = market.MaxRating;
    settings.StarValue = market.StarValue;
    settings.AlignLeft = true;
    settings.ValueToFill = ValueToFill(chances, market);
    stars->Load(settings);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("reward player: no market scale: ") + e.what());
  }
}

std::string RewardBoundsPrefab::GetBoundsTexts(const ObjBattleRewardBounds& b) {
  using ::core::utilities::VarHelper;
  if (b.Max == b.Min) return VarHelper::ShortNumber(b.Min);
  return VarHelper::ShortNumber(b.Min) + " - " + VarHelper::ShortNumber(b.Max);
}

bool RewardBoundsPrefab::HideIfNoReward(const ObjBattleRewardBounds& b) {
  return b.Min + b.Max == 0;
}

void RewardBoundsPrefab::Load(const ObjBattleRewardBounds& bounds, std::string_view textKey) {
  GetObject().SetActive(!HideIfNoReward(bounds));
  if (auto* view = ObjViewRewardBounds.Get()) {
    Write(view->Bounds, GetBoundsTexts(bounds));
    Write(view->RewardName, ::core::links::Translate(textKey));
  }
}

bool RewardProtectionPrefab::HideIfNoAlarm(const ObjBattleRewardAlarmProbability& c) {
  return c.Alarm1 + c.Alarm2 + c.Alarm3 + c.Alarm4 == 0;
}

void RewardProtectionPrefab::Load(const ObjBattleRewardAlarmProbability& chances) {
  GetObject().SetActive(!HideIfNoAlarm(chances));
  if (auto* view = ObjViewRewardBounds.Get()) {
    Write(view->RewardName, ::core::links::Translate("alarm"));
    Write(view->Bounds, "0d - 7d");
  }
}

void RewardWidgets::Load(const ObjBattleRewards& rewards) const {
  if (auto* w = Player.Get()) w->Load(rewards.Player);
  if (auto* w = Coins.Get()) w->Load(rewards.Coins, "coins");
  if (auto* w = Gems.Get()) w->Load(rewards.Gems, "gems");
  if (auto* w = Intensifiers.Get()) w->Load(rewards.Intensifiers, "intensifiers");
  if (auto* w = Protection.Get()) w->Load(rewards.Alarms);
}

}  // namespace Views::battles

ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardPlayer, "Views.battles.ObjViewRewardPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardBounds, "Views.battles.ObjViewRewardBounds")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardBase, "Views.battles.RewardBase")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardPlayerPrefab, "Views.battles.RewardPlayerPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardBoundsPrefab, "Views.battles.RewardBoundsPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardProtectionPrefab,
                          "Views.battles.RewardProtectionPrefab")
