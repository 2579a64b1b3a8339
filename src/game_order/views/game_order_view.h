#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "game_order/objects/obj_game_order.h"
#include "game_order/server/posts.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/scrolls/scroll_helpers.h"
#include "ui_kit/view_base.h"

namespace Views::gameOrder {

class LineUp;
class ObjViewScrollViewTactics;

class ObjViewCourt : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> CourtPanel;
  engine::Handle<engine::Object> StartersInfoContainer;
  engine::Handle<engine::Object> ChemistryInfoContainer;
  ENGINE_FIELDS(CourtPanel, StartersInfoContainer, ChemistryInfoContainer)
};

class CourtTeam : public core::SceneAgentBase {
 public:
  engine::Handle<Views::gameOrder::ObjViewCourt> ObjViewCourt;
  std::vector<engine::Handle<engine::Object>> CourtSpotsList;
  ENGINE_FIELDS(ObjViewCourt)

 protected:
  void OnCreate() override;
};

class ObjViewBench : public core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> substitutesPanel;
  engine::Handle<engine::Object> InfoContainer;
  ENGINE_FIELDS(substitutesPanel, InfoContainer)
};

class SubstitutesMenu : public engine::Behaviour {
 public:
  engine::Handle<Views::gameOrder::ObjViewBench> ObjViewBench;
  std::vector<engine::Handle<engine::Object>> substitutesSlotsList;
  ENGINE_FIELDS(ObjViewBench)

 protected:
  void OnCreate() override;
};

// The element holder of the game-order view.
class ObjViewGameOrder : public core::SceneAgentBase {
 public:
  // One slot template for court, bench and reserve slots.
  engine::TemplateRef SlotLineUp;
  engine::Handle<engine::Object> CourtContainer;
  engine::Handle<engine::Object> BenchContainer;
  engine::TemplateRef PlayerShadowPrefab;
  engine::Handle<engine::Object> PlayerPositionsContainer;
  engine::TemplateRef PlayerPositionsPrefab;
  engine::Handle<engine::Object> PlayerPositionsBenchContainer;
  engine::TemplateRef PlayerPositionsBenchPrefab;
  engine::Handle<CourtTeam> Court;
  engine::Handle<SubstitutesMenu> Bench1;
  engine::Handle<engine::Object> Reserve;
  engine::Handle<::Views::ProgressBar> ChemistryInfoProgressBar;
  engine::Handle<engine::Label> Rating;
  engine::Handle<engine::Label> LineUpAndRotations;
  engine::Handle<engine::Object> RosterContainer;
  engine::Handle<engine::Object> LineUpContent;
  engine::Handle<engine::Object> MenuPrimaryTab1;
  engine::Handle<engine::Object> MenuPrimaryTab2;
  engine::Handle<engine::Object> MenuPrimaryTab3;
  engine::Handle<engine::Object> TeamsComparison;
  engine::Handle<engine::TriggerArea> HeaderScrollTrigger;
  engine::Handle<engine::TriggerArea> FooterScrollTrigger;
  engine::Handle<core::AutoScrollArea> HeaderAutoScrollScript;
  engine::Handle<core::AutoScrollArea> FooterAutoScrollScript;
  engine::Handle<engine::Object> ReserveParent;
  ENGINE_FIELDS(SlotLineUp, CourtContainer, BenchContainer, PlayerShadowPrefab,
                PlayerPositionsContainer, PlayerPositionsPrefab, PlayerPositionsBenchContainer,
                PlayerPositionsBenchPrefab, Court, Bench1, Reserve, ChemistryInfoProgressBar,
                Rating, LineUpAndRotations, RosterContainer, LineUpContent, MenuPrimaryTab1,
                MenuPrimaryTab2, MenuPrimaryTab3, TeamsComparison, HeaderScrollTrigger,
                FooterScrollTrigger, HeaderAutoScrollScript, FooterAutoScrollScript, ReserveParent)
};

// The body of every game-order screen. The screen plugs in the save routine, the body builder
// and the game-order getter, then loads the line-up. TabLineUp carries the line-up list's
// scroll view, which the drag auto-scroll areas take.
class GameOrderView : public core::PrefabBase {
 public:
  using GameOrderRecord = repositories::gameOrder::objects::ObjGameOrder;
  using ObjLineUpPlayer = repositories::gameOrder::objects::ObjLineUpPlayer;
  using ObjPost = repositories::ServerConexion::request::posts::ObjPostSaveGameOrderForMatch;
  using Action = std::function<void()>;
  using SaveAction = std::function<void(const ObjPost&, Action)>;
  using SlotAction = std::function<void(engine::Object*, const ObjLineUpPlayer&)>;

  engine::Handle<Views::gameOrder::ObjViewGameOrder> ObjViewGameOrder;
  engine::Handle<engine::Object> TabLineUp;
  engine::Handle<engine::Object> TabTactics;
  engine::Handle<engine::Object> TabWarmUps;
  GameOrderRecord ObjGameOrder;
  engine::Handle<Views::gameOrder::LineUp> LineUp;
  ENGINE_FIELDS(ObjViewGameOrder, TabLineUp, TabTactics, TabWarmUps)

  // The last screen that sets it decides for every view.
  static void SetSaveAction(SaveAction save) { _saveAction = std::move(save); }
  void SetGetObjPost(std::function<ObjPost()> builder) { _getObjToPost = std::move(builder); }
  void SetGetGameOrder(std::function<GameOrderRecord()> getter);
  void SetSlotTasks(SlotAction action) { _runOverSlot = std::move(action); }
  void SetLineUp(Views::gameOrder::LineUp* lineUp);
  Views::gameOrder::LineUp* GetLineUp() const;

  // The default game order: saved by its own path, the body from the tab's working list, read
  // back from the store.
  void UseDefaultPaths();
  // The tab's working list split into starters (below `startersNum`) and bench (up to the
  // line-up's last slot), with this view's tactics; slots outside both are left out.
  GameOrderRecord WorkingOrder() const;
  static GameOrderRecord SplitLineUp(const std::vector<ObjLineUpPlayer>& list, int startersNum,
                                     int lineUpPositions);

  GameOrderRecord GetGameOrder();
  // `ObjGameOrder` = the getter's result. A record that does not read (a missing key, a failed
  // fetch) shows the error pop-up and turns saving off: a body built from the empty record would
  // wipe the club's line-up and shooters on the server.
  bool ReadGameOrder();
  bool GameOrderRead() const { return !_readFailed; }
  ObjPost GetObjToPost();
  // The completion runs after this save's answer, whatever saves were started after it. Sends
  // nothing while the shown record did not read.
  void SaveGameOrder(const ObjPost& body, Action completion);
  // After save number `save`: the order re-read from the store, unless a later save was sent.
  void RequestSaveOk(Action completion, std::uint64_t save);
  virtual void LoadLineUp();
  // The shooter panels, then the tactic rows and bars, of the tactics tab.
  void LoadTabTactics();
  // Screens without the tab menu (the match wizard) switch the two lists themselves.
  void ShowListTab(bool tactics);
  void LoadShooters();
  void LoadTactics();

  // The line-up tab's scroll view, if any.
  engine::ScrollView* LineUpScroll() const;
  Views::gameOrder::ObjViewScrollViewTactics* TacticsTab() const;

  // Names only the latest save's completion; each answer runs its own.
  static inline Action _callbackSave;

 private:
  static inline SaveAction _saveAction;
  std::function<ObjPost()> _getObjToPost;
  std::function<GameOrderRecord()> _getGameOrder;
  SlotAction _runOverSlot;
  bool _readFailed = false;
  std::uint64_t _savesSent = 0;
};

}  // namespace Views::gameOrder
