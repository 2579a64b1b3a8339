#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/time/timers.h"
#include "engine/ui/components.h"

// Countdowns in whole seconds. When a widget starts it sets up a repeating call of
// UpdateCounter with no delay and a period of one second of game time, so the first tick runs
// at once and already counts one second: n seconds end n - 1 seconds after the start. A tick
// does nothing while the widget is not active and enabled.
namespace Views::core {

// Days, hours, minutes and seconds under unit labels. At 0 or below its finish action runs on
// every tick, until the owner removes the widget.
class RemainingTime : public ::core::SceneAgentBase {
 public:
  using Action = std::function<void(engine::Object*)>;

  engine::Handle<engine::Label> RemainingTimeText;
  engine::Handle<engine::Label> DayNum;
  engine::Handle<engine::Label> HoursNum;
  engine::Handle<engine::Label> MinsNum;
  engine::Handle<engine::Label> SecsNum;
  engine::Handle<engine::Label> SemicolonSecs;
  engine::Handle<engine::Label> SemicolonMins;
  engine::Handle<engine::Label> DayText;
  engine::Handle<engine::Label> HoursText;
  engine::Handle<engine::Label> MinsText;
  engine::Handle<engine::Label> SecsText;
  ENGINE_FIELDS(RemainingTimeText, DayNum, HoursNum, MinsNum, SecsNum, SemicolonSecs, SemicolonMins,
                DayText, HoursText, MinsText, SecsText)

  void SetRemainingTime(std::int32_t seconds) { _remainingTime = seconds; }
  void SetActionOnFinished(Action action) { _callbackTimeEnd = std::move(action); }
  void SetTexts();
  void UpdateCounter();
  void CounterDown();
  void CounterZeroAction();
  std::int32_t Remaining() const { return _remainingTime; }

 protected:
  void OnCreate() override { SetTexts(); }
  void Start() override;

 private:
  std::int32_t _remainingTime = 0;
  Action _callbackTimeEnd;
};

// One short text ("2m, 4s"), with an action at a chosen second, one on every tick and a finish
// action that runs once until EnableActionOnFinish. StopCounterActionEvent freezes it until an
// owner that arms it anew, or its screen shown again, resumes it.
class RemainingTimeMinified : public ::core::SceneAgentBase {
 public:
  using Action = std::function<void(engine::Object*)>;
  using TickAction = std::function<void(engine::Object*, std::int32_t)>;

  engine::Handle<engine::Label> RemainingTimeText;  // may be left empty
  engine::Handle<engine::Label> TimeContainer;
  ENGINE_FIELDS(RemainingTimeText, TimeContainer)

  void SetRemainingTime(std::int32_t seconds) { _remainingTime = seconds; }
  void SetActionOnFinished(Action action) { _callbackTimeEnd = std::move(action); }
  void SetActionOnFlag(Action action, std::int32_t flag) {
    _callbackFlag = std::move(action);
    _flagValue = flag;
  }
  void SetActionOnUpdate(TickAction action) { _callbackEverySecond = std::move(action); }
  void EnableActionOnFinish() { _isActionExec = false; }
  // Counts again after StopTimer: for an owner that arms the widget anew from a fresh answer
  // (the first tick at once, as when it starts). Nothing on a widget that was not stopped.
  void Resume();
  bool Stopped() const { return _stopped; }
  // The title: the text of `key`, or with an empty key "remainingTime" + " " + "timeRemaining".
  void SetTexts(std::string_view key);
  void StopTimer();
  void UpdateCounter();
  void CounterDown();
  void CounterFlagAction();
  void CounterZeroAction();
  std::int32_t Remaining() const { return _remainingTime; }

 protected:
  void OnCreate() override { SetTexts(""); }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::int32_t _remainingTime = 0;
  Action _callbackTimeEnd;
  Action _callbackFlag;
  TickAction _callbackEverySecond;
  std::int32_t _flagValue = 0;
  bool _isActionExec = false;
  engine::TimerId _timer = 0;
  bool _stopped = false;
  bool _started = false;
};

}  // namespace Views::core
