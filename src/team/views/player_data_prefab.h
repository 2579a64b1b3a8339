#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "game_order/objects/obj_instantiate_player_data.h"
#include "team/objects/obj_player.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// The player badge (name, positions, morale arrow, rest bar, rating stars), the layered player
// figure and the position colour.
namespace Views::team {

// Colours the image on its own object by a player's position set (its last position) or by
// one position number.
class PlayersPositionColor : public ::core::SceneAgentBase {
 public:
  void SelectColorByPlayerPositions(
      const repositories::players::objects::ObjPlayerPositions& positions);
  void SelectColorByPositionNumber(int position);
};

// A card's position tag: coloured by the player's positions, with their names in `text` (a child
// of the tag). A player without positions has neither, so the tag is hidden: drawn, it would be
// an empty box in the template's colour.
void ShowPositionTag(PlayersPositionColor* tag, const engine::Handle<engine::Label>& text,
                     const repositories::players::objects::ObjPlayer& player);

class ObjViewPlayerDataPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> Properties;
  // Groups the morale and rest elements.
  engine::Handle<engine::Object> Conditions;
  engine::Handle<::Views::ProgressStars2> ProgressStars2;
  engine::Handle<engine::Label> PlayerName;
  engine::Handle<engine::Label> PositionsText;
  engine::Handle<Views::team::PlayersPositionColor> PlayersPositionColor;
  engine::Handle<::Views::ProgressBarV2> RestBar;
  engine::Handle<engine::Image> MoraleArrow;
  // "ArrowBad", "ArrowRegular", "ArrowNormal", "ArrowGood", "ArrowPerfect".
  std::vector<engine::Handle<engine::Image>> Arrows;
  ENGINE_FIELDS(Properties, Conditions, ProgressStars2, PlayerName, PositionsText,
                PlayersPositionColor, RestBar, MoraleArrow, Arrows)
};

class PlayerDataPrefab : public ::core::PrefabBase {
 public:
  using Request = repositories::gameOrder::objects::ObjInstantiatePlayerData;

  engine::Handle<Views::team::ObjViewPlayerDataPrefab> ObjViewPlayerDataPrefab;
  ENGINE_FIELDS(ObjViewPlayerDataPrefab)

  // Name, position, morale, rest, stars, then the conditions group; each part runs only with
  // its flag, and a part whose data cannot be read hides itself: the badge never fails whole.
  void Load(const Request& request);

 private:
  void LoadName(const Request& request);
  void LoadPosition(const Request& request);
  void LoadMorale(const Request& request);
  void LoadRest(const Request& request);
  void LoadStars(const Request& request);

  std::optional<Request> _objInstantiatePlayerData;
};

class ObjViewPlayer : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> Skin;
  engine::Handle<engine::Image> Bandage;
  engine::Handle<engine::Image> Hair;
  engine::Handle<engine::Image> Eyes;
  engine::Handle<engine::Image> Beard;
  engine::Handle<engine::Image> Mouth;
  engine::Handle<engine::Image> Tshirt;
  engine::Handle<engine::Image> OnSale;
  engine::Handle<engine::Object> PlayerPositions;
  engine::Handle<engine::Object> PlayerData;
  engine::Handle<engine::Label> Rating;
  ENGINE_FIELDS(Skin, Bandage, Hair, Eyes, Beard, Mouth, Tshirt, OnSale, PlayerPositions,
                PlayerData, Rating)
};

// The layered figure; the game order's player loader sets its layers from the look lists.
class Player : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> PlayerContainer;
  engine::Handle<Views::team::ObjViewPlayer> ObjViewPlayer;
  // One sprite per look.
  std::vector<std::string> Skin;
  std::vector<std::string> Hair;
  std::vector<std::string> Eyes;
  std::vector<std::string> Beard;
  std::vector<std::string> Mouth;
  std::vector<std::string> Tshirt;
  // 0 for an empty place.
  int PlayerId = 0;
  ENGINE_FIELDS(PlayerContainer, ObjViewPlayer, Skin, Hair, Eyes, Beard, Mouth, Tshirt, PlayerId)
};

}  // namespace Views::team
