#include "engine/ui/ui_runtime.h"

#include "engine/behaviour/registry.h"
#include "engine/render/renderer.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/demo.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/widgets.h"

ENGINE_REGISTER_BEHAVIOUR(engine::Canvas, "Canvas")
ENGINE_REGISTER_BEHAVIOUR(engine::ClickReceiver, "ClickReceiver")
ENGINE_REGISTER_BEHAVIOUR(engine::CanvasGroup, "CanvasGroup")
ENGINE_REGISTER_BEHAVIOUR(engine::Mask, "Mask")
ENGINE_REGISTER_BEHAVIOUR(engine::Image, "Image")
ENGINE_REGISTER_BEHAVIOUR(engine::Label, "Label")
ENGINE_REGISTER_BEHAVIOUR(engine::RadialPolygon, "RadialPolygon")
ENGINE_REGISTER_BEHAVIOUR(engine::Animator, "Animator")
ENGINE_REGISTER_BEHAVIOUR(engine::Button, "Button")
ENGINE_REGISTER_BEHAVIOUR(engine::Toggle, "Toggle")
ENGINE_REGISTER_BEHAVIOUR(engine::InputField, "InputField")
ENGINE_REGISTER_BEHAVIOUR(engine::ScrollView, "ScrollView")
ENGINE_REGISTER_BEHAVIOUR(engine::ListAdapter, "ListAdapter")
ENGINE_REGISTER_BEHAVIOUR(engine::TriggerArea, "TriggerArea")
ENGINE_REGISTER_BEHAVIOUR(engine::LayoutElement, "LayoutElement")
ENGINE_REGISTER_BEHAVIOUR(engine::VerticalLayoutGroup, "VerticalLayoutGroup")
ENGINE_REGISTER_BEHAVIOUR(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup")
ENGINE_REGISTER_BEHAVIOUR(engine::GridLayoutGroup, "GridLayoutGroup")
ENGINE_REGISTER_BEHAVIOUR(engine::ContentSizeFitter, "ContentSizeFitter")
ENGINE_REGISTER_BEHAVIOUR(engine::UiDemo, "UiDemo")

namespace engine {

namespace {
bool installed = false;

void AddHandlers() {
  FrameLoop::AddPhaseHandler(Phase::Triggers, [] { Ui::TriggerStep(); });
  FrameLoop::AddPhaseHandler(Phase::Input, [] {
    Renderer::PumpInput();
    Ui::ProcessInput();
  });
  FrameLoop::AddPhaseHandler(Phase::Timers, [] { Tweens::Step(Time::ScaledDelta()); });
  FrameLoop::AddPhaseHandler(Phase::Layout, [] {
    Ui::Prepare();
    Ui::VisibilityStep();
  });
  FrameLoop::AddPhaseHandler(Phase::Render, [] { Renderer::Present(); });
}
}  // namespace

void InstallUi() {
  if (installed) return;
  installed = true;
  InstallUiTemplateReaders();
  AddHandlers();
  AddResetHook([] {
    Ui::Reset();
    Tweens::Reset();
    AddHandlers();
  });
}

}  // namespace engine
