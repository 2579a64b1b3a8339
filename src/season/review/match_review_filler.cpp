/*
 * Builds the short review of one game and shows it as icon-and-text rows. FillMatchReviewList
 * first settles which side the club played on, then takes the summary from the caller or requests
 * it; both ways meet in CalculateReviewMessages. ReviewLines turns the stored summary and side
 * into keys with a good-or-bad flag, and ShowTexts clones a template for each key that is not
 * NOMESSAGE. The side must be stored before the summary is processed, since the comparisons depend
 * on it. ObjViewGameReview separately copies the scores and team ids of the last played match.
 */
#include "season/review/match_review_filler.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "app_core/configs/images.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "season/repositories/game_simulation_repository.h"
#include "season/repositories/scheduler_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {

namespace {

float ClubValue(const ObjScoreInfo& info, bool amILocalTeam) {
  return amILocalTeam ? info.TotalLocalValue : info.TotalAwayValue;
}
float RivalValue(const ObjScoreInfo& info, bool amILocalTeam) {
  return amILocalTeam ? info.TotalAwayValue : info.TotalLocalValue;
}

ObjScoreInfo Score(const char* higher, const char* otherwise, std::int32_t local,
                   std::int32_t visitor, bool defaultPositive, float high = 0, float low = 0) {
  ObjScoreInfo info;
  info.PositiveText = higher;
  info.NegativeText = otherwise;
  info.TotalLocalValue = static_cast<float>(local);
  info.TotalAwayValue = static_cast<float>(visitor);
  info.FixedValueHigh = high;
  info.FixedValueLow = low;
  info.DefaultPositive = defaultPositive;
  return info;
}

}  // namespace

// A tie is a defeat for both sides, since each comparison is strict: 90 to 90 gives false either
// way.
bool MatchReviewFiller::CalculateVictoryOrDefeat(const ObjGameSumary& s, bool amILocalTeam) {
  return amILocalTeam ? s.VisitorScore < s.LocalScore : s.LocalScore < s.VisitorScore;
}

ReviewLine MatchReviewFiller::GetScoreDifferenceMessage(const ObjGameSumary& s, bool victory) {
  // Widened before subtracting so that extreme scores cannot overflow 32 bits. The margin picks
  // the band: 101 to 95 gives 6 and the first pair of keys, 10 through 20 the middle pair, 21 and
  // up the last.
  const long long d = std::llabs(static_cast<long long>(s.LocalScore) - s.VisitorScore);
  if (d < 10) return {victory ? "disputedMatch" : "fightTillEnd", victory};
  if (d <= 20) return {victory ? "superiorTeam" : "notBestLevel", victory};
  return {victory ? "sensationalTeam" : "beatenByRival", victory};
}

ReviewLine MatchReviewFiller::SelectMessageToDisplayOppositeConditions(const ObjScoreInfo& info,
                                                                       bool amILocalTeam) {
  // A tie takes the negative branch. With DefaultPositive false the higher figure is the bad news:
  // 22 faults against 18 give worstFaults with a cross, while 18 against 22 give NOMESSAGE and no
  // row.
  if (ClubValue(info, amILocalTeam) > RivalValue(info, amILocalTeam))
    return {info.PositiveText, info.DefaultPositive};
  return {info.NegativeText, false};
}

ReviewLine MatchReviewFiller::SelectMessageToDisplayDualCondition(const ObjScoreInfo& info,
                                                                  bool amILocalTeam) {
  const float club = ClubValue(info, amILocalTeam);
  // The club's own figure alone decides here, and both bounds belong to the silent middle: with 80
  // and 40, 81 is positive, 39 negative, and 80 or 40 gives no message.
  if (club > info.FixedValueHigh) return {info.PositiveText, true};
  if (club < info.FixedValueLow) return {info.NegativeText, false};
  return {NoMessage, false};
}

ReviewLine MatchReviewFiller::SelectMessageToDisplaySingleCondition(const ObjScoreInfo& info,
                                                                    bool amILocalTeam) {
  // Here the smaller figure earns PositiveText, unlike in the other selectors; one equal to
  // FixedValueHigh already takes the negative text.
  if (ClubValue(info, amILocalTeam) < info.FixedValueHigh)
    return {info.PositiveText, info.DefaultPositive};
  return {info.NegativeText, false};
}

std::vector<ReviewLine> MatchReviewFiller::ReviewLines(const ObjGameSumary& s, bool local) {
  // The array order is the order on screen. Each entry gives the key for the club being higher,
  // then the key for lower or equal.
  const ObjScoreInfo items[] = {
      Score("3pThrowsGoodRival", "3pThrowsBadRival", s.Local3PPer, s.Visitor3PPer, true, 80, 40),
      Score("TcThrowsGood", "TcThrowsBad", s.LocalTcPer, s.VisitorTcPer, true, 80, 40),
      Score("betterFreeThrows", "badFreeThrows", s.LocalFtPer, s.VisitorFtPer, true, 70),
      Score("betterRebounds", "worstRebounds", s.LocalRebDef, s.VisitorRebDef, true),
      Score("precisePasses", "worstPasses", s.LocalAst, s.VisitorAst, true),
      Score("worstFaults", NoMessage, s.LocalPf, s.VisitorPf, false),
      Score("worstLoss", NoMessage, s.LocalTov, s.VisitorTov, false),
      Score(NoMessage, "worstSteals", s.LocalStl, s.VisitorStl, false),
  };
  std::vector<ReviewLine> lines{GetScoreDifferenceMessage(s, CalculateVictoryOrDefeat(s, local))};
  for (const ObjScoreInfo& item : items)
    lines.push_back(SelectMessageToDisplayOppositeConditions(item, local));
  return lines;
}

void MatchReviewFiller::FillMatchReviewList(std::int32_t gameId, const ObjGameSumary* summary) {
  const std::int32_t clubId = repositories::team::TeamRepository::Instance().GetTeamId();
  if (summary != nullptr) {
    _amILocalTeam = clubId == summary->LocalTeamId;
    _gameSummaryInfo = *summary;
    CalculateReviewMessages();
    return;
  }
  try {
    const auto match =
        repositories::scheduler::SchedulerRepository::Instance().GetMatchById(gameId);
    // Set before the request goes out, because the answer's handler receives only the summary and
    // takes the side from this member.
    _amILocalTeam = clubId == match.HomeUsersTeamsId;
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("match review: ") + e.what());
    return;
  }
  repositories::ServerConexion::request::posts::ObjPostGameSumary body;
  body.GameSimulationId = gameId;
  // The answer may come after this behaviour is gone; the handle then yields null and the answer
  // is dropped, where a captured this would dangle.
  engine::Handle<MatchReviewFiller> self(this);
  repositories::regularSeason::GameSimulationRepository::Instance().GetGameSumary(
      body, [self](const ObjGameSumary& got) {
        if (MatchReviewFiller* filler = self.Get()) filler->StoreBoxScoreData(got);
      });
}

void MatchReviewFiller::StoreBoxScoreData(const ObjGameSumary& summary) {
  _gameSummaryInfo = summary;
  CalculateReviewMessages();
}

void MatchReviewFiller::CalculateReviewMessages() {
  ShowTexts(ReviewLines(_gameSummaryInfo, _amILocalTeam));
}

void MatchReviewFiller::ShowTexts(const std::vector<ReviewLine>& lines) {
  engine::Object* content = ReviewContent.Get();
  if (content == nullptr) return;
  // Old rows go before the template lookup, so a missing template leaves the area empty rather
  // than showing an earlier game's review.
  for (int i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->GetChild(i));
  engine::TemplateRef source = ::core::links::RegistryTemplate("TextReview");
  if (!source) {
    engine::LogError("match review: no TextReview template");
    return;
  }
  for (const ReviewLine& line : lines) {
    if (line.Key == NoMessage) continue;
    engine::Object* text = engine::Templates::Instantiate(source, content);
    if (text == nullptr) continue;
    text->SetName("TextReview");
    text->SetAsLastSibling();
    const std::string sprite = std::string(configs::Images::Sprites::ButtonsSprites3) + "#" +
                               (line.Positive ? "CheckIcon" : "CrossChallengeIcon");
    for (auto* image : text->GetBehavioursInChildren<engine::Image>()) {
      // Only the first image takes the icon; further images in the template keep their own
      // sprites.
      image->SetSprite(sprite);
      break;
    }
    for (auto* label : text->GetBehavioursInChildren<engine::Label>()) {
      label->SetText(::core::links::Translate(line.Key, true));
      break;
    }
    _reviewTexts.emplace_back(text);
  }
}

void MatchReviewFiller::OnDestroy() {
  for (auto& text : _reviewTexts)
    if (engine::Object* o = text.Get()) engine::Destroy(o);
  _reviewTexts.clear();
}

repositories::regularSeason::objects::ObjMatchReview ObjViewGameReview::Setup() {
  repositories::regularSeason::objects::ObjMatchReview review;
  FillObject(review);
  return review;
}

void ObjViewGameReview::FillObject(repositories::regularSeason::objects::ObjMatchReview& review) {
  // Raises before any field is written, so when no match has been played the review stays as it
  // was passed in.
  const auto match = repositories::scheduler::SchedulerRepository::Instance().GetLastPlayedMatch();
  review.HomeScore = match.HomeScore;
  review.AwayScore = match.AwayScore;
  review.HomeTeamId = match.HomeUsersTeamsId;
  review.AwayTeamId = match.AwayUsersTeamsId;
}

}  // namespace Views::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::MatchReviewFiller,
                          "Views.regularSeason.MatchReviewFiller")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewGameReview,
                          "Views.regularSeason.ObjViewGameReview")
