/*
 * Shows the team's players as a recycling list of cards and connects the sort buttons to it.
 * RosterScroll holds the players in Parameters.Data; the list adapter asks for a row by index, and
 * LoadRosterPlayers fills that row's card from the player at the index. A sort button takes the
 * players in roster order and returns them sorted through OnReceivedNewModels, which replaces Data
 * and resets the adapter. Data and the adapter's items have to change together, because rows know
 * their player by index alone.
 */
#include "team/views/roster.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "game_order/views/load_player.h"
#include "team/redirects/go_player_card.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "team/views/label_text.h"
#include "team/views/sort_players.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::roster::ViewObjects {

void ObjViewPlayerRosterCard::OnCreate() {
  // The badge has to exist before BindElements runs: elements are found by name, and
  // PlayerDataPrefab lives inside the badge. In the other order that handle would stay empty and
  // DrawBadge would return without drawing.
  Views::roster::LoadRosterPlayers::MakeBadge(GetObject());
  engine::BindElements(*this);
}

}  // namespace Views::roster::ViewObjects

namespace Views::roster {

using core::utilities::ColorHelper;
using repositories::team::PlayerRepository;

namespace {

void Tint(engine::Handle<engine::Label>& label, configs::Rgba8 color) {
  if (auto* l = label.Get()) l->color = ColorHelper::ToColor(color);
}

}  // namespace

void LoadRosterPlayers::MakeBadge(engine::Object& card) {
  // Only the badge's morale and rest row shows on the card, over the card's own background.
  engine::Object* holder = card.FindDeepChild("Badge");
  // A card with no "Badge" holder, or a template that yields no object, leaves badge null; both
  // blocks below are then skipped and the card goes on without a badge.
  engine::Object* badge = holder != nullptr
                              ? engine::Templates::Instantiate(
                                    core::links::RegistryTemplate("PlayerDataPrefab"), holder)
                              : nullptr;
  // Zero alpha makes the image on the badge's root invisible while the object and its children
  // stay active.
  if (auto* background = badge != nullptr ? badge->GetBehaviour<engine::Image>() : nullptr)
    background->color = engine::Color{0, 0, 0, 0};
  if (engine::Object* tag =
          badge != nullptr ? badge->FindDeepChild("PlayersPositionColor") : nullptr)
    tag->SetActive(false);
}

// Runs each time a row is bound. Rows are recycled, so the steps overwrite what the previous
// player left on the card instead of assuming a fresh one.
void LoadRosterPlayers::SetPlayerInfo(const ObjPlayer& player, ObjViewPlayerRosterCard& card) {
  FillPlayer(player, card);
  HighlightSkills(player, card);
  SetupPlayerRating(player, card);
  InsertPlayerCopy(player, card);
}

void LoadRosterPlayers::FillPlayer(const ObjPlayer& player, ObjViewPlayerRosterCard& card) {
  const auto& c = player.PlayerCharacteristics;
  const auto& a = player.PlayerAbilities;
  Views::team::WriteLabel(card.PlayerName, c.Name);
  Views::team::WriteLabel(card.LevelValue, std::to_string(a.General));
  Views::team::WriteLabel(card.HeightValue, c.Height);
  Views::team::WriteLabel(card.WeightValue, c.Weight);
  Views::team::WriteLabel(card.AgeValue, std::to_string(c.Age));
  Views::team::WriteLabel(card.InsideValue, std::to_string(a.Inside));
  Views::team::WriteLabel(card.OutsideValue, std::to_string(a.Outside));
  Views::team::WriteLabel(card.HandleValue, std::to_string(a.Handle));
  Views::team::WriteLabel(card.DefenseValue, std::to_string(a.Defense));
  Views::team::WriteLabel(card.ReboundsValue, std::to_string(a.Rebound));
  Views::team::ShowPositionTag(card.CurrentPositionLabel.Get(), card.CurrentPosition, player);
  if (auto* go = card.GoPlayerCardAction.Get()) {
    go->PlayersId = player.PlayersId;
    // The action gets its own copy of the player, so sorting or erasing in the list's Data later
    // can't change or invalidate what a click opens. The career is reset because the row may have
    // served another player before.
    go->ObjPlayer = std::make_shared<ObjPlayer>(player);
    go->ObjPlayerCareer = nullptr;
    go->TabNumberToShow = 0;
  }
}

void LoadRosterPlayers::HighlightSkills(const ObjPlayer& player, ObjViewPlayerRosterCard& card) {
  const auto skills = PlayerRepository::GetPlayerSkillsOrdered(player.PlayerAbilities);
  for (std::size_t i = 0; i < skills.size(); ++i) {
    // The index is the skill's rank, so ranks 0 and 1 turn yellow. White is written out for the
    // others too, as a recycled card may still carry yellow from its last player.
    const configs::Rgba8 color = i < 2 ? configs::Colors::Yellow : configs::Colors::White;
    const std::string& skill = skills[i].first;
    if (skill == "inside") {
      Tint(card.InsideText, color);
      Tint(card.InsideValue, color);
    } else if (skill == "outside") {
      Tint(card.OutsideText, color);
      Tint(card.OutsideValue, color);
    } else if (skill == "handle") {
      Tint(card.HandleText, color);
      Tint(card.HandleValue, color);
    } else if (skill == "defense") {
      Tint(card.DefenseText, color);
      Tint(card.DefenseValue, color);
    } else if (skill == "rebound") {
      Tint(card.ReboundsText, color);
      Tint(card.ReboundsValue, color);
    }
  }
}

void LoadRosterPlayers::SetupPlayerRating(const ObjPlayer& player, ObjViewPlayerRosterCard& card) {
  if (auto* stars = card.ProgressStarsScript.Get())
    stars->Load(player.PlayerAbilities.General, true);
  Views::team::WriteLabel(card.CurrentRating, std::to_string(player.PlayerAbilities.General));
}

void LoadRosterPlayers::InsertPlayerCopy(const ObjPlayer& player, ObjViewPlayerRosterCard& card) {
  using Views::gameOrder::LoadPlayer;
  DrawFigure(card.PlayerContainer.Get(), player);
  SetPlayerConditions(player, card);
  auto* go = card.GoPlayerCardAction.Get();
  if (go == nullptr) return;
  // The callback is stored in the action and can run after the card is gone, so it holds a handle
  // and not the card reference. Get() then gives null and the reload does nothing.
  engine::Handle<ObjViewPlayerRosterCard> handle(&card);
  go->ReloadPlayer = [handle](std::shared_ptr<ObjPlayer> fresh) {
    ObjViewPlayerRosterCard* row = handle.Get();
    if (row == nullptr || fresh == nullptr) return;
    engine::Object* box = row->PlayerContainer.Get();
    auto* loader = box != nullptr ? box->GetBehaviour<LoadPlayer>() : nullptr;
    engine::Object* figure =
        box != nullptr ? box->FindDeepChild(configs::Prefabs::PlayerPrefab::Name) : nullptr;
    // A reload only refills a figure that is already there and never creates one. The badge below
    // is refreshed even when the figure or its loader is missing.
    if (loader != nullptr && figure != nullptr) loader->Load(figure, *fresh, -1, false);
    SetPlayerConditions(*fresh, *row);
  };
}

void LoadRosterPlayers::DrawFigure(engine::Object* container, const ObjPlayer& player) {
  using Views::gameOrder::LoadPlayer;
  if (container == nullptr) return;
  auto* loader = container->GetOrAddBehaviour<LoadPlayer>();
  // The lookup by name decides between making and refilling: a figure found here is loaded with
  // the new player, so a recycled row doesn't gather a second one.
  engine::Object* figure = container->FindDeepChild(configs::Prefabs::PlayerPrefab::Name);
  if (figure == nullptr) {
    LoadPlayer::ObjInstantiatePlayer parameters;
    parameters.PlayerContent = container;
    parameters.ObjPlayer = std::make_shared<ObjPlayer>(player);
    parameters.WithParent = true;
    loader->InstantiatePlayer(parameters);
  } else {
    loader->Load(figure, player, -1, false);
  }
}

void LoadRosterPlayers::SetPlayerConditions(const ObjPlayer& player,
                                            ObjViewPlayerRosterCard& card) {
  DrawBadge(card.PlayerDataPrefab.Get(), player);
}

// The request carries its own copy of the player and switches on two parts, morale and rest; the
// name, position and stars are shown by the card's own elements.
void LoadRosterPlayers::DrawBadge(Views::team::PlayerDataPrefab* badge, const ObjPlayer& player) {
  if (badge == nullptr) return;
  Views::team::PlayerDataPrefab::Request request;
  request.ObjPlayer = std::make_shared<ObjPlayer>(player);
  request.Position = -1;
  request.ShowMorale = true;
  request.ShowRest = true;
  request.ShowName = false;
  request.ShowPosition = false;
  request.ShowRestText = false;
  request.ShowStars = false;
  badge->Load(request);
}

}  // namespace Views::roster

namespace Views::team {

namespace {

// Uses the same sort as the rating button, so the list opens in the order that button gives:
// highest General first, with ties left in roster order.
std::vector<ObjPlayer> ByGeneral(std::vector<ObjPlayer> players) {
  return Actions::sortPlayers::SortPlayersByLevel::Sorted(std::move(players));
}

}  // namespace

engine::ListAdapter* RosterScroll::Adapter() const {
  return GetBehaviour<engine::ListAdapter>();
}

void RosterScroll::OnEnable() {
  // At the first enabling nothing is loaded yet, so CheckChangesInRoter returns at once unless the
  // full load has already arrived. Later enablings compare the stored roster with the one on
  // screen.
  StartRoutine(FetchItemModelsFromServer(
      [this](std::vector<ObjPlayer> fresh) { CheckChangesInRoter(fresh); }));
}

void RosterScroll::Start() {
  if (auto* adapter = Adapter()) {
    Parameters.ItemPrefab = adapter->rowTemplate;
    // The bind callback is set before the roster is requested, so it is in place when ResetItems
    // makes the adapter ask for rows.
    adapter->bind = [this](engine::Object& row, int index) { UpdateViewsHolder(row, index); };
  }
  // Opens the loading display with one step, which OnReceivedNewModels completes once the players
  // are in the list.
  core::Loading::Open(1);
  core::Loading::SetSteps(1);
  engine::Handle<RosterScroll> self(this);
  repositories::team::TeamRepository::Instance().UpdateRoster([self] {
    if (RosterScroll* scroll = self.Get()) scroll->LoadUpdatingFromServer();
  });
}

// The receiver is taken by value so that the coroutine frame keeps it across the co_await. A
// reference would point to the caller's temporary std::function, gone by the next frame.
engine::Routine RosterScroll::FetchItemModelsFromServer(
    std::function<void(std::vector<ObjPlayer>)> receiver) {
  co_await engine::NextFrame{};
  std::vector<ObjPlayer> roster = repositories::team::TeamRepository::Instance().GetRoster();
  // The ids are noted before ByGeneral reorders the players; afterwards the roster's own order
  // could not be recovered from the sorted list.
  _fetchedOrder.clear();
  for (const auto& p : roster) _fetchedOrder.push_back(p.PlayersId);
  receiver(ByGeneral(std::move(roster)));
}

void RosterScroll::LoadUpdatingFromServer() {
  StartRoutine(FetchItemModelsFromServer([this](std::vector<ObjPlayer> players) {
    // Only a full load adopts the fetched order; the check on enabling leaves _rosterOrder to
    // CheckChangesInRoter. The receiver runs right after its own fetch filled _fetchedOrder, so
    // the ids belong to these players.
    _rosterOrder = _fetchedOrder;
    OnReceivedNewModels(std::move(players));
  }));
}

// Receives both the first load and each sorted list from the buttons. Data is replaced before
// ResetItems, since binding a row reads Data by index.
void RosterScroll::OnReceivedNewModels(std::vector<ObjPlayer> players) {
  _isLoaded = true;
  Parameters.Data = std::move(players);
  if (auto* adapter = Adapter()) adapter->ResetItems(static_cast<int>(Parameters.Data.size()));
  core::Loading::AddStepCompleted();
}

void RosterScroll::CheckChangesInRoter(const std::vector<ObjPlayer>& fresh) {
  // Equal sizes count as no change. Otherwise only removals are applied, so the remaining cards
  // keep their current sort.
  if (!_isLoaded || Parameters.Data.size() == fresh.size()) return;
  std::unordered_set<std::int32_t> kept;
  for (const auto& p : fresh) kept.insert(p.PlayersId);
  auto& data = Parameters.Data;
  // Runs backwards so that an erase doesn't shift the indexes still to visit, and so that i means
  // the same item in Data and in the adapter. With ids 7, 3, 9, 4 and 7, 9 kept, it removes index
  // 3, then index 1, leaving 7, 9.
  for (int i = static_cast<int>(data.size()) - 1; i >= 0; --i) {
    if (kept.count(data[i].PlayersId) != 0) continue;
    data.erase(data.begin() + i);
    if (auto* adapter = Adapter()) adapter->RemoveItem(i);
  }
  std::erase_if(_rosterOrder, [&](std::int32_t id) { return kept.count(id) == 0; });
}

// Gives each sort the same starting order, so ties fall in roster order and not in that of the
// previous sort. With _rosterOrder 5, 2, 8 and Data showing 8, 5, 2, the result is 5, 2, 8; an id
// no longer in Data is skipped.
std::vector<ObjPlayer> RosterScroll::PlayersInRosterOrder() const {
  std::vector<ObjPlayer> out;
  for (std::int32_t id : _rosterOrder) {
    auto it = std::find_if(Parameters.Data.begin(), Parameters.Data.end(),
                           [id](const ObjPlayer& p) { return p.PlayersId == id; });
    if (it != Parameters.Data.end()) out.push_back(*it);
  }
  return out;
}

void RosterScroll::UpdateViewsHolder(engine::Object& row, int index) {
  // An index outside Data leaves the row as it is.
  if (index < 0 || index >= static_cast<int>(Parameters.Data.size())) return;
  const auto cards = row.GetBehavioursInChildren<roster::ObjViewPlayerRosterCard>();
  if (!cards.empty())
    roster::LoadRosterPlayers::SetPlayerInfo(Parameters.Data[index], *cards.front());
}

void Roster::OnCreate() {
  MenuTabPrimary = configs::Menu::TeamCardPrimary();
  MenuPrimarySelected = 2;
  if (auto* view = ObjViewRoster.Get()) LoadSortButtons(view->SortMenu.Get());
}

void Roster::LoadSortButtons(engine::Object* container) {
  auto* view = ObjViewRoster.Get();
  RosterScroll* scroll = view != nullptr ? view->RosterScroll.Get() : nullptr;
  if (scroll == nullptr || container == nullptr) return;
  // The buttons' callbacks may outlive the list, so they hold a handle; with the list gone, a
  // sorted result is dropped and CurrentPlayers returns an empty vector.
  engine::Handle<RosterScroll> list(scroll);
  Views::scrolls::ObjSortPlayersScroll data;
  data.SortMenuContainer = container;
  data.OnReceivedNewModels = [list](std::vector<ObjPlayer> players) {
    if (RosterScroll* s = list.Get()) s->OnReceivedNewModels(std::move(players));
  };
  // A snapshot of the roster as it is when the view is created. Clicks don't sort it here, because
  // CurrentPlayers is set and takes precedence, which keeps removed players from coming back.
  data.PlayersList = repositories::team::TeamRepository::Instance().GetRoster();
  data.CurrentPlayers = [list] {
    RosterScroll* s = list.Get();
    return s != nullptr ? s->PlayersInRosterOrder() : std::vector<ObjPlayer>{};
  };
  GetObject().AddBehaviour<Views::scrolls::SortPlayersScroll>()->Load(std::move(data));
}

}  // namespace Views::team

ENGINE_REGISTER_BEHAVIOUR(Views::roster::ViewObjects::ObjViewPlayerRosterCard,
                          "Views.roster.ViewObjects.ObjViewPlayerRosterCard")
ENGINE_REGISTER_BEHAVIOUR(Views::roster::PlayerRosterCardPrefab,
                          "Views.roster.PlayerRosterCardPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::RosterScroll, "Views.team.RosterScroll")
ENGINE_REGISTER_BEHAVIOUR(Views::team::ObjViewRoster, "Views.team.ObjViewRoster")
ENGINE_REGISTER_BEHAVIOUR(Views::team::Roster, "Views.team.Roster")
