#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app_core/event_dispatcher.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "training/objects/warm_up_objects.h"
#include "training/views/warm_ups.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The creation box of a warm-up tile and the screen's info panel: a tap selects one more unit
// up to the kind's cap, shows the total price and one bar per statistic the kind improves; the
// create button orders the selected units. At most one tile's box is open at a time.
namespace Views::warmUps {

class ObjViewWarmUpInfoPanel : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Image> IconImage;
  engine::Handle<engine::Object> BonusBarsContainer;
  engine::Handle<engine::Object> MinHeightPanel;
  engine::Handle<engine::Label> WarmUpName;
  engine::Handle<engine::Label> CreatedAmount;
  engine::Handle<engine::Label> TotalAmount;
  engine::Handle<engine::Label> WarmUpTime;
  engine::Handle<engine::Label> WarmUpDescription;
  engine::Handle<Actions::gym::warmUps::ShowWarmUpDescriptionPanel> ShowWarmUpDescriptionAction;
  ENGINE_FIELDS(IconImage, BonusBarsContainer, MinHeightPanel, WarmUpName, CreatedAmount,
                TotalAmount, WarmUpTime, WarmUpDescription)
};

// One effect row ("WarmUpBonus").
class ObjViewWarmUpStateBar : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> StatNameDesc;
  engine::Handle<engine::Label> StatBaseValue;
  engine::Handle<engine::Label> StatExtraValue;
  ENGINE_FIELDS(StatNameDesc, StatBaseValue, StatExtraValue)
};

}  // namespace Views::warmUps

namespace Actions::gym::warmUps {

using repositories::trainings::objects::ObjWarmUp;

// A statistic a kind improves: the field name of ObjWarmUpStats and the value of one unit.
struct WarmUpEffect {
  std::string Name;
  std::int32_t Value = 0;
};

// The tile action of an available kind.
class ShowWarmUpDescriptionPanel : public core::ActionBase {
 public:
  repositories::trainings::objects::ObjWarmUp ObjWarmUp;

  // The non-zero effects of a kind, in the field order of its statistics.
  static std::vector<WarmUpEffect> Effects(const repositories::trainings::objects::ObjWarmUp& k);
  // The text key of a statistic's label; Stamina and Fitness have no row in the label table and
  // use their own keys.
  static std::string LabelKey(const std::string& statistic);
  // "+12": an effect for `selected` units.
  static std::string ExtraText(std::int32_t value, std::int32_t selected) {
    return "+" + std::to_string(value * selected);
  }

  virtual void Load();
  virtual void HideCreationPanel();
  virtual void UpdateReferencedWarmUpAndCloseOld();
  virtual void ShowCreationPanel();
  // Selected count one lower, every bar with it.
  void RemoveAmountFromBar();

  std::int32_t Selected() const { return _selected; }
  std::int32_t OwnedAndProducing() const { return _ownedAndProducing; }
  // Units that may still be selected: the cap less what is owned and produced.
  static std::int32_t Room(const repositories::trainings::objects::ObjWarmUp& kind);
  Views::warmUps::ObjViewGymWarmUp* Tile() const { return _tile.Get(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClickAction() override;

  void References();
  void Fill();
  void ShowInfoPanel();
  // The panel grows with its bars down to the production queue; past that the bars scroll in
  // their body.
  void ResizeInfoPanel();
  static engine::Object* BarsBody(Views::warmUps::ObjViewWarmUpInfoPanel& info);
  // From the panel's top down to the queue (or the text in its place).
  static float RoomAbove(Views::warmUps::ObjViewWarmUpInfoPanel& info);
  static float BodyHeight(engine::Object& bars, float room);
  void DestroyBars();
  void UpdateBars();
  // The tile's own drawing layer that takes taps (while its box is open).
  void LiftTile(bool on);
  void OnOpenSideMenu();

  engine::Handle<Views::warmUps::ObjViewGymWarmUp> _tile;
  engine::Handle<Views::warmUps::ObjViewWarmUpInfoPanel> _infoPanel;
  std::vector<WarmUpEffect> _effects;
  std::int32_t _selected = 0;
  std::int32_t _maximum = 0;
  std::int32_t _barsCreated = 0;
  std::int32_t _ownedAndProducing = 0;
  bool _loaded = false;
  bool _lifted = false;
  core::Delegate<> _sideMenu;
};

// The tile action of a locked kind: only the info panel, with no units and no bars.
class ShowWarmUpDescriptionPanelLocked : public ShowWarmUpDescriptionPanel {
 public:
  void Load() override;
  void HideCreationPanel() override;
  void UpdateReferencedWarmUpAndCloseOld() override;
  void ShowCreationPanel() override;

 protected:
  void OnClickAction() override;
};

// The create button of an open box: orders the units the box shows.
class CreateWarmUp : public core::ActionBase {
 public:
  CreateWarmUp() { SingleFlight = true; }
  engine::Handle<Views::warmUps::ObjViewGymWarmUp> Tile;

 protected:
  void Start() override;
  void OnClickAction() override;
};

// The minus button of a tile.
class RemoveCreatingWarmUp : public core::ActionBase {
 public:
  engine::Handle<ShowWarmUpDescriptionPanel> ShowWarmUpPanelAction;
  engine::Handle<Views::warmUps::ObjViewGymWarmUp> ObjViewWarmUp;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ShowWarmUpPanelAction, ObjViewWarmUp)

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::gym::warmUps
