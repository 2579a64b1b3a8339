#pragma once

#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// Team shields: a loader holds one variant per shield type and shows the one a request asks
// for, with the team's name.
namespace core {

struct ObjTeamShield;

class ObjViewTeamShield : public ObjViewBase {
 public:
  engine::Handle<engine::Label> TeamName;
  ENGINE_FIELDS(TeamName)
};

class TeamShield : public PrefabBase {
 public:
  enum class Shields { UserDefaultShield = 0, OpponentShield1 = 1 };

  engine::Handle<core::ObjViewTeamShield> ObjViewTeamShield;
  int ShieldType = 0;
  ENGINE_FIELDS(ObjViewTeamShield, ShieldType)

  Shields Type() const { return static_cast<Shields>(ShieldType); }
  // Shows this variant with the team's name.
  void Load(const ObjTeamShield& request);
};

struct ObjTeamShield : ObjBase {
  TeamShield::Shields Shields = TeamShield::Shields::UserDefaultShield;
  std::string TeamName;
  OBJ_FIELDS(ObjBase, Shields, TeamName)
};

class ShieldLoader : public SceneAgentBase {
 public:
  std::vector<engine::Handle<TeamShield>> ShieldsList;
  ENGINE_FIELDS(ShieldsList)

  // Shows the first variant of the request's type and hides every other one, so a reused
  // loader never shows two shields. A type without a variant hides them all (logged).
  void Load(const ObjTeamShield& request);
};

}  // namespace core
