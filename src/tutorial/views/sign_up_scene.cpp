#include "tutorial/views/sign_up_scene.h"

#include "app_core/configs/colors.h"
#include "engine/behaviour/registry.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/display_warning_message.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial::scenes {

std::string SceneName(int scene) {
  return "step" + std::to_string(scene);
}

void CompleteLoadingStep() {
  ::core::Loading::AddStepCompleted();
}

void AddGoNextStep(engine::Object& element, int next) {
  if (auto* warning = element.GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>())
    engine::DestroyImmediate(warning);
  auto* go = element.GetOrAddBehaviour<redirects::tutorial::GoNextStep>();
  go->NextStep = SceneName(next);
  go->Scene = go->NextStep;
  go->LoadingToShowNumber = 2;
}

void ArmAdvicerButton(engine::Object& button, std::string_view key, int next) {
  if (auto* warning = button.GetBehaviour<Views::tutorial::Actions::DisplayWarningMessage>())
    engine::DestroyImmediate(warning);
  auto* custom = button.GetOrAddBehaviour<::core::buttons::CustomButton>();
  custom->Load(key, configs::Colors::GreenBtn, true);
  auto* go = custom->SetAction<redirects::tutorial::GoNextStep>();
  go->NextStep = SceneName(next);
  go->Scene = go->NextStep;
  go->LoadingToShowNumber = 2;
}

void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

void WriteKey(const engine::Handle<engine::Label>& label, std::string_view key) {
  Write(label, ::core::links::Translate(key, true));
}

Views::tutorial::TutorialBlock* LoadLessonBubble(Views::tutorial::TutorialBase& tutorial,
                                                 const Views::tutorial::ObjLoadStep& d) {
  Views::tutorial::TutorialBlock* block = tutorial.LoadBubble(d);
  if (block != nullptr && block->AvoidUserInteraction)
    if (auto* image = block->AvoidUserInteraction->GetObject().GetBehaviour<engine::Image>())
      image->raycastTarget = d.AvoidUserInteraction;
  return block;
}

void Lift(Views::tutorial::SendToFront* front, int order) {
  if (front == nullptr) return;
  front->GetObject().SetActive(true);
  if (order >= 0) front->SortinOrder = order;
  front->Send(nullptr);
}

}  // namespace Views::tutorial::scenes

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::TutorialFooter, "Views.tutorial.TutorialFooter")
