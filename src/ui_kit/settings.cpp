/*
 * Writes the translated titles of the settings screen once, when LoadSettings is created, and
 * registers the screens' behaviours by name.
 */
#include "ui_kit/settings.h"

#include "engine/behaviour/registry.h"
#include "ui_kit/ui_links.h"

namespace core {

void LoadSettings::OnCreate() {
  const std::string settings = links::Translate("settings", true);
  // Both titles share one translation; an unset handle is skipped.
  for (engine::Label* title : {SettingsPanelTitle.Get(), SettingsSectionTitle.Get()})
    if (title) title->SetText(settings);
  if (engine::Label* section = NotificationsSection.Get())
    section->SetText(links::Translate("notifications", true));
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::Settings, "core.Settings")
ENGINE_REGISTER_BEHAVIOUR(core::StartGame, "core.StartGame")
ENGINE_REGISTER_BEHAVIOUR(core::LoadSettings, "core.LoadSettings")
