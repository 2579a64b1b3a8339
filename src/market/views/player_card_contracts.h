#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "market/objects/obj_players_market.h"
#include "team/views/player_card.h"
#include "ui_kit/action_base.h"

// The player card's contracts tab for an own player: the sell block (value, asking price,
// comparable sales, the sell button) or the on-sale block (value, comparable sales, the sale's
// countdown), and the fire button in red or grey.
namespace Views::playerCard::tabs::PlayerContracts {

using repositories::playersMarket::objects::ObjPlayerInfoToTransfer;
using Views::playerCard::ObjPlayer;
using Views::playerCard::ObjPlayerPtr;
using Views::playerCard::ObjViewPlayerCardContracts;

// The sell part: runs for a player not on sale.
class LoadPlayerNotIntTransferList : public ::core::SceneAgentBase {
 public:
  std::optional<Views::playerCard::ObjPlayer> ObjPlayer;
  engine::Handle<Views::playerCard::ObjViewPlayerCardContracts> ObjViewPlayerCardContracts;
  std::function<void(ObjPlayerPtr)> ReloadPlayer;

  virtual void Load(Views::playerCard::ObjViewPlayerCardContracts& view,
                    const Views::playerCard::ObjPlayer& player);
  virtual void LoadSimilarPlayers(const ObjPlayerInfoToTransfer& info);

 protected:
  // Sends the one market-information request; its answer goes to LoadSimilarPlayers.
  void AskMarketInformation();
  static void SetUpFireButton(Views::playerCard::ObjViewPlayerCardContracts& view,
                              const Views::playerCard::ObjPlayer& player, configs::Rgba8 colour);
};

// The on-sale part.
class LoadPlayerInTransferList : public LoadPlayerNotIntTransferList {
 public:
  void Load(Views::playerCard::ObjViewPlayerCardContracts& view,
            const Views::playerCard::ObjPlayer& player) override;
  void LoadSimilarPlayers(const ObjPlayerInfoToTransfer& info) override;
};

}  // namespace Views::playerCard::tabs::PlayerContracts

namespace Actions::playerCard {

class ButtonSellPlayer : public core::ActionBase {
 public:
  engine::Handle<Views::playerCard::ObjViewContractsSellPlayer> ObjViewContractsSellPlayer;
  std::shared_ptr<Views::playerCard::ObjPlayer> ObjPlayer;
  std::function<void(Views::playerCard::ObjPlayerPtr)> ReloadPlayer;

  // After the sale: the card fetches the player again and rebuilds its contracts tab.
  void ReloadView();

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::playerCard
