/*
 * Fills the rival step of the match settings from one challenge config: opponent summary, best
 * player, reward, strongest and weakest statistics, and the condition of the user's own line-up.
 * Run on the step keeps the config, then calls private helpers that read it and the view. The
 * condition rows belong to a second behaviour, which collects the line-up ids first, draws three
 * rows from a shared table, and draws them again after a treatment or a new showing. The
 * opponent's court is a separate behaviour that fills its slots once, from the team it was handed
 * beforehand.
 */
#include "game_order/views/load_rival_data.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/repositories/battle_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_player.h"
#include "season/next_match/apply_conditions.h"
#include "season/next_match/condition_actions.h"
#include "season/next_match/team_vs_info.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "team/views/player_data_prefab.h"
#include "training/repositories/condition_items_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/ui_links.h"

namespace Views::matchSettings {

using repositories::players::objects::ObjPlayer;

namespace {

// Labels are optional in the scene: an unset handle is skipped, so callers need no check of their
// own.
void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void WriteKeys(ObjViewRivalCharacteristics* holder, const std::array<std::string_view, 3>& keys) {
  if (holder == nullptr) return;
  Write(holder->Characteristic1, core::links::Translate(keys[0]));
  Write(holder->Characteristic2, core::links::Translate(keys[1]));
  Write(holder->Characteristic3, core::links::Translate(keys[2]));
}

// With fewer than three statistics the remaining keys stay empty views. The keys outlive the
// sorted vector because they point at the string literals in Statistics, not at storage owned by
// the vector.
std::array<std::string_view, 3> FirstThree(const std::vector<LoadRivalData::Statistic>& sorted) {
  std::array<std::string_view, 3> keys{};
  for (size_t i = 0; i < keys.size() && i < sorted.size(); ++i) keys[i] = sorted[i].Key;
  return keys;
}

}  // namespace

std::vector<LoadRivalData::Statistic> LoadRivalData::Statistics(
    const repositories::gameOrder::objects::ObjLineUpGeneralStats& s) {
  // The order of this table decides ties in Strongest and Weakest, so moving an entry can change
  // which keys are shown.
  return {{"fieldGoalsMade", s.Fgm}, {"3pmGoalsMade", s.Fg3Pm}, {"ftMade", s.Ftm},
          {"offRebound", s.OfReb},   {"defRebounds", s.DefReb}, {"assist", s.Ast},
          {"gameSteals", s.Stl},     {"blocks", s.Blk},         {"gameTurnOvers", s.Tov},
          {"gameFouls", s.Pf}};
}

// Takes its own copy to sort, and the stable sort keeps table order between equals. With 40 field
// goals, 30 defensive rebounds, 20 free throws, 20 assists and less elsewhere, the result is
// fieldGoalsMade, defRebounds, ftMade: the free throws stand before the assists in the table.
std::array<std::string_view, 3> LoadRivalData::Strongest(std::vector<Statistic> stats) {
  std::stable_sort(stats.begin(), stats.end(),
                   [](const Statistic& a, const Statistic& b) { return a.Value > b.Value; });
  return FirstThree(stats);
}

// Same scheme in ascending order. When all ten values are equal, for instance all 0, both
// functions return the first three table keys, so strengths and weaknesses then show the same
// names.
std::array<std::string_view, 3> LoadRivalData::Weakest(std::vector<Statistic> stats) {
  std::stable_sort(stats.begin(), stats.end(),
                   [](const Statistic& a, const Statistic& b) { return a.Value < b.Value; });
  return FirstThree(stats);
}

LoadTabMatchSettingsBase* LoadRivalData::LoadTab() {
  TabText = "rival";
  ConfigureNextStep("checkYourRival");
  return TabAction<Actions::matchSettings::LoadTabMatchRival>();
}

// The helpers below dereference the config and the view without checking them, so the test here
// must stay ahead of them. The config is stored before the test, so a null one also replaces the
// config of an earlier run.
void LoadRivalData::Run(
    std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config) {
  _objChallengeConfig = std::move(config);
  if (!_objChallengeConfig || !ObjViewMatchSettingsRival) return;
  LoadTeamStatus();
  LoadTeamVsInfo();
  LoadBestPlayerInfo();
  Rewards();
  Strengths();
  Weaknesses();
  Texts();
}

void LoadRivalData::LoadTeamStatus() {
  auto* block = ObjViewMatchSettingsRival->ObjViewConditionsRival.Get();
  if (block == nullptr) return;
  // On the block's own object, so that showing the step again redraws the rows.
  block->GetObject().GetOrAddBehaviour<LoadRivalDataConditions>()->Run(_objChallengeConfig, block);
}

// Needs both the summary object and its info block; with either missing the summary stays as it
// was. The loader sits on this object and is reused on later runs, while the block it fills sits
// on the summary.
void LoadRivalData::LoadTeamVsInfo() {
  engine::Object* summary = ObjViewMatchSettingsRival->NextRivalSummary.Get();
  auto* block = summary != nullptr
                    ? summary->GetBehaviour<Views::regularSeason::ObjViewTeamVsInfo>()
                    : nullptr;
  if (block == nullptr) return;
  const auto& opponent = _objChallengeConfig->OpponentTeam;
  Views::regularSeason::ObjLoadTeamVsInfo info;
  info.TeamId = opponent.TeamId;
  info.TeamName = opponent.TeamName;
  info.TeamRating = opponent.TeamRatingAvg;
  info.ResultDaysSize = 30;
  info.TeamMatches = _objChallengeConfig->OpponentMatches;
  GetObject().GetOrAddBehaviour<Views::regularSeason::LoadTeamVsInfo>()->Load(block, info);
}

namespace {

using repositories::conditionItems::ConditionItemsRepository;

// What differs between the condition rows. Row is a pointer to member, so the table can exist
// without a view and SetRow applies it to the current block. TooFew installs the pop-up for a
// stock that is too small.
struct ConditionRow {
  engine::Handle<ObjViewCondition> ObjViewConditionsRival::*Row;
  std::string_view Kind;
  std::string_view Name, BottomText, Status;
  std::string_view Icon;
  void (*TooFew)(core::buttons::CustomButton&);
};

// Turns a pop-up type into a plain function, so that the table can hold the choice as a pointer.
template <class PopUp>
void SetTooFew(core::buttons::CustomButton& button) {
  button.SetAction<PopUp>();
}

// The button survives a redraw while its action may change: with 2 needed, a stock falling from 3
// to 1 swaps the treatment for a pop-up. The old action has to go first, or one click could run
// both. Any further action that SetRow can install belongs in this list too.
void ClearRowActions(core::buttons::CustomButton& button) {
  namespace popUps = Actions::regularSeason::conditions;
  button.RemoveAction<Actions::matchSettings::ApplyRivalConditions>();
  button.RemoveAction<popUps::ShowPopUpNotEnoughInjuries>();
  button.RemoveAction<popUps::ShowPopUpNotEnoughMorales>();
  button.RemoveAction<popUps::ShowPopUpNotEnoughRests>();
}

// The position in this array is the index that SetInjuries, SetMorale and SetRests pass to SetRow,
// so the order must match theirs.
const std::array<ConditionRow, 3> kConditionRows{{
    {&ObjViewConditionsRival::Injuries, ConditionItemsRepository::TypeInjuries, "treatments",
     "fullRecover", "injuredPlayers", configs::Images::Sprites::WarmUps::InjuriesIcon,
     &SetTooFew<Actions::regularSeason::conditions::ShowPopUpNotEnoughInjuries>},
    {&ObjViewConditionsRival::Morales, ConditionItemsRepository::TypeMorales, "morale",
     "fullReinforcement", "teamState", configs::Images::Sprites::WarmUps::MoralesIcon,
     &SetTooFew<Actions::regularSeason::conditions::ShowPopUpNotEnoughMorales>},
    {&ObjViewConditionsRival::Rests, ConditionItemsRepository::TypeRests, "rests", "fullRest",
     "teamCondition", configs::Images::Sprites::WarmUps::RestsIcon,
     &SetTooFew<Actions::regularSeason::conditions::ShowPopUpNotEnoughRests>},
}};

// The button with its text and the check are exclusive, and both directions are set each time, so
// a row can return from perfect to needing treatment.
void SetPerfect(ObjViewCondition& row, bool perfect) {
  if (row.ButtonContainer) row.ButtonContainer->SetActive(!perfect);
  if (row.ButtonBottomText) row.ButtonBottomText->GetObject().SetActive(!perfect);
  if (row.Check) row.Check->SetActive(perfect);
}

}  // namespace

// The ids have to be collected before the rows are drawn, since the counts are taken over them.
// GetLineUpPlayersIds dereferences the block unchecked, which is why a null block returns first.
void LoadRivalDataConditions::Run(
    std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config,
    ObjViewConditionsRival* block) {
  _objChallengeConfig = std::move(config);
  _objViewConditionsRival = engine::Handle<ObjViewConditionsRival>(block);
  if (block == nullptr) return;
  Write(block->TeamStatusTitle, core::links::Translate("teamStatus"));
  GetLineUpPlayersIds();
  LoadConditions();
}

// The flag is set by OnDisable, so it really means "hidden since the last draw". The first enable
// does nothing and leaves the drawing to Run; a later one repeats Run with the stored config and
// block, which also picks up a changed line-up.
void LoadRivalDataConditions::OnEnable() {
  if (!_viewLoaded) return;
  _viewLoaded = false;
  Run(_objChallengeConfig, _objViewConditionsRival.Get());
}

// Prefers the line-up currently on screen and falls back to the order stored in the config. The
// list is cleared first, otherwise repeated runs would count players twice.
void LoadRivalDataConditions::GetLineUpPlayersIds() {
  _lineUpPlayersIdsList.clear();
  auto* view = _objViewConditionsRival->GameOrderView.Get();
  if (auto* lineUp = view != nullptr ? view->GetLineUp() : nullptr) {
    // Entries with a negative position are left out of the treatment and of the counts.
    for (const auto& entry : lineUp->SlotLineUList)
      if (entry.Position >= 0) _lineUpPlayersIdsList.push_back(entry.PlayerId);
    // A line-up view that exists is final even when it yields no ids; the stored order is not
    // consulted then.
    return;
  }
  if (!_objChallengeConfig) return;
  for (const auto& entry : repositories::gameOrder::GameOrderRepository::GetLineUpPlayers(
           _objChallengeConfig->UserTeam.ObjGameOrder))
    _lineUpPlayersIdsList.push_back(entry.PlayerId);
}

void LoadRivalDataConditions::SetConditionAsPerfect(ObjViewCondition& row) {
  SetPerfect(row, true);
}

void LoadRivalDataConditions::SetConditionNoPerfect(ObjViewCondition& row) {
  SetPerfect(row, false);
}

// Works on the ids gathered by the last Run and does not collect them again. One try covers the
// three rows, so a failure in the injuries row also leaves the morale and rest rows undrawn, with
// a warning in the log.
void LoadRivalDataConditions::LoadConditions() {
  if (_objViewConditionsRival.Get() == nullptr) return;
  try {
    SetInjuries();
    SetMorale();
    SetRests();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("rival: the condition rows could not be read: ") + e.what());
  }
}

void LoadRivalDataConditions::SetInjuries() {
  SetRow(0);
}

void LoadRivalDataConditions::SetMorale() {
  SetRow(1);
}

void LoadRivalDataConditions::SetRests() {
  SetRow(2);
}

// Draws one row from its table entry. The displayed number and the state of the row come from
// different figures: the label gets a player count or a percentage, while the items needed decide
// between check and button.
void LoadRivalDataConditions::SetRow(std::size_t index) {
  auto* block = _objViewConditionsRival.Get();
  if (block == nullptr) return;
  auto& items = ConditionItemsRepository::Instance();
  const auto& ids = _lineUpPlayersIdsList;
  const ConditionRow& spec = kConditionRows[index];
  ObjViewCondition* row = (block->*spec.Row).Get();
  if (row == nullptr) return;
  Write(row->ConditionName, core::links::Translate(spec.Name));
  Write(row->ButtonBottomText, core::links::Translate(spec.BottomText));
  Write(row->ConditionStatus, core::links::Translate(spec.Status));
  // needed is the amount of items that would treat the whole line-up, held is the user's stock;
  // the comparison below picks the button's action.
  std::int32_t needed = 0;
  std::int32_t held = 0;
  std::string shown;
  // Injuries show a plain count of players; the other two kinds show a percentage. The last branch
  // takes whatever is neither injuries nor morale, so a new kind in the table needs a branch of
  // its own.
  if (spec.Kind == ConditionItemsRepository::TypeInjuries) {
    shown = std::to_string(items.GetInjuriedPlayersCount(ids));
    needed = items.GetInjuriesNeededForPlayers(ids);
    held = items.GetInjuries().TotalItems;
  } else if (spec.Kind == ConditionItemsRepository::TypeMorales) {
    shown = std::to_string(items.GetMoralesPlayersStatus(ids)) + "%";
    needed = items.GetMoralesNeededForPlayers(ids);
    held = items.GetMorale().TotalItems;
  } else {
    shown = std::to_string(items.GetRestsPlayersStatus(ids)) + "%";
    needed = items.GetRestsNeededForPlayers(ids);
    held = items.GetRests().TotalItems;
  }
  Write(row->ConditionNumber, shown);
  if (needed == 0) {
    SetConditionAsPerfect(*row);
  } else {
    SetConditionNoPerfect(*row);
  }
  engine::Object* container = row->ButtonContainer.Get();
  // A perfect row stops here with its button hidden; actions left on that button are cleared the
  // next time the row needs treatment.
  if (needed == 0 || container == nullptr) return;
  auto* button = container->GetOrAddBehaviour<core::buttons::CustomButtonIcon>();
  button->SetIcon(configs::Images::Sprites::WarmUps::WarmUpsSprites, spec.Icon);
  // The caption is the price of the treatment, not the stock.
  button->Load(std::to_string(needed), configs::Colors::GreenBtn, false);
  ClearRowActions(*button);
  // An exact stock is enough: with 5 needed, holding 5 installs the treatment and holding 4 the
  // pop-up.
  if (held < needed) {
    spec.TooFew(*button);
    return;
  }
  auto* apply = button->SetAction<Actions::matchSettings::ApplyRivalConditions>();
  apply->Kind = std::string(spec.Kind);
  // The action keeps a handle instead of a pointer, so a click after this behaviour is gone finds
  // nothing and does nothing.
  apply->Conditions = engine::Handle<LoadRivalDataConditions>(this);
}

// The answer arrives through a callback that may come after this object is destroyed, so it
// captures a handle and looks everything up again instead of using this.
void LoadRivalDataConditions::ApplyRow(std::string_view kind, core::ActionBase::Work work) {
  engine::Handle<LoadRivalDataConditions> self(this);
  Views::regularSeason::ApplyConditions::Apply(
      kind, _lineUpPlayersIdsList, [self, work](bool) mutable {
        // Released before the check below, so the button's single-flight hold ends even when the
        // conditions no longer exist.
        work.Done();
        auto* conditions = self.Get();
        if (conditions == nullptr) return;
        auto* block = conditions->_objViewConditionsRival.Get();
        // The players on the court are reloaded before the rows, if the line-up view is still
        // there.
        if (auto* view = block != nullptr ? block->GameOrderView.Get() : nullptr)
          if (auto* lineUp = view->GetLineUp()) lineUp->ReloadPlayers();
        // Rows redrawn from the store: a refused treatment keeps its row and its button.
        conditions->LoadConditions();
        RefreshData();
      });
}

// The items spent: the header's counts and the held items come again from the server, as the
// season's panel does after a treatment (the application itself reloads the roster).
void LoadRivalDataConditions::RefreshData() {
  // The cast gives null both for no header and for a header that cannot reload; either way nothing
  // is refreshed.
  if (auto* header = dynamic_cast<core::ReloadableHeader*>(core::links::CurrentHeader()))
    header->UpdateHeader();
}

// The strip is found by its object name, so the scene object must keep the name used here.
engine::Object* LoadRivalData::RecentResultsStrip() const {
  if (!ObjViewMatchSettingsRival) return nullptr;
  engine::Object* summary = ObjViewMatchSettingsRival->NextRivalSummary.Get();
  return summary != nullptr ? summary->FindDeepChild("DaysResultContent") : nullptr;
}

// Without a view, a roster or a best player it returns early and leaves the block as it was.
void LoadRivalData::LoadBestPlayerInfo() {
  auto* view = ObjViewMatchSettingsRival->ObjViewBestPlayer.Get();
  const auto& roster = _objChallengeConfig->OpponentTeam.Roster;
  if (view == nullptr || !roster) return;
  const std::optional<ObjPlayer> best = repositories::team::TeamRepository::GetBestPlayer(*roster);
  if (!best) return;
  try {
    // Computed before anything is changed, so a failure here leaves the earlier figure and texts
    // in place.
    const std::int32_t rating = repositories::team::PlayerRepository::GetPlayerGeneralRating(*best);
    if (engine::Object* circle = view->BestPlayerCircle.Get()) {
      for (int i = 0; i < circle->ChildCount(); ++i) engine::Destroy(circle->GetChild(i));
      auto* loader = circle->GetOrAddBehaviour<Views::gameOrder::LoadPlayer>();
      Views::gameOrder::LoadPlayer::ObjInstantiatePlayer parameters;
      parameters.PlayerContent = circle->GetHandle();
      parameters.ObjPlayer = std::make_shared<ObjPlayer>(*best);
      parameters.ShowData = false;
      parameters.WithParent = true;
      // This can throw for a sprite index out of range. The name, position and rating are written
      // only afterwards, so they keep their former content in that case.
      loader->InstantiatePlayer(parameters);
    }
    Write(view->BestPlayerName,
          repositories::team::PlayerRepository::ShortName(best->PlayerCharacteristics.Name));
    // A player without position data keeps the image's current colour; the position text below
    // comes from his characteristics and is written regardless.
    if (view->BestPlayerPosition && best->PlayerPositions)
      view->BestPlayerPosition->color = core::utilities::ColorHelper::ToColor(
          repositories::gameOrder::GameRepository::Instance().GetPositionPositionBgColor(
              best->PlayerPositions->Positions));
    Write(view->BestPlayerPositionText, best->PlayerCharacteristics.Positions);
    Write(view->BestPlayerRating, std::to_string(rating));
    if (view->BestPlayerLoaderStars2) view->BestPlayerLoaderStars2->Load(rating, false);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("rival: the best player could not be shown: ") + e.what());
  }
}

// Title and content are switched both ways, so a later config with rewards brings them back.
// Without rewards the value label keeps its old text, hidden if it lies inside the content.
void LoadRivalData::Rewards() {
  auto& view = *ObjViewMatchSettingsRival;
  const bool any = !_objChallengeConfig->Rewards.empty();
  if (view.RewardTitle) view.RewardTitle->SetActive(any);
  if (view.RewardContent) view.RewardContent->SetActive(any);
  if (!any) return;
  Write(view.RewardsValue,
        core::utilities::VarHelper::ToFormatNumber(
            repositories::battles::BattleRepository::GetRewardCoins(_objChallengeConfig->Rewards)));
}

void LoadRivalData::Strengths() {
  WriteKeys(ObjViewMatchSettingsRival->RivalStrengths.Get(),
            Strongest(Statistics(_objChallengeConfig->OpponentTeam.GeneralStats)));
}

void LoadRivalData::Weaknesses() {
  WriteKeys(ObjViewMatchSettingsRival->RivalWeakness.Get(),
            Weakest(Statistics(_objChallengeConfig->OpponentTeam.GeneralStats)));
}

// Fixed captions only. TeamRating and PlayerRating receive the word for rating here; the numbers
// are passed on by LoadTeamVsInfo and LoadBestPlayerInfo.
void LoadRivalData::Texts() {
  auto& view = *ObjViewMatchSettingsRival;
  if (auto* best = view.ObjViewBestPlayer.Get())
    Write(best->BestPlayerText, core::links::Translate("bestPlayer"));
  Write(view.NextRival, core::links::Translate("nextRival"));
  Write(view.Reward, core::links::Translate("rewards"));
  Write(view.RewardExplanation, core::links::Translate("wonBattleReward"));
  Write(view.TeamRating, core::links::Translate("rating"));
  Write(view.PlayerRating, core::links::Translate("rating"));
  Write(view.RivalStrenghText, core::links::Translate("rivalStrength"));
  Write(view.RivalWeaknessText, core::links::Translate("rivalWeakness"));
}

// The first match wins, so a slot number present in both lists yields the starter.
std::int32_t LoadMatchLineUpRival::GetPlayer(
    const repositories::gameOrder::objects::ObjGameOrder& order, int slot) {
  for (const auto* list : {&order.Starters, &order.Bench1})
    for (const auto& entry : *list)
      if (entry.Position == slot) return entry.PlayerId;
  return 0;
}

// The opponent team and the view must be set before the first call: the flag is raised ahead of
// the view check, so later calls draw nothing, even if the first one found no view.
void LoadMatchLineUpRival::Load() {
  if (_isLoaded) return;
  _isLoaded = true;
  auto* view = ObjViewLineUpRival.Get();
  if (view == nullptr) return;
  auto& game = repositories::gameOrder::GameRepository::Instance();
  // Builds one slot per table entry inside the given container; it runs once for the court and
  // once for the bench, and skips a missing container or template.
  const auto fill = [&](std::span<const repositories::gameOrder::SlotPlace> table,
                        engine::Object* container) {
    if (container == nullptr || !view->SlotLineUp) return;
    for (const auto& place : table) {
      engine::Object* slot = engine::Templates::Instantiate(view->SlotLineUp, container);
      if (slot == nullptr) continue;
      engine::RectTransform rect = engine::RectTransform::Of(*slot);
      rect.SetSize({place.Size.X, place.Size.Y});
      rect.SetAnchoredPosition({place.Position.X, place.Position.Y});
      auto* holder = slot->GetBehaviour<Views::gameOrder::ObjViewSlot>();
      engine::Object* playerContainer = holder != nullptr ? holder->PlayerContainer.Get() : nullptr;
      // Set before the player is looked up, so an empty slot carries its number too.
      if (holder != nullptr) holder->SlotPosition = place.Slot;
      const std::int32_t id = GetPlayer(OpponentTeam.ObjGameOrder, place.Slot);
      const ObjPlayer* player = nullptr;
      // An id of 0 means nobody holds the slot. The pointer refers into the team's roster and is
      // used only within this pass.
      if (id > 0 && OpponentTeam.Roster)
        for (const auto& p : *OpponentTeam.Roster)
          if (p.PlayersId == id) player = &p;
      // An id that is not in the roster counts as an empty slot as well: the slot object stays,
      // only its player container is removed.
      if (player == nullptr) {
        if (playerContainer != nullptr) engine::Destroy(playerContainer);
        continue;
      }
      // The try is inside the loop, so a figure that fails costs its own slot and the rest of the
      // line-up is still built.
      try {
        // A new loader per slot: LoadPlayer has single members for its figure and parameters, so a
        // shared one could not hold several players.
        auto* loader = GetObject().AddBehaviour<Views::gameOrder::LoadPlayer>();
        Views::gameOrder::LoadPlayer::ObjInstantiatePlayer parameters;
        parameters.PlayerContent = engine::Handle<engine::Object>(playerContainer);
        parameters.ObjPlayer = std::make_shared<ObjPlayer>(*player);
        parameters.Position = place.Slot;
        parameters.ShowData = false;
        parameters.WithParent = true;
        // No figure comes back when its template is missing; the badge below is loaded all the
        // same.
        if (engine::Object* figure = loader->InstantiatePlayer(parameters))
          figure->SetAsFirstSibling();
        auto* badgeHolder = slot->GetBehaviour<ObjViewSlotLineUpRival>();
        engine::Object* badge =
            badgeHolder != nullptr ? badgeHolder->PlayerDataPrefab.Get() : nullptr;
        if (badge != nullptr) badge->SetActive(true);
        if (auto* data =
                badge != nullptr ? badge->GetBehaviour<Views::team::PlayerDataPrefab>() : nullptr) {
          // The figure was built without its data strip; this badge shows name, position and stars
          // instead, and leaves out the opponent's morale and rest.
          Views::team::PlayerDataPrefab::Request request;
          request.ObjPlayer = parameters.ObjPlayer;
          request.Position = place.Slot;
          request.ShowName = true;
          request.ShowPosition = true;
          request.ShowStars = true;
          request.ShowMorale = false;
          request.ShowRest = false;
          request.ShowRestText = false;
          data->Load(request);
        }
      } catch (const std::exception& e) {
        engine::LogWarning(std::string("rival line-up: slot left empty: ") + e.what());
      }
    }
  };
  fill(game.GetLineUpStartersPositions(), view->CourtContainer.Get());
  fill(game.GetLineUpBenchPositions(), view->BenchContainer.Get());
  // Runs after both fills, so one pass covers the court and the bench slots.
  engine::RunLayoutPass();
  Write(view->LineUpRivalText, core::links::Translate("showRivalLineUp"));
  Write(view->ShowLineUpText, core::links::Translate("showLineUp"));
}

}  // namespace Views::matchSettings

// The registered names are the qualified type names with dots, written out by hand, so renaming a
// class does not change its string.
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::LoadRivalData, "Views.matchSettings.LoadRivalData")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewMatchSettingsRival,
                          "Views.matchSettings.ObjViewMatchSettingsRival")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewBestPlayer,
                          "Views.matchSettings.ObjViewBestPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewRivalCharacteristics,
                          "Views.matchSettings.ObjViewRivalCharacteristics")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewCondition,
                          "Views.matchSettings.ObjViewCondition")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewConditionsRival,
                          "Views.matchSettings.ObjViewConditionsRival")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::LoadRivalDataConditions,
                          "Views.matchSettings.LoadRivalDataConditions")
ENGINE_REGISTER_BEHAVIOUR(Actions::matchSettings::ApplyRivalConditions,
                          "Actions.matchSettings.ApplyRivalConditions")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::LoadMatchLineUpRival,
                          "Views.matchSettings.LoadMatchLineUpRival")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewLineUpRival,
                          "Views.matchSettings.ObjViewLineUpRival")
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewSlotLineUpRival,
                          "Views.matchSettings.ObjViewSlotLineUpRival")
