#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app_core/configs/menu.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// A small tabbed screen: one panel per secondary option, named by its TabName, each with its
// own "MenusPrimary" and "MenusSecundary" rows and a "Body" label.
//
//   kit_test::AddTabbedScreen("team", {.Primary = configs::Menu::TeamCardPrimary(),
//                                      .Secondary = configs::Menu::TeamCardSecondary(),
//                                      .Selected = 2});
//   core::SceneHelper::LoadScene("team");
namespace kit_test {

struct TabbedMenus {
  std::optional<configs::Menu::Primary> Primary;
  std::optional<configs::Menu::Secondary> Secondary;
  int Selected = 0;
};

// Takes its menus from Menus[Scene] when created, as a feature's screen takes its tables.
class TabbedScreen : public core::ViewBase {
 public:
  std::string Scene;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, Scene)
  static inline std::map<std::string, TabbedMenus> Menus;

 protected:
  void OnCreate() override;
};

// A tab action that records the tab it was told, as the features' tab actions record theirs.
class RecordTab : public core::ActionBase {
 public:
  static inline std::vector<std::string> Told;
  void ChangeTabAction(const std::string& highlightedButton) override {
    Told.push_back(highlightedButton);
  }
};

// Registers the screen template `name`; panels are made for the options of `menus.Secondary`
// (none or empty: one panel "Content" holding a "MenusPrimary" row).
void AddTabbedScreen(const std::string& name, const TabbedMenus& menus);

}  // namespace kit_test
