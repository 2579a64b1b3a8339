#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "game_order/objects/obj_instantiate_player_data.h"
#include "team/objects/obj_player.h"
#include "team/views/player_data_prefab.h"

// Player figures (sprite layers, data strip, bandage, on-sale mark), the empty figure of an
// empty slot and the court shades coloured by team spirit.
namespace Views::gameOrder {

class LoadPlayer : public core::SceneAgentBase {
 public:
  using ObjPlayer = repositories::players::objects::ObjPlayer;
  using ObjInstantiatePlayer = repositories::gameOrder::objects::ObjInstantiatePlayer;
  using ObjLoadPlayer = repositories::gameOrder::objects::ObjLoadPlayer;
  using ReloadAction = std::function<void(std::shared_ptr<ObjPlayer>)>;

  engine::Handle<engine::Object> PlayerContainer;

  // The figure, named "PlayerPrefab"; none when the registry has no figure template. A sprite
  // index outside its list raises std::out_of_range.
  engine::Object* InstantiatePlayer(const ObjInstantiatePlayer& parameters);
  void Load(engine::Object* figure, const ObjPlayer& player, int position, bool showData);
  // A tap on the object opens the player card; `reload` redraws after the card changed him.
  void SetOpenPlayerCard(engine::Object* object, const ObjPlayer& player, ReloadAction reload);

  void SetPlayerSceneNode(engine::Object* holder);
  engine::Object* GetPlayerPrefab(bool withParent);
  static void GetPlayerModel(ObjLoadPlayer& looks,
                             const repositories::players::objects::ObjPlayercCharacteristics& c);
  static void GetPlayerStats(ObjLoadPlayer& looks,
                             const repositories::players::objects::ObjPlayercCharacteristics& c);
  void SetPlayer(const ObjLoadPlayer& looks);
  void SetPlayerData(const ObjInstantiatePlayer& parameters);
  void SetPlayerBandage(const ObjPlayer& player);
  void SetPlayerOnSale(const ObjPlayer& player);
  void SetImageToTransparent();

  static int SkinIndex(const std::string& skin);
  static int TshirtIndex(const std::string& tshirt);

 protected:
  engine::Handle<engine::Object> _playerPrefab;
  engine::Handle<Views::team::ObjViewPlayer> _objViewPlayer;
  std::optional<ObjInstantiatePlayer> _objInstantiatePlayer;
};

class LoadPlayerEmpty : public LoadPlayer {
 public:
  // The holder is not used: the caller moves the figure into place.
  engine::Object* InstantiateEmptyPlayer(engine::Object* holder);
  void LoadEmpty(engine::Object* figure);

 private:
  engine::Handle<engine::Object> _playerPrefab;
};

class Chemistry : public core::SceneAgentBase {
 public:
  // Recolours the court shade of the slot by the player's team spirit; never resets one.
  void Load(engine::Object* slot, int playerId, int position);
  static bool IsOnCourt(int position);
  static engine::Object* GetContent(engine::Object* slot);
  static engine::Object* GetShadeObject(engine::Object* content, int position);
  static void SetChemistry(engine::Object* shade, int playerId);
};

}  // namespace Views::gameOrder
