/*
 * Builds primary and secondary menus from lists of options. Load goes on only if RunOnEnable finds
 * an empty menu parent; it then keeps the options and calls LoadSceneButtons. InstantiateButtons
 * makes the buttons in option order, each named by its option's key, and SetActiveTab later finds
 * the shown tab's button by that same key. Pictures are looked up by sprite name in an index that
 * is read from disk on first use and shared by all loaders.
 */
#include "ui_kit/menus/button_loaders.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/texts.h"
#include "app_core/configs/view_names.h"
#include "app_core/utilities/color_helper.h"
#include "engine/core/log.h"
#include "engine/render/sprites.h"
#include "engine/resource/resources.h"
#include "engine/time/frame_loop.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "ui_kit/action_base.h"
#include "ui_kit/menus/go_to_tab.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace core {
namespace {

using SpriteIndex = std::map<std::string, std::string, std::less<>>;

// Name -> "sheet#name" of its first sheet under "sprites/", sheets in path order.
std::optional<SpriteIndex>& Index() {
  static std::optional<SpriteIndex> index;
  // The static initialiser registers the hook just once. An engine reset empties the index, and
  // the next lookup builds it again.
  static const bool hooked = [] {
    engine::AddResetHook([] { index.reset(); });
    return true;
  }();
  (void)hooked;
  return index;
}

SpriteIndex BuildIndex() {
  namespace fs = std::filesystem;
  const std::string folder(configs::Prefabs::SpritesPath);
  // The folder constant ends in a slash, which is cut off here to name the directory itself.
  const fs::path root = engine::Resources::FullPath(folder.substr(0, folder.size() - 1));
  std::vector<std::string> sheets;
  std::error_code ec;
  // The error-code overloads make a missing folder end the loop with no sheets instead of
  // throwing.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    fs::path rel = fs::relative(it->path(), root, ec).replace_extension();
    sheets.push_back(folder + rel.generic_string());
  }
  // Directory iteration has no fixed order. Sorting makes the winner of a duplicate name the same
  // on every run: try_emplace keeps the first entry, so a name in both "sprites/a" and "sprites/b"
  // resolves to the one in "sprites/a".
  std::sort(sheets.begin(), sheets.end());
  SpriteIndex index;
  for (const std::string& sheet : sheets) {
    for (const engine::Sprite* s : engine::SpriteLibrary::Instance().Sheet(sheet))
      index.try_emplace(s->name, s->Ref());
  }
  return index;
}

engine::Label* FirstLabel(engine::Object& button) {
  auto labels = button.GetBehavioursInChildren<engine::Label>();
  return labels.empty() ? nullptr : labels.front();
}

}  // namespace

std::string ButtonBase::GetProperSprite(std::string_view imagePath) {
  std::optional<SpriteIndex>& index = Index();
  // An index that came out empty still counts as built, so the folder is not scanned again until a
  // reset.
  if (!index) index = BuildIndex();
  auto it = index->find(imagePath);
  // An unknown name gives an empty string, which ButtonsSpriteLoading hands on to SetSprite.
  return it == index->end() ? std::string() : it->second;
}

void ButtonBase::ResetSpriteIndex() {
  Index().reset();
}

void ButtonBase::HighlightButton(engine::Object* button, configs::Rgba8 colour) {
  if (button == nullptr) return;
  if (auto* image = button->GetBehaviour<engine::Image>())
    image->color = utilities::ColorHelper::ToColor(colour);
  // Yellow doubles as the disabled state: painting a button yellow stops it from being pressed,
  // and any other colour makes it pressable again.
  if (auto* b = button->GetBehaviour<engine::Button>())
    b->interactable = !(colour == configs::Colors::Yellow);
}

void ButtonBase::CallButtonAction(engine::Object* button, ActionBase* action) {
  if (button != nullptr && action != nullptr) action->ChangeTabAction(button->Name());
}

void ButtonBase::FillButtonsArrays(size_t optionCount) {
  // After the first fill the array keeps its length, whatever count is passed later. The
  // InstantiateButtons loops therefore stop at the shorter of array and menu: 4 slots and 6
  // options give 4 buttons.
  if (ReadButtonOnce) return;
  SectionButtons.assign(optionCount, ButtonsPrefab);
  ReadButtonOnce = true;
}

bool ButtonBase::RunOnEnable(size_t optionCount) {
  engine::Object* parent = MenuParent.Get();
  if (parent == nullptr) {
    engine::LogError("menu: " + GetObject().Path() + " has no MenuParent");
    return false;
  }
  // Children under the parent mean the menu is already there, so a repeated Load neither
  // duplicates the buttons nor replaces the options.
  if (parent->ChildCount() > 0) return false;
  FillButtonsArrays(optionCount);
  return true;
}

void ButtonBase::UpdateSceneButtonsTexts(engine::Object* button) {
  engine::Label* label = FirstLabel(*button);
  if (label == nullptr) return;
  label->fontSize = configs::Texts::NormalSize;
  label->maxFontSize = configs::Texts::MaxSize;
  label->SetText(links::Translate(button->Name(), true));
}

engine::Object* ButtonBase::MakeButton(size_t i, const configs::Menu::MenuOptions& option) {
  engine::Object* button = engine::Templates::Instantiate(SectionButtons[i], MenuParent.Get());
  if (button == nullptr) return nullptr;
  // The name has to be set before the text, because UpdateSceneButtonsTexts translates the
  // button's name into its label.
  button->SetName(option.Key);
  UpdateSceneButtonsTexts(button);
  AddComponent(button, option.Action);
  return button;
}

void ButtonBase::ButtonsSpriteLoading(engine::Object* button, std::string_view imagePath) {
  engine::Object* picture = button->FindDeepChild(configs::Prefabs::MenuPrimary::ButtonImage);
  if (picture == nullptr) return;
  auto* image = picture->GetOrAddBehaviour<engine::Image>();
  image->SetSprite(GetProperSprite(imagePath));
  using M = configs::Menu;
  engine::RectTransform rt = engine::RectTransform::Of(*picture);
  rt.SetSizeDelta(image->NativeSize());
  rt.SetAnchors({M::AnchorMin.X, M::AnchorMin.Y}, {M::AnchorMax.X, M::AnchorMax.Y});
  rt.SetOffsetMin({M::OffsetMin.X, M::OffsetMin.Y});
  rt.SetOffsetMax({M::OffsetMax.X, M::OffsetMax.Y});
}

void ButtonLoaderPrimary::Load(const configs::Menu::Primary& options) {
  if (!RunOnEnable(options.size())) return;
  MenuTab = options;
  LoadSceneButtons();
}

void ButtonLoaderPrimary::InstantiateButtons() {
  for (size_t i = 0; i < SectionButtons.size() && i < MenuTab.size(); ++i) {
    const configs::Menu::MenuOptions& option = MenuTab[i];
    engine::Object* button = MakeButton(i, option);
    if (button == nullptr) continue;
    ButtonsSpriteLoading(button, option.ImagePath);
    SetTabs(button);
    // MenuPrimarySelected counts from 1: a value of 2 marks the button at index 1, and 0 marks
    // none.
    const bool selected = static_cast<int>(i) + 1 == MenuPrimarySelected;
    HighlightButton(button, selected ? configs::Colors::Gold : configs::Colors::GreyMenuButton);
  }
}

void ButtonLoaderSecondary::Load(const configs::Menu::Secondary& options) {
  if (!RunOnEnable(options.size())) return;
  MenuTab = options;
  LoadSceneButtons();
}

void ButtonLoaderSecondary::InstantiateButtons() {
  for (size_t i = 0; i < SectionButtons.size() && i < MenuTab.size(); ++i) {
    const configs::Menu::MenuOptionSecundary& option = MenuTab[i];
    engine::Object* button = MakeButton(i, option);
    if (button == nullptr) continue;
    // An option without a tab name gets no GoToTab and keeps only the action that MakeButton
    // attached.
    if (!option.TabName.empty()) {
      auto* go = button->AddBehaviour<redirects::GoToTab>();
      go->TabName = option.TabName;
      go->ActionClassName = option.Action;
      go->MenuOptionSecundary = MenuTab;
    }
    // The buttons all start grey; SetActiveTab paints the shown one gold.
    HighlightButton(button, configs::Colors::GreyMenuButton);
    SetTabs(button);
  }
}

void ButtonLoaderSecondary::SetActiveTab() {
  if (MenuTab.empty()) return;
  // An index outside the menu falls back to the first tab: with 3 options, both -1 and 3 become 0,
  // and the field keeps that value.
  if (TabNumberToShow < 0 || TabNumberToShow >= static_cast<int>(MenuTab.size()))
    TabNumberToShow = 0;
  engine::Object* view = UiHelper::GetView();
  const configs::Menu::MenuOptionSecundary& shown = MenuTab[static_cast<size_t>(TabNumberToShow)];
  for (const auto& option : MenuTab) {
    // Shows the chosen tab's panel and hides the others; an option whose panel is not found in the
    // view is passed over.
    if (engine::Object* panel = TransformDeepChildExtension::FindDeepChild(view, option.TabName))
      panel->SetActive(option.TabName == shown.TabName);
  }
  // The search narrows from the view to the shown panel and then to that panel's button bar, so a
  // button with the same key in another tab's bar is not picked.
  engine::Object* panel = TransformDeepChildExtension::FindDeepChild(view, shown.TabName);
  engine::Object* bar = TransformDeepChildExtension::FindDeepChild(
      panel, configs::ViewNames::Scene::SecondaryButtonsParent);
  engine::Object* button = TransformDeepChildExtension::FindDeepChild(bar, shown.Key);
  if (button == nullptr) return;
  HighlightButton(button, configs::Colors::Gold);
  if (auto* action = button->GetBehaviour<ActionBase>()) CallButtonAction(button, action);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ButtonLoaderPrimary, "core.ButtonLoaderPrimary")
ENGINE_REGISTER_BEHAVIOUR(core::ButtonLoaderSecondary, "core.ButtonLoaderSecondary")
