/*
 * Shows the outcome of the simulated challenge held in the static ObjChallengeSimulated, which has
 * to be filled before the screen is enabled. OnEnableView checks the view once and then runs the
 * steps that fill its parts. One table ties each statistic type to its labels, and the titles and
 * points are written by looping over it. LineOf, IsWon and SummaryOf work out what to show from
 * the reward lines without touching a label, and the loading methods write their results.
 */
#include "challenges/views/battle_result.h"

#include <exception>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/actions/battles_buttons.h"
#include "challenges/repositories/battle_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "season/redirects/season_redirects.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/header.h"
#include "ui_kit/ui_links.h"

namespace Views::battles {

using repositories::battles::BattleRepository;
using repositories::challenges::objects::ObjReward;

namespace {

using Label = engine::Handle<engine::Label>;

void Write(const Label& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

void Paint(const Label& label, configs::Rgba8 colour) {
  if (engine::Label* l = label.Get()) l->color = ::core::utilities::ColorHelper::ToColor(colour);
}

void Show(const engine::Handle<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

// The first match wins if a type occurs twice. The pointer leads into the given vector and is
// valid only while that vector is unchanged; null means there is no such line.
const ObjReward* FindLine(const std::vector<ObjReward>& lines, std::string_view type) {
  for (const auto& line : lines) {
    if (line.Type == type) return &line;
  }
  return nullptr;
}

// The labels are pointers to members, so one constant table serves whichever view is at hand:
// view.*line.Points picks the label in that view.
struct LineElements {
  std::string_view Type;
  std::string_view TitleKey;
  Label ObjViewBattleResult::*Title;
  Label ObjViewBattleResult::*Points;
  Label ObjViewBattleResult::*Pts;
};

using V = ObjViewBattleResult;
// Type is compared exactly with the Type of a reward. A new statistic needs an entry here and its
// labels in the view. "PPP" has no title member because SetResult writes its text as won or lost.
const LineElements kLines[] = {
    {"PPP", "", nullptr, &V::MatchResultPoints, &V::MatchResultPts},
    {"FGPER", "fieldGoalsTitle", &V::FieldThrowsText, &V::FieldThrowsPoints, &V::FieldThrowsPts},
    {"REB_DEF", "defRebTitle", &V::DefRebText, &V::DefRebPoints, &V::DefRebPts},
    {"3PPER", "field3pGoalTitle", &V::ThreeThrowsText, &V::ThreeThrowsPoints, &V::ThreeThrowsPts},
    {"STL", "stealsTitle", &V::StealsText, &V::StealsPoints, &V::StealsPts},
    {"FTPER", "freeThrowTitle", &V::FreeThrowsText, &V::FreeThrowsPoints, &V::FreeThrowsPts},
    {"BLK", "blocksTitle", &V::BlocksText, &V::BlocksPoints, &V::BlocksPts},
    {"AST", "assist", &V::AstText, &V::AstPoints, &V::AstPts},
    {"TOV", "gameTurnOvers", &V::LosesText, &V::LosesPoints, &V::LosesPts},
    {"REB_OFF", "offRebTitle", &V::OfRebText, &V::OfRebPoints, &V::OfRebPts},
    {"PF", "faults", &V::FaultsText, &V::FaultsPoints, &V::FaultsPts},
};

::core::ObjTeamShield ShieldOf(std::int32_t teamId, std::int32_t myTeam, std::string name) {
  ::core::ObjTeamShield shield;
  shield.Shields = teamId == myTeam ? ::core::TeamShield::Shields::UserDefaultShield
                                    : ::core::TeamShield::Shields::OpponentShield1;
  shield.TeamName = std::move(name);
  return shield;
}

}  // namespace

const std::vector<std::string_view>& BattleResult::LineOrder() {
  // Built once on the first call; the views point at string literals, so they stay valid for the
  // whole run.
  static const std::vector<std::string_view> order = [] {
    std::vector<std::string_view> out;
    for (const auto& line : kLines) out.push_back(line.Type);
    return out;
  }();
  return order;
}

BattleResult::LineShown BattleResult::LineOf(const std::vector<ObjReward>& lines,
                                             std::string_view type) {
  const ObjReward* line = FindLine(lines, type);
  const std::int32_t points = line != nullptr ? line->Points : 0;
  // 3 points give "+3" in green, 0 gives "0" in red and -2 gives "-2" in red, the minus coming
  // from the number itself.
  if (points > 0) return {"+" + std::to_string(points), configs::Colors::GreenGameWon};
  return {std::to_string(points), configs::Colors::Red};
}

bool BattleResult::IsWon(const std::vector<ObjReward>& lines) {
  const ObjReward* line = FindLine(lines, "PPP");
  // Done alone decides; the points of the line play no part.
  return line != nullptr && line->Done;
}

// A sum of 12 with multiplier 3 gives "x3" and 36. A sum of -4 gives "-" and -4, so the multiplier
// never enlarges a negative sum.
BattleResult::SummaryShown BattleResult::SummaryOf(const std::vector<ObjReward>& lines,
                                                   std::int32_t multiplier) {
  SummaryShown shown;
  shown.Sum = BattleRepository::CalcBattlePoints(lines);
  if (shown.Sum <= 0) {
    shown.Multiplier = "-";
    shown.Total = shown.Sum;
  } else {
    shown.Multiplier = "x" + std::to_string(multiplier);
    shown.Total = multiplier * shown.Sum;
  }
  return shown;
}

void BattleResult::OnEnableView() {
  // The methods below dereference the handle without a check of their own, so a derived screen
  // that calls them directly has to make this check first.
  if (ObjViewBattleResult.Get() == nullptr) return;
  LoadTems();
  SetResult();
  SetPointsTexts();
  // The virtual step: a derived screen can replace how the points are shown and keep the others as
  // they are.
  LoadPoints();
  LoadSummaryPoints();
  LoadButtons();
  // The cast gives null for a missing header as well as for one of another kind, and both are
  // passed over.
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->UpdateEconomy();
}

void BattleResult::LoadTems() {
  auto& view = *ObjViewBattleResult.Get();
  const auto& summary = ObjChallengeSimulated.GameSumary;
  // Stays 0 if the id cannot be read; the scores and names still appear, and a team whose id is
  // not 0 then gets the opponent's shield.
  std::int32_t myTeam = 0;
  try {
    myTeam = repositories::team::TeamRepository::Instance().GetTeamId();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("battle result: no team id: ") + e.what());
  }
  Write(view.AwayScore, std::to_string(summary.VisitorScore));
  Write(view.LocalScore, std::to_string(summary.LocalScore));
  if (auto* shield = view.AwayShield.Get())
    shield->Load(ShieldOf(summary.VisitorTeamId, myTeam, summary.VisitorTeamName));
  if (auto* shield = view.LocalShield.Get())
    shield->Load(ShieldOf(summary.LocalTeamId, myTeam, summary.LocalTeamName));
}

void BattleResult::SetResult() {
  auto& view = *ObjViewBattleResult.Get();
  const bool won = IsWon(ObjChallengeSimulated.Rewards);
  using ::core::links::Translate;
  Write(view.StatsPoints, Translate("pointsPerStat"));
  Write(view.MatchResultText, Translate(won ? "wonBattle" : "lostBattle"));
  Paint(view.MatchResultText, won ? configs::Colors::GreenGameWon : configs::Colors::Red);
  // Writes only the label of the actual outcome and leaves the other's text alone; the two calls
  // below show one head and hide the other.
  Write(won ? view.Winned : view.Lost, Translate(won ? "won" : "lost"));
  Show(view.HeadCenterWinned, won);
  Show(view.HeadCenterLost, !won);
}

void BattleResult::SetPointsTexts() {
  auto& view = *ObjViewBattleResult.Get();
  for (const auto& line : kLines) {
    // The null check is needed, as applying a null member pointer to the view is undefined
    // behaviour.
    if (line.Title != nullptr) Write(view.*line.Title, ::core::links::Translate(line.TitleKey));
  }
}

void BattleResult::LoadPoints() {
  auto& view = *ObjViewBattleResult.Get();
  // Translated once before the loop because the lines share the same unit.
  const std::string pts = ::core::links::Translate("pts", false);
  for (const auto& line : kLines) {
    const LineShown shown = LineOf(ObjChallengeSimulated.Rewards, line.Type);
    Write(view.*line.Points, shown.Text);
    Write(view.*line.Pts, pts);
    Paint(view.*line.Points, shown.Colour);
    Paint(view.*line.Pts, shown.Colour);
  }
}

void BattleResult::LoadSummaryPoints() {
  auto& view = *ObjViewBattleResult.Get();
  using ::core::links::Translate;
  Write(view.SummaryText, Translate("summaryPoints"));
  Write(view.RewardText, Translate("reward"));
  Write(view.PointsText, Translate("battlePoints"));
  Write(view.MultiplierText, Translate("battleMultiplier"));
  Write(view.BattlePointsText, Translate("totalPoints"));
  Write(view.CoinsText, Translate("coins"));
  const std::string pts = Translate("pts", false);
  Write(view.PointsPts, pts);
  Write(view.BattlePointsPts, pts);
  // If the multiplier cannot be read, 1 stands in: a positive sum then shows "x1" and a total
  // equal to the sum.
  std::int32_t multiplier = 1;
  try {
    multiplier = BattleRepository::Instance().GetBattleMultiplier();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("battle result: no multiplier: ") + e.what());
  }
  const SummaryShown shown = SummaryOf(ObjChallengeSimulated.Rewards, multiplier);
  Write(view.PointsPoints, std::to_string(shown.Sum));
  Write(view.MultiplierPoints, shown.Multiplier);
  Write(view.BattlePointsPoints, std::to_string(shown.Total));
  // The coins follow the number format of the current culture, whereas the points above are plain
  // digits.
  Write(view.CoinsValue, engine::platform::Culture::Current().FormatInteger(
                             BattleRepository::GetRewardCoins(ObjChallengeSimulated.Rewards)));
}

void BattleResult::LoadButtons() {
  auto& view = *ObjViewBattleResult.Get();
  if (auto* next = view.BtnNextBattle.Get()) {
    next->Load("playAnotherBattle", configs::Colors::OrangeBtn, true);
    next->SetAction<Actions::battles::SearchTeamToBattle>()->EnableLoading = true;
  }
  if (auto* stats = view.BtnStats.Get()) {
    stats->Load("stats", configs::Colors::GreenBtn, true);
    auto* go = stats->SetAction<redirects::regularSeason::GoGameBoxScore>();
    go->MenuType = "BATTLE";
    // Taken when the screen is enabled, so a battle stored later reaches this button only when
    // LoadButtons runs again.
    go->GameSimulationId = ObjChallengeSimulated.GameSumary.GameSimulationId;
  }
}

void LootResult::OnEnableView() {
  BattleResult::OnEnableView();
  // The base method may have returned early for lack of a view, so the handle is checked again
  // here.
  if (auto* view = ObjViewBattleResult.Get())
    Write(view->BagText, ::core::links::Translate("bagPoints"));
}

}  // namespace Views::battles

ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBattleResult, "Views.battles.ObjViewBattleResult")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::BattleResult, "Views.battles.BattleResult")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::LootResult, "Views.battles.LootResult")
