/*
 * Builds a row of sort buttons and, on a click, hands the sorted players to the receiver passed to
 * Load. SortPlayersScroll gives each button's action the same receiver and player sources, so an
 * action knows nothing of the list it serves. A click first delivers the sorted list, then greys
 * the whole menu, then paints the clicked button yellow; the grey pass covers that button too, so
 * the painting has to come last. The static Sorted of each action also works without a button.
 */
#include "team/views/sort_players.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Actions::sortPlayers {

using core::utilities::ColorHelper;

namespace {

// Both directions use a strict comparison, as std::stable_sort requires, and keep ties in input
// order; reversing an ascending result would flip them. For A 70, B 85, C 70, descending gives B,
// A, C and ascending gives A, C, B.
std::vector<ObjPlayer> SortedBy(std::vector<ObjPlayer> players,
                                std::int32_t (*key)(const ObjPlayer&), bool ascending) {
  std::stable_sort(players.begin(), players.end(), [&](const ObjPlayer& a, const ObjPlayer& b) {
    return ascending ? key(a) < key(b) : key(a) > key(b);
  });
  return players;
}

void Paint(engine::Object& button, configs::Rgba8 background, configs::Rgba8 text) {
  auto* sort = button.GetBehaviour<core::SortButton>();
  // Children of the menu that are not sort buttons are left unpainted.
  if (sort == nullptr) return;
  if (auto* image = sort->Background.Get()) image->color = ColorHelper::ToColor(background);
  if (auto* label = sort->Text.Get()) label->color = ColorHelper::ToColor(text);
}

}  // namespace

// Positions 1, 3 give the key 3: only the last entry counts, however many the player has.
std::int32_t LastPosition(const ObjPlayer& player) {
  if (!player.PlayerPositions || player.PlayerPositions->Positions.empty()) return -1;
  return player.PlayerPositions->Positions.back();
}

// Each of the three calls completes one loading step, so a click reports three in all.
void SortPlayersBase::OnClickAction() {
  GetPlayersSort();
  DisableMenu();
  SetYellow();
}

void SortPlayersBase::GetPlayersSort() {
  core::Loading::AddStepCompleted();
}

void SortPlayersBase::DisableMenu() {
  // The menu is looked up by name at the click, not when the button is made. If no such parent is
  // found, SetGrey does nothing, but the loading step is still completed.
  Parent = FindParentByName(&GetObject(), "SecondaryMenu");
  SetGrey();
  core::Loading::AddStepCompleted();
}

void SortPlayersBase::SetGrey() {
  engine::Object* parent = Parent.Get();
  if (parent == nullptr) return;
  // Only direct children are painted, so the sort buttons have to sit directly under the menu
  // object.
  for (int i = 0; i < parent->ChildCount(); ++i)
    if (engine::Object* child = parent->GetChild(i))
      Paint(*child, configs::Colors::GraySorter, configs::Colors::White);
}

void SortPlayersBase::SetYellow() {
  Paint(GetObject(), configs::Colors::YellowBtn, configs::Colors::Black);
  core::Loading::AddStepCompleted();
}

// The rows of the sort table: the key and its direction of each action.
#define HOOPREIGN_SORT_ACTION(Name, key, ascending)                                        \
  std::vector<ObjPlayer> Name::Sorted(std::vector<ObjPlayer> ps) {                         \
    return SortedBy(                                                                       \
        std::move(ps), [](const ObjPlayer& p) -> std::int32_t { return key; }, ascending); \
  }                                                                                        \
  void Name::GetPlayersSort() {                                                            \
    if (OnReceivedNewModels)                                                               \
      OnReceivedNewModels(Sorted(CurrentPlayers ? CurrentPlayers() : PlayersList));        \
    SortPlayersBase::GetPlayersSort();                                                     \
  }
// The key expression must call the player p, the parameter of the macro's lambda, which captures
// nothing because SortedBy takes a plain function pointer. Age alone sorts upwards, youngest
// first. A new sort needs a line here, one in the header's list, a row in kSortRows and a
// registration below.
HOOPREIGN_SORT_ACTION(SortPlayersByLevel, p.PlayerAbilities.General, false)
HOOPREIGN_SORT_ACTION(SortPlayersByAge, p.PlayerCharacteristics.Age, true)
HOOPREIGN_SORT_ACTION(SortPlayersByInside, p.PlayerAbilities.Inside, false)
HOOPREIGN_SORT_ACTION(SortPlayersByOutside, p.PlayerAbilities.Outside, false)
HOOPREIGN_SORT_ACTION(SortPlayersByHandle, p.PlayerAbilities.Handle, false)
HOOPREIGN_SORT_ACTION(SortPlayersByDefense, p.PlayerAbilities.Defense, false)
HOOPREIGN_SORT_ACTION(SortPlayersByRebounds, p.PlayerAbilities.Rebound, false)
HOOPREIGN_SORT_ACTION(SortPlayersByPosition, LastPosition(p), false)
#undef HOOPREIGN_SORT_ACTION

}  // namespace Actions::sortPlayers

namespace Views::scrolls {

namespace {

using namespace Actions::sortPlayers;

struct SortRow {
  // Serves both as the button object's name and as the key for its translated label.
  const char* name;
  // A plain function pointer lets the table pick the action class at run time, although
  // AddBehaviour needs it as a template argument; Add<T> supplies one such function per class.
  SortPlayersBase* (*add)(engine::Object&);
};

template <class T>
SortPlayersBase* Add(engine::Object& o) {
  return o.AddBehaviour<T>();
}

// Buttons are created in this order, and the first row is the one that can start out yellow, so
// moving "rating" also moves that highlight.
constexpr SortRow kSortRows[] = {
    {"rating", &Add<SortPlayersByLevel>},      {"age", &Add<SortPlayersByAge>},
    {"inside", &Add<SortPlayersByInside>},     {"outside", &Add<SortPlayersByOutside>},
    {"handle", &Add<SortPlayersByHandle>},     {"defense", &Add<SortPlayersByDefense>},
    {"rebounds", &Add<SortPlayersByRebounds>}, {"position", &Add<SortPlayersByPosition>}};

}  // namespace

void SortPlayersScroll::Load(ObjSortPlayersScroll data) {
  // The data is moved into the member because BuildButtons reads it a frame later, when Load has
  // already returned.
  _data = std::move(data);
  core::Loading::AddSteps(1);
  StartRoutine(BuildButtons());
}

engine::Routine SortPlayersScroll::BuildButtons() {
  co_await engine::NextFrame{};
  // Resolved after the wait, as the container may have gone in the meantime; in that case no
  // button is built.
  engine::Object* container = _data.SortMenuContainer.Get();
  const engine::TemplateRef source = core::links::RegistryTemplate("SortButton");
  if (container == nullptr) {
    engine::LogError("sort buttons: no container");
    co_return;
  }
  for (const SortRow& row : kSortRows) {
    engine::Object* button = engine::Templates::Instantiate(source, container);
    if (button == nullptr) {
      engine::LogError("sort buttons: no SortButton template");
      // Each row uses the same template, so a failed instantiation ends the loop instead of
      // logging the same error for the remaining rows.
      co_return;
    }
    button->SetName(row.name);
    if (auto* sort = button->GetBehaviour<core::SortButton>())
      if (auto* label = sort->Text.Get()) label->SetText(core::links::Translate(row.name, true));
    SortPlayersBase* action = row.add(*button);
    // Each action receives its own copies of the callbacks and of the player list, so a click
    // doesn't depend on _data.
    action->OnReceivedNewModels = _data.OnReceivedNewModels;
    action->PlayersList = _data.PlayersList;
    action->CurrentPlayers = _data.CurrentPlayers;
    // Comparing the function pointers finds the first row. The button is only painted, with no
    // sort run, so the caller's list should already be in rating order; SetYellow also completes
    // the loading step that Load added.
    if (row.add == kSortRows[0].add && _data.SetFirstYellow) action->SetYellow();
  }
}

}  // namespace Views::scrolls

ENGINE_REGISTER_BEHAVIOUR(Views::scrolls::SortPlayersScroll, "Views.core.Scrolls.SortPlayersScroll")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersBase,
                          "Actions.sortPlayers.SortPlayersBase")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByLevel,
                          "Actions.sortPlayers.SortPlayersByLevel")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByAge,
                          "Actions.sortPlayers.SortPlayersByAge")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByInside,
                          "Actions.sortPlayers.SortPlayersByInside")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByOutside,
                          "Actions.sortPlayers.SortPlayersByOutside")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByHandle,
                          "Actions.sortPlayers.SortPlayersByHandle")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByDefense,
                          "Actions.sortPlayers.SortPlayersByDefense")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByRebounds,
                          "Actions.sortPlayers.SortPlayersByRebounds")
ENGINE_REGISTER_BEHAVIOUR(Actions::sortPlayers::SortPlayersByPosition,
                          "Actions.sortPlayers.SortPlayersByPosition")
