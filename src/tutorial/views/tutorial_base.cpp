/*
 * Shows a screen's tutorial one bubble at a time, with StepLoaded as the shared number that
 * decides which. InitializeAndLoad reads the type's status and then calls Load, which lets the
 * derived class's LoadSteps describe its bubbles through LoadBubble. Each description is compared
 * with StepLoaded: the matching block is set up, and the others are hidden. Pressing the button
 * runs CompleteStep, which raises the number and calls Load again, so the whole series is compared
 * afresh. Exceptions end a pass early, and Load absorbs them.
 */
#include "tutorial/views/tutorial_base.h"

#include <array>
#include <charconv>
#include <exception>

#include "app_core/exceptions/exceptions.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/animations/animations_helper.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial {

namespace {

using repositories::tutorial::TutorialRepository;

// The enum's value is the index, so the order must follow TutorialSteps: index 8 holds "Step10"
// because there is no Step9. A new enum value needs its name at the same index.
constexpr std::array<std::string_view, 20> kStepNames{
    "Step1",  "Step2",  "Step3",  "Step4",  "Step5",  "Step6",  "Step7",
    "Step8",  "Step10", "Step11", "Step12", "Step13", "Step14", "Step15",
    "Step16", "Step17", "Step18", "Step19", "Step20", "Step"};

}  // namespace

std::string_view TutorialStepName(TutorialSteps step) {
  const auto i = static_cast<std::int32_t>(step);
  // The check matters because GetStepAction casts a plain int to the enum, so a value outside 0 to
  // 19 can arrive here.
  return i >= 0 && i < static_cast<std::int32_t>(kStepNames.size()) ? kStepNames[i]
                                                                    : std::string_view{};
}

int BubbleNumber(TutorialSteps step) {
  const std::string_view name = TutorialStepName(step);
  // "Step" takes four characters and the rest is the number: "Step12" leaves "12" and gives 12.
  // For "Step" or an empty name from_chars finds no digits and n stays 0.
  const std::string_view digits = name.size() > 4 ? name.substr(4) : std::string_view{};
  int n = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return n;
}

void TutorialBase::Initialize(std::string type) {
  _tutorialType = std::move(type);
  // The status is read before AddStep, so a type it does not list throws before anything is
  // posted. AddStep counts on from the old StepLoaded, and the status's step then replaces that
  // count.
  GetTutorial();
  AddStep();
  StepLoaded = _tutorialInfo.Step;
}

void TutorialBase::GetTutorial() {
  _tutorialInfo = TutorialRepository::Instance().GetByType(_tutorialType);
}

void TutorialBase::AddStep() {
  if (TutorialRepository::Instance().IsTutorialDone(_tutorialType)) return;
  // The count goes up before the post, which has no callback, so the bubbles move on without
  // waiting for the server.
  ++StepLoaded;
  TutorialRepository::ObjPostTutorialStep body;
  body.Step = StepLoaded;
  body.Type = _tutorialType;
  TutorialRepository::Instance().PostStepToLoad(body, nullptr);
  core::links::LogEvent("Tut" + _tutorialType + "Step" + std::to_string(StepLoaded), "StepDone", 1);
}

void TutorialBase::Load() {
  try {
    // For a finished type this throws, which skips LoadSteps. The first catch stays silent because
    // that is a normal end with the blocks already hidden.
    CheckLoadTutorial();
    LoadSteps();
  } catch (const core::exceptions::TutorialCompletedException&) {
  } catch (const std::exception& e) {
    // The bubbles before the failing one keep their state.
    engine::LogInfo("tutorial " + _tutorialType + ": " + e.what());
  }
}

void TutorialBase::CheckLoadTutorial() {
  if (!TutorialRepository::Instance().IsTutorialDone(_tutorialType)) return;
  HideBlocks();
  throw core::exceptions::TutorialCompletedException();
}

void TutorialBase::HideBlocks() {
  if (Views::tutorial::ObjViewHomeTutorial* view = ObjViewHomeTutorial.Get()) {
    // Block, behaviour and step object are each tested, so an unset handle in the template skips
    // that block alone.
    for (const auto& block : view->StepsList)
      if (TutorialBlock* b = block.Get())
        if (engine::Object* step = b->Step.Get()) step->SetActive(false);
  }
}

void TutorialBase::RunOn(engine::Object* holder, const std::string& type) {
  if (TutorialBase* tutorial = holder != nullptr ? holder->GetBehaviour<TutorialBase>() : nullptr)
    tutorial->InitializeAndLoad(type);
}

void TutorialBase::InitializeAndLoad(const std::string& type) {
  try {
    Initialize(type);
  } catch (const std::exception& e) {
    // A type the status does not list (or a status that cannot be read) holds the screen back
    // in nothing: no bubble.
    engine::LogWarning("tutorial " + type + ": " + e.what() + "; read as done");
    HideBlocks();
    // Without this return, Load would compare the bubbles with a StepLoaded that was not refreshed
    // from the status.
    return;
  }
  Load();
}

// Descriptions must come in ascending bubble order, because a skipped bubble raises StepLoaded in
// the middle of a pass: at 3, skipping bubble 3 makes it 4, and the description of bubble 4 then
// matches.
TutorialBlock* TutorialBase::LoadBubble(const ObjLoadStep& d) {
  Views::tutorial::ObjViewHomeTutorial* view = ObjViewHomeTutorial.Get();
  TutorialBlock* b = nullptr;
  if (view != nullptr) {
    // The first block with the wanted number wins; a later duplicate is not looked at.
    for (const auto& block : view->StepsList) {
      if (TutorialBlock* candidate = block.Get(); candidate && candidate->StepNumber == d.Step) {
        b = candidate;
        break;
      }
    }
  }
  // The lookup comes before the comparison with StepLoaded, so a missing block ends the pass even
  // when its bubble is not the current one.
  if (b == nullptr)
    throw core::exceptions::MissingValueException("no tutorial block " +
                                                  std::string(TutorialStepName(d.Step)));
  const int n = BubbleNumber(b->StepNumber);
  // With StepLoaded at 3, bubble 2 has its layers sent back and is hidden, bubble 4 is just
  // hidden, and bubble 3 goes on to be shown.
  if (n < StepLoaded) SendToBack(*b);
  if (n != StepLoaded) {
    if (engine::Object* step = b->Step.Get()) step->SetActive(false);
    return nullptr;
  }
  // A skipped bubble posts its step; the next description then matches the new step.
  if (d.ConditionToJumpStep && d.ConditionToJumpStep()) {
    AddStep();
    return nullptr;
  }
  if (engine::Object* step = b->Step.Get()) step->SetActive(true);
  SendToFront(*b, d);
  SetBackground(*b, d);
  SetButton(*b, d, n);
  SetTexts(*b, d);
  HideAdvisor(*b, d);
  // The description's own code runs once button, texts and advisor are set, so it can already
  // reach the button's action through GetStepAction.
  ExecOnLoad(d);
  if (Views::tutorial::ObjViewAdvicerBubble* bubble = b->ObjViewAdvicerBubble.Get())
    StartRoutine(FirstBlurbAppear(&bubble->GetObject()));
  return b;
}

void TutorialBase::SendToFront(TutorialBlock& b, const ObjLoadStep& d) {
  if (Views::tutorial::SendToFront* s = b.SendToFront.Get()) {
    // The bubble gets 8 and the layer that blocks the screen gets 7 below, which keeps the
    // bubble's button reachable above the blocker.
    s->SortinOrder = 8;
    s->Send(nullptr);
  }
  // This layer keeps the SortinOrder it already has.
  if (Views::tutorial::SendToFront* s = b.SendBlockToFront.Get()) {
    s->Send(nullptr);
    if (d.Highlight) s->AddHighLight();
  }
  if (d.AvoidUserInteraction) {
    if (Views::tutorial::SendToFront* s = b.AvoidUserInteraction.Get()) {
      s->SortinOrder = 7;
      s->Send(nullptr);
    }
  }
}

void TutorialBase::SendToBack(TutorialBlock& b) {
  // The block's description is not at hand here, so the three layers are sent back whether or not
  // this showing lifted them. Starting at bubble 5, this also reaches bubbles 1 to 4.
  if (Views::tutorial::SendToFront* s = b.SendToFront.Get()) s->SendToBack();
  if (Views::tutorial::SendToFront* s = b.AvoidUserInteraction.Get()) s->SendToBack();
  if (Views::tutorial::SendToFront* s = b.SendBlockToFront.Get()) s->SendToBack();
}

void TutorialBase::SetBackground(TutorialBlock& b, const ObjLoadStep& d) {
  if (engine::Image* background = b.Background.Get())
    background->color = engine::Color::Rgba8(d.BackgroundColor32.R, d.BackgroundColor32.G,
                                             d.BackgroundColor32.B, d.BackgroundColor32.A);
}

void TutorialBase::SetButton(TutorialBlock& b, const ObjLoadStep& d, int n) {
  Views::tutorial::ObjViewAdvicerBubble* bubble = b.ObjViewAdvicerBubble.Get();
  engine::Object* container = bubble ? bubble->ButtonContainer.Get() : nullptr;
  if (container == nullptr)
    throw core::exceptions::MissingValueException("tutorial block without a button container");
  // A bubble shown again finds its button already there and reuses it.
  auto* button = container->GetOrAddBehaviour<core::buttons::CustomButton>();
  button->Load(d.ButtonText, configs::Colors::GreenBtn, true);
  auto* action = button->SetAction<CompleteStep>();
  // Step holds the number to be reached, not the bubble's own: the action of bubble 3 carries 4,
  // and OnClickAction compares StepLoaded with Step - 1.
  action->Step = n + 1;
  action->Type = _tutorialType;
  action->HomeTutorial = this;
  action->TutorialBlock = &b;
  action->ExecOnCompleteStep = d.ExecOnComplete;
  // Tapping the objective completes the bubble as the button does.
  if (engine::Object* objective = d.ClickObjective.Get()) {
    // The copy is made after the action's fields are filled. ExecOnCompleteStep is not listed in
    // the class's ENGINE_FIELDS, so it is handed over separately.
    if (CompleteStep* copy = CopyComponent(action, objective))
      copy->ExecOnCompleteStep = action->ExecOnCompleteStep;
  }
  // The list gets the button's action, not the copy on the objective.
  AddStepCompleteActionToList(n, action);
}

void TutorialBase::SetTexts(TutorialBlock& b, const ObjLoadStep& d) {
  Views::tutorial::ObjViewAdvicerBubble* bubble = b.ObjViewAdvicerBubble.Get();
  // A step without a bubble text has no key to look up (and nothing to log as missing).
  if (engine::Label* text = bubble ? bubble->BubbleText.Get() : nullptr)
    text->SetText(d.KeyLanguage.empty() ? std::string()
                                        : core::links::Translate(d.KeyLanguage, true));
}

void TutorialBase::HideAdvisor(TutorialBlock& b, const ObjLoadStep& d) {
  // The flag is applied in both directions, so an advisor hidden by an earlier showing comes back
  // when the description allows it.
  if (Views::tutorial::ObjViewAdvicerBubble* bubble = b.ObjViewAdvicerBubble.Get())
    bubble->GetObject().SetActive(!d.HideAdvisor);
}

void TutorialBase::ExecOnLoad(const ObjLoadStep& d) {
  if (d.ExecOnLoad) d.ExecOnLoad();
}

void TutorialBase::AddStepCompleteActionToList(int n, CompleteStep* action) {
  _listComplete.emplace_back("Step" + std::to_string(n), engine::Handle<CompleteStep>(action));
}

CompleteStep* TutorialBase::GetStepAction(int value) const {
  // value is the enum's value, not the bubble number: 8 looks for "Step10". A value without a name
  // gives an empty string, which matches no key.
  const std::string_view name = TutorialStepName(static_cast<TutorialSteps>(value));
  for (const auto& [key, action] : _listComplete)
    if (key == name) return action.Get();
  return nullptr;
}

engine::Routine TutorialBase::FirstBlurbAppear(engine::Object* bubble) {
  _blurb = bubble;
  // The bubble can be destroyed during the wait, so after co_await it is reached through this
  // handle and not through the raw pointer.
  engine::Handle<engine::Object> target(bubble);
  co_await engine::Seconds{BlurbDelaySeconds};
  engine::Object* t = target.Get();
  if (t == nullptr) co_return;
  // The animation may outlast the tutorial, so its callback holds a handle too.
  engine::Handle<TutorialBase> self(this);
  core::AnimationsHelper::ScaleIn(*t, [self](float v) {
    if (TutorialBase* tutorial = self.Get()) tutorial->ScaleAdvicerBlurb(v);
  });
}

void TutorialBase::ScaleAdvicerBlurb(float factor) {
  if (engine::Object* blurb = _blurb.Get()) blurb->transform.localScale = {factor, factor, factor};
}

void CompleteStep::OnClickAction() {
  TutorialBase* tutorial = HomeTutorial.Get();
  // Only the bubble on show completes: a copy on its pointed element, tapped again later, skips
  // no bubble.
  if (tutorial == nullptr || tutorial->StepLoaded != Step - 1) return;
  // The next bubble may reuse this very button, so the completion is taken first.
  std::function<void()> complete = ExecOnCompleteStep;
  // With StepLoaded at 3 and Step at 4, AddStep makes the count 4, and Load hides bubble 3 and
  // sets up bubble 4. The completion runs last, with the next bubble already in place. Both calls
  // are virtual, so a sign-up scene counts locally here and posts nothing.
  tutorial->AddStep();
  tutorial->Load();
  if (complete) complete();
}

}  // namespace Views::tutorial

// TutorialBase is absent from these registrations because its LoadSteps is pure virtual: just a
// derived tutorial can be created.
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewAdvicerBubble,
                          "Views.tutorial.ObjViewAdvicerBubble")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::TutorialBlock, "Views.tutorial.TutorialBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewHomeTutorial,
                          "Views.tutorial.ObjViewHomeTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::CompleteStep, "Views.tutorial.CompleteStep")
