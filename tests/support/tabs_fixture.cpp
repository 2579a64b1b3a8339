/*
 * Builds a tabbed screen as JSON text, turns it into a template and adds it to the screen
 * templates. The screen's name links the two halves: it is the key of the menus stored in a static
 * map and is also written into the template's "Scene" field, by which the created screen finds
 * those menus again.
 */
#include "support/tabs_fixture.h"

#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "ui_kit/ui_links.h"

ENGINE_REGISTER_BEHAVIOUR(kit_test::TabbedScreen, "tests.TabbedScreen")
ENGINE_REGISTER_BEHAVIOUR(kit_test::RecordTab, "tests.RecordTab")

namespace kit_test {
namespace {

// The "ref" carries the panel's name because each panel has a row of this name: for "Content" it
// reads "Content/MenusPrimary". The name goes into the JSON unescaped, so it must hold no quote or
// backslash.
std::string PrimaryRow(const std::string& panel) {
  return R"({"name": "MenusPrimary",
    "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [0, -200], "size": [-40, 160]},
    "components": [{"type": "core.ButtonLoaderPrimary",
                    "fields": {"MenuParent": {"ref": ")" +
         panel + R"(/MenusPrimary"},
                               "ButtonsPrefab": {"template": "prefabs/MenuPrimaryButton"}}},
                   {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12}}]})";
}

// Placed to clear the primary row: that one starts 200 below the panel's top and is 160 high, so
// it ends at 360, and this one starts at 380.
std::string SecondaryRow(const std::string& panel) {
  return R"({"name": "MenusSecundary",
    "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [0, -380], "size": [-40, 90]},
    "components": [{"type": "core.ButtonLoaderSecondary",
                    "fields": {"MenuParent": {"ref": ")" +
         panel + R"(/MenusSecundary"},
                               "ButtonsPrefab": {"template": "prefabs/MenuSecondaryButton"}}},
                   {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12}}]})";
}

// The comma before the secondary row is added together with the row, so the child array stays
// valid JSON with or without it.
std::string Panel(const std::string& name, bool secondary) {
  return R"({"name": ")" + name + R"(", "rect": {"stretch": true}, "children": [)" +
         PrimaryRow(name) + (secondary ? ", " + SecondaryRow(name) : "") +
         R"(, {"name": "Body", "rect": {"size": [900, 120], "position": [0, 200]},
              "components": [{"type": "Label", "fields": {"text": ")" +
         name + R"(", "fontSize": 48, "color": "#1B2230", "alignment": "MiddleCenter"}}]}]})";
}

}  // namespace

void TabbedScreen::OnCreate() {
  // A Scene with no entry gets an empty one here: no menus, and 0 as the selected tab.
  const TabbedMenus& menus = Menus[Scene];
  MenuTabPrimary = menus.Primary;
  MenuTabSecundary = menus.Secondary;
  MenuPrimarySelected = menus.Selected;
}

void AddTabbedScreen(const std::string& name, const TabbedMenus& menus) {
  TabbedScreen::Menus[name] = menus;
  std::string panels;
  // An absent table and an empty one are treated alike, so the screen has at least one panel.
  if (menus.Secondary && !menus.Secondary->empty()) {
    for (const auto& option : *menus.Secondary)
      panels += (panels.empty() ? "" : ", ") + Panel(option.TabName, true);
  } else {
    panels = Panel("Content", false);
  }
  const std::string text = R"({"name": ")" + name + R"(", "rect": {"stretch": true},
    "components": [{"type": "Image", "fields": {"color": "#F4F1EA"}},
                   {"type": "tests.TabbedScreen", "fields": {"Scene": ")" +
                           name + R"("}}],
    "children": [)" + panels +
                           "]}";
  // Adding a name again replaces its menus, but appends a further template beside the earlier one.
  core::links::ScreenTemplates().push_back(engine::Templates::FromText("tests/" + name, text));
}

}  // namespace kit_test
