#pragma once

#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "game_order/server/posts.h"
#include "ui_kit/action_base.h"
#include "ui_kit/pop_ups.h"

// What runs after a drop on a slot, the slot redraw, the save-as-default box, the game-order tab
// buttons, the roster panel button and the team-ready information button.
namespace Views::gameOrder {

class GameOrderView;
class ObjViewGameOrder;
class LineUp;

// After every drop: save the game order and, without waiting for the answer, refresh the
// chemistry bar and the team rating.
class SwapPlayersDone : public core::SceneAgentBase {
 public:
  repositories::ServerConexion::request::posts::ObjPostSaveGameOrderForMatch ObjPostSaveGameOrder;
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;

  void Run();
  virtual void SaveGameOrder();
  // Nothing calls it.
  static void IfContainsSet(engine::Object* slot, const std::string& position, int& playerId);

 private:
  engine::Handle<Views::gameOrder::ObjViewGameOrder> _objViewGameOrder;
  engine::Handle<Views::gameOrder::LineUp> _lineUp;
};

class ObjViewSaveDefaultButton : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> SaveDefaultMessage;
  engine::Handle<engine::Object> LineupSavedMessage;
  engine::Handle<engine::Object> SaveActionButton;
  ENGINE_FIELDS(SaveDefaultMessage, LineupSavedMessage, SaveActionButton)
};

class SaveDefaultLineUp : public core::ActionBase {
 public:
  SaveDefaultLineUp() { SingleFlight = true; }
  void OnClickAction() override;
  void UpdateTextsAndHideButton();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Redraws a slot for the player now in it.
class SwapPlayers : public core::SceneAgentBase {
 public:
  void Swap(engine::Object* slot, int playerId);
};

class ShowGameOrder_LineUp : public core::ActionBase {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
  void UpdateCurrentTabStatus() override;
};

class ShowGameOrder_Tactics : public ShowGameOrder_LineUp {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
};

class ShowGameOrder_WarmUps : public ShowGameOrder_LineUp {};

class ShowRoster : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> PanelToShow;
  ENGINE_FIELDS(PanelToShow)

  void HandlePanel();
  void ShowPannel(bool show);
  void UpdateButtonVisuals(bool state);
  bool Shown() const { return _buttonState; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  bool _buttonState = false;
  engine::Handle<engine::Image> _buttonImage;
  engine::Handle<engine::Image> _arrowImage;
  engine::Handle<engine::Label> _buttonText;
};

class SetGameOrderForMatchInfo : public core::ActionBase {
 public:
  engine::Handle<engine::Object> LoadNextGame;
  void OnClickAction() override;

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

}  // namespace Views::gameOrder
