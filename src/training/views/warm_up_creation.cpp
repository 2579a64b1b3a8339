/*
 * Runs the creation box of a warm-up tile together with the info panel that the tiles share. A tap
 * goes through Fill, which raises the selected count, opens the box and builds or updates the
 * effect bars; after that the panel's texts are written and its height is fitted. The panel
 * remembers which action it shows, so opening one tile first closes the tile before it. The create
 * button takes its quantity from the amount label of the tile, not from the action's count, so
 * whatever changes the count must rewrite that label too. The minus button does both and closes
 * the box when it takes away the last unit.
 */
#include "training/views/warm_up_creation.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/tables.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/warm_ups_repository.h"
#include "training/server/posts.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::gym::warmUps {
namespace {

using configs::IntensifiersWarmUps;
using ::core::utilities::VarHelper;
using Views::warmUps::ObjViewGymWarmUp;
using Views::warmUps::ObjViewWarmUpInfoPanel;
using Views::warmUps::ObjViewWarmUpStateBar;

// A prefab may leave a label unset; the text is then dropped.
void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void Show(engine::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

}  // namespace

std::vector<WarmUpEffect> ShowWarmUpDescriptionPanel::Effects(
    const repositories::trainings::objects::ObjWarmUp& kind) {
  std::vector<WarmUpEffect> effects;
  // A statistic whose value parses to 0 gets no entry and so no bar. The order built here is the
  // one in which Fill creates the rows and UpdateBars matches them again.
  for (const auto& [name, value] : kind.WarmUpConfig.StatsEffect.ToKeyString()) {
    const std::int32_t v = VarHelper::ToIntFormatNumber(value.value_or(""));
    if (v != 0) effects.push_back(WarmUpEffect{name, v});
  }
  return effects;
}

std::string ShowWarmUpDescriptionPanel::LabelKey(const std::string& statistic) {
  if (statistic == "Stamina") return "stamina";
  if (statistic == "Fitness") return "fitness";
  for (const auto& [name, key] : configs::Tables::WarmUpsNameDesc)
    if (name == statistic) return std::string(key);
  // A statistic found nowhere above serves as its own key.
  return statistic;
}

std::int32_t ShowWarmUpDescriptionPanel::Room(
    const repositories::trainings::objects::ObjWarmUp& kind) {
  // With a cap of 10, 2 units in production and 3 owned, 5 may still be selected.
  return kind.WarmUpConfig.CumulativeMax - kind.WarmUpCreating.Total - kind.WarmUpCumulative.Total;
}

void ShowWarmUpDescriptionPanel::Start() {
  ActionBase::Start();
  // A tap handled before Start has loaded already; a second Load would put _selected back to 0
  // under an open box.
  if (!_loaded) Load();
}

void ShowWarmUpDescriptionPanel::OnEnable() {
  ActionBase::OnEnable();
  // Kept in a member so that OnDisable can remove the very delegate that was added here.
  _sideMenu = ::core::Delegate<>::Of<&ShowWarmUpDescriptionPanel::OnOpenSideMenu>(this);
  ::core::EventDispatcher::OpenSideMenuEvent.Add(_sideMenu);
}

void ShowWarmUpDescriptionPanel::OnDisable() {
  ::core::EventDispatcher::OpenSideMenuEvent.Remove(_sideMenu);
  ActionBase::OnDisable();
}

void ShowWarmUpDescriptionPanel::OnOpenSideMenu() {
  // Each enabled tile action gets this event, whether its box is open or not, so HideCreationPanel
  // has to bear being run on a closed box. The call is virtual: a locked tile closes in its own
  // way.
  HideCreationPanel();
}

void ShowWarmUpDescriptionPanel::References() {
  // Without a current warm-ups screen the handle stays as it was, and the methods that need the
  // panel return early.
  if (auto* screen = Views::warmUps::WarmUps::Current()) _infoPanel = screen->ObjViewWarmUpInfo;
  engine::Object* parent = GetObject().Parent();
  ObjViewGymWarmUp* tile = GetObject().GetBehaviour<ObjViewGymWarmUp>();
  // The action may sit on the tile itself or on a direct child of it.
  if (tile == nullptr && parent != nullptr) tile = parent->GetBehaviour<ObjViewGymWarmUp>();
  _tile = tile;
  // CreateWarmUp reads the code of the kind it orders from this field.
  if (tile != nullptr) tile->MyObjWarmUp = ObjWarmUp;
}

// ObjWarmUp has to be filled in before this runs: the effects are derived from it here and not
// again on later taps.
void ShowWarmUpDescriptionPanel::Load() {
  _loaded = true;
  _effects = Effects(ObjWarmUp);
  // Comes before the tile is used below, since it is what sets _tile.
  References();
  _ownedAndProducing = ObjWarmUp.WarmUpCreating.Total + ObjWarmUp.WarmUpCumulative.Total;
  _selected = 0;
  _barsCreated = 0;
  if (ObjViewGymWarmUp* tile = _tile.Get()) {
    Show(tile->AmountIcon.Get(), _ownedAndProducing > 0);
    Write(tile->AddedAmount.Get(), std::to_string(_ownedAndProducing));
  }
}

void ShowWarmUpDescriptionPanel::OnClickAction() {
  if (!_loaded) Load();
  // ShowInfoPanel switches the panel on again, also when Fill returned early at the cap, so a tap
  // there still shows the kind's details.
  if (ObjViewWarmUpInfoPanel* info = _infoPanel.Get()) info->GetObject().SetActive(false);
  Fill();
  ShowInfoPanel();
  // Comes last because it measures the texts and bars that the two calls before it put in place.
  ResizeInfoPanel();
}

void ShowWarmUpDescriptionPanel::UpdateReferencedWarmUpAndCloseOld() {
  ObjViewWarmUpInfoPanel* info = _infoPanel.Get();
  if (info == nullptr) return;
  ShowWarmUpDescriptionPanel* shown = info->ShowWarmUpDescriptionAction.Get();
  // The test against this lets repeated taps on one tile add units; without it each tap would
  // close the box and start again from 0.
  if (shown != nullptr && shown != this) shown->HideCreationPanel();
  info->ShowWarmUpDescriptionAction = this;
}

void ShowWarmUpDescriptionPanel::Fill() {
  UpdateReferencedWarmUpAndCloseOld();
  _maximum = ObjWarmUp.WarmUpConfig.CumulativeMax;
  // With a cap of 10 and 4 units owned or in production, the sixth tap brings _selected to 6. The
  // seventh finds 6 >= 6 and leaves box and bars as they are.
  if (_selected >= _maximum - _ownedAndProducing) return;
  ++_selected;
  LiftTile(true);
  ShowCreationPanel();
  // True on the first tap of an opening only. HideCreationPanel destroys the bars and sets the
  // counter to 0, so the next opening builds them anew.
  if (_barsCreated < static_cast<std::int32_t>(_effects.size())) {
    ObjViewWarmUpInfoPanel* info = _infoPanel.Get();
    engine::TemplateRef bar =
        ::core::links::RegistryTemplate(configs::Prefabs::GymWarmUps::WarmUpsBonus);
    engine::Object* container = info != nullptr ? info->BonusBarsContainer.Get() : nullptr;
    for (const WarmUpEffect& effect : _effects) {
      // Counted even if the row can't be made, so a missing template or container isn't tried
      // again on each further tap.
      ++_barsCreated;
      if (!bar || container == nullptr) continue;
      engine::Object* made = engine::Templates::Instantiate(bar, container);
      if (made == nullptr) continue;
      made->SetName(std::string(configs::Prefabs::GymWarmUps::WarmUpsBonus));
      if (auto* row = made->GetBehaviour<ObjViewWarmUpStateBar>())
        Write(row->StatNameDesc.Get(), ::core::links::Translate(LabelKey(effect.Name), true));
    }
  }
  UpdateBars();
}

void ShowWarmUpDescriptionPanel::UpdateBars() {
  ObjViewWarmUpInfoPanel* info = _infoPanel.Get();
  engine::Object* container = info != nullptr ? info->BonusBarsContainer.Get() : nullptr;
  if (container == nullptr) return;
  std::size_t index = 0;
  for (int i = 0; i < container->ChildCount(); ++i) {
    engine::Object* child = container->GetChild(i);
    // Rows removed by DestroyBars may still be children here. If 3 such rows stand before 2 new
    // ones, children 3 and 4 must take effects 0 and 1, which is why index is counted apart from
    // i.
    if (child->IsDestroyQueued()) continue;
    auto* row = child->GetBehaviour<ObjViewWarmUpStateBar>();
    if (row == nullptr || index >= _effects.size()) continue;
    const WarmUpEffect& effect = _effects[index++];
    Write(row->StatExtraValue.Get(), ExtraText(effect.Value, _selected));
    auto bars = child->GetBehavioursInChildren<::Views::ProgressBar>();
    // The bar runs to 100: an effect of 4 per unit with 3 units selected fills 12 of 100, beside
    // the text "+12". The product is widened to 64 bits before multiplying.
    if (!bars.empty()) bars.front()->Load(std::int64_t{effect.Value} * _selected, 100, true);
  }
}

void ShowWarmUpDescriptionPanel::ShowCreationPanel() {
  ObjViewGymWarmUp* tile = _tile.Get();
  if (tile == nullptr) return;
  Show(tile->WhiteBgd.Get(), true);
  Show(tile->CreatePanel.Get(), true);
  Show(tile->SubstractIcon.Get(), true);
  Write(tile->CreatedAmount.Get(), std::to_string(_selected));
  // The total for the selection: at a price of 250, 3 units show 750.
  Write(tile->PriceAmountBox.Get(),
        VarHelper::ToFormatNumber(std::int64_t{ObjWarmUp.WarmUpConfig.Price} * _selected));
  engine::Object* holder = tile->CreateButtonContainer.Get();
  // Runs on every tap that adds a unit, but a holder that already has children keeps its button.
  if (holder != nullptr && holder->ChildCount() == 0) {
    auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButton>();
    button->Load("createApply", configs::Colors::GreenBtn, true);
    auto* create = button->SetAction<CreateWarmUp>();
    create->EnableLoading = true;
    // Given directly, so CreateWarmUp::Start has no need to search the parents for the tile.
    create->Tile = tile;
  }
}

void ShowWarmUpDescriptionPanel::LiftTile(bool on) {
  ObjViewGymWarmUp* tile = _tile.Get();
  if (tile == nullptr) return;
  engine::Object& o = tile->GetObject();
  // Each added unit calls this again; _lifted makes the repeated calls do nothing.
  if (on && !_lifted) {
    auto* canvas = o.GetBehaviour<engine::Canvas>();
    if (canvas == nullptr) canvas = o.AddBehaviour<engine::Canvas>();
    // Lets the tile use a sorting order of its own instead of the one it would take from the
    // canvas around it.
    canvas->overrideSorting = true;
    canvas->sortingOrder = IntensifiersWarmUps::WarmUpCreationBoxSortingOrder;
    if (o.GetBehaviour<engine::ClickReceiver>() == nullptr) o.AddBehaviour<engine::ClickReceiver>();
    _lifted = true;
    engine::Canvas::ForceUpdateCanvases();
  } else if (!on && _lifted) {
    // Removed at once and not queued, so that lifting the tile again in the same frame doesn't
    // find the old receiver or canvas and keep it.
    if (auto* r = o.GetBehaviour<engine::ClickReceiver>()) engine::DestroyImmediate(r);
    if (auto* c = o.GetBehaviour<engine::Canvas>()) engine::DestroyImmediate(c);
    _lifted = false;
    engine::Canvas::ForceUpdateCanvases();
  }
}

void ShowWarmUpDescriptionPanel::ShowInfoPanel() {
  ObjViewWarmUpInfoPanel* info = _infoPanel.Get();
  if (info == nullptr) return;
  // The code picks the name, the icon and the description from their tables.
  const std::string& code = ObjWarmUp.Code;
  Write(info->WarmUpName.Get(), ::core::links::Translate(VarHelper::FindTextValue(
                                    code, IntensifiersWarmUps::LanguageKeys)));
  if (engine::Image* icon = info->IconImage.Get())
    icon->SetSprite(std::string(configs::Images::Sprites::WarmUps::WarmUpsSprites) + "#" +
                    VarHelper::FindTextValue(code, IntensifiersWarmUps::IconsNames));
  Write(info->WarmUpDescription.Get(), ::core::links::Translate(VarHelper::FindTextValue(
                                           code, IntensifiersWarmUps::Descriptions)));
  // On the panel this label tells the units owned and in production; the tile's label of the same
  // name holds the selected count.
  Write(info->CreatedAmount.Get(), std::to_string(_ownedAndProducing));
  Write(info->TotalAmount.Get(), std::to_string(ObjWarmUp.WarmUpConfig.CumulativeMax));
  Write(info->WarmUpTime.Get(),
        ::core::utilities::DateHelper::SecsToHumanText(ObjWarmUp.WarmUpConfig.Time));
  info->GetObject().SetActive(true);
}

void ShowWarmUpDescriptionPanel::ResizeInfoPanel() {
  ObjViewWarmUpInfoPanel* info = _infoPanel.Get();
  if (info == nullptr) return;
  // Brings the layout up to date with the new texts and bars; the heights read below would
  // otherwise be old ones.
  engine::Canvas::ForceUpdateCanvases();
  engine::Label* description = info->WarmUpDescription.Get();
  const float below =
      description != nullptr ? ::core::UiHelper::GetHeight(description->GetObject()) : 0;
  engine::Object* bars = info->BonusBarsContainer.Get();
  engine::Object* body = BarsBody(*info);
  if (bars != nullptr && body != nullptr) {
    // The parent's minimum height less the body's own is what the other content beside the bars
    // takes. With 400 above the queue, a description of 60 and a parent of 300 that holds a body
    // of 200, the body may take 400 - 60 - 300 + 200 = 240.
    const float room = RoomAbove(*info) - below - ::core::UiHelper::GetParentMinHeight(*body) +
                       ::core::UiHelper::GetHeight(*body);
    ::core::UiHelper::ChangeHeight(*body, BodyHeight(*bars, room));
  }
  // Measured after the body was changed. The taller of the two parts wins: 180 and 220 give 220,
  // and a description of 60 makes the panel 280 high.
  float height = 0;
  if (engine::Object* shown = body != nullptr ? body : bars)
    height = std::max(height, ::core::UiHelper::GetParentMinHeight(*shown));
  if (engine::Object* min = info->MinHeightPanel.Get())
    height = std::max(height, ::core::UiHelper::GetParentMinHeight(*min));
  ::core::UiHelper::ChangeHeight(info->GetObject(), height + below);
}

engine::Object* ShowWarmUpDescriptionPanel::BarsBody(ObjViewWarmUpInfoPanel& info) {
  engine::Object* bars = info.BonusBarsContainer.Get();
  // Climbs from the bars to the nearest scroll view and stops short of the panel itself. Null
  // means the bars don't scroll, and ResizeInfoPanel then doesn't limit their height.
  for (engine::Object* at = bars; at != nullptr && at != &info.GetObject(); at = at->Parent())
    if (at->GetBehaviour<engine::ScrollView>() != nullptr) return at;
  return nullptr;
}

float ShowWarmUpDescriptionPanel::RoomAbove(ObjViewWarmUpInfoPanel& info) {
  constexpr float kGap = 10;
  const float top = engine::RectTransform::Of(info.GetObject()).WorldRect().YMax();
  // World y grows upwards, so the highest top edge is the nearest limit. With the panel's top at
  // 900 and blocks ending at 300 and 260, the room is 900 - 300 - 10 = 590. With no block found it
  // is measured down to 0.
  float floor = 0;
  // Both places of the queue, shown or not: a rebuild may swap them while the panel is open.
  if (auto* screen = Views::warmUps::WarmUps::Current())
    if (Views::warmUps::ObjViewWarmUpsShop* shop = screen->ObjViewWarmUpsShop.Get())
      for (engine::Object* o : {shop->WarmUpsCreatingBlock.Get(), shop->TextBlock.Get()})
        if (o != nullptr) floor = std::max(floor, engine::RectTransform::Of(*o).WorldRect().YMax());
  return top - floor - kGap;
}

float ShowWarmUpDescriptionPanel::BodyHeight(engine::Object& bars, float room) {
  const float content = ::core::UiHelper::GetHeight(bars);
  if (content <= room) return content;
  // Cut, the last row in view shows its name and the top of its bar, so the list reads as one
  // that goes on below.
  const float top = engine::RectTransform::Of(bars).WorldRect().YMax();
  // Stays at the full room if not even the first row's share fits.
  float height = room;
  for (int i = 0; i < bars.ChildCount(); ++i) {
    engine::Object* row = bars.GetChild(i);
    if (!row->ActiveSelf()) continue;
    const engine::Rect r = engine::RectTransform::Of(*row).WorldRect();
    // The distance from the top of the list to 60 percent down this row. With rows of 50, no gaps
    // and a room of 120, the rows give 30, 80 and 130; the third is too much, so the body becomes
    // 80 high.
    const float peek = top - r.YMax() + r.h * 0.6f;
    if (peek > room) break;
    height = peek;
  }
  return height;
}

void ShowWarmUpDescriptionPanel::RemoveAmountFromBar() {
  // Has no lower bound of its own; RemoveCreatingWarmUp closes the box once the count runs out.
  --_selected;
  UpdateBars();
}

void ShowWarmUpDescriptionPanel::DestroyBars() {
  ObjViewWarmUpInfoPanel* info = _infoPanel.Get();
  engine::Object* container = info != nullptr ? info->BonusBarsContainer.Get() : nullptr;
  if (container == nullptr) return;
  // Hidden at once so that the layout of this frame no longer counts them.
  for (int i = container->ChildCount() - 1; i >= 0; --i) {
    container->GetChild(i)->SetActive(false);
    // The removal is only queued, so the bar can remain a child for a while; UpdateBars skips such
    // children.
    engine::Destroy(container->GetChild(i));
  }
  ::core::UiHelper::ResetScroll(*container);
}

void ShowWarmUpDescriptionPanel::HideCreationPanel() {
  LiftTile(false);
  if (ObjViewGymWarmUp* tile = _tile.Get()) {
    Show(tile->WhiteBgd.Get(), false);
    Show(tile->CreatePanel.Get(), false);
    Show(tile->SubstractIcon.Get(), false);
  }
  // Goes together with DestroyBars below: a counter left standing would keep Fill from building
  // bars at the next opening.
  _barsCreated = 0;
  _ownedAndProducing = ObjWarmUp.WarmUpCreating.Total + ObjWarmUp.WarmUpCumulative.Total;
  if (ObjViewGymWarmUp* tile = _tile.Get()) Show(tile->AmountIcon.Get(), _ownedAndProducing > 0);
  _selected = 0;
  // The container belongs to the shared panel, so this clears whatever bars are in it, also those
  // of another tile.
  DestroyBars();
  if (ObjViewWarmUpInfoPanel* info = _infoPanel.Get()) info->GetObject().SetActive(false);
}

// --- locked ----------------------------------------------------------------------------------

void ShowWarmUpDescriptionPanelLocked::Load() {
  // No effects and no counts are taken over, so the panel shows 0 owned units for a locked kind.
  _loaded = true;
  References();
}

void ShowWarmUpDescriptionPanelLocked::OnClickAction() {
  if (!_loaded) Load();
  if (ObjViewWarmUpInfoPanel* info = _infoPanel.Get()) info->GetObject().SetActive(false);
  // Fill isn't called here, so the link to the panel is set directly; this also closes the box of
  // the tile shown before and takes its bars away.
  UpdateReferencedWarmUpAndCloseOld();
  _maximum = ObjWarmUp.WarmUpConfig.CumulativeMax;
  ShowCreationPanel();
  ShowInfoPanel();
  ResizeInfoPanel();
}

void ShowWarmUpDescriptionPanelLocked::UpdateReferencedWarmUpAndCloseOld() {
  ShowWarmUpDescriptionPanel::UpdateReferencedWarmUpAndCloseOld();
}

void ShowWarmUpDescriptionPanelLocked::ShowCreationPanel() {
  if (ObjViewGymWarmUp* tile = _tile.Get()) Show(tile->WhiteBgd.Get(), true);
}

void ShowWarmUpDescriptionPanelLocked::HideCreationPanel() {
  // A locked tile is never lifted and selects nothing, so there is no layer to remove and no count
  // to put back.
  if (ObjViewGymWarmUp* tile = _tile.Get()) Show(tile->WhiteBgd.Get(), false);
  DestroyBars();
  if (ObjViewWarmUpInfoPanel* info = _infoPanel.Get()) info->GetObject().SetActive(false);
}

// --- the box's buttons -----------------------------------------------------------------------

void CreateWarmUp::Start() {
  ActionBase::Start();
  // A tile handed over by ShowCreationPanel is kept; otherwise it is looked for two levels up, on
  // the parent of the button's holder.
  if (Tile) return;
  engine::Object* up = GetObject().Parent();
  if (up != nullptr) up = up->Parent();
  if (up != nullptr) Tile = up->GetBehaviour<ObjViewGymWarmUp>();
}

void CreateWarmUp::OnClickAction() {
  ObjViewGymWarmUp* tile = Tile.Get();
  if (tile == nullptr) {
    // No order goes out on this path, so the loading step is completed here.
    engine::LogError("warm-ups: create button outside a tile");
    ::core::Loading::AddStepCompleted();
    return;
  }
  repositories::ServerConexion::request::posts::ObjPostWarmUpsCreate body;
  body.Code = tile->MyObjWarmUp.Code;
  engine::Label* shown = tile->CreatedAmount.Get();
  // The label is the source of the quantity, so the order matches what the player sees. It is read
  // before HideCreationPanel ends the selection.
  body.Quantity = VarHelper::ToIntFormatNumber(shown != nullptr ? shown->Text() : "");
  if (ShowWarmUpDescriptionPanel* action = tile->ButtonAction.Get()) action->HideCreationPanel();
  // The callback holds no pointer to this button and looks up the current screen when it runs, so
  // the button may be gone by then.
  repositories::trainings::WarmUpsRepository::Instance().BuyWarmUp(
      body, [] { Views::warmUps::WarmUps::RefreshShown(); });
}

void RemoveCreatingWarmUp::OnClickAction() {
  ShowWarmUpDescriptionPanel* action = ShowWarmUpPanelAction.Get();
  ObjViewGymWarmUp* tile = ObjViewWarmUp.Get();
  if (action == nullptr || tile == nullptr) return;
  // Taken before the count is lowered. With 3 units at a price of 250, the labels go to 2 and 500,
  // and RemoveAmountFromBar then brings _selected to 2 as well.
  const std::int32_t n = action->Selected();
  Write(tile->CreatedAmount.Get(), std::to_string(n - 1));
  Write(tile->PriceAmountBox.Get(),
        VarHelper::ToFormatNumber(std::int64_t{n - 1} * action->ObjWarmUp.WarmUpConfig.Price));
  action->RemoveAmountFromBar();
  // The last unit was taken away, so the box has nothing left to order.
  if (n <= 1) action->HideCreationPanel();
}

}  // namespace Actions::gym::warmUps

ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::ObjViewWarmUpInfoPanel,
                          "Views.warmUps.ObjViewWarmUpInfoPanel")
ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::ObjViewWarmUpStateBar,
                          "Views.warmUps.ObjViewWarmUpStateBar")
ENGINE_REGISTER_BEHAVIOUR(Actions::gym::warmUps::ShowWarmUpDescriptionPanel,
                          "Actions.gym.warmUps.ShowWarmUpDescriptionPanel")
ENGINE_REGISTER_BEHAVIOUR(Actions::gym::warmUps::ShowWarmUpDescriptionPanelLocked,
                          "Actions.gym.warmUps.ShowWarmUpDescriptionPanelLocked")
ENGINE_REGISTER_BEHAVIOUR(Actions::gym::warmUps::CreateWarmUp, "Actions.gym.warmUps.CreateWarmUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::gym::warmUps::RemoveCreatingWarmUp,
                          "Actions.gym.warmUps.RemoveCreatingWarmUp")
