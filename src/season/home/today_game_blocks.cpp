/*
 * Fills blocks with either the club's next match or the score of a played one, taken from the
 * schedule. A run picks a game, checks that the block may show it, instantiates a template if the
 * block is being built, and then writes the game into elements found by child name. The steps
 * share the picked game and a handle to the built block, so their order matters: filling reads
 * both. An invalid_argument raised on the way ends the run and hands over to the block's own
 * handler for having no match.
 */
#include "season/home/today_game_blocks.h"

#include <stdexcept>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "game_order/views/game_order.h"
#include "season/next_match/preparation.h"
#include "season/next_match/team_vs_info.h"
#include "season/repositories/scheduler_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/ui_links.h"

namespace Views::home {
namespace {

using repositories::scheduler::SchedulerRepository;
using repositories::team::TeamRepository;
using NextNames = configs::Prefabs::HomeNextGame;
using ResultNames = configs::Prefabs::HomeGameResult;

// Null passes straight through: a missing block, child or behaviour gives null, so a template may
// lack an element and callers test the result. The behaviour must sit on the named child itself.
template <typename T>
T* Find(engine::Object* block, std::string_view name) {
  engine::Object* child = block != nullptr ? block->FindDeepChild(name) : nullptr;
  return child != nullptr ? child->GetBehaviour<T>() : nullptr;
}

void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void Paint(engine::Label* label, configs::Rgba8 colour) {
  if (label != nullptr) label->color = ::core::utilities::ColorHelper::ToColor(colour);
}

// Position 3 gives "( 3", then the translated suffix, then " )"; the number and suffix are joined
// without a space, so any gap must come from the translation.
std::string Place(std::int32_t position) {
  return "( " + std::to_string(position) + ::core::links::Translate("classificationText", false) +
         " )";
}

// The sprite follows ownership, not the side of the court: the club's team gets LocalBadge even
// when it plays away.
std::string Badge(bool club) {
  using Shields = configs::Images::Sprites::TeamsShields;
  return std::string(Shields::Path) +
         std::string(club ? Shields::LocalBadge : Shields::VisitorBadge);
}

// The date, both names (the club's in white, the rival's in black), the places and the shields.
void FillSides(const TodayGameSidesView& view, const ObjDateGame& match) {
  auto& team = TeamRepository::Instance();
  // Only the home id is compared, so any other home team means the club is treated as the away
  // side.
  const bool clubAtHome = match.HomeUsersTeamsId == team.GetTeamId();
  Write(view.DateText, match.DateText);
  Write(view.HomeTeamNameText, team.GetShortTeamName(match.HomeTeamNameText));
  Write(view.AwayTeamNameText, team.GetShortTeamName(match.AwayTeamNameText));
  Paint(view.HomeTeamNameText, clubAtHome ? configs::Colors::White : configs::Colors::Black);
  Paint(view.AwayTeamNameText, clubAtHome ? configs::Colors::Black : configs::Colors::White);
  Write(view.HomeStandingPosText, Place(match.HomeStandingPosText));
  Write(view.AwayStandingPosText, Place(match.AwayStandingPosText));
  // The view's LocalBadge is the home side's slot, whereas the sprite of that name is the club's.
  // With the club away, clubAtHome is false: the home slot gets the VisitorBadge sprite and the
  // away slot the LocalBadge one.
  if (view.LocalBadge != nullptr) view.LocalBadge->SetSprite(Badge(clubAtHome));
  if (view.VisitorBadge != nullptr) view.VisitorBadge->SetSprite(Badge(!clubAtHome));
}

}  // namespace

// The bar behaviour is added on the first call and reused later, so reloading a block does not
// stack bars on the host.
void ObjViewNextGameBlock::Setup(int progress) {
  engine::Object* host = PreparationBar.Get();
  if (host == nullptr) return;
  host->GetOrAddBehaviour<::Views::ProgressBar>()->Load(progress, 100, true);
}

// With a null parent the block is still created and filled, but SetView leaves it unplaced.
void HomeTodayGameBase::SetBlock(engine::Object* parent) {
  _parent = parent != nullptr ? parent->GetHandle() : engine::Handle<engine::Object>();
  Fill(true);
}

// The game is picked and checked afresh while the built template stays. For HomeNextGame a failed
// check still replaces the block with the notice.
void HomeTodayGameBase::ReloadBlock() {
  Fill(false);
}

// The check comes before ConfigBlock so that a rejected game does not cost a template, and SetData
// comes last because it reads the block ConfigBlock stored. Exceptions not derived from
// invalid_argument pass through to the caller.
void HomeTodayGameBase::Fill(bool configure) {
  try {
    GetGameToDisplay();
    IsGameSimulated();
    if (configure) ConfigBlock();
    SetData();
  } catch (const std::invalid_argument& e) {
    // The game's own exceptions: no game to show.
    engine::LogInfo(std::string("today's game: ") + e.what());
    NoMatchesToDisplayFound();
  }
}

void HomeTodayGameBase::SetView() {
  engine::Object* block = PrefabGame.Get();
  engine::Object* parent = _parent.Get();
  if (block == nullptr || parent == nullptr) return;
  block->SetParent(parent, false);
  block->SetAsFirstSibling();
}

void HomeTodayGameBase::GetGameToDisplay() {
  TodayGame = SchedulerRepository::Instance().GetNextMatchToPlay();
}

engine::Object* HomeTodayGameBase::CreateBlock(const char* name) {
  engine::TemplateRef source = ::core::links::RegistryTemplate(name);
  if (!source) throw ::core::exceptions::ContentPrefabIsMissingException();
  engine::Object* block = engine::Templates::Instantiate(source, nullptr);
  if (block == nullptr) throw ::core::exceptions::ContentPrefabIsMissingException();
  // The old block goes only once the new one exists, so a missing template throws with the current
  // block still in place.
  if (engine::Object* old = PrefabGame.Get()) engine::Destroy(old);
  // Must be set before SetView, which finds the block to place through this handle.
  PrefabGame = block->GetHandle();
  View = PrefabGame;
  SetView();
  return block;
}

void HomeNextGame::GetGameToDisplay() {
  HomeTodayGameBase::GetGameToDisplay();
}

// Returning normally means the game is accepted: it exists, has a date and is not simulated yet. A
// game without a date counts as no game. The result block raises GameNoSimulatedException for the
// opposite state, so the type alone does not tell which check failed.
void HomeNextGame::IsGameSimulated() {
  if (!TodayGame || TodayGame->DateText.empty())
    throw ::core::exceptions::NotGamesToBeSimulatedException();
  if (SchedulerRepository::IsGameSimulated(*TodayGame))
    throw ::core::exceptions::GameNoSimulatedException();
}

void HomeNextGame::ConfigBlock() {
  CreateBlock(NextNames::NameAdvanced.data());
}

// The two templates name their shared elements alike.
TodayGameSidesView::TodayGameSidesView(engine::Object* block)
    : ResultText(Find<engine::Label>(block, NextNames::ResultText)),
      DateText(Find<engine::Label>(block, NextNames::DateText)),
      AwayTeamNameText(Find<engine::Label>(block, NextNames::AwayTeamNameText)),
      AwayStandingPosText(Find<engine::Label>(block, NextNames::AwayStandingPosText)),
      HomeTeamNameText(Find<engine::Label>(block, NextNames::HomeTeamNameText)),
      HomeStandingPosText(Find<engine::Label>(block, NextNames::HomeStandingPosText)),
      LocalBadge(Find<engine::Image>(block, NextNames::LocalBadge)),
      VisitorBadge(Find<engine::Image>(block, NextNames::VisitorBadge)) {}

// The view holds raw pointers into the block, so it is built anew for each fill and must not
// outlive the block.
HomeNextGame::BlockView::BlockView(engine::Object* block)
    : TodayGameSidesView(block),
      PreparationText(Find<engine::Label>(block, NextNames::PreparationLevel)) {}

void HomeNextGame::SetData() {
  engine::Object* block = PrefabGame.Get();
  if (block == nullptr || !TodayGame) return;
  const ObjDateGame& match = *TodayGame;
  const BlockView view(block);
  FillSides(view, match);
  Write(view.ResultText, ::core::links::Translate("nextMatch", true));
  Write(view.PreparationText, ::core::links::Translate("preparationLevel", true));
  // The tap target is NextGameInfoBlock when the template provides it, otherwise the whole block,
  // so the line-up redirect has a host either way.
  auto* blockView = block->GetBehaviour<ObjViewNextGameBlock>();
  engine::Object* button = blockView != nullptr && blockView->NextGameInfoBlock
                               ? blockView->NextGameInfoBlock.Get()
                               : block;
  auto* lineUp = button->GetOrAddBehaviour<redirects::regularSeason::GoGameOrderRegSeason>();
  lineUp->SchedulerCentralId = match.SchedulerCenterId;
  lineUp->IsGameOrderSet = match.MatchGameOrderConfig.IsGameOrderSet;
  // This static is shared by all matches: it keeps the value of whichever next-match block was
  // filled last.
  Views::gameOrder::GameOrderForMatch::IsGameOrderSet = match.MatchGameOrderConfig.IsGameOrderSet;
  // Without this behaviour there is no bar to fill, but the texts and the redirect are already in
  // place.
  if (blockView == nullptr) return;
  // Stays 0 if the preparation cannot be read. The catch is wide on purpose of the bar alone: an
  // invalid_argument escaping from here would reach Fill and replace a valid match with the
  // end-of-season notice.
  int progress = 0;
  try {
    progress = Views::regularSeason::PreparationPercent(Views::regularSeason::ReadPreparation(
        match, Views::regularSeason::DateGameMyTeamPlayers::GetTeamLineUpIds(match)));
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("next-match block: no preparation (") + e.what() + ")");
  }
  blockView->Setup(progress);
}

// Runs inside Fill's catch block, where a new exception would leave Fill altogether, so
// invalid_argument is caught again here. CreateBlock removes the match block, and the notice
// becomes the current block.
void HomeNextGame::NoMatchesToDisplayFound() {
  try {
    engine::Object* notice = CreateBlock(NextNames::NameNoMatches.data());
    Write(Find<engine::Label>(notice, NextNames::HomeTeamNameText),
          TeamRepository::Instance().GetTeamName());
  } catch (const std::invalid_argument& e) {
    engine::LogError(std::string("next-match block: no end-of-season notice (") + e.what() + ")");
  }
}

void HomeTodayGameResult::GetGameToDisplay() {
  TodayGame = SchedulerRepository::Instance().GetTodayGame();
}

// The reverse of the next-match check: only a game that has been simulated has a score to show.
void HomeTodayGameResult::IsGameSimulated() {
  if (!TodayGame || !SchedulerRepository::IsGameSimulated(*TodayGame))
    throw ::core::exceptions::GameNoSimulatedException();
}

// The redirect is attached once per built block, on the first review's box-score button or,
// failing that, on the block itself. SetData later gives it the game's id.
void HomeTodayGameResult::ConfigBlock() {
  engine::Object* block = CreateBlock(ResultNames::NameAdvanced.data());
  const auto reviews = block->GetBehavioursInChildren<Views::regularSeason::ObjViewGameReview>();
  engine::Object* host = reviews.empty() ? nullptr : reviews.front()->BtnGoBoxScore.Get();
  if (host == nullptr) host = block;
  GoToBoxScore = host->GetOrAddBehaviour<redirects::regularSeason::GoGameBoxScore>();
}

HomeTodayGameResult::BlockView::BlockView(engine::Object* block)
    : TodayGameSidesView(block),
      AwayScore(Find<engine::Label>(block, ResultNames::AwayScore)),
      HomeScore(Find<engine::Label>(block, ResultNames::HomeScore)),
      AtText(Find<engine::Label>(block, ResultNames::AtCharacter)),
      ReviewInfo(Find<Views::regularSeason::MatchReviewFiller>(block, ResultNames::ReviewInfo)) {}

void HomeTodayGameResult::SetData() {
  engine::Object* block = PrefabGame.Get();
  if (block == nullptr || !TodayGame) return;
  const ObjDateGame& match = *TodayGame;
  const BlockView view(block);
  FillSides(view, match);
  Write(view.HomeScore, std::to_string(match.HomeScore));
  Write(view.AwayScore, std::to_string(match.AwayScore));
  Write(view.ResultText, ::core::links::Translate("gameScore", true));
  // Written on each fill, so after a reload the redirect opens the game now shown.
  if (auto* go = GoToBoxScore.Get()) go->GameSimulationId = match.GameSimulationId;
  // The colour tells the club's outcome, not each side's: if the club wins 90 to 80 away, both
  // scores and the sign between them turn green.
  const bool won = SchedulerRepository::IsGameWon(TeamRepository::Instance().GetTeamId(), match);
  for (engine::Label* label : {view.HomeScore, view.AwayScore, view.AtText})
    Paint(label, won ? configs::Colors::GreenBtn : configs::Colors::Red);
  SetGameReview();
}

// Looks the elements up again because SetData's view is local to it; a template without a review
// list is left as it is.
void HomeTodayGameResult::SetGameReview() {
  engine::Object* block = PrefabGame.Get();
  if (block == nullptr || !TodayGame) return;
  if (auto* review = BlockView(block).ReviewInfo)
    review->FillMatchReviewList(TodayGame->GameSimulationId, nullptr);
}

// Only the choice of game differs; the simulated check, template and filling are inherited, so an
// empty answer is rejected there.
void HomeLastGameSimulatedResult::GetGameToDisplay() {
  TodayGame = SchedulerRepository::Instance().GetLastPlayedMatch();
}

}  // namespace Views::home

ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewNextGameBlock, "Views.home.ObjViewNextGameBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::home::HomeNextGame, "Views.home.HomeNextGame")
ENGINE_REGISTER_BEHAVIOUR(Views::home::HomeTodayGameResult, "Views.home.HomeTodayGameResult")
ENGINE_REGISTER_BEHAVIOUR(Views::home::HomeLastGameSimulatedResult,
                          "Views.home.HomeLastGameSimulatedResult")
