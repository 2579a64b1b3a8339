/*
 * Describes the bubbles of the home, battles and season tutorials and drives the two arrows of the
 * season one. The season tutorial asks the scheduler for a next match and skips the bubbles that
 * do not fit the answer. Its arrows run in a cycle: StartArrow makes one current, ArrowMovement
 * flies it to its end point, ArrowFading fades it out and calls ArrowMovement again. The shared
 * handle _objViewArrowTutorial names the current arrow, and the cycle goes on only while its
 * callbacks still find their own arrow there.
 */
#include "tutorial/views/screen_tutorials.h"

#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/utilities/date_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/tween/tween.h"
#include "season/repositories/scheduler_repository.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial {

namespace {

using configs::Colors;
using core::utilities::DateHelper;
using repositories::scheduler::SchedulerRepository;

// Bubbles are counted from 1 but the step value from 0, so number 3 is cast from 2. For that to be
// Step3, the enum has to run from Step1 = 0 without gaps.
ObjLoadStep Bubble(int number, const char* button, std::string text) {
  ObjLoadStep d;
  d.Step = static_cast<TutorialSteps>(number - 1);
  d.ButtonText = button;
  d.KeyLanguage = std::move(text);
  d.BackgroundColor32 = Colors::TutorialBackground;
  return d;
}

}  // namespace

void HomeTutorial::LoadSteps() {
  // The number picks the text too: keys homeTutorial1 to homeTutorial4, with "ok" in place of
  // "next" on the last.
  for (int n = 1; n <= 4; ++n) {
    ObjLoadStep d = Bubble(n, n == 4 ? "ok" : "next", "homeTutorial" + std::to_string(n));
    // The last bubble leaves the screen undimmed.
    if (n == 4) d.BackgroundColor32 = Colors::Clear;
    LoadBubble(d);
  }
}

void BattleTutorial::LoadSteps() {
  for (int n = 1; n <= 7; ++n) {
    ObjLoadStep d = Bubble(n, n == 7 ? "ok" : "next", "battleTutorial" + std::to_string(n));
    // Only bubbles 5 and 6 ask for the highlight.
    d.Highlight = n == 5 || n == 6;
    LoadBubble(d);
  }
}

// The scheduler reports a missing next match by throwing, so the exception is the answer here. Any
// std::exception counts as a finished season, whatever its cause.
bool RegularSeasonTutorial::IfSeasonEndedJump() {
  try {
    // The match itself is dropped; only whether the call returns matters.
    SchedulerRepository::Instance().GetNextMatchToPlay();
    return false;
  } catch (const std::exception&) {
    return true;
  }
}

std::string RegularSeasonTutorial::NextMatchText() {
  repositories::scheduler::objects::ObjDateGame next;
  try {
    next = SchedulerRepository::Instance().GetNextMatchToPlay();
  } catch (const std::exception&) {
    // The empty text ends up in bubbles 3 and 7, which are jumped on the same condition.
    return {};
  }
  // The key keeps its own trailing blank, so two blanks stand in a row.
  return core::links::Translate("uoMatchSimulated", true) + " " + GetDayString(next);
}

// A match today at 18:30 gives the "todayAt" text, a blank and the hour text; one three days away
// gives DateText alone, and the hour text goes unused.
std::string RegularSeasonTutorial::GetDayString(
    const repositories::scheduler::objects::ObjDateGame& match) {
  const std::string hm = DateHelper::GetHourMinutes(match.DateTime);
  if (DateHelper::IsToday(match.DateTime))
    return core::links::Translate("todayAt", true) + " " + hm;
  if (DateHelper::IsTomorrow(match.DateTime))
    return core::links::Translate("tomorrowAt", true) + " " + hm;
  return match.DateText;
}

// With a match left, the bubbles are 1, 3, 4, 5, 6, 7 and 8; with the season over, they are 1, 2,
// 5, 6 and 8.
void RegularSeasonTutorial::LoadSteps() {
  // Read once for the texts built below, whereas the jump conditions ask the scheduler again
  // whenever they are evaluated.
  const bool ended = IfSeasonEndedJump();
  const std::string nextMatch = NextMatchText();
  const auto ifEnded = [] { return IfSeasonEndedJump(); };

  ObjLoadStep one = Bubble(1, "next", "uoRegularSeasonBase");
  LoadBubble(one);
  ObjLoadStep two = Bubble(2, "next", "uoPrepareNextSeason");
  // The opposite condition to bubbles 3, 4 and 7: this one is jumped while a match is still to be
  // played.
  two.ConditionToJumpStep = [] { return IfSeasonNotEndedJump(); };
  LoadBubble(two);
  ObjLoadStep three = Bubble(3, "next", nextMatch);
  three.ConditionToJumpStep = ifEnded;
  // Starts the date arrow as the bubble loads; bubble 4 does the same with the preparation arrow.
  three.ExecOnLoad = [this] { SubStep3(); };
  LoadBubble(three);
  ObjLoadStep four = Bubble(4, "next", "uoPrepareBefore");
  four.ConditionToJumpStep = ifEnded;
  four.ExecOnLoad = [this] { SubStep4(); };
  LoadBubble(four);
  LoadBubble(Bubble(5, "next", "uoWatchSummary"));
  // The same bubble in both cases, only its text differs.
  LoadBubble(Bubble(6, "next", ended ? "uoNextSchedule" : "uoSchedule"));
  ObjLoadStep seven = Bubble(7, "ok", nextMatch);
  seven.ConditionToJumpStep = ifEnded;
  LoadBubble(seven);
  LoadBubble(Bubble(8, "playNow", "uoDoBattles"));
}

// The base goes first because the arrow check reads which bubble's block is active. Each arrow is
// paired with the bubble that starts it: the date with 3, the preparation with 4.
void RegularSeasonTutorial::Load() {
  TutorialBase::Load();
  if (Views::tutorial::ObjViewRegularSeasonTutorial* view = ObjViewRegularSeasonTutorial.Get()) {
    StopArrowUnlessShown(view->ArrowDate.Get(), TutorialSteps::Step3);
    StopArrowUnlessShown(view->ArrowPreparation.Get(), TutorialSteps::Step4);
  }
}

// Returns the first block with that number, skipping empty entries, and null when the view or the
// block is absent.
TutorialBlock* RegularSeasonTutorial::BlockOf(TutorialSteps step) const {
  if (Views::tutorial::ObjViewHomeTutorial* view = ObjViewHomeTutorial.Get())
    for (const auto& block : view->StepsList)
      if (TutorialBlock* b = block.Get(); b != nullptr && b->StepNumber == step) return b;
  return nullptr;
}

void RegularSeasonTutorial::StopArrowUnlessShown(ObjViewArrowTutorial* arrow,
                                                 TutorialSteps bubble) {
  if (arrow == nullptr) return;
  TutorialBlock* block = BlockOf(bubble);
  // A missing block leaves this null and so counts as not shown: the arrow is stopped.
  engine::Object* shown = block != nullptr ? block->Step.Get() : nullptr;
  if (shown != nullptr && shown->ActiveSelf()) return;
  engine::Object* item = arrow->ArrowItem.Get();
  if (item == nullptr) return;
  // The fade runs on this same object, so this ends it along with the move.
  engine::Tweens::StopAll(*item);
  // Undoes the Send made in StartArrow.
  if (auto* front = item->GetBehaviour<Views::tutorial::SendToFront>()) front->SendToBack();
  item->SetActive(false);
  // Cleared only if this arrow is the current one. With bubble 4 showing, the date arrow is
  // stopped here while the preparation arrow stays current and keeps looping.
  if (_objViewArrowTutorial.Get() == arrow) _objViewArrowTutorial = nullptr;
}

void RegularSeasonTutorial::SubStep3() {
  if (Views::tutorial::ObjViewRegularSeasonTutorial* view = ObjViewRegularSeasonTutorial.Get())
    StartArrow(view->ArrowDate.Get());
}

void RegularSeasonTutorial::SubStep4() {
  if (Views::tutorial::ObjViewRegularSeasonTutorial* view = ObjViewRegularSeasonTutorial.Get())
    StartArrow(view->ArrowPreparation.Get());
}

// Makes the arrow current before starting it, because ArrowMovement takes no argument and works on
// the current one. Starting the arrow that is already current skips the clean-up below; ResetArrow
// then stops its tweens.
void RegularSeasonTutorial::StartArrow(ObjViewArrowTutorial* arrow) {
  if (arrow == nullptr) return;
  // The arrow shown before keeps no loop of its own running under the new one.
  if (ObjViewArrowTutorial* previous = _objViewArrowTutorial.Get(); previous && previous != arrow)
    if (engine::Object* item = previous->ArrowItem.Get()) {
      engine::Tweens::StopAll(*item);
      item->SetActive(false);
    }
  _objViewArrowTutorial = arrow;
  if (engine::Object* item = arrow->ArrowItem.Get())
    if (auto* front = item->GetBehaviour<Views::tutorial::SendToFront>()) front->Send(nullptr);
  ArrowMovement();
}

// Begins one pass of the cycle. It needs both the item and the end point; without either the arrow
// is neither shown nor moved.
void RegularSeasonTutorial::ArrowMovement() {
  ObjViewArrowTutorial* arrow = _objViewArrowTutorial.Get();
  engine::Object* item = arrow != nullptr ? arrow->ArrowItem.Get() : nullptr;
  engine::Object* end = arrow != nullptr ? arrow->ArrowDragEnd.Get() : nullptr;
  if (item == nullptr || end == nullptr) return;
  item->SetActive(true);
  // Each pass starts over from the initial point in full colour, since the last one left the arrow
  // at its end and faded.
  ResetArrow();
  core::ObjMoveToTarget move;
  move.Element = item->GetHandle();
  move.ActionTarget = GetObject().GetHandle();
  move.Target = end->GetHandle();
  move.EaseType = "easeInCubic";
  move.Delay = 0;
  move.ToTargetTime = static_cast<float>(ArrowMoveSeconds);
  // The callback keeps handles and looks them up again, as the tutorial or the arrow may be gone
  // when the move ends.
  engine::Handle<RegularSeasonTutorial> self(this);
  engine::Handle<ObjViewArrowTutorial> mine(arrow);
  move.OnCompleteAction = [self, mine] {
    RegularSeasonTutorial* t = self.Get();
    // An arrow stopped or replaced meanwhile starts nothing.
    if (t != nullptr && mine.Get() != nullptr && t->CurrentArrow() == mine.Get()) t->ArrowFading();
  };
  core::AnimationsHelper::MoveToTarget(move);
}

void RegularSeasonTutorial::ResetArrow() {
  ObjViewArrowTutorial* arrow = _objViewArrowTutorial.Get();
  engine::Object* item = arrow != nullptr ? arrow->ArrowItem.Get() : nullptr;
  if (item == nullptr) return;
  engine::Tweens::StopAll(*item);
  // Without a start point the item sets off from where it is.
  if (engine::Object* init = arrow->ArrowDragInit.Get())
    core::AnimationsHelper::SetWorld(*item, core::AnimationsHelper::WorldOf(*init));
  if (engine::Image* image = arrow->ArrowImage.Get()) image->color = engine::Color{};
}

void RegularSeasonTutorial::ArrowFading() {
  ObjViewArrowTutorial* arrow = _objViewArrowTutorial.Get();
  engine::Object* item = arrow != nullptr ? arrow->ArrowItem.Get() : nullptr;
  if (item == nullptr) return;
  engine::Handle<RegularSeasonTutorial> self(this);
  engine::Handle<ObjViewArrowTutorial> mine(arrow);
  // On the arrow's own object, so that stopping the arrow's tweens stops the fade too.
  core::AnimationsHelper::FadeOutLong(
      arrow->ArrowImage.Get(), *item,
      [self](float a) {
        // The alpha goes to the current arrow, not to a captured one, so an old fade has to be
        // stopped before another arrow becomes current, as StartArrow does.
        if (RegularSeasonTutorial* t = self.Get()) t->UpdateArrowAlpha(a);
      },
      [self, mine] {
        RegularSeasonTutorial* t = self.Get();
        // The cycle closes here: the next pass begins only if this arrow is still the current one.
        if (t != nullptr && mine.Get() != nullptr && t->CurrentArrow() == mine.Get())
          t->ArrowMovement();
      });
}

// The colour stays white and only the alpha changes; with no current arrow or no image nothing
// happens.
void RegularSeasonTutorial::UpdateArrowAlpha(float alpha) {
  ObjViewArrowTutorial* arrow = _objViewArrowTutorial.Get();
  if (engine::Image* image = arrow != nullptr ? arrow->ArrowImage.Get() : nullptr)
    image->color = engine::Color{1, 1, 1, alpha};
}

}  // namespace Views::tutorial

// Registers the three tutorials and the two view classes under their qualified names.
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::HomeTutorial, "Views.tutorial.HomeTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::BattleTutorial, "Views.tutorial.BattleTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewArrowTutorial,
                          "Views.tutorial.ObjViewArrowTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewRegularSeasonTutorial,
                          "Views.tutorial.ObjViewRegularSeasonTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::RegularSeasonTutorial,
                          "Views.tutorial.RegularSeasonTutorial")
