/*
 * Builds the market's search screen from templates and keeps its search box within reach. On
 * creation the box is made inside the blocks container and filled with four filter selectors,
 * three of which get an action bound to their input fields. The box's handle is what the enable
 * and tab-change paths share: both end in ShowSearchBox, which activates the box again without
 * rebuilding it, so its inputs survive. The tab listener is added on the first enable and taken
 * off on destruction.
 */
#include "market/views/players_market_search.h"

#include <string>

#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "market/actions/search_players.h"
#include "team/views/label_text.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::playersMarket {

using Actions::playersMarket::ActionSearchPlayer;
using Actions::playersMarket::ShowInputToSearch;
using Prefabs = configs::Prefabs::PlayersMarketAuction;

namespace {

constexpr std::string_view kSearchTab = "ScrollView_CustomSearch";

engine::Object* Make(std::string_view name, engine::Object* parent) {
  return engine::Templates::Instantiate(std::string(Prefabs::Path) + std::string(name), parent);
}

}  // namespace

void PlayersMarketSearch::OnCreate() {
  MenuTabPrimary = configs::Menu::PlayersMarketAuctionPrimary();
  MenuTabSecundary = configs::Menu::PlayersMarketAuctionSecundary();
  MenuPrimarySelected = 3;
  ::core::ViewBase::OnCreate();
  BuildSearchBlock();
}

void PlayersMarketSearch::OnDestroy() {
  // The delegate has to name the same method and object as the one added in OnEnableView; left in
  // place, it would call into a destroyed screen.
  if (_listening)
    ::core::EventDispatcher::TabChangeActionEvent.Remove(
        ::core::Delegate<const std::string&>::Of<&PlayersMarketSearch::TabChanged>(this));
  ::core::ViewBase::OnDestroy();
}

void PlayersMarketSearch::PreOnEnable() {
  // The screen is there for its search: it opens on that tab.
  ::core::SceneHelper::CurrentTab = 1;
}

void PlayersMarketSearch::OnEnableView() {
  // The view can be enabled many times, but the listener stays on between showings, so the flag
  // keeps a tab change from being handled twice.
  if (!_listening) {
    _listening = true;
    ::core::EventDispatcher::TabChangeActionEvent.Add(
        ::core::Delegate<const std::string&>::Of<&PlayersMarketSearch::TabChanged>(this));
  }
  ShowSearchBox();
}

void PlayersMarketSearch::TabChanged(const std::string& tab) {
  // Coming back to the search tab brings the filters back.
  if (tab == kSearchTab) ShowSearchBox();
}

void PlayersMarketSearch::ShowSearchBox() {
  if (engine::Object* box = _searchBox.Get()) box->SetActive(true);
}

void PlayersMarketSearch::BuildSearchBlock() {
  engine::Object* blocks = BlocksContainer.Get();
  engine::Object* box = blocks != nullptr ? Make(Prefabs::PlayersSearchBox, blocks) : nullptr;
  // Without a container or a box template the handle stays empty, and ShowSearchBox then does
  // nothing.
  if (box == nullptr) return;
  box->SetAsFirstSibling();
  _searchBox = box;
  auto actions = box->GetBehavioursInChildren<ActionSearchPlayer>();
  if (!actions.empty()) {
    actions.front()->ContentParent = ContentParent;
    actions.front()->PlayersSearchBox = box;
  }
  engine::Object* list = box->FindDeepChild("Blocks");
  struct Block {
    std::string_view name, title, inner;
  };
  // Each row gives the selector's object name, its title's translation key and the template of the
  // inputs placed inside it.
  const Block kBlocks[] = {
      {.name = "PositionSelector", .title = "positions", .inner = Prefabs::PositionSearch},
      {.name = "AgeSelector", .title = "age", .inner = Prefabs::MinMaxInputs},
      {.name = "RatingSelector", .title = "rating", .inner = Prefabs::MinMaxInputs},
      {.name = "PriceSelector", .title = "maxPrice", .inner = Prefabs::InputMaxPrice},
  };
  for (const Block& b : kBlocks) {
    engine::Object* selector = list != nullptr ? Make(Prefabs::Selector, list) : nullptr;
    auto* view = selector != nullptr ? selector->GetBehaviour<ObjViewSelector>() : nullptr;
    engine::Object* holder = view != nullptr ? view->SearchInputs.Get() : nullptr;
    // A missing list, template, view or holder skips this filter alone.
    if (holder == nullptr) continue;
    selector->SetName(std::string(b.name));
    Views::team::WriteLabel(view->Title, ::core::links::Translate(b.title));
    if (auto* open = selector->GetBehaviour<ShowInputToSearch>()) open->BlocksContainer = blocks;
    engine::Object* inner = Make(b.inner, holder);
    if (inner == nullptr) continue;
    ::core::UiHelper::ChangeHeight(*holder, ::core::UiHelper::GetHeight(*inner));
    // Age and rating share the MinMaxInputs template, so the block's name tells them apart:
    // AgeSelector gets the age action, and a pair under another name gets the rating one. A new
    // min-max filter therefore needs its own branch. PositionSearch gets no action here.
    if (auto* pair = inner->GetBehaviour<MinMaxInputs>();
        pair != nullptr && b.name == "AgeSelector") {
      auto* age = inner->AddBehaviour<Actions::playersMarket::SetPlayerAge>();
      age->MinAge = pair->MinField;
      age->MaxAge = pair->MaxField;
    } else if (pair != nullptr) {
      auto* rating = inner->AddBehaviour<Actions::playersMarket::SetPlayerRating>();
      rating->MinRating = pair->MinField;
      rating->MaxRating = pair->MaxField;
    } else if (auto* price = inner->GetBehaviour<InputMaxPrice>()) {
      inner->AddBehaviour<Actions::playersMarket::SetPlayerMaxPrice>()->MaxPrice = price->MaxField;
    }
  }
}

}  // namespace Views::playersMarket

ENGINE_REGISTER_BEHAVIOUR(Views::playersMarket::PlayersMarketSearch,
                          "Views.playersMarket.PlayersMarketSearch")
