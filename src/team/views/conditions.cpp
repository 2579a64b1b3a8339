/*
 * Draws the three condition sides of a player card and runs the hiring of items for them. Loading
 * a side copies the player's condition, draws it and hands callbacks to its hire block. A tap then
 * adds items to the block's order, and the block sends a computed preview back through the same
 * drawing code. Applying the order posts it, writes the returned conditions into the shared player
 * record and reloads the sides from that record. Callbacks between sides, blocks and buttons hold
 * handles and look the target up when called, so a target that is gone is skipped.
 */
#include "team/views/conditions.h"

#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/video_reward_repository.h"
#include "season/next_match/condition_actions.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_repository.h"
#include "team/server/loaders.h"
#include "team/views/label_text.h"
#include "team/views/morale_arrow.h"
#include "training/repositories/condition_items_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::playerCard::helpers {

using core::links::Translate;
using Cond = repositories::playersMarket::objects::ObjCondition;

namespace {

// A handle that resolves to nothing is skipped, so optional elements may be left unassigned in a
// view.
void Show(engine::Handle<engine::Object>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Before the first load ObjViewConditionToWork is empty. The fallback matters for calls that reach
// a side before its SetCondition has run.
ObjViewConditionBase* ConditionBase::View() const {
  if (ObjViewConditionBase* view = ObjViewConditionToWork.Get()) return view;
  return GetBehaviour<ObjViewConditionBase>();
}

// The order of the steps matters. SetCondition fills ObjCondition and ConditionType, which the
// later steps read, and AddCondition must come before LoadApplyButtons, which copies
// UpdateHiredConditions into the block. The input is stored first because SetCondition and
// AddCondition dereference it.
void ConditionBase::Load(const helpers::ObjLoadConditions& input) {
  ObjLoadConditions = input;
  SetCondition();
  AddCondition();
  CheckCondition(ObjCondition);
  LoadApplyButtons();
  ShowButtonsToApply();
}

// Writes inside the hire block, whereas ExplainNeeded writes on the side itself. Without a view or
// a block nothing is written.
void ConditionBase::DescribeHire(std::string_view key) {
  ObjViewConditionBase* view = View();
  if (auto* block = view != nullptr ? view->LoadTreatmentBlock.Get() : nullptr)
    block->SetDescriptionText(Translate(key));
}

void ConditionBase::ExplainNeeded(std::string_view key) {
  if (ObjViewConditionBase* view = View())
    Views::team::WriteLabel(view->TreatmentText, Translate(key));
}

// The number of items still to complete decides, not the quantity. With 4 left, a preview of 5
// items gives 4 - 5 = -1 and is drawn as not needed; a preview of 3 leaves 1 and is drawn as
// needed.
void ConditionBase::CheckCondition(const Cond& condition) {
  if (condition.StrikeItemsToComplete <= 0)
    TreatmentNotNeeded(condition);
  else
    TreatmentNeeded(condition);
}

// Ends with the overlay shown, so a finished preview greys the side just as a condition that needs
// nothing does.
void ConditionBase::TreatmentNotNeeded(const Cond& c) {
  ObjViewConditionBase* view = View();
  if (view == nullptr) return;
  Views::team::WriteLabel(view->ActionText, GetConditionNotNeededString());
  TreatmentNotNeededActions(c);
  DisableCondition();
}

void ConditionBase::TreatmentNeeded(const Cond& c) {
  ObjViewConditionBase* view = View();
  if (view == nullptr) return;
  TreatmentNeededActions(c);
  Views::team::WriteLabel(view->ActionText, GetConditionNeededString(c));
  EnableCondition();
}

void ConditionBase::EnableCondition() {
  if (ObjViewConditionBase* view = View()) Show(view->Disabled, false);
}

void ConditionBase::DisableCondition() {
  if (ObjViewConditionBase* view = View()) Show(view->Disabled, true);
}

// AllTreatments belongs to this side's view, so the blocks that get hidden are those listed there.
void ConditionBase::HideApplyTreatments() {
  if (ObjViewConditionBase* view = View())
    for (auto& block : view->AllTreatments) Show(block, false);
}

// Hands the block what it needs to work without knowing its side's class. The fields are set
// before block->Load, because Load reads ConditionType for the video and the stock check, and
// ApplyIcon for the button.
void ConditionBase::LoadApplyButtons() {
  ObjViewConditionBase* view = View();
  LoadTreatmentBlock* block = view != nullptr ? view->LoadTreatmentBlock.Get() : nullptr;
  if (block == nullptr) return;
  // The block keeps these callbacks, so they carry a handle rather than a bare pointer to the
  // side.
  engine::Handle<ConditionBase> self(this);
  block->ConditionType = ConditionType;
  block->CheckCondition = [self](const Cond& c) {
    if (ConditionBase* side = self.Get()) side->CheckCondition(c);
  };
  block->CloseHireBlockAction = [self] {
    if (ConditionBase* side = self.Get()) side->HideButtons();
  };
  block->UpdateHiredConditions = UpdateHiredConditions;
  block->ReloadPlayer = ObjLoadConditions->ReloadPlayer;
  // The pointer is shared, not the record copied: what ApplyTrainingOk writes into Player is what
  // SetCondition reads on the next load.
  block->Player = ObjLoadConditions->ObjPlayer;
  block->ApplyIcon = std::string(GetApplyIcon());
  block->Load(ObjCondition);
}

void ConditionBase::ShowButtonsToApply() {
  ObjViewConditionBase* view = View();
  engine::Object* area = view != nullptr ? view->ActionBlock.Get() : nullptr;
  if (area == nullptr) return;
  // Get-or-add keeps a single HireCondition on the area however often the side is loaded; a reload
  // just replaces its two callbacks.
  auto* hire = area->GetOrAddBehaviour<Actions::playerCard::HireCondition>();
  engine::Handle<ConditionBase> self(this);
  hire->ShowButtons = [self] {
    if (ConditionBase* side = self.Get()) side->ShowButtons();
  };
  hire->HireTreatment = [self] {
    if (ConditionBase* side = self.Get()) side->HireTreatment();
  };
}

// Opens this side's block and greys the others. The blocks are hidden first, so one left open by
// another side goes away before this one is shown.
void ConditionBase::ShowButtons() {
  ObjViewConditionBase* view = View();
  if (view == nullptr) return;
  HideApplyTreatments();
  if (auto* block = view->LoadTreatmentBlock.Get()) block->GetObject().SetActive(true);
  for (auto& side : view->AllHires) {
    auto* other =
        side.Get() != nullptr ? side.Get()->GetBehaviour<ObjViewConditionBase>() : nullptr;
    if (other != nullptr) Show(other->Disabled, true);
  }
  // Comes after the loop because AllHires may list this side too; its own overlay has to end up
  // hidden.
  EnableCondition();
}

// Drops the preview by drawing the loaded condition again, then reloads the listed sides from the
// player record. After an application that record already holds the new conditions, so this is
// also how they reach the screen.
void ConditionBase::HideButtons() {
  CheckCondition(ObjCondition);
  ObjViewConditionBase* view = View();
  if (view == nullptr || !ObjLoadConditions) return;
  HideApplyTreatments();
  // A copy, since Load assigns ObjLoadConditions on each side it reaches, and this side can be one
  // of them.
  const helpers::ObjLoadConditions input = *ObjLoadConditions;
  for (auto& side : view->AllHires) {
    auto* other = side.Get() != nullptr ? side.Get()->GetBehaviour<ConditionBase>() : nullptr;
    if (other != nullptr) other->Load(input);
  }
}

// One call is one tap's worth of items; the block asks UpdateHiredConditions how many that is.
void ConditionBase::HireTreatment() {
  ObjViewConditionBase* view = View();
  if (auto* block = view != nullptr ? view->LoadTreatmentBlock.Get() : nullptr)
    block->UploadHireTreatments();
}

// Quantities of 1 and below take the singular, so 1 gives "1 day" and 2 gives "2 days". The colour
// tags are part of the text and need a label that reads rich text.
std::string Injuries::InjuryText(std::int32_t quantity) {
  return Translate("injury") + ": <color=#EFB662>" + std::to_string(quantity) + " " +
         Translate(quantity < 2 ? "day" : "days", false) + "</color>";
}

// Needs ObjLoadConditions with a player in it, which Load and Conditions::Load see to.
// ObjCondition is a copy, so a later change of the record shows after another load. A player
// without conditions gets a default one.
void Injuries::SetCondition() {
  ObjViewConditionToWork = GetBehaviour<ObjViewConditionInjury>();
  ConditionType = "injuries";
  const auto& player = *ObjLoadConditions->ObjPlayer;
  ObjCondition = player.Condition ? player.Condition->Injuries : Cond{};
  DescribeHire("useInjuriesPacks");
}

std::string Injuries::GetConditionNeededString(const Cond& c) {
  return InjuryText(c.Quantity);
}

std::string Injuries::GetConditionNotNeededString() {
  return Translate("fit");
}

// One tap orders 5 injury items, so two taps give 10. The id is captured by value, which ties the
// order to the player loaded at this moment, and it is written again on each tap.
void Injuries::AddCondition() {
  const std::int32_t id = ObjLoadConditions->ObjPlayer->PlayersId;
  UpdateHiredConditions = [id](ObjConditionsToHire& order) {
    order.PlayersId = id;
    order.Injuries += 5;
  };
}

void Injuries::TreatmentNeededActions(const Cond&) {
  ExplainNeeded("improveInjuries");
}

void Injuries::TreatmentNotNeededActions(const Cond&) {
  ExplainNeeded("improveInjuriesNotNeeded");
}

// Each limit belongs to the better word: 24 is "veryBad", 25 is "bad", 74 is "good", 75 and 99 are
// "veryGood", and 100 or more is "perfect".
std::string_view Morales::MoraleWordKey(std::int32_t quantity) {
  if (quantity < 25) return "veryBad";
  if (quantity < 50) return "bad";
  if (quantity < 75) return "good";
  if (quantity < 100) return "veryGood";
  return "perfect";
}

// The same steps as for injuries, with the morale view, whose arrows DrawArrow uses. The type text
// must match the one compared in the hire block.
void Morales::SetCondition() {
  ObjViewConditionToWork = GetBehaviour<ObjViewConditionMorale>();
  ConditionType = "morales";
  const auto& player = *ObjLoadConditions->ObjPlayer;
  ObjCondition = player.Condition ? player.Condition->Morales : Cond{};
  DescribeHire("useMoralesPacks");
}

std::string Morales::GetConditionNeededString(const Cond& c) {
  return Translate(MoraleWordKey(c.Quantity));
}

// The word is fixed whatever the quantity, in step with the fixed arrow in
// TreatmentNotNeededActions.
std::string Morales::GetConditionNotNeededString() {
  return Translate("perfect");
}

// One item per tap, unlike the five of an injury tap.
void Morales::AddCondition() {
  const std::int32_t id = ObjLoadConditions->ObjPlayer->PlayersId;
  UpdateHiredConditions = [id](ObjConditionsToHire& order) {
    order.PlayersId = id;
    order.Morales += 1;
  };
}

// Takes the sprite from the image in Arrows whose object bears the given name. Renaming such an
// object in the scene breaks the match: the error is logged and the arrow keeps its former sprite.
// Empty entries are passed over.
void Morales::DrawArrow(std::string_view name) {
  auto* view = GetBehaviour<ObjViewConditionMorale>();
  if (view == nullptr) return;
  engine::Image* arrow = view->Arrow.Get();
  if (arrow == nullptr) return;
  for (auto& sprite : view->Arrows) {
    engine::Image* source = sprite.Get();
    if (source != nullptr && source->GetObject().Name() == name) {
      arrow->sprite = source->sprite;
      return;
    }
  }
  engine::LogError("condition panel: no morale arrow " + std::string(name));
}

// Runs for previews as well, so the arrow turns while items are being added.
void Morales::TreatmentNeededActions(const Cond& c) {
  ExplainNeeded("improveMorales");
  DrawArrow(Views::team::MoraleArrow::ArrowName(c.Quantity));
}

void Morales::TreatmentNotNeededActions(const Cond&) {
  ExplainNeeded("improveMoralesNotNeeded");
  DrawArrow("ArrowPerfect");
}

// Takes the rest view, which holds the bar that SetProgressBar fills.
void Rests::SetCondition() {
  ObjViewConditionToWork = GetBehaviour<ObjViewConditionRest>();
  ConditionType = "rests";
  const auto& player = *ObjLoadConditions->ObjPlayer;
  ObjCondition = player.Condition ? player.Condition->Rests : Cond{};
  DescribeHire("useRestsPacks");
}

std::string Rests::GetConditionNeededString(const Cond&) {
  return "";
}

std::string Rests::GetConditionNotNeededString() {
  return "";
}

// Adds one rest item per tap and leaves the other two counts of the order as they are.
void Rests::AddCondition() {
  const std::int32_t id = ObjLoadConditions->ObjPlayer->PlayersId;
  UpdateHiredConditions = [id](ObjConditionsToHire& order) {
    order.PlayersId = id;
    order.Rests += 1;
  };
}

// Called for both outcomes, so the bar follows the quantity whether or not treatment is needed.
void Rests::SetProgressBar(const Cond& c) {
  auto* view = GetBehaviour<ObjViewConditionRest>();
  auto* bar = view != nullptr ? view->ProgressBar.Get() : nullptr;
  if (bar == nullptr) return;
  // BarValue caps the top end and sets no floor: 130 is passed as 100, 99 as 99.
  bar->LoadWithGradient(BarValue(c.Quantity),
                        configs::Colors::ProgressBarsColors::ConditionBarColors, 100, true);
}

void Rests::TreatmentNeededActions(const Cond& c) {
  ExplainNeeded("improveRests");
  SetProgressBar(c);
}

void Rests::TreatmentNotNeededActions(const Cond& c) {
  ExplainNeeded("improveRestsNotNeeded");
  SetProgressBar(c);
}

// The player is checked here because the sides dereference it without a check of their own.
void Conditions::Load(const ObjLoadConditions& input) {
  if (ObjViewConditions.Get() == nullptr || input.ObjPlayer == nullptr) return;
  LoadInjuries(input);
  LoadMorales(input);
  LoadRests(input);
}

namespace {

// Asks for the base class, so one helper serves the three kinds of side. A missing object or one
// without a side is skipped, and the other sides still load.
void LoadSide(engine::Handle<engine::Object>& side, const ObjLoadConditions& input) {
  auto* condition = side.Get() != nullptr ? side.Get()->GetBehaviour<ConditionBase>() : nullptr;
  if (condition != nullptr) condition->Load(input);
}

}  // namespace

// Can be called alone to load one side, but then the caller must supply a player, as the check in
// Load is not repeated.
void Conditions::LoadInjuries(const ObjLoadConditions& input) {
  if (auto* view = ObjViewConditions.Get()) LoadSide(view->Injuries, input);
}

void Conditions::LoadMorales(const ObjLoadConditions& input) {
  if (auto* view = ObjViewConditions.Get()) LoadSide(view->Morales, input);
}

void Conditions::LoadRests(const ObjLoadConditions& input) {
  if (auto* view = ObjViewConditions.Get()) LoadSide(view->Rests, input);
}

// The product is cut towards zero after the multiplication, not per item. With a quantity of 40,
// an effect of 2.5 and 8 items left, 3 items give 40 + 7 = 47 and leave 5. With an effect of 0.5,
// one item adds 0 and two add 1.
Cond LoadTreatmentBlock::Preview(const Cond& c, std::int32_t items) {
  Cond p;
  p.Quantity = c.Quantity + static_cast<std::int32_t>(static_cast<float>(items) * c.ItemEffect);
  p.ItemEffect = c.ItemEffect;
  p.StrikeItemsToComplete = c.StrikeItemsToComplete - items;
  return p;
}

std::string LoadTreatmentBlock::GetHireButtonText() const {
  return Translate("hire") + ": " + std::to_string(_treatmentToHire);
}

// A block is loaded again whenever its side is. The flag keeps such a reload from wiping an order
// in progress.
void LoadTreatmentBlock::CreateObjToHire() {
  if (_created) return;
  _objPlayerConditions = ObjConditionsToHire{};
  _created = true;
}

void LoadTreatmentBlock::SetDescriptionText(const std::string& text) {
  if (auto* view = ObjViewTreatmentBlock.Get()) Views::team::WriteLabel(view->TreatmentText, text);
}

// Prepares the block's three buttons and may run many times; get-or-add reuses the button
// behaviours. A missing container drops its own button and leaves the others working. The
// condition is kept even without a view, as the base for later previews.
void LoadTreatmentBlock::Load(const Cond& condition) {
  CreateObjToHire();
  _objCondition = condition;
  auto* view = ObjViewTreatmentBlock.Get();
  if (view == nullptr) return;
  if (engine::Object* host = view->ApplyBtnContainer.Get()) {
    auto* apply = host->GetOrAddBehaviour<core::buttons::CustomButtonIcon>();
    apply->SetIcon("sprites/SpriteWarmups", ApplyIcon);
    apply->Load(GetHireButtonText(), configs::Colors::GreenBtn, false);
    // Must be stored before SetApplyAction, which finds the button through this handle.
    _applyTrButtonIcon = apply;
    SetApplyAction();
  }
  if (engine::Object* host = view->CloseButtonContainer.Get()) {
    auto* close = host->GetOrAddBehaviour<core::buttons::CustomButton>();
    close->Load("X", configs::Colors::Red, false);
    auto* action = close->SetAction<Actions::playerCard::CloseHireBlock>();
    engine::Handle<LoadTreatmentBlock> self(this);
    // Looks up the block's CloseHireBlockAction at the tap, so a callback assigned after this
    // point is the one that runs.
    action->CloseHireBlockAction = [self] {
      if (LoadTreatmentBlock* block = self.Get(); block && block->CloseHireBlockAction)
        block->CloseHireBlockAction();
    };
    action->ResetTreatmentsToHire = [self] {
      if (LoadTreatmentBlock* block = self.Get()) block->ResetTreatments();
    };
  }
  if (engine::Object* host = view->ShowVideoBtnContainer.Get()) {
    auto* video = host->GetOrAddBehaviour<core::buttons::CustomButton>();
    video->Load("free", configs::Colors::Blue, true);
    auto* action = video->SetAction<Actions::rewards::ShowVideoForReward>();
    action->Type = ConditionType;
    action->EnableLoading = true;
    engine::Handle<LoadTreatmentBlock> self(this);
    // Runs once the video's reward request succeeds, and orders the free item.
    action->CallbackOk = [self] {
      if (LoadTreatmentBlock* block = self.Get()) block->VideoRewardRequestOk();
    };
    // Stored before the check below, which returns at once while the handle is empty.
    _showVideoTrButtonIcon = video;
    CheckVideoRewardAvailable();
  }
}

// Readiness can change between calls, so it is asked again on each load and after a reward. The
// result sets both the access to the action and the colour: blue when a video is ready, grey when
// not.
void LoadTreatmentBlock::CheckVideoRewardAvailable() {
  auto* video = _showVideoTrButtonIcon.Get();
  if (video == nullptr) return;
  auto* action = video->GetObject().GetBehaviour<Actions::rewards::ShowVideoForReward>();
  if (action == nullptr) return;
  const bool ready = repositories::videoReward::VideoRewardRepository::Instance().IsReadyToShow();
  core::UiHelper::ConfigButtonAccess<Actions::rewards::ShowWarningNoMoreVideosAvailable>(
      *action, ready, false);
  video->Load("free", ready ? configs::Colors::Blue : configs::Colors::GrayBtn, true);
}

// Handles one tap. The order changes first, then the count, because the button text, the preview
// and the stock check all read the new count. For morale the first tap gives "1" on the button and
// the second "2"; for injuries they give "5" and "10".
void LoadTreatmentBlock::UploadHireTreatments() {
  if (UpdateHiredConditions) UpdateHiredConditions(_objPlayerConditions);
  // UpdateHiredConditions adds to its own side's count, so the sum of the three is the number of
  // items of this block's kind.
  _treatmentToHire =
      _objPlayerConditions.Injuries + _objPlayerConditions.Morales + _objPlayerConditions.Rests;
  if (auto* apply = _applyTrButtonIcon.Get())
    apply->Load(GetHireButtonText(), configs::Colors::GreenBtn, false);
  ShowVideo();
  UploadCondition();
  // Has to follow the change of the order, since the apply action receives a copy of it.
  SetApplyAction();
}

// The free video stays on offer while fewer than 2 items are ordered. One morale tap gives 1 and
// keeps it; one injury tap gives 5 and hides it.
void LoadTreatmentBlock::ShowVideo() {
  auto* view = ObjViewTreatmentBlock.Get();
  if (view != nullptr) Show(view->ShowVideoBtnContainer, _treatmentToHire < 2);
}

// Computes from the loaded condition with the total count, not from the last preview, so effects
// and rounding do not pile up from tap to tap.
void LoadTreatmentBlock::UploadCondition() {
  if (CheckCondition) CheckCondition(Preview(_objCondition, _treatmentToHire));
}

// Equality is enough: 5 items in stock cover an order of 5 but not one of 10. An empty order
// passes with a stock of 0, and an unknown ConditionType fails.
bool LoadTreatmentBlock::HasEnoughTreatments() const {
  using repositories::conditionItems::ConditionItemsRepository;
  auto& items = ConditionItemsRepository::Instance();
  std::int32_t stock = 0;
  if (ConditionType == "injuries")
    stock = items.GetInjuries().TotalItems;
  else if (ConditionType == "morales")
    stock = items.GetMorale().TotalItems;
  else if (ConditionType == "rests")
    stock = items.GetRests().TotalItems;
  else
    return false;
  return stock >= _treatmentToHire;
}

// Decides what a tap on the apply button does. With 3 morale items in stock, orders up to 3 carry
// the application; the fourth tap swaps it for the pop-up.
void LoadTreatmentBlock::SetApplyAction() {
  auto* apply = _applyTrButtonIcon.Get();
  if (apply == nullptr) return;
  namespace tooFew = Actions::regularSeason::conditions;
  // The choice can flip between calls, so the four possible actions are taken off first; otherwise
  // an earlier one could stay beside the new one.
  apply->RemoveAction<Actions::playerCard::ApplyHiredConditionsToPlayer>();
  apply->RemoveAction<tooFew::ShowPopUpNotEnoughInjuries>();
  apply->RemoveAction<tooFew::ShowPopUpNotEnoughMorales>();
  apply->RemoveAction<tooFew::ShowPopUpNotEnoughRests>();
  if (!HasEnoughTreatments()) {
    ::core::ActionBase* offer = nullptr;
    if (ConditionType == "injuries")
      offer = apply->SetAction<tooFew::ShowPopUpNotEnoughInjuries>();
    else if (ConditionType == "morales")
      offer = apply->SetAction<tooFew::ShowPopUpNotEnoughMorales>();
    else if (ConditionType == "rests")
      offer = apply->SetAction<tooFew::ShowPopUpNotEnoughRests>();
    if (offer != nullptr) offer->EnableLoading = true;
    return;
  }
  auto* action = apply->SetAction<Actions::playerCard::ApplyHiredConditionsToPlayer>();
  // A copy of the order as it stands now; later taps reach the action through another
  // SetApplyAction.
  action->ObjPlayerConditions = _objPlayerConditions;
  action->EnableLoading = true;
  engine::Handle<LoadTreatmentBlock> self(this);
  action->CallbackOk = [self](const ObjPlayerConditions& conditions) {
    if (LoadTreatmentBlock* block = self.Get()) block->ApplyTrainingOk(conditions);
  };
}

// Finishes an application, whether its conditions came in the answer or from the reloaded roster.
void LoadTreatmentBlock::ApplyTrainingOk(const ObjPlayerConditions& conditions) {
  // The record the sides were loaded with: redrawing them below reads the new conditions.
  if (Player != nullptr) Player->Condition = conditions;
  repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataRosterRepository>()
      ->GetFromServer(false);
  // The cast gives null for no header or one that cannot reload, and the update is then skipped.
  if (auto* header = dynamic_cast<core::ReloadableHeader*>(core::links::CurrentHeader()))
    header->UpdateHeader();
  // Kept apart because closing reloads the side, which assigns Player anew.
  const auto player = Player;
  // Leads to HideButtons, so the sides are redrawn here, after the record was changed above.
  if (CloseHireBlockAction) CloseHireBlockAction();
  ResetTreatments();
  if (ReloadPlayer && player != nullptr) ReloadPlayer(player);
  core::Loading::AddStepCompleted();
}

// Clears the counts but leaves PlayersId, which the next tap writes again.
void LoadTreatmentBlock::ResetTreatments() {
  _treatmentToHire = 0;
  _objPlayerConditions.Injuries = 0;
  _objPlayerConditions.Morales = 0;
  _objPlayerConditions.Rests = 0;
}

// Replaces the order with exactly one item of this side's kind, dropping what taps had added: for
// "morales" the counts become 0, 1, 0. PlayersId is not set here, so it must stand from an earlier
// tap.
void LoadTreatmentBlock::VideoRewardRequestOk() {
  CheckVideoRewardAvailable();
  _objPlayerConditions.Injuries = ConditionType == "injuries" ? 1 : 0;
  _objPlayerConditions.Morales = ConditionType == "morales" ? 1 : 0;
  _objPlayerConditions.Rests = ConditionType == "rests" ? 1 : 0;
  // A temporary action on the block's own object, separate from the apply button's, because its
  // success callback completes one more loading step.
  auto* apply = GetObject().AddBehaviour<Actions::playerCard::ApplyHiredConditionsToPlayer>();
  apply->ObjPlayerConditions = _objPlayerConditions;
  engine::Handle<LoadTreatmentBlock> self(this);
  apply->CallbackOk = [self](const ObjPlayerConditions& conditions) {
    if (LoadTreatmentBlock* block = self.Get()) block->ApplyTrainingAftervideoRequestOk(conditions);
  };
  apply->Apply();
  // The action is dropped without waiting for the answer; Apply has already copied the success
  // callback it needs.
  engine::Destroy(apply);
}

void LoadTreatmentBlock::ApplyTrainingAftervideoRequestOk(const ObjPlayerConditions& conditions) {
  ApplyTrainingOk(conditions);
  core::Loading::AddStepCompleted();
}

}  // namespace Views::playerCard::helpers

namespace Actions::playerCard {

// ShowButtons must run first. It hides this side's overlay, while HireTreatment may show it again
// when the preview completes the treatment; the other way round that result would be lost.
void HireCondition::OnClickAction() {
  if (ShowButtons) ShowButtons();
  if (HireTreatment) HireTreatment();
}

void CloseHireBlock::OnClickAction() {
  if (CloseHireBlockAction) CloseHireBlockAction();
  if (ResetTreatmentsToHire) ResetTreatmentsToHire();
}

void ApplyHiredConditionsToPlayer::OnClickAction() {
  Apply();
}

// Called by a tap and directly by VideoRewardRequestOk, so it must not depend on a click having
// happened.
void ApplyHiredConditionsToPlayer::Apply() {
  // Callback and id are copied into the answer's lambda, because this action may be destroyed
  // before the answer arrives.
  auto ok = CallbackOk;
  const std::int32_t playerId = ObjPlayerConditions.PlayersId;
  repositories::conditionItems::ConditionItemsRepository::Instance().ApplyItemsToPlayer(
      ObjPlayerConditions,
      [ok, playerId](const std::optional<Conditions>& conditions) {
        // An empty value here means the request went through but its answer held no conditions,
        // which is why it is not treated as a failure.
        if (conditions) {
          if (ok) ok(*conditions);
          return;
        }
        engine::LogWarning("condition items: the answer is not a condition triple");
        ReadAppliedFromRoster(playerId, ok);
      },
      CallbackKo);
}

// Static and working on its arguments alone, since the action that started it may be gone by the
// time the roster arrives.
void ApplyHiredConditionsToPlayer::ReadAppliedFromRoster(
    std::int32_t playerId, std::function<void(const Conditions&)> ok) {
  // The server spent the items all the same: the roster and the header come again, and the
  // player's conditions in the new roster finish the application as its answer would have.
  auto updateHeader = [] {
    if (auto* header = dynamic_cast<core::ReloadableHeader*>(core::links::CurrentHeader()))
      header->UpdateHeader();
  };
  auto reload = repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataRosterRepository>();
  reload->SetActionOnOk([ok = std::move(ok), playerId, updateHeader] {
    std::optional<repositories::players::objects::ObjPlayer> player;
    // A player that cannot be read is logged and then handled like a missing one, so the overlay
    // below is still closed.
    try {
      player = repositories::team::PlayerRepository::Instance().GetPlayer(playerId, false);
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("condition items: the player does not read: ") + e.what());
    }
    // The callback updates the header and completes the loading step itself, hence the early
    // return.
    if (player && player->Condition && ok) {
      ok(*player->Condition);
      return;
    }
    // Nobody else will finish the loading in this case, so the header is refreshed and the overlay
    // closed here.
    updateHeader();
    core::LoadingOverlayPrefab::Close();
  });
  // The items may be spent even when the roster does not load, so the header is refreshed here
  // too.
  reload->SetActionOnKo(updateHeader);
  reload->GetFromServer(false);
}

}  // namespace Actions::playerCard

// ConditionBase is not among these because it has pure virtual methods and cannot be created; its
// three concrete sides are registered instead.
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::ObjViewConditionBase,
                          "Views.playerCard.helpers.ObjViewConditionBase")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::ObjViewConditionInjury,
                          "Views.playerCard.helpers.ObjViewConditionInjury")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::ObjViewConditionMorale,
                          "Views.playerCard.helpers.ObjViewConditionMorale")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::ObjViewConditionRest,
                          "Views.playerCard.helpers.ObjViewConditionRest")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::ObjViewTreatmentBlock,
                          "Views.playerCard.helpers.ObjViewTreatmentBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::ObjViewConditions,
                          "Views.playerCard.helpers.ObjViewConditions")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::Injuries, "Views.playerCard.helpers.Injuries")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::Morales, "Views.playerCard.helpers.Morales")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::Rests, "Views.playerCard.helpers.Rests")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::Conditions,
                          "Views.playerCard.helpers.Conditions")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::helpers::LoadTreatmentBlock,
                          "Views.playerCard.helpers.LoadTreatmentBlock")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::HireCondition, "Actions.playerCard.HireCondition")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::CloseHireBlock, "Actions.playerCard.CloseHireBlock")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ApplyHiredConditionsToPlayer,
                          "Actions.playerCard.ApplyHiredConditionsToPlayer")
