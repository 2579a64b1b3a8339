#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/platform/device.h"
#include "support/engine_test.h"
#include "support/ui_driver.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// A clean world with the system object (registry, canvas, view pool), recording analytics and
// a fake device, plus small screens and buttons for driving the UI kit.
//
//   AddScreen("team");                      // a template screen "team" with a button "Next"
//   core::SceneHelper::LoadScene("team");
//   ui.Click("View/Next");
namespace kit_test {

// A screen that counts how often it filled itself, per scene name.
class CountingScreen : public core::ViewBase {
 public:
  std::string Scene;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, Scene)
  static inline std::map<std::string, int> Fills;

 protected:
  void OnEnableView() override { ++Fills[Scene]; }
};

// The same, refilling itself when shown again from the pool.
class ReloadingScreen : public core::AlwaysReloadingView {
 public:
  std::string Scene;
  ENGINE_FIELDS_WITH_BASE(core::ViewBase, Scene)

 protected:
  void OnEnableView() override { ++CountingScreen::Fills[Scene]; }
};

// Opens a scene one frame after its click.
class OpenScene : public core::ActionBase {
 public:
  std::string Scene;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Scene)

 protected:
  void OnClickAction() override;
};

// Records the frame its action ran in.
class RecordAction : public core::ActionBase {
 public:
  static inline std::vector<int64_t> Ran;

 protected:
  void OnClickAction() override;
};

// Every shown label under `root` whose text does not fit its box or leaves the screen.
std::vector<std::string> CutTexts(engine::Object& root);
// Every pair of the given objects whose rectangles on screen overlap, as "A / B".
std::vector<std::string> OverlappingBoxes(const std::vector<engine::Object*>& objects);

class KitTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A screen template "name": a CountingScreen (ReloadingScreen when `reloading`) with a label
  // "Title" and a button "Next" that opens `next` (none: no button).
  static void AddScreen(const std::string& name, const std::string& next = "",
                        bool reloading = false);
  // Adds the template screen "name" (no button) and shows it.
  void ShowScreen(const std::string& name);
  // The analytics events of that name, in order.
  std::vector<engine::platform::RecordingAnalytics::Record> Events(std::string_view name) const;
  std::vector<std::string> Screens() const;
  // The current screen's scene as the kit sees it.
  static std::string Scene();

  UiDriver ui;
  std::shared_ptr<engine::platform::RecordingAnalytics> analytics;
  std::shared_ptr<engine::platform::FakeDevice> device;
};

}  // namespace kit_test
