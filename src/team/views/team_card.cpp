/*
 * Fills the team card from the repositories, routes the team tabs' buttons to their panels and
 * builds the transfer history table. A tab button's ChangeTabAction finds the TeamCard on the
 * current view and hands it to the subclass's Run, which calls one of the card's methods; that
 * method resolves a scene handle and loads the panel behind it. Run is called even when there is
 * no card, so each override checks for null. The loading overlay is completed here for the team
 * card and the history, but by the panel itself for daily tasks.
 */
#include "team/views/team_card.h"

#include <charconv>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/tables.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/time/time.h"
#include "market/views/achievement_tabs.h"
#include "server/session/gpgs.h"
#include "server/session/user_repository.h"
#include "team/repositories/team_repository.h"
#include "team/views/connect_gpgs.h"
#include "team/views/label_text.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_bubble.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace Views::team::tabs {

namespace {

// The general form with the culture's decimal separator: 12.5 reads "12,5" in Spanish.
std::string InCulture(float value) {
  // std::to_chars writes no terminating zero, so the string is built from the range up to end.
  // Seven significant digits with the general form fit easily in 32 characters.
  char text[32];
  // std::to_chars ignores the locale and writes a '.', which is what the replacement below relies
  // on. The general form drops trailing zeros, so 12.50 gives "12.5", and turns to an exponent
  // from ten million up: 10000000 gives "1e+07".
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  if (error != std::errc{}) return "0";
  std::string out(text, end);
  for (char& c : out)
    if (c == '.') c = engine::platform::Culture::Current().DecimalSeparator();
  return out;
}

}  // namespace

void ShowTabTeamCard::Load() {
  SetupFields();
  SetInfoButton();
  SetGooglePlaySignInButton();
  HideGooglePlayButton();
}

// Refreshes the labels and the info button only; the Google Play button and its panel stay as Load
// left them.
void ShowTabTeamCard::SetupView() {
  SetupFields();
  SetInfoButton();
}

// Copies the repositories' values into the labels once, so a later change in the team shows only
// after another call. Without a view nothing is written.
void ShowTabTeamCard::SetupFields() {
  auto* view = ObjViewScrollViewTeamCard.Get();
  if (view == nullptr) return;
  using core::utilities::DateHelper;
  auto& team = repositories::team::TeamRepository::Instance();
  Views::team::WriteLabel(view->Name, team.GetTeamName());
  Views::team::WriteLabel(view->Rating, std::to_string(team.GetTeamRatingAverage()));
  Views::team::WriteLabel(view->RatingText, core::links::Translate("rating"));
  // The level goes through InCulture as a float: std::to_string would show 12.5 as "12.500000".
  Views::team::WriteLabel(view->Level, InCulture(team.GetTeamLevel()));
  Views::team::WriteLabel(view->Category, std::to_string(team.GetTeamCategory()));
  Views::team::WriteLabel(view->DateCreated,
                          DateHelper::ParseDateToMonthFirst(team.GetTeamCreationDate()));
  // The last connection is optional; without one the label shows a dash instead of a date.
  const auto last = repositories::session::UserRepository::Instance().GetLastConnection();
  Views::team::WriteLabel(view->DateConnected,
                          last ? DateHelper::ParseDateToMonthFirst(*last) : std::string("-"));
  if (auto* border = view->Border.Get()) border->Load(configs::Colors::YellowAwayTeam);
}

void ShowTabTeamCard::SetInfoButton() {
  auto* view = ObjViewScrollViewTeamCard.Get();
  // One null result covers both a missing view and an empty container handle; the sign-in methods
  // below use the same test.
  engine::Object* holder = view != nullptr ? view->InfoContainer.Get() : nullptr;
  if (holder != nullptr)
    holder->GetOrAddBehaviour<core::InfoButton>()->Load("teamCardInfoText", "teamCardInfoTitle",
                                                        core::InfoButton::TypePopup);
}

void ShowTabTeamCard::SetGooglePlaySignInButton() {
  auto* view = ObjViewScrollViewTeamCard.Get();
  engine::Object* holder = view != nullptr ? view->GpgsSignInButtonContainer.Get() : nullptr;
  if (holder == nullptr) return;
  auto* button = holder->GetOrAddBehaviour<core::buttons::CustomButton>();
  button->Load("signIn", configs::Colors::GreenBtn, true);
  button->SetAction<Actions::home::ConnectToGooglePlayGameServices>();
}

// Works in one direction: a set token turns the panel off, and without a token the panel keeps
// whatever state it has.
void ShowTabTeamCard::HideGooglePlayButton() {
  auto* view = ObjViewScrollViewTeamCard.Get();
  engine::Object* panel = view != nullptr ? view->GpgsSignInButtonPanel.Get() : nullptr;
  if (panel != nullptr && repositories::session::GpgsRepository::Instance().IsGpgsIdTokenSet())
    panel->SetActive(false);
}

}  // namespace Views::team::tabs

namespace Views::team {

// History uses the same primary menu; the two views differ in the selected entry, 1 here and 4
// there, so a change to that menu's order affects both.
void TeamCard::OnCreate() {
  MenuTabPrimary = configs::Menu::TeamCardPrimary();
  MenuPrimarySelected = 1;
  MenuTabSecundary = configs::Menu::TeamCardSecondary();
}

// The handle here is typed as the panel itself, so unlike the loaders below it needs no PanelOf
// step.
void TeamCard::LoadTeamCard() {
  auto* view = ObjViewTeam.Get();
  if (auto* tab = view != nullptr ? view->ShowTabTeamCard.Get() : nullptr) tab->Load();
}

namespace {

// For handles that hold a plain scene object: resolves the object first, then looks for the Panel
// behaviour on it. Null means that either the object or the behaviour is absent, and callers treat
// both alike.
template <class Panel>
Panel* PanelOf(const engine::Handle<engine::Object>& holder) {
  engine::Object* object = holder.Get();
  return object != nullptr ? object->GetBehaviour<Panel>() : nullptr;
}

}  // namespace

void TeamCard::LoadAchievements() {
  auto* view = ObjViewTeam.Get();
  if (auto* tab =
          view ? PanelOf<tabs::ShowTabMyAchievements>(view->ShowTabMyAchievements) : nullptr)
    tab->Load();
}

void TeamCard::LoadAllAchievement() {
  auto* view = ObjViewTeam.Get();
  if (auto* tab =
          view ? PanelOf<tabs::ShowTabAllAchievements>(view->ShowTabAllAchievements) : nullptr)
    tab->Load();
}

// Loads the panel unconditionally and does not show it; ShowDailyTasksSection shows the section
// first and loads only if needed.
void TeamCard::LoadTasks() {
  auto* view = ObjViewTeam.Get();
  if (auto* tab = view ? PanelOf<tabs::ShowTabMyDailyTasks>(view->ShowTabMyDailyTasks) : nullptr)
    tab->Load();
}

void TeamCard::ShowDailyTasksSection() {
  auto* view = ObjViewTeam.Get();
  engine::Object* section = view != nullptr ? view->ShowTabMyDailyTasks.Get() : nullptr;
  if (section == nullptr) return;
  // Showing comes before the frame check because a section that becomes visible loads itself, and
  // the check has to see that load.
  tabs::SectionButton::ShowSection(section->Parent(), section->Name());
  // Shown already, the section did not load itself on this showing: it loads now.
  auto* tab = section->GetBehaviour<tabs::ShowTabMyDailyTasks>();
  // Prevents a double load. If the section was hidden and loaded itself during this call in frame
  // 500, LastLoadFrame is 500 and nothing more happens; if it was already visible and last loaded
  // in frame 320, the numbers differ and it loads now.
  if (tab != nullptr && tab->LastLoadFrame() != engine::Time::Frame()) tab->Load();
}

}  // namespace Views::team

namespace Views::history {

void History::OnCreate() {
  MenuTabPrimary = configs::Menu::TeamCardPrimary();
  MenuPrimarySelected = 4;
}

// Rebuilds the whole table each time the view is enabled. Each row is a list of key and value
// pairs, the player's characteristics first and the transfer's own fields after them.
void History::OnEnableView() {
  core::DynamicScroll::Rows rows;
  for (const auto& transfer : repositories::team::TeamHistory::Instance().GetTransferHistory()) {
    core::DynamicScroll::RowPairs row =
        core::DynamicScroll::RowOf(transfer.ObjPlayer.PlayerCharacteristics.ToKeyString());
    // Only a price made purely of digits is reformatted: "1250000" is grouped, while "-5" or an
    // already grouped value stays as it is. The empty test is needed because find_first_not_of
    // also returns npos for an empty string.
    auto pairs = core::DynamicScroll::RowOf(transfer.ToKeyString());
    // A price groups its digits, as every other amount of coins does.
    for (auto& [key, value] : pairs)
      if ((key == "Price" || key == "price") && !value.empty() &&
          value.find_first_not_of("0123456789") == std::string::npos)
        value =
            core::utilities::VarHelper::ToFormatNumber(core::utilities::Parse::IntParseFast(value));
    // Pairs are appended, not merged, so a key present in both sources appears twice in the row,
    // the player's first.
    row.insert(row.end(), pairs.begin(), pairs.end());
    rows.push_back(std::move(row));
  }
  if (engine::Object* holder = GetObject().FindDeepChild("scrollTable"))
    holder->GetOrAddBehaviour<core::DynamicScroll>()->Load(
        core::DynamicScroll::ColumnsOf(configs::Tables::History), rows);
  // Runs even when there is no scrollTable object, so an open overlay is not left waiting. The
  // count is set to one first, making this single completion the whole of it.
  if (core::Loading::IsOpen()) {
    core::Loading::SetSteps(1);
    core::Loading::AddStepCompleted();
  }
}

}  // namespace Views::history

namespace Actions::team {

// The button is stored before the tab status is updated, so the status step already sees the new
// one. The current view may be absent, in which case Run receives null.
void TeamTabBase::ChangeTabAction(const std::string& highlightedButton) {
  HighlightedButton = highlightedButton;
  UpdateCurrentTabStatus();
  core::ViewBase* view = core::links::CurrentView();
  Run(view != nullptr ? view->GetObject().GetBehaviour<Views::team::TeamCard>() : nullptr);
}

void TeamTabBase::UpdateCurrentTabStatus() {
  RecordTabIndex();
}

// Completes the loading step with or without a card, since no panel does it for this tab.
void ShowTeamCard::Run(Views::team::TeamCard* card) {
  if (card != nullptr) card->LoadTeamCard();
  if (core::Loading::IsOpen()) {
    core::Loading::SetSteps(1);
    core::Loading::AddStepCompleted();
  }
}

void ShowMyDailyTasks::Run(Views::team::TeamCard* card) {
  // The step is the tasks panel's to complete: it loads itself whenever it is shown, so the tab
  // always opens on its daily-tasks section.
  core::Loading::Open(1);
  core::Loading::SetSteps(1);
  // Loading is opened before this call because showing the section can load the panel at once, and
  // that load completes the step.
  if (card != nullptr) card->ShowDailyTasksSection();
}

void ShowMyAchievements::Run(Views::team::TeamCard* card) {
  if (card != nullptr) card->LoadAchievements();
}

void ShowAllAchievements::Run(Views::team::TeamCard* card) {
  if (card != nullptr) card->LoadAllAchievement();
}

// Text and Title come from ShowInfo; Text also serves as the logged event's label. The bubble
// component sits on the button's own object.
void ShowInfoBubble::OnClickAction() {
  core::links::LogEvent("showBubbleInfo", Text, 1);
  GetObject().GetOrAddBehaviour<core::ShowBubbleInfo>()->Open(Text, Title);
}

}  // namespace Actions::team

// The registered strings repeat the C++ path with dots. TeamTabBase is absent because its pure
// virtual Run means it cannot be instantiated.
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ObjViewScrollViewTeamCard,
                          "Views.team.tabs.ObjViewScrollViewTeamCard")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ShowTabTeamCard, "Views.team.tabs.ShowTabTeamCard")
ENGINE_REGISTER_BEHAVIOUR(Views::team::ObjViewTeam, "Views.team.ObjViewTeam")
ENGINE_REGISTER_BEHAVIOUR(Views::team::TeamCard, "Views.team.TeamCard")
ENGINE_REGISTER_BEHAVIOUR(Views::history::History, "Views.history.History")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowTeamCard, "Actions.team.ShowTeamCard")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowMyDailyTasks, "Actions.team.ShowMyDailyTasks")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowMyAchievements, "Actions.team.ShowMyAchievements")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowAllAchievements, "Actions.team.ShowAllAchievements")
ENGINE_REGISTER_BEHAVIOUR(Actions::team::ShowInfoBubble, "Actions.team.ShowInfoBubble")
