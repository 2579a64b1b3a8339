/*
 * Builds small object trees and checks the helpers that scene behaviours share: adding behaviours
 * by type or by registered name, copying one behaviour's fields to another object, searching up
 * and down the tree, and clearing children. Results are compared by pointer, because the tests
 * care which object or behaviour is returned and not just that one is. Destruction is deferred, so
 * the last test needs a frame step before it can see the effect.
 */
#include "app_core/scene_agent_base.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/engine_test.h"

namespace {

using core::SceneAgentBase;
using core::TransformDeepChildExtension;
using engine::Object;

// The using line makes DestroyChildren public so that the test can call it from outside.
class Agent : public SceneAgentBase {
 public:
  using SceneAgentBase::DestroyChildren;
};

class Tab : public SceneAgentBase {
 public:
  int Index = 0;
  std::string Title;
  // Left out of ENGINE_FIELDS on purpose: it is one value for the whole class, so a copy has
  // nothing to carry over.
  static inline int Shared = 0;
  ENGINE_FIELDS(Index, Title)
};

}  // namespace

// The string is the key that AddComponent looks up when it is given a name instead of a type.
ENGINE_REGISTER_BEHAVIOUR(Tab, "Views.test.Tab")

namespace {

using SceneAgentBaseTest = EngineTest;

TEST_F(SceneAgentBaseTest, GetOrAddNeverAddsASecond) {
  Object* o = Object::Create("Host");
  Agent* agent = o->AddBehaviour<Agent>();
  Tab* first = SceneAgentBase::CheckSceneNodeComponentExtension::AddOrGetComponent<Tab>(o);
  EXPECT_EQ(SceneAgentBase::CheckSceneNodeComponentExtension::AddOrGetComponent<Tab>(o), first);
  // The member form shares the rule of the static one: Agent sits on the same object, so it finds
  // the Tab already there.
  EXPECT_EQ(agent->AddComponent<Tab>(), first);
  EXPECT_EQ(o->GetBehaviours<Tab>().size(), 1u);
}

TEST_F(SceneAgentBaseTest, AddByNameAlwaysAddsAndUnknownAddsNothing) {
  Object* o = Object::Create("Host");
  Agent* agent = o->AddBehaviour<Agent>();
  o->AddBehaviour<Tab>();
  EXPECT_NE(dynamic_cast<Tab*>(agent->AddComponent(o, "Views.test.Tab")), nullptr);
  EXPECT_EQ(o->GetBehaviours<Tab>().size(), 2u);
  engine::LogCapture log;
  EXPECT_EQ(agent->AddComponent(o, "Views.test.Nope"), nullptr);
  // Agent plus two Tabs makes 3; the unknown name left nothing behind.
  EXPECT_EQ(o->BehaviourCount(), 3);
}

TEST_F(SceneAgentBaseTest, CopyComponentCopiesListedFieldsOnly) {
  Object* from = Object::Create("From");
  Object* to = Object::Create("To");
  Agent* agent = from->AddBehaviour<Agent>();
  Tab* source = from->AddBehaviour<Tab>();
  source->Index = 3;
  source->Title = "stats";
  Tab::Shared = 5;
  Tab* copy = agent->CopyComponent(source, to);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Index, 3);
  EXPECT_EQ(copy->Title, "stats");
  EXPECT_EQ(Tab::Shared, 5);
  source->Index = 4;
  // A second copy overwrites the fields of the Tab already on the destination, so pointers to it
  // stay valid and Index goes from 3 to 4.
  EXPECT_EQ(agent->CopyComponent(source, to), copy);  // reuses the destination's behaviour
  EXPECT_EQ(copy->Index, 4);
}

TEST_F(SceneAgentBaseTest, FindParentByNameSkipsTheObjectItself) {
  Object* root = Object::Create("Slot");
  Object* mid = Object::Create("Mid", root);
  Object* leaf = Object::Create("Slot", mid);
  // The leaf is called "Slot" itself, so the search has to start at its parent; it passes Mid and
  // ends at the root.
  EXPECT_EQ(SceneAgentBase::FindParentByName(leaf, "Slot"), root);
  EXPECT_EQ(SceneAgentBase::FindParentByName(root, "Slot"), nullptr);
  // Names are compared with case.
  EXPECT_EQ(SceneAgentBase::FindParentByName(leaf, "slot"), nullptr);
}

TEST_F(SceneAgentBaseTest, FindDeepChildPrecedence) {
  Object* parent = Object::Create("Target");
  Object* first = Object::Create("First", parent);
  Object* grandchild = Object::Create("Target", first);
  Object* deep = Object::Create("Deep", grandchild);
  Object* direct = Object::Create("Target", parent);
  Object* second = Object::Create("Second", parent);
  Object* laterDeep = Object::Create("Deep", second);
  // A direct child wins over an earlier grandchild; the parent itself never matches.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(parent, "Target"), direct);
  // Only descendants are candidates, so searching below First for its own name finds nothing.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(first, "First"), nullptr);
  // Among deeper matches, the one under the earliest child, depth first.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(parent, "Deep"), deep);
  EXPECT_NE(laterDeep, deep);
  // A slash makes the name a path from the start object, which reaches the grandchild that the
  // direct child hides in the plain search.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(parent, "First/Target"), grandchild);
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(parent, "Missing"), nullptr);
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(nullptr, "Target"), nullptr);
}

TEST_F(SceneAgentBaseTest, DestroyChildrenAtTheEndOfTheFrame) {
  Object* list = Object::Create("List");
  Agent* agent = list->AddBehaviour<Agent>();
  for (int i = 0; i < 3; ++i) Object::Create("Row", list);
  agent->DestroyChildren(list);
  // The rows are only queued for destruction and still count as children until the frame ends, so
  // code in the same frame must not expect an empty list.
  EXPECT_EQ(list->ChildCount(), 3);
  Step();
  EXPECT_EQ(list->ChildCount(), 0);
}

}  // namespace
