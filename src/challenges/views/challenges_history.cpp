/*
 * Loads the challenge history when the screen is enabled and lays it out as a table, or puts a
 * message in the table's place when there is nothing to show. ChallengesHistory reads the entries
 * and hands them to LoadChallengesHistory, which fills the first row in place and builds the
 * others from copies of its elements. Both kinds of row end in SetupRow, so texts, colours, alarm
 * icon and revenge button follow the same rules. The loader keeps handles to its copies between
 * loads, and each fill of the further rows starts by destroying the previous ones.
 */
#include "challenges/views/challenges_history.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/view_names.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/views/challenges_lives.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {
namespace {

using configs::Colors;
using ::core::utilities::ColorHelper;
using repositories::challenges::objects::ObjChallengeHistory;

// Copies of elements of a screen as its template draws them, so that the rows after the first
// look exactly like it. Each element's template is read once per copier.
class ElementCopier {
 public:
  // Returns null when no template could be made. The empty entry then stays in the map, so the
  // next row looks the element up again.
  engine::Object* Copy(const engine::Object& element, engine::Object& parent) {
    TemplateRef& source = _sources[&element];
    if (!source) source = TemplateOf(element);
    return source ? engine::Templates::Instantiate(source, &parent) : nullptr;
  }

 private:
  using TemplateRef = engine::TemplateRef;

  // Climbs from the element to the nearest object that has a template path, then walks the same
  // names down through the "children" arrays of that template's JSON. For an element Label inside
  // Cell inside the templated root, names is {Cell, Label}; the root's own name is left out. An
  // element that has a template path itself leaves names empty and yields the whole document.
  static TemplateRef TemplateOf(const engine::Object& element) {
    std::vector<std::string> names;
    const engine::Object* root = &element;
    for (; root != nullptr && root->TemplatePath().empty(); root = root->Parent())
      names.insert(names.begin(), root->Name());
    if (root == nullptr) {
      engine::LogError("history: " + element.Path() + " comes from no template");
      return nullptr;
    }
    const std::optional<std::string> text =
        engine::Resources::ReadText(root->TemplatePath(), ".json");
    // Unreadable text gives a null node, which passes through the walk and ends in the "not found"
    // error below.
    engine::json::Node node = text ? engine::json::Parse(*text).value : nullptr;
    for (const std::string& name : names) {
      engine::json::Node children = node && node->IsObject() ? node->Get("children") : nullptr;
      // Cleared before the scan, so a name without a match leaves the node null for all the
      // remaining names. Among siblings of the same name the first one wins.
      node = nullptr;
      for (std::size_t i = 0; children && children->IsArray() && i < children->Count(); ++i) {
        engine::json::Node child = children->At(i);
        engine::json::Node n = child && child->IsObject() ? child->Get("name") : nullptr;
        if (n && n->IsText() && n->AsText() == name) {
          node = child;
          break;
        }
      }
    }
    if (!node) {
      engine::LogError("history: " + element.Path() + " not found in " + root->TemplatePath());
      return nullptr;
    }
    // The subtree is written back to text and becomes a template of its own, labelled with the
    // path and the element's name.
    return engine::Templates::FromText(root->TemplatePath() + "#" + element.Name(),
                                       engine::json::Write(node));
  }

  // The keys are plain addresses, so the copied elements must outlive the copier. It is a local of
  // LoadOtherRows, which does not destroy them while it runs.
  std::map<const engine::Object*, TemplateRef> _sources;
};

// Accepts null, so a row that lacks one element still gets its other texts.
void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// Passes null through, so a failed copy ends up as an empty handle instead of stopping the row.
template <class T>
T* Own(engine::Object* o) {
  return o != nullptr ? o->GetBehaviour<T>() : nullptr;
}

}  // namespace

// Entries are shown only if the repository also reports a challenge. When that check throws,
// challenged stays false and the message appears even if history has entries.
void LoadChallengesHistory::Load(ObjViewChallengesHistoryFirstRow& view, const History& history) {
  _view = &view;
  bool challenged = false;
  try {
    challenged = repositories::challenges::ChallengeRepository::Instance().HasBeenChallenged();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("history: not read: ") + e.what());
  }
  if (!challenged || history.empty()) {
    ShowEmptyHistoryMessage();
    return;
  }
  LoadHistory(history);
}

void LoadChallengesHistory::LoadHistory(const History& history) {
  LoadFirstRow(history);
  LoadOtherRows(history);
}

// The message goes into the table's parent, beside the table, because the table itself is switched
// off.
void LoadChallengesHistory::ShowEmptyHistoryMessage() {
  auto* view = _view.Get();
  engine::Object* table = view ? view->TableContainer.Get() : nullptr;
  if (table == nullptr) return;
  table->SetActive(false);
  using Empty = configs::Prefabs::Challenges::History;
  engine::Object* parent = table->Parent();
  // A message left by an earlier load is found by its name, so repeated empty loads show one
  // message.
  if (parent == nullptr || parent->Find(Empty::Name) != nullptr) return;
  engine::TemplateRef source = ::core::links::RegistryTemplate(Empty::Name);
  engine::Object* message = source ? engine::Templates::Instantiate(source, parent) : nullptr;
  if (message == nullptr) {
    engine::LogError("history: no " + std::string(Empty::Name) + " template");
    return;
  }
  // This name is what the search above and the clean-up in LoadFirstRow look for; a different one
  // would leave the message on screen and add another at the next empty load.
  message->SetName(std::string(Empty::Name));
  ::core::links::TranslateLabels(*message);
}

void LoadChallengesHistory::LoadFirstRow(const History& history) {
  auto* view = _view.Get();
  if (view == nullptr || history.empty()) return;
  if (engine::Object* table = view->TableContainer.Get()) {
    table->SetActive(true);
    // A screen shown again keeps no message from an earlier, empty history.
    if (engine::Object* parent = table->Parent())
      engine::Destroy(parent->Find(configs::Prefabs::Challenges::History::Name));
  }
  // The values must follow the order of the fields in Row. Five of them are labels, so swapping
  // two would still compile and put texts in the wrong columns. FirstRowLoss is the coins column.
  const Row row{view->FirstRowTeamName.Get(),       view->FirstRowWinStatus.Get(),
                view->FirstRowResult.Get(),         view->FirstRowLoss.Get(),
                view->FirstRowDate.Get(),           view->FirstRowAlarmIcon.Get(),
                view->FirstRowButtonContainer.Get()};
  SetupRow(row, history.front());
}

// Expects LoadFirstRow to have dealt with entry 0. A history of one entry just clears the old
// copies.
void LoadChallengesHistory::LoadOtherRows(const History& history) {
  auto* view = _view.Get();
  if (view == nullptr) return;
  ClearClones();
  using Names = configs::ViewNames::ChallengeHistory;
  ElementCopier copier;
  // Gives null when either the first row's element or its column is missing.
  auto copy = [&](engine::Behaviour* element, engine::Handle<engine::Object>& column) {
    return element != nullptr && column ? copier.Copy(element->GetObject(), *column.Get())
                                        : nullptr;
  };
  // Written as k + 1 < size() because size() - 1 would wrap round on an empty history. With three
  // entries k takes 0 and 1, which are history[1] and history[2].
  for (std::size_t k = 0; k + 1 < history.size(); ++k) {
    const ObjChallengeHistory& entry = history[k + 1];
    auto* background = Own<engine::Image>(copy(view->FirstRowColor.Get(), view->ColorsContainer));
    // The handle is stored even when the copy failed, so that index k means the same entry in
    // every list and AlternateColors can look at k - 1.
    _colorRows.emplace_back(background);
    if (background != nullptr) SetRowColorBgd(*background, k);
    engine::Object* team = copy(view->FirstRowTeamName.Get(), view->TeamsContainer);
    _teamsNamesRows.emplace_back(Own<engine::Label>(team));
    _winStatusRows.emplace_back(
        Own<engine::Label>(copy(view->FirstRowWinStatus.Get(), view->WinStatusContainer)));
    _resultsRows.emplace_back(
        Own<engine::Label>(copy(view->FirstRowResult.Get(), view->ResultsContainer)));
    _coinsRows.emplace_back(
        Own<engine::Label>(copy(view->FirstRowLoss.Get(), view->CoinsStolenContainer)));
    _datesRows.emplace_back(
        Own<engine::Label>(copy(view->FirstRowDate.Get(), view->DatesContainer)));
    // The alarm icon and the button container sit inside the team name element and come along with
    // its copy, so they are searched there and have no column of their own.
    engine::Object* icon = team ? team->FindDeepChild(Names::AlarmIcon) : nullptr;
    engine::Object* button = team ? team->FindDeepChild(Names::RevengeButtonContainer) : nullptr;
    _alarmIcons.emplace_back(Own<engine::Image>(icon));
    _buttonsContainer.emplace_back(button);
    SetupRow({_teamsNamesRows.back().Get(), _winStatusRows.back().Get(), _resultsRows.back().Get(),
              _coinsRows.back().Get(), _datesRows.back().Get(), _alarmIcons.back().Get(), button},
             entry);
  }
}

// Handles whose object is already gone give null and are skipped; the lists are emptied either
// way.
void LoadChallengesHistory::ClearClones() {
  auto drop = [](auto& list) {
    for (auto& h : list) {
      if (auto* o = h.Get()) {
        if constexpr (std::is_same_v<std::decay_t<decltype(*o)>, engine::Object>)
          engine::Destroy(o);
        else
          engine::Destroy(&o->GetObject());
      }
    }
    list.clear();
  };
  drop(_colorRows);
  drop(_teamsNamesRows);
  drop(_winStatusRows);
  drop(_resultsRows);
  drop(_coinsRows);
  drop(_datesRows);
  // These two point inside the team name copies destroyed above, so dropping the handles is
  // enough.
  _alarmIcons.clear();
  _buttonsContainer.clear();
}

// Only a strictly higher LocalScore wins: 98 against 91 shows "98 @ 91" with the youWin text,
// while 90 against 90 counts as lost.
void LoadChallengesHistory::SetupRow(const Row& row, const ObjChallengeHistory& e) {
  using ::core::links::Translate;
  const bool won = IsChallengeWon(e.LocalScore, e.ChallengerScore);
  Write(row.winStatus, Translate(won ? "youWin" : "youLose"));
  Write(row.team, e.ChallengerTeamName);
  Write(row.result, std::to_string(e.LocalScore) + " @ " + std::to_string(e.ChallengerScore));
  Write(row.coins, ::core::utilities::VarHelper::ToFormatNumber(e.CoinsStolen));
  Write(row.date, ::core::utilities::DateHelper::MonthDayHourHuman(e.Date));
  SetColors(row, won);
  CreateRevengeButtons(row.buttonContainer, e);
  SetAlarmIcon(row.alarmIcon, ChallengerHasAlarm(e));
}

// Both outcomes set a colour, because the first row's labels are reused by later loads and would
// otherwise keep the red of an earlier loss. The team name keeps its own colour.
void LoadChallengesHistory::SetColors(const Row& row, bool won) {
  const engine::Color colour = ColorHelper::ToColor(won ? Colors::White : Colors::Red);
  for (engine::Label* label : {row.winStatus, row.result, row.coins, row.date})
    if (label != nullptr) label->color = colour;
}

void LoadChallengesHistory::SetAlarmIcon(engine::Image* icon, bool on) {
  if (icon != nullptr) icon->GetObject().SetActive(on);
}

void LoadChallengesHistory::SetRowColorBgd(engine::Image& background, std::size_t k) {
  background.color = AlternateColors(k);
}

// Copied rows run grey light for k = 0, black for 1, grey light for 2. If the previous image is
// missing, the row becomes black. The first row's own colour is not consulted.
engine::Color LoadChallengesHistory::AlternateColors(std::size_t k) const {
  const engine::Color black = ColorHelper::ToColor(Colors::Black);
  const engine::Image* previous = k > 0 ? _colorRows[k - 1].Get() : nullptr;
  const bool afterBlack = k == 0 || (previous != nullptr && previous->color == black);
  return afterBlack ? ColorHelper::ToColor(Colors::GreyLight) : black;
}

// With the alarm on the button is grey and has no action; otherwise it is green and carries the
// challenger's team id.
void LoadChallengesHistory::CreateRevengeButtons(engine::Object* container,
                                                 const ObjChallengeHistory& e) {
  if (container == nullptr) return;
  if (ChallengerHasAlarm(e)) {
    SetupButtonAlarm(*container);
  } else {
    SetupButtonNoAlarm(*container, e.ChallengerUsersTeamsId);
  }
}

void LoadChallengesHistory::SetupButtonAlarm(engine::Object& container) {
  auto* button = container.GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("revenge", Colors::GreyMenuButton, true);
  // The first row's container is reused between loads and may still hold the action of an earlier
  // entry without an alarm.
  button->RemoveAction<Actions::challenge::ButtonRevenge>();
}

void LoadChallengesHistory::SetupButtonNoAlarm(engine::Object& container,
                                               std::int32_t challengerTeamId) {
  auto* button = container.GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("revenge", Colors::GreenBtn, true);
  auto* revenge = button->SetAction<Actions::challenge::ButtonRevenge>();
  // Set on every load, since a reused container may carry the id of another team.
  revenge->TeamId = challengerTeamId;
  ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyWarmUps>(
      *revenge, ChallengesHelper::WarmupsOk(), false);
}

void ChallengesHistory::OnCreate() {
  MenuTabPrimary = configs::Menu::ChallengesPrimary();
  // Neither of the two options is this screen.
  MenuPrimarySelected = 3;
}

void ChallengesHistory::OnEnableView() {
  auto* view = ObjViewChallengeHistory.Get();
  if (view == nullptr) {
    engine::LogError("history: no ObjViewChallengesHistoryFirstRow");
    return;
  }
  // Stays empty when reading throws, and Load then shows the message for an empty history.
  LoadChallengesHistory::History history;
  try {
    // Reloads the history slot when it is empty.
    repositories::challenges::ChallengeRepository::Instance();
    history = repositories::challenges::ChallengeFiller::FillHistory();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("history: not read: ") + e.what());
  }
  // The same loader is found again at each showing, and with it the handles it needs to remove its
  // earlier copies.
  GetObject().GetOrAddBehaviour<LoadChallengesHistory>()->Load(*view, history);
}

}  // namespace Views::challenges

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewChallengesHistoryFirstRow,
                          "Views.challenges.ObjViewChallengesHistoryFirstRow")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadChallengesHistory,
                          "Views.challenges.LoadChallengesHistory")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesHistory,
                          "Views.challenges.ChallengesHistory")
