/*
 * Replays a simulated match from the static ObjChallengeSimulated, which must be filled before the
 * view is enabled because the setup reads team names and ids at once. OnEnableView resets the
 * counters, dresses the screen and starts a repeating timer whose ticks show the play at
 * _playNumber and move on. The last play, an empty play list and the skip button lead to
 * SimulationEnded, where _ended lets only the first call through to ActionOnFinish and the reload
 * after it.
 */
#include "challenges/views/match_simulation.h"

#include <algorithm>
#include <random>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "challenges/actions/battles_buttons.h"
#include "challenges/server/reloads.h"
#include "engine/behaviour/registry.h"
#include "engine/platform/culture.h"
#include "team/repositories/team_repository.h"
#include "team/server/loaders.h"
#include "ui_kit/team_shield.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

namespace {

using ::core::utilities::ColorHelper;

void Write(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

void Tint(const engine::Handle<engine::Image>& image, configs::Rgba8 colour) {
  if (engine::Image* i = image.Get()) i->color = ColorHelper::ToColor(colour);
}

void Light(const engine::Handle<engine::Image>& image) {
  if (engine::Image* i = image.Get()) i->SetEnabled(true);
}

// A shield moved into its block, showing the team's name.
void PlaceShield(engine::Object* shield, engine::Object* block, const std::string& name) {
  if (shield == nullptr) return;
  if (block != nullptr) shield->SetParent(block, false);
  // Activated before the search below, since a walk that leaves out inactive objects finds nothing
  // under a hidden shield.
  shield->SetActive(true);
  for (auto* team : shield->GetBehavioursInChildren<::core::TeamShield>()) {
    if (auto* view = team->ObjViewTeamShield.Get()) Write(view->TeamName, name);
  }
}

}  // namespace

void TriggerChangePlayer::ChangePlayer() {
  auto* view = ObjTriggerChangePlayer.Get();
  if (view == nullptr) return;
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> number(1, 24);
  Write(view->PlayerName, "Player " + std::to_string(number(random)));
  Write(view->PlayerStats, "Rebounds: " + std::to_string(number(random)) + " | 04:44");
}

// Subtracting 1 first keeps a quarter's closing second in that quarter: 1440 gives 1439 / 720 + 1
// = 2, where 1440 / 720 + 1 would give 3.
std::int32_t MatchSimulation::QuarterOfClock(std::int32_t clock) {
  return (clock - 1) / QuarterSeconds + 1;
}

void MatchSimulation::OnEnableView() {
  _playNumber = 0;
  // Zero is below the first quarter, so the opening play of a new replay is not taken for
  // overtime.
  _currentQuerter = 0;
  _isOverTime = false;
  _ended = false;
  BottomPanel();
  ConfigSkipButton();
  SetTeamAsHomeOrAway();
  InitializeView();
}

void MatchSimulation::BottomPanel() {
  auto* view = ObjViewMatchSimulation.Get();
  if (view == nullptr) return;
  const auto& culture = engine::platform::Culture::Current();
  const auto& summary = ObjChallengeSimulated.GameSumary;
  const std::string text =
      culture.ToUpper(summary.VisitorTeamName) + " VS " + culture.ToUpper(summary.LocalTeamName);
  Write(view->BottomPanelTextLeft, text);
  Write(view->BottomPanelTextCenter, text);
  Write(view->BottomPanelTextRight, text);
}

void MatchSimulation::ConfigSkipButton() {
  auto* view = ObjViewMatchSimulation.Get();
  auto* skip = view != nullptr ? view->SkipButton.Get() : nullptr;
  if (skip == nullptr) return;
  skip->Load("skip", configs::Colors::RedButton, true);
  auto* action = skip->SetAction<Actions::battles::SkipSimulation>();
  action->SetEnabled(true);
  engine::Handle<MatchSimulation> self(this);
  // The button's action keeps this callback, so it holds a handle and looks the screen up at the
  // press instead of relying on a raw pointer.
  action->SimulationEnded = [self] {
    if (auto* screen = self.Get()) screen->SimulationEnded();
  };
}

void MatchSimulation::SetTeamAsHomeOrAway() {
  auto* view = ObjViewMatchSimulation.Get();
  if (view == nullptr) return;
  const auto& summary = ObjChallengeSimulated.GameSumary;
  const bool userIsLocal =
      repositories::team::TeamRepository::Instance().GetTeamId() == summary.LocalTeamId;
  using configs::Colors;
  // The branches swap the shield objects and the tints; the names stay with their blocks. A user
  // whose team id is not the local one is placed as the visitor.
  if (userIsLocal) {
    PlaceShield(view->MyShield.Get(), view->HomeShieldBlock.Get(), summary.LocalTeamName);
    PlaceShield(view->OppoenetShield.Get(), view->AwayShieldBlock.Get(), summary.VisitorTeamName);
    Tint(view->HomeImage, Colors::BlueLocalTeam);
    Tint(view->AwayImage, Colors::YellowAwayTeam);
  } else {
    PlaceShield(view->OppoenetShield.Get(), view->HomeShieldBlock.Get(), summary.LocalTeamName);
    PlaceShield(view->MyShield.Get(), view->AwayShieldBlock.Get(), summary.VisitorTeamName);
    Tint(view->HomeImage, Colors::YellowAwayTeam);
    Tint(view->AwayImage, Colors::BlueLocalTeam);
  }
  Write(view->HomeName, ::core::links::Translate("homeTeam"));
  Write(view->AwayName, ::core::links::Translate("awayTeam"));
}

void MatchSimulation::InitializeView() {
  // Enabling the view again must not leave an earlier timer running, or two ticks per period would
  // advance _playNumber.
  CancelInvoke(_ticks);
  _ticks = InvokeRepeating([this] { RunSimulation(); }, 0, TickSeconds);
}

std::int32_t MatchSimulation::GetCurrentQuarter() const {
  const auto& plays = ObjChallengeSimulated.PlayByPlay;
  if (plays.empty()) return 1;
  // RunSimulation also asks after its increment, when _playNumber can equal the list size. With
  // 200 plays, 200 is clamped to index 199, so the last play's quarter is returned.
  const std::size_t at =
      std::min<std::size_t>(static_cast<std::size_t>(_playNumber), plays.size() - 1);
  return QuarterOfClock(plays[at].Clock);
}

void MatchSimulation::AddQuarter(std::int32_t quarter) {
  auto* view = ObjViewMatchSimulation.Get();
  // A quarter lower than the one before means overtime, and the flag then holds until the next
  // enable. After 4, a 1 is shown as the "ot" text followed by 1, and a later 2 keeps the prefix.
  // RunSimulation has already checked the view, which is used here without a test.
  if (quarter < _currentQuerter || _isOverTime) _isOverTime = true;
  const std::string prefix = _isOverTime ? ::core::links::Translate("ot") : std::string();
  Write(view->Quarter, prefix + std::to_string(quarter));
  if (quarter >= 1) Light(view->ImageQ1);
  if (quarter >= 2) Light(view->ImageQ2);
  if (quarter >= 3) Light(view->ImageQ3);
  if (quarter >= 4) Light(view->ImageQ4);
  _currentQuerter = quarter;
}

void MatchSimulation::ShowFinalScores() {
  auto* view = ObjViewMatchSimulation.Get();
  const auto& summary = ObjChallengeSimulated.GameSumary;
  Write(view->HomeScore, std::to_string(summary.LocalScore));
  Write(view->AwayScore, std::to_string(summary.VisitorScore));
}

void MatchSimulation::RunSimulation() {
  auto* view = ObjViewMatchSimulation.Get();
  if (view == nullptr || _ended) return;
  const auto& plays = ObjChallengeSimulated.PlayByPlay;
  // Without plays there is nothing to replay: the summary's finals, and the end at once.
  if (plays.empty()) {
    ShowFinalScores();
    SimulationEnded();
    return;
  }
  // The index stays in range because BreakSimulation ends the replay when _playNumber reaches the
  // size, and _ended turns away later ticks.
  const auto& play = plays[static_cast<std::size_t>(_playNumber)];
  Write(view->Time, ::core::utilities::DateHelper::CalcMinsDotSecs(play.Clock));
  Write(view->HomeScore, std::to_string(play.ScoreLocal));
  Write(view->AwayScore, std::to_string(play.ScoreVisitor));
  AddQuarter(GetCurrentQuarter());
  ++_playNumber;
  // The increment comes first, so this is the quarter of the play to come. With clocks 719 and
  // 725, the button appears on the tick that shows 719.
  if (GetCurrentQuarter() > 1) {
    if (auto* skip = view->SkipButton.Get()) skip->GetObject().SetActive(true);
  }
  BreakSimulation();
}

void MatchSimulation::BreakSimulation() {
  if (_playNumber == static_cast<std::int32_t>(ObjChallengeSimulated.PlayByPlay.size()))
    SimulationEnded();
}

void MatchSimulation::SimulationEnded() {
  if (_ended) return;
  // Set before the callback runs, so a call back into this method from ActionOnFinish returns at
  // once.
  _ended = true;
  CancelInvoke(_ticks);
  // A second press would hand the result over again.
  if (auto* view = ObjViewMatchSimulation.Get()) {
    if (auto* skip = view->SkipButton.Get()) {
      skip->SetColor(configs::Colors::GrayBtn);
      if (auto* action = skip->GetObject().GetBehaviour<Actions::battles::SkipSimulation>())
        action->SetEnabled(false);
    }
  }
  ExecActionOnFinish(ObjChallengeSimulated);
}

void MatchSimulation::ExecActionOnFinish(
    const repositories::challenges::objects::ObjChallengeSimulated& result) {
  // The static result is passed by reference, so an action that assigns ObjChallengeSimulated
  // changes its own argument. The reload starts even when no action is set.
  if (ActionOnFinish) ActionOnFinish(result);
  using namespace repositories::ServerConexion;
  StartReloads<ServerDataRosterRepository>();
}

}  // namespace Views::challenges

// Data attaches behaviours by these strings, so they must stay the same when a class is renamed.
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewMatchSimulation,
                          "Views.challenges.ObjViewMatchSimulation")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjTriggerChangePlayer,
                          "Views.challenges.ObjTriggerChangePlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::TriggerChangePlayer,
                          "Views.challenges.TriggerChangePlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::MatchSimulation, "Views.challenges.MatchSimulation")
