/*
 * Compares two teams statistic by statistic and shows the lead as a bar on the side that is ahead.
 * ManageComparisonBars walks one fixed table of rows, both to fill the block and to apply or take
 * back a warm-up, and passes each value to that row's ComparisonBars. A row keeps its current
 * values in its score labels, so a warm-up reads the user's number back from the text, changes it
 * and redraws the bar. InitComparison therefore has to come before AddWarmUp, which builds on the
 * numbers already written.
 */
#include "challenges/views/comparison_bars.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/registry.h"
#include "market/repositories/players_market_repository.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

using Stats = repositories::trainings::objects::ObjWarmUpStats;
using Prefab = ObjViewTeamComparisonPrefab;

// Each entry ties a row holder to its statistic and title through member pointers, so filling and
// enhancing cannot disagree about which value belongs to which row. A new statistic needs an entry
// here and a larger array size here and in the header. The table is built once, on first use, and
// the returned reference stays valid.
const std::array<ComparisonRow, 9>& ManageComparisonBars::Rows() {
  static const std::array<ComparisonRow, 9> rows{{
      {&Prefab::FieldThrows, &Stats::Fgm, "fieldGoalsTitle"},
      {&Prefab::TripleThrows, &Stats::Fg3Pm, "field3pGoalTitle"},
      {&Prefab::FreeThrows, &Stats::Ftm, "freeThrowTitle"},
      {&Prefab::OffRebounds, &Stats::OfReb, "offRebTitle"},
      {&Prefab::DefRebounds, &Stats::DefReb, "defRebTitle"},
      {&Prefab::Assistances, &Stats::Ast, "handleTitle"},
      {&Prefab::Steals, &Stats::Stl, "stealsTitle"},
      {&Prefab::Blockages, &Stats::Blk, "blocksTitle"},
      {&Prefab::PowerFaults, &Stats::Pf, "faults"},
  }};
  return rows;
}

// Can still return null when neither the holder nor the object has the view, so callers test the
// result.
ObjViewTeamComparison* ComparisonBars::Row() const {
  if (auto* row = ObjViewTeamComparison.Get()) return row;
  return GetObject().GetBehaviour<Views::challenges::ObjViewTeamComparison>();
}

ObjViewTeamComparisonPrefab* ManageComparisonBars::Block() const {
  if (auto* block = ObjViewTeamComparisonPrefab.Get()) return block;
  return GetObject().GetBehaviour<Views::challenges::ObjViewTeamComparisonPrefab>();
}

void ComparisonBars::Load(std::int32_t userValue, std::int32_t opponentValue,
                          std::string_view titleKey) {
  LoadTeamComparisonBlock(userValue, opponentValue, titleKey);
}

void ComparisonBars::LoadTeamComparisonBlock(std::int32_t userValue, std::int32_t opponentValue,
                                             std::string_view titleKey) {
  auto* row = Row();
  if (row == nullptr) return;
  if (auto* name = row->StatName.Get()) name->SetText(core::links::Translate(titleKey));
  SetScore(row->LeftScore.Get(), userValue);
  SetScore(row->RightScore.Get(), opponentValue);
  // Shows the enhancement already stored in the row; the two values passed in are written as they
  // are, without adding it.
  SetEnhancedText(*row);
  CalcComparisonBar(*row, userValue, opponentValue);
}

// Works from the number on screen, so repeated warm-ups add up. With 40 against 42 the right bar
// has width 4; an enhancement of 5 makes it 45 against 42, so the right bar drops to 0 and the
// left one gets 6. A later call with -5 restores 40 and an enhancement of 0.
void ComparisonBars::AddEnhaced(std::int32_t enhancement) {
  auto* row = Row();
  if (row == nullptr) return;
  const std::int32_t user = GetScore(row->LeftScore.Get());
  row->WarmUpEnhance += enhancement;
  SetEnhancedText(*row);
  SetScore(row->LeftScore.Get(), user + enhancement);
  CalcComparisonBar(*row, user + enhancement, GetScore(row->RightScore.Get()));
}

// A missing label counts as 0, so a row without one still gets a bar computed.
std::int32_t ComparisonBars::GetScore(const engine::Label* score) {
  return score == nullptr ? 0 : core::utilities::Parse::StringToInt(score->Text());
}

// Must write a bare decimal number, because GetScore parses this same text back. A unit or
// thousands separator added here would break the next enhancement.
void ComparisonBars::SetScore(engine::Label* score, std::int32_t value) {
  if (score != nullptr) score->SetText(std::to_string(value));
}

void ComparisonBars::SetEnhancedText(Views::challenges::ObjViewTeamComparison& row) {
  auto* text = row.WarmUpEnhanceText.Get();
  if (text == nullptr) return;
  const std::int32_t e = row.WarmUpEnhance;
  if (e == 0) {
    // Zero clears the text, so a warm-up that was added and then removed leaves no "+0" behind.
    text->SetText("");
  } else if (e > 0) {
    text->SetText("+" + std::to_string(e));
  } else {
    // The value is widened before the sign is turned, since negating the lowest 32-bit number
    // would overflow.
    text->SetText("-" + std::to_string(-static_cast<std::int64_t>(e)));
  }
}

// At most one side is non-zero, and a tie gives none. With Factor at 2, 45 against 42 gives {6,
// 0}, and 30 against 90 gives 120 on the right, clamped to {0, 100}. The difference is taken in 64
// bits so that values of opposite sign cannot overflow it.
std::pair<std::int32_t, std::int32_t> ComparisonBars::CalcComparisonBar(
    std::int32_t userValue, std::int32_t opponentValue) {
  const std::int64_t factor = configs::Team::ComparisonBars::Factor;
  const std::int64_t diff = static_cast<std::int64_t>(userValue) - opponentValue;
  const auto clamp = [](std::int64_t w) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(w, 0, 100));
  };
  if (diff > 0) return {clamp(diff * factor), 0};
  if (diff < 0) return {0, clamp(-diff * factor)};
  return {0, 0};
}

void ComparisonBars::CalcComparisonBar(Views::challenges::ObjViewTeamComparison& row,
                                       std::int32_t userValue, std::int32_t opponentValue) {
  const auto [left, right] = CalcComparisonBar(userValue, opponentValue);
  SetComparisonBar(row, left, right);
}

// Both bars are loaded each time, even at width 0, so a lead that changes sides clears the bar
// that held it. The maximum comes from an integer division: a MaxRating of 500 gives 83.
void ComparisonBars::SetComparisonBar(Views::challenges::ObjViewTeamComparison& row,
                                      std::int32_t left, std::int32_t right) {
  // A scale below 6 would give no maximum; one point then fills the bar.
  const std::int64_t maximum = std::max<std::int64_t>(
      1, repositories::playersMarket::PlayersMarketRepository::GetMarketConfig().MaxRating / 6);
  if (auto* bar = row.LeftBar.Get()) bar->Load(left, maximum, true);
  if (auto* bar = row.RightBar.Get()) bar->Load(right, maximum, true);
}

// Writes the plain team statistics over whatever the rows showed. A missing name label or row is
// skipped and the others are still filled.
void ManageComparisonBars::InitComparison(
    const repositories::team::objects::ObjTeamInfo& user,
    const repositories::team::objects::ObjTeamInfo& opponent) {
  auto* block = Block();
  if (block == nullptr) return;
  if (auto* l = block->UserTeamName.Get()) l->SetText(user.TeamName);
  if (auto* l = block->OpponentTeamName.Get()) l->SetText(opponent.TeamName);
  for (const auto& r : Rows()) {
    if (auto* row = (block->*r.Row).Get())
      row->Load(user.GeneralStats.*r.Stat, opponent.GeneralStats.*r.Stat, r.TitleKey);
  }
}

// The sign of the multiplier decides between adding and removing. An effect of 3 with multiplier 2
// raises a row by 6, and it takes -2, or two removals at -1, to undo it. Statistics the effect
// leaves at 0 keep their value.
void ManageComparisonBars::AddWarmUp(const Stats& effect, std::int32_t multiplier) {
  auto* block = Block();
  if (block == nullptr) return;
  for (const auto& r : Rows()) {
    if (auto* row = (block->*r.Row).Get()) row->AddEnhaced(multiplier * (effect.*r.Stat));
  }
}

void LoadStartersComparison::HandleStarters(
    const repositories::challenges::objects::ObjChallengeConfig& config) {
  if (auto* view = ObjViewQuintetComparison.Get()) {
    if (auto* l = view->MyTeamName.Get()) l->SetText(config.UserTeam.TeamName);
    if (auto* l = view->EnemyTeamName.Get()) l->SetText(config.OpponentTeam.TeamName);
  }
  // Forces the canvases to update now instead of at their usual time, and does so even when there
  // is no view to write the names to.
  engine::Canvas::ForceUpdateCanvases();
}

}  // namespace Views::challenges

namespace Actions::challenge {

// The pop-up behaviour is reused from one click to the next, and the title is set before opening.
void ShowComparisonInfoPopUp::OnClickAction() {
  auto* info = GetObject().GetOrAddBehaviour<core::ShowPopUpInfo>();
  info->RenamePopUpTitle("information");
  info->Open("comparisonWarmUpInfo");
}

}  // namespace Actions::challenge

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTeamComparison,
                          "Views.challenges.ObjViewTeamComparison")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ComparisonBars, "Views.challenges.ComparisonBars")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTeamComparisonPrefab,
                          "Views.challenges.ObjViewTeamComparisonPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ManageComparisonBars,
                          "Views.challenges.ManageComparisonBars")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewQuintentComparisonConfig,
                          "Views.challenges.ObjViewQuintentComparisonConfig")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewPlayerStatsComparison,
                          "Views.challenges.ObjViewPlayerStatsComparison")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadStartersComparison,
                          "Views.challenges.LoadStartersComparison")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::TeamComparison, "Views.challenges.TeamComparison")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::QuintetComparison,
                          "Views.challenges.QuintetComparison")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::ShowComparisonInfoPopUp,
                          "Actions.challenge.ShowComparisonInfoPopUp")
