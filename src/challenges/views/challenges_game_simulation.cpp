/*
 * Plays back an already simulated match, adding one score row per period on a repeating timer, and
 * then opens the result screen. Enabling the view resets the counters, builds the score panel and
 * requests the box score, so playback and request run side by side. Each tick adds a quarter or
 * overtime through SetInstance and then checks whether all periods are shown. The result scene
 * waits for two flags, the pause after the last row and the answer to the request, whichever comes
 * last. The one-player variant also starts two data reloads when playback ends.
 */
#include "challenges/views/challenges_game_simulation.h"

#include <utility>

#include "app_core/configs/menu.h"
#include "challenges/server/loaders.h"
#include "challenges/server/reloads.h"
#include "challenges/views/challenges_result.h"
#include "engine/behaviour/registry.h"
#include "season/repositories/game_simulation_repository.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

namespace {

void Write(const engine::Handle<engine::Label>& label, std::int32_t value) {
  if (engine::Label* l = label.Get()) l->SetText(std::to_string(value));
}

}  // namespace

void ChallengesGameSimulation::OnCreate() {
  MenuTabPrimary = configs::Menu::ChallengesPrimary();
}

void ChallengesGameSimulation::OnEnableView() {
  // Must run first: it clears _boxScoreDone before the request can set it, and creates the panel
  // that SetTeamsParameters fills.
  InitializeView();
  SetTeamsParameters();
  GetGameBoxScore(ObjChallengeSimulated.GameSumary.GameSimulationId);
}

void ChallengesGameSimulation::InitializeView() {
  // The view can be enabled again, and a timer left from the previous opening would add rows to
  // the new panel.
  CancelInvoke(_ticks);
  _quarter = 1;
  _overTimeCurrent = 0;
  _overTime = 0;
  _currrentLocalScore = 0;
  _currrentVisitorScore = 0;
  _simulationEnded = false;
  _waitDone = false;
  _boxScoreDone = false;
  _resultOpened = false;
  auto* view = ObjViewGameSimulation.Get();
  engine::Object* content = view != nullptr ? view->Content.Get() : nullptr;
  if (content == nullptr) return;
  // Going from the last child down keeps the remaining indexes valid even if a child leaves the
  // list at once.
  for (int i = content->ChildCount() - 1; i >= 0; --i) engine::Destroy(content->GetChild(i));
  engine::Object* panel =
      engine::Templates::Instantiate(::core::links::RegistryTemplate("VersusPanel"), content);
  auto* versus = panel != nullptr ? panel->GetBehaviour<VersusPanel>() : nullptr;
  _objViewVersusPanel =
      versus != nullptr ? versus->ObjViewVersusPanel : engine::Handle<ObjViewVersusPanel>();
  // SetInstance later takes its parent from this field, so the rows go inside the new panel.
  view->MatchScoreContent = panel;
  // Taken before the timer starts, as it decides when playback ends and bounds the index into
  // Overtime.
  _overTime = static_cast<std::int32_t>(ObjChallengeSimulated.GameSumary.Overtime.size());
  _ticks = InvokeRepeating([this] { RunQuarter(); }, 0, RowSeconds);
}

void ChallengesGameSimulation::SetTeamsParameters() {
  auto* panel = _objViewVersusPanel.Get();
  if (panel == nullptr) return;
  const auto& summary = ObjChallengeSimulated.GameSumary;
  // The summary's local team is shown on the away side and its visitor on the home side;
  // SetInstance crosses the scores in the same way, so both must change together.
  if (auto* l = panel->AwayTeamName.Get()) l->SetText(summary.LocalTeamName);
  if (auto* l = panel->HomeTeamName.Get()) l->SetText(summary.VisitorTeamName);
  Write(panel->HomeTeamScore, 0);
  Write(panel->AwayTeamScore, 0);
}

void ChallengesGameSimulation::GetGameBoxScore(std::int32_t gameId) {
  repositories::ServerConexion::request::posts::ObjPostGameBoxScore body;
  body.GameSimulationId = gameId;
  // The answer may come after the screen is gone, so the callback goes through a handle and then
  // skips the flag and the scene change.
  engine::Handle<ChallengesGameSimulation> self(this);
  auto done = [self] {
    if (auto* screen = self.Get()) {
      screen->_boxScoreDone = true;
      screen->OpenResultWhenReady();
    }
  };
  repositories::regularSeason::GameSimulationRepository::Instance().GetBoxScore(
      body,
      [done](const repositories::regularSeason::objects::ObjGameBoxScore& boxScore) {
        // Stored before done(), because done() may open the result scene immediately.
        SetDataInResultScene(boxScore);
        done();
      },
      [done] {
        // A failed request also counts as finished: the result opens without a box score instead
        // of waiting forever.
        SetDataInResultScene(std::nullopt);
        done();
      });
}

void ChallengesGameSimulation::SetDataInResultScene(
    const std::optional<repositories::regularSeason::objects::ObjGameBoxScore>& boxScore) {
  ChallengesResult::ObjChallengeSimulated = ObjChallengeSimulated;
  ChallengesResult::ObjGameBoxScore = boxScore;
}

std::int32_t ChallengesGameSimulation::GetQuarterValue(
    const repositories::regularSeason::objects::ObjGameSumary& s, const std::string& field) {
  return s.GetIntByName(field);
}

// One tick of the playback. The fourth tick raises _quarter to 5, so AddOverTime already adds the
// first overtime in that same tick. With two overtimes, tick 4 adds Q4 and Ot1, tick 5 adds Ot2
// and ends; with none, tick 4 ends.
void ChallengesGameSimulation::RunQuarter() {
  if (_quarter <= 4) {
    LoadQ(_quarter);
    ++_quarter;
  }
  AddOverTime();
  SimulationEnd();
}

void ChallengesGameSimulation::AddOverTime() {
  if (_quarter > 4 && _overTimeCurrent < _overTime) {
    LoadOverTime();
    ++_overTimeCurrent;
  }
}

void ChallengesGameSimulation::LoadQ(std::int32_t quarter) {
  const auto& summary = ObjChallengeSimulated.GameSumary;
  // The period's scores are looked up by field name, so quarter 3 reads "Q3ScoreLocalTeam" and
  // "Q3ScoreVisitorTeam".
  const std::string q = "Q" + std::to_string(quarter);
  SetInstance(GetQuarterValue(summary, q + "ScoreLocalTeam"),
              GetQuarterValue(summary, q + "ScoreVisitorTeam"), q);
}

void ChallengesGameSimulation::LoadOverTime() {
  const auto& period = ObjChallengeSimulated.GameSumary.Overtime[_overTimeCurrent];
  // The index counts from 0 and the label from 1, so the first overtime reads "Ot1".
  SetInstance(period.LocalScore, period.VisitorScore, "Ot" + std::to_string(_overTimeCurrent + 1));
}

void ChallengesGameSimulation::SetInstance(std::int32_t local, std::int32_t visitor,
                                           const std::string& text) {
  // Running totals, crossed to match the panel: _currrentLocalScore feeds the home label and sums
  // the visitor's points. Quarters of 20-18 and 25-30 (local-visitor) leave 48 on the home side
  // and 45 on the away side.
  _currrentLocalScore += visitor;
  _currrentVisitorScore += local;
  auto* view = ObjViewGameSimulation.Get();
  engine::Object* parent = view != nullptr ? view->MatchScoreContent.Get() : nullptr;
  if (parent != nullptr && view->RowMatchScorePrefab) {
    engine::Object* row = engine::Templates::Instantiate(view->RowMatchScorePrefab, parent);
    if (row != nullptr) {
      // The panel's last two children (the totals) stay below the rows.
      row->SetSiblingIndex(row->SiblingIndex() - 2);
      row->SetName(view->RowMatchScorePrefab->Name());
      if (auto* cells = row->GetBehaviour<ObjViewRowMatchScorePrefab>()) {
        Write(cells->AwayScore, local);
        if (auto* l = cells->QuarterText.Get()) l->SetText(text);
        Write(cells->HomeScore, visitor);
      }
    }
  }
  if (auto* panel = _objViewVersusPanel.Get()) {
    Write(panel->HomeTeamScore, _currrentLocalScore);
    Write(panel->AwayTeamScore, _currrentVisitorScore);
  }
}

void ChallengesGameSimulation::SimulationEnd() {
  EndOnce();
}

void ChallengesGameSimulation::EndOnce() {
  // Passes once, when four quarters and all overtimes are shown; _simulationEnded keeps a later
  // call from starting a second wait.
  if (_quarter <= 4 || _overTimeCurrent < _overTime || _simulationEnded) return;
  CancelInvoke(_ticks);
  _simulationEnded = true;
  Invoke(
      [this] {
        _waitDone = true;
        OpenResultWhenReady();
      },
      ResultWaitSeconds);
}

void ChallengesGameSimulation::OpenResultWhenReady() {
  // Called from both the wait and the request, in either order; the first call finds one flag
  // missing, and _resultOpened prevents loading the scene twice.
  if (!_waitDone || !_boxScoreDone || _resultOpened) return;
  _resultOpened = true;
  ::core::SceneHelper::LoadScene("challengesResult");
}

void ChallengesGameSimulationOnePlayer::SimulationEnd() {
  // Comparing the flag before and after EndOnce finds the one call that ends playback, so the
  // reloads start once and not on earlier ticks. They begin during the wait, and opening the
  // result does not depend on them.
  const bool wasEnded = SimulationEndedFlag();
  EndOnce();
  if (wasEnded || !SimulationEndedFlag()) return;
  using namespace repositories::ServerConexion;
  StartReloads<ServerDataChallengeLives, ServerDataChallengeOnePlayerLevels>();
}

}  // namespace Views::challenges

// These strings are the runtime names of the types; renaming a class does not change them.
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewVersusPanel,
                          "Views.challenges.ObjViewVersusPanel")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::VersusPanel, "Views.challenges.VersusPanel")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewRowMatchScorePrefab,
                          "Views.challenges.ObjViewRowMatchScorePrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewGameSimulation,
                          "Views.challenges.ObjViewGameSimulation")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesGameSimulation,
                          "Views.challenges.ChallengesGameSimulation")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesGameSimulationOnePlayer,
                          "Views.challenges.ChallengesGameSimulationOnePlayer")
