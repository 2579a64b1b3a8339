#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "market/objects/obj_players_market.h"
#include "team/objects/obj_player.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

namespace Views::team {
class PlayersPositionColor;
}

// The players market's hub and its three list screens (auctions, my active bids, superstars for
// gems), with the row every list is made of.
namespace Views::playersMarket {

using repositories::players::objects::ObjPlayer;
using repositories::playersMarket::objects::ObjPlayersMarket;

class ObjViewPlayersMarket : public ::core::ObjViewBase {
 public:
  engine::Handle<::core::borders::CustomBorder> BorderAuction;
  engine::Handle<engine::Label> TitleAuction, DescriptionAuction;
  engine::Handle<::core::borders::CustomBorder> BorderDirectBuy;
  engine::Handle<engine::Label> TitleDirectBuy, DescriptionDirectBuy;
  ENGINE_FIELDS(BorderAuction, TitleAuction, DescriptionAuction, BorderDirectBuy, TitleDirectBuy,
                DescriptionDirectBuy)
};

class PlayersMarket : public ::core::ViewBase {
 public:
  engine::Handle<playersMarket::ObjViewPlayersMarket> ObjViewPlayersMarket;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewPlayersMarket)

 protected:
  void OnEnableView() override;
};

class ObjViewPlayerSalePrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> PlayerName, AgeValue, CurrentPosition;
  engine::Handle<Views::team::PlayersPositionColor> CurrentPositionLabel;
  engine::Handle<engine::Label> CurrentRating, TimeLeft, PriceAmount;
  engine::Handle<engine::Object> PlayerContainer;
  engine::Handle<::Views::ProgressStars2> ProgressStars2;
  engine::Handle<engine::Image> ContainerBackground, PriceIcon, Bubble;
  engine::Handle<engine::Label> BubbleText;
  // Sprite references ("sprites/Sheet#Name").
  std::string BackgroundBlue, BackgroundYellow, BackgroundRed, PriceIconCoins, PriceIconGems;
  engine::Handle<engine::Label> PlayerAge, RatingTag;
  ENGINE_FIELDS(PlayerName, AgeValue, CurrentPosition, CurrentPositionLabel, CurrentRating,
                TimeLeft, PriceAmount, PlayerContainer, ProgressStars2, ContainerBackground,
                PriceIcon, Bubble, BubbleText, BackgroundBlue, BackgroundYellow, BackgroundRed,
                PriceIconCoins, PriceIconGems, PlayerAge, RatingTag)
};

// The superstar row's holder: its role texts keep what the template shows.
class ObjViewPlayerTopSalePrefab : public ObjViewPlayerSalePrefab {
 public:
  engine::Handle<engine::Object> Role;
  engine::Handle<engine::Label> RoleText, TopPlayerType;
  ENGINE_FIELDS_WITH_BASE(ObjViewPlayerSalePrefab, Role, RoleText, TopPlayerType)
};

// One listing of a market list.
class PlayerSale : public ::core::PrefabBase {
 public:
  engine::Handle<playersMarket::ObjViewPlayerSalePrefab> ObjViewPlayerSalePrefab;
  ENGINE_FIELDS(ObjViewPlayerSalePrefab)

  void LoadPlayer(const ObjPlayersMarket& entry);
  const ObjPlayersMarket& Entry() const { return _entry; }

  // What the row's look says of a listing.
  enum class Look { Superstar, Outbid, Traveling, Plain };
  static Look LookOf(const ObjPlayersMarket& entry);

 private:
  ObjPlayersMarket _entry;
};

class ObjViewPlayersMarketPlayers : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> ContentParent;
  engine::TemplateRef PlayerSale;
  engine::Handle<engine::Object> SortBlock;
  ENGINE_FIELDS(ContentParent, PlayerSale, SortBlock)
};

// A list screen: every showing fetches its list afresh; the rows come one frame after the answer.
class PlayersMarketBase : public ::core::ViewBase {
 public:
  engine::Handle<playersMarket::ObjViewPlayersMarketPlayers> ObjViewPlayersMarketPlayers;
  std::string Type;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewPlayersMarketPlayers, Type)

  void RequestOk(const std::vector<ObjPlayersMarket>& list);
  void ShowEmpty();
  // The sort bar's receiver: the rows shown again in the players' new order.
  void SortPlayers(const std::vector<ObjPlayer>& players);
  // The entries of `list` in the order of `players`: each player takes the first entry of his id
  // not taken yet, so the order follows whichever list is shown now.
  static std::vector<ObjPlayersMarket> InOrderOf(const std::vector<ObjPlayer>& players,
                                                 const std::vector<ObjPlayersMarket>& list);
  const std::vector<engine::Handle<engine::Object>>& Rows() const { return PlayerList; }
  // The list asked for again under the action overlay (a card over it bought or bid).
  void ReloadList();

 protected:
  void OnCreate() override;
  void OnEnableView() override;
  virtual void SetType() = 0;
  // Overridable: the sign-up scenes answer from canned lists.
  virtual void LoadPlayers();
  virtual void CreatePlayerSales(const std::vector<ObjPlayersMarket>& list);

  std::vector<engine::Handle<engine::Object>> PlayerList;
  std::vector<ObjPlayersMarket> _lastList;
  bool _sortBuilt = false;

 private:
  void DestroyRows();
  void RemoveEmptyMarker();
  engine::Routine CreateRow(ObjPlayersMarket entry);
  engine::Handle<engine::Object> _emptyMarker;
};

class PlayersMarketAuction : public PlayersMarketBase {
 protected:
  void OnCreate() override;
  void SetType() override;
};

class PlayersMarketActiveOffers : public PlayersMarketBase {
 protected:
  void OnCreate() override;
  void SetType() override;
  void LoadPlayers() override;
};

class PlayersMarketBuyNow : public PlayersMarketBase {
 protected:
  void SetType() override;
};

}  // namespace Views::playersMarket
