/*
 * Declares the team-ready panel in two parts: a view that only holds handles to the template's
 * widgets, and the behaviour that fills them. Load is the entry point and must run before the
 * private steps, which rely on the match it stores. LoadNextGame is kept so that spending items
 * from the panel can redraw the preparation bar behind it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "season/next_match/load_next_game.h"
#include "season/next_match/preparation.h"
#include "season/objects/obj_date_game.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/view_base.h"

namespace Views::regularSeason {

// Each kind of condition item has the same four handles: row, message, button message and button.
// LoadConditions addresses them through member pointers, so a further kind would need the same
// set.
class ObjViewForMatchInfoContent : public ::core::ObjViewBase {
 public:
  // Not among the ENGINE_FIELDS below, because Load assigns it at run time.
  engine::Handle<::core::ShowPopUp> ShowPopUp;
  engine::Handle<engine::Object> LineUp;
  engine::Handle<engine::Label> LineUpText;
  engine::Handle<engine::Object> LineUpButton;
  engine::Handle<engine::Object> Trainings;
  engine::Handle<engine::Label> TrainingsText;
  engine::Handle<engine::Object> TrainingsButton;
  engine::Handle<engine::Object> MatchConfig;
  engine::Handle<engine::Label> MatchConfigText;
  engine::Handle<engine::Object> MatchConfigButton;
  engine::Handle<engine::Object> Injuries;
  engine::Handle<engine::Label> InjuriesMessage;
  engine::Handle<engine::Label> InjuriesButtonMessage;
  engine::Handle<engine::Object> InjuriesButton;
  engine::Handle<engine::Object> Morales;
  engine::Handle<engine::Label> MoralesMessage;
  engine::Handle<engine::Label> MoralesButtonMessage;
  engine::Handle<engine::Object> MoralesButton;
  engine::Handle<engine::Object> Rests;
  engine::Handle<engine::Label> RestsMessage;
  engine::Handle<engine::Label> RestsButtonMessage;
  engine::Handle<engine::Object> RestsButton;
  ENGINE_FIELDS(LineUp, LineUpText, LineUpButton, Trainings, TrainingsText, TrainingsButton,
                MatchConfig, MatchConfigText, MatchConfigButton, Injuries, InjuriesMessage,
                InjuriesButtonMessage, InjuriesButton, Morales, MoralesMessage,
                MoralesButtonMessage, MoralesButton, Rests, RestsMessage, RestsButtonMessage,
                RestsButton)
};

// The team-ready panel: what is still to do before the next match, and a button per kind of
// condition item the line-up needs.
class ForMatchInfoContent : public ::core::PrefabBase {
 public:
  engine::Handle<regularSeason::ObjViewForMatchInfoContent> ObjViewForMatchInfoContent;
  // Given by Load; may be empty by the time a refresh runs, so it is tested before use.
  engine::Handle<regularSeason::LoadNextGame> LoadNextGame;
  ENGINE_FIELDS(ObjViewForMatchInfoContent)

  // Without a next match (the season is over) the rows stay as the template has them (logged).
  void Load(::core::ShowPopUp* popUp, regularSeason::LoadNextGame* loadNextGame);
  // Makes the same reset that LoadNextGame::Load makes before it draws its bar.
  static void IntializeBarValues() { AppliedConditions::Clear(); }

 private:
  void LoadLineUp();
  void LoadTrainings();
  void LoadConditions();
  // Empty until Load has found a match; the private steps dereference it untested.
  std::optional<repositories::scheduler::objects::ObjDateGame> _nextGame;
  std::vector<std::int32_t> _lineUpPlayersIdsList;
};

}  // namespace Views::regularSeason
