#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/uncaught.h"
#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "engine/ui/driver.h"
#include "server/request/request.h"
#include "support/client_road_fixture.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"
#include "ui_kit/view_base.h"

// One thing a player does on the way to a screen: a click by path, or some frames of waiting;
// or what the game does for a screen no button leads to: the request of its scene.
struct WalkStep {
  std::string click;
  int frames = 0;
  std::string scene;
};
inline WalkStep Click(std::string path) {
  return {std::move(path), 0, ""};
}
inline WalkStep Wait(int frames) {
  return {"", frames, ""};
}
inline WalkStep Load(std::string scene) {
  return {"", 0, std::move(scene)};
}
// The side menu's entry of that key, from any screen with the header's menu icon.
inline std::vector<WalkStep> SideMenu(const std::string& key) {
  return {Click("Header/MenuIcon"), Wait(3), Click("SideMenuContent/" + key)};
}
inline std::vector<WalkStep> Then(std::vector<WalkStep> a, const std::vector<WalkStep>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The real client booted to home, walked by clicks; it counts what escapes into the frame.
//
//   BootToHome();
//   ASSERT_TRUE(Walk(SideMenu("battles")));
//   EXPECT_EQ(uncaught_, 0);
class ScreenWalkTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    // The player's calendar, as the test server's.
    engine::Time::UseSystemWall();
    core::GoBack::Reset();
    previous_ = engine::SetUncaughtHandler(nullptr);
    engine::SetUncaughtHandler([this](std::exception_ptr e) {
      ++uncaught_;
      if (previous_) previous_(e);
    });
    PrepareBoot();
  }
  void TearDown() override {
    engine::SetUncaughtHandler(previous_);
    core::GoBack::Reset();
    ClientRoadTest::TearDown();
  }

  // Both requests' time-outs, for connecting and for the whole request.
  static void SetTimeOut(std::chrono::milliseconds t) {
    engine::net::Http().SetTimeouts({t, t});
    repositories::ServerConexion::request::RequestSync::SetTimeouts({t, t});
  }
  static std::string Scene() { return core::SceneHelper::CurrentSceneName(); }

  // Frames until nothing is in flight and the overlay has gone; false when that takes longer.
  bool Quiet(std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    const bool quiet = RunUntil(
        [] { return engine::net::Http().Pending() == 0 && !core::Loading::IsOpen(); }, limit);
    ui.Frames(3);
    return quiet;
  }
  // One step, without waiting for what it starts; false when its element is not there.
  bool Begin(const WalkStep& step) {
    if (!step.scene.empty()) {
      core::SceneHelper::LoadScene(step.scene);
      ui.Frames(1);
      return true;
    }
    if (step.click.empty()) {
      ui.Frames(step.frames);
      return true;
    }
    return ui.Click(step.click);
  }
  // One step, then quiet after a click or a request.
  bool Do(const WalkStep& step) {
    if (!Begin(step)) return false;
    if (!step.click.empty() || !step.scene.empty()) Quiet();
    return true;
  }
  bool Walk(const std::vector<WalkStep>& steps) {
    for (const WalkStep& step : steps)
      if (!Do(step)) return false;
    return true;
  }
  // Closes every error pop-up, as the player's close would.
  void CloseErrorPopUps() {
    for (engine::Object* root : engine::Roots())
      if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
    ui.Frames(2);
  }
  // How many general pop-ups are shown (a pop-up that replaced another counts once), but for
  // one holding an element named `screen`: the screen under test, when it is a pop-up.
  static int PopUpsShown(const std::string& screen = "") {
    int shown = 0;
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (!o.ActiveInHierarchy()) return;
      if (o.Name() == "GeneralPopUp" && (screen.empty() || o.FindDeepChild(screen) == nullptr))
        ++shown;
      for (int i = 0; i < o.ChildCount(); ++i) walk(*o.GetChild(i));
    };
    for (engine::Object* root : engine::Roots()) walk(*root);
    return shown;
  }
  // The texts the current screen shows (its header and footer left out), then those of the
  // general pop-ups over it, in tree order.
  static std::vector<std::string> ScreenTexts() {
    std::vector<std::string> texts;
    core::ViewBase* view = core::links::CurrentView();
    if (view == nullptr) return texts;
    std::function<void(const engine::Object&)> walk = [&](const engine::Object& o) {
      if (!o.ActiveInHierarchy() || o.Name() == "HeaderBar" || o.Name() == "FooterBar") return;
      if (o.GetBehaviour<engine::Label>() != nullptr) {
        std::optional<std::string> text = engine::Driver::TextOf(o);
        if (text && !text->empty()) texts.push_back(*text);
      }
      for (int i = 0; i < o.ChildCount(); ++i) walk(*o.GetChild(i));
    };
    walk(view->GetObject());
    for (engine::Object* root : engine::Roots())
      if (root->Name() == "GeneralPopUp") walk(*root);
    return texts;
  }
  // Whether the current screen shows a text that holds `fragment`.
  static bool ScreenShows(const std::string& fragment) {
    for (const std::string& text : ScreenTexts())
      if (text.find(fragment) != std::string::npos) return true;
    return false;
  }
  // The screens shown under the canvas, each by the template it came from.
  static std::vector<std::string> ShownScreens() {
    std::vector<std::string> shown;
    engine::Object* canvas = core::links::ScreenCanvas();
    for (int i = 0; canvas != nullptr && i < canvas->ChildCount(); ++i) {
      const engine::Object& o = *canvas->GetChild(i);
      if (o.ActiveInHierarchy() && o.GetBehaviour<core::ViewBase>() != nullptr)
        shown.push_back(o.TemplatePath());
    }
    return shown;
  }
  // Whether the scene name and what is shown agree: the current screen, made from the scene's
  // template, and nothing else but the screen `over` it, when one is named.
  static bool InStep(const std::string& over = "") {
    std::vector<std::string> shown = ShownScreens();
    const core::ViewBase* view = core::links::CurrentView();
    const auto from = [](const std::string& path, const std::string& name) {
      const std::string tail = "/" + name;
      return path.size() >= tail.size() &&
             engine::EqualsIgnoreCase(std::string_view(path).substr(path.size() - tail.size()),
                                      tail);
    };
    if (!over.empty())
      std::erase_if(shown, [&](const std::string& path) { return from(path, over); });
    return shown.size() == 1 && from(shown[0], Scene()) && view != nullptr &&
           (&view->GetObject() == core::SceneHelper::GetCurrentSceneView() || !over.empty());
  }
  // What a failed InStep shows.
  static std::string StepText() {
    return "scene " + Scene() + ", shown: " + ::testing::PrintToString(ShownScreens());
  }
  // Whether the element is there and shows a text that is not empty.
  bool ShowsText(const std::string& path) const {
    engine::Object* o = ui.Find(path);
    if (o == nullptr) return false;
    std::optional<std::string> text = engine::Driver::TextOf(*o);
    return text && !text->empty();
  }

  engine::UncaughtHandler previous_;
  int uncaught_ = 0;
};
