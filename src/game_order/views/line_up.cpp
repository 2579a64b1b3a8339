/*
 * Builds the line-up screen of court, bench and reserve slots and lets the user rearrange players
 * by dragging cards between them. LineUp::Load creates the court and bench slots at once and
 * leaves the figures, reserve and rating to routines that resume a frame later. A drag starts in
 * DragHandler, which publishes its card through the shared itemDragged handle; the slot that
 * receives the drop moves the cards and has LineUp::SwapPlayers update SlotLineUList. OnDrop has
 * to run before OnEndDrag, which clears itemDragged and takes an unclaimed card home. Player ids
 * of zero or below mean an empty place, slot number -1 the reserve.
 */
#include "game_order/views/line_up.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scrolls_and_drags.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/game_order_actions.h"
#include "game_order/views/load_player.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::gameOrder {

using repositories::gameOrder::GameOrderRepository;
using repositories::gameOrder::GameRepository;
using repositories::team::PlayerRepository;

namespace {

void PlaceAtCentre(engine::Object& card) {
  engine::RectTransform::Of(card).SetAnchoredPosition(DragHandler::CenterPosition());
}

// An empty or dead handle is skipped silently, so callers can pass optional elements without
// checking them first.
void Activate(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* object = o.Get()) object->SetActive(on);
}

template <class T>
void Enable(const engine::Handle<T>& b, bool on) {
  if (T* behaviour = b.Get()) behaviour->SetEnabled(on);
}

}  // namespace

// Slots

void SlotHandler::OnCreate() {
  SlotUpdatingEvent();
}

// The delegates hold this slot's own pointer, so each Add here needs its matching Remove in
// OnDisable; otherwise an event could still reach a slot that is disabled or gone.
void SlotHandler::OnEnable() {
  core::EventDispatcher::SlotChangeEvent.Add(
      core::SlotChangedDelegate::Of<&SlotHandler::SlotUpdatingEvent>(this));
  core::EventDispatcher::ParentNameSaveEvent.Add(
      core::ParentNameSavedDelegate::Of<&SlotHandler::SlotNameStoring>(this));
}

void SlotHandler::OnDisable() {
  core::EventDispatcher::SlotChangeEvent.Remove(
      core::SlotChangedDelegate::Of<&SlotHandler::SlotUpdatingEvent>(this));
  core::EventDispatcher::ParentNameSaveEvent.Remove(
      core::ParentNameSavedDelegate::Of<&SlotHandler::SlotNameStoring>(this));
}

// Rebuilds the link between slot and card in both directions from the object tree. Child 0 alone
// is examined: if it has no DragHandler the slot counts as having no card, even if a later child
// has one.
void SlotHandler::SlotUpdatingEvent() {
  currentPlayerInSlot.Reset();
  if (GetObject().ChildCount() == 0) return;
  if (auto* card = GetObject().GetChild(0)->GetBehaviour<DragHandler>()) {
    currentPlayerInSlot = engine::Handle<DragHandler>(card);
    card->mySlot = engine::Handle<SlotHandler>(this);
  }
}

void SlotHandler::AssignPlayer() {
  SlotUpdatingEvent();
}

// Runs in each enabled slot when a drag begins, because any of them may become the target and
// CheckAllConditions then needs the name of the slot the card came from.
void SlotHandler::SlotNameStoring() {
  engine::Object* dragged = DragHandler::itemDragged.Get();
  if (dragged != nullptr && dragged->Parent() != nullptr) _playerOrigin = dragged->Parent()->Name();
}

// Remembers the overlapping card for a later OnDrop. Update calls this directly while a card
// overlaps the slot, so it can run on many frames of one drag and must stay repeatable.
void SlotHandler::OnTriggerStay(engine::TriggerArea& other) {
  if (other.GetObject().Tag() != _playerString) return;
  auto* card = other.GetObject().GetBehaviour<DragHandler>();
  if (card == nullptr) return;
  _checkItemInside = true;
  _currentDragHandler = engine::Handle<DragHandler>(card);
}

void SlotHandler::Update() {
  // The slot's overlap test; it is not a trigger area of its own, so that the automatic scroll
  // areas hear only the dragged card.
  engine::Object* dragged = DragHandler::itemDragged.Get();
  if (dragged == nullptr) return;
  auto* card = dragged->GetBehaviour<DragHandler>();
  engine::TriggerArea* collider = card ? card->itemCollider.Get() : nullptr;
  // The collider is enabled by OnBeginDrag and disabled by OnEndDrag, so overlaps count only
  // during a real drag.
  if (collider == nullptr || !collider->IsActiveAndEnabled()) return;
  // World rectangles are compared because the dragged card normally hangs under a different parent
  // from the slot, which makes their local coordinates unrelated.
  const engine::Rect mine = engine::RectTransform::Of(GetObject()).WorldRect();
  const engine::Rect theirs = engine::RectTransform::Of(collider->GetObject()).WorldRect();
  if (mine.Overlaps(theirs)) OnTriggerStay(*collider);
}

void SlotHandler::OnDrop(engine::PointerEvent& /*e*/) {
  core::EventDispatcher::OnAutoScrollLerpStopped();
  // Without an overlap seen by Update, _currentDragHandler may be empty or left from an earlier
  // drag, so the drop is ignored.
  if (!_checkItemInside) return;
  // A drag that never started (an empty card) carries nothing to drop.
  if (!DragHandler::itemDragged) return;
  if (CheckAllConditions()) SetupPlayerInSlot();
  // Runs whether or not the move was allowed. After a refusal the card is still under its drag
  // parent, and OnEndDrag returns it to its home slot.
  GetObject().AddBehaviour<SwapPlayersDone>()->Run();
  if (OnDropAction) OnDropAction();
  _checkItemInside = false;
}

// Decides whether the dragged card may land here. Two occupied slots may always trade, whatever
// areas they are in. Otherwise a move between court and bench is refused: from a slot whose name
// contains "Court" to an empty one whose name contains "Bench" gives false. Moves to or from a
// slot with neither word in its name pass.
bool SlotHandler::CheckAllConditions() {
  DragHandler* dragged = _currentDragHandler.Get();
  SlotHandler* origin = dragged ? dragged->mySlot.Get() : nullptr;
  if (currentPlayerID > 0 && origin != nullptr && origin->currentPlayerID > 0) return true;
  const std::string& target = GetObject().Name();
  const bool courtToBench =
      _playerOrigin.find("Court") != std::string::npos && target.find("Bench") != std::string::npos;
  const bool benchToCourt =
      _playerOrigin.find("Bench") != std::string::npos && target.find("Court") != std::string::npos;
  return !courtToBench && !benchToCourt;
}

// The order matters. UpdateLineUpInfo must see the old card and the old player ids,
// HandleExistingPlayer needs the previous slot recorded just before it, and PlayerSwapped reads
// currentPlayerInSlot, so that is set ahead of it.
void SlotHandler::SetupPlayerInSlot() {
  engine::Object* dragged = DragHandler::itemDragged.Get();
  if (dragged == nullptr) return;
  dragged->SetParent(&GetObject(), true);
  if (DragHandler* d = _currentDragHandler.Get()) {
    UpdateLineUpInfo();
    d->itemPreviousSlot = d->itemCurrentSlot;
    d->itemCurrentSlot = GetObject().GetHandle();
    HandleExistingPlayer();
    currentPlayerInSlot = _currentDragHandler;
    PlayerSwapped(*this);
  }
  PlaceAtCentre(*dragged);
}

// Passes the switch to the controller before any slot changes its player id. OnBeginDrag empties
// the home slot's currentPlayerInSlot, so a card dropped back on its own slot stops here and is
// not switched with itself.
void SlotHandler::UpdateLineUpInfo() {
  DragHandler* d = _currentDragHandler.Get();
  SlotHandler* origin = d ? d->mySlot.Get() : nullptr;
  Views::gameOrder::LineUp* lineUp = LineUp.Get();
  if (origin == nullptr || lineUp == nullptr || !currentPlayerInSlot) return;
  lineUp->SwapPlayers(*origin, *this);
}

// Sends the card that was already here to the slot the dragged card came from. That card may be an
// empty one, which is how a vacated slot gets a card again.
void SlotHandler::HandleExistingPlayer() {
  DragHandler* c = currentPlayerInSlot.Get();
  DragHandler* d = _currentDragHandler.Get();
  SlotHandler* origin = d ? d->mySlot.Get() : nullptr;
  if (c == nullptr || d == nullptr || origin == nullptr) return;
  // Example: card A goes from slot 1 to slot 2, which holds B. A already has previous 1 and
  // current 2, so B gets previous 2 and current 1.
  c->itemPreviousSlot = c->itemCurrentSlot;
  c->itemCurrentSlot = d->itemPreviousSlot;
  c->GetObject().SetParent(&origin->GetObject(), true);
  origin->currentPlayerInSlot = engine::Handle<DragHandler>(c);
  PlayerSwapped(*origin);
  PlaceAtCentre(c->GetObject());
  // Raised after both cards have their new parents, since the slots listening with
  // SlotUpdatingEvent rebuild their links from the tree, including each card's mySlot.
  core::EventDispatcher::OnSlotChanged();
}

// Takes the slot as a parameter because a switch runs it for both ends. The player id comes from
// the figure inside the slot's current card, not from the slot's stored id, which may still be the
// old one.
void SlotHandler::PlayerSwapped(SlotHandler& slot) {
  auto* swap = slot.GetObject().GetOrAddBehaviour<SwapPlayers>();
  DragHandler* card = slot.currentPlayerInSlot.Get();
  engine::Object* figure =
      card ? card->GetObject().Find(configs::Prefabs::PlayerPrefab::Name) : nullptr;
  auto* player = figure ? figure->GetBehaviour<Views::team::Player>() : nullptr;
  if (player == nullptr) {
    // A card without a figure holds nobody: the slot must not keep claiming its old player.
    slot.currentPlayerID = 0;
    return;
  }
  swap->Swap(&slot.GetObject(), player->PlayerId);
}

// Applies the same rule as a drop but does not ask for an overlap; SetupPlayerInSlot still does
// nothing when no card is being dragged.
void SlotHandler::CheckEmptyBenchSlot() {
  if (CheckAllConditions()) SetupPlayerInSlot();
}

// Cards

void DragHandler::OnCreate() {
  itemCurrentSlot = itemPreviousSlot = engine::Handle<engine::Object>(GetObject().Parent());
}

// A fallback for cards that did not get their triggers from AssignDragComponents. The search over
// behaviours is skipped once headerTrigger is set, so both triggers are expected to be set
// together.
void DragHandler::SetTriggers() {
  if (headerTrigger) return;
  auto* holder = engine::FindBehaviour<ObjViewGameOrder>();
  if (holder == nullptr) return;
  headerTrigger = holder->HeaderScrollTrigger;
  footerTrigger = holder->FooterScrollTrigger;
}

void DragHandler::OnBeginDrag(engine::PointerEvent& /*e*/) {
  SlotHandler* home = mySlot.Get();
  // A card without a home slot or without a player cannot be dragged. The flag makes OnDrag and
  // OnEndDrag ignore the rest of the gesture, as none of the state below was set up.
  _refused = home == nullptr || home->currentPlayerID <= 0;
  if (_refused) return;
  SetTriggers();
  if (LineUpPositions) LineUpPositions->Show(home);
  itemDragged = GetObject().GetHandle();
  // Has to come after itemDragged is set and before the card changes parent: the slots read the
  // name of the card's parent, which a few lines later would be the drag panel instead of the
  // slot.
  core::EventDispatcher::OnSlotParentNameStored();
  core::EventDispatcher::OnAutoScrollLerpStopped();
  core::EventDispatcher::OnClosePopUp();
  // The card is moved to the "Dragger" object under its "Content" ancestor for the length of the
  // drag. If either is missing it stays under its slot, a case OnEndDrag checks for.
  engine::Object* content = GetObject().FindAncestor("Content");
  _panelParent = engine::Handle<engine::Object>(content ? content->Find("Dragger") : nullptr);
  if (_panelParent) GetObject().SetParent(_panelParent.Get(), true);
  Enable(itemCollider, true);
  Enable(headerTrigger, true);
  Enable(footerTrigger, true);
  // Marks the home slot as having given up its card while keeping its currentPlayerID, which the
  // drop rules and the line-up switch still need.
  home->currentPlayerInSlot.Reset();
  // The card lies under the pointer, so it must stop taking pointer hits for the slot beneath it
  // to receive the drop.
  if (engine::CanvasGroup* group = itemCanvas.Get()) group->blocksClicks = false;
  Enable(scrollScript, false);
  _dragging = true;
}

void DragHandler::OnDrag(engine::PointerEvent& e) {
  if (_refused) return;
  _dragging = true;
  // Placed at once as well, so that this frame's overlap tests see where the pointer is.
  engine::RectTransform::Of(GetObject()).SetWorldPosition({e.position.x, e.position.y, 0});
}

// Repeats the placement each frame because drag events may pause while the pointer rests, and the
// drag panel sits inside the content, which can scroll and carry the card along.
void DragHandler::Update() {
  if (!_dragging) return;
  const engine::Vec2 p = engine::Ui::PointerPosition();
  engine::RectTransform::Of(GetObject()).SetWorldPosition({p.x, p.y, 0});
}

void DragHandler::OnEndDrag(engine::PointerEvent& /*e*/) {
  // A refused drag changed nothing, so there is nothing to undo beyond resetting the flag for the
  // next gesture.
  if (_refused) {
    _refused = false;
    return;
  }
  SetTriggers();
  if (LineUpPositions) LineUpPositions->Hide();
  core::EventDispatcher::OnAutoScrollLerpStopped();
  itemDragged.Reset();
  _dragging = false;
  Enable(itemCollider, false);
  Enable(headerTrigger, false);
  Enable(footerTrigger, false);
  if (engine::CanvasGroup* group = itemCanvas.Get()) group->blocksClicks = true;
  Enable(scrollScript, true);
  SlotHandler* home = mySlot.Get();
  engine::Object* parent = GetObject().Parent();
  // No slot took the card if it is still on the drag panel, or if there was no panel and it never
  // left its home slot, whose currentPlayerInSlot is still empty. A slot that accepts a card fills
  // that field.
  const bool untaken =
      (_panelParent && parent == _panelParent.Get()) ||
      (home != nullptr && parent == &home->GetObject() && !home->currentPlayerInSlot);
  if (untaken && home != nullptr) {
    GetObject().SetParent(&home->GetObject(), true);
    PlaceAtCentre(GetObject());
    home->currentPlayerInSlot = engine::Handle<DragHandler>(this);
  } else if (parent != nullptr) {
    // The card now belongs to a slot. This also covers a drop on a slot that had no card, where
    // HandleExistingPlayer returns early and raises no slot change to update mySlot.
    if (auto* slot = parent->GetBehaviour<SlotHandler>())
      mySlot = engine::Handle<SlotHandler>(slot);
  }
}

// Position hints

void LineUpPositionsPrefab::OnCreate() {
  // Labels each marker from the number in its object name. Markers without a label are skipped.
  auto* view = ObjViewLineUpPositionsPrefab.Get();
  if (view == nullptr) return;
  for (const auto& marker : view->Positions) {
    engine::Object* m = marker.Get();
    if (m == nullptr) continue;
    auto* text = m->GetBehaviour<ObjViewLineUpPosition>();
    if (text == nullptr || !text->PositionName) continue;
    std::string number = m->Name();
    // Cuts the eight letters of "Position" out of the name, so "Position3" leaves "3" to be parsed
    // as the position number.
    const auto at = number.find("Position");
    if (at != std::string::npos) number.erase(at, 8);
    // The try block is inside the loop so that one badly named marker is logged and the others
    // still get their text.
    try {
      const auto key = GameRepository::Instance().GetPositionLanguageKey(
          core::utilities::Parse::IntParseFast(number));
      text->PositionName->SetText(core::links::Translate(key, true));
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("position hint: ") + e.what());
    }
  }
}

// Shows the block, then lights the markers for the positions the slot's player can take. Without a
// slot or a known player the block appears with no marker added. Markers lit earlier are not
// cleared here; Hide does that between drags.
void LineUpPositionsPrefab::Show(SlotHandler* homeSlot) {
  auto* view = ObjViewLineUpPositionsPrefab.Get();
  if (view == nullptr) return;
  Activate(view->LineUpBlock, true);
  if (homeSlot == nullptr) return;
  const auto player = PlayerRepository::Instance().GetPlayer(homeSlot->currentPlayerID, false);
  if (!player || !player->PlayerPositions) return;
  for (int position : player->PlayerPositions->Positions) ShowPosition(position);
}

void LineUpPositionsPrefab::ShowPosition(const ObjViewSlot& slot) {
  ShowPosition(slot.SlotPosition);
}

// Finds markers by exact name, so position 2 lights "Position2" but not "Position12". A number
// without a marker has no effect.
void LineUpPositionsPrefab::ShowPosition(int position) {
  auto* view = ObjViewLineUpPositionsPrefab.Get();
  if (view == nullptr) return;
  const std::string name = "Position" + std::to_string(position);
  for (const auto& marker : view->Positions)
    if (marker && marker->Name() == name) marker->SetActive(true);
}

void LineUpPositionsPrefab::Hide() {
  auto* view = ObjViewLineUpPositionsPrefab.Get();
  if (view == nullptr) return;
  Activate(view->LineUpBlock, false);
  for (const auto& marker : view->Positions) Activate(marker, false);
}

namespace {

// Returns an empty handle if the container, the template or its hints behaviour is missing.
// LineUpPositions tests its handles before use, so a screen can do without either panel.
engine::Handle<LineUpPositionsPrefab> MakeHints(const engine::Handle<engine::Object>& container,
                                                const engine::TemplateRef& source) {
  if (!container || !source) return {};
  engine::Object* panel = engine::Templates::Instantiate(source, container.Get());
  if (panel == nullptr) return {};
  auto* hints = panel->GetBehaviour<LineUpPositionsPrefab>();
  // Hidden at once so that nothing shows before the first drag, whatever state the template was
  // saved in.
  if (hints != nullptr) hints->Hide();
  return engine::Handle<LineUpPositionsPrefab>(hints);
}

}  // namespace

void LineUpPositions::LoadCourt(ObjViewGameOrder& holder) {
  _courtPrefab = MakeHints(holder.PlayerPositionsContainer, holder.PlayerPositionsPrefab);
}

void LineUpPositions::LoadBench(ObjViewGameOrder& holder) {
  _benchPrefab = MakeHints(holder.PlayerPositionsBenchContainer, holder.PlayerPositionsBenchPrefab);
}

void LineUpPositions::Load(ObjViewGameOrder& holder) {
  LoadCourt(holder);
  LoadBench(holder);
}

void LineUpPositions::Show(SlotHandler* homeSlot) {
  if (_courtPrefab) _courtPrefab->Show(homeSlot);
  if (_benchPrefab) _benchPrefab->Show(homeSlot);
}

void LineUpPositions::Hide() {
  if (_courtPrefab) _courtPrefab->Hide();
  if (_benchPrefab) _benchPrefab->Hide();
}

// Blocks

namespace {

// Takes a snapshot of the direct children; objects added later are not in the list. A null parent
// gives an empty list.
std::vector<engine::Handle<engine::Object>> ChildrenOf(const engine::Object* o) {
  std::vector<engine::Handle<engine::Object>> list;
  if (o == nullptr) return list;
  for (int i = 0; i < o->ChildCount(); ++i) list.push_back(o->GetChild(i)->GetHandle());
  return list;
}

void AddInfo(engine::Object* container, std::string_view text) {
  container->AddBehaviour<core::InfoButton>()->Load(text, std::nullopt,
                                                    core::InfoButton::TypePopup);
}

}  // namespace

void CourtTeam::OnCreate() {
  auto* view = ObjViewCourt.Get();
  if (view == nullptr) return;
  CourtSpotsList = ChildrenOf(view->CourtPanel.Get());
  // The two court buttons come as a pair: if either container is missing, neither is added.
  if (view->StartersInfoContainer && view->ChemistryInfoContainer) {
    AddInfo(view->StartersInfoContainer.Get(), "startersInfo");
    AddInfo(view->ChemistryInfoContainer.Get(), "chemicalInfo");
  }
}

void SubstitutesMenu::OnCreate() {
  auto* view = ObjViewBench.Get();
  if (view == nullptr) return;
  substitutesSlotsList = ChildrenOf(view->substitutesPanel.Get());
  if (view->InfoContainer) AddInfo(view->InfoContainer.Get(), "rotationsInfo");
}

// Measures the reserve panel from its slots, so it must run after they have been created;
// SetReserve calls it last.
void ReserveMenu::InitializeReserveView() {
  using Names = configs::ScrollsAndDrags::ReserveNames;
  reserveSlotsList.clear();
  for (const auto& child : ChildrenOf(&GetObject())) {
    const std::string& name = child->Name();
    if (name == Names::ReserveHeader || name == Names::ReserveOldPanel) continue;
    reserveSlotsList.push_back(child);
  }
  const int count = static_cast<int>(reserveSlotsList.size());
  // Rounds up to rows of five: 5 slots give 4 / 5 + 1 = 1 row, 6 give 2 and 12 give 3. Zero needs
  // its own case, because -1 / 5 truncates to 0 and would yield one row.
  _rows = count == 0 ? 0 : (count - 1) / 5 + 1;
  if (engine::Object* background = backgroundRect.Get()) {
    engine::RectTransform rect = engine::RectTransform::Of(*background);
    // Only the vertical offset depends on the row count; the horizontal one is read back and kept.
    const engine::Vec2 offset = rect.OffsetMin();
    rect.SetOffsetMin({offset.x, configs::ScrollsAndDrags::ExtraBottomSizePerRow * _rows -
                                     configs::ScrollsAndDrags::BottomSizeOffset});
  }
  // none_of is also true for an empty list, so a reserve without players hides the whole panel.
  const bool none = std::none_of(reserveSlotsList.begin(), reserveSlotsList.end(),
                                 [](const auto& slot) { return static_cast<bool>(slot); });
  if (none) GetObject().SetActive(false);
}

void ResetScrollPositionOnDisable::SetToTop() {
  if (engine::Object* o = scrollRectTR.Get())
    engine::RectTransform::Of(*o).SetAnchoredPosition({0, 0});
}

// The controller

void LineUp::Load(GameOrderView* view, ObjViewGameOrder* holder) {
  // Both lists are emptied first because SetGameOrder appends to them; a second Load would
  // otherwise keep entries of the previous line-up. The holder handle must be stored before
  // SetGameOrder, which dereferences it unchecked.
  SlotLineUList.clear();
  _objSlotsList.clear();
  _gameOrderView = engine::Handle<GameOrderView>(view);
  _objViewGameOrder = engine::Handle<ObjViewGameOrder>(holder);
  if (view != nullptr) ObjGameOrder = view->ObjGameOrder;
  if (holder == nullptr) {
    engine::LogError("line-up: the view has no element holder");
    return;
  }
  SetGameOrder();
  StartTeamRating();
  // Created after the slots have been started, yet in time for their cards: SetPlayer and
  // SetReserve wait a frame before AssignDragComponents copies this handle.
  _lineUpPositions = engine::Handle<LineUpPositions>(AddBehaviour<LineUpPositions>());
  _lineUpPositions->LoadCourt(*holder);
  _lineUpPositions->LoadBench(*holder);
}

void LineUp::SetGameOrder() {
  ObjViewGameOrder& holder = *_objViewGameOrder;
  SetLineShades();
  SetLineUpSlots(ObjGameOrder.Starters, GameRepository::Instance().GetLineUpStartersPositions(),
                 holder.CourtContainer.Get());
  SetLineUpSlots(ObjGameOrder.Bench1, GameRepository::Instance().GetLineUpBenchPositions(),
                 holder.BenchContainer.Get());
  StartRoutine(SetReserve());
}

// Draws one shade per starter position, with its name and colour, whether or not a player stands
// there. It runs before the court slots are made, so the shades come ahead of them among the
// container's children.
void LineUp::SetLineShades() {
  ObjViewGameOrder& holder = *_objViewGameOrder;
  engine::Object* container = holder.CourtContainer.Get();
  if (container == nullptr || !holder.PlayerShadowPrefab) return;
  GameRepository& game = GameRepository::Instance();
  for (const auto& place : game.GetLineUpStartersPositions()) {
    engine::Object* shade = engine::Templates::Instantiate(holder.PlayerShadowPrefab, container);
    if (shade == nullptr) continue;
    engine::RectTransform::Of(*shade).SetAnchoredPosition({place.Position.X, place.Position.Y});
    auto* view = shade->GetBehaviour<ObjViewShadow>();
    if (view == nullptr || !view->PositionText) continue;
    view->PositionText->SetText(game.GetPositionText(place.Slot));
    view->PositionText->color =
        core::utilities::ColorHelper::ToColor(game.GetPositionPositionBgColor(place.Slot));
  }
  engine::RunLayoutPass();
}

engine::Object* LineUp::NewSlot(engine::Object* parent) {
  ObjViewGameOrder& holder = *_objViewGameOrder;
  if (parent == nullptr || !holder.SlotLineUp) return nullptr;
  engine::Object* slot = engine::Templates::Instantiate(holder.SlotLineUp, parent);
  if (slot == nullptr) return nullptr;
  _objSlotsList.push_back(slot->GetHandle());
  return slot;
}

// Gives the slot its way back to this controller, without which UpdateLineUpInfo would leave the
// line-up untouched, and the number that the switch rules later read.
void LineUp::ConfigSlot(engine::Object& slot, int slotPosition) {
  if (auto* handler = slot.GetBehaviour<SlotHandler>())
    handler->LineUp = engine::Handle<LineUp>(this);
  if (auto* view = slot.GetBehaviour<ObjViewSlot>()) view->SlotPosition = slotPosition;
}

// Returns the first match or null. The pointer refers into the given vector and holds only while
// that vector is unchanged.
const LineUp::ObjLineUpPlayer* LineUp::GetPlayerByPosition(
    const std::vector<ObjLineUpPlayer>& entries, int slotPosition) {
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const ObjLineUpPlayer& e) { return e.Position == slotPosition; });
  return entry != entries.end() ? &*entry : nullptr;
}

// The position table decides which slots exist. An entry whose position is not in the table gets
// neither a slot nor a place in SlotLineUList.
void LineUp::SetLineUpSlots(const std::vector<ObjLineUpPlayer>& entries,
                            std::span<const repositories::gameOrder::SlotPlace> table,
                            engine::Object* container) {
  for (const auto& place : table) {
    engine::Object* slot = NewSlot(container);
    if (slot == nullptr) continue;
    ConfigSlot(*slot, place.Slot);
    engine::RectTransform rect = engine::RectTransform::Of(*slot);
    rect.SetSize({place.Size.X, place.Size.Y});
    rect.SetAnchoredPosition({place.Position.X, place.Position.Y});
    const ObjLineUpPlayer* entry = GetPlayerByPosition(entries, place.Slot);
    // A position without an entry keeps its bare slot: no player, no drag set-up and no line-up
    // entry.
    if (entry == nullptr) continue;
    SlotLineUList.push_back(*entry);
    // The slot is passed as a handle and the entry by value, since the routine resumes after this
    // loop's references are gone.
    StartRoutine(SetPlayer(slot->GetHandle(), *entry));
  }
  engine::RunLayoutPass();
}

// Gives an id of zero or below the empty figure. A failure is logged and returned as null, so one
// broken player does not stop the other slots; the callers then record player id 0.
engine::Object* LineUp::InstantiatePlayer(ObjViewSlot& slot, int id) {
  try {
    if (id <= 0) {
      return slot.GetObject().GetOrAddBehaviour<LoadPlayerEmpty>()->InstantiateEmptyPlayer(
          slot.PlayerContainer.Get());
    }
    return InstantiatePlayerById(slot, id);
  } catch (const std::exception& e) {
    engine::LogError(std::string("line-up: the figure of player ") + std::to_string(id) +
                     " could not be drawn: " + e.what());
    return nullptr;
  }
}

engine::Object* LineUp::InstantiatePlayerById(ObjViewSlot& slot, int id) {
  auto record = GameOrderRepository::Instance().GetPlayerById(id);
  if (!record) return nullptr;
  auto* loader = slot.GetObject().AddBehaviour<LoadPlayer>();
  LoadPlayer::ObjInstantiatePlayer parameters;
  parameters.PlayerContent = slot.PlayerContainer;
  parameters.ObjPlayer = std::make_shared<LoadPlayer::ObjPlayer>(*record);
  parameters.Position = slot.SlotPosition;
  parameters.ShowData = true;
  engine::Object* figure = loader->InstantiatePlayer(parameters);
  if (figure == nullptr) return nullptr;
  // The callback may run long after this method returns, when the slot or figure could be gone. It
  // therefore captures handles and checks them instead of keeping raw pointers.
  engine::Handle<LoadPlayer> loaderHandle(loader);
  engine::Handle<engine::Object> figureHandle(figure);
  engine::Handle<ObjViewSlot> slotHandle(&slot);
  loader->SetOpenPlayerCard(
      slot.PlayerContainer.Get(), *record,
      [loaderHandle, figureHandle, slotHandle](std::shared_ptr<LoadPlayer::ObjPlayer> player) {
        if (!loaderHandle || !figureHandle || !slotHandle || !player) return;
        loaderHandle->Load(figureHandle.Get(), *player, slotHandle->SlotPosition, true);
      });
  return figure;
}

// Wires a card to the screen it lives on. Parts that are missing leave their fields as they were,
// and contentTrans is set only for an object that has a rect transform.
void LineUp::AssignDragComponents(DragHandler& card) {
  ObjViewGameOrder* holder = _objViewGameOrder.Get();
  if (holder != nullptr) {
    card.headerTrigger = holder->HeaderScrollTrigger;
    card.footerTrigger = holder->FooterScrollTrigger;
    if (holder->LineUpContent && engine::RectTransform::Is(*holder->LineUpContent))
      card.contentTrans = holder->LineUpContent;
  }
  if (GameOrderView* view = _gameOrderView.Get())
    card.scrollScript = engine::Handle<engine::ScrollView>(view->LineUpScroll());
  card.LineUpPositions = _lineUpPositions;
}

engine::Routine LineUp::SetPlayer(engine::Handle<engine::Object> slot, ObjLineUpPlayer entry) {
  co_await engine::NextFrame{};
  // The slot may have been destroyed during the frame of waiting, so the handle is checked before
  // anything is drawn.
  if (!slot) co_return;
  auto* view = slot->GetBehaviour<ObjViewSlot>();
  auto* handler = slot->GetBehaviour<SlotHandler>();
  if (view == nullptr || handler == nullptr) co_return;
  engine::Object* figure = InstantiatePlayer(*view, entry.PlayerId);
  // An empty place or a failed figure ends up with no player, and OnBeginDrag refuses to drag such
  // a card.
  handler->currentPlayerID = figure != nullptr ? entry.PlayerId : 0;
  if (figure != nullptr && view->PlayerContainerTransform)
    figure->SetParent(view->PlayerContainerTransform.Get(), false);
  if (DragHandler* card = view->DragHandler.Get()) AssignDragComponents(*card);
  SetPlayerChemistry(*slot, entry.PlayerId, view->SlotPosition);
  CustomActionOverSlot(slot.Get(), entry);
}

// Checks against the starters of the loaded game order, not SlotLineUList, so later switches on
// screen do not affect the answer.
void LineUp::SetPlayerChemistry(engine::Object& slot, int id, int slotPosition) {
  if (GameOrderRepository::Instance().IsPlayerStarter(id, ObjGameOrder.Starters))
    slot.AddBehaviour<Chemistry>()->Load(&slot, id, slotPosition);
}

// Optional hook run at the end of each slot's set-up. Reserve slots pass an entry with position
// -1.
void LineUp::CustomActionOverSlot(engine::Object* slot, const ObjLineUpPlayer& entry) {
  if (_runOverSlot) _runOverSlot(slot, entry);
}

// Reserve players are deliberately not added to SlotLineUList: the switch rules tell line-up from
// reserve by whether a player is listed there.
void LineUp::SetupPlayerAndSlotReserve(int id, engine::Object* parent) {
  engine::Object* slot = NewSlot(parent);
  if (slot == nullptr) return;
  auto* view = slot->GetBehaviour<ObjViewSlot>();
  auto* handler = slot->GetBehaviour<SlotHandler>();
  if (view == nullptr || handler == nullptr) return;
  ConfigSlot(*slot, -1);
  engine::Object* figure = InstantiatePlayer(*view, id);
  handler->currentPlayerID = figure != nullptr ? id : 0;
  if (DragHandler* card = view->DragHandler.Get()) AssignDragComponents(*card);
  if (figure != nullptr && view->PlayerContainerTransform)
    figure->SetParent(view->PlayerContainerTransform.Get(), false);
  ObjLineUpPlayer entry;
  entry.PlayerId = id;
  entry.Position = -1;
  CustomActionOverSlot(slot, entry);
}

engine::Routine LineUp::SetReserve() {
  co_await engine::NextFrame{};
  ObjViewGameOrder* holder = _objViewGameOrder.Get();
  engine::Object* parent = holder ? holder->ReserveParent.Get() : nullptr;
  if (parent == nullptr) co_return;
  // The slots are built directly here rather than each in its own routine, so all of them exist
  // when InitializeReserveView counts the rows.
  for (int id : ObjGameOrder.Reserve) SetupPlayerAndSlotReserve(id, parent);
  if (auto* menu = parent->GetBehaviour<ReserveMenu>()) menu->InitializeReserveView();
}

void LineUp::StartTeamRating() {
  StartRoutine(LoadTeamRatingInfo());
}

engine::Routine LineUp::LoadTeamRatingInfo() {
  co_await engine::NextFrame{};
  ObjViewGameOrder* holder = _objViewGameOrder.Get();
  if (holder == nullptr) co_return;
  // A failed rating leaves the label as it was; the title and the completed loading step below
  // still follow, so the loading screen is not held up by it.
  try {
    const auto starters = GameOrderRepository::Instance().GetStarters(SlotLineUList);
    const int rating = repositories::team::TeamRepository::Instance().CalcRatingBetween(starters);
    if (holder->Rating) holder->Rating->SetText(std::to_string(rating));
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("line-up: no team rating: ") + e.what());
  }
  if (engine::Label* title = holder->LineUpAndRotations.Get()) {
    title->color = core::utilities::ColorHelper::ToColor(configs::Colors::Gold);
    title->SetText(core::links::Translate("starterPlayers", true));
  }
  core::Loading::AddStepCompleted();
}

// Starters are the entries numbered below StartersNum: with 5, positions 0 to 4 qualify and 5 does
// not. A position of -1 would pass too, which is one reason the switch rules keep that value out
// of the list.
std::vector<LineUp::ObjLineUpPlayer> LineUp::GetLineUpStarters() {
  const int starters = GameOrderRepository::Instance().GetStruct().StartersNum;
  std::vector<ObjLineUpPlayer> list;
  for (const auto& e : SlotLineUList)
    if (e.Position < starters) list.push_back(e);
  return list;
}

// Redraws the existing figures with the current data from PlayerRepository, in line-up and reserve
// slots alike. Slots are not rebuilt; those that are gone, empty or without a figure are skipped.
void LineUp::ReloadPlayers() {
  for (const auto& slot : _objSlotsList) {
    if (!slot) continue;
    auto* handler = slot->GetBehaviour<SlotHandler>();
    auto* view = slot->GetBehaviour<ObjViewSlot>();
    if (handler == nullptr || view == nullptr || handler->currentPlayerID <= 0) continue;
    engine::Object* figure = slot->FindDeepChild(configs::Prefabs::PlayerPrefab::Name);
    const auto player = PlayerRepository::Instance().GetPlayer(handler->currentPlayerID, false);
    if (figure == nullptr || !player) continue;
    // Caught per slot so that the remaining players are still refreshed.
    try {
      slot->GetOrAddBehaviour<LoadPlayer>()->Load(figure, *player, view->SlotPosition, true);
    } catch (const std::exception& e) {
      engine::LogError(std::string("line-up: reload failed: ") + e.what());
    }
  }
}

// Switch rules

bool LineUp::IsListed(int id) const {
  return std::any_of(SlotLineUList.begin(), SlotLineUList.end(),
                     [id](const ObjLineUpPlayer& e) { return e.PlayerId == id; });
}

// Never returns null: an unknown id throws, and SwapPlayers logs it. The pointer becomes invalid
// once SlotLineUList grows or loses entries.
LineUp::ObjLineUpPlayer* LineUp::FirstWith(int id) {
  auto it = std::find_if(SlotLineUList.begin(), SlotLineUList.end(),
                         [id](const ObjLineUpPlayer& e) { return e.PlayerId == id; });
  if (it == SlotLineUList.end())
    throw core::exceptions::MissingValueException("no line-up entry of player " +
                                                  std::to_string(id));
  return &*it;
}

// Picks one rule by whether each player is in SlotLineUList and whether the target is empty. Each
// rule ends by throwing LineUpSwitchPlayersDoneException, which is the normal finish and is caught
// without a message. Two reserve players match no rule, as trading them leaves the line-up
// unchanged.
void LineUp::SwapPlayers(SlotHandler& moved, SlotHandler& target) {
  const int m = moved.currentPlayerID;
  const int t = target.currentPlayerID;
  try {
    const bool mListed = IsListed(m);
    const bool tListed = IsListed(t);
    if (mListed && tListed) SwitchPlayers(m, t);
    if (mListed && !tListed && t <= 0) SwitchWithEmpty(moved, target);
    if (mListed && !tListed && t > 0) SwitchToReserve(m, t);
    if (!mListed && m > 0 && tListed) SwitchFromReserve(m, t);
    if (!mListed && m > 0 && !tListed && t <= 0) SwitchFromReserveWithEmpty(moved, target);
  } catch (const LineUpSwitchPlayersDoneException&) {
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("line-up: switch stopped: ") + e.what());
  } catch (...) {
    engine::LogWarning("line-up: switch stopped");
  }
}

// Trades positions and leaves the entries where they are in the list: player 7 at 2 and player 9
// at 6 become 7 at 6 and 9 at 2.
void LineUp::SwitchPlayers(int m, int t) {
  ObjLineUpPlayer* a = FirstWith(m);
  ObjLineUpPlayer* b = FirstWith(t);
  std::swap(a->Position, b->Position);
  throw LineUpSwitchPlayersDoneException();
}

namespace {
// A slot without a view yields -1 as well, so the callers treat it like a reserve slot.
int SlotNumberOf(const SlotHandler& slot) {
  const ObjViewSlot* view = slot.View();
  return view ? view->SlotPosition : -1;
}
}  // namespace

void LineUp::SwitchWithEmpty(SlotHandler& moved, SlotHandler& target) {
  // The id is saved first because the next line clears it on the slot, while the entry still has
  // to be found by it.
  const int m = moved.currentPlayerID;
  moved.currentPlayerID = 0;
  const int slot = SlotNumberOf(target);
  if (slot < 0) {
    // Onto an empty reserve slot: the player leaves the line-up rather than take slot -1.
    std::erase_if(SlotLineUList, [m](const ObjLineUpPlayer& e) { return e.PlayerId == m; });
  } else {
    FirstWith(m)->Position = slot;
  }
  throw LineUpSwitchPlayersDoneException();
}

// The entry keeps its position and changes its player: with 7 at position 3 dropped on reserve
// player 20, the entry becomes 20 at 3 and 7 is no longer listed.
void LineUp::SwitchToReserve(int m, int t) {
  FirstWith(m)->PlayerId = t;
  throw LineUpSwitchPlayersDoneException();
}

// The mirror case, a reserve player dropped on a listed one: the target's entry takes the moved
// player's id and keeps its position.
void LineUp::SwitchFromReserve(int m, int t) {
  FirstWith(t)->PlayerId = m;
  throw LineUpSwitchPlayersDoneException();
}

// The one rule that can lengthen the line-up: no entry exists for either side, so a new one is
// added for the target's slot number.
void LineUp::SwitchFromReserveWithEmpty(SlotHandler& moved, SlotHandler& target) {
  const int slot = SlotNumberOf(target);
  // A reserve player moved to another reserve slot stays out of the line-up.
  if (slot >= 0) {
    ObjLineUpPlayer entry;
    entry.PlayerId = moved.currentPlayerID;
    entry.Position = slot;
    SlotLineUList.push_back(entry);
  }
  throw LineUpSwitchPlayersDoneException();
}

}  // namespace Views::gameOrder

// These lines stand outside the namespace, so each class is written with its full path. The
// registered name is a separate string and does not follow when a class is renamed.
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewSlot, "Views.gameOrder.ObjViewSlot")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SlotHandler, "Views.gameOrder.SlotHandler")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::DragHandler, "Views.gameOrder.DragHandler")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewLineUpPosition,
                          "Views.gameOrder.ObjViewLineUpPosition")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewLineUpPositionsPrefab,
                          "Views.gameOrder.ObjViewLineUpPositionsPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::LineUpPositionsPrefab,
                          "Views.gameOrder.LineUpPositionsPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::LineUpPositions, "Views.gameOrder.LineUpPositions")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewShadow, "Views.gameOrder.ObjViewShadow")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewCourt, "Views.gameOrder.ObjViewCourt")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::CourtTeam, "Views.gameOrder.CourtTeam")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewBench, "Views.gameOrder.ObjViewBench")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SubstitutesMenu, "Views.gameOrder.SubstitutesMenu")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ReserveMenu, "Views.gameOrder.ReserveMenu")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ResetScrollPositionOnDisable,
                          "Views.gameOrder.ResetScrollPositionOnDisable")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::LineUp, "Views.gameOrder.LineUp")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewGameOrder, "Views.gameOrder.ObjViewGameOrder")
