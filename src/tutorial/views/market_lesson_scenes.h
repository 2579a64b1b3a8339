#pragma once

#include <cstddef>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "market/objects/obj_players_market.h"
#include "market/views/players_market.h"
#include "team/views/player_card.h"
#include "tutorial/views/sign_up_scene.h"
#include "tutorial/views/step_tutorial_base.h"
#include "ui_kit/send_to_front.h"

// Sign-up scene 8: the players market's buy-now list filled from the built-in list, its first
// row the prepared player who leads on to his card.
namespace Views::tutorial {

class PlayersMarketTutorial;

class ObjViewPlayersMarketTutorial : public ObjViewTutorialStepBase {
 public:
  engine::Handle<Views::tutorial::PlayersMarketTutorial> PlayersMarketTutorial;
  engine::Handle<Views::tutorial::SendToFront> Hand;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, PlayersMarketTutorial, Hand)
};

class PlayersMarketAdaptor : public Views::playersMarket::PlayersMarketBuyNow {
 public:
  engine::Handle<Views::tutorial::ObjViewPlayersMarketTutorial> ObjViewPlayersMarketTutorial;
  ENGINE_FIELDS_WITH_BASE(Views::playersMarket::PlayersMarketBuyNow, ObjViewPlayersMarketTutorial)

  // The built-in list, sorted, its first entry the prepared player; afresh on every call.
  static std::vector<repositories::playersMarket::objects::ObjPlayersMarket> GetPlayersMarket();

  engine::Routine FillBySaleType(repositories::playersMarket::objects::ObjPlayersMarket entry,
                                 std::size_t index);
  void PreparePlayerToNextStep(engine::Object& row, std::size_t index,
                               const repositories::players::objects::ObjPlayer& player);

 protected:
  void LoadPlayers() override;
  void CreatePlayerSales(
      const std::vector<repositories::playersMarket::objects::ObjPlayersMarket>& list) override;
};

class PlayersMarketTutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 8;
  void Init() override;
  // The first row leads to the player's card.
  void GoNextStep(engine::Object& row, const repositories::players::objects::ObjPlayer& player);

 protected:
  void LoadSteps() override;
};

// Scene 9: the prepared player's card on its offers tab, as a player outside the club.
class ObjViewPlayerCardTutorial : public ObjViewTutorialStepBase {
 public:
  engine::Handle<engine::Object> NextSubStep;
  engine::Handle<Views::tutorial::SendToFront> Hand;
  engine::Handle<engine::Image> ArrowImage;
  engine::Handle<engine::Object> ArrowItem;
  engine::Handle<engine::Object> ArrowDragInit;
  engine::Handle<engine::Object> ArrowDragEnd;
  ENGINE_FIELDS_WITH_BASE(ObjViewTutorialStepBase, NextSubStep, Hand, ArrowImage, ArrowItem,
                          ArrowDragInit, ArrowDragEnd)
};

class PlayerCardAdaptor : public Views::playerCard::PlayerCard {
 public:
  static constexpr int OffersTab = 2;
  engine::Handle<Views::tutorial::ObjViewPlayerCardTutorial> ObjViewPlayerCardTutorial;
  ENGINE_FIELDS_WITH_BASE(Views::playerCard::PlayerCard, ObjViewPlayerCardTutorial)

  // The offers tab scrolled to the bottom; the arrow starts when the scroll stops (at once when
  // the tab has nothing to scroll).
  void SendToBottom();
  void ArrowMovementStart(engine::Object& scroller);
  const scenes::ArrowLoop& Arrow() const { return _arrow; }

 protected:
  // Not the card's own: no title, no ownership test, no back button, no view restored.
  void OnCreate() override;
  void PreOnEnable() override;
  void OnDestroy() override;

 private:
  scenes::ArrowLoop _arrow;
};

class PlayerCardTutorial : public StepTutorialBase {
 public:
  static constexpr int StepOrder = 9;
  engine::Handle<Views::tutorial::ObjViewPlayerCardTutorial> ObjViewPlayerCardTutorial;
  ENGINE_FIELDS_WITH_BASE(StepTutorialBase, ObjViewPlayerCardTutorial)

  void Init() override;
  void SubStep1();
  void SubStep2();

 protected:
  void LoadSteps() override;
};

}  // namespace Views::tutorial
