#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

namespace repositories::gameOrder::objects {

// A request to build a player figure.
class ObjInstantiatePlayer : public ObjInstantiatePlayerBase {
 public:
  bool ShowData = false;
  // Carried, never read.
  bool ShowInjuries = false;
  bool ShowTransfer = false;
  OBJ_FIELDS(ObjInstantiatePlayerBase, ShowData, ShowInjuries, ShowTransfer)
};

// The looks of one figure: the sprite index of each layer.
class ObjLoadPlayer : public core::ObjBase {
 public:
  std::int32_t PlayersId = 0;
  std::string Name;
  std::string Positions;
  int Rating = 0;
  int Skin = 0;
  int Tshirt = 0;
  int Beard = 0;
  int Mouth = 0;
  int Eyes = 0;
  int Hair = 0;
  OBJ_FIELDS(core::ObjBase, PlayersId, Name, Positions, Rating, Skin, Tshirt, Beard, Mouth, Eyes,
             Hair)
};

}  // namespace repositories::gameOrder::objects
