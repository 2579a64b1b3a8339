/*
 * Shows the roster as training cards and buys a training for a player from one of five buttons on
 * his card. Sorted players become entries, the list adapter binds an entry to a card, and
 * SetPlayerInfo redraws the whole card from it. A tap reports "sent" through the card's callback,
 * then posts the purchase; the answer comes back through the same callbacks to the list, which
 * updates its entries and redraws the cards. Purchases under way are kept in the list by player
 * id, because sorting replaces the entries and scrolling rebinds the cards.
 */
#include "training/views/player_training.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <utility>

#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/players_market_repository.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "team/views/label_text.h"
#include "team/views/roster.h"
#include "team/views/sort_players.h"
#include "training/repositories/training_repository.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/header.h"
#include "ui_kit/ui_links.h"

namespace Views::dailyTraining {

using repositories::gym::TrainingRepository;
using repositories::playersMarket::PlayersMarketRepository;
using repositories::team::PlayerRepository;
using Views::team::WriteLabel;

namespace {

void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

// The level of the facility "coach"; 0 (no block) when it cannot be read.

}  // namespace

void ObjViewPolygon::OnCreate() {
  // Cleared first, so a second call does not double the handles. The order in which the children
  // are found becomes the index by which labels and arrows are later placed.
  SkillsPolygon.clear();
  for (ObjViewPolygonSkill* skill : GetObject().GetBehavioursInChildren<ObjViewPolygonSkill>())
    SkillsPolygon.emplace_back(skill);
}

// ---------------------------------------------------------------- training buttons

const ObjTrainingBlocks* TrainingBlockPrefab::BestBlock(
    const std::vector<ObjTrainingBlocks>& blocks, std::int32_t ObjTrainingBlocks::*gain) {
  const ObjTrainingBlocks* best = nullptr;
  // The comparison is strict, so of equal gains the first block wins: gains of 2, 5 and 5 give the
  // second block. An empty list gives null. The result points into the caller's vector and must
  // not outlive it.
  for (const auto& block : blocks)
    if (best == nullptr || block.*gain > (*best).*gain) best = &block;
  return best;
}

void TrainingBlockPrefab::Set(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player,
                              const char* infoKey, const std::string& sprite, const char* labelKey,
                              std::int32_t ObjTrainingBlocks::*gain) {
  auto* view = ObjPrefabTrainingBlock.Get();
  if (view == nullptr) return;
  if (engine::Object* info = view->TrainingInfo.Get())
    info->GetOrAddBehaviour<::core::InfoButton>()->Load(infoKey, std::nullopt,
                                                        ::core::InfoButton::TypeWarning);
  if (auto* image = view->TrainingImage.Get()) image->SetSprite(sprite);
  WriteLabel(view->TrainingText, ::core::links::Translate(labelKey, true));
  const ObjTrainingBlocks* best = BestBlock(blocks, gain);
  // The price of the block this button buys: the blocks of one level cost apart.
  WriteLabel(view->TrainingPrice,
             best != nullptr ? ::core::utilities::VarHelper::ToFormatNumber(best->Coins) : "");
  // Cards are reused, so the button may still hold the action of an earlier player. Without a
  // block that action is switched off here and not replaced; with one it is switched on again and
  // then overwritten by SetAction.
  SetDisabled(best == nullptr);
  if (best != nullptr) SetAction(*best, player);
}

void TrainingBlockPrefab::SetInside(const std::vector<ObjTrainingBlocks>& blocks,
                                    const ObjPlayer& player) {
  // The null check is needed just to read the sprite, as Set itself returns early without a view.
  // The member pointer makes this button choose its block by the Inside gain; the four methods
  // below differ in the field, the sprite and the text keys.
  auto* v = ObjPrefabTrainingBlock.Get();
  Set(blocks, player, "trainingInfoInside", v ? v->Inside : "", "inside",
      &ObjTrainingBlocks::Inside);
}
void TrainingBlockPrefab::SetOutside(const std::vector<ObjTrainingBlocks>& blocks,
                                     const ObjPlayer& player) {
  auto* v = ObjPrefabTrainingBlock.Get();
  Set(blocks, player, "trainingInfoOutside", v ? v->Outside : "", "outside",
      &ObjTrainingBlocks::Outside);
}
void TrainingBlockPrefab::SetHandle(const std::vector<ObjTrainingBlocks>& blocks,
                                    const ObjPlayer& player) {
  auto* v = ObjPrefabTrainingBlock.Get();
  Set(blocks, player, "trainingInfoHandle", v ? v->Handle : "", "handle",
      &ObjTrainingBlocks::Handle);
}
void TrainingBlockPrefab::SetDefense(const std::vector<ObjTrainingBlocks>& blocks,
                                     const ObjPlayer& player) {
  auto* v = ObjPrefabTrainingBlock.Get();
  Set(blocks, player, "trainingInfoDefense", v ? v->Defense : "", "defense",
      &ObjTrainingBlocks::Defense);
}
void TrainingBlockPrefab::SetRebound(const std::vector<ObjTrainingBlocks>& blocks,
                                     const ObjPlayer& player) {
  auto* v = ObjPrefabTrainingBlock.Get();
  Set(blocks, player, "trainingInfoRebounds", v ? v->Rebound : "", "rebound",
      &ObjTrainingBlocks::Rebound);
}

void TrainingBlockPrefab::SetAction(const ObjTrainingBlocks& block, const ObjPlayer& player) {
  auto* view = ObjPrefabTrainingBlock.Get();
  engine::Image* image = view != nullptr ? view->TrainingImage.Get() : nullptr;
  if (image == nullptr) return;
  auto* action = image->GetObject().GetOrAddBehaviour<Actions::trainings::ApplyTraining>();
  // The action keeps copies of the player, the block's id and both callbacks, so it does not
  // depend on the vector of blocks. CallbackOk and CallbackKo of this button must already be set,
  // or the action would take over the previous ones.
  action->ObjPlayer = player;
  action->TrainigsId = block.TrainingId;
  action->CallbackOk = CallbackOk;
  action->CallbackKo = CallbackKo;
}

void TrainingBlockPrefab::SetDisabled(bool disabled) {
  auto* view = ObjPrefabTrainingBlock.Get();
  engine::Image* image = view != nullptr ? view->TrainingImage.Get() : nullptr;
  if (image == nullptr) return;
  // On the first binding there is no action yet and the Button alone is changed. Both are set
  // because they are separate switches: the action's own enabled state and whether the Button can
  // be pressed.
  if (auto* action = image->GetBehaviour<Actions::trainings::ApplyTraining>())
    action->SetEnabled(!disabled);
  if (auto* button = image->GetBehaviour<engine::Button>()) button->interactable = !disabled;
}

void TrainingBlockPrefab::SetLocked(bool locked) {
  auto* view = ObjPrefabTrainingBlock.Get();
  engine::Image* image = view != nullptr ? view->TrainingImage.Get() : nullptr;
  // The lock is a flag of the action, apart from the enabled state that SetDisabled sets. It has
  // no effect until SetAction has created the action.
  if (auto* action =
          image != nullptr ? image->GetBehaviour<Actions::trainings::ApplyTraining>() : nullptr)
    action->SetLocked(locked);
}

void ShowTrainingsAnimation::ApplyState(const std::string& state) {
  engine::Animator* animator = HidePlayerAnimator.Get();
  // The trigger is given to a running animator only; in any other case the state is dropped and
  // not kept for later.
  if (animator != nullptr && animator->IsActiveAndEnabled()) animator->SetTrigger(state);
}

void ObjPrefabPlayerTraining::OnCreate() {
  Views::roster::LoadRosterPlayers::MakeBadge(GetObject());
  engine::BindElements(*this);
}

// ---------------------------------------------------------------- the card

PlayerTrainingPrefab::Vertices PlayerTrainingPrefab::GetValues(const ObjPlayer& player) {
  // The ability percentages are measured with an offset of two stars' worth of skill, and the
  // factor 0.01 turns them into distances: 65 percent becomes 0.65. The shooting efficiency is
  // scaled in the same way but without the offset.
  const std::int32_t offset = 2 * PlayersMarketRepository::GetMarketConfig().StarValue;
  const auto value = [offset](std::int32_t skill) {
    return static_cast<float>(
               PlayersMarketRepository::GetPlayersMarketAbilityPercent(skill, offset)) *
           0.01f;
  };
  const auto& a = player.PlayerAbilities;
  Vertices v{};
  v[InsideVertice] = value(a.Inside);
  v[DefenseVertice] = value(a.Defense);
  v[ReboundsVertice] = value(a.Rebound);
  v[HandleVertice] = value(a.Handle);
  v[OutsideVertice] = value(a.Outside);
  v[OutsideEffVertice] = PlayerRepository::Efficiency3PShoot(player) * 0.01f;
  return v;
}

bool PlayerTrainingPrefab::GrowTick(std::vector<float>& distances, const Vertices& targets,
                                    float& step) {
  // A polygon that has fewer distances than there are targets gets zeros for the rest, so the
  // indexing below stays in range.
  if (distances.size() < targets.size()) distances.resize(targets.size(), 0.f);
  // The step grows with each tick, so the growth speeds up. From a starting step of 0.01 the first
  // ticks add 0.02, 0.03 and 0.04, taking a distance from 0 to 0.02, 0.05 and 0.09.
  step += 0.01f;
  bool grew = false;
  for (int vertex : {InsideVertice, OutsideEffVertice, OutsideVertice, HandleVertice,
                     DefenseVertice, ReboundsVertice}) {
    float& d = distances[vertex];
    // A vertex stops once it has reached its target or 1, so it can end up to one step beyond: a
    // target of 0.06 is left at 0.09. When no vertex moves, the result is false and the caller
    // ends the growth.
    if (d < 1.f && d < targets[vertex]) {
      d += step;
      grew = true;
    }
  }
  return grew;
}

std::optional<std::string> PlayerTrainingPrefab::ArrowText(std::int32_t before,
                                                           std::int32_t after) {
  // An equal or lower value has no arrow: 40 to 40 gives nothing.
  if (!(before < after)) return std::nullopt;
  const std::int32_t percent =
      PlayersMarketRepository::GetPlayersMarketAbilityPercent(after - before, 0);
  // A real rise shows at least 1%, even where the percentage of the difference comes out as 0.
  return std::to_string(std::max(1, percent)) + "%";
}

void PlayerTrainingPrefab::SetPlayerInfo(const Entry& entry) {
  auto* view = ObjPrefabPlayerTraining.Get();
  if (view == nullptr || entry == nullptr) return;
  // 1. The warning trigger goes; the area only covers the buttons of a trained card.
  if (engine::Object* area = view->ShowWarningContainer.Get()) {
    // Removed immediately, because SetPlayerAsTrained may add the same behaviour again later in
    // this very call.
    if (auto* warning = area->GetBehaviour<Actions::warnings::DisplayWarningMessage>())
      engine::DestroyImmediate(warning);
    area->SetActive(false);
  }
  ConfigureAtStart();
  // The entry and the player must be set before the steps below, which read both without a check.
  // The player is a copy of the state before training, which the arrows need for their comparison.
  _entry = entry;
  _player = entry->ObjPlayer;
  ConfiguraAnimationStatus();
  // The reference points into the entry or into _player, so neither may be replaced until the last
  // use below.
  const ObjPlayer& shown = GetPlayerToLoad();
  FillPlayer(shown);
  SetupPlayerRating(shown);
  InsertPlayerCopy(shown);
  SetTrainings(shown);
  // This comes after SetTrainings, since the locks sit on the actions created there. It also
  // clears a lock left over from the player this card showed before.
  ShowUnderWay(UnderWay());
  InitPolygon();
}

void PlayerTrainingPrefab::SetList(PlayerTrainingScroll* list) {
  _list = list;
}

bool PlayerTrainingPrefab::UnderWay() const {
  const PlayerTrainingScroll* list = _list.Get();
  // The list is asked by player id and not by entry, because a re-sort makes new entries while a
  // purchase may still be waiting. A card without a list counts as not under way.
  return list != nullptr && _entry != nullptr && list->UnderWay(_entry->ObjPlayer.PlayersId);
}

void PlayerTrainingPrefab::ShowUnderWay(bool underWay) {
  auto* view = ObjPrefabPlayerTraining.Get();
  if (view == nullptr) return;
  // The cover takes the taps meant for the five buttons; the locks hold without it too.
  Show(view->HideApplyTrainingSecure, underWay);
  for (TrainingBlockPrefab* b : {view->Inside.Get(), view->Outside.Get(), view->Handle.Get(),
                                 view->Defense.Get(), view->Rebound.Get()})
    if (b != nullptr) b->SetLocked(underWay);
}

void PlayerTrainingPrefab::ConfigureAtStart() {
  // The texts and the information button do not depend on the player, so one pass per card is
  // enough, however often it is bound again.
  if (_configured) return;
  _configured = true;
  auto* view = ObjPrefabPlayerTraining.Get();
  ObjViewPolygon* polygon = view->ObjViewPolygon.Get();
  if (polygon != nullptr) {
    // The order has to agree with the vertex constants, since SetPolygonArrowInfo uses those as
    // indexes into the same SkillsPolygon. With another order an arrow would appear beside the
    // wrong skill's name.
    static constexpr std::array<const char*, 6> kLabels = {
        "inside", "defense", "rebound", "handle", "outside", "outsideEfficiency"};
    for (std::size_t i = 0; i < polygon->SkillsPolygon.size() && i < kLabels.size(); ++i)
      if (auto* skill = polygon->SkillsPolygon[i].Get())
        WriteLabel(skill->Skill, ::core::links::Translate(kLabels[i], true));
  }
  if (engine::Object* info = view->InfoButton.Get())
    info->GetOrAddBehaviour<::core::InfoButton>()->Load("trainingsInfo", std::nullopt,
                                                        ::core::InfoButton::TypeWarning);
}

void PlayerTrainingPrefab::ConfiguraAnimationStatus() {
  auto* view = ObjPrefabPlayerTraining.Get();
  if (ObjViewPolygon* polygon = view->ObjViewPolygon.Get()) {
    // Arrows of the player shown before are hidden first; SetPlayerAsTrained turns on those that
    // apply to this one.
    for (auto& handle : polygon->SkillsPolygon) {
      if (auto* skill = handle.Get()) {
        Show(skill->Arrow, false);
        if (auto* increment = skill->SkillIncrement.Get()) increment->GetObject().SetActive(false);
      }
    }
  }
  // The player's purchase is under way (also when a re-sort has made a new entry for him).
  if (UnderWay()) {
    ApplyState(ShowTrainingsAnimation::ApplyTraining);
    return;
  }
  // Any one of three signs is enough: the stored player is no longer available to train, an answer
  // has arrived, or a purchase was sent from this entry. The under-way case has returned above, so
  // a sent purchase does not look finished while its answer is awaited.
  const bool trained = !_entry->ObjPlayer.PlayerTrainings.IsAvailableToTrain ||
                       _entry->ObjPlayerTrained != nullptr || _entry->WasSentToTrain;
  if (!trained) return;
  ApplyState(ShowTrainingsAnimation::TrainingApplied);
  SetPlayerAsTrained();
}

const ObjPlayer& PlayerTrainingPrefab::GetPlayerToLoad() const {
  // After an answer the trained version is shown, while _player goes on holding the old values.
  return _entry->ObjPlayerTrained != nullptr ? *_entry->ObjPlayerTrained : *_player;
}

void PlayerTrainingPrefab::FillPlayer(const ObjPlayer& player) {
  auto* view = ObjPrefabPlayerTraining.Get();
  const auto& c = player.PlayerCharacteristics;
  WriteLabel(view->PlayerName, c.Name);
  WriteLabel(view->AgeValue, std::to_string(c.Age));
  Views::team::ShowPositionTag(view->CurrentPositionLabel.Get(), view->CurrentPosition, player);
  if (auto* potential = view->Potential.Get()) {
    const bool show = ShowsPotential(c.Age);
    potential->GetObject().SetActive(show);
    if (show) potential->SetText(::core::links::Translate("potentialPlayer", true));
  }
}

void PlayerTrainingPrefab::SetupPlayerRating(const ObjPlayer& player) {
  auto* view = ObjPrefabPlayerTraining.Get();
  const std::int32_t rating = PlayerRepository::GetPlayerGeneralRating(player);
  if (auto* stars = view->ProgressStarsScript.Get()) stars->Load(rating, true);
  WriteLabel(view->CurrentRating, std::to_string(rating));
}

void PlayerTrainingPrefab::InsertPlayerCopy(const ObjPlayer& player) {
  auto* view = ObjPrefabPlayerTraining.Get();
  Views::roster::LoadRosterPlayers::DrawFigure(view->PlayerContainer.Get(), player);
  Views::roster::LoadRosterPlayers::DrawBadge(view->PlayerDataPrefab.Get(), player);
}

void PlayerTrainingPrefab::SetTrainings(const ObjPlayer& player) {
  auto* view = ObjPrefabPlayerTraining.Get();
  // A level without blocks: five buttons without a price that do nothing.
  const auto blocks = TrainingRepository::Instance().GetCoachLevelBlocks();
  // Bound to this entry: the button's action copies them at its tap, so a rebinding of the
  // card later on does not redirect the answer.
  engine::Handle<PlayerTrainingScroll> list = _list;
  // The callbacks share ownership of the entry, so it stays valid for the answer even after the
  // list has dropped it. The list itself is held by a handle and may be gone by then.
  const Entry entry = _entry;
  TrainingOk ok = [list, entry](const std::string& state, const ObjPlayer* trained) {
    // The same callback serves two moments: the tap, with the ApplyTraining state and no player,
    // and the answer, with the trained player.
    if (state == ShowTrainingsAnimation::ApplyTraining) {
      entry->WasSentToTrain = true;
      if (PlayerTrainingScroll* l = list.Get()) l->PurchaseSent(entry);
      return;
    }
    if (trained == nullptr) return;
    // Copied to the heap because the pointer comes from the repository's callback, while the
    // result has to last. The list shares this one copy among its entries for the player.
    auto answered = std::make_shared<ObjPlayer>(*trained);
    entry->ObjPlayerTrained = answered;
    if (PlayerTrainingScroll* l = list.Get()) l->PurchaseAnswered(entry, answered);
  };
  TrainingKo ko = [list, entry] {
    // A refusal takes back the mark set at the tap, otherwise the card would go on counting as
    // trained.
    entry->WasSentToTrain = false;
    if (PlayerTrainingScroll* l = list.Get()) l->PurchaseAnswered(entry, nullptr);
  };
  TrainingBlockPrefab* buttons[] = {view->Inside.Get(), view->Outside.Get(), view->Handle.Get(),
                                    view->Defense.Get(), view->Rebound.Get()};
  // The callbacks go in before the five setters below, as those hand copies of them to the
  // actions.
  for (TrainingBlockPrefab* b : buttons) {
    if (b == nullptr) continue;
    b->CallbackOk = ok;
    b->CallbackKo = ko;
  }
  if (buttons[0] != nullptr) buttons[0]->SetInside(blocks, player);
  if (buttons[1] != nullptr) buttons[1]->SetOutside(blocks, player);
  if (buttons[2] != nullptr) buttons[2]->SetHandle(blocks, player);
  if (buttons[3] != nullptr) buttons[3]->SetDefense(blocks, player);
  if (buttons[4] != nullptr) buttons[4]->SetRebound(blocks, player);
}

void PlayerTrainingPrefab::SetPlayerAsTrained() {
  auto* view = ObjPrefabPlayerTraining.Get();
  if (engine::Object* area = view->ShowWarningContainer.Get()) {
    area->SetActive(true);
    area->GetOrAddBehaviour<Actions::warnings::DisplayWarningMessage>()->TextToDisplay =
        "playerAlreadyTrained";
  }
  // Without an answer in this entry there is nothing to compare, so a player trained earlier gets
  // the warning area but no arrows.
  const auto& trained = _entry->ObjPlayerTrained;
  if (trained == nullptr) return;
  const auto& before = _player->PlayerAbilities;
  const auto& after = trained->PlayerAbilities;
  SetPolygonArrowInfo(InsideVertice, before.Inside, after.Inside);
  SetPolygonArrowInfo(OutsideVertice, before.Outside, after.Outside);
  SetPolygonArrowInfo(HandleVertice, before.Handle, after.Handle);
  SetPolygonArrowInfo(DefenseVertice, before.Defense, after.Defense);
  SetPolygonArrowInfo(ReboundsVertice, before.Rebound, after.Rebound);
  // The efficiencies are cut to whole numbers before the comparison: 34.1 and 34.8 both become 34
  // and show no arrow, while 34.9 and 35.1 become 34 and 35 and do.
  SetPolygonArrowInfo(OutsideEffVertice,
                      static_cast<std::int32_t>(PlayerRepository::Efficiency3PShoot(*_player)),
                      static_cast<std::int32_t>(PlayerRepository::Efficiency3PShoot(*trained)));
  FillPlayer(*trained);
  SetupPlayerRating(*trained);
}

void PlayerTrainingPrefab::SetPolygonArrowInfo(int vertex, std::int32_t before,
                                               std::int32_t after) {
  auto* view = ObjPrefabPlayerTraining.Get();
  ObjViewPolygon* polygon = view->ObjViewPolygon.Get();
  // A template with fewer polygon skills than vertices simply has no arrow for the missing ones.
  if (polygon == nullptr || vertex >= static_cast<int>(polygon->SkillsPolygon.size())) return;
  ObjViewPolygonSkill* skill = polygon->SkillsPolygon[vertex].Get();
  if (skill == nullptr) return;
  const auto text = ArrowText(before, after);
  Show(skill->Arrow, text.has_value());
  if (auto* increment = skill->SkillIncrement.Get()) {
    increment->GetObject().SetActive(text.has_value());
    if (text) increment->SetText(*text);
  }
}

void PlayerTrainingPrefab::InitPolygon() {
  _growthStep = 0.01f;
  // The previous repeat is cancelled before a new one is started, otherwise two would grow the
  // same polygon after a rebinding.
  CancelInvoke(_growth);
  auto* view = ObjPrefabPlayerTraining.Get();
  ObjViewPolygon* holder = view->ObjViewPolygon.Get();
  engine::RadialPolygon* polygon = holder != nullptr ? holder->Polygon.Get() : nullptr;
  // Once the card has grown its polygon, later players get their distances directly, cut to 1. The
  // repeat started below then finds nothing left to grow and ends itself, unless a value of
  // _player is still above the one set here.
  if (_polygonLoaded && polygon != nullptr && _entry != nullptr) {
    const Vertices values = GetValues(GetPlayerToLoad());
    std::vector<float> distances(values.begin(), values.end());
    for (float& d : distances) d = std::min(d, 1.f);
    polygon->verticesDistances = std::move(distances);
  }
  _growth = InvokeRepeating([this] { LaunchProjectile(); }, 0, GrowthPeriod);
}

void PlayerTrainingPrefab::LaunchProjectile() {
  auto* view = ObjPrefabPlayerTraining.Get();
  ObjViewPolygon* holder = view != nullptr ? view->ObjViewPolygon.Get() : nullptr;
  engine::RadialPolygon* polygon = holder != nullptr ? holder->Polygon.Get() : nullptr;
  if (polygon == nullptr) return;
  // The polygon is off while its distances are exchanged and on again afterwards.
  polygon->SetEnabled(false);
  if (!_player) return;
  std::vector<float> distances = polygon->verticesDistances;
  // The targets are the values before training, even if the card shows a trained player. The step
  // is a member because it has to keep growing from one tick to the next.
  const bool grew = GrowTick(distances, GetValues(*_player), _growthStep);
  polygon->verticesDistances = std::move(distances);
  polygon->SetEnabled(true);
  if (grew) return;
  // Reached on the first tick in which no vertex moved; from then on InitPolygon sets the
  // distances directly for this card.
  _polygonLoaded = true;
  CancelInvoke(_growth);
}

void PlayerTrainingPrefab::ApplyState(const char* state) {
  auto* view = ObjPrefabPlayerTraining.Get();
  if (auto* animation = view != nullptr ? view->ShowTrainingsAnimation.Get() : nullptr)
    animation->ApplyState(state);
}

void PlayerTrainingPrefab::OnDestroy() {
  // The repeated call captures this, so it must not outlive the card.
  CancelInvoke(_growth);
}

// ---------------------------------------------------------------- the list and the screen

engine::ListAdapter* PlayerTrainingScroll::Adapter() const {
  return GetBehaviour<engine::ListAdapter>();
}

PlayerTrainingPrefab* PlayerTrainingScroll::CardFor(int index) const {
  engine::ListAdapter* adapter = Adapter();
  engine::Object* row = adapter != nullptr ? adapter->RowFor(index) : nullptr;
  // An index without a row has no card to redraw; its entry is drawn when the adapter binds a row
  // to it.
  if (row == nullptr) return nullptr;
  auto cards = row->GetBehavioursInChildren<PlayerTrainingPrefab>();
  return cards.empty() ? nullptr : cards.front();
}

void PlayerTrainingScroll::Start() {
  if (auto* adapter = Adapter()) {
    Parameters.ItemPrefab = adapter->rowTemplate;
    // The adapter is found on the list's own object. Set before the first list arrives, because
    // ResetItems relies on this function to fill the rows.
    adapter->bind = [this](engine::Object& row, int index) { UpdateViewsHolder(row, index); };
  }
  StartRoutine(FirstList());
}

engine::Routine PlayerTrainingScroll::FirstList() {
  co_await engine::NextFrame{};
  // The first list is sorted by level and has no earlier entries, so no training results are
  // carried over.
  OnReceivedNewModels(
      PlayerTraining::NewEntries(Actions::sortPlayers::SortPlayersByLevel::Sorted(
                                     repositories::team::TeamRepository::Instance().GetRoster()),
                                 {}));
}

void PlayerTrainingScroll::PurchaseSent(const Entry& entry) {
  // The id is entered before the redraw, since the card asks UnderWay while it draws and would
  // otherwise not lock its buttons.
  _underWay.insert(entry->ObjPlayer.PlayersId);
  Redraw(entry->ObjPlayer.PlayersId, false);
}

void PlayerTrainingScroll::PurchaseAnswered(const Entry& entry,
                                            const std::shared_ptr<ObjPlayer>& trained) {
  const std::int32_t id = entry->ObjPlayer.PlayersId;
  // Removed before the redraw, so the card leaves the under-way state and shows the result or its
  // buttons again.
  _underWay.erase(id);
  // The entry of the tap may no longer be in the list after a re-sort, so the answer is written to
  // the current entries with the same player id as well.
  for (const Entry& e : Parameters.Data) {
    if (e->ObjPlayer.PlayersId != id) continue;
    if (trained != nullptr) {
      e->ObjPlayerTrained = trained;
    } else {
      e->WasSentToTrain = false;
    }
  }
  // A refusal puts the cards back to their first state.
  Redraw(id, trained == nullptr);
}

void PlayerTrainingScroll::Redraw(std::int32_t playersId, bool reset) {
  for (int i = 0; i < static_cast<int>(Parameters.Data.size()); ++i) {
    const Entry& e = Parameters.Data[i];
    if (e->ObjPlayer.PlayersId != playersId) continue;
    PlayerTrainingPrefab* card = CardFor(i);
    if (card == nullptr) continue;
    card->SetPlayerInfo(e);
    // SetPlayerInfo gives no trigger for a player who is neither trained nor under way, so after a
    // refusal the animator has to be sent back to its initial state here.
    if (!reset) continue;
    if (auto* view = card->ObjPrefabPlayerTraining.Get())
      if (auto* animation = view->ShowTrainingsAnimation.Get())
        animation->ApplyState(ShowTrainingsAnimation::InitialState);
  }
}

void PlayerTrainingScroll::OnReceivedNewModels(std::vector<Entry> entries) {
  // The new data must be in place before ResetItems, because binding a row reads its entry from
  // here.
  Parameters.Data = std::move(entries);
  if (auto* adapter = Adapter()) adapter->ResetItems(static_cast<int>(Parameters.Data.size()));
}

void PlayerTrainingScroll::UpdateViewsHolder(engine::Object& row, int index) {
  // An index outside the current data leaves the row as it is.
  if (index < 0 || index >= static_cast<int>(Parameters.Data.size())) return;
  const auto cards = row.GetBehavioursInChildren<PlayerTrainingPrefab>();
  if (cards.empty()) return;
  // The list is set first, since SetPlayerInfo uses it for the under-way check and puts it into
  // the purchase callbacks.
  cards.front()->SetList(this);
  cards.front()->SetPlayerInfo(Parameters.Data[index]);
}

void PlayerTraining::OnCreate() {
  auto* view = ObjViewPlayerTraining.Get();
  if (view == nullptr || view->SortMenu.Get() == nullptr) return;
  engine::Handle<PlayerTraining> self(this);
  Views::scrolls::ObjSortPlayersScroll data;
  data.SortMenuContainer = view->SortMenu;
  // The sorter keeps this callback, so the screen is reached through a handle and a call after its
  // end does nothing.
  data.OnReceivedNewModels = [self](std::vector<ObjPlayer> players) {
    if (PlayerTraining* screen = self.Get()) screen->OnReceiveNewModels(std::move(players));
  };
  data.PlayersList = repositories::team::TeamRepository::Instance().GetRoster();
  data.SetFirstYellow = true;
  GetObject().AddBehaviour<Views::scrolls::SortPlayersScroll>()->Load(std::move(data));
}

void PlayerTraining::OnReceiveNewModels(std::vector<ObjPlayer> players) {
  auto* view = ObjViewPlayerTraining.Get();
  PlayerTrainingScroll* scroll = view != nullptr ? view->PlayerTrainingScroll.Get() : nullptr;
  if (scroll == nullptr) return;
  // The current entries are passed along so that training results survive the change of order.
  scroll->OnReceivedNewModels(NewEntries(std::move(players), scroll->GetPlayers()));
}

std::vector<Entry> PlayerTraining::NewEntries(std::vector<ObjPlayer> players,
                                              const std::vector<Entry>& old) {
  std::unordered_map<std::int32_t, std::shared_ptr<ObjPlayer>> trained;
  // Results are collected by player id, not by position. If player 7 moves from place 2 to place
  // 9, his new entry shares the same trained object. The mark for a sent purchase is not copied;
  // the list's set of ids covers that state.
  for (const Entry& e : old)
    if (e->ObjPlayerTrained != nullptr) trained[e->ObjPlayer.PlayersId] = e->ObjPlayerTrained;
  std::vector<Entry> entries;
  entries.reserve(players.size());
  for (auto& p : players) {
    auto entry = std::make_shared<ObjPlayerToTrain>();
    // The id is looked up before the player is moved into the entry.
    auto it = trained.find(p.PlayersId);
    if (it != trained.end()) entry->ObjPlayerTrained = it->second;
    entry->ObjPlayer = std::move(p);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace Views::dailyTraining

namespace Actions::trainings {

void ApplyTraining::OnClickAction() {
  if (_locked || !ObjPlayer) return;
  // Taken now: the card may be bound to another player by the time the answer comes.
  const Views::dailyTraining::TrainingOk ok = CallbackOk;
  const Views::dailyTraining::TrainingKo ko = CallbackKo;
  // Locked before anything else happens, so a second tap during this purchase returns at the top.
  _locked = true;
  // This call redraws the card, and SetAction then assigns new callbacks to this very action.
  // Calling through the local copy keeps the running function alive while the member is replaced.
  if (ok) ok(Views::dailyTraining::ShowTrainingsAnimation::ApplyTraining, nullptr);
  repositories::gym::ObjPostApplyTraining body;
  body.TrainingsId = TrainigsId;
  body.Type = repositories::gym::TrainingRepository::TrainingBuyTypeCoins;
  body.PlayersId = ObjPlayer->PlayersId;
  engine::Handle<ApplyTraining> self(this);
  repositories::gym::TrainingRepository::Instance().BuyPlayerTraining(
      body,
      [ok](const repositories::players::objects::ObjPlayer& player) {
        // A success does not clear the lock here: the redraw set off by this callback sets the
        // locks again from the list. The header is reloaded afterwards, and only if it is of a
        // reloadable kind.
        if (ok) ok(Views::dailyTraining::ShowTrainingsAnimation::TrainingApplied, &player);
        if (auto* header = dynamic_cast<::core::ReloadableHeader*>(::core::links::CurrentHeader()))
          header->UpdateHeader();
      },
      [self, ko, id = body.PlayersId] {
        // Unlocked again while it still shows that player, so that he can be trained once the
        // cause is gone (a card drawn again sets its locks itself).
        if (ApplyTraining* action = self.Get())
          if (action->ObjPlayer && action->ObjPlayer->PlayersId == id) action->_locked = false;
        // The unlocking above comes first; this callback then clears the purchase in the list and
        // redraws the card.
        if (ko) ko();
      });
}

}  // namespace Actions::trainings

// These strings are keys of their own and cannot be derived from the C++ names:
// PlayerTrainingPrefab is registered with an additional PrefabObj part that its namespace does not
// have.
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::ObjViewPolygonSkill,
                          "Views.dailyTraining.ObjViewPolygonSkill")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::ObjViewPolygon,
                          "Views.dailyTraining.ObjViewPolygon")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::ObjPrefabTrainingBlock,
                          "Views.dailyTraining.ObjPrefabTrainingBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::TrainingBlockPrefab,
                          "Views.dailyTraining.TrainingBlockPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::ShowTrainingsAnimation,
                          "Views.dailyTraining.ShowTrainingsAnimation")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::ObjPrefabPlayerTraining,
                          "Views.dailyTraining.ObjPrefabPlayerTraining")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::PlayerTrainingPrefab,
                          "Views.dailyTraining.PrefabObj.PlayerTrainingPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::PlayerTrainingScroll,
                          "Views.dailyTraining.PlayerTrainingScroll")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::ObjViewPlayerTraining,
                          "Views.dailyTraining.ObjViewPlayerTraining")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTraining::PlayerTraining,
                          "Views.dailyTraining.PlayerTraining")
ENGINE_REGISTER_BEHAVIOUR(Actions::trainings::ApplyTraining, "Actions.trainings.ApplyTraining")
