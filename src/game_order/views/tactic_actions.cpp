/*
 * Turns clicks on the tactics tab into changes of the view's in-memory game order. A tactic box
 * writes its value and saves at once; a frame later it marks itself, lets the enabled boxes report
 * their effects through the select-tactic event and has the rows rebuilt. The shooter opener
 * closes other selectors, then builds a panel with a row for each filled court slot. A row click
 * moves its player to the opener's shooter key, reloads the shooters and saves. The backdrop sits
 * under the current screen instead of the panel, so it needs its own removal.
 */
#include "game_order/views/tactic_actions.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "team/repositories/player_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

namespace Views::gameOrder {

using ::core::utilities::ColorHelper;
using repositories::gameOrder::GameOrderRepository;
using repositories::gameOrder::GameRepository;
using repositories::gameOrder::ShooterPanelPositions;
using repositories::team::PlayerRepository;

namespace {

void Colour(engine::Object* o, configs::Rgba8 colour) {
  if (o == nullptr) return;
  if (auto* image = o->GetBehaviour<engine::Image>()) image->color = ColorHelper::ToColor(colour);
}

void SetLabel(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

// Shared last step of both kinds of pick. The view supplies the object to post from its own state,
// so the order must be changed before this call; without a live view nothing is saved.
void SaveView(GameOrderView* view) {
  if (view != nullptr) view->SaveGameOrder(view->GetObjToPost(), nullptr);
}

}  // namespace

// A tactic box

void SaveTacticSelected::OnEnable() {
  // The event holds a delegate bound to this box, so OnDisable has to remove the same pair of
  // method and object. A disabled box adds nothing to the totals.
  ActionBase::OnEnable();
  ::core::EventDispatcher::SelectTacticEvent.Add(
      ::core::SelectTacticDelegate::Of<&SaveTacticSelected::SendStatsValues>(this));
}

void SaveTacticSelected::OnDisable() {
  ::core::EventDispatcher::SelectTacticEvent.Remove(
      ::core::SelectTacticDelegate::Of<&SaveTacticSelected::SendStatsValues>(this));
  ActionBase::OnDisable();
}

void SaveTacticSelected::OnClickAction() {
  // The routine waits a frame before it touches anything, so SaveTactic has already written the
  // new value when the rows are redrawn from the order.
  StartRoutine(MarkAndRefresh());
  SaveTactic();
}

engine::Routine SaveTacticSelected::MarkAndRefresh() {
  co_await engine::NextFrame{};
  if (auto* row = InAncestors<ObjViewTacticsConfig>(&GetObject())) {
    for (const auto* box : {&row->Box1, &row->Box2, &row->Box3}) {
      // Within the row only the clicked box ends up selected. An unset box handle, or a box
      // without this behaviour, is skipped.
      auto* action = box->Get() ? (*box)->GetBehaviour<SaveTacticSelected>() : nullptr;
      if (action != nullptr) action->Selected = action == this;
    }
  }
  RefreshTactics();
}

// A click reports three loading steps: two here and one at the end of RefreshTactics.
void SaveTacticSelected::SaveTactic() {
  SetTactic();
  ::core::Loading::AddStepCompleted();
  SaveView(GameOrderView.Get());
  ::core::Loading::AddStepCompleted();
}

void SaveTacticSelected::SetTactic() {
  ::Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view == nullptr) return;
  // For a code TacticField does not know, the order stays as it was.
  if (std::string* field = TacticField(view->ObjGameOrder.Tactics, TacticCode))
    *field = TypeChoosen;
}

ObjViewScrollViewTactics* SaveTacticSelected::Tab() const {
  return InAncestors<ObjViewScrollViewTactics>(&GetObject());
}

void SaveTacticSelected::RefreshTactics() {
  ObjViewScrollViewTactics* tab = Tab();
  ObjViewTacticsBlock* block = tab ? tab->TacticsBlock.Get() : nullptr;
  StatsUpdater* stats = block ? block->StatsUpdater.Get() : nullptr;
  // The event's handlers add to the totals, so these must start from zero: a share of 3 left from
  // the last pick and reported again would show as 6.
  if (stats != nullptr) stats->ResetStatsValues();
  ::core::EventDispatcher::OnSelectTactic();
  if (stats != nullptr) stats->UpdateBarsStatus();
  // The rebuild comes last because it destroys the children of the row containers, this box among
  // them, and the event above still needs the Selected flags of the old boxes.
  if (Tactics* tactics = tab ? tab->Tactics.Get() : nullptr) tactics->RefreshTacticsConfig();
  ::core::Loading::AddStepCompleted();
}

void SaveTacticSelected::SendStatsValues() {
  // RecalculateStats returns early for an unselected box, so without this reset a box that lost
  // its selection would go on adding its old share.
  Extra = {};
  RecalculateStats();
  ObjViewScrollViewTactics* tab = Tab();
  ObjViewTacticsBlock* block = tab ? tab->TacticsBlock.Get() : nullptr;
  if (StatsUpdater* stats = block ? block->StatsUpdater.Get() : nullptr) *stats += Extra;
}

void SaveTacticSelected::RecalculateStats() {
  if (!Selected || TacticCode.empty()) return;
  Extra = TacticEffectOf(TacticCode, TypeChoosen);
}

// The shooter selector

void ShowShooterSelector::OnClickAction() {
  CloseAllPlayersSelector();
  ShowContainer();
}

void ShowShooterSelector::CloseAllPlayersSelector() {
  engine::Object* content = ShootersContent.Get();
  if (content == nullptr) return;
  for (int i = 0; i < content->ChildCount(); ++i) {
    engine::Object* panel = content->GetChild(i);
    // ShowContainer gives its panel this same name and the search goes by nothing else, so the two
    // must stay in step. Destroying the panel takes its rows along, and their OnDestroy removes
    // the backdrop.
    if (engine::Object* open =
            panel->FindDeepChild(configs::Prefabs::Tactics::ShooterSelectorContainer::Name))
      engine::Destroy(open);
    Colour(panel, configs::Colors::GrayShooter);
  }
}

void ShowShooterSelector::ShowContainer() {
  auto* holder = InAncestors<ObjViewShooterPrefab>(&GetObject());
  engine::Object* content = holder ? holder->Content.Get() : nullptr;
  engine::TemplateRef source = ::core::links::RegistryTemplate("ShooterSelector");
  // Checked before anything is built, so a failure leaves no half-made selector behind.
  if (content == nullptr || !source) {
    engine::LogError("shooter selector: no panel content or no ShooterSelector template");
    return;
  }
  engine::Object* panel = engine::Templates::Instantiate(source, content);
  if (panel == nullptr) return;
  _showPopUp = panel->GetHandle();
  if (auto* view = panel->GetBehaviour<ObjViewShooterSelector>()) {
    engine::Object* background = view->Background.Get();
    ::core::ViewBase* screen = ::core::links::CurrentView();
    if (background != nullptr && screen != nullptr) {
      // Under the screen the backdrop can cover everything, but it no longer goes away with the
      // panel.
      background->SetParent(&screen->GetObject(), false);
      ::core::StretchOverParent(*background);
      background->GetOrAddBehaviour<CloseShooterSelector>()->Selector =
          engine::Handle<ShowShooterSelector>(this);
      // Must be set before the rows are added, because AddRow copies this handle into each one.
      _background = background->GetHandle();
    }
  }
  panel->SetName(std::string(configs::Prefabs::Tactics::ShooterSelectorContainer::Name));
  engine::RectTransform rect = engine::RectTransform::Of(*panel);
  // Keys 3 and 2 get offsets of their own; for any other key, such as 1, the template's offsets
  // stay.
  if (ShooterKeyNumber == 3) {
    rect.SetOffsetMin({ShooterPanelPositions::Shooter3::OffsetMin.X,
                       ShooterPanelPositions::Shooter3::OffsetMin.Y});
    rect.SetOffsetMax({ShooterPanelPositions::Shooter3::OffsetMax.X,
                       ShooterPanelPositions::Shooter3::OffsetMax.Y});
  } else if (ShooterKeyNumber == 2) {
    rect.SetOffsetMin({ShooterPanelPositions::Shooter2::OffsetMin.X,
                       ShooterPanelPositions::Shooter2::OffsetMin.Y});
    rect.SetOffsetMax({ShooterPanelPositions::Shooter2::OffsetMax.X,
                       ShooterPanelPositions::Shooter2::OffsetMax.Y});
  }
  ::Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  Views::gameOrder::LineUp* lineUp = view ? view->GetLineUp() : nullptr;
  if (lineUp != nullptr) {
    const int starters = GameOrderRepository::Instance().GetStruct().StartersNum;
    // Slots count from 0, so with 5 starters slots 0 to 4 are asked. A MissingValueException ends
    // the work on its own slot only, and the loop goes on.
    for (int slot = 0; slot < starters; ++slot) {
      try {
        const int id = GameOrderRepository::GetPositionPlayer(slot, lineUp->SlotLineUList);
        // An empty court slot offers nobody to choose.
        if (id > 0) AddRow(*panel, slot, id);
      } catch (const ::core::exceptions::MissingValueException&) {
      }
    }
  }
  // CloseAllPlayersSelector has greyed all panels before, so yellow marks just the one whose
  // selector is open.
  if (holder != nullptr) Colour(&holder->GetObject(), configs::Colors::YellowAwayTeam);
}

void ShowShooterSelector::AddRow(engine::Object& panel, int slot, int playerId) {
  const auto player = PlayerRepository::Instance().GetPlayer(playerId, false);
  engine::TemplateRef source = ::core::links::RegistryTemplate("ShooterPositionSelector");
  if (!player || !source) return;
  engine::Object* row = engine::Templates::Instantiate(source, &panel);
  auto* view = row ? row->GetBehaviour<ObjViewShooterPositionSelector>() : nullptr;
  if (view == nullptr) return;
  // A failure here costs the row its position details, not its existence: the abilities, the name
  // and the button are still filled in below.
  try {
    GameRepository& game = GameRepository::Instance();
    if (engine::Image* bg = view->PositionBg.Get())
      bg->color = ColorHelper::ToColor(game.GetPositionPositionBgColor(slot));
    SetLabel(view->PositionValue, game.GetPositionText(slot));
    SetLabel(view->StandingValue,
             std::to_string(PlayerRepository::GetPlayerRatingForThisPosition(*player, slot)));
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("shooter selector: slot ") + std::to_string(slot) + ": " +
                       e.what());
  }
  SetLabel(view->InsideValue, std::to_string(player->PlayerAbilities.Inside));
  SetLabel(view->OutsideValue, std::to_string(player->PlayerAbilities.Outside));
  SetLabel(view->NameValue, player->PlayerCharacteristics.Name);
  ::Views::gameOrder::GameOrderView* gameOrderView = GameOrderView.Get();
  int* holderId =
      gameOrderView ? ShooterField(gameOrderView->ObjGameOrder.Tactics, ShooterKeyNumber) : nullptr;
  // Marks the current holder of this key. If key 2 holds player 17, the selector of key 2 shows
  // player 17's button in yellow and the others in dark grey.
  const bool holds = holderId != nullptr && *holderId == playerId;
  if (engine::Object* container = view->ButtonContainer.Get())
    container->GetOrAddBehaviour<::core::buttons::CustomButton>()->Load(
        "", holds ? configs::Colors::YellowAwayTeam : configs::Colors::GreyDark, false);
  auto* action = row->GetOrAddBehaviour<SaveShooterSelected>();
  // The row acts on its own after this, so it gets copies of all it needs: the backdrop to remove,
  // the view to change, the player and the key.
  action->Background = _background;
  action->GameOrderView = GameOrderView;
  action->PlayersId = playerId;
  action->ShooterKeyNumber = ShooterKeyNumber;
  action->Selector = engine::Handle<ShowShooterSelector>(this);
}

void SaveShooterSelected::OnClickAction() {
  if (ShowShooterSelector* selector = Selector.Get()) selector->CloseAllPlayersSelector();
  // The player's old key is cleared before the new one is set. In the reverse order the lookup
  // could find the new key and wipe the pick.
  RepairShooters();
  SetShooter(ShooterKeyNumber, PlayersId);
  ::Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view != nullptr) view->LoadShooters();
  SaveShooter();
}

// Keeps a player on one key at a time. If player 17 is shooter 1 and is picked for key 3,
// Shooter1PlayersId becomes 0 here and SetShooter then puts 17 into Shooter3PlayersId, replacing
// whoever was there.
void SaveShooterSelected::RepairShooters() {
  ::Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view == nullptr || !GameOrderRepository::IsShooter(view->ObjGameOrder, PlayersId)) return;
  SetShooter(GameOrderRepository::GetShooterKey(view->ObjGameOrder, PlayersId), 0);
}

void SaveShooterSelected::SetShooter(int key, int playerId) {
  ::Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  if (view == nullptr) return;
  if (int* field = ShooterField(view->ObjGameOrder.Tactics, key)) *field = playerId;
}

void SaveShooterSelected::SaveShooter() {
  SaveView(GameOrderView.Get());
}

void SaveShooterSelected::ReloadShooter() {
  if (::Views::gameOrder::GameOrderView* view = GameOrderView.Get()) view->LoadShooters();
}

void SaveShooterSelected::OnDestroy() {
  // All rows of a panel share one backdrop, so it goes whichever way the panel is destroyed: by a
  // pick, by another opener or by a reload of the shooters.
  engine::Destroy(Background.Get());
  ActionBase::OnDestroy();
}

void CloseShooterSelector::OnClickAction() {
  if (ShowShooterSelector* selector = Selector.Get()) selector->CloseAllPlayersSelector();
  // The rows of the closed panel remove this backdrop too; the direct call covers a panel without
  // rows and a selector that no longer exists.
  engine::Destroy(&GetObject());
}

}  // namespace Views::gameOrder

// The string is the name a class is registered under. It is separate from the C++ identifier, so
// renaming the class does not change it.
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SaveTacticSelected,
                          "Views.gameOrder.SaveTacticSelected")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewShooterSelector,
                          "Views.gameOrder.ObjViewShooterSelector")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewShooterPositionSelector,
                          "Views.gameOrder.ObjViewShooterPositionSelector")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShowShooterSelector,
                          "Views.gameOrder.ShowShooterSelector")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SaveShooterSelected,
                          "Views.gameOrder.SaveShooterSelected")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::CloseShooterSelector,
                          "Views.gameOrder.CloseShooterSelector")
