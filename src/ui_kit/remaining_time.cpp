/*
 * Lowers a counter that the owner sets, once per tick, draws it on labels and then runs the
 * owner's callbacks. The order inside a tick is fixed: count and draw first, then act, so
 * callbacks work from the lowered value. The larger widget spreads the seconds over four figures,
 * while the compact one writes a single text and can be frozen and resumed. Two flags and a timer
 * id record whether the compact one has a repeating call.
 */
#include "ui_kit/remaining_time.h"

#include <string>

#include "app_core/configs/colors.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/platform/culture.h"
#include "ui_kit/ui_links.h"

namespace Views::core {
namespace {

using ::core::utilities::ColorHelper;
using ::core::utilities::DateHelper;

void Write(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

void Paint(const engine::Handle<engine::Label>& label, configs::Rgba8 color) {
  if (engine::Label* l = label.Get()) l->color = ColorHelper::ToColor(color);
}

std::string DefaultTitle() {
  return ::core::links::Translate("remainingTime") + " " +
         ::core::links::Translate("timeRemaining");
}

}  // namespace

void RemainingTime::SetTexts() {
  Write(RemainingTimeText, DefaultTitle());
  const engine::platform::Culture& culture = engine::platform::Culture::Current();
  Write(DayText, culture.ToUpper(::core::links::Translate("day")));
  Write(HoursText, culture.ToUpper(::core::links::Translate("hours")));
  Write(MinsText, culture.ToUpper(::core::links::Translate("mins")));
  Write(SecsText, culture.ToUpper(::core::links::Translate("secs")));
  for (auto* unit : {&DayText, &HoursText, &MinsText, &SecsText}) {
    Paint(*unit, configs::Colors::RemainingTime::GrayLetter);
  }
  for (auto* figure : {&DayNum, &HoursNum, &MinsNum, &SecsNum, &SemicolonSecs, &SemicolonMins}) {
    Paint(*figure, configs::Colors::RemainingTime::GreenLetter);
  }
}

void RemainingTime::Start() {
  InvokeRepeating([this] { UpdateCounter(); }, 0, 1);
}

void RemainingTime::UpdateCounter() {
  if (!IsActiveAndEnabled()) return;
  CounterDown();
  CounterZeroAction();
}

void RemainingTime::CounterDown() {
  // With 1 left, this tick stores and draws 0 and the finish action follows in the same tick. An
  // owner that sets 0 leaves the old figures on the labels.
  if (_remainingTime <= 0) return;
  --_remainingTime;
  const auto parts = DateHelper::SecsToHuman(_remainingTime);
  Write(DayNum, std::to_string(parts.Days));
  Write(HoursNum, std::to_string(parts.Hours));
  Write(MinsNum, std::to_string(parts.Mins));
  Write(SecsNum, std::to_string(parts.Secs));
}

void RemainingTime::CounterZeroAction() {
  if (_remainingTime <= 0 && _callbackTimeEnd) _callbackTimeEnd(&GetObject());
}

void RemainingTimeMinified::SetTexts(std::string_view key) {
  if (RemainingTimeText.Get() == nullptr) return;
  Write(RemainingTimeText, key.empty() ? DefaultTitle() : ::core::links::Translate(key));
}

void RemainingTimeMinified::OnEnable() {
  ::core::EventDispatcher::StopCounterActionEvent.Add(
      ::core::StopCounterActionDelegate::Of<&RemainingTimeMinified::StopTimer>(this));
}

void RemainingTimeMinified::OnDisable() {
  ::core::EventDispatcher::StopCounterActionEvent.Remove(
      ::core::StopCounterActionDelegate::Of<&RemainingTimeMinified::StopTimer>(this));
}

void RemainingTimeMinified::Start() {
  _started = true;
  // A stop that came before the start holds; Resume then sets up the call, because _started is
  // already true.
  if (_stopped) return;
  _timer = InvokeRepeating([this] { UpdateCounter(); }, 0, 1);
}

void RemainingTimeMinified::StopTimer() {
  _stopped = true;
  if (_timer != 0) CancelInvoke(_timer);
  _timer = 0;
}

void RemainingTimeMinified::Resume() {
  // Without this check a running widget would get a second repeating call, count two per second
  // and lose the first timer's id.
  if (!_stopped) return;
  _stopped = false;
  // Not started yet: Start sets the call up.
  if (_started) _timer = InvokeRepeating([this] { UpdateCounter(); }, 0, 1);
}

void RemainingTimeMinified::UpdateCounter() {
  if (!IsActiveAndEnabled()) return;
  CounterDown();
  // The flag and per-second actions may set a new time, and CounterZeroAction then judges that
  // one.
  CounterFlagAction();
  if (_callbackEverySecond) _callbackEverySecond(&GetObject(), _remainingTime);
  CounterZeroAction();
}

void RemainingTimeMinified::CounterDown() {
  if (_remainingTime <= 0) return;
  --_remainingTime;
  Write(TimeContainer, DateHelper::SecsToHumanText(_remainingTime));
}

void RemainingTimeMinified::CounterFlagAction() {
  // Equality, not a threshold: with a flag of 10, a count set to 10 first ticks to 9 and misses
  // it. A flag of 0 matches on every tick while the count rests at 0.
  if (_remainingTime == _flagValue && _callbackFlag) _callbackFlag(&GetObject());
}

void RemainingTimeMinified::CounterZeroAction() {
  // The comparison with the flag matters only when the flag is negative: at -1, a count resting at
  // 0 never runs the finish action.
  if (_remainingTime > 0 || _isActionExec || _remainingTime > _flagValue || !_callbackTimeEnd)
    return;
  // Set before the call, so a callback that uses EnableActionOnFinish is not overruled on return.
  _isActionExec = true;
  _callbackTimeEnd(&GetObject());
}

}  // namespace Views::core

ENGINE_REGISTER_BEHAVIOUR(Views::core::RemainingTime, "Views.core.RemainingTime")
ENGINE_REGISTER_BEHAVIOUR(Views::core::RemainingTimeMinified, "Views.core.RemainingTimeMinified")
