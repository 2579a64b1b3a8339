/*
 * Registers the UI behaviours under their names and connects the UI to the frame loop. InstallUi
 * reads the canvas size setting, adds the template readers, and gives the frame loop one handler
 * per phase the UI takes part in. A reset hook clears the UI and the tweens, then adds the
 * handlers again. The file-level flag keeps a second install from doubling any of this.
 */
#include "engine/ui/ui_runtime.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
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
    // Pumping first lets ProcessInput handle whatever the pump queues in the same frame instead of
    // the next.
    Renderer::PumpInput();
    Ui::ProcessInput();
  });
  FrameLoop::AddPhaseHandler(Phase::Timers, [] { Tweens::Step(Time::ScaledDelta()); });
  FrameLoop::AddPhaseHandler(Phase::Layout, [] {
    // The order matters: VisibilityStepIfChanged decides by what the latest Prepare found.
    Ui::Prepare();
    Ui::VisibilityStepIfChanged();
  });
  FrameLoop::AddPhaseHandler(Phase::Render, [] { Renderer::Present(); });
}
}  // namespace

void ApplyUiSettings(const platform::Settings& settings) {
  const std::optional<std::string> value = settings.Find(platform::setting::kUiCanvasSize);
  if (!value) return;
  const std::string& v = *value;
  int w = 0, h = 0;
  const char* end = v.data() + v.size();
  auto x = std::from_chars(v.data(), end, w);
  // For "1280x720" the first parse stops at the x and the second must reach the end of the string,
  // so "1280x720px" is refused. The test against end comes before the dereference, because "1280"
  // alone leaves x.ptr at the end.
  if (x.ec == std::errc() && x.ptr != end && (*x.ptr == 'x' || *x.ptr == 'X')) {
    auto y = std::from_chars(x.ptr + 1, end, h);
    // Each side must lie in 1 to 8192, so "0x600" falls through to the warning.
    if (y.ec == std::errc() && y.ptr == end && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
      Canvas::DefaultPixelSize = {static_cast<float>(w), static_cast<float>(h)};
      return;
    }
  }
  LogWarning("setting ui.canvas_size: \"" + v + "\" is not WIDTHxHEIGHT; keeping " +
             std::to_string(static_cast<int>(Canvas::DefaultPixelSize.x)) + "x" +
             std::to_string(static_cast<int>(Canvas::DefaultPixelSize.y)));
}

void InstallUi() {
  if (installed) return;
  installed = true;
  ApplyUiSettings(platform::Settings::Current());
  InstallUiTemplateReaders();
  AddHandlers();
  // The installed flag stays true across a reset, so a later InstallUi returns early; the hook
  // itself has to put the phase handlers back.
  AddResetHook([] {
    Ui::Reset();
    Tweens::Reset();
    AddHandlers();
  });
}

}  // namespace engine
