/*
 * Checks the object tree through its visible results: recorded hook events, search results, paths,
 * positions and handles. Each test builds a small tree of its own and, where creation hooks would
 * be noise, clears the recorder just before the step under test. Activation and reparenting take
 * effect inside the call, while Destroy waits for the end of the frame, so the handle test has to
 * Step before its objects are gone.
 */
#include "engine/scene/object.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "probe.h"

using engine::Object;

namespace {

class ObjectTest : public RecordingTest {};

TEST_F(ObjectTest, SetActiveRunsHooksOnlyWhereEffectiveStateChanges) {
  Object* parent = Object::Create("parent");
  Object* child = Object::Create("child", parent);
  Object* off = Object::Create("off", parent);
  off->SetActive(false);
  parent->AddBehaviour<Probe>("parent");
  child->AddBehaviour<Probe>("child");
  // This probe must stay silent through both switches of the parent, because its own flag keeps it
  // off whatever its object does.
  child->AddBehaviour<Probe>("disabled")->SetEnabled(false);
  off->AddBehaviour<Probe>("off");
  rec.Clear();

  // Only the effective state of child changes here; its own flag stays true, which is why setting
  // it to true again further down produces no event.
  parent->SetActive(false);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"parent:OnDisable", "child:OnDisable"}));
  rec.Clear();

  // Activating under an inactive parent enables nothing.
  off->SetActive(true);
  child->SetActive(true);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(off->ActiveInHierarchy());

  // "off" was never active: it is created at its first activation, then enabled.
  parent->SetActive(true);
  // OnCreate for "off" comes ahead of all three OnEnable events, even the parent's: the subtree is
  // first created where needed, then enabled from the parent down in sibling order.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"off:OnCreate", "parent:OnEnable",
                                                  "child:OnEnable", "off:OnEnable"}));
}

TEST_F(ObjectTest, FindDeepChildPrefersDirectChildThenEarliestSubtree) {
  //  root
  //  ├─ a ── x (1)
  //  │      └─ y ── t (deep)
  //  ├─ b ── t (2)
  //  └─ x (direct)
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* ax = Object::Create("x", a);
  Object* ay = Object::Create("y", a);
  Object* deepT = Object::Create("t", ay);
  Object* b = Object::Create("b", root);
  Object* bt = Object::Create("t", b);
  Object* directX = Object::Create("x", root);
  (void)ax;
  (void)bt;

  // The "t" row tells the two search orders apart: level by level, b/t at depth two would win over
  // a/y/t at depth three, but depth first reaches a/y/t first.
  struct Case {
    const char* name;
    Object* expected;
  } cases[] = {
      {"x", directX},     // a direct child wins over a deeper one under an earlier child
      {"t", deepT},       // among deeper matches the one under the earliest child, depth first
      {"root", nullptr},  // the parent itself never matches
      {"a/y", ay},        // paths work like Find
      {"none", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(root->FindDeepChild(c.name), c.expected) << c.name;

  EXPECT_EQ(root->Find("a/y/t"), deepT);
  // Unlike FindDeepChild, Find takes a bare name as a one-part path, so it sees direct children
  // only.
  EXPECT_EQ(root->Find("t"), nullptr);
  EXPECT_EQ(deepT->FindAncestor("a"), a);
  // The search for an ancestor begins at the parent, so an object does not match itself.
  EXPECT_EQ(a->FindAncestor("a"), nullptr);
  EXPECT_EQ(deepT->Path(), "root/a/y/t");
  b->SetActive(false);
  b->SetTag("lan-b");
  // The inactive mark follows an object's own flag: t below the inactive b carries none.
  EXPECT_EQ(engine::DumpScene(),
            "root\n  a\n    x\n    y\n      t\n  b (inactive) #lan-b\n    t\n  x\n");
}

TEST_F(ObjectTest, SceneWideSearchGoesPersistentRootsFirstAndSkipsInactive) {
  Object* first = Object::Create("first");
  // This item comes first in root order, so a search that ignored the active state would return it
  // instead of sceneItem.
  Object::Create("item", first)->SetActive(false);
  Object* sceneItem = Object::Create("item", Object::Create("second"));
  Object* kept = Object::Create("kept");
  Object* keptItem = Object::Create("item", kept);
  EXPECT_EQ(engine::FindObject("item"), sceneItem);
  // Keeping the object moves it from the last root to the first, so the same lookup now reaches
  // its item before the one under "second".
  kept->KeepAcrossScenes();
  EXPECT_EQ(engine::FindObject("item"), keptItem);
  EXPECT_EQ(engine::Roots().front(), kept);
}

TEST_F(ObjectTest, KeepAcrossScenesOnChildLogsOnceAndDoesNothing) {
  Object* child = Object::Create("child", Object::Create("root"));
  engine::LogCapture log;
  child->KeepAcrossScenes();
  child->KeepAcrossScenes();
  EXPECT_FALSE(child->IsPersistent());
  EXPECT_EQ(log.Count("KeepAcrossScenes"), 1);
}

TEST_F(ObjectTest, ReparentingKeepsWorldPositionOnlyWhenAsked) {
  Object* a = Object::Create("a");
  a->transform.localPosition = {10, 20, 0};
  a->transform.localScale = {2, 2, 1};
  Object* b = Object::Create("b");
  b->transform.localPosition = {-5, 0, 0};
  Object* item = Object::Create("item", a);
  item->transform.localPosition = {1, 1, 0};
  // Parent position plus parent scale times local position: 10 + 2*1 = 12 and 20 + 2*1 = 22.
  EXPECT_EQ(item->WorldPosition(), (engine::Vec3{12, 22, 0}));

  item->SetParent(b, true);
  EXPECT_EQ(item->WorldPosition(), (engine::Vec3{12, 22, 0}));
  // b sits at x = -5 with scale 1, so holding world x at 12 needs local x 12 + 5 = 17. The scale
  // of 2 that came from a moves into the item itself.
  EXPECT_EQ(item->transform.localPosition, (engine::Vec3{17, 22, 0}));
  EXPECT_EQ(item->transform.localScale, (engine::Vec3{2, 2, 1}));

  item->SetParent(a, false);
  EXPECT_EQ(item->transform.localPosition, (engine::Vec3{17, 22, 0}));
  // The local values are kept this time, so the item jumps: 10 + 2*17 = 44 and 20 + 2*22 = 64.
  EXPECT_EQ(item->WorldPosition(), (engine::Vec3{44, 64, 0}));

  // Rotated parent: a quarter turn maps local x onto world y.
  b->transform.localRotationZ = 90;
  item->SetParent(b, false);
  item->transform.localPosition = {1, 0, 0};
  const engine::Vec3 w = item->WorldPosition();
  // Local (1, 0) turns into (0, 1) and is added to b's (-5, 0). The tolerance absorbs the rounding
  // of the rotation.
  EXPECT_NEAR(w.x, -5, 1e-4);
  EXPECT_NEAR(w.y, 1, 1e-4);
}

TEST_F(ObjectTest, SiblingOrderAndReparentingUnderInactiveParent) {
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* b = Object::Create("b", root);
  Object* c = Object::Create("c", root);
  c->SetAsFirstSibling();
  a->SetAsLastSibling();
  // The order goes from a, b, c to c, a, b and then to c, b, a.
  EXPECT_EQ(root->GetChild(0), c);
  EXPECT_EQ(root->GetChild(1), b);
  EXPECT_EQ(a->SiblingIndex(), 2);

  Object* hidden = Object::Create("hidden");
  hidden->SetActive(false);
  b->AddBehaviour<Probe>("b");
  rec.Clear();
  b->SetParent(hidden);
  EXPECT_FALSE(b->ActiveInHierarchy());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"b:OnDisable"}));
  b->SetParent(root->Parent() /* none: a root again */);
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_EQ(engine::Roots().back(), b);

  // A cycle is refused.
  engine::LogCapture log;
  root->SetParent(a);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(ObjectTest, HandlesReadNoneAfterDestroy) {
  Object* root = Object::Create("root");
  Object* child = Object::Create("child", root);
  Probe* probe = child->AddBehaviour<Probe>();
  engine::Handle<Object> hRoot(root), hChild(child);
  engine::Handle<Probe> hProbe(probe);
  engine::Handle<engine::Behaviour> hBase(hProbe);
  // The ids are copied now because root and child may not be dereferenced once the frame has
  // destroyed them.
  const engine::SlotId rootId = root->Id(), childId = child->Id();

  engine::Destroy(root);
  // Deferred: still there, and still found, until the end of the frame.
  EXPECT_EQ(hChild.Get(), child);
  EXPECT_TRUE(root->IsDestroyQueued());
  EXPECT_EQ(engine::FindObject("child"), child);
  Step();
  EXPECT_FALSE(hRoot);
  EXPECT_FALSE(hChild);
  EXPECT_FALSE(hProbe);
  EXPECT_FALSE(hBase);
  EXPECT_EQ(engine::FindObject("child"), nullptr);

  // A new object reusing a slot is not mistaken for the old one: the handle to that very slot
  // reads none.
  Object* fresh = Object::Create("fresh");
  // Two slots were freed and either may be handed out again, so the test picks the old handle that
  // matches the one actually reused.
  ASSERT_TRUE(fresh->Id().index == rootId.index || fresh->Id().index == childId.index);
  const engine::Handle<Object>& reused = fresh->Id().index == rootId.index ? hRoot : hChild;
  EXPECT_FALSE(reused);
  EXPECT_FALSE(hRoot);
  EXPECT_FALSE(hChild);
  EXPECT_TRUE(engine::Handle<Object>(fresh));
}

}  // namespace
