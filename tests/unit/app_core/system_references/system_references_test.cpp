// The persistent system object and the template registry it loads.
#include "app_core/system_references/system_references.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/analytics/analytics_manager.h"
#include "app_core/app.h"
#include "app_core/system_references/obj_view_preload_assets.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/components.h"
#include "engine/ui/ui_runtime.h"
#include "support/engine_test.h"
#include "ui_kit/pooling.h"

namespace {

using core::App;
using core::SystemReferences;
using core::SystemReferencesLoader;

// Counts live roots only: an object queued for destruction can still be among the roots until its
// frame ends, and would spoil the count.
int RootsNamed(std::string_view name) {
  int n = 0;
  for (engine::Object* root : engine::Roots())
    n += root->Name() == name && !root->IsDestroyQueued() ? 1 : 0;
  return n;
}

class SystemReferencesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to come before any loader runs, since the registry's templates are built from these
    // widgets.
    engine::InstallUi();  // the widgets the templates are made of
    core::Garbage::Clean();
  }
  void TearDown() override {
    EngineTest::TearDown();
    core::Garbage::Clean();
  }
  // The boot scene's object with its loader, as start-up adds it.
  static SystemReferencesLoader* Boot() {
    return engine::Object::Create("InitGame")->AddBehaviour<SystemReferencesLoader>();
  }
};

TEST_F(SystemReferencesTest, TheLoaderCreatesTheSystemObjectWithRegistryImagesPoolAndCanvas) {
  engine::LogCapture log;
  SystemReferencesLoader* loader = Boot();
  SystemReferences* refs = App::SystemReferences.Get();
  ASSERT_NE(refs, nullptr);
  // The loader's handle and the store's slot must lead to the same object.
  EXPECT_EQ(loader->SystemReferencesObject.Get(), &refs->GetObject());
  EXPECT_EQ(refs->GetObject().Name(), "SystemReferences");
  EXPECT_TRUE(refs->GetObject().IsPersistent());

  ASSERT_TRUE(refs->Assets);
  ASSERT_TRUE(refs->Images);
  EXPECT_FALSE(refs->Images->DefaultAchievement.empty());
  // The handle has to point at the behaviour on the system object itself, not at a pool living
  // elsewhere.
  EXPECT_EQ(refs->Pooling.Get(), refs->GetObject().GetBehaviour<core::Pooling>());
  ASSERT_TRUE(refs->AnalyticsManager);
  EXPECT_EQ(refs->AnalyticsManager.Get(),
            refs->GetObject().GetBehaviour<core::analytics::AnalyticsManager>());
  ASSERT_TRUE(refs->Canvas);
  // Being a root of its own, the canvas needs its own persistence; it does not inherit it from the
  // system object.
  EXPECT_TRUE(refs->Canvas->IsRoot());
  EXPECT_TRUE(refs->Canvas->GetObject().IsPersistent());

  // The shipped registry has every entry, and every element the code names.
  EXPECT_EQ(refs->Assets->CheckTemplates(), 0);
  for (const auto& [entry, ref] : refs->Assets->Entries()) {
    ASSERT_TRUE(ref) << entry;
    EXPECT_EQ(engine::Templates::Find(entry), ref) << entry;  // reachable by registry name
  }
  // An entry's name and the name of the template's root object may differ, so lookups by entry
  // must not rely on the object's name.
  EXPECT_EQ(refs->Assets->Entry("ScrollsContainer")->Name(), "DynamicScroll");
  // The streamed part is evaluated only when the check fails, and then the log holds at least one
  // line, so front() has something to return.
  EXPECT_FALSE(log.Contains("template")) << log.Lines().front();
}

TEST_F(SystemReferencesTest, ASecondLoaderCreatesNothing) {
  Boot();
  SystemReferences* first = App::SystemReferences.Get();
  SystemReferencesLoader* second = Boot();
  // The second loader's handle stays empty because the store slot was already filled; code that
  // needs the system object should read the slot, not the loader.
  EXPECT_FALSE(second->SystemReferencesObject);
  EXPECT_EQ(App::SystemReferences.Get(), first);
  EXPECT_EQ(RootsNamed("SystemReferences"), 1);
  EXPECT_EQ(RootsNamed("Canvas"), 1);
}

TEST_F(SystemReferencesTest, AStoreResetKeepsTheSystemObjectAndWhatItHolds) {
  Boot();
  SystemReferences* refs = App::SystemReferences.Get();
  const auto analytics = refs->AnalyticsManager;
  ASSERT_TRUE(analytics);
  const auto pool = refs->Pooling;
  const auto images = refs->Images;
  const auto assets = refs->Assets;
  // A slot that the reset does clear, to show that the reset below really took place.
  App::Languages = engine::json::ParseOrThrow("{}");

  core::Garbage::Clean();
  EXPECT_FALSE(App::Languages);
  ASSERT_EQ(App::SystemReferences.Get(), refs);
  EXPECT_EQ(refs->AnalyticsManager, analytics);
  EXPECT_EQ(refs->Pooling, pool);
  EXPECT_EQ(refs->Images, images);
  EXPECT_EQ(refs->Assets, assets);
  // The comparisons above would also hold if both handles were empty, so the pool is checked for
  // being there too.
  EXPECT_TRUE(refs->Pooling);
}

TEST_F(SystemReferencesTest, RegistryAndCanvasOutliveTheBootScene) {
  // The scene's builder runs Boot on each load, so loading it twice stands for starting up twice.
  engine::Scenes::Register("loadGame", [] { Boot(); });
  engine::Scenes::Register("home", [] {});
  engine::Scenes::Load("loadGame");
  // Gives the load its frames to finish before the roots are counted.
  Step(2);
  ASSERT_EQ(RootsNamed("InitGame"), 1);
  SystemReferences* refs = App::SystemReferences.Get();
  ASSERT_NE(refs, nullptr);

  engine::Scenes::Load("home");
  Step(2);
  // The object that carried the loader goes with its scene, while the system object it made stays
  // because it is persistent.
  EXPECT_EQ(RootsNamed("InitGame"), 0);
  EXPECT_EQ(App::SystemReferences.Get(), refs);
  EXPECT_TRUE(refs->Assets);
  EXPECT_TRUE(refs->Canvas);

  engine::Scenes::Load("loadGame");  // start-up again: the same object
  Step(2);
  EXPECT_EQ(App::SystemReferences.Get(), refs);
  EXPECT_EQ(RootsNamed("SystemReferences"), 1);
}

TEST_F(SystemReferencesTest, TheRegistryReportsMissingEntriesAndElements) {
  auto* assets = engine::Object::Create("Registry")->AddBehaviour<core::ObjViewPreloadAssets>();
  // The element Button is present and MessageText is not, so this one entry is set but incomplete.
  assets->AreYouSureCloseApp = engine::Templates::FromText(
      "prefabs/Broken", R"({"name": "AreYouSureCloseApp", "children": [{"name": "Button"}]})");
  engine::LogCapture log;
  const int problems = assets->CheckTemplates();
  EXPECT_TRUE(log.Contains("template prefabs/Broken: missing element \"MessageText\""))
      << log.Lines().back();
  EXPECT_FALSE(log.Contains("missing element \"Button\""));
  EXPECT_TRUE(log.Contains("entry GeneralPopUp is not set"));
  // The total matches the number of entries by arithmetic: the broken entry is set and lacks one
  // element, so it adds one problem, just as each unset entry does. 103 + 1 = 104. A second
  // missing element in the broken template would break the equality.
  EXPECT_EQ(problems,
            static_cast<int>(assets->Entries().size()));  // 103 unset entries and one element
  // The check builds objects under this name to look inside templates, and must leave none of them
  // in the scene.
  EXPECT_EQ(RootsNamed("TemplateCheck"), 0);
}

}  // namespace
