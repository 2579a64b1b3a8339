/*
 * Switches between shield objects that already exist in the scene rather than creating any. The
 * loader chooses one by its type number, and the chosen shield activates itself and writes the
 * team name.
 */
#include "ui_kit/team_shield.h"

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"

namespace core {

void TeamShield::Load(const ObjTeamShield& request) {
  GetObject().SetActive(true);
  // The shield is already active here, so without a wired view or label it shows with whatever
  // text it had.
  if (core::ObjViewTeamShield* view = ObjViewTeamShield.Get()) {
    if (engine::Label* name = view->TeamName.Get()) name->SetText(request.TeamName);
  }
}

void ShieldLoader::Load(const ObjTeamShield& request) {
  TeamShield* shown = nullptr;
  for (const auto& handle : ShieldsList) {
    TeamShield* variant = handle.Get();
    if (variant == nullptr) continue;
    // Types 0, 1, 1 and a request for 1: the second loads, the others are hidden.
    if (shown == nullptr && variant->Type() == request.Shields) {
      shown = variant;
      variant->Load(request);
    } else {
      variant->GetObject().SetActive(false);
    }
  }
  if (shown == nullptr) {
    engine::LogError("shield loader " + GetObject().Name() + ": no variant of shield " +
                     std::to_string(static_cast<int>(request.Shields)));
  }
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ObjViewTeamShield, "core.ObjViewTeamShield")
ENGINE_REGISTER_BEHAVIOUR(core::TeamShield, "core.TeamShield")
ENGINE_REGISTER_BEHAVIOUR(core::ShieldLoader, "core.ShieldLoader")
