#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/time/timers.h"

namespace core {

// A screen's "a countdown ended, ask the server again", safe against a server that keeps
// reporting 0 or 1 s left: a countdown armed with such an answer ends at its first tick, and
// without a wait every answer would ask again at once. After a fetch the next countdown fetch
// waits at least a second; while answer after answer arms a countdown that ends at once, the
// wait doubles (up to a minute). Ends while a fetch waits join it. The screen stays as it is
// in between.
class CountdownRefetch {
 public:
  static constexpr double FirstWait = 1;
  static constexpr double LongestWait = 60;

  // A fetch of the countdowns' data leaves now, whatever asked for it (the screen's opening,
  // a button, a countdown).
  void Sent();
  // What its answer armed: the seconds of the countdowns that run. One of 1 s or less (it
  // ends at its first tick) after an answer that armed one too doubles the wait; any other
  // answer brings it back to FirstWait.
  void Answered(const std::vector<std::int32_t>& armedSeconds);
  // A countdown ended: `fetch` runs now when the last fetch left Wait() ago or more, else once
  // when it has. The waiting call ends with `owner`.
  void Ended(const engine::Behaviour& owner, std::function<void()> fetch);
  double Wait() const { return _wait; }
  bool Waiting() const;

  // A countdown of this many seconds ends at its first tick.
  static bool EndsAtOnce(std::int32_t seconds) { return seconds <= 1; }

 private:
  void Run();

  double _lastSent = -1e300;
  double _wait = FirstWait;
  bool _lastEndedAtOnce = false;
  engine::TimerId _pending = 0;
  std::function<void()> _fetch;
};

}  // namespace core
