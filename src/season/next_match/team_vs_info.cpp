/*
 * Fills one team's block beside the next match from a view and a bundle of data. Load stores both,
 * then runs the setters for results, place, rating and shield, which read the stored members and
 * rely on Load having checked the view. Each setter leaves out its part if the label, widget or
 * container it needs is absent. Apart from that, a static lookup turns a match into the ids of the
 * club's line-up.
 */
#include "season/next_match/team_vs_info.h"

#include <algorithm>
#include <exception>

#include "app_core/language/language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_order_repository.h"
#include "market/repositories/players_market_repository.h"
#include "season/next_match/result_day_prefab.h"
#include "season/repositories/scheduler_repository.h"
#include "season/views/loading_step.h"
#include "team/repositories/team_repository.h"

namespace Views::regularSeason {

void LoadTeamVsInfo::Load(ObjViewTeamVsInfo* view, const ObjLoadTeamVsInfo& info) {
  _objViewTeamVsInfo = view;
  _objLoadTeamVsInfo = info;
  if (view != nullptr) {
    SetResults();
    SetPosition();
    SetRating();
    SetShield();
  }
  // Runs with or without a view, so a block that draws nothing still reports its step.
  LoadingStepDone();
}

void LoadTeamVsInfo::SetResults() {
  auto* view = _objViewTeamVsInfo.Get();
  engine::Object* content = view->DaysResultContent.Get();
  if (content == nullptr || !view->DayResultPrefab) return;
  // Gone at once, so a reload in the same frame lays out five badges, not ten.
  while (content->ChildCount() > 0) engine::DestroyImmediate(content->GetChild(0));
  const auto& matches = _objLoadTeamVsInfo.TeamMatches;
  // At most five matches are used; a team with fewer gets not-played badges for the rest.
  const int n = std::min<int>(TotalBlocks, static_cast<int>(matches.size()));
  // Makes one sized badge under the content object. It returns null if the template yields no
  // object or one without a ResultDayPrefab, and the loops then skip that place.
  auto badge = [&]() -> ResultDayPrefab* {
    engine::Object* o = engine::Templates::Instantiate(view->DayResultPrefab, content);
    auto* prefab = o != nullptr ? o->GetBehaviour<ResultDayPrefab>() : nullptr;
    if (prefab != nullptr) prefab->SetSize(_objLoadTeamVsInfo.ResultDaysSize);
    return prefab;
  };
  // The fading comes last: the not-played look sets its own colour.
  for (int k = 1; k <= TotalBlocks - n; ++k) {
    // With three matches, k = 1 and 2 give the two not-played badges places 4 and 3; the matches
    // below then take 2, 1 and 0.
    if (ResultDayPrefab* prefab = badge()) {
      prefab->SetNotPlayed();
      prefab->SetOpacity(TotalBlocks - k);
    }
  }
  // The list is most recent first, so counting down creates the oldest badge first and the newest
  // last, at place 0 and fully opaque.
  for (int i = n - 1; i >= 0; --i) {
    if (ResultDayPrefab* prefab = badge()) {
      prefab->Load(matches[i], _objLoadTeamVsInfo.TeamId);
      prefab->SetOpacity(i);
    }
  }
}

void LoadTeamVsInfo::SetPosition() {
  engine::Label* position = _objViewTeamVsInfo.Get()->Position.Get();
  if (position == nullptr) return;
  const int place = _objLoadTeamVsInfo.StandingPosition;
  // The ordinal suffix is raised with markup.
  position->richText = true;
  position->SetText(std::to_string(place) +
                    ::core::Language::Language::Instance().GetOrderString(place));
}

void LoadTeamVsInfo::SetRating() {
  auto* view = _objViewTeamVsInfo.Get();
  if (engine::Label* rating = view->RatingValue.Get())
    rating->SetText(std::to_string(_objLoadTeamVsInfo.TeamRating));
  ::Views::ProgressStars2* stars = view->ProgressStars2.Get();
  if (stars == nullptr) return;
  const auto config = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
  ::Views::ObjProgressStars2 settings;
  settings.StarWidth = 20;
  settings.IncompleteStarSpace = 15;
  // The rating is measured on the market's scale, so a change to that configuration also changes
  // the stars here.
  settings.BoundMin = config.MinRating;
  settings.BoundMax = config.MaxRating;
  settings.StarValue = config.StarValue;
  settings.ValueToFill = _objLoadTeamVsInfo.TeamRating;
  settings.AlignLeft = _objLoadTeamVsInfo.AlignLeftStars;
  settings.DisplayIncompleteStar = false;
  stars->Load(settings);
  // The row is aligned to its side within the widget; the widget, as wide as the row, keeps its
  // anchor, so the stars stand centred under the team whatever their number.
  engine::Object* block = stars->StarsBlock();
  const auto* row =
      block != nullptr ? block->GetBehaviour<engine::HorizontalLayoutGroup>() : nullptr;
  // Three stars need 3 * 20 plus two spacings. With no stars the formula would come to minus one
  // spacing, so the width is then left as it is.
  const int count = stars->Stars();
  if (row != nullptr && count > 0)
    engine::RectTransform::Of(stars->GetObject())
        .SetWidth(static_cast<float>(count * settings.StarWidth) +
                  static_cast<float>(count - 1) * row->spacing);
}

void LoadTeamVsInfo::SetShield() {
  ::core::ShieldLoader* shield = _objViewTeamVsInfo.Get()->Shield.Get();
  if (shield == nullptr) return;
  auto& team = repositories::team::TeamRepository::Instance();
  ::core::ObjTeamShield request;
  // The team id alone decides whose shield is drawn, so the club gets its own on either side of
  // the match.
  request.Shields = _objLoadTeamVsInfo.TeamId == team.GetTeamId()
                        ? ::core::TeamShield::Shields::UserDefaultShield
                        : ::core::TeamShield::Shields::OpponentShield1;
  request.TeamName = team.GetShortTeamName(_objLoadTeamVsInfo.TeamName);
  shield->Load(request);
}

std::vector<std::int32_t> DateGameMyTeamPlayers::GetTeamLineUpIds(
    const repositories::scheduler::objects::ObjDateGame& match) {
  const std::int32_t myTeam = repositories::team::TeamRepository::Instance().GetTeamId();
  // The side is looked up by the club's id, so callers need not know whether it plays at home or
  // away. ObjDateGame has its team information filled for the next match only, so pass that one.
  const auto& info = repositories::scheduler::SchedulerRepository::GetObjTeamInfo(match, myTeam);
  std::vector<std::int32_t> ids;
  for (const auto& player :
       repositories::gameOrder::GameOrderRepository::GetLineUpPlayers(info.ObjGameOrder))
    ids.push_back(player.PlayerId);
  return ids;
}

}  // namespace Views::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewTeamVsInfo,
                          "Views.regularSeason.ObjViewTeamVsInfo")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::LoadTeamVsInfo,
                          "Views.regularSeason.LoadTeamVsInfo")
