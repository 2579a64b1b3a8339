#pragma once

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The settings screen and the start-game screen: screens with no behaviour of their own. The
// settings screen's titles are set by LoadSettings when it is created.
namespace core {

class Settings : public ViewBase {};
class StartGame : public ViewBase {};

class LoadSettings : public SceneAgentBase {
 public:
  engine::Handle<engine::Label> SettingsPanelTitle;
  engine::Handle<engine::Label> SettingsSectionTitle;
  engine::Handle<engine::Label> NotificationsSection;
  ENGINE_FIELDS(SettingsPanelTitle, SettingsSectionTitle, NotificationsSection)

 protected:
  void OnCreate() override;
};

}  // namespace core
