#pragma once

#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/game_order_actions.h"
#include "game_order/views/game_order_view.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/view_base.h"

// The game-order screens: the club's default game order and the one kept for a league match.
// Opening builds the shared view, plugs in its save path, body builder and getter, and counts
// six loading steps: view, header and footer, line-up, chemistry, comparison hidden, rating.
namespace Views::gameOrder {

class GameOrder : public ::core::ViewBase {
 public:
  using ObjPost = Views::gameOrder::GameOrderView::ObjPost;

  static constexpr std::string_view Court = "Court";
  static constexpr std::string_view Bench1 = "Bench1";
  static constexpr std::string_view Bench2 = "Bench2";
  static constexpr std::string_view Reserve = "Reserve";
  static constexpr int LoadingSteps = 6;

  // Set in the screen's template: the per-match screen.
  bool GameOrderForMatch = false;
  // Where the view, the header and the footer are built.
  engine::Handle<engine::Object> Body;
  engine::Handle<engine::Object> HeaderParent;
  engine::Handle<engine::Object> FooterParent;
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;
  engine::Handle<Views::gameOrder::ObjViewGameOrder> ObjViewGameOrder;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, GameOrderForMatch, Body, HeaderParent, FooterParent)

  virtual void LoadTabLineUp();
  virtual void LoadLineUp();
  virtual void LoadViewGameOrder();
  void LoadTabTactics();
  static void AddStepCompleted();
  void LoadSaveDefaultLineUpBox(bool gameOrderSet);
  ObjPost GetGameOrderObjToPost();

 protected:
  // The open step.
  void OnCreate() override;
  // The new view, or none (logged, overlay closed).
  Views::gameOrder::GameOrderView* InstantiateView();
  engine::Routine LoadHeaderAndFooter();
  engine::Routine LoadChemistryInfo();
  engine::Routine DisableTeamsComparisonSection();
};

// No code opens it; it needs SchedulerCentralId set first.
class GameOrderForMatch : public GameOrder {
 public:
  static inline std::int32_t SchedulerCentralId = 0;
  static inline bool IsGameOrderSet = false;

  void LoadViewGameOrder() override;
  // Raises SchedulerCentralIdNotSetException for an id of 0 or -1, before any request.
  virtual repositories::gameOrder::objects::ObjGameOrder GetGameOrder();
  ObjPost GetGameOrderObject();
  static void CheckNotNull();
  void DisablePrimaryMenus();

 private:
  engine::Handle<Views::gameOrder::ObjViewGameOrder> _objViewGameOrder;
  repositories::gameOrder::GameOrderForMatchRepository _gameOrderForMatch;
};

class DefaultLineUpSaveButtonPrefab : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::gameOrder::SaveDefaultLineUp> SaveDefaultLineUp;

  void Setup();
  void DisableSaveButton();
};

// The roster table of the view: one row per roster player, characteristics then abilities.
class RosterPanel : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::gameOrder::ObjViewGameOrder> ObjViewGameOrder;
  engine::Handle<Views::tutorial::SendToFront> SendToFront;
  ENGINE_FIELDS(ObjViewGameOrder, SendToFront)

  static void LoadRosterTableInfo(engine::Object* table, const ::core::DynamicScroll::Rows& rows);
  static ::core::DynamicScroll::Rows RosterRows();

 protected:
  void OnCreate() override;
};

}  // namespace Views::gameOrder
