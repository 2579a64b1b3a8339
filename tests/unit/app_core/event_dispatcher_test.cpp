/*
 * Checks how the dispatcher's static events behave when handlers are added, removed, raised,
 * failing or destroyed. A test adds delegates to an event, raises it through its On... function,
 * then reads a log, a call counter or the entry count. Plain structs and keyed lambdas cover
 * order, equality and changes made during a raise, and a behaviour that subscribes in OnEnable
 * covers the engine's object lifetime. The events are shared by the whole process, so the fixture
 * empties them after each test.
 */
#include "app_core/event_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_test.h"

namespace {

using core::EventDispatcher;
using core::ReclaimRewardDelegate;
using core::SlotChangedDelegate;

class EventDispatcherTest : public EngineTest {
 protected:
  void TearDown() override {
    // Entries still held here point at locals of the finished test, so they must go before another
    // test raises the same event.
    EventDispatcher::ClearAll();
    EngineTest::TearDown();
  }
};

struct Listener {
  // Borrowed from the test, so the log must outlive every raise that reaches this listener.
  std::vector<std::string>* log;
  std::string name;
  void Handle() { log->push_back(name); }
  void Reward(const std::string& type) { log->push_back(name + ":" + type); }
};

// Subscribes while enabled, as every listener in the game does.
class CounterStopper : public engine::Behaviour {
 public:
  int calls = 0;
  void StopTimer() { ++calls; }

 protected:
  void OnEnable() override { EventDispatcher::StopCounterActionEvent.Add(Handler()); }
  void OnDisable() override { EventDispatcher::StopCounterActionEvent.Remove(Handler()); }

 private:
  // A new delegate is built on each call. Remove still finds the one Add stored, because delegates
  // with the same method and object compare equal.
  core::StopCounterActionDelegate Handler() {
    return core::StopCounterActionDelegate::Of<&CounterStopper::StopTimer>(this);
  }
};

TEST_F(EventDispatcherTest, RaiseCallsInAddOrderAndNothingWhenEmpty) {
  EXPECT_NO_THROW(EventDispatcher::OnSlotChanged());
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  // b goes in before a, so the expected log can only come from add order and not from the names.
  EventDispatcher::ReclaimRewardEvent += ReclaimRewardDelegate::Of<&Listener::Reward>(&b);
  EventDispatcher::ReclaimRewardEvent += ReclaimRewardDelegate::Of<&Listener::Reward>(&a);
  EventDispatcher::OnRewardClaimed("gems");
  EXPECT_EQ(log, (std::vector<std::string>{"b:gems", "a:gems"}));
}

TEST_F(EventDispatcherTest, RemoveTakesTheLastEqualEntryOnly) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  auto& event = EventDispatcher::SlotChangeEvent;
  const auto da = SlotChangedDelegate::Of<&Listener::Handle>(&a);
  event += da;
  event += SlotChangedDelegate::Of<&Listener::Handle>(&b);
  event += da;
  EventDispatcher::OnSlotChanged();  // added twice without a removal: called twice
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
  log.clear();
  // The list is a, b, a. Taking the last equal entry leaves a, b, while taking the first would
  // leave b, a, which the final log check would catch.
  event -= SlotChangedDelegate::Of<&Listener::Handle>(&a);  // an equal, separately made delegate
  EXPECT_EQ(event.Count(), 2u);
  Listener stranger{&log, "x"};
  event -= SlotChangedDelegate::Of<&Listener::Handle>(&stranger);  // never added: no change
  EXPECT_EQ(event.Count(), 2u);
  EventDispatcher::OnSlotChanged();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, RaiseRunsOverTheListAsItBegan) {
  std::vector<std::string> log;
  auto& event = EventDispatcher::SelectTacticEvent;
  // Bind identifies a handler by the address of its key. The equal values do not matter, but these
  // must stay three separate variables.
  const int selfKey = 0, laterKey = 0, victimKey = 0;
  const auto self = SlotChangedDelegate::Bind(&selfKey, [&] {
    log.push_back("self");
    // An empty callable is enough to remove an entry, since the comparison looks at the key and
    // not at the function.
    event.Remove(SlotChangedDelegate::Bind(&selfKey, {}));
    event.Remove(SlotChangedDelegate::Bind(&victimKey, {}));  // another handler, not yet called
    event.Add(SlotChangedDelegate::Bind(&laterKey, [&] { log.push_back("later"); }));
  });
  event.Add(self);
  event.Add(SlotChangedDelegate::Bind(&log, [&] { log.push_back("second"); }));
  event.Add(SlotChangedDelegate::Bind(&victimKey, [&] { log.push_back("victim"); }));
  // The handler removes itself and the victim and adds "later", yet this raise still calls self,
  // second and victim. The changes show in the next raise, which calls second and later.
  EventDispatcher::OnSelectTactic();
  EXPECT_EQ(log, (std::vector<std::string>{"self", "second", "victim"}));
  log.clear();
  EventDispatcher::OnSelectTactic();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "later"}));
}

TEST_F(EventDispatcherTest, FailingHandlerStopsTheRaise) {
  int after = 0;
  const int k1 = 0, k2 = 0;
  EventDispatcher::ClosePopUpEvent.Add(
      SlotChangedDelegate::Bind(&k1, [] { throw std::runtime_error("boom"); }));
  EventDispatcher::ClosePopUpEvent.Add(SlotChangedDelegate::Bind(&k2, [&] { ++after; }));
  // The exception passes through the raise to its caller, and the k2 handler behind it is skipped.
  EXPECT_THROW(EventDispatcher::OnClosePopUp(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST_F(EventDispatcherTest, BehaviourListenersFollowEnableAndDestruction) {
  auto* object = engine::Object::Create("Countdown");
  auto* stopper = object->AddBehaviour<CounterStopper>();
  EventDispatcher::OnStopCounterAction();
  EXPECT_EQ(stopper->calls, 1);
  object->SetActive(false);
  EventDispatcher::OnStopCounterAction();
  EXPECT_EQ(stopper->calls, 1);
  object->SetActive(true);
  // A count of 1 shows that disabling took the old entry out. Otherwise enabling again would leave
  // two, and one raise would call the stopper twice.
  EXPECT_EQ(EventDispatcher::StopCounterActionEvent.Count(), 1u);
  engine::DestroyImmediate(object);
  EXPECT_EQ(EventDispatcher::StopCounterActionEvent.Count(), 0u);
}

TEST_F(EventDispatcherTest, BehaviourDestroyedDuringARaiseIsNotCalled) {
  auto* object = engine::Object::Create("Victim");
  const int key = 0;
  auto& event = EventDispatcher::StopCounterActionEvent;
  // Added first, so it runs before the victim's handler in the same raise.
  event.Add(core::StopCounterActionDelegate::Bind(&key, [&] { engine::DestroyImmediate(object); }));
  object->AddBehaviour<CounterStopper>();
  ASSERT_EQ(event.Count(), 2u);
  // An entry that was merely removed during a raise is still called, as the test of the running
  // list shows. A destroyed behaviour must be the exception, because its delegate points at freed
  // memory.
  EXPECT_NO_THROW(EventDispatcher::OnStopCounterAction());  // no call into the freed behaviour
  // The entry left is the destroying lambda. Its captured object is gone, so this test must not
  // raise the event again.
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
