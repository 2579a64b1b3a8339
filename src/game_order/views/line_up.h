/*
 * Ties the objects of a drag-and-drop line-up together through handles. A slot's ObjViewSlot names
 * its SlotHandler and the DragHandler of its card, the slot handler leads back to the LineUp
 * controller, and a card keeps its present and its previous slot. The switch rules work from the
 * ids held by two slot handlers and edit SlotLineUList, the state that a save later reads. One
 * card is under drag at a time, because the dragged object is a single static shared by all cards.
 * A rule signals success by throwing, so code that calls a rule directly has to expect that
 * exception.
 */
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app_core/exceptions/exceptions.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/events.h"
#include "engine/ui/widgets.h"
#include "game_order/objects/obj_game_order.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/views/game_order_view.h"

// The line-up tab: court, bench and reserve slots, each holding one draggable player card, and
// the working list of slot assignments that every drop changes by one of five switch rules.
namespace Views::gameOrder {

// Slots and cards refer to each other, so the handles below need these names before the classes
// are complete.
class DragHandler;
class SlotHandler;
class LineUpPositions;

// Raised by a switch rule once it has changed the list; ends the search.
class LineUpSwitchPlayersDoneException : public core::exceptions::ExceptionBase {
 public:
  LineUpSwitchPlayersDoneException() : ExceptionBase("LineUpSwitchPlayersDoneException") {}
};

// Holds references only: other code gets from a slot to its card and its handler through these
// handles.
class ObjViewSlot : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> PlayerContainer;
  engine::Handle<engine::Object> PlayerContainerTransform;
  // This member and the next carry the name of their type. Inside the class the plain name means
  // the member, which is why the type is written with its namespace.
  engine::Handle<Views::gameOrder::DragHandler> DragHandler;
  engine::Handle<Views::gameOrder::SlotHandler> SlotHandler;
  // -1 for a reserve slot, and until configured.
  int SlotPosition = -1;
  ENGINE_FIELDS(PlayerContainer, PlayerContainerTransform, DragHandler, SlotHandler, SlotPosition)
};

// Takes both the drop of a card and the contact of trigger areas. The switch rules go by the id
// kept here, so it has to be right before LineUp::SwapPlayers() is called.
class SlotHandler : public core::SceneAgentBase,
                    public engine::DropHandler,
                    public engine::TriggerHandler {
 public:
  static constexpr const char* _playerString = "gameorder-player";

  // Kept apart from the id below: LineUp::CleanSlots() zeroes the id and leaves this handle as it
  // is.
  engine::Handle<Views::gameOrder::DragHandler> currentPlayerInSlot;
  // 0 or less: empty.
  int currentPlayerID = 0;
  engine::Handle<Views::gameOrder::LineUp> LineUp;
  // An unset std::function throws std::bad_function_call when called, so test it first.
  std::function<void()> OnDropAction;
  ENGINE_FIELDS(currentPlayerID)

  void OnDrop(engine::PointerEvent& e) override;
  void OnTriggerStay(engine::TriggerArea& other) override;

  bool CheckAllConditions();
  void SetupPlayerInSlot();
  void UpdateLineUpInfo();
  void HandleExistingPlayer();
  // Redraws the slot from the figure of its current card; a card without one empties the slot.
  static void PlayerSwapped(SlotHandler& slot);
  void SlotUpdatingEvent();
  void AssignPlayer();
  void SlotNameStoring();
  void CheckEmptyBenchSlot();

  bool CheckItemInside() const { return _checkItemInside; }
  // Refers to the member itself; copy the text if it is needed after the slot changes or goes
  // away.
  const std::string& PlayerOrigin() const { return _playerOrigin; }
  // Looked up on the handler's own object at each call; null when that object carries no
  // ObjViewSlot.
  ObjViewSlot* View() const { return GetObject().GetBehaviour<ObjViewSlot>(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The same point as DragHandler::CenterPosition(), but a separate value: a change to one does
  // not reach the other.
  engine::Vec2 _centerPosition{50, -50};
  engine::Handle<Views::gameOrder::DragHandler> _currentDragHandler;
  bool _checkItemInside = false;
  std::string _playerOrigin;
};

// The three phases of a drag arrive as separate calls, so what the first one decides must be kept
// in members for the later ones.
class DragHandler : public core::SceneAgentBase,
                    public engine::BeginDragHandler,
                    public engine::PointerDragHandler,
                    public engine::EndDragHandler {
 public:
  // One for the whole program, not one per card, so a slot can find the object under drag without
  // knowing its card.
  static inline engine::Handle<engine::Object> itemDragged;

  engine::Handle<engine::Object> itemCurrentSlot;
  engine::Handle<engine::Object> itemPreviousSlot;
  engine::Handle<engine::TriggerArea> itemCollider;
  engine::Handle<engine::TriggerArea> headerTrigger;
  engine::Handle<engine::TriggerArea> footerTrigger;
  engine::Handle<engine::ScrollView> scrollScript;
  engine::Handle<SlotHandler> mySlot;
  engine::Handle<engine::CanvasGroup> itemCanvas;
  engine::Handle<engine::Object> contentTrans;
  engine::Handle<Views::gameOrder::LineUpPositions> LineUpPositions;
  ENGINE_FIELDS(itemCollider, itemCanvas)

  void OnBeginDrag(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  void OnEndDrag(engine::PointerEvent& e) override;
  void SetTriggers();

  bool Dragging() const { return _dragging; }
  static engine::Vec2 CenterPosition() { return {50, -50}; }

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  engine::Handle<engine::Object> _panelParent;
  bool _dragging = false;
  // A drag that did not start (an empty card) ends without any of the end-drag steps.
  bool _refused = false;
};

class ObjViewLineUpPosition : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> PositionName;
  ENGINE_FIELDS(PositionName)
};

class ObjViewLineUpPositionsPrefab : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> LineUpBlock;
  std::vector<engine::Handle<engine::Object>> Positions;
  ENGINE_FIELDS(LineUpBlock, Positions)
};

class LineUpPositionsPrefab : public core::SceneAgentBase {
 public:
  engine::Handle<Views::gameOrder::ObjViewLineUpPositionsPrefab> ObjViewLineUpPositionsPrefab;
  ENGINE_FIELDS(ObjViewLineUpPositionsPrefab)

  void Show(SlotHandler* homeSlot);
  void Hide();
  // The overloads take a slot or a bare number. A reserve slot carries -1, which is no court or
  // bench position.
  void ShowPosition(const ObjViewSlot& slot);
  void ShowPosition(int position);

 protected:
  void OnCreate() override;
};

class LineUpPositions : public core::SceneAgentBase {
 public:
  void LoadCourt(Views::gameOrder::ObjViewGameOrder& holder);
  void LoadBench(Views::gameOrder::ObjViewGameOrder& holder);
  void Load(Views::gameOrder::ObjViewGameOrder& holder);
  void Show(SlotHandler* homeSlot);
  void Hide();

 private:
  engine::Handle<LineUpPositionsPrefab> _courtPrefab;
  engine::Handle<LineUpPositionsPrefab> _benchPrefab;
};

class ObjViewShadow : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> PositionText;
  engine::Handle<engine::Object> RectTransform;
  ENGINE_FIELDS(PositionText, RectTransform)
};

class ReserveMenu : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> backgroundRect;
  std::vector<engine::Handle<engine::Object>> reserveSlotsList;
  ENGINE_FIELDS(backgroundRect)

  void InitializeReserveView();
  int Rows() const { return _rows; }

 private:
  // Can be changed only from inside this class; other code reads it through Rows().
  int _rows = 0;
};

// Resets on the way out, not on the way in, so the list already stands at the top when it is
// enabled again.
class ResetScrollPositionOnDisable : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> scrollRectTR;
  ENGINE_FIELDS(scrollRectTR)
  void SetToTop();

 protected:
  void OnDisable() override { SetToTop(); }
};

// The protected virtual methods are the points where a derived class can change how cards and the
// reserve are made, while the switch rules stay as they are.
class LineUp : public core::SceneAgentBase {
 public:
  using ObjLineUpPlayer = repositories::gameOrder::objects::ObjLineUpPlayer;
  using GameOrderRecord = repositories::gameOrder::objects::ObjGameOrder;

  GameOrderRecord ObjGameOrder;
  std::vector<ObjLineUpPlayer> SlotLineUList;

  void Load(GameOrderView* view, Views::gameOrder::ObjViewGameOrder* holder);
  // Gives the live list, not a copy. Adding or erasing entries through it can invalidate pointers
  // and references to entries held elsewhere.
  std::vector<ObjLineUpPlayer>& GetLineUpPlayers() { return SlotLineUList; }
  // Returned by value, so edits to the result do not reach the working list.
  std::vector<ObjLineUpPlayer> GetLineUpStarters();
  // The team rating one frame later.
  void StartTeamRating();
  void ReloadPlayers();
  void SetSlotTasks(GameOrderView::SlotAction action) { _runOverSlot = std::move(action); }
  // The switch rules on the slots' ids as they are now; every exception inside ends quietly.
  void SwapPlayers(SlotHandler& moved, SlotHandler& target);
  void SwitchPlayers(int m, int t);
  // The rules for an empty target take the handlers and not two numbers: an empty slot has an id
  // of 0 or less, which stands for no player.
  void SwitchWithEmpty(SlotHandler& moved, SlotHandler& target);
  void SwitchToReserve(int m, int t);
  void SwitchFromReserve(int m, int t);
  void SwitchFromReserveWithEmpty(SlotHandler& moved, SlotHandler& target);
  // Clears the id and nothing else. The card object, currentPlayerInSlot and the working list keep
  // their values, so the caller has to bring them into line.
  void CleanSlots(SlotHandler& slot) { slot.currentPlayerID = 0; }

  const std::vector<engine::Handle<engine::Object>>& Slots() const { return _objSlotsList; }
  // These accessors hand out raw pointers that are null while the handle is unset; test them
  // before use.
  Views::gameOrder::ObjViewGameOrder* Holder() const { return _objViewGameOrder.Get(); }
  GameOrderView* View() const { return _gameOrderView.Get(); }
  Views::gameOrder::LineUpPositions* Positions() const { return _lineUpPositions.Get(); }

 protected:
  // Both parameters are taken by value because a routine goes on after the call that started it; a
  // reference to the caller's entry could dangle after the first wait.
  virtual engine::Routine SetPlayer(engine::Handle<engine::Object> slot, ObjLineUpPlayer entry);
  virtual engine::Object* InstantiatePlayerById(ObjViewSlot& slot, int id);
  virtual engine::Routine SetReserve();
  engine::Routine LoadTeamRatingInfo();

 private:
  bool IsListed(int id) const;
  // The pointer lets the caller edit the entry in place. Do not keep it across an insertion or
  // removal in the vector it points into.
  ObjLineUpPlayer* FirstWith(int id);
  void SetGameOrder();
  void SetLineShades();
  // The span borrows the table of places without owning it, so the table must stay alive while it
  // is used.
  void SetLineUpSlots(const std::vector<ObjLineUpPlayer>& entries,
                      std::span<const repositories::gameOrder::SlotPlace> table,
                      engine::Object* container);
  engine::Object* NewSlot(engine::Object* parent);
  // The slot's handler answers to this controller; the slot stands for that number.
  void ConfigSlot(engine::Object& slot, int slotPosition);
  // The first entry for that slot number, none when there is none.
  static const ObjLineUpPlayer* GetPlayerByPosition(const std::vector<ObjLineUpPlayer>& entries,
                                                    int slotPosition);
  // A starter's slot shows his court chemistry.
  void SetPlayerChemistry(engine::Object& slot, int id, int slotPosition);
  void CustomActionOverSlot(engine::Object* slot, const ObjLineUpPlayer& entry);
  engine::Object* InstantiatePlayer(ObjViewSlot& slot, int id);
  void AssignDragComponents(DragHandler& card);
  void SetupPlayerAndSlotReserve(int id, engine::Object* parent);

  engine::Handle<Views::gameOrder::ObjViewGameOrder> _objViewGameOrder;
  engine::Handle<GameOrderView> _gameOrderView;
  GameOrderView::SlotAction _runOverSlot;
  engine::Handle<Views::gameOrder::LineUpPositions> _lineUpPositions;
  std::vector<engine::Handle<engine::Object>> _objSlotsList;
};

}  // namespace Views::gameOrder
