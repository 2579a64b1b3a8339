/*
 * Declares the views, sides, hire blocks and button actions of the condition panel. Conditions
 * passes one player record to three sides derived from ConditionBase, which share the drawing and
 * hiring flow and override what differs. Each side fills its LoadTreatmentBlock with callbacks,
 * and the block keeps the order and reports previews back through them. A side must be loaded
 * before its buttons are used, because loading sets the condition, the type and the callbacks they
 * rely on.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "market/objects/obj_selling.h"
#include "team/objects/obj_player.h"
#include "training/repositories/condition_items_repository.h"
#include "ui_kit/action_base.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

namespace core::buttons {
// Declared only, since this header merely holds handles to them.
class CustomButton;
class CustomButtonIcon;
}  // namespace core::buttons

// The condition panel of the player card: injuries, morale and rests, each with its hire block
// where taps add items to an order, a preview shows the effect and the order is applied.
namespace Views::playerCard::helpers {

using repositories::conditionItems::objects::ObjConditionsToHire;
using repositories::players::objects::ObjPlayer;
using repositories::playersMarket::objects::ObjCondition;
using repositories::playersMarket::objects::ObjPlayerConditions;
using ObjPlayerPtr = std::shared_ptr<ObjPlayer>;

// What a side is loaded with, kept by the side so that it can reload itself and its neighbours.
struct ObjLoadConditions {
  // Shared with the hire block; the sides dereference it, so it must not be null.
  ObjPlayerPtr ObjPlayer;
  // Called with the player after an application; may be empty.
  std::function<void(ObjPlayerPtr)> ReloadPlayer;
};

// Declared early because the view below holds a handle to the block, while the block is defined
// after the sides.
class LoadTreatmentBlock;
class ConditionBase;

class ObjViewConditionBase : public ::core::ObjViewBase {
 public:
  // The tap area; loading puts a HireCondition on it.
  engine::Handle<engine::Object> ActionBlock;
  // The state in words, such as the morale word or the days of injury.
  engine::Handle<engine::Label> ActionText;
  // The overlay that greys the side out; active means no treatment is needed or another side is
  // being hired for.
  engine::Handle<engine::Object> Disabled;
  engine::Handle<engine::Label> TreatmentText;
  // The type is written with its namespace because the member has the same name.
  engine::Handle<helpers::LoadTreatmentBlock> LoadTreatmentBlock;
  // The hire blocks hidden together before one is opened.
  std::vector<engine::Handle<engine::Object>> AllTreatments;
  // The objects of the sides. Each is asked for its view when a block opens and for its
  // ConditionBase when one closes; entries with neither are skipped.
  std::vector<engine::Handle<engine::Object>> AllHires;
  ENGINE_FIELDS(ActionBlock, ActionText, Disabled, TreatmentText, LoadTreatmentBlock, AllTreatments,
                AllHires)
};

// Adds no elements, but gives Injuries a type of its own to look for.
class ObjViewConditionInjury : public ObjViewConditionBase {};

class ObjViewConditionMorale : public ObjViewConditionBase {
 public:
  // Source images, found by the name of their object; DrawArrow copies the sprite of one into
  // Arrow.
  std::vector<engine::Handle<engine::Image>> Arrows;
  engine::Handle<engine::Image> Arrow;
  // Names the base so that its fields are kept along with the two added here.
  ENGINE_FIELDS_WITH_BASE(ObjViewConditionBase, Arrows, Arrow)
};

class ObjViewConditionRest : public ObjViewConditionBase {
 public:
  engine::Handle<::Views::ProgressBar> ProgressBar;
  ENGINE_FIELDS_WITH_BASE(ObjViewConditionBase, ProgressBar)
};

class ObjViewTreatmentBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> TreatmentText;
  // Empty holders; the block adds the button behaviours to them when it loads.
  engine::Handle<engine::Object> CloseButtonContainer, ShowVideoBtnContainer, ApplyBtnContainer;
  ENGINE_FIELDS(TreatmentText, CloseButtonContainer, ShowVideoBtnContainer, ApplyBtnContainer)
};

class ObjViewConditions : public ::core::ObjViewBase {
 public:
  // The objects that carry the three sides, not the sides themselves.
  engine::Handle<engine::Object> Injuries, Morales, Rests;
  ENGINE_FIELDS(Injuries, Morales, Rests)
};

// One side.
class ConditionBase : public ::core::SceneAgentBase {
 public:
  // The side's elements, taken by SetCondition.
  engine::Handle<ObjViewConditionBase> ObjViewConditionToWork;
  // The condition as loaded. Previews are drawn without being stored here, so HideButtons can
  // return to it.
  repositories::playersMarket::objects::ObjCondition ObjCondition;
  // Adds one tap's items to an order; set by AddCondition and copied into the block.
  std::function<void(ObjConditionsToHire&)> UpdateHiredConditions;
  // Empty until the first Load; SetCondition and AddCondition read it unchecked.
  std::optional<helpers::ObjLoadConditions> ObjLoadConditions;
  // "injuries", "morales" or "rests"; the block compares these exact texts to pick the stock and
  // the pop-up.
  std::string ConditionType;

  // May be called again at any time to redraw from the record; an order already in the block is
  // kept.
  void Load(const helpers::ObjLoadConditions& input);
  // The drawing of a condition, real or previewed.
  void CheckCondition(const repositories::playersMarket::objects::ObjCondition& condition);
  // Opens this side's hire block without ordering anything; HireTreatment does that.
  void ShowButtons();
  // Closes the block and reloads the sides; the order itself is cleared by the block's
  // ResetTreatments.
  void HideButtons();
  void HireTreatment();
  // The greyed-out overlay hidden (a side to treat) or shown.
  void EnableCondition();
  void DisableCondition();
  // Hides the hire blocks of every side.
  void HideApplyTreatments();
  // The same limit as in CheckCondition: 1 item left needs treatment, 0 or fewer does not.
  static bool NeedsTreatment(const repositories::playersMarket::objects::ObjCondition& c) {
    return c.StrikeItemsToComplete > 0;
  }
  // The side's elements: ObjViewConditionToWork, or the holder on this object before a load.
  ObjViewConditionBase* View() const;

 protected:
  // Must set ObjViewConditionToWork, ConditionType and ObjCondition, on which the rest of Load
  // builds.
  virtual void SetCondition() = 0;
  virtual std::string GetConditionNeededString(
      const repositories::playersMarket::objects::ObjCondition& c) = 0;
  virtual std::string GetConditionNotNeededString() = 0;
  // The sprite name of the icon on the block's apply button.
  virtual std::string_view GetApplyIcon() const = 0;
  // Must set UpdateHiredConditions, including the player's id in the order.
  virtual void AddCondition() = 0;
  // Extra drawing for a side, called for real conditions and previews alike; does nothing unless
  // overridden.
  virtual void TreatmentNeededActions(const repositories::playersMarket::objects::ObjCondition&) {}
  virtual void TreatmentNotNeededActions(
      const repositories::playersMarket::objects::ObjCondition&) {}
  void DescribeHire(std::string_view key);
  void ExplainNeeded(std::string_view key);

 private:
  void TreatmentNeeded(const repositories::playersMarket::objects::ObjCondition& c);
  void TreatmentNotNeeded(const repositories::playersMarket::objects::ObjCondition& c);
  void LoadApplyButtons();
  void ShowButtonsToApply();
};

// Shows the days of injury and orders items in fives.
class Injuries : public ConditionBase {
 public:
  // "Injury: <color=#EFB662>4 days</color>" ("day" below 2).
  static std::string InjuryText(std::int32_t quantity);

 protected:
  void SetCondition() override;
  std::string GetConditionNeededString(
      const repositories::playersMarket::objects::ObjCondition& c) override;
  std::string GetConditionNotNeededString() override;
  std::string_view GetApplyIcon() const override { return "IconTreatments"; }
  void AddCondition() override;
  void TreatmentNeededActions(const repositories::playersMarket::objects::ObjCondition&) override;
  void TreatmentNotNeededActions(
      const repositories::playersMarket::objects::ObjCondition&) override;
};

// Shows the morale as a word and an arrow, and orders items one by one.
class Morales : public ConditionBase {
 public:
  // "veryBad", "bad", "good", "veryGood" or "perfect" by quantity.
  static std::string_view MoraleWordKey(std::int32_t quantity);

 protected:
  void SetCondition() override;
  std::string GetConditionNeededString(
      const repositories::playersMarket::objects::ObjCondition& c) override;
  std::string GetConditionNotNeededString() override;
  std::string_view GetApplyIcon() const override { return "IconMoral"; }
  void AddCondition() override;
  void TreatmentNeededActions(const repositories::playersMarket::objects::ObjCondition&) override;
  void TreatmentNotNeededActions(
      const repositories::playersMarket::objects::ObjCondition&) override;

 private:
  void DrawArrow(std::string_view name);
};

// Shows the rest as a bar instead of words, and orders items one by one.
class Rests : public ConditionBase {
 public:
  // What the rest bar shows, out of 100.
  static std::int32_t BarValue(std::int32_t quantity) { return quantity < 100 ? quantity : 100; }

 protected:
  void SetCondition() override;
  std::string GetConditionNeededString(
      const repositories::playersMarket::objects::ObjCondition& c) override;
  std::string GetConditionNotNeededString() override;
  std::string_view GetApplyIcon() const override { return "IconEnergy"; }
  void AddCondition() override;
  void TreatmentNeededActions(const repositories::playersMarket::objects::ObjCondition&) override;
  void TreatmentNotNeededActions(
      const repositories::playersMarket::objects::ObjCondition&) override;

 private:
  void SetProgressBar(const repositories::playersMarket::objects::ObjCondition& c);
};

// The entry point of the panel, which passes the same input to each side.
class Conditions : public ::core::SceneAgentBase {
 public:
  engine::Handle<helpers::ObjViewConditions> ObjViewConditions;
  ENGINE_FIELDS(ObjViewConditions)
  void Load(const ObjLoadConditions& input);
  void LoadInjuries(const ObjLoadConditions& input);
  void LoadMorales(const ObjLoadConditions& input);
  void LoadRests(const ObjLoadConditions& input);
};

// The hire block of one side.
class LoadTreatmentBlock : public ::core::SceneAgentBase {
 public:
  engine::Handle<helpers::ObjViewTreatmentBlock> ObjViewTreatmentBlock;
  ENGINE_FIELDS(ObjViewTreatmentBlock)

  std::function<void(const repositories::playersMarket::objects::ObjCondition&)> CheckCondition;
  // Returns the panel to the loaded state, both on closing and after an application.
  std::function<void()> CloseHireBlockAction;
  std::function<void(ObjConditionsToHire&)> UpdateHiredConditions;
  std::string ConditionType;
  std::string ApplyIcon;
  std::function<void(ObjPlayerPtr)> ReloadPlayer;
  // The record the sides are drawn from; an application writes its new conditions into it.
  ObjPlayerPtr Player;

  // Sets the base for previews and builds the buttons. ConditionType and the callbacks must be
  // assigned before the call.
  void Load(const repositories::playersMarket::objects::ObjCondition& condition);
  // The block's description of what the side's items do.
  void SetDescriptionText(const std::string& text);
  // The preview of n items: Quantity + (int)(n x ItemEffect), strike - n.
  static repositories::playersMarket::objects::ObjCondition Preview(
      const repositories::playersMarket::objects::ObjCondition& c, std::int32_t items);
  // Adds one tap to the order and refreshes the button, the video offer, the preview and the apply
  // action.
  void UploadHireTreatments();
  void ResetTreatments();
  void CheckVideoRewardAvailable();
  // Compares the stock of this block's kind with the ordered count, not with what the treatment
  // still needs.
  bool HasEnoughTreatments() const;
  void ApplyTrainingOk(const ObjPlayerConditions& conditions);
  // The free item's application: as any other, plus the video's own loading step.
  void ApplyTrainingAftervideoRequestOk(const ObjPlayerConditions& conditions);
  // Applies one free item at once, without a tap on the apply button.
  void VideoRewardRequestOk();
  std::string GetHireButtonText() const;
  std::int32_t TreatmentsToHire() const { return _treatmentToHire; }
  const ObjConditionsToHire& Order() const { return _objPlayerConditions; }

 private:
  // The order, made once per block.
  void CreateObjToHire();
  // To be called after each change of the order, because the button's action holds a copy.
  void SetApplyAction();
  void ShowVideo();
  void UploadCondition();
  // Handles, empty until Load has found the matching container; code using them checks first.
  engine::Handle<core::buttons::CustomButtonIcon> _applyTrButtonIcon;
  engine::Handle<core::buttons::CustomButton> _showVideoTrButtonIcon;
  // The sum of the order's three counts as of the last tap; the free item does not change it.
  std::int32_t _treatmentToHire = 0;
  // The loaded condition from which each preview starts.
  repositories::playersMarket::objects::ObjCondition _objCondition;
  ObjConditionsToHire _objPlayerConditions;
  // Set by the first load and not cleared by ResetTreatments, which zeroes the counts in place.
  bool _created = false;
};

}  // namespace Views::playerCard::helpers

namespace Actions::playerCard {

// The tap on a side: opens its block and adds the first or next items.
class HireCondition : public core::ActionBase {
 public:
  std::function<void()> ShowButtons;
  std::function<void()> HireTreatment;

 protected:
  void OnClickAction() override;
};

// The tap on the block's close button, which also discards the order.
class CloseHireBlock : public core::ActionBase {
 public:
  std::function<void()> CloseHireBlockAction;
  std::function<void()> ResetTreatmentsToHire;

 protected:
  void OnClickAction() override;
};

class ApplyHiredConditionsToPlayer : public core::ActionBase {
 public:
  using Conditions = repositories::playersMarket::objects::ObjPlayerConditions;
  // The order to send; its PlayersId also serves to find the player when the roster has to be
  // read.
  repositories::conditionItems::objects::ObjConditionsToHire ObjPlayerConditions;
  // Copied when Apply starts, so it must be set before that.
  std::function<void(const Conditions&)> CallbackOk;
  std::function<void()> CallbackKo;

  // POST of the order; the new condition triple to CallbackOk (read from the reloaded roster
  // when the answer names none).
  void Apply();
  // Calls ok when the reloaded roster holds conditions for the player; otherwise ok is not called.
  static void ReadAppliedFromRoster(std::int32_t playerId,
                                    std::function<void(const Conditions&)> ok);

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::playerCard
