/*
 * Opens one bag and reveals what was in it. The opener sets a static bag id, OnEnableView copies
 * it to the button, and a click posts it. If the button is still alive and active, the answer goes
 * to the screen, which fills the blocks, grows them on a timetable and then shows the way out;
 * otherwise OpenedElsewhere handles it. Both routes complete the loading step and start the same
 * reloads. Player details are fetched separately by id, so they arrive independently of the reveal
 * timing.
 */
#include "challenges/views/battle_rewards_collect.h"

#include <exception>
#include <memory>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/language/load_language.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/repositories/battle_repository.h"
#include "challenges/server/loaders.h"
#include "challenges/server/reloads.h"
#include "challenges/views/battle_rewards.h"
#include "challenges/views/battles.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "game_order/repositories/game_repository.h"
#include "market/repositories/players_market_repository.h"
#include "market/server/loaders.h"
#include "team/repositories/player_repository.h"
#include "team/server/loaders.h"
#include "training/server/loaders.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::battles {

// The busy flag is set before the request goes out, so a second click cannot post the same bag
// twice. An error clears it; a success leaves it set until ResetBusy. A button without a handler
// sends nothing.
void CollectBattleReward::OnClickAction() {
  if (_isExec || !ActionOnCollect) return;
  _isExec = true;
  repositories::ServerConexion::request::posts::ObjPostCollectBattleReward body;
  body.RewardBattleId = BattleRewardsCollectId;
  engine::Handle<CollectBattleReward> self(this);
  repositories::battles::BattleRepository::Instance().CollectBattleReward(
      body,
      [self](const repositories::battles::objects::ObjBattleRewardsWon& won) {
        // The button must still exist, have its handler and be active. A button that exists on a
        // hidden screen counts as left, because a reveal there would not be seen.
        if (auto* button = self.Get();
            button != nullptr && button->ActionOnCollect && button->IsActiveAndEnabled()) {
          button->ActionOnCollect(won);
          return;
        }
        // The player left before the bag opened: it is open all the same.
        Views::battles::BattleRewardsCollect::OpenedElsewhere();
      },
      // The server has shown its error; the bag can be tried again.
      [self] {
        if (auto* button = self.Get()) button->_isExec = false;
      });
}

}  // namespace Actions::battles

namespace Views::battles {

using repositories::battles::objects::ObjBattleRewardsWon;

namespace {

// The comparison in FillPlayer is strict: 6 stars still gets the normal picture, 7 gets the week
// player's.
constexpr int kWeekPlayerStars = 6;

void Write(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

// The names must match the Block strings made by RevealsOf. An unknown name or a missing block
// gives null, and the caller then skips that reveal.
engine::Object* BlockOf(const ObjViewRewardCollect& view, const std::string& name) {
  ::core::ObjViewBase* block = nullptr;
  if (name == "Coins") block = view.Coins.Get();
  if (name == "Gems") block = view.Gems.Get();
  if (name == "Intensifiers") block = view.Intensifiers.Get();
  if (name == "Protections") block = view.Protections.Get();
  if (name == "Player") block = view.Player.Get();
  return block != nullptr ? &block->GetObject() : nullptr;
}

std::string Thousands(std::int64_t n) {
  return engine::platform::Culture::Current().FormatInteger(n);
}

}  // namespace

// Delays belong to the kind of reward, not to its place in the list, so a missing kind leaves its
// gap: a bag with only gems still waits 2 units. Reveals may overlap, as gems run from 2 to 5 and
// intensifiers start at 3. The end times rise in list order (1, 5, 6, 7, 8), which lets
// ActionOnCollect take the last entry as the end of the whole sequence. Keep that order when
// adding a kind.
std::vector<BattleRewardsCollect::Reveal> BattleRewardsCollect::RevealsOf(
    const ObjBattleRewardsWon& w) {
  std::vector<Reveal> out;
  if (w.Coins) out.push_back({"Coins", 0, 1});
  if (w.Gems) out.push_back({"Gems", 2, 3});
  if (w.Intensifiers) out.push_back({"Intensifiers", 3, 3});
  if (w.Alarms) out.push_back({"Protections", 4, 3});
  if (w.Player) out.push_back({"Player", 5, 3});
  return out;
}

void BattleRewardsCollect::OnEnableView() {
  _finished = false;
  auto* view = ObjViewRewardCollect.Get();
  if (view == nullptr) return;
  // Blocks start hidden so that only the ones in the opened bag appear later. A block missing from
  // the layout becomes a null entry and is skipped.
  for (engine::Object* block :
       {view->Coins.Get() ? &view->Coins.Get()->GetObject() : nullptr,
        view->Gems.Get() ? &view->Gems.Get()->GetObject() : nullptr,
        view->Intensifiers.Get() ? &view->Intensifiers.Get()->GetObject() : nullptr,
        view->Protections.Get() ? &view->Protections.Get()->GetObject() : nullptr,
        view->Player.Get() ? &view->Player.Get()->GetObject() : nullptr}) {
    if (block != nullptr) block->SetActive(false);
  }
  // The button is destroyed after a successful opening, so it can be absent when the screen is
  // enabled again.
  if (auto* collect = view->CollectBattleReward.Get()) {
    // The id is copied at this moment; a later change of the static does not reach the button
    // until the screen is enabled again.
    collect->BattleRewardsCollectId = BattleRewardsCollectId;
    engine::Handle<BattleRewardsCollect> self(this);
    collect->ActionOnCollect = [self](const ObjBattleRewardsWon& won) {
      if (auto* screen = self.Get()) screen->ActionOnCollect(won);
    };
    collect->EnableLoading = true;
    collect->ResetBusy();
  }
}

void BattleRewardsCollect::ActionOnCollect(const ObjBattleRewardsWon& won) {
  auto* view = ObjViewRewardCollect.Get();
  if (view == nullptr) return;
  // Removing the button's object rules out another opening of the same bag from this screen.
  if (auto* collect = view->CollectBattleReward.Get()) engine::Destroy(&collect->GetObject());
  ::core::Loading::AddStepCompleted();
  if (engine::Object* bag = view->Bag.Get()) bag->SetActive(false);
  // The Set methods below read the member, not the argument, so it has to be stored before they
  // run.
  _objBattleRewardsWon = won;
  SetCoins();
  SetGems();
  SetIntensifiers();
  SetProtections();
  SetPlayer();
  const auto reveals = RevealsOf(won);
  // With nothing to reveal the way out opens at once. The return also protects the call to back(),
  // which is undefined on an empty list.
  if (reveals.empty()) {
    SetFinishAction();
    return;
  }
  const Reveal& last = reveals.back();
  for (const Reveal& reveal : reveals) {
    engine::Object* block = BlockOf(*view, reveal.Block);
    if (block == nullptr) continue;
    // The timer fires later, when the block may be gone, so the lambda keeps a handle and tests it
    // again.
    engine::Handle<engine::Object> target(block);
    const float duration = reveal.Duration * _delayBase;
    Invoke(
        [target, duration] {
          engine::Object* o = target.Get();
          if (o == nullptr) return;
          // The block is activated only when its own delay has passed, right before it starts
          // growing from scale 0.
          o->SetActive(true);
          ::core::ObjScaleIn grow;
          grow.Item = o;
          grow.From = 0;
          grow.To = 1;
          grow.Time = duration;
          ::core::AnimationsHelper::ScaleIn(grow);
        },
        reveal.Delay * _delayBase);
  }
  // The way out waits for the last reveal to end, not merely to start. For coins and a player that
  // is (5 + 3) x _delayBase, or 8 with a base of 1. A skipped block still counts here, since the
  // time comes from the list.
  Invoke([this] { SetFinishAction(); }, (last.Delay + last.Duration) * _delayBase);
}

// This and the other Set methods for quantities dereference the view unchecked; ActionOnCollect
// has tested it before calling them. A reward that was not won leaves its block untouched.
void BattleRewardsCollect::SetCoins() {
  auto* block = ObjViewRewardCollect.Get()->Coins.Get();
  if (block == nullptr || !_objBattleRewardsWon.Coins) return;
  Write(block->Quantity, Thousands(_objBattleRewardsWon.Coins->Quantity));
  Write(block->Text, ::core::links::Translate("coins"));
}

void BattleRewardsCollect::SetGems() {
  auto* block = ObjViewRewardCollect.Get()->Gems.Get();
  if (block == nullptr || !_objBattleRewardsWon.Gems) return;
  Write(block->Quantity, Thousands(_objBattleRewardsWon.Gems->Quantity));
  Write(block->Text, ::core::links::Translate("gems"));
}

void BattleRewardsCollect::SetIntensifiers() {
  auto* block = ObjViewRewardCollect.Get()->Intensifiers.Get();
  const auto& won = _objBattleRewardsWon.Intensifiers;
  if (block == nullptr || !won) return;
  Write(block->Quantity, Thousands(won->Quantity));
  // A positive quantity is named after its product: a Product of "abc" looks up the key
  // "abcTitle". Otherwise the general intensifiers text is used.
  Write(block->Text, won->Quantity > 0 ? ::core::links::Translate(won->Product + "Title")
                                       : ::core::links::Translate("intensifiers"));
  const std::string image = GetImageValueByIntensifierKey(won->Product);
  // Without a matching sprite the picture already in the block stays.
  if (auto* picture = block->ImageBlock.Get(); picture != nullptr && !image.empty())
    picture->SetSprite(image);
}

// Works in two steps: the adaptor turns the product code into a sprite name, then the view's list
// is searched for the entry with that name after its first '#'. For the name "boost",
// "sheet#boost" matches and is returned whole, sheet part included. Entries without '#' are passed
// over, and an empty result means nothing was found.
std::string BattleRewardsCollect::GetImageValueByIntensifierKey(const std::string& code) const {
  const std::string name =
      ::core::utilities::VarHelper::FindTextValue(code, configs::Images::IntensifiersAdaptor);
  if (name.empty()) return {};
  for (const std::string& sprite : ObjViewRewardCollect.Get()->IntensifiersSprites) {
    const auto hash = sprite.find('#');
    if (hash != std::string::npos && sprite.substr(hash + 1) == name) return sprite;
  }
  return {};
}

void BattleRewardsCollect::SetProtections() {
  auto* block = ObjViewRewardCollect.Get()->Protections.Get();
  if (block == nullptr || !_objBattleRewardsWon.Alarms) return;
  // The quantity won is a duration in seconds, so it is written as a readable time instead of a
  // grouped number.
  Write(block->Quantity,
        ::core::utilities::DateHelper::SecsToHumanText(_objBattleRewardsWon.Alarms->Quantity));
  Write(block->Text, ::core::links::Translate("alarm"));
}

// The won reward carries only the player's id; the rest comes through a callback. The reveal does
// not wait for it, so the block may already be growing when FillPlayer runs.
void BattleRewardsCollect::SetPlayer() {
  if (!_objBattleRewardsWon.Player) return;
  auto& players = repositories::team::PlayerRepository::Instance();
  engine::Handle<BattleRewardsCollect> self(this);
  players.GetPlayer(_objBattleRewardsWon.Player->PlayerId,
                    [self](const repositories::players::objects::ObjPlayer& player) {
                      if (auto* screen = self.Get()) screen->FillPlayer(player);
                    });
}

void BattleRewardsCollect::FillPlayer(const repositories::players::objects::ObjPlayer& player) {
  auto* block = ObjViewRewardCollect.Get()->Player.Get();
  if (block == nullptr) return;
  const std::int32_t rating = repositories::team::PlayerRepository::GetPlayerGeneralRating(player);
  Write(block->PlayerName, repositories::team::PlayerRepository::GetShortStringToDisplay(
                               player.PlayerCharacteristics.Name));
  Write(block->PositionText, player.PlayerCharacteristics.Positions);
  Write(block->RatingText, ::core::links::Translate("rating"));
  Write(block->RatingValue, std::to_string(rating));
  Write(block->Quantity, "x1");
  // A player may have no positions at all. Both tests are needed before front(), and without a
  // position the image keeps its colour.
  if (player.PlayerPositions && !player.PlayerPositions->Positions.empty()) {
    // A failed colour lookup is only logged, so the stars, the figure and the picture below are
    // still set.
    try {
      const auto colour =
          repositories::gameOrder::GameRepository::Instance().GetPositionPositionBgColor(
              player.PlayerPositions->Positions.front());
      if (auto* image = block->PostionImage.Get())
        image->color = ::core::utilities::ColorHelper::ToColor(colour);
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("bag player: no position colour: ") + e.what());
    }
  }
  if (auto* widget = block->ProgressStars2.Get()) widget->Load(rating, true);
  if (engine::Object* container = block->PlayerContainer.Get()) {
    // Empties the container first so that filling it again does not stack two figures. Going from
    // the last child down keeps the indexes valid while children are removed.
    for (int i = container->ChildCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i));
    // The figure gets its own shared copy, because the reference belongs to the callback. The
    // returned data holder is not needed: the name, position and stars are shown by this block's
    // own labels.
    BattleRewards::InstantiatePlayers(
        *container, std::make_shared<repositories::players::objects::ObjPlayer>(player));
  }
  const bool weekPlayer =
      repositories::playersMarket::PlayersMarketRepository::GetPlayersMarketStars(player) >
      kWeekPlayerStars;
  // The two pictures take opposite values of the same flag, so a player never shows both.
  if (engine::Object* normal = block->ImageBlock.Get()) normal->SetActive(!weekPlayer);
  if (engine::Object* week = block->ImageBlockWeekPlayer.Get()) week->SetActive(weekPlayer);
}

// Both ends of an opening call this, so a repository added to the list is reloaded whether or not
// the player stayed to watch.
void BattleRewardsCollect::StartCollectReloads() {
  using namespace repositories::ServerConexion;
  StartReloads<ServerDataEconomyRepository, ServerDataAlarmRepository,
               ServerDataIntensifiersRepository, ServerDataTeamRepository,
               ServerDataRosterRepository>();
}

// Static, because the screen that started the opening may no longer exist.
void BattleRewardsCollect::OpenedElsewhere() {
  // The tap's loading step ends with its answer, wherever the player is.
  ::core::Loading::AddStepCompleted();
  StartCollectReloads();
  engine::Object* view = ::core::UiHelper::GetView();
  // Only a current view that carries the Battles behaviour is asked to re-read its status; on
  // other screens the reloads above are all that happens.
  if (auto* hub = view != nullptr ? view->GetBehaviour<Battles>() : nullptr) hub->ReloadStatus();
}

// Runs once the last reveal has ended, or at once for an empty bag. The way out is made active
// before the language pass, since its text was hidden during the earlier one. GetOrAddBehaviour
// reuses an existing behaviour, so a repeated call adds no second redirect.
void BattleRewardsCollect::SetFinishAction() {
  _finished = true;
  auto* view = ObjViewRewardCollect.Get();
  if (engine::Object* next = view != nullptr ? view->NextStepCollect.Get() : nullptr) {
    next->SetActive(true);
    next->GetOrAddBehaviour<redirects::battles::GoBattles>();
    // Hidden when the screen's texts were translated: its tagged text is translated now.
    GetOrAddBehaviour<::core::LoadLanguage>()->LoadViewLanguage();
  }
  // Kept outside the check above: the reloads start even when the layout has no way-out object.
  StartCollectReloads();
}

}  // namespace Views::battles

// The buttons are registered under Actions and the views under Views, following their namespaces.
// Reveal is a plain struct and needs no entry.
ENGINE_REGISTER_BEHAVIOUR(Actions::battles::CollectBattleReward,
                          "Actions.battles.CollectBattleReward")
ENGINE_REGISTER_BEHAVIOUR(Actions::battles::NextCollectReward, "Actions.battles.NextCollectReward")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardCollectedBlock,
                          "Views.battles.ObjViewRewardCollectedBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardCollectedPlayerBlock,
                          "Views.battles.ObjViewRewardCollectedPlayerBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewRewardCollect,
                          "Views.battles.ObjViewRewardCollect")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::BattleRewardsCollect,
                          "Views.battles.BattleRewardsCollect")
