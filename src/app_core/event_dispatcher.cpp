/*
 * Empties the dispatcher's shared events one by one. A new event needs its own line here, or its
 * handlers outlive the reset.
 */
#include "app_core/event_dispatcher.h"

namespace core {

void EventDispatcher::ClearAll() {
  SlotChangeEvent.Clear();
  ParentNameSaveEvent.Clear();
  StopScrollLerpEvent.Clear();
  FinishScrollLerpEvent.Clear();
  GameOrderSavedEvent.Clear();
  BuildPopUpEvent.Clear();
  ClosePopUpEvent.Clear();
  TabChangeActionEvent.Clear();
  StopCounterActionEvent.Clear();
  OpenSideMenuEvent.Clear();
  SelectTacticEvent.Clear();
  ReclaimRewardEvent.Clear();
  RemoveButtonsTutorialEvent.Clear();
  AutoscrollTutorialEvent.Clear();
}

}  // namespace core
