/*
 * Shows what a bag can bring and puts the players of the week on a court. Enabling the screen
 * opens a one-step loading and asks the repository for the status; the answer reaches LoadStatus,
 * which stores it before the court and the bag block read it back from the member. Court spots
 * come from the line-up's starting positions and are matched to players by slot. Bag contents pass
 * through RewardWidgets to small widgets that set their own visibility. Figures, badges and labels
 * that cannot be found are skipped, so the rest of the screen still fills.
 */
#include "challenges/views/battle_rewards.h"

#include <exception>
#include <memory>
#include <vector>

#include "app_core/utilities/var_helper.h"
#include "challenges/repositories/battle_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/views/load_player.h"
#include "market/repositories/players_market_repository.h"
#include "team/views/player_data_prefab.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::battles {

using namespace repositories::battles::objects;

namespace {

// Applied to X and Y alike, with Z left at 1, so a figure grows without being distorted.
constexpr float kCourtFigureScale = 1.8f;

// A label whose handle resolves to nothing is skipped, so callers can write every text without
// checking each one.
void Write(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

// The comparison is with exactly 0: a chance of 0.01 already counts as possible and adds nothing.
std::int32_t RewardPlayerPrefab::AddStar(std::int32_t value, std::int32_t starValue, float chance) {
  return chance == 0 ? value + starValue : value;
}

// Starts at the bottom of the market scale and climbs one star step per zero chance. With
// MinRating 40, StarValue 10 and only Stars1 and Stars2 at 0, the result is 40 + 10 + 10 = 60.
std::int32_t RewardPlayerPrefab::ValueToFill(
    const ObjBattleRewardPlayerStarsProbability& c,
    const repositories::playersMarket::objects::ObjMarketConfig& market) {
  std::int32_t value = market.MinRating;
  // Stars7 is not in the list, so six steps is the limit: a bag with a chance only for Stars7
  // gives 40 + 6 x 10 = 100 on the same scale.
  for (float chance : {c.Stars1, c.Stars2, c.Stars3, c.Stars4, c.Stars5, c.Stars6})
    value = AddStar(value, market.StarValue, chance);
  return value;
}

// Unlike ValueToFill this also counts Stars7, so a bag that can only give a seven-star player
// still shows the widget. The sum stands for "all are zero" as long as no chance is negative.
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
  // The star bar needs the market scale, and reading it may throw. The failure is only logged: the
  // visibility and the caption set above stay, and the bar is not loaded.
  try {
    const auto market = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
    Views::ObjProgressStars2 settings;
    settings.StarWidth = StarWidth;
    settings.IncompleteStarSpace = IncompleteStarSpace;
    // The bounds and the fill value come from the same config object, so the bar is measured on
    // the scale its value was computed with.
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

// Equal bounds are a fixed quantity and are written once, without a dash.
std::string RewardBoundsPrefab::GetBoundsTexts(const ObjBattleRewardBounds& b) {
  using ::core::utilities::VarHelper;
  if (b.Max == b.Min) return VarHelper::ShortNumber(b.Min);
  return VarHelper::ShortNumber(b.Min) + " - " + VarHelper::ShortNumber(b.Max);
}

// A reward counts as absent when its bounds add up to 0. Bounds of 0 and 500 add up to 500, so a
// reward that may turn out empty is still shown.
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

// The chances decide only whether the widget is visible; the range text is the same for every bag.
void RewardProtectionPrefab::Load(const ObjBattleRewardAlarmProbability& chances) {
  GetObject().SetActive(!HideIfNoAlarm(chances));
  if (auto* view = ObjViewRewardBounds.Get()) {
    Write(view->RewardName, ::core::links::Translate("alarm"));
    Write(view->Bounds, "0d - 7d");
  }
}

// Each handle is checked on its own, so a layout without one of the widgets still fills the
// others. The strings are translation keys, not display text.
void RewardWidgets::Load(const ObjBattleRewards& rewards) const {
  if (auto* w = Player.Get()) w->Load(rewards.Player);
  if (auto* w = Coins.Get()) w->Load(rewards.Coins, "coins");
  if (auto* w = Gems.Get()) w->Load(rewards.Gems, "gems");
  if (auto* w = Intensifiers.Get()) w->Load(rewards.Intensifiers, "intensifiers");
  if (auto* w = Protection.Get()) w->Load(rewards.Alarms);
}

// With MinRating 40, StarValue 10 and level 5 the rating is 40 + 10 x 5 = 90.
std::int32_t BattleRewards::WeekPlayerRating(
    std::int32_t levelToWin, const repositories::playersMarket::objects::ObjMarketConfig& m) {
  return m.MinRating + m.StarValue * levelToWin;
}

void BattleRewards::OnEnableView() {
  ::core::Loading::SetSteps(1);
  ::core::Loading::Open(1);
  // The answer may come after the screen is gone, so the callback holds a handle and resolves it
  // again instead of keeping a raw pointer.
  engine::Handle<BattleRewards> self(this);
  repositories::battles::BattleRepository::Instance().GetBattleUserRewards(
      [self](const ObjBattleUserPossibleRewards& rewards) {
        if (auto* screen = self.Get()) screen->LoadStatus(rewards);
      });
  Texts();
}

void BattleRewards::Texts() {
  auto* view = ObjViewBattleRewards.Get();
  if (view == nullptr) return;
  using ::core::links::Translate;
  if (engine::Object* info = view->StartersInfo.Get())
    info->GetOrAddBehaviour<::core::InfoButton>()->Load("battleRewardsInfo", std::nullopt, 0);
  Write(view->TitlePosibleRewards, Translate("possibleRewards"));
  Write(view->TitleStarters, Translate("weekStarters"));
  Write(view->TitleOtherRewards, Translate("otherRewards"));
  Write(view->TitleGuaranteedRewards, Translate("guaranteedRewards"));
  Write(view->TitleCurrentRewards, Translate("currentRewards"));
}

// The copy comes first because SetPositions and LoadCurrentBagRewards take no arguments and read
// the member. Both also dereference the view unchecked, so the test here is their precondition.
// The loading step is completed outside that test, so a missing view does not leave the loading
// open.
void BattleRewards::LoadStatus(const ObjBattleUserPossibleRewards& rewards) {
  _objBattleUserPossibleRewards = rewards;
  if (ObjViewBattleRewards.Get() != nullptr) {
    SetPositions();
    LoadCurrentBagRewards();
  }
  ::core::Loading::AddStepCompleted();
}

// Gives back the data holder of the first ObjViewPlayer found under the new figure. Null covers a
// figure that was not made, one without that view, one without a holder and an exception, so
// callers need a single check.
engine::Object* BattleRewards::InstantiatePlayers(
    engine::Object& spot, std::shared_ptr<repositories::players::objects::ObjPlayer> player) {
  auto* loader = spot.GetOrAddBehaviour<Views::gameOrder::LoadPlayer>();
  Views::gameOrder::LoadPlayer::ObjInstantiatePlayer parameters;
  parameters.PlayerContent = spot.GetHandle();
  parameters.ObjPlayer = std::move(player);
  parameters.WithParent = true;
  parameters.ShowData = false;
  try {
    engine::Object* figure = loader->InstantiatePlayer(parameters);
    auto views = figure != nullptr ? figure->GetBehavioursInChildren<Views::team::ObjViewPlayer>()
                                   : std::vector<Views::team::ObjViewPlayer*>{};
    return views.empty() ? nullptr : views.front()->PlayerData.Get();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("possible rewards: no figure: ") + e.what());
    return nullptr;
  }
}

void BattleRewards::SetPositions() {
  auto& view = *ObjViewBattleRewards.Get();
  engine::Object* court = view.CourtContainer.Get();
  if (court == nullptr || !view.RewardPlayerContainerPrefab) return;
  // Clears the spots of an earlier load, which would otherwise stay under the new ones. Counting
  // down keeps the remaining indexes valid if a child leaves the list when destroyed.
  for (int i = court->ChildCount() - 1; i >= 0; --i) engine::Destroy(court->GetChild(i));
  SetLineUpShades(*court,
                  repositories::gameOrder::GameRepository::Instance().GetLineUpStartersPositions());
}

void BattleRewards::SetLineUpShades(engine::Object& court,
                                    std::span<const repositories::gameOrder::SlotPlace> positions) {
  auto& view = *ObjViewBattleRewards.Get();
  repositories::playersMarket::objects::ObjMarketConfig market;
  // Without a market scale the config keeps its default-constructed values and the court is still
  // built.
  try {
    market = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("possible rewards: no market scale: ") + e.what());
  }
  const std::int32_t rating =
      WeekPlayerRating(_objBattleUserPossibleRewards.PlayersOfTheWeekLevelToWin, market);
  for (const auto& place : positions) {
    engine::Object* spot = engine::Templates::Instantiate(view.RewardPlayerContainerPrefab, &court);
    if (spot == nullptr) continue;
    engine::RectTransform::Of(*spot).SetAnchoredPosition({place.Position.X, place.Position.Y});
    const ObjBattlePlayerOfTheWeek* week = nullptr;
    for (const auto& p : _objBattleUserPossibleRewards.PlayersOfTheWeek) {
      if (p.Position == place.Slot) {
        week = &p;
        break;
      }
    }
    // The spot is already placed at this point, so a position without a player keeps its empty
    // container.
    if (week == nullptr) continue;
    // The rating is written to a fresh copy, so the stored status keeps the player's own value.
    auto player = std::make_shared<repositories::players::objects::ObjPlayer>(week->ObjPlayer);
    player->PlayerAbilities.General = rating;
    auto* holder = spot->GetBehaviour<ObjViewRewardPlayerContainerPrefab>();
    // The container's own data object is the fallback parent for the badge; a figure's data holder
    // replaces it when there is one. The fallback is not scaled.
    engine::Object* content = holder != nullptr ? holder->PlayerDataPrefab.Get() : spot;
    if (engine::Object* figureData = InstantiatePlayers(*spot, player)) {
      content = figureData;
      // The court is drawn at the line-up's size: its figures and badges read at that scale.
      if (engine::Object* figure = figureData->Parent())
        figure->transform.localScale = {kCourtFigureScale, kCourtFigureScale, 1};
    }
    LoadPlayerData(content, player, place.Slot);
  }
}

// The position shown is the court slot passed in, not one read from the player. If the template
// yields no PlayerDataPrefab, no data is loaded.
void BattleRewards::LoadPlayerData(
    engine::Object* content, std::shared_ptr<repositories::players::objects::ObjPlayer> player,
    int position) {
  engine::Object* badge =
      engine::Templates::Instantiate(::core::links::RegistryTemplate("PlayerDataPrefab"), content);
  auto* data = badge != nullptr ? badge->GetBehaviour<Views::team::PlayerDataPrefab>() : nullptr;
  if (data == nullptr) return;
  Views::team::PlayerDataPrefab::Request request;
  request.ObjPlayer = std::move(player);
  request.Position = position;
  request.ShowStars = true;
  request.ShowMorale = false;
  request.ShowRest = false;
  request.ShowRestText = false;
  data->Load(request);
}

void BattleRewards::LoadCurrentBagRewards() {
  auto& view = *ObjViewBattleRewards.Get();
  const auto& rewards = _objBattleUserPossibleRewards.BattleRewards;
  // The reward block and the "no rewards" label are switched by opposite conditions, so only one
  // of them shows at a time.
  if (engine::Object* block = view.RewardBlock.Get()) block->SetActive(rewards.has_value());
  if (engine::Label* none = view.NoRewardsWon.Get()) {
    none->GetObject().SetActive(!rewards.has_value());
    none->SetText(::core::links::Translate("noRewardsWon"));
  }
  if (!rewards) return;
  // The values are matched to the struct's fields by order alone. Coins, Gems and Intensifiers
  // share a type, so swapping two of them would compile and show quantities under the wrong names.
  RewardWidgets{view.PlayerReward, view.CoinsReward, view.GemsReward, view.IntensifiersReward,
                view.ProtectionReward}
      .Load(*rewards);
}

}  // namespace Views::battles

// Each behaviour is paired with a string holding its qualified name with dots. The string is
// written separately, so renaming a class does not change it.
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardPlayer, "Views.battles.ObjViewRewardPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardBounds, "Views.battles.ObjViewRewardBounds")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardBase, "Views.battles.RewardBase")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardPlayerPrefab, "Views.battles.RewardPlayerPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardBoundsPrefab, "Views.battles.RewardBoundsPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::RewardProtectionPrefab,
                          "Views.battles.RewardProtectionPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardPlayerContainerPrefab,
                          "Views.battles.ObjViewRewardPlayerContainerPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBattleRewards,
                          "Views.battles.ObjViewBattleRewards")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::BattleRewards, "Views.battles.BattleRewards")
