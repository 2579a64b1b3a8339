/*
 * Builds the side menu afresh at each opening from the constant table kEntries and destroys it at
 * closing. Open instantiates the menu template under the current view, keeps handles to the menu
 * and its content object, raises the open event, then has AddEntry make one row per table entry. A
 * row's link is a behaviour added by class name, so the table alone decides where a row leads. The
 * _menuPrefab handle doubles as the open state that ToggleMenu reads.
 */
#include "ui_kit/menus/side_menu.h"

#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/render/sprites.h"
#include "engine/resource/template.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace core {
namespace {

using I = configs::Images::Sprites::SideMenu;
using E = ShowSideMenu::Entry;

// A title leaves the picture fields empty, because AddEntry reads them for items alone.
constexpr E Title(std::string_view key, std::string_view target) {
  return {.Title = true, .Key = key, .Sheet = {}, .Sprite = {}, .Dark = false, .Target = target};
}
constexpr E Item(std::string_view key, std::string_view sheet, std::string_view sprite, bool dark,
                 std::string_view target) {
  return {
      .Title = false, .Key = key, .Sheet = sheet, .Sprite = sprite, .Dark = dark, .Target = target};
}

constexpr bool kDark = true;
constexpr bool kLight = false;

// Table order is the order in which rows are created, and a title starts a section. Backgrounds
// alternate, starting light again after each title, so inserting an item means flipping the shade
// of those after it in its section. The size 22 (5 titles and 17 items) is repeated in the header:
// more entries do not compile, while fewer leave blank items at the end.
constexpr std::array<E, 22> kEntries{{
    Title("regularSeason", "regularSeason.GoRegularSeason"),
    Item("myMatches", I::Path1, I::MyMatches, kLight, "regularSeason.GoMyMatches"),
    Item("scheduler", I::Path1, I::Schedule, kDark, "regularSeason.GoSchedule"),
    Item("standing", I::Path1, I::Standing, kLight, "regularSeason.GoStanding"),
    Item("stats", I::Path1, I::Stats, kDark, "regularSeason.GoStatsSelector"),
    Title("facilities", "facilities.GoFacilities"),
    Item("facilities", I::Path2, I::Facilities, kLight, "facilities.GoFacilities"),
    Item("playersMarket", I::Path2, I::PlayersMarket, kDark, "playersMarket.GoPlayersMarket"),
    Item("fitnessCenter", I::Path2, I::FitnessCenter, kLight, "regularSeason.GoGym"),
    Title("team", "GoTeam"),
    Item("team", I::Path1, I::Team, kLight, "GoTeam"),
    Item("roster", I::Path1, I::Roster, kDark, "team.GoRoster"),
    Item("lineUp", I::Path2, I::LineUp, kLight, "team.GoGameOrderDefault"),
    Title("battles", "battles.GoBattles"),
    Item("battles", I::Path2, I::Challenges, kLight, "battles.GoBattles"),
    Item("alarm", I::Path1, I::Alarm, kDark, "challenges.GoAlarms"),
    Item("battleRevenge", I::Path1, I::ChallengesHistory, kLight, "battles.GoBattlesRevenge"),
    Title("others", ""),
    Item("notifications", I::Path1, I::Notifications, kLight, "notifications.GoNotifications"),
    Item("shop", I::Path2, I::Shop, kDark, "shop.GoShopGems"),
    Item("profile", I::Path1, I::Profile, kLight, "GoProfile"),
    Item("settings", I::Path1, I::Settings, kDark, "settings.GoSettings"),
}};

}  // namespace

const std::array<ShowSideMenu::Entry, 22>& ShowSideMenu::Entries() {
  return kEntries;
}

void ShowSideMenu::ToggleMenu() {
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}

void ShowSideMenu::Open() {
  engine::TemplateRef source = links::RegistryTemplate(configs::Prefabs::SideMenu::Name);
  engine::Object* view = UiHelper::GetView();
  // Both are checked before anything is created, so a failed opening leaves IsOpen() false and the
  // next toggle tries again.
  if (!source || view == nullptr) {
    engine::LogError("side menu: no SideMenu template or no current screen");
    return;
  }
  engine::Object* menu = engine::Templates::Instantiate(source, view);
  if (menu == nullptr) return;
  menu->SetName(std::string(configs::Prefabs::SideMenu::Name));
  menu->transform.localScale = {1, 1, 1};
  // Stored before the content is looked up, so a menu without SideMenuContent still counts as open
  // and the next toggle can close it.
  _menuPrefab = menu;
  auto* holder = menu->GetBehaviour<ViewObjectsSideMenuPrefab>();
  _showSideMenu = holder ? holder->SideMenuContent.Get() : nullptr;
  // Raised while the menu has no rows from the table yet, and also when the content turns out to
  // be missing. Listeners must not rely on finding the rows.
  EventDispatcher::OnOpenSideMenu();
  if (!_showSideMenu) {
    engine::LogError("side menu: the template has no SideMenuContent");
    return;
  }
  for (const Entry& entry : kEntries) AddEntry(entry);
}

void ShowSideMenu::AddEntry(const Entry& entry) {
  const std::string key(entry.Key);
  engine::TemplateRef source =
      links::RegistryTemplate(entry.Title ? "SectionTitle" : "SectionBody");
  // Without a template the row is skipped and the remaining entries are still added.
  engine::Object* row =
      source ? engine::Templates::Instantiate(source, _showSideMenu.Get()) : nullptr;
  if (row == nullptr) return;
  // Row names are not unique: "facilities", "team" and "battles" each name both a title and an
  // item, so a search by name can meet the title first.
  row->SetName(key);
  if (entry.Title) {
    if (auto* holder = row->GetBehaviour<ViewObjectsSideMenuTitlePrefab>())
      if (engine::Label* text = holder->Text.Get()) text->SetText(links::Translate(key, true));
  } else if (auto* holder = row->GetBehaviour<ViewObjectsSideMenuBodyPrefab>()) {
    if (engine::Label* text = holder->Text.Get()) text->SetText(links::Translate(key, true));
    // Background, picture and text are filled independently; a handle left unset in the template
    // costs that part alone.
    if (engine::Image* bg = holder->Background.Get())
      bg->color = utilities::ColorHelper::ToColor(entry.Dark ? configs::Colors::Black
                                                             : configs::Colors::GreyLight);
    if (engine::Image* picture = holder->Image.Get())
      picture->SetSprite(utilities::VarHelper::GetSpriteImage(entry.Sheet, entry.Sprite));
  }
  // The target completes a class name: "team.GoRoster" becomes "redirects.team.GoRoster". The
  // "others" title has an empty target and so gets no link.
  if (!entry.Target.empty()) AddComponent(row, "redirects." + std::string(entry.Target));
}

void ShowSideMenu::Close() {
  engine::Destroy(_menuPrefab.Get());
  // Clearing the handles makes IsOpen() false at once, whenever the engine actually removes the
  // object.
  _menuPrefab = nullptr;
  _showSideMenu = nullptr;
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectsSideMenuPrefab, "core.ViewObjectsSideMenuPrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectsSideMenuTitlePrefab,
                          "core.ViewObjectsSideMenuTitlePrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectsSideMenuBodyPrefab, "core.ViewObjectsSideMenuBodyPrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ShowSideMenu, "core.ShowSideMenu")
