#pragma once

#include <memory>

#include "app_core/obj_base.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "team/objects/player_records.h"

namespace repositories::gameOrder::objects {

// A request to build a player figure.
class ObjInstantiatePlayerBase : public core::ObjBase {
 public:
  engine::Handle<engine::Object> PlayerContent;
  std::shared_ptr<repositories::players::objects::ObjPlayer> ObjPlayer;
  // -1: no line-up slot.
  int Position = -1;
  bool WithParent = false;
  OBJ_FIELDS(core::ObjBase, Position, WithParent)
};

// A request to build a player's data strip.
class ObjInstantiatePlayerData : public ObjInstantiatePlayerBase {
 public:
  bool ShowStars = false;
  bool ShowName = true;
  bool ShowPosition = true;
  bool ShowRest = true;
  bool ShowRestText = true;
  bool ShowMorale = true;
  OBJ_FIELDS(ObjInstantiatePlayerBase, ShowStars, ShowName, ShowPosition, ShowRest, ShowRestText,
             ShowMorale)
};

}  // namespace repositories::gameOrder::objects
