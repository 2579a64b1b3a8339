/*
 * Teaches the player to drag a new player from the bench into the starting line-up before the
 * second tutorial battle. The settings adaptor puts the prepared player into the shared roster and
 * the club's bench, and while slots are filled it records the two that matter in the current view.
 * The tutorial class then runs four steps: open the line-up, explain it, scroll to the bench and
 * animate an arrow between those two slots, and point at the play button. The view object is the
 * link between the two classes. OnLoad3 and OnComplete3 belong together, as the second undoes what
 * the first put on screen.
 */
#include "tutorial/views/line_up_lesson_scene.h"

#include <exception>
#include <string>

#include "app_core/app.h"
#include "app_core/configs/animations.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/json_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_match_line_up.h"
#include "team/redirects/go_player_card.h"
#include "tutorial/views/battle_scenes.h"
#include "tutorial/views/market_lesson_scenes.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/send_to_front.h"

namespace Views::tutorial {

namespace {

void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (engine::Object* object = o.Get()) object->SetActive(on);
}

// The lesson slot's component on the slot's player container (its card), added when missing.
SlotPlayerToZoom* MakeLessonSlot(engine::Object& slot) {
  // A slot without a view or a player container gives null, and ActionOverSlotPlayers then leaves
  // the recorded slot as it was.
  auto* view = slot.GetBehaviour<Views::gameOrder::ObjViewSlot>();
  if (view == nullptr || view->PlayerContainer.Get() == nullptr) return nullptr;
  // GetOrAdd reuses the component of a slot that has been through here before, so a refill does
  // not stack a second one on it.
  return slot.GetOrAddBehaviour<SlotPlayerToZoom>();
}

}  // namespace

void StopScrollToBottom::OnTriggerEnter(engine::TriggerArea& other) {
  // Once Body is set, other trigger areas are ignored. With no Body, any area that enters sets off
  // the action.
  if (Body && Body.Get() != &other) return;
  if (ExecOnCollision) ExecOnCollision();
}

// Appends the prepared player to the shared roster, built as a copy of its first entry. Returns
// true only when the player was added, and the caller relies on this before it touches the bench.
bool BattleForTeam2MatchSettingsAdaptor::AddPlayerToRoster() {
  engine::json::Node& roster = ::core::App::Roster;
  if (!roster || !roster->IsArray() || roster->Count() == 0) {
    engine::LogWarning("line-up lesson: no roster player to copy; the new player is left out");
    return false;
  }
  const auto list = PlayersMarketAdaptor::GetPlayersMarket();
  if (list.empty()) {
    engine::LogWarning("line-up lesson: no prepared player; the new player is left out");
    return false;
  }
  // A scene opened again replaces its earlier copy rather than adding a second one.
  for (std::size_t i = roster->Count(); i-- > 0;) {
    // The loop runs from the end because RemoveAt shifts the later entries down. Going forward,
    // the entry after a removed one would be skipped.
    if (::core::utilities::JsonHelper::GetInt(roster->At(i), "players_id", 0) == PlayerSendToFront)
      roster->RemoveAt(i);
  }
  // The roster may have held nothing but the earlier copy, and then there is no entry left to
  // build on.
  if (roster->Count() == 0) return false;
  const engine::json::Node first = roster->At(0);
  if (!first || !first->IsObject()) {
    engine::LogWarning("line-up lesson: the first roster entry is not a player");
    return false;
  }
  // A deep copy is needed because ModifyPlayer writes into the node; changing the shared node
  // would turn the club's first player into the new one.
  engine::json::Node copy = engine::json::DeepCopy(first);
  ModifyPlayer(*copy, list.front().ObjPlayer);
  roster->Append(copy);
  return true;
}

void BattleForTeam2MatchSettingsAdaptor::ModifyPlayer(
    engine::json::Value& player, const repositories::players::objects::ObjPlayer& prepared) {
  const auto& a = prepared.PlayerAbilities;
  // Overwrites the id, the name, the abilities and the positions. Any other field keeps the value
  // of the player it was copied from, so the entry has the same shape as the rest of the roster.
  player.Set("players_id", engine::json::NewInt(PlayerSendToFront));
  player.Set("name", engine::json::NewText(prepared.PlayerCharacteristics.Name));
  player.Set("inside", engine::json::NewInt(a.Inside));
  player.Set("outside", engine::json::NewInt(a.Outside));
  player.Set("handle", engine::json::NewInt(a.Handle));
  player.Set("defense", engine::json::NewInt(a.Defense));
  player.Set("rebound", engine::json::NewInt(a.Rebound));
  player.Set("general", engine::json::NewInt(a.General));
  // The list is replaced by a fresh one holding just 0, the same position number as the starter
  // slot that the lesson's arrow points to.
  engine::json::Node positions = engine::json::NewArray();
  positions->Append(engine::json::NewInt(0));
  player.Set("positions", positions);
}

bool BattleForTeam2MatchSettingsAdaptor::AddPlayerToBench(
    repositories::gameOrder::objects::ObjGameOrder& order) {
  std::int32_t starters = 0;
  try {
    // The number of starters is also the position of the first bench place, as starters count from
    // 0: with 5 starters they hold 0 to 4 and the bench begins at 5.
    starters = repositories::gameOrder::GameOrderRepository::Instance().GetStruct().StartersNum;
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("line-up lesson: no line-up shape: ") + e.what());
    return false;
  }
  for (auto& entry : order.Bench1) {
    if (entry.Position != starters) continue;
    // The new player takes over this entry, so whoever was named there is no longer in that bench
    // place of this game order.
    entry.PlayerId = PlayerSendToFront;
    return true;
  }
  engine::LogWarning(
      "line-up lesson: the game order has no first bench entry; the new player "
      "is left out");
  return false;
}

CannedConfig BattleForTeam2MatchSettingsAdaptor::GetObjChallengeConfig() {
  // Cleared before the configuration is built, so that a new pass over the slots can record the
  // bench slot again.
  _notStarterFound = false;
  return SetChallengeConfig(2, OpponentTeamName2);
}

void BattleForTeam2MatchSettingsAdaptor::ActionOverUserTeam(
    repositories::team::objects::ObjTeamInfo& team) {
  // The roster comes first: the bench gets the new id only if the roster has a player for it.
  if (AddPlayerToRoster()) AddPlayerToBench(team.ObjGameOrder);
}

void BattleForTeam2MatchSettingsAdaptor::ActionOverSlotPlayers(
    engine::Object* slot, const repositories::gameOrder::objects::ObjLineUpPlayer& p) {
  // The inherited handling of the slot runs in every case, even when the lesson has no use for the
  // slot.
  BattleForTeam1MatchSettingsAdaptor::ActionOverSlotPlayers(slot, p);
  if (slot == nullptr) return;
  // The current step's view can be of another type or missing. The cast then gives null and the
  // slots are not recorded.
  auto* holder =
      dynamic_cast<ObjViewBattleForTeam2MatchSettings*>(ObjViewTutorialStepBase::Current());
  if (holder == nullptr) return;
  // The drag's target is the slot at position 0, provided a player stands in it; an id of 0 or
  // less does not count.
  if (p.Position == 0 && p.PlayerId > 0) {
    if (auto* zoom = MakeLessonSlot(*slot)) holder->StarterPlayer = zoom;
  } else if (p.PlayerId == PlayerSendToFront && !_notStarterFound) {
    if (auto* zoom = MakeLessonSlot(*slot)) {
      holder->NotStarterPlayer = zoom;
      // Set only after a slot was really recorded, so the first usable slot with the new player
      // wins and later ones do not replace it.
      _notStarterFound = true;
    }
  }
}

void BattleForTeam2MatchSettingsTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  StartRoutine(BattleForTeam1MatchSettingsTutorial::RearmSteps());
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

void BattleForTeam2MatchSettingsTutorial::LoadSteps() {
  // The view may be null. The bubbles are still loaded then, but steps 1 and 4 have no click
  // objective.
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  ObjLoadStep first;
  first.Step = TutorialSteps::Step1;
  first.ButtonText = "next";
  first.KeyLanguage = "uoGiveALesson";
  first.BackgroundColor32 = configs::Colors::Clear;
  first.AvoidUserInteraction = false;
  // The objective of this step is the button that shows the line-up, and SubStep1 lifts the hand
  // that goes with it.
  if (view != nullptr) first.ClickObjective = view->ShowLineUp;
  first.ExecOnLoad = [this] { SubStep1(); };
  scenes::LoadLessonBubble(*this, first);
  ObjLoadStep second;
  second.Step = TutorialSteps::Step2;
  second.ButtonText = "ok";
  second.KeyLanguage = "uoAlignYourPlayer";
  second.BackgroundColor32 = configs::Colors::TutorialBackground;
  second.ExecOnLoad = [this] { SubStep2(); };
  scenes::LoadLessonBubble(*this, second);
  ObjLoadStep third;
  third.Step = TutorialSteps::Step3;
  third.ButtonText = "iGotIt";
  third.KeyLanguage = "uoDragAndDrop";
  third.BackgroundColor32 = configs::Colors::Clear;
  third.ExecOnLoad = [this] { OnLoad3(); };
  third.ExecOnComplete = [this] { OnComplete3(); };
  scenes::LoadLessonBubble(*this, third);
  ObjLoadStep fourth;
  fourth.Step = TutorialSteps::Step4;
  fourth.ButtonText = "play";
  fourth.HideAdvisor = true;
  fourth.BackgroundColor32 = configs::Colors::Clear;
  // As in step 1, the objective is a control of the screen, here the one whose next-scene action
  // OnLoad3 has attached.
  if (view != nullptr) fourth.ClickObjective = view->GoNextStep;
  fourth.ExecOnLoad = [this] { OnLoad4(); };
  scenes::LoadLessonBubble(*this, fourth);
}

void BattleForTeam2MatchSettingsTutorial::SubStep1() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  if (view == nullptr) return;
  scenes::Lift(view->HandShowLineUp.Get());
  for (const auto& part : view->SendToFronts) scenes::Lift(part.Get());
}

void BattleForTeam2MatchSettingsTutorial::SubStep2() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  if (view == nullptr) return;
  // The line-up is opened here, a step before OnLoad3 needs its scroll view and slots.
  BattleForTeam1MatchSettingsTutorial::OpenLineUp(*view);
  // Undoes the lift from SubStep1. The hand is also hidden, while the other parts just go back to
  // their normal order.
  if (auto* hand = view->HandShowLineUp.Get()) {
    hand->SendToBack();
    hand->GetObject().SetActive(false);
  }
  for (const auto& part : view->SendToFronts)
    if (auto* p = part.Get()) p->SendToBack();
}

// Fills in the references that exist only once the line-up is open. Each is set when still empty,
// so calling this again leaves earlier bindings alone.
void BattleForTeam2MatchSettingsTutorial::BindLineUp() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  if (view == nullptr) return;
  // The line-up view is built into the screen when it opens, after the template's references.
  if (!view->GameOrderView)
    if (auto* screen = view->GetObject().GetBehaviour<ObjViewBattleForTeamAdaptor>())
      if (auto* lineUp = screen->LoadMatchLineUp.Get()) view->GameOrderView = lineUp->GameOrderView;
  auto* gameOrder = view->GameOrderView.Get();
  if (gameOrder == nullptr) return;
  if (!view->LineUpScrollRect)
    if (engine::ScrollView* scroll = gameOrder->LineUpScroll())
      view->LineUpScrollRect = scroll->GetObject().GetHandle();
  auto* marker = view->StopScrollToBottom.Get();
  auto* holder = gameOrder->GetObject().GetBehaviour<Views::gameOrder::ObjViewGameOrder>();
  engine::Object* content = holder ? holder->LineUpContent.Get() : nullptr;
  // A marker that already has a Body is finished; without this check a second call would create
  // another body object.
  if (marker == nullptr || content == nullptr || marker->Body) return;
  // The bench's bottom edge is the body that meets the marker: the list stops with the bench
  // and the court above it in view (the reserves below are not the lesson's).
  engine::Object* bench = content->Find(BenchName);
  // If the content has no bench object, the body is attached to the content itself and marks the
  // bottom of the whole list.
  engine::Object* body =
      engine::Object::Create(std::string(ScrollBottomBody), bench ? bench : content);
  engine::RectTransform rect = engine::RectTransform::Of(*body);
  // Anchors from 0 to 1 across and 0 in height, with a size of 0 by 20, give a strip as wide as
  // its parent and 20 units high. The pivot at the bottom makes it stand on the parent's lower
  // edge.
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 20});
  marker->Body = body->AddBehaviour<engine::TriggerArea>();
}

void BattleForTeam2MatchSettingsTutorial::DisableAutoScroll() {
  // The line-up must be bound first, as the scripts switched off below are reached through
  // GameOrderView.
  BindLineUp();
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  auto* gameOrder = view ? view->GameOrderView.Get() : nullptr;
  auto* holder = gameOrder
                     ? gameOrder->GetObject().GetBehaviour<Views::gameOrder::ObjViewGameOrder>()
                     : nullptr;
  if (holder == nullptr) return;
  // The list's own edge scrolling, both scripts and both triggers, is switched off so that it does
  // not move the list while the lesson scrolls it and the player drags.
  if (auto* s = holder->FooterAutoScrollScript.Get()) s->SetEnabled(false);
  if (auto* s = holder->HeaderAutoScrollScript.Get()) s->SetEnabled(false);
  if (auto* t = holder->HeaderScrollTrigger.Get()) t->SetEnabled(false);
  if (auto* t = holder->FooterScrollTrigger.Get()) t->SetEnabled(false);
}

void BattleForTeam2MatchSettingsTutorial::OnLoad3() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  if (view == nullptr) return;
  DisableAutoScroll();
  engine::ScrollView* scroll = nullptr;
  if (engine::Object* rect = view->LineUpScrollRect.Get())
    scroll = rect->GetBehaviour<engine::ScrollView>();
  if (scroll == nullptr) {
    engine::LogWarning("line-up lesson: no line-up scroll; the arrow starts at once");
    // Without a scroll view no stop action would ever come, so the arrow has to be started
    // directly or the step would show none.
    StartHand();
  } else {
    auto* mover = GetObject().AddBehaviour<::core::ScrollToPosition>();
    mover->SetSpeed(ScrollSpeed);
    engine::Handle<BattleForTeam2MatchSettingsTutorial> self(this);
    // StartHand waits for the stop action because it reads the world positions of the slots, and
    // these change as long as the list is moving.
    mover->SetOnStopAction([self](engine::Object&) {
      if (auto* lesson = self.Get()) lesson->StartHand();
    });
    _mover = mover;
    // The target is the very bottom, and the marker set up below can end the run earlier, when the
    // bench's edge reaches it.
    mover->Run(*scroll, ::core::ScrollToPosition::Bottom);
    if (auto* marker = view->StopScrollToBottom.Get()) {
      engine::Handle<::core::ScrollToPosition> stop(mover);
      marker->ExecOnCollision = [stop] {
        // The handle covers a mover that is already gone, and IsLerping keeps a late contact from
        // stopping a run that has ended.
        if (auto* m = stop.Get())
          if (m->IsLerping()) m->Stop();
      };
    }
  }
  scenes::Lift(view->SendToFrontHand.Get(), HandsOrder);
  if (engine::Object* play = view->GoNextStep.Get()) scenes::AddGoNextStep(*play, StepOrder + 1);
}

void BattleForTeam2MatchSettingsTutorial::StartHand() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  if (view == nullptr) return;
  // The arrow runs from the new player's card to the point-guard slot wherever the list left
  // them.
  const auto place = [](const engine::Handle<engine::Object>& spot, SlotPlayerToZoom* slot) {
    // Moves an arrow end onto its slot in world coordinates, as the two need not share a parent.
    // If either is missing, the end stays where the template has it.
    if (engine::Object* o = spot.Get(); o != nullptr && slot != nullptr)
      ::core::AnimationsHelper::SetWorld(*o, ::core::AnimationsHelper::WorldOf(slot->GetObject()));
  };
  place(view->ArrowDragInit, view->NotStarterPlayer.Get());
  place(view->ArrowDragEnd, view->StarterPlayer.Get());
  ArrowMovement();
  // The background is shown before the two slots are raised to SlotsOrder, which makes them stand
  // out from it.
  if (engine::Image* dim = view->BackgroundSubStep3.Get()) {
    dim->GetObject().SetActive(true);
    const auto c = configs::Colors::TutorialBackground;
    dim->color = engine::Color::Rgba8(c.R, c.G, c.B, c.A);
  }
  bool lifted = false;
  for (auto* slot : {view->NotStarterPlayer.Get(), view->StarterPlayer.Get()}) {
    if (slot == nullptr) continue;
    slot->Run(SlotsOrder);
    lifted = true;
  }
  if (!lifted) engine::LogWarning("line-up lesson: no lesson slot to lift");
}

void BattleForTeam2MatchSettingsTutorial::ArrowMovement() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  // Refuses to start after OnComplete3 has set the flag, and leaves an arrow that is already
  // running alone.
  if (_stopArrow || view == nullptr || _arrow.Running()) return;
  Show(view->Hand, false);
  _arrow.Start(view->ArrowItem, view->ArrowImage, view->ArrowDragInit, view->ArrowDragEnd,
               {configs::Animations::ToTargetTime, 0.5f, "easeInOutQuad"});
}

void BattleForTeam2MatchSettingsTutorial::OnComplete3() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  // The flag is set before the arrow and the mover are stopped, so a StartHand call that comes
  // from the stopping list cannot start the arrow again.
  _stopArrow = true;
  _arrow.Stop();
  if (auto* mover = _mover.Get())
    if (mover->IsLerping()) mover->Stop();
  if (view == nullptr) return;
  // The whole marker object goes, so later scrolling by the player does not set off its collision
  // action.
  if (auto* marker = view->StopScrollToBottom.Get()) engine::Destroy(&marker->GetObject());
  if (auto* hand = view->SendToFrontHand.Get()) hand->SendToBack();
  // Takes back the sorting of the lifted slots, so they are drawn in the list's normal order
  // again.
  for (auto* slot : {view->NotStarterPlayer.Get(), view->StarterPlayer.Get()})
    if (slot != nullptr) slot->SetOverrideSorting(false);
  if (engine::Image* dim = view->BackgroundSubStep3.Get()) dim->GetObject().SetActive(false);
  Show(view->ArrowItem, false);
  // Brings the layout up to date at once, so step 4 does not start from the state before these
  // changes.
  engine::Canvas::ForceUpdateCanvases();
}

void BattleForTeam2MatchSettingsTutorial::OnLoad4() {
  auto* view = ObjViewBattleForTeam2MatchSettings.Get();
  if (view == nullptr) return;
  // The same hand that SubStep2 hid is lifted again for the last step, now at HandsOrder.
  scenes::Lift(view->HandShowLineUp.Get(), HandsOrder);
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::StopScrollToBottom, "Views.tutorial.StopScrollToBottom")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewBattleForTeam2MatchSettings,
                          "Views.tutorial.ObjViewBattleForTeam2MatchSettings")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2MatchSettingsAdaptor,
                          "Views.tutorial.BattleForTeam2MatchSettingsAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleForTeam2MatchSettingsTutorial,
                          "Views.tutorial.BattleForTeam2MatchSettingsTutorial")
