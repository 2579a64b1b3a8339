/*
 * Collects a player search in one form, sends it and shows the answer. Filter inputs and position
 * toggles only write to the form; nothing goes out until the search action or a sort button calls
 * ClickAction, whose answer RequestOk turns into rows, a sort bar and a highlighted sort button.
 * The order lives in the form's OrderBy as two entries, field and then direction, and both the
 * toggle button and the highlight read it back from there. The other parts reach the form by
 * looking up the search action in the scene, and leave it alone when none is found.
 */
#include "market/actions/search_players.h"

#include <cmath>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "market/repositories/players_market_repository.h"
#include "market/views/players_market.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::playersMarket {

using core::utilities::ColorHelper;
using repositories::playersMarket::PlayersMarketAuctionRepository;
using repositories::ServerConexion::request::posts::ObjPostList;
using Views::playersMarket::ObjViewSearchSorter;
using Views::playersMarket::PlayerSale;

namespace {

// Names of the two OrderBy entries that SetSort writes. The getters below go by position, not by
// these names.
constexpr std::string_view kOrder = "order";
constexpr std::string_view kSort = "sort";
// Reported while no order is set; it is not written into the form by that.
constexpr std::string_view kDefaultField = "end_date";

// Every behaviour T of the scene shown: a screen parked in the view pool is not in it, so its
// rows are not the search's to clear.
template <class T>
std::vector<T*> AllInScene() {
  // Gathered into a list first, so that callers can destroy what they loop over without disturbing
  // the walk through the scene.
  std::vector<T*> all;
  for (engine::Object* root : engine::Roots())
    for (T* t : root->GetBehavioursInChildren<T>(false)) all.push_back(t);
  return all;
}

}  // namespace

ActionSearchPlayer* ActionSearchPlayer::InScene() {
  return engine::FindBehaviour<ActionSearchPlayer>();
}

void ActionSearchPlayer::ClickAction() {
  // The answer may arrive after the screen is gone; the handle then gives null and the list is
  // dropped.
  engine::Handle<ActionSearchPlayer> self(this);
  PlayersMarketAuctionRepository::Search(_form, [self](const std::vector<ObjPlayersMarket>& list) {
    if (ActionSearchPlayer* action = self.Get()) action->RequestOk(list);
  });
}

std::string ActionSearchPlayer::SortField() const {
  return _form.OrderBy.empty() ? std::string(kDefaultField) : _form.OrderBy[0].Value;
}

// The direction is the second entry, so two are required. The empty string for an unsorted form is
// not "asc", which makes ToggleSort's first flip ask for "asc".
std::string ActionSearchPlayer::SortDirection() const {
  return _form.OrderBy.size() < 2 ? std::string() : _form.OrderBy[1].Value;
}

// Replaces both entries at once, so OrderBy never grows, and puts the field first because
// SortField reads index 0 and SortDirection index 1. After SetSort("price", "asc") they return
// "price" and "asc".
void ActionSearchPlayer::SetSort(std::string field, std::string direction) {
  _form.OrderBy = {ObjPostList(0, std::string(kOrder), std::move(field)),
                   ObjPostList(0, std::string(kSort), std::move(direction))};
}

void ActionSearchPlayer::RequestOk(const std::vector<ObjPlayersMarket>& list) {
  // One step for each row, added before any is completed. With 3 players, 3 steps are added and 4
  // completed: the last one, at the end of this method, is the step for the request itself, which
  // SortBy sets up before it searches.
  core::Loading::AddSteps(static_cast<int>(list.size()));
  // Old rows and an old empty-result message are removed before new ones are made, so results of
  // two searches do not mix.
  for (PlayerSale* row : AllInScene<PlayerSale>()) engine::Destroy(&row->GetObject());
  for (auto* message : AllInScene<Views::playersMarket::NoPlayersFound>())
    engine::Destroy(&message->GetObject());
  engine::Object* content = ContentParent.Get();
  if (content != nullptr) {
    const std::string name(configs::Prefabs::PlayersMarketAuction::SearchSorter);
    // A bar left from an earlier search is shown again instead of making a second one.
    if (engine::Object* sorter = content->FindDeepChild(name)) {
      sorter->SetActive(true);
    } else if (engine::Object* made =
                   engine::Templates::Instantiate(core::links::RegistryTemplate(name), content)) {
      // The lookup above and the one in SetSearchButton go by this name, so the new bar must carry
      // it to be found again.
      made->SetName(name);
    }
  }
  if (engine::Object* box = PlayersSearchBox.Get()) box->SetActive(false);
  // Must follow the block above, since it looks for the sort bar under the content object.
  SetSearchButton();
  if (content != nullptr && list.empty()) {
    engine::Templates::Instantiate(
        core::links::RegistryTemplate(configs::Prefabs::PlayersMarketAuction::NoPlayersFound),
        content);
  }
  for (const ObjPlayersMarket& entry : list) {
    engine::Object* row =
        content != nullptr
            ? engine::Templates::Instantiate(
                  std::string(configs::Prefabs::PlayersMarketAuction::Path) +
                      std::string(configs::Prefabs::PlayersMarketAuction::PlayerSale),
                  content)
            : nullptr;
    // A missing container or PlayerSale skips only the filling; the step after it is completed
    // regardless, so the loading count still adds up.
    if (auto* sale = row != nullptr ? row->GetBehaviour<PlayerSale>() : nullptr)
      sale->LoadPlayer(entry);
    core::Loading::AddStepCompleted();
  }
  // Done once the new rows are in place, so the list starts from its reset position after each
  // search.
  if (content != nullptr) core::UiHelper::ResetScroll(*content);
  core::Loading::AddStepCompleted();
}

void ActionSearchPlayer::SetSearchButton() {
  engine::Object* content = ContentParent.Get();
  engine::Object* sorter =
      content != nullptr ? content->FindDeepChild(
                               std::string(configs::Prefabs::PlayersMarketAuction::SearchSorter))
                         : nullptr;
  auto* view = sorter != nullptr ? sorter->GetBehaviour<ObjViewSearchSorter>() : nullptr;
  if (view == nullptr) return;
  const std::string field = SortField();
  // A reference to one of the view's four handles. "end_date" has no test of its own: it and any
  // unknown field fall through to the date button.
  engine::Handle<engine::Image>& picked = field == "rating"  ? view->SortRating
                                          : field == "price" ? view->SortPrice
                                          : field == "age"   ? view->SortAge
                                                             : view->SortDate;
  const engine::Color yellow = ColorHelper::ToColor(configs::Colors::YellowAwayTeam);
  // The colour is the only record of which field was highlighted before, so it must be read before
  // the loop below greys every button. When the same field is sorted again its image is already
  // yellow, and the arrow keeps the half turn that BeforeSearch gave it.
  if (engine::Image* image = picked.Get(); image != nullptr && !(image->color == yellow)) {
    // Another field was highlighted: its direction arrow starts over.
    for (auto* toggle : sorter->GetBehavioursInChildren<sort::ToggleSort>())
      toggle->ResetRotation();
  }
  for (auto* image :
       {view->SortRating.Get(), view->SortPrice.Get(), view->SortAge.Get(), view->SortDate.Get()}) {
    if (image != nullptr) image->color = ColorHelper::ToColor(configs::Colors::GrayMarketSorter);
  }
  // Comes last, because the loop has just greyed this button too.
  if (engine::Image* image = picked.Get()) image->color = yellow;
}

namespace sort {

// Inside this class the member ActionSearchPlayer hides the type of the same name, which is why
// the type is written with its namespace.
void SortBy::OnEnable() {
  core::ActionBase::OnEnable();
  // Kept when the action is hidden at this showing (its box closed after a search).
  if (auto* found = playersMarket::ActionSearchPlayer::InScene()) ActionSearchPlayer = found;
  if (playersMarket::ActionSearchPlayer* action = ActionSearchPlayer.Get())
    action->EnableLoading = true;
}

void SortBy::OnClickAction() {
  playersMarket::ActionSearchPlayer* action = ActionSearchPlayer.Get();
  if (action == nullptr) action = playersMarket::ActionSearchPlayer::InScene();
  // With no search action the click ends here, before the loading overlay opens, so no overlay is
  // left waiting for an answer.
  if (action == nullptr) return;
  core::Loading::Open(1);
  core::Loading::SetSteps(1);
  // Both read the form as it was before this click.
  std::string field = Field();
  std::string direction = Direction();
  action->SetSort(std::move(field), std::move(direction));
  // The arrow turns before the request goes out, so the turn is already made when SetSearchButton
  // decides whether to reset it.
  BeforeSearch();
  action->ClickAction();
}

std::string ToggleSort::Field() const {
  const playersMarket::ActionSearchPlayer* action = ActionSearchPlayer.Get();
  return action != nullptr ? action->SortField() : std::string(kDefaultField);
}

std::string ToggleSort::Direction() const {
  const playersMarket::ActionSearchPlayer* action = ActionSearchPlayer.Get();
  // Only "asc" turns into "desc"; everything else, an unsorted form included, gives "asc". After
  // SortByRating, which asks for "desc", the first flip therefore gives "asc" and the next one
  // "desc".
  return action != nullptr && action->SortDirection() == "asc" ? "desc" : "asc";
}

void ToggleSort::BeforeSearch() {
  // A half turn for each click, kept below a full circle by fmod: 0 becomes 180, and 180 becomes
  // 360, which wraps to 0.
  if (engine::Image* image = Image.Get())
    image->GetObject().transform.localRotationZ =
        std::fmod(image->GetObject().transform.localRotationZ + 180.f, 360.f);
}

void ToggleSort::ResetRotation() {
  if (engine::Image* image = Image.Get()) image->GetObject().transform.localRotationZ = 0;
}

}  // namespace sort

void ToggleSearchPlayer::OnPointerClick(engine::PointerEvent& /*event*/) {
  if (!IsUsable()) return;
  ActionSearchPlayer* action = ActionSearchPlayer::InScene();
  // Checked before any toggle changes, so the toggles never show a choice that no form has
  // received.
  if (action == nullptr) return;
  ObjPostSearchPlayersFaMarket& form = action->Form();
  // This toggle is switched off along with the others, so inverting isOn below turns it on.
  // Tapping the chosen position again thus leaves it chosen.
  for (auto* toggle : AllInScene<ToggleSearchPlayer>()) toggle->SetIsOn(false);
  // Cleared first so that the earlier position does not stay in the form. "All" matches none of
  // the tests below and leaves the five values at 0.
  form.IsC = form.IsPf = form.IsSf = form.IsSg = form.IsPg = 0;
  SetPosition();
  SetIsOn(!isOn);
  if (Position == "C") form.IsC = 1;
  if (Position == "Pf") form.IsPf = 1;
  if (Position == "Sf") form.IsSf = 1;
  if (Position == "Sg") form.IsSg = 1;
  if (Position == "Pg") form.IsPg = 1;
}

// The action is cached in a mutable handle, which lets this const method look it up again when the
// handle is empty. The pointer leads into the action's own form, so use it at once and do not keep
// it.
ObjPostSearchPlayersFaMarket* InputSearchPlayersBase::Form() const {
  // A block built before its search action finds it at the first edit.
  if (_action.Get() == nullptr) _action = ActionSearchPlayer::InScene();
  ActionSearchPlayer* action = _action.Get();
  return action != nullptr ? &action->Form() : nullptr;
}

void InputSearchPlayersBase::OnCreate() {
  _action = ActionSearchPlayer::InScene();
}

// The inputs are separate objects that may outlive this block, so each listener is taken off by
// its id. An input that is already gone gives null and is skipped.
void InputSearchPlayersBase::OnDestroy() {
  for (auto& [input, id] : _listeners)
    if (engine::InputField* field = input.Get()) field->onEndEdit.Remove(id);
  _listeners.clear();
}

// The pointer to member picks which form value is written, so one method serves all the filters:
// an edit of MaxAge ends up in AgeMax. An unset input gets no listener and its form value is left
// alone.
void InputSearchPlayersBase::Listen(const engine::Handle<engine::InputField>& input, Value value) {
  engine::InputField* field = input.Get();
  if (field == nullptr) return;
  engine::Handle<InputSearchPlayersBase> self(this);
  // Captures a handle and asks for the form at each edit, so an edit after this block is destroyed
  // does nothing, and an action found later still receives the value.
  const int id = field->onEndEdit.Add([self, value](const std::string& text) {
    if (InputSearchPlayersBase* owner = self.Get())
      if (ObjPostSearchPlayersFaMarket* form = owner->Form())
        (form->*value) = core::utilities::VarHelper::ToIntFormatNumber(text);
  });
  _listeners.emplace_back(input, id);
}

void SetPlayerAge::Start() {
  Listen(MaxAge, &ObjPostSearchPlayersFaMarket::AgeMax);
  Listen(MinAge, &ObjPostSearchPlayersFaMarket::AgeMin);
}

void SetPlayerRating::Start() {
  Listen(MaxRating, &ObjPostSearchPlayersFaMarket::RatingMax);
  Listen(MinRating, &ObjPostSearchPlayersFaMarket::RatingMin);
}

void SetPlayerMaxPrice::Start() {
  Listen(MaxPrice, &ObjPostSearchPlayersFaMarket::MaxPrice);
}

void ShowInputToSearch::OnClickAction() {
  auto* view = ObjViewSelector.Get();
  engine::Object* inputs = view != nullptr ? view->SearchInputs.Get() : nullptr;
  // An open block must be left alone: the arrow turn below is relative, so a second run would
  // point it back while the inputs stay shown.
  if (inputs == nullptr || inputs->ActiveSelf()) return;
  inputs->SetActive(true);
  if (engine::Label* empty = view->EmptyText.Get()) empty->GetObject().SetActive(false);
  if (engine::Image* background = view->Background.Get())
    background->color = ColorHelper::ToColor(configs::Colors::BlueLocalTeam);
  if (engine::Object* arrow = view->Arrow.Get())
    arrow->transform.localRotationZ = std::fmod(arrow->transform.localRotationZ + 180.f, 360.f);
  engine::Object* parent = inputs->Parent();
  // The block is two levels above the inputs, and it grows to their height plus 100: inputs 240
  // high make it 340.
  if (engine::Object* block = parent != nullptr ? parent->Parent() : nullptr)
    core::UiHelper::ChangeHeight(*block, core::UiHelper::GetHeight(*inputs) + 100);
  // Runs after the height change, so that the blocks are placed by the new height.
  if (engine::Object* blocks = BlocksContainer.Get()) engine::RunLayoutPass(*blocks);
}

void ShowCustomSearch::ChangeTabAction(const std::string& highlightedButton) {
  // Stored first, so that the new name is in place when the tab index is recorded.
  HighlightedButton = highlightedButton;
  UpdateCurrentTabStatus();
}

}  // namespace Actions::playersMarket

// #Class turns the class name into text, and neighbouring literals are joined, so SetPlayerAge is
// registered as "Actions.playersMarket.SetPlayerAge". Renaming a class therefore changes its
// registered name too.
#define HOOPREIGN_REGISTER_SEARCH(Ns, Dotted, Class) \
  ENGINE_REGISTER_BEHAVIOUR(Ns::Class, Dotted "." #Class)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", ActionSearchPlayer)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket::sort, "Actions.playersMarket.sort", SortByDate)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket::sort, "Actions.playersMarket.sort", SortByPrice)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket::sort, "Actions.playersMarket.sort", SortByAge)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket::sort, "Actions.playersMarket.sort", SortByRating)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket::sort, "Actions.playersMarket.sort", ToggleSort)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket",
                          ToggleSearchPlayerPositionAll)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket",
                          ToggleSearchPlayerPositionC)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket",
                          ToggleSearchPlayerPositionPf)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket",
                          ToggleSearchPlayerPositionSf)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket",
                          ToggleSearchPlayerPositionSg)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket",
                          ToggleSearchPlayerPositionPg)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", SetPlayerAge)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", SetPlayerRating)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", SetPlayerMaxPrice)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", ShowInputToSearch)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", ShowCustomSearch)
HOOPREIGN_REGISTER_SEARCH(Actions::playersMarket, "Actions.playersMarket", ShowPlayersRecommended)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", ObjViewSearchSorter)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", ObjViewPlayersSearchBox)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket",
                          ObjViewLoadPlayersRecommended)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", ObjViewSelector)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", InputMaxPrice)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", MinMaxInputs)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", PositionSearch)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", SearchSorter)
HOOPREIGN_REGISTER_SEARCH(Views::playersMarket, "Views.playersMarket", NoPlayersFound)
#undef HOOPREIGN_REGISTER_SEARCH
