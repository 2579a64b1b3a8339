/*
 * Fills and runs the two-tab selector. A loader reads the records of one kind, builds an item for
 * each under its own object, and warns when the totals add up to nothing. A click on an item's
 * plus or minus button then updates the general counter, the item's own amount and the comparison
 * bars, in that order. Amounts are read back from the label texts, so those labels are the state
 * that loader and buttons share. A tab click swaps the panels and runs the chosen kind's loader
 * again, which keeps items already built.
 */
#include "challenges/views/intensifiers_warm_ups.h"

#include <algorithm>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/comparison_bars.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "game_order/views/match_settings.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Colors;
using configs::Rgba8;

// The counters only ever hold what the selector wrote; anything else reads as 0.
std::int32_t ReadInt(const engine::Label* text) {
  // A missing label counts as 0 too, so an item without its amount labels compares 0 with 0 and a
  // click on its plus button stops there.
  if (text == nullptr) return 0;
  try {
    return ::core::utilities::Parse::StringToInt(text->Text());
  } catch (const std::exception&) {
    return 0;
  }
}

// Write, Paint and Show accept null, so callers can pass a handle's Get() straight in and a
// template without that part simply goes without it.
void Write(engine::Label* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void Paint(engine::Graphic* graphic, Rgba8 colour) {
  if (graphic != nullptr) graphic->color = ::core::utilities::ColorHelper::ToColor(colour);
}

void Show(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

namespace Views::challenges {

using configs::IntensifiersWarmUps;
using ::core::utilities::VarHelper;
using repositories::trainings::IntensifiersRepository;
using repositories::trainings::WarmUpsRepository;
using images = configs::Images::Sprites;

// Loaders of both kinds come here, since LoadButton and SetTexts take the selector link from this
// tab. Null when the container or the tab is unset.
ObjViewIntensifierWarmUpButton* LoadIntensifiersWarmUps::WarmUpsTab() const {
  auto* container = ObjViewWarmUpsContainer.Get();
  return container ? container->ShowWarmUpPanel.Get() : nullptr;
}

void LoadIntensifiersWarmUps::Run() {
  LoadStatsByType();
  SetTexts();
}

std::vector<WarmUpRecord> LoadIntensifiersWarmUps::GetStats() const {
  if (IsIntensifiers()) return IntensifiersRepository::Instance().GetAllBaseClassAvailable();
  return WarmUpsRepository::Instance().GetAllAvailable();
}

void LoadIntensifiersWarmUps::LoadStatsByType() {
  const std::vector<WarmUpRecord> records = GetStats();
  // Starts from 0 so that repeated runs don't add up: totals of 2, 0 and 3 give 5. The sum is
  // taken even when the items are kept.
  _count = 0;
  for (const auto& r : records) _count += r.WarmUpCumulative.Total;
  // The items first: blocking an empty selector's plus buttons needs them there.
  if (GetObject().ChildCount() == 0)
    for (const auto& r : records) GenerateButtons(r);
  ShowWarningIfEmpty();
}

void LoadIntensifiersWarmUps::ShowWarningIfEmpty() {
  if (_count != 0) {
    HideWarnings();
    return;
  }
  // Shows "/0" on this kind's tab and turns its plus buttons into openers of the buy pop-up.
  SetButtonActions(0);
  if (IsIntensifiers()) {
    LoadWarningMessage("noIntensifiers");
    return;
  }
  ShowWarmUpsWarning();
}

void LoadIntensifiersWarmUps::ShowWarmUpsWarning() {
  LoadWarningMessage("noWarmUps");
  if (auto* tab = WarmUpsTab()) Show(tab->NoWarmUpWarning.Get(), true);
}

void LoadIntensifiersWarmUps::HideWarnings() {
  auto* container = ObjViewWarmUpsContainer.Get();
  if (container == nullptr) return;
  if (auto* box = container->ObjViewNoWarmUps.Get()) Show(box->MessageBox.Get(), false);
  if (auto* tab = WarmUpsTab()) Show(tab->NoWarmUpWarning.Get(), false);
}

void LoadIntensifiersWarmUps::LoadWarningMessage(std::string_view key) {
  auto* container = ObjViewWarmUpsContainer.Get();
  auto* box = container ? container->ObjViewNoWarmUps.Get() : nullptr;
  if (box == nullptr) return;
  Show(box->MessageBox.Get(), true);
  Write(box->Message.Get(), ::core::links::Translate(key));
  LoadWarningButton(box->ButtonContainer.Get());
}

// The message box's button leads to the screen where the missing kind is made.
void LoadIntensifiersWarmUps::LoadWarningButton(engine::Object* holder) {
  if (holder == nullptr) return;
  auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load(IsIntensifiers() ? "intensifiers" : "warmUps", Colors::GreenBtn, true);
  if (IsIntensifiers()) {
    // The button is reused between calls and may still carry the other kind's redirect, so that
    // one is removed before the right one is set; otherwise a click could lead to both screens.
    button->RemoveAction<redirects::warmUps::GoWarmUps>();
    button->SetAction<redirects::intensifiers::GoIntensifiers>();
  } else {
    button->RemoveAction<redirects::intensifiers::GoIntensifiers>();
    button->SetAction<redirects::warmUps::GoWarmUps>();
  }
}

// Returns the record's total even on failure; LoadStatsByType sums the records itself and ignores
// the result, so a missing template is logged but doesn't bring up the empty warning.
std::int32_t LoadIntensifiersWarmUps::GenerateButtons(const WarmUpRecord& record) {
  engine::TemplateRef source =
      ::core::links::RegistryTemplate(configs::Prefabs::Challenges::IntensifierWarmUp::Name);
  // Becoming a child matters: LoadStatsByType builds only while this object has no children, which
  // stops a second run from doubling the items.
  engine::Object* o = source ? engine::Templates::Instantiate(source, &GetObject()) : nullptr;
  auto* item = o ? o->GetBehaviour<ObjViewIntensifierWarmUp>() : nullptr;
  if (item == nullptr) {
    engine::LogError("warm-up selector: no IntensifierWarmUp template");
    return record.WarmUpCumulative.Total;
  }
  LoadButton(*item, record);
  o->SetName(std::string(configs::Prefabs::Challenges::IntensifierWarmUp::Name));
  _selectedWarmUps.emplace_back(item);
  return record.WarmUpCumulative.Total;
}

// A total of 0 or less takes the sheet with the Bn suffix, anything from 1 up the plain one;
// LoadButton appends the icon name to the result.
std::string LoadIntensifiersWarmUps::GetSpriteToLoad(std::int32_t total) const {
  if (IsIntensifiers())
    return std::string(total <= 0 ? images::Intensifiers::IntensifiersSpritesBn
                                  : images::Intensifiers::IntensifiersSprites);
  return std::string(total <= 0 ? images::WarmUps::WarmUpsSpritesBn
                                : images::WarmUps::WarmUpsSprites);
}

// Ties an item to its record: both buttons get the record and a link back to the item, and the
// icon and name are looked up by the record's code. An item whose total is 0 leaves early, with
// its bar hidden and its amount labels as they were.
void LoadIntensifiersWarmUps::LoadButton(ObjViewIntensifierWarmUp& item,
                                         const WarmUpRecord& record) {
  const std::int32_t total = record.WarmUpCumulative.Total;
  const std::string sheet = GetSpriteToLoad(total);
  // Plus and minus are different classes, so both are cast to their shared base to go through one
  // loop; a missing button stays null and is skipped.
  for (Actions::challenge::SelectedIntensifierWarmUp* action :
       {static_cast<Actions::challenge::SelectedIntensifierWarmUp*>(
            item.AddIntensifierWarmUpButton.Get()),
        static_cast<Actions::challenge::SelectedIntensifierWarmUp*>(
            item.RemoveIntensifierWarmUpButton.Get())}) {
    if (action == nullptr) continue;
    action->IsIntensifier = IsIntensifiers();
    action->SetObjWarmUp(record);
    // The buttons find their amount labels, minus icon and selector through this link; without it
    // Selected() and Available() both read 0.
    action->ObjViewIntensifierWarmUp = &item;
  }
  if (auto* icon = item.IconImage.Get())
    icon->SetSprite(sheet + "#" +
                    VarHelper::FindTextValue(record.Code, IntensifiersWarmUps::IconsNames));
  Write(item.Name.Get(), ::core::links::Translate(VarHelper::FindTextValue(
                             record.Code, IntensifiersWarmUps::LanguageKeys)));
  Show(item.BlackBar.Get(), false);
  if (auto* tab = WarmUpsTab()) item.ObjViewWarmUpsSelector = tab->ObjViewWarmUpsSelector;
  if (IsIntensifiers()) SetIntensifierBackground(item, total);
  if (auto* container = ObjViewWarmUpsContainer.Get(); container && item.AddIntensifierWarmUpButton)
    container->ButtonAreas.emplace_back(&item.AddIntensifierWarmUpButton->GetObject());
  if (total == 0) return;
  // Pending matches may hold more units than the club owns: none is left to choose.
  const std::int32_t available = std::max(0, WarmUpsRepository::GetWarmUpAvailableTotal(record));
  Write(item.TotalAmount.Get(), std::to_string(available));
  Write(item.SelectedAmount.Get(), "0");
  Show(item.BlackBar.Get(), true);
  if (auto* plus = item.AddIntensifierWarmUpButton.Get(); plus && available == 0)
    plus->SetEnabled(false);
}

void LoadIntensifiersWarmUps::SetIntensifierBackground(ObjViewIntensifierWarmUp& item,
                                                       std::int32_t total) {
  Show(item.PlayerFrame.Get(), true);
  if (total != 0) return;
  if (auto* border = item.PlayerFrameBorder.Get()) border->Load(Colors::White);
}

void LoadIntensifiersWarmUps::SetTotalWarmUps(std::int32_t count) {
  auto* container = ObjViewWarmUpsContainer.Get();
  if (container == nullptr) return;
  auto* tab =
      (IsIntensifiers() ? container->ShowIntensifierPanel : container->ShowWarmUpPanel).Get();
  if (tab != nullptr) Write(tab->GeneralCounterTotal.Get(), "/" + std::to_string(count));
}

// Switches this kind's plus buttons between buying and selecting, going by the count it is given
// rather than by _count, so a caller can pass another total.
void LoadIntensifiersWarmUps::SetButtonActions(std::int32_t count) {
  SetTotalWarmUps(count);
  auto* container = ObjViewWarmUpsContainer.Get();
  if (container == nullptr) return;
  for (const auto& area : container->ButtonAreas) {
    engine::Object* o = area.Get();
    // Handles that resolve to nothing are passed over, so the list may outlast the items it was
    // filled from.
    if (o == nullptr) continue;
    auto* plus = o->GetBehaviour<Actions::challenge::AddSelectedIntensifierWarmUp>();
    // A shared container holds both kinds; the other kind's buttons are its selector's.
    if (plus != nullptr && plus->IsIntensifier != IsIntensifiers()) continue;
    if (count <= 0) {
      if (plus != nullptr) plus->SetEnabled(false);
      // Get-or-add keeps one pop-up action per button however often an empty count is reported.
      if (IsIntensifiers())
        o->GetOrAddBehaviour<Actions::challenge::OpenPopUpBuyIntensifiers>();
      else
        o->GetOrAddBehaviour<Actions::challenge::OpenPopUpBuyWarmUps>();
      continue;
    }
    if (plus != nullptr) plus->SetEnabled(plus->GetObjWarmUp().WarmUpCumulative.Total >= 0);
    // With stock, the buy pop-up has to go or a click would still open it; a button without one is
    // left as it is.
    if (auto* p = o->GetBehaviour<Actions::challenge::OpenPopUpBuyIntensifiers>())
      engine::DestroyImmediate(p);
    if (auto* p = o->GetBehaviour<Actions::challenge::OpenPopUpBuyWarmUps>())
      engine::DestroyImmediate(p);
  }
}

// Reaches the titles through the tab, its selector and the step; if a link is missing, none is
// written. Both loaders write the same texts, so their order doesn't matter.
void LoadIntensifiersWarmUps::SetTexts() {
  auto* tab = WarmUpsTab();
  auto* selector = tab ? tab->ObjViewWarmUpsSelector.Get() : nullptr;
  auto* step = selector ? selector->ObjViewMatchSettingsWarmups.Get() : nullptr;
  if (step == nullptr) return;
  Write(step->Title.Get(), ::core::links::Translate("selectWarmups"));
  Write(step->WarmupsTitle.Get(), ::core::links::Translate("warmUps"));
  Write(step->WarmupsSelected.Get(), ::core::links::Translate("selected"));
  Write(step->IntensifiersTitle.Get(), ::core::links::Translate("intensifiers"));
  Write(step->IntensifiersSelected.Get(), ::core::links::Translate("selected"));
}

// Removes the items at once and forgets their handles. With the children gone, the next Run finds
// the object empty and builds fresh items from the current records.
void LoadIntensifiersWarmUps::CleanItems() {
  for (auto& item : _selectedWarmUps)
    if (auto* view = item.Get()) engine::DestroyImmediate(&view->GetObject());
  _selectedWarmUps.clear();
  if (auto* tab = WarmUpsTab()) Write(tab->GeneralCounter.Get(), "0");
}

// Amounts of 0, 2 and 1 give two entries. With nothing but zeros the result is a null pointer, not
// an empty list, so callers have to test it before use.
WarmUpsSelection LoadIntensifiersWarmUps::GetAndCheckWarmUpsSelected() const {
  auto entries = std::make_shared<std::vector<ObjViewWarmUpsSelected>>();
  for (const auto& handle : _selectedWarmUps) {
    auto* item = handle.Get();
    auto* plus = item ? item->AddIntensifierWarmUpButton.Get() : nullptr;
    if (plus == nullptr) continue;
    ObjViewWarmUpsSelected entry = plus->StoreSelectedWarmUpsInfo();
    if (entry.Amount != 0) entries->push_back(std::move(entry));
  }
  if (entries->empty()) return nullptr;
  return entries;
}

}  // namespace Views::challenges

namespace Actions::challenge {

using Views::challenges::ObjViewWarmUpsSelected;

std::int32_t SelectedIntensifierWarmUp::Selected() const {
  auto* item = ObjViewIntensifierWarmUp.Get();
  return item ? ReadInt(item->SelectedAmount.Get()) : 0;
}

std::int32_t SelectedIntensifierWarmUp::Available() const {
  auto* item = ObjViewIntensifierWarmUp.Get();
  return item ? ReadInt(item->TotalAmount.Get()) : 0;
}

void SelectedIntensifierWarmUp::ShowSubstractIcon(bool shown) {
  if (auto* item = ObjViewIntensifierWarmUp.Get()) Show(item->SubstractIcon.Get(), shown);
}

ObjViewWarmUpsSelected SelectedIntensifierWarmUp::StoreSelectedWarmUpsInfo() const {
  ObjViewWarmUpsSelected entry;
  entry.Code = _objWarmUp.Code;
  entry.Amount = Selected();
  return entry;
}

// Applies a signed change, +1 or -1 from the buttons, without checking a limit; the click handlers
// test the limits before they call it.
void SelectedIntensifierWarmUp::AddIntensifierOrWarmUp(std::int32_t change) {
  AddAmountToGeneralCounter(change);
  AddAmountToOwnButton(change);
  UpdateTeamsComparisonBars(change);
}

// Adds the change to the counter of this button's kind, so a text of 3 with a change of -1 becomes
// 2.
void SelectedIntensifierWarmUp::AddAmountToGeneralCounter(std::int32_t change) {
  auto* item = ObjViewIntensifierWarmUp.Get();
  auto* selector = item ? item->ObjViewWarmUpsSelector.Get() : nullptr;
  if (selector == nullptr) return;
  engine::Label* counter =
      (IsIntensifier ? selector->SelectedIntensifiersValue : selector->SelectedWarmUpsValue).Get();
  Write(counter, std::to_string(ReadInt(counter) + change));
  engine::Object* view = ::core::UiHelper::GetView();
  // Calling an empty std::function throws, so the callback is tested first. It runs only when the
  // current view carries MatchSettings, and gets both kinds together: 2 intensifiers and 3
  // warm-ups report 5.
  if (WizardCountChanged && view != nullptr &&
      view->GetBehaviour<Views::matchSettings::MatchSettings>() != nullptr)
    WizardCountChanged(ReadInt(selector->SelectedIntensifiersValue.Get()) +
                       ReadInt(selector->SelectedWarmUpsValue.Get()));
}

void SelectedIntensifierWarmUp::AddAmountToOwnButton(std::int32_t change) {
  auto* item = ObjViewIntensifierWarmUp.Get();
  if (item == nullptr) return;
  const std::int32_t amount = ReadInt(item->SelectedAmount.Get()) + change;
  Write(item->SelectedAmount.Get(), std::to_string(amount));
  // Black at 0, blue above it; the click handlers run ColourCounterByAmount afterwards, which
  // turns the bar green for an intensifier.
  Paint(item->BlackBarImage.Get(), amount <= 0 ? Colors::Black : Colors::Blue);
}

// Sends the change to one receiver. A view with a ChallengesConfigBase takes it and the method
// ends there, so the same unit isn't added twice.
void SelectedIntensifierWarmUp::UpdateTeamsComparisonBars(std::int32_t change) {
  engine::Object* view = ::core::UiHelper::GetView();
  if (auto* setUp =
          view ? view->GetBehaviour<Views::challenges::ChallengesConfigBase>() : nullptr) {
    setUp->AddWarmUp(_objWarmUp, change);
    return;
  }
  auto* item = ObjViewIntensifierWarmUp.Get();
  auto* selector = item ? item->ObjViewWarmUpsSelector.Get() : nullptr;
  if (selector == nullptr) return;
  auto* step = selector->ObjViewMatchSettingsWarmups.Get();
  auto* block = step ? step->TeamsComparison.Get() : nullptr;
  // A step without a comparison block gets one on the selector itself; get-or-add means later
  // clicks reach the same block.
  if (block == nullptr)
    block = selector->GetObject().GetOrAddBehaviour<Views::challenges::ManageComparisonBars>();
  block->AddWarmUp(_objWarmUp, change);
}

// At 0 it leaves the bar black, as AddAmountToOwnButton painted it, so it has to run after that
// method.
void SelectedIntensifierWarmUp::ColourCounterByAmount() {
  auto* item = ObjViewIntensifierWarmUp.Get();
  if (item == nullptr || Selected() == 0) return;
  Paint(item->BlackBarImage.Get(), IsIntensifier ? Colors::GreenBtn : Colors::Blue);
}

// Judges the amount before the click: at 1 of 2 the test passes, at 2 of 2 it wouldn't. With a
// single unit available, 1 of 1 passes too.
void AddSelectedIntensifierWarmUp::ShowSubstractIconIfHidden() {
  const std::int32_t selected = Selected();
  const std::int32_t available = Available();
  if (available == 1 ? selected <= 1 : selected < available) ShowSubstractIcon(true);
}

// Since Available() reads this label, the new total is also the limit for the next click.
void AddSelectedIntensifierWarmUp::UpdateAmount(std::int32_t total) {
  if (auto* item = ObjViewIntensifierWarmUp.Get())
    Write(item->TotalAmount.Get(), std::to_string(total));
}

// Adds one unit without comparing it with the available amount and without touching the minus
// icon, unlike OnClickAction.
void AddSelectedIntensifierWarmUp::UpdateStats() {
  AddIntensifierOrWarmUp(1);
  ColourCounterByAmount();
}

void AddSelectedIntensifierWarmUp::OnClickAction() {
  // Stops at the limit: with 3 available, the click at 2 gives 3 and the next one changes nothing.
  if (Selected() >= Available()) return;
  ShowSubstractIconIfHidden();
  AddIntensifierOrWarmUp(1);
  ColourCounterByAmount();
}

void RemoveSelectedIntensifierWarmUp::HideSubstractIconIfVisible() {
  if (Selected() == 0) ShowSubstractIcon(false);
}

// Tests the icon last, since that check must see the new amount: from 1 the amount drops to 0, the
// bar turns black and the icon is hidden. At 0 the click does nothing.
void RemoveSelectedIntensifierWarmUp::OnClickAction() {
  if (Selected() <= 0) return;
  AddIntensifierOrWarmUp(-1);
  ColourCounterByAmount();
  HideSubstractIconIfVisible();
}

// Hides one panel before showing the other, then runs the loader of the tab's kind. The panels
// switch even when the selector or step is missing; just the loading is left out.
void ShowIntensifierWarmUpPanel::SwitchPanels() {
  auto* tab = ObjViewIntensifierWarmUpButton.Get();
  if (tab == nullptr) return;
  Show(tab->PanelToDisable.Get(), false);
  Show(tab->PanelToEnable.Get(), true);
  auto* selector = tab->ObjViewWarmUpsSelector.Get();
  auto* step = selector ? selector->ObjViewMatchSettingsWarmups.Get() : nullptr;
  if (step == nullptr) return;
  auto* loader = (tab->IntensifiersFlag ? step->IntensifiersLoader : step->WarmUpsLoader).Get();
  if (loader != nullptr) loader->Run();
}

void ShowIntensifierWarmUpPanel::UpdateButtonsState() {
  auto* tab = ObjViewIntensifierWarmUpButton.Get();
  auto* s = tab ? tab->ObjViewWarmUpsSelector.Get() : nullptr;
  if (s == nullptr) return;
  const bool intensifiers = tab->IntensifiersFlag;
  Paint(s->WarmUpsImage.Get(), intensifiers ? Colors::Grey : Colors::White);
  Paint(s->IntensifiersImage.Get(), intensifiers ? Colors::White : Colors::Grey);
  // The tab titles turn with their counters: a title kept white would vanish on its tab once
  // that tab turns white.
  for (auto* text : {s->WarmUpsText.Get(), s->SelectedWarmUps.Get(), s->SelectedWarmUpsValue.Get(),
                     s->SelectedWarmUpsValueTotal.Get()})
    Paint(text, intensifiers ? Colors::White : Colors::Black);
  for (auto* text : {s->IntensifiersText.Get(), s->SelectedIntensifiers.Get(),
                     s->SelectedIntensifiersValue.Get(), s->SelectedIntensifiersValueTotal.Get()})
    Paint(text, intensifiers ? Colors::Black : Colors::White);
}

void ShowIntensifierWarmUpPanel::OnClickAction() {
  SwitchPanels();
  UpdateButtonsState();
  // Comes last so the update covers the panels, the items just built and the new colours.
  engine::Canvas::ForceUpdateCanvases();
}

}  // namespace Actions::challenge

// Each class is registered under a separate text name, so renaming a class leaves that name as it
// was. SelectedIntensifierWarmUp isn't in the list; its two derived buttons are.
ENGINE_REGISTER_BEHAVIOUR(Views::matchSettings::ObjViewMatchSettingsWarmups,
                          "Views.matchSettings.ObjViewMatchSettingsWarmups")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewNoWarmUps, "Views.challenges.ObjViewNoWarmUps")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewWarmUpsContainer,
                          "Views.challenges.ObjViewWarmUpsContainer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewIntensifierWarmUpButton,
                          "Views.challenges.ObjViewIntensifierWarmUpButton")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewWarmUpsSelector,
                          "Views.challenges.ObjViewWarmUpsSelector")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewIntensifierWarmUp,
                          "Views.challenges.ObjViewIntensifierWarmUp")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadIntensifiersWarmUps,
                          "Views.challenges.LoadIntensifiersWarmUps")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::IntensifiersWarmUpsSelector,
                          "Views.challenges.IntensifiersWarmUpsSelector")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewNoIntensifierWarmUpText,
                          "Views.challenges.ObjViewNoIntensifierWarmUpText")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::AddSelectedIntensifierWarmUp,
                          "Actions.challenge.AddSelectedIntensifierWarmUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::RemoveSelectedIntensifierWarmUp,
                          "Actions.challenge.RemoveSelectedIntensifierWarmUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::ShowIntensifierWarmUpPanel,
                          "Actions.challenge.ShowIntensifierWarmUpPanel")
