#pragma once

#include <memory>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/match_settings.h"

namespace Views::matchSettings {

class LoadMatchLineUpRival;

// The rival line-up controls of the line-up step.
class ObjViewLoadMatchLineUp : public core::ObjViewBase {
 public:
  engine::Handle<Actions::matchSettings::CloseRivalLineUp> CloseRivalLineUp;
  engine::Handle<Actions::matchSettings::ShowRivalLineUp> ShowRivalLineUp;
  engine::Handle<Views::matchSettings::LoadMatchLineUpRival> LoadMatchLineUpRival;
  engine::Handle<engine::Label> ShowLineUpRivalText;
  engine::Handle<engine::Label> ShowLineUpText;
  ENGINE_FIELDS(CloseRivalLineUp, ShowRivalLineUp, LoadMatchLineUpRival, ShowLineUpRivalText,
                ShowLineUpText)
};

// The line-up step: the match's own game order on the shared view. Edits only replace the body
// kept in ObjPostGameOrder; nothing is sent before the final button.
class LoadMatchLineUp : public LoadMatchBase {
 public:
  using ObjPost = Views::gameOrder::GameOrderView::ObjPost;
  using GameOrderRecord = Views::gameOrder::GameOrderView::GameOrderRecord;

  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;
  engine::Handle<Views::gameOrder::ObjViewGameOrder> ObjViewGameOrder;
  engine::Handle<Views::matchSettings::ObjViewLoadMatchLineUp> ObjViewLoadMatchLineUp;
  ENGINE_FIELDS_WITH_BASE(LoadMatchBase, GameOrderView, ObjViewGameOrder, ObjViewLoadMatchLineUp)

  static inline ObjPost ObjPostGameOrder;

  LoadTabMatchSettingsBase* LoadTab() override;
  // The step shows with the rival panel closed.
  void SetTabActive() override;
  void Load(std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> config);
  void SetSlotTasks(Views::gameOrder::GameOrderView::SlotAction task) {
    _runOverSlot = std::move(task);
  }
  ObjPost GetGameOrderObjToPost() const;
  static void SaveAction(const ObjPost& body, Views::gameOrder::GameOrderView::Action completion);
  GameOrderRecord GetGameOrder() const;
  // The configuration's own game order takes the view's line-up and tactics, so every holder of
  // the configuration (the rival step's conditions) sees the edits.
  void KeepInConfiguration();
  // Appends to the reserve, in roster order, every roster player neither starter nor bench nor
  // already listed.
  static void CompleteGameOrder(GameOrderRecord& gameOrder,
                                const std::vector<std::int32_t>& rosterIds);
  bool IsLoaded() const { return _isLoaded; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CloseRivalPanel();
  engine::Routine SetAutoScrollAreas();
  engine::Routine SetChemistry();

  std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig> _objChallengeConfig;
  bool _isLoaded = false;
  engine::Handle<engine::Object> _autoScrollHeader;
  engine::Handle<engine::Object> _autoScrollFooter;
  Views::gameOrder::GameOrderView::SlotAction _runOverSlot;
};

// The tactics step, on the line-up step's view.
class LoadMatchTactics : public LoadMatchBase {
 public:
  engine::Handle<Views::gameOrder::GameOrderView> GameOrderView;
  ENGINE_FIELDS_WITH_BASE(LoadMatchBase, GameOrderView)

  LoadTabMatchSettingsBase* LoadTab() override;
  void SetTabActive() override;
  void LoadTabTactics();
};

}  // namespace Views::matchSettings
