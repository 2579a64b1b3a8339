/*
 * Spaces out fetches: Sent stamps the game time, Answered sets the wait from what the answer
 * armed, and Ended runs the fetch or delays it by what is left.
 */
#include "ui_kit/countdown_refetch.h"

#include <algorithm>
#include <utility>

#include "engine/time/time.h"

namespace core {

void CountdownRefetch::Sent() {
  _lastSent = engine::Time::GameTime();
}

void CountdownRefetch::Answered(const std::vector<std::int32_t>& armedSeconds) {
  const bool atOnce = std::any_of(armedSeconds.begin(), armedSeconds.end(), &EndsAtOnce);
  // Answers in a row that end at once give waits of 1, 2, 4, 8, 16, 32, then 60.
  _wait = atOnce && _lastEndedAtOnce ? std::min(_wait * 2, LongestWait) : FirstWait;
  _lastEndedAtOnce = atOnce;
}

void CountdownRefetch::Ended(const engine::Behaviour& owner, std::function<void()> fetch) {
  _fetch = std::move(fetch);
  if (Waiting()) return;
  const double left = _lastSent + _wait - engine::Time::GameTime();
  if (left <= 0) {
    Run();
    return;
  }
  _pending = engine::CallLater([this] { Run(); }, left, owner.Id());
}

bool CountdownRefetch::Waiting() const {
  return _pending != 0 && engine::IsCallPending(_pending);
}

void CountdownRefetch::Run() {
  // Cleared before the fetch runs, so a fetch that calls Ended again can schedule anew.
  _pending = 0;
  std::function<void()> fetch = std::move(_fetch);
  _fetch = nullptr;
  Sent();
  if (fetch) fetch();
}

}  // namespace core
