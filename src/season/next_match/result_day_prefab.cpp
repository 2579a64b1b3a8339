/*
 * Draws one result badge: a letter or dash over a background sprite taken from the view object.
 * Load keeps a copy of the match and the team id, and SetImage picks won, drawn or lost from them;
 * SetNotPlayed is the other way to fill the badge. Size is independent of the look, but SetOpacity
 * has to follow SetNotPlayed, which rewrites the whole background colour. Without a view the calls
 * change nothing on screen.
 */
#include "season/next_match/result_day_prefab.h"

#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "season/repositories/scheduler_repository.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {

void ResultDayPrefab::Load(const repositories::scheduler::objects::ObjDateGame& match,
                           std::int32_t teamId) {
  _objDateGame = match;
  _teamIdToCheck = teamId;
  SetImage();
}

void ResultDayPrefab::SetImage() {
  auto* view = ObjViewResultDay.Get();
  if (view == nullptr) return;
  // Stays false if the lookup throws, so the badge then falls back on the scores alone: level is a
  // draw, anything else a loss.
  bool won = false;
  try {
    won = repositories::scheduler::SchedulerRepository::IsGameWon(_teamIdToCheck, _objDateGame);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("result badge: ") + e.what());
  }
  // Tested before the scores are compared, because a tie can count as won: a level match that
  // IsGameWon accepts shows victory, not a draw.
  if (won) {
    SetVictory();
  } else if (_objDateGame.HomeScore == _objDateGame.AwayScore) {
    SetDraw();
  } else {
    SetLost();
  }
}

void ResultDayPrefab::SetVictory() {
  if (auto* view = ObjViewResultDay.Get()) Show("victoryLetter", view->DayVictoryImage);
}

void ResultDayPrefab::SetDraw() {
  if (auto* view = ObjViewResultDay.Get()) Show("drawLetter", view->DayTie);
}

void ResultDayPrefab::SetLost() {
  if (auto* view = ObjViewResultDay.Get()) Show("lostLetter", view->DayLostImage);
}

// Uses the view unchecked; the three callers test it first.
void ResultDayPrefab::Show(std::string_view letterKey, const std::string& sprite) {
  auto* view = ObjViewResultDay.Get();
  if (auto* letter = view->Letter.Get()) letter->SetText(core::links::Translate(letterKey, false));
  if (auto* background = view->Background.Get()) background->SetSprite(sprite);
}

void ResultDayPrefab::SetNotPlayed() {
  auto* view = ObjViewResultDay.Get();
  if (view == nullptr) return;
  if (auto* letter = view->Letter.Get()) letter->SetText("-");
  if (auto* background = view->Background.Get()) {
    background->SetSprite(view->NotPlayed);
    background->color = core::utilities::ColorHelper::ToColor(configs::Colors::White);
  }
}

void ResultDayPrefab::SetSize(int size) {
  auto* view = ObjViewResultDay.Get();
  if (auto* layout = view != nullptr ? view->LayoutElement.Get() : nullptr) {
    layout->preferredHeight = static_cast<float>(size);
    layout->preferredWidth = static_cast<float>(size);
  }
}

void ResultDayPrefab::SetOpacity(int position) {
  static constexpr float kAlphas[] = {0.5f, 0.4f, 0.3f, 0.2f};
  // Place 0 lies outside 1 to 4 and so is opaque. The bounds check also keeps the index inside the
  // array: place 4 reads kAlphas[3], which is 0.2.
  const float alpha = position >= 1 && position <= 4 ? kAlphas[position - 1] : 1.0f;
  auto* view = ObjViewResultDay.Get();
  if (view == nullptr) return;
  // Writes the alpha alone, so the sprite's tint is kept.
  if (auto* background = view->Background.Get()) background->color.Set(&engine::Color::a, alpha);
  // Only the badge fades with age: a faded white letter on a faded badge vanished on the light
  // card, so the letter stays whole, dark on a faded badge.
  if (auto* letter = view->Letter.Get())
    letter->color = core::utilities::ColorHelper::ToColor(alpha < 1.0f ? configs::Colors::Black
                                                                       : configs::Colors::White);
}

}  // namespace Views::regularSeason

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ObjViewResultDay,
                          "Views.regularSeason.ObjViewResultDay")
ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::ResultDayPrefab, "ResultDayPrefab")
