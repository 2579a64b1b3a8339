/*
 * Runs launchers one after another through the shared flag PopUpReadyToLaunch. InitQueue creates
 * them and sets the flag; Update clears it when it starts one, and the launcher's OnDestroy sets
 * it again and wakes the paused queues. Between those points, Check calls Load a frame later, and
 * closing the pop-ups leads to DestroyCreatePopUp, which removes the launcher. The started kinds
 * are shared by the queues, so a new queue does not repeat them.
 */
#include "ui_kit/pop_up_launcher.h"

#include <algorithm>
#include <utility>

#include "engine/behaviour/registry.h"
#include "engine/time/time.h"

namespace core {

core::ShowPopUp* PopUpLauncherBase::OpenShowPopUp() {
  if (core::ShowPopUp* open = ShowPopUp.Get()) return open;
  core::ShowPopUp* popUp = GetObject().AddBehaviour<core::ShowPopUp>();
  ShowPopUp = popUp;
  // The callback holds a handle, not this, because the pop-up may close after the launcher has
  // gone.
  engine::Handle<PopUpLauncherBase> self(this);
  popUp->OnDestroyAction([self] {
    if (PopUpLauncherBase* launcher = self.Get()) launcher->DestroyCreatePopUp();
  });
  return popUp;
}

core::ShowPopUp* PopUpLauncherBase::AddStackedShowPopUp() {
  const bool first = _stacked.empty();
  core::ShowPopUp* popUp =
      first ? GetObject().AddBehaviour<core::ShowPopUp>() : core::ShowPopUp::AddOver(GetObject());
  _stacked.emplace_back(popUp);
  engine::Handle<PopUpLauncherBase> self(this);
  popUp->OnDestroyAction([self] {
    if (PopUpLauncherBase* launcher = self.Get()) launcher->StackedClosed();
  });
  return popUp;
}

void PopUpLauncherBase::StackedClosed() {
  // The owner that is closing still answers its handle here.
  std::erase_if(_stacked, [](const engine::Handle<core::ShowPopUp>& h) {
    const core::ShowPopUp* popUp = h.Get();
    return popUp == nullptr || popUp->IsDestroying();
  });
  if (_stacked.empty()) DestroyCreatePopUp();
}

void PopUpLauncherBase::DestroyCreatePopUp() {
  // Destroying the pop-up below fires its callback, which leads back here; the flag stops a second
  // round.
  if (_ending) return;
  _ending = true;
  if (_onDestroyActions && !IsDestroying()) _onDestroyActions();
  if (core::ShowPopUp* popUp = ShowPopUp.Get()) engine::Destroy(popUp);
  engine::Destroy(this);
}

engine::Routine PopUpLauncherBase::Check() {
  co_await engine::NextFrame{};
  Load();
}

void PopUpLauncherBase::OnDestroy() {
  // Done here rather than in DestroyCreatePopUp, so a launcher destroyed in some other way also
  // frees the queue.
  PopUpLauncherQueue::PopUpReadyToLaunch = true;
  PopUpLauncherQueue::WakeAll();
}

// A function-local static is built on first use, so features can register during start-up in
// whatever order.
std::vector<PopUpLauncherQueue::LauncherKind>& PopUpLauncherQueue::Launchers() {
  static std::vector<LauncherKind> kinds;
  return kinds;
}

void PopUpLauncherQueue::AddLauncher(LauncherKind kind) {
  auto rank = [](std::string_view name) {
    auto at = std::find(KindOrder.begin(), KindOrder.end(), name);
    // A name not in KindOrder gets its size, 3, which ranks after the listed ones.
    return static_cast<std::size_t>(at - KindOrder.begin());
  };
  std::vector<LauncherKind>& kinds = Launchers();
  const std::size_t mine = rank(kind.FullName);
  // Inserting before the first higher rank keeps equal ranks in order of registration. With ranks
  // 0 and 2 present, rank 1 goes between them.
  auto at = std::find_if(kinds.begin(), kinds.end(),
                         [&](const LauncherKind& k) { return rank(k.FullName) > mine; });
  kinds.insert(at, std::move(kind));
}

void PopUpLauncherQueue::ResetPopUps() {
  if (_coroutinesExecutedString) _coroutinesExecutedString->clear();
  WakeAll();
}

void PopUpLauncherQueue::DisablePopUpsForTime() {
  // A call at game time 100 blocks until 400; a later call moves the end further on.
  _blockedUntil = engine::Time::GameTime() + BlockSeconds;
}

bool PopUpLauncherQueue::IsBlocked() {
  return _blockedUntil && engine::Time::GameTime() < *_blockedUntil;
}

void PopUpLauncherQueue::ResetState() {
  PopUpReadyToLaunch = false;
  _waiting.clear();
  _coroutinesExecutedString.reset();
  _blockedUntil.reset();
}

engine::Routine PopUpLauncherQueue::InitQueue() {
  co_await engine::NextFrame{};
  _coroutines.emplace();
  // Created once and then kept, so kinds started under an earlier queue stay marked.
  if (!_coroutinesExecutedString) _coroutinesExecutedString.emplace();
  for (const LauncherKind& kind : Launchers()) {
    PopUpLauncherBase* launcher = kind.Add ? kind.Add(GetObject()) : nullptr;
    if (launcher != nullptr)
      _coroutines->push_back({kind.FullName, engine::Handle<PopUpLauncherBase>(launcher)});
  }
  PopUpReadyToLaunch = true;
  WakeAll();
}

void PopUpLauncherQueue::Wait() {
  // A paused queue is already in the waiting list; returning here avoids a second entry.
  if (UpdatePaused()) return;
  PauseUpdate();
  _waiting.emplace_back(this);
}

void PopUpLauncherQueue::WakeAll() {
  // The list is emptied first, so a queue that waits again joins a new list and not the one being
  // walked.
  const std::vector<engine::Handle<PopUpLauncherQueue>> waiting = std::exchange(_waiting, {});
  for (const auto& h : waiting) {
    if (PopUpLauncherQueue* queue = h.Get()) queue->ResumeUpdate();
  }
}

void PopUpLauncherQueue::Update() {
  // Every launcher started or gone, or one running: nothing to do until InitQueue fills the
  // queue again or a launcher ends (each wakes the queues).
  const bool anyLeft = _coroutines && std::any_of(_coroutines->begin(), _coroutines->end(),
                                                  [](const Entry& e) { return e.Launcher; });
  if (!anyLeft || !PopUpReadyToLaunch) {
    Wait();
    return;
  }
  // No Wait here: nothing wakes the queues when the block runs out, so Update keeps checking.
  if (IsBlocked() || !_coroutinesExecutedString) return;
  std::vector<std::string>& started = *_coroutinesExecutedString;
  for (auto entry = _coroutines->begin(); entry != _coroutines->end(); ++entry) {
    PopUpLauncherBase* launcher = entry->Launcher.Get();
    if (launcher == nullptr) continue;
    if (std::find(started.begin(), started.end(), entry->Kind) != started.end()) continue;
    // Cleared before the routine starts, so no other queue can start a launcher in the meantime.
    PopUpReadyToLaunch = false;
    started.push_back(entry->Kind);
    // Erasing invalidates the iterator, so the kind is copied and the launcher pointer taken
    // beforehand, and the loop is left right after.
    _coroutines->erase(entry);
    launcher->StartRoutine(launcher->Check());
    return;
  }
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::PopUpLauncherQueue, "core.PopUpLauncherQueue")
