#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/scene/handle.h"

namespace engine {
class Object;
}

namespace core {

// A handler that can be compared: the same object and the same method are equal, so a listener
// removes exactly what it added.
//
//   auto d = SlotChangedDelegate::Of<&SlotHandler::SlotUpdatingEvent>(this);
//   EventDispatcher::SlotChangeEvent.Add(d);   // OnEnable
//   EventDispatcher::SlotChangeEvent.Remove(d);  // OnDisable
//
// A handler bound to a behaviour is skipped once that behaviour has been destroyed.
template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  template <auto Method, class C>
  static Delegate Of(C* target) {
    Delegate d;
    d.target_ = target;
    d.method_ = &MethodTag<Method>;
    if constexpr (std::is_base_of_v<engine::Behaviour, C>) {
      d.alive_ = engine::Handle<engine::Behaviour>(target);
      d.checked_ = true;
    }
    d.call_ = [target](Args... args) { (target->*Method)(std::forward<Args>(args)...); };
    return d;
  }

  template <auto Function>
  static Delegate Of() {
    Delegate d;
    d.method_ = &MethodTag<Function>;
    d.call_ = [](Args... args) { Function(std::forward<Args>(args)...); };
    return d;
  }

  // Any callable, equal to every other delegate bound with the same key.
  static Delegate Bind(const void* key, std::function<void(Args...)> fn) {
    Delegate d;
    d.target_ = key;
    d.method_ = &kBoundTag;
    d.call_ = std::move(fn);
    return d;
  }

  bool operator==(const Delegate& o) const { return target_ == o.target_ && method_ == o.method_; }

  void operator()(Args... args) const {
    if (checked_ && !alive_) return;
    if (call_) call_(std::forward<Args>(args)...);
  }

 private:
  template <auto M>
  static inline const char MethodTag = 0;
  static inline const char kBoundTag = 0;

  const void* target_ = nullptr;
  const void* method_ = nullptr;
  engine::Handle<engine::Behaviour> alive_;
  bool checked_ = false;
  std::function<void(Args...)> call_;
};

// A list of handlers. Add appends; Remove takes out the last equal entry; Raise calls every
// handler in add order over the list as it was when the raise began (a handler removed during
// the raise is still called, one added is not). A handler that throws ends the raise and the
// exception reaches the raiser.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler handler) {
    auto next = std::make_shared<List>(*handlers_);
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }
  void Remove(const Handler& handler) {
    for (auto i = handlers_->size(); i-- > 0;) {
      if ((*handlers_)[i] == handler) {
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        handlers_ = std::move(next);
        return;
      }
    }
  }
  Event& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

  void Raise(Args... args) const {
    if (handlers_->empty()) return;
    const std::shared_ptr<const List> snapshot = handlers_;
    for (const Handler& h : *snapshot) h(args...);
  }

  std::size_t Count() const { return handlers_->size(); }
  void Clear() { handlers_ = std::make_shared<List>(); }

 private:
  using List = std::vector<Handler>;
  std::shared_ptr<const List> handlers_ = std::make_shared<List>();
};

using SlotChangedDelegate = Delegate<>;
using ParentNameSavedDelegate = Delegate<>;
using AutoScrollLerpStopDelegate = Delegate<>;
using AutoScrollLerpFinishDelegate = Delegate<>;
using GameOrderSavedDelegate = Delegate<>;
using PopUpBuildDelegate = Delegate<engine::Object*>;  // the pop-up's parent
using PopUpCloseDelegate = Delegate<>;
using TabChangeActionDelegate = Delegate<const std::string&>;  // the tab button to highlight
using StopCounterActionDelegate = Delegate<>;
using OpenSideMenuDelegate = Delegate<>;
using SelectTacticDelegate = Delegate<>;
using ReclaimRewardDelegate = Delegate<const std::string&>;  // the claimed reward's type
using RemoveButtonsTutorialDelegate = Delegate<>;
using AutoscrollTutorialDelegate = Delegate<>;

// Events between screens and widgets that do not know each other. Listeners add their handler
// when enabled and remove it when disabled.
class EventDispatcher {
 public:
  static inline Event<> SlotChangeEvent;
  static inline Event<> ParentNameSaveEvent;
  static inline Event<> StopScrollLerpEvent;
  static inline Event<> FinishScrollLerpEvent;
  static inline Event<> GameOrderSavedEvent;
  static inline Event<engine::Object*> BuildPopUpEvent;
  static inline Event<> ClosePopUpEvent;
  static inline Event<const std::string&> TabChangeActionEvent;
  static inline Event<> StopCounterActionEvent;
  static inline Event<> OpenSideMenuEvent;
  static inline Event<> SelectTacticEvent;
  static inline Event<const std::string&> ReclaimRewardEvent;
  static inline Event<> RemoveButtonsTutorialEvent;
  static inline Event<> AutoscrollTutorialEvent;

  static void OnSlotChanged() { SlotChangeEvent.Raise(); }
  static void OnSlotParentNameStored() { ParentNameSaveEvent.Raise(); }
  static void OnAutoScrollLerpStopped() { StopScrollLerpEvent.Raise(); }
  static void OnAutoScrollLerpFinished() { FinishScrollLerpEvent.Raise(); }
  static void OnGameOrderSaved() { GameOrderSavedEvent.Raise(); }
  static void OnBuildPopUp(engine::Object* parent) { BuildPopUpEvent.Raise(parent); }
  static void OnClosePopUp() { ClosePopUpEvent.Raise(); }
  static void OnTabChangeAction(const std::string& tabButton) {
    TabChangeActionEvent.Raise(tabButton);
  }
  static void OnStopCounterAction() { StopCounterActionEvent.Raise(); }
  static void OnOpenSideMenu() { OpenSideMenuEvent.Raise(); }
  static void OnSelectTactic() { SelectTacticEvent.Raise(); }
  static void OnRewardClaimed(const std::string& rewardType) {
    ReclaimRewardEvent.Raise(rewardType);
  }
  static void OnRemoveButtonsTutorial() { RemoveButtonsTutorialEvent.Raise(); }
  static void OnAutoscrollTutorial() { AutoscrollTutorialEvent.Raise(); }

  // Drops every handler of every event (tests).
  static void ClearAll();
};

}  // namespace core
