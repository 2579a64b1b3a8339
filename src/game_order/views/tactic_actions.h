#pragma once

#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "game_order/views/tactics.h"
#include "ui_kit/action_base.h"

// The picks of the tactics tab: a tactic box, the opener of a shooter's selector, a player row
// of that selector and the backdrop that closes it. Each pick changes the view's game order at
// once and saves it along the screen's save path.
namespace Views::gameOrder {

class GameOrderView;

class SaveTacticSelected : public ::core::ActionBase {
 public:
  SaveTacticSelected() { SingleFlight = true; }
  std::string TacticCode;
  std::string TypeChoosen;
  bool Selected = false;
  // This box's share of the bar totals, set by RecalculateStats.
  TacticStats Extra;
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;

  void SaveTactic();
  void SetTactic();
  void RefreshTactics();
  // The select-tactic event's handler: adds this box's share to the tab's totals.
  void SendStatsValues();
  void RecalculateStats();
  void ResetStatsExtraValues() { Extra = {}; }

 protected:
  void OnClickAction() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine MarkAndRefresh();
  ObjViewScrollViewTactics* Tab() const;
};

class ObjViewShooterSelector : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> Background;
  ENGINE_FIELDS(Background)
};

class ObjViewShooterPositionSelector : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> PositionBg;
  engine::Handle<engine::Label> PositionValue;
  engine::Handle<engine::Label> StandingValue;
  engine::Handle<engine::Label> InsideValue;
  engine::Handle<engine::Label> OutsideValue;
  engine::Handle<engine::Label> NameValue;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(PositionBg, PositionValue, StandingValue, InsideValue, OutsideValue, NameValue,
                ButtonContainer)
};

class ShowShooterSelector : public ::core::ActionBase {
 public:
  engine::Handle<engine::Object> ShootersContent;
  int ShooterKeyNumber = 0;
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;

  // Closes the open selector of every panel and greys the panels.
  void CloseAllPlayersSelector();
  void ShowContainer();

  engine::Object* Panel() const { return _showPopUp.Get(); }

 protected:
  void OnClickAction() override;

 private:
  void AddRow(engine::Object& panel, int slot, int playerId);

  engine::Handle<engine::Object> _showPopUp;
  engine::Handle<engine::Object> _background;
};

class SaveShooterSelected : public ::core::ActionBase {
 public:
  SaveShooterSelected() { SingleFlight = true; }
  engine::Handle<ShowShooterSelector> Selector;
  int PlayersId = 0;
  int ShooterKeyNumber = 0;
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;
  engine::Handle<engine::Object> Background;

  void RepairShooters();
  void SetShooter(int key, int playerId);
  void SaveShooter();
  void ReloadShooter();

 protected:
  void OnClickAction() override;
  void OnDestroy() override;
};

class CloseShooterSelector : public ::core::ActionBase {
 public:
  engine::Handle<ShowShooterSelector> Selector;

 protected:
  void OnClickAction() override;
};

}  // namespace Views::gameOrder
