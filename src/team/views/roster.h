#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "team/objects/obj_player.h"
#include "team/views/player_data_prefab.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

namespace redirects::playerCard {
class GoPlayerCard;
}

namespace Views::roster::ViewObjects {

class ObjViewPlayerRosterCard : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> PlayerContainer;
  engine::Handle<engine::Image> PositionColorTag;
  engine::Handle<engine::Label> PlayerName, PlayerLevel, LevelValue, PlayerAge, AgeValue,
      HeightValue, WeightValue, CurrentPosition, InsideText, InsideValue, OutsideText, OutsideValue,
      HandleText, HandleValue, DefenseText, DefenseValue, ReboundsText, ReboundsValue, RatingTag,
      CurrentRating;
  engine::Handle<redirects::playerCard::GoPlayerCard> GoPlayerCardAction;
  engine::Handle<::Views::ProgressStars2> ProgressStarsScript;
  engine::Handle<Views::team::PlayersPositionColor> CurrentPositionLabel;
  engine::Handle<Views::team::PlayerDataPrefab> PlayerDataPrefab;
  ENGINE_FIELDS(PlayerContainer, PositionColorTag, PlayerName, PlayerLevel, LevelValue, PlayerAge,
                AgeValue, HeightValue, WeightValue, CurrentPosition, InsideText, InsideValue,
                OutsideText, OutsideValue, HandleText, HandleValue, DefenseText, DefenseValue,
                ReboundsText, ReboundsValue, RatingTag, CurrentRating, GoPlayerCardAction,
                ProgressStarsScript, CurrentPositionLabel, PlayerDataPrefab)

 protected:
  // The badge comes from the registry into "Badge"; the elements are found by their names.
  void OnCreate() override;
};

}  // namespace Views::roster::ViewObjects

namespace Views::roster {

using repositories::players::objects::ObjPlayer;
using ViewObjects::ObjViewPlayerRosterCard;

class PlayerRosterCardPrefab : public ::core::PrefabBase {};

// Fills one roster card.
class LoadRosterPlayers {
 public:
  static void SetPlayerInfo(const ObjPlayer& player, ObjViewPlayerRosterCard& card);
  static void FillPlayer(const ObjPlayer& player, ObjViewPlayerRosterCard& card);
  // The two best skills in yellow, the rest white; "potential" has no element.
  static void HighlightSkills(const ObjPlayer& player, ObjViewPlayerRosterCard& card);
  static void SetupPlayerRating(const ObjPlayer& player, ObjViewPlayerRosterCard& card);
  static void InsertPlayerCopy(const ObjPlayer& player, ObjViewPlayerRosterCard& card);
  static void SetPlayerConditions(const ObjPlayer& player, ObjViewPlayerRosterCard& card);
  // The figure in a card's container: made the first time, filled again after (no data strip).
  static void DrawFigure(engine::Object* container, const ObjPlayer& player);
  // The card badge: morale and rest only.
  static void DrawBadge(Views::team::PlayerDataPrefab* badge, const ObjPlayer& player);
  // The registry's badge in a card's "Badge" holder, its background and position tag off.
  static void MakeBadge(engine::Object& card);
};

}  // namespace Views::roster

namespace Views::team {

using repositories::players::objects::ObjPlayer;

// The roster list: a recycling list of cards over Data. It reloads the roster at its first
// start; every enabling checks one frame later for players fired meanwhile.
class RosterScroll : public ::core::SceneAgentBase {
 public:
  struct MyParams {
    engine::TemplateRef ItemPrefab;
    std::vector<ObjPlayer> Data;
  };
  MyParams Parameters;
  engine::TemplateRef ItemPrefab;
  ENGINE_FIELDS(ItemPrefab)

  void OnReceivedNewModels(std::vector<ObjPlayer> players);
  void CheckChangesInRoter(const std::vector<ObjPlayer>& fresh);
  void LoadUpdatingFromServer();
  // The players shown, in the roster's order (what the sort buttons sort).
  std::vector<ObjPlayer> PlayersInRosterOrder() const;
  bool IsLoaded() const { return _isLoaded; }
  engine::ListAdapter* Adapter() const;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine FetchItemModelsFromServer(std::function<void(std::vector<ObjPlayer>)> receiver);
  void UpdateViewsHolder(engine::Object& row, int index);
  bool _isLoaded = false;
  // The ids of the last full load in the roster's order.
  std::vector<std::int32_t> _rosterOrder;
  std::vector<std::int32_t> _fetchedOrder;
};

class ObjViewRoster : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> SortMenu;
  engine::Handle<Views::team::RosterScroll> RosterScroll;
  ENGINE_FIELDS(SortMenu, RosterScroll)
};

class Roster : public ::core::ViewBase {
 public:
  engine::Handle<Views::team::ObjViewRoster> ObjViewRoster;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewRoster)

  void LoadSortButtons(engine::Object* container);

 protected:
  void OnCreate() override;
};

}  // namespace Views::team
