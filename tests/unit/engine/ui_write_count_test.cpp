/*
 * Checks that the UI write counter moves when something the UI passes read has changed, and stays
 * put when a write leaves things as they were. Counts() wraps a single write and compares the
 * counter before and after, and the tables pair such writes with the expected answer. The cases in
 * a table share their objects and run from top to bottom, so each starts from the state the ones
 * before it left. The last test reaches the same values through the field visitor instead of by
 * direct assignment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/behaviour/behaviour.h"
#include "engine/scene/transform.h"
#include "engine/scene/watched.h"
#include "probe.h"

namespace {

using engine::Object;
using engine::UiWriteCount;
using engine::Vec2;
using engine::Vec3;
using engine::Watched;

class UiWriteCountTest : public RecordingTest {};

// Runs `write` and tells whether it counted a UI write.
bool Counts(const std::function<void()>& write) {
  // The counter is only compared for a difference, so a write may raise it by more than one, as
  // creating an object might.
  const uint64_t before = UiWriteCount();
  write();
  return UiWriteCount() != before;
}

TEST_F(UiWriteCountTest, AWatchedValueCountsOnlyARealChange) {
  Watched<float> f = 1;
  Watched<Vec2> v{Vec2{1, 2}};
  Watched<std::vector<float>> list{std::vector<float>{1, 2}};
  // A NaN is unequal to itself under ==, so the case that writes it twice passes only if the
  // comparison is made in another way, such as by bits.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> write;
    bool counted;
  };
  // Order matters here: v starts as {1, 2}, setting y to 2 changes nothing, setting it to 3 gives
  // {1, 3}, and only then is a copy of {1, 3} an equal value.
  const Case cases[] = {
      {"the same float", [&] { f = 1; }, false},
      {"another float", [&] { f = 2; }, true},
      {"-0 over 0 (other bits, as the passes' record sees them)",
       [&] {
         f = 0;
         f = -0.f;
       },
       true},
      {"a NaN", [&] { f = nan; }, true},
      {"the same NaN again", [&] { f = nan; }, false},
      {"the same record",
       [&] {
         v = Vec2{1, 2};
       },
       false},
      {"one member, unchanged", [&] { v.Set(&Vec2::y, 2); }, false},
      {"one member, changed", [&] { v.Set(&Vec2::y, 3); }, true},
      {"a copy of an equal watched value",
       [&] {
         v = Watched<Vec2>{Vec2{1, 3}};
       },
       false},
      {"the same list",
       [&] {
         list = std::vector<float>{1, 2};
       },
       false},
      {"a longer list",
       [&] {
         list = std::vector<float>{1, 2, 3};
       },
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(Counts(c.write), c.counted) << c.what;
  // The final values show that the writes really took place and were not merely counted.
  EXPECT_EQ(*v, (Vec2{1, 3}));
  EXPECT_EQ(list->size(), 3u);
}

// Every change of what the UI passes read through the tree counts; a call that changes nothing
// does not, so that an idle frame stays idle.
TEST_F(UiWriteCountTest, TreeChangesCountAndNoOpsDoNot) {
  // The tree is built before the table runs, so these creations fall outside the measured writes.
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* b = Object::Create("b", root);
  Probe* probe = a->AddBehaviour<Probe>("probe");
  Object* other = Object::Create("other");
  struct Case {
    const char* what;
    std::function<void()> write;
    bool counted;
  };
  // Several cases come in pairs, the second repeating the first to prove that it does not count.
  // Moving a case can break its partner: b is first among its siblings only after the move above
  // it, and has the parent "other" only after being moved there. The destroying cases stand last
  // because probe and a must not be used afterwards.
  const Case cases[] = {
      {"a new object", [&] { Object::Create("c", root); }, true},
      {"a new behaviour", [&] { b->AddBehaviour<Probe>("added"); }, true},
      {"deactivating", [&] { a->SetActive(false); }, true},
      {"deactivating again", [&] { a->SetActive(false); }, false},
      {"activating", [&] { a->SetActive(true); }, true},
      {"disabling a behaviour", [&] { probe->SetEnabled(false); }, true},
      {"disabling it again", [&] { probe->SetEnabled(false); }, false},
      {"enabling it", [&] { probe->SetEnabled(true); }, true},
      {"moving a sibling", [&] { b->SetAsFirstSibling(); }, true},
      {"moving it where it is", [&] { b->SetAsFirstSibling(); }, false},
      {"a new parent", [&] { b->SetParent(other); }, true},
      {"the same parent", [&] { b->SetParent(other); }, false},
      {"kept across scenes (the roots' order)", [&] { root->KeepAcrossScenes(); }, true},
      {"kept again", [&] { root->KeepAcrossScenes(); }, false},
      {"a position",
       [&] {
         a->transform.localPosition = {1, 2, 0};
       },
       true},
      {"the same position",
       [&] {
         a->transform.localPosition = {1, 2, 0};
       },
       false},
      {"a rotation", [&] { a->transform.localRotationZ = 90; }, true},
      {"a scale",
       [&] {
         a->transform.localScale = {2, 2, 1};
       },
       true},
      {"a rectangle", [&] { a->transform.rect.emplace(); }, true},
      {"a size",
       [&] {
         // Relies on the case before it, which puts a rectangle into the transform; there is no
         // size to write until then.
         a->transform.rect->sizeDelta = {10, 10};
       },
       true},
      {"another's transform, the same", [&] { b->transform = b->transform; }, false},
      {"another's transform with a rectangle", [&] { b->transform = a->transform; }, true},
      {"a behaviour destroyed", [&] { engine::DestroyImmediate(probe); }, true},
      {"an object destroyed", [&] { engine::DestroyImmediate(a); }, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Counts(c.write), c.counted) << c.what;
}

// Fields written by name (templates, the field copy) reach the value through FieldRef.
TEST_F(UiWriteCountTest, FieldsWrittenByNameCount) {
  engine::RectData rect;
  EXPECT_TRUE(Counts([&] {
    struct SetPivot : engine::FieldVisitor {
      void Visit(std::string_view name, const engine::FieldRef& f) override {
        // As<Vec2>() gives a pointer to the plain value inside the watched field, so this write
        // bypasses the assignment of the watched type and must still be counted.
        if (name == "pivot") *f.As<Vec2>() = {0, 1};
      }
    } visitor;
    engine::VisitFieldsDynamic(rect, visitor);
  }));
  EXPECT_EQ(*rect.pivot, (Vec2{0, 1}));
  engine::RectData copy;
  // Copies from the first argument to the second, so the pivot {0, 1} written above arrives in the
  // fresh record.
  EXPECT_TRUE(Counts([&] { engine::CopyFields(rect, copy); }));
  EXPECT_EQ(*copy.pivot, (Vec2{0, 1}));
}

}  // namespace
