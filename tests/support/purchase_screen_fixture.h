#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/scene/object.h"
#include "support/client_road_fixture.h"
#include "support/kit_fixture.h"
#include "ui_kit/header.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

// A screen that sells for gems, opened by its scene against the test server: its list's items
// (the holders T under its "Content"), the purchase question, the header and pictures.
//
//   auto rows = OpenList<ObjViewIntensifierPrefab>("intensifiers");
//   Tap(*rows[0]->ButtonContainer);
//   EXPECT_EQ(Label(*Question()->PurchaseBtn), "15");
class PurchaseScreenTest : public ScreensRoadTest {
 protected:
  void TearDown() override {
    core::App::UserLanguage = "en";
    ScreensRoadTest::TearDown();
  }
  template <class T>
  std::vector<T*> OpenList(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    Settle();
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
    return Items<T>();
  }
  // The list's items in order, the ones going at the frame's end left out.
  template <class T>
  static std::vector<T*> Items() {
    std::vector<T*> out;
    engine::Object* content = core::SceneHelper::GetCurrentSceneView()->FindDeepChild("Content");
    for (int i = 0; content && i < content->ChildCount(); ++i)
      if (!content->GetChild(i)->IsDestroyQueued())
        out.push_back(content->GetChild(i)->GetBehaviour<T>());
    return out;
  }
  // The text of a custom button's host.
  static std::string Label(engine::Object& host) {
    engine::Object* text = host.FindDeepChild("Text");
    return text ? text->GetBehaviour<engine::Label>()->Text() : "";
  }
  // The purchase question open now, or none.
  Views::challenges::ObjViewAlarmContentPopUp* Question() const {
    engine::Object* content = ui.Find("PurchaseAlarmContent");
    return content ? content->GetBehaviour<Views::challenges::ObjViewAlarmContentPopUp>() : nullptr;
  }
  std::string Message() const {
    return ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText");
  }
  void Tap(engine::Object& o) {
    ui.ClickAt(ui.CentreOf(o));
    Settle();
  }
  static core::ObjViewHeader& HeaderView() {
    return *dynamic_cast<core::Header*>(core::links::CurrentHeader())->ObjViewHeader;
  }
  // Nothing cut, then the picture.
  void Shot(const std::string& name) {
    EXPECT_EQ(kit_test::CutTexts(*core::SceneHelper::GetCurrentSceneView()),
              std::vector<std::string>{})
        << name;
    ASSERT_TRUE(UiDriver::Screenshot(name + ".png"));
  }
};
