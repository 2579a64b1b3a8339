/*
 * Drives small behaviours through creation, enabling, frames, pausing and destruction, and
 * compares the order of their hooks with an expected list. Probes write their label and hook name
 * into the shared recorder, Step runs frames, and clearing the recorder after the setup limits a
 * check to what follows. Behaviours registered by name serve the copying and add-by-name tests.
 * The last test needs no scene and checks how listed fields are visited and copied.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/behaviour/fields.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "probe.h"

using engine::Object;

namespace tests::menu {
// The label is fixed in the constructor because adding a behaviour by its registered name passes
// no arguments.
class GoSomewhere : public Probe {
 public:
  GoSomewhere() : Probe("go") {}
};
// Is never added to an object; it shows that asking for a derived type does not return an instance
// of its base.
class GoFurther : public GoSomewhere {};
class Settings : public engine::Behaviour {
 public:
  int Tab = 0;
  std::string Title;
  // Left out of the field list on purpose, so a copy keeps the default 0 whatever the source
  // holds.
  int hidden = 0;
  ENGINE_FIELDS(Tab, Title)
};
}  // namespace tests::menu
// The string is the full name used for adding by name; the short name is the part after its last
// dot.
ENGINE_REGISTER_BEHAVIOUR(tests::menu::Settings, "tests.menu.Settings")
ENGINE_REGISTER_BEHAVIOUR(tests::menu::GoSomewhere, "tests.menu.GoSomewhere")

namespace {

class BehaviourTest : public RecordingTest {};

TEST_F(BehaviourTest, CopyBehaviourCopiesListedFieldsIntoTheExactType) {
  auto* source = Object::Create("a")->AddBehaviour<tests::menu::Settings>();
  source->Tab = 2;
  source->Title = "t";
  source->hidden = 5;
  Object* dst = Object::Create("b");
  // The call returns a base pointer, and the cast holds because the copy has the source's exact
  // type.
  auto* copy = static_cast<tests::menu::Settings*>(engine::CopyBehaviour(*source, *dst));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Tab, 2);
  EXPECT_EQ(copy->Title, "t");
  EXPECT_EQ(copy->hidden, 0);
  // A second copy onto the same object reuses the behaviour already there instead of adding
  // another.
  EXPECT_EQ(engine::CopyBehaviour(*source, *dst), copy);
}

// Adds a child probe from its own OnCreate.
class Nester : public Probe {
 public:
  Nester() : Probe("outer") {}

 protected:
  void OnCreate() override {
    // The base call comes first so that the outer creation is recorded before anything the nested
    // add records.
    Probe::OnCreate();
    AddBehaviour<Probe>("inner");
  }
};

TEST_F(BehaviourTest, HooksRunInOrderAcrossFrames) {
  Object* o = Object::Create("o");
  // The nested add completes, enabling included, while the outer OnCreate is still running. The
  // outer behaviour is enabled only after that hook returns, which is why inner is enabled first
  // and later starts first.
  o->AddBehaviour<Nester>();
  // Created and enabled inside the add, nested add included.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"outer:OnCreate", "inner:OnCreate",
                                                  "inner:OnEnable", "outer:OnEnable"}));
  rec.Clear();
  Step();
  // Starts follow the order of enabling.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"inner:Start", "outer:Start"}));
  EXPECT_EQ(o->GetBehaviour<Probe>()->updates, 1);

  // Disable, re-enable: no second Start; updates go on.
  rec.Clear();
  o->GetBehaviour<Nester>()->SetEnabled(false);
  o->GetBehaviour<Nester>()->SetEnabled(true);
  Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"outer:OnDisable", "outer:OnEnable"}));
  EXPECT_EQ(o->GetBehaviour<Nester>()->updates, 2);
}

TEST_F(BehaviourTest, StartRunsBeforeFirstUpdateInTheNextFrame) {
  Object* o = Object::Create("o");
  // The second argument makes the probe record Update and LateUpdate as well; without it they are
  // missing from the events and Update is only counted.
  o->AddBehaviour<Probe>("a", true);
  Step();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"a:OnCreate", "a:OnEnable", "a:Start", "a:Update",
                                                  "a:LateUpdate"}));
}

TEST_F(BehaviourTest, AddGetAndAddByName) {
  Object* o = Object::Create("o");
  auto* first = o->GetOrAddBehaviour<tests::menu::GoSomewhere>();
  EXPECT_EQ(o->GetOrAddBehaviour<tests::menu::GoSomewhere>(), first);
  // Is-a.
  EXPECT_EQ(o->GetBehaviour<Probe>(), first);
  EXPECT_EQ(o->GetBehaviour<tests::menu::GoFurther>(), nullptr);

  // Adding by name makes a new instance even though one is present, unlike the get-or-add call
  // above.
  engine::Behaviour* second = o->AddBehaviour("tests.menu.GoSomewhere");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(o->GetBehaviours<tests::menu::GoSomewhere>().size(), 2u);

  const engine::BehaviourType* type = engine::TypeRegistry::Of<tests::menu::GoSomewhere>();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->fullName, "tests.menu.GoSomewhere");
  EXPECT_EQ(type->shortName, "GoSomewhere");

  // Captures the message for the unknown name. The failed add returns null and leaves the object
  // with its two behaviours.
  engine::LogCapture log;
  EXPECT_EQ(o->AddBehaviour("tests.menu.Missing"), nullptr);
  EXPECT_TRUE(log.Contains("tests.menu.Missing"));
  EXPECT_EQ(o->BehaviourCount(), 2);
}

TEST_F(BehaviourTest, BehavioursInChildrenArePreOrderWithRoot) {
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* a1 = Object::Create("a1", a);
  Object* b = Object::Create("b", root);
  b->SetActive(false);
  // The probes are added in an order that differs from the tree's, so the expected lists can only
  // come from walking the tree.
  a1->AddBehaviour<Probe>("a1");
  b->AddBehaviour<Probe>("b");
  root->AddBehaviour<Probe>("root");
  a->AddBehaviour<Probe>("a");
  auto labels = [](const std::vector<Probe*>& ps) {
    std::vector<std::string> out;
    for (auto* p : ps) out.push_back(p->Label());
    return out;
  };
  EXPECT_EQ(labels(root->GetBehavioursInChildren<Probe>()),
            (std::vector<std::string>{"root", "a", "a1", "b"}));
  // Passing false leaves out behaviours on inactive objects, here b; by default they are included.
  EXPECT_EQ(labels(root->GetBehavioursInChildren<Probe>(false)),
            (std::vector<std::string>{"root", "a", "a1"}));
  EXPECT_EQ(engine::FindBehaviour<Probe>()->Label(), "root");
}

// Destroys its partner when destroyed: a pop-up and its owner.
class Partner : public Probe {
 public:
  using Probe::Probe;
  // A handle and not a raw pointer, because the other object may already be destroyed when this
  // hook runs.
  engine::Handle<Object> other;

 protected:
  void OnDestroy() override {
    Probe::OnDestroy();
    // With two partners pointing at each other, this call comes back to an object that is already
    // being destroyed, and must then do nothing instead of recursing.
    engine::DestroyImmediate(other.Get());
  }
};

TEST_F(BehaviourTest, DeferredDestroyRunsDisableThenDestroyAndSurvivesReentry) {
  Object* owner = Object::Create("owner");
  Object* child = Object::Create("child", owner);
  Object* popup = Object::Create("popup");
  auto* ownerSide = owner->AddBehaviour<Partner>("owner");
  child->AddBehaviour<Probe>("child");
  // Disabled before the destruction, so it gets OnDestroy but no OnDisable.
  child->AddBehaviour<Probe>("idle")->SetEnabled(false);
  auto* popupSide = popup->AddBehaviour<Partner>("popup");
  ownerSide->other = popup;
  popupSide->other = owner;
  Step();
  rec.Clear();

  // The owner is queued twice and the pop-up is queued although the owner's hook will destroy it
  // first; every hook must still run just once. Nothing runs until the frame does, as the empty
  // record shows.
  engine::Destroy(owner);
  engine::Destroy(owner);
  engine::Destroy(popup);
  EXPECT_TRUE(rec.events.empty());
  Step();
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{
                "owner:OnDisable", "child:OnDisable",  // every enabled behaviour first
                "owner:OnDestroy",                     // destroys the pop-up right now
                "popup:OnDisable", "popup:OnDestroy",  // whose hook finds the owner dying
                "child:OnDestroy", "idle:OnDestroy"}));
  EXPECT_TRUE(engine::Roots().empty());
}

class SelfDestroyer : public Probe {
 public:
  using Probe::Probe;

 protected:
  void Update() override {
    Probe::Update();
    engine::DestroyImmediate(&GetObject());
    // Still safe to touch this object until the hook returns.
    Note("after");
  }
};

TEST_F(BehaviourTest, ImmediateDestroyFromOwnUpdateIsSafe) {
  Object* o = Object::Create("o");
  o->AddBehaviour<SelfDestroyer>("s");
  // Added after the self-destroying object, so its one update proves that the frame carries on
  // past an object removed in the middle of it.
  Object* other = Object::Create("other");
  other->AddBehaviour<Probe>("later");
  // The raw pointer cannot be tested once the object is gone, but the handle turns false.
  engine::Handle<Object> h(o);
  Step();
  EXPECT_FALSE(h);
  EXPECT_EQ(other->GetBehaviour<Probe>()->updates, 1);
  // Only the last three events matter. The other probe does not record its updates, so nothing
  // follows the note made after the destruction.
  const std::vector<std::string> tail(rec.events.end() - 3, rec.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"s:OnDisable", "s:OnDestroy", "s:after"}));
}

TEST_F(BehaviourTest, RemoveImmediateAndDeferred) {
  Object* o = Object::Create("o");
  Probe* a = o->AddBehaviour<Probe>("a");
  Probe* b = o->AddBehaviour<Probe>("b");
  rec.Clear();
  engine::DestroyImmediate(a);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
  // Deferred removal leaves the behaviour findable until the frame has run, whereas the immediate
  // one above ran both hooks inside the call.
  engine::Destroy(b);
  EXPECT_EQ(o->GetBehaviour<Probe>(), b);
  Step();
  EXPECT_EQ(o->BehaviourCount(), 0);
}

TEST_F(BehaviourTest, PauseAndResumeReachOnlyActiveAndEnabled) {
  Object::Create("on")->AddBehaviour<Probe>("on");
  Object::Create("disabled")->AddBehaviour<Probe>("disabled")->SetEnabled(false);
  Object* off = Object::Create("off");
  off->AddBehaviour<Probe>("off");
  off->SetActive(false);
  // Drops the events of the setup, among them those caused by disabling and deactivating.
  rec.Clear();
  engine::SendApplicationPause();
  engine::SendApplicationResume();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"on:OnPause", "on:OnResume"}));
}

class NoHooks : public engine::Behaviour {};
// Overrides just one of the two per-frame hooks, which is enough to keep its place in the update
// list.
class LateOnly : public engine::Behaviour {
 public:
  int lates = 0;

 protected:
  void LateUpdate() override { ++lates; }
};

// A behaviour whose Update and LateUpdate are the base's leaves the frame's list after its first
// frame and stays off it when enabled again; the others keep being called, in order.
TEST_F(BehaviourTest, BehavioursWithoutPerFrameHooksLeaveTheUpdateList) {
  engine::World& world = engine::World::Get();
  // Sizes are compared with this starting value, so the checks do not depend on the list being
  // empty.
  const int before = world.UpdateListSize();
  Object* o = Object::Create("o");
  auto* quiet = o->AddBehaviour<NoHooks>();
  auto* late = o->AddBehaviour<LateOnly>();
  auto* probe = o->AddBehaviour<Probe>("a", true);
  Step();
  // Three behaviours were added and the one without per-frame hooks has left, which makes two more
  // than before.
  EXPECT_EQ(world.UpdateListSize(), before + 2);
  rec.Clear();
  quiet->SetEnabled(false);
  quiet->SetEnabled(true);
  probe->SetEnabled(false);
  probe->SetEnabled(true);
  Step(2);
  EXPECT_EQ(world.UpdateListSize(), before + 2);
  // One frame before the switching and two after it: three calls.
  EXPECT_EQ(late->lates, 3);
  EXPECT_EQ(probe->updates, 3);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update",
                                                  "a:LateUpdate", "a:Update", "a:LateUpdate"}));
  // Destroying the behaviour also takes it off the list, leaving only the probe, which goes on to
  // its fourth update.
  engine::DestroyImmediate(late);
  Step();
  EXPECT_EQ(world.UpdateListSize(), before + 1);
  EXPECT_EQ(probe->updates, 4);
}

// Calls a hook of its own in its Update: pauses or resumes another behaviour.
class Waker : public engine::Behaviour {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    // Calling an empty std::function throws, so the hook may be left unset.
    if (onUpdate) onUpdate();
  }
};

// A paused Update is not called (its LateUpdate still is) until it is resumed; it keeps its place
// in the update order, so one resumed by an Update before it runs in that same frame. Enabled
// again, a paused behaviour stays paused.
TEST_F(BehaviourTest, APausedUpdateIsSkippedUntilResumedInItsOwnPlace) {
  Object* o = Object::Create("o");
  o->AddBehaviour<Probe>("first", true);
  // Placed between first and paused: what it does in its Update takes effect on paused within the
  // same frame.
  auto* waker = o->AddBehaviour<Waker>();
  auto* paused = o->AddBehaviour<Probe>("paused", true);
  o->AddBehaviour<Probe>("last", true);
  Step();
  paused->PauseUpdate();
  rec.Clear();
  Step();
  EXPECT_TRUE(paused->UpdatePaused());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"first:Update", "last:Update", "first:LateUpdate",
                                                  "paused:LateUpdate", "last:LateUpdate"}));
  rec.Clear();
  waker->onUpdate = [&] { paused->ResumeUpdate(); };
  Step();
  EXPECT_FALSE(paused->UpdatePaused());
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"first:Update", "paused:Update", "last:Update",
                                      "first:LateUpdate", "paused:LateUpdate", "last:LateUpdate"}));
  // Paused from an Update before it: not called in that frame, nor after being enabled again.
  waker->onUpdate = [&] { paused->PauseUpdate(); };
  Step();
  // Cleared so that the next frame tests whether the pause itself outlasts the re-enabling,
  // without the waker pausing again.
  waker->onUpdate = nullptr;
  paused->SetEnabled(false);
  paused->SetEnabled(true);
  Step();
  // Two updates in five frames: the first one and the one in which it was resumed.
  EXPECT_EQ(paused->updates, 2);
  EXPECT_TRUE(paused->UpdatePaused());
}

struct Base {
  int id = 0;
  ENGINE_FIELDS(id)
};
struct Inner {
  std::string key;
  ENGINE_FIELDS(key)
};
struct Record : Base {
  std::string name;
  std::vector<Inner> items;
  bool flag = false;
  // Not in the list below, so copying leaves it at 0 although the source holds 3.
  int notListed = 0;
  // Visits this type's own fields first and the base's after them, which puts id at the end.
  ENGINE_FIELDS_WITH_BASE(Base, name, items, flag)
};

TEST(Fields, VisitInDeclaredOrderWithBaseLastAndCopy) {
  Record r;
  r.id = 7;
  r.name = "n";
  r.items = {{"k"}};
  r.notListed = 3;
  std::vector<std::string> names;
  // The generic parameter lets one lambda accept fields of different types.
  r.VisitFields([&](std::string_view name, auto&) { names.emplace_back(name); });
  EXPECT_EQ(names, (std::vector<std::string>{"name", "items", "flag", "id"}));

  Record copy;
  engine::CopyFields(r, copy);
  EXPECT_EQ(copy.id, 7);
  EXPECT_EQ(copy.items[0].key, "k");
  EXPECT_EQ(copy.notListed, 0);

  // The type-erased view: exact types, nested records and lists.
  struct Collect : engine::FieldVisitor {
    std::vector<std::string> seen;
    void Visit(std::string_view name, const engine::FieldRef& f) override {
      // A bool also offers the integer setter, so flag is reported as int.
      std::string kind = f.As<std::string>() ? "string"
                         : f.setInt          ? "int"
                         : f.appendElement   ? "list"
                                             : "other";
      seen.push_back(std::string(name) + ":" + kind);
      if (f.appendElement) {
        // This really appends to the visited list, so the visit changes the record: items grows
        // from one to two, as checked at the end. The new element must offer a nested visit, since
        // it is a record itself.
        engine::FieldRef element = f.appendElement(f.ptr);
        ASSERT_NE(element.visitNested, nullptr);
      }
    }
  } collect;
  engine::VisitFieldsDynamic(r, collect);
  EXPECT_EQ(collect.seen,
            (std::vector<std::string>{"name:string", "items:list", "flag:int", "id:int"}));
  EXPECT_EQ(r.items.size(), 2u);
}

}  // namespace
