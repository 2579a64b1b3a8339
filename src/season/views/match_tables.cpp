/*
 * Fills the rows of a match list and decides where a click on each leads. FillMatchParameters
 * writes places, names, scores and date, then hands the labels to CheckMatchStatus, which has
 * played games of the player's own club coloured by their result. Whether SchedulerRepository
 * counts the match as simulated separates the two paths: a played match leads to its box score, an
 * unplayed one of the player's club to its game order. The methods keep no state between calls, so
 * each row depends only on the match passed in and the repositories.
 */
#include "season/views/match_tables.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "season/redirects/season_redirects.h"
#include "season/repositories/scheduler_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {
namespace {

using Names = configs::Prefabs::RegularSeasonMyMatches;
using repositories::scheduler::SchedulerRepository;

engine::Label* Element(engine::Object& row, std::string_view name) {
  return ::core::LabelOf(row.FindDeepChild(name));
}

void Colour(engine::Label* label, configs::Rgba8 colour) {
  if (label != nullptr) label->color = ::core::utilities::ColorHelper::ToColor(colour);
}

// Position 3 gives "3" followed by the suffix the language supplies for 3.
std::string Place(std::int32_t position) {
  return std::to_string(position) + ::core::Language::Language::Instance().GetOrderString(position);
}

}  // namespace

// "12 March, 18:30" gives "12 March" and "18:30". Only the first ", " splits, so a later one stays
// in the time part, and text without one throws.
std::pair<std::string, std::string> SetupMatchTables::SplitDateTime(const std::string& text) {
  const auto at = text.find(", ");
  if (at == std::string::npos)
    throw ::core::exceptions::InvalidConversionException("a match date without its time: " + text);
  return {text.substr(0, at), text.substr(at + 2)};
}

// Null when the template is not found, the parent is missing or no object is created, so callers
// must check the result. The row takes the template's name and can be looked up by it.
engine::Object* SetupMatchTables::NewRow(std::string_view templateName, engine::Object* parent) {
  engine::TemplateRef source = ::core::links::RegistryTemplate(templateName);
  if (!source || parent == nullptr) return nullptr;
  engine::Object* row = engine::Templates::Instantiate(source, parent);
  if (row != nullptr) row->SetName(std::string(templateName));
  return row;
}

void SetupMatchTables::CheckNullAndApplyValue(engine::Object* element, const std::string& text) {
  if (engine::Label* label = ::core::LabelOf(element)) label->SetText(text);
}

void SetupMatchTables::FillMatchParameters(engine::Object& row, const ObjDateGame& match) {
  for (auto [name, position] : {std::pair{Names::HomePosition, match.HomeStandingPosText},
                                std::pair{Names::AwayPosition, match.AwayStandingPosText}}) {
    if (engine::Label* label = Element(row, name)) {
      // The ordinal suffix is raised with markup.
      label->richText = true;
      label->SetText(Place(position));
    }
  }
  // The pairs hold pointers to the match's names, so the strings are not copied for the loop; the
  // match outlives it.
  for (auto [name, text] : {std::pair{Names::HomeName, &match.HomeTeamNameText},
                            std::pair{Names::AwayName, &match.AwayTeamNameText}}) {
    engine::Label* label = Element(row, name);
    if (label == nullptr) continue;
    label->SetText(*text);
    Colour(label, configs::Colors::BlueLocalTeam);
  }
  // Fetched once and passed on below, because the result colours the scores as well as the status.
  engine::Label* homeScore = Element(row, Names::HomeScore);
  engine::Label* awayScore = Element(row, Names::AwayScore);
  // A match not played yet has no score to show: "0 0" would read as a played draw.
  const bool played = SchedulerRepository::IsGameSimulated(match);
  if (homeScore != nullptr) homeScore->SetText(played ? std::to_string(match.HomeScore) : "-");
  if (awayScore != nullptr) awayScore->SetText(played ? std::to_string(match.AwayScore) : "-");
  // A date without ", " throws here, when places, names and scores are already written but date,
  // time and status are not.
  const auto [date, time] = SplitDateTime(match.DateText);
  CheckNullAndApplyValue(row.FindDeepChild(Names::MatchDate), date);
  CheckNullAndApplyValue(row.FindDeepChild(Names::MatchTime), time);
  // A row without a status label skips the whole check, so its scores keep the template's colours
  // as well.
  if (engine::Label* status = Element(row, Names::MatchStatus))
    CheckMatchStatus(status, homeScore, awayScore, match);
}

// The status label must not be null, which the caller checks. The score labels may be, since they
// are only passed on to Colour, which tests them.
void SetupMatchTables::CheckMatchStatus(engine::Label* status, engine::Label* homeScore,
                                        engine::Label* awayScore, const ObjDateGame& match) {
  // Every match read has its status set, played or not: a match still to play reads "Pending"
  // in the player's language and keeps the template's colours.
  const bool played = match.MatchStatus && SchedulerRepository::IsGameSimulated(match);
  status->SetText(played ? std::string(Names::Final)
                         : ::core::links::Translate(Names::PendingKey, true));
  if (played) ApplyColourByMatchResult(status, match, homeScore, awayScore);
}

void SetupMatchTables::ApplyColourByMatchResult(engine::Label* status, const ObjDateGame& match,
                                                engine::Label* homeScore,
                                                engine::Label* awayScore) {
  auto& scheduler = SchedulerRepository::Instance();
  // A game between two other clubs is neither won nor lost for the player and keeps the template's
  // colours.
  if (!scheduler.IsMyGame(match)) return;
  const std::int32_t myTeam = repositories::team::TeamRepository::Instance().GetTeamId();
  // Judged from the player's team, at home or away. All three labels take the one colour, so after
  // a win the opponent's score is green too.
  const auto colour = SchedulerRepository::IsGameWon(myTeam, match) ? configs::Colors::GreenGameWon
                                                                    : configs::Colors::Red;
  Colour(homeScore, colour);
  Colour(awayScore, colour);
  Colour(status, colour);
}

void SetupMatchTables::SetGoBoxScoreAction(engine::Object& row, const ObjDateGame& match) {
  // Without a simulation there is no box score to open, so the row gets no action.
  if (!SchedulerRepository::IsGameSimulated(match)) return;
  row.GetOrAddBehaviour<::redirects::regularSeason::GoGameBoxScore>()->GameSimulationId =
      match.GameSimulationId;
}

void SetupMatchTables::SetGoRegSeasonGameOrderAction(engine::Object& row,
                                                     const ObjDateGame& match) {
  // Tests the opposite of SetGoBoxScoreAction, so calling both for one match adds at most one of
  // the two actions. An unplayed match between other clubs gets neither.
  if (SchedulerRepository::IsGameSimulated(match) ||
      !SchedulerRepository::Instance().IsMyGame(match))
    return;
  auto* action = row.GetOrAddBehaviour<::redirects::regularSeason::GoGameOrderRegSeason>();
  action->SchedulerCentralId = match.SchedulerCenterId;
  action->IsGameOrderSet = match.MatchGameOrderConfig.IsGameOrderSet;
  action->EnableLoading = true;
}

void SetupMatchTables::ShowWarningText(engine::Object* warning) {
  // A list without a warning object can pass null and nothing happens.
  if (warning == nullptr) return;
  CheckNullAndApplyValue(warning->FindDeepChild(Names::WarningText),
                         ::core::links::Translate(Names::WarningKey, true));
}

}  // namespace Views::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::SetupMatchTables,
                          "Views.regularSeason.SetupMatchTables")
