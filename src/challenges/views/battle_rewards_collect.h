#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "challenges/objects/obj_battle.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "team/objects/obj_player.h"
#include "ui_kit/action_base.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// Opening a filled bag: the button opens it once, then its contents are revealed one after
// another by growing each block from nothing. Only the contents the bag holds are revealed; the
// way out comes with the end of the last reveal. A failed opening can be tried again.
namespace Actions::battles {

class CollectBattleReward : public ::core::ActionBase {
 public:
  CollectBattleReward() { SingleFlight = true; }
  std::int32_t BattleRewardsCollectId = 0;
  std::function<void(const repositories::battles::objects::ObjBattleRewardsWon&)> ActionOnCollect;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, BattleRewardsCollectId)

  void ResetBusy() { _isExec = false; }
  bool Busy() const { return _isExec; }

 protected:
  void OnClickAction() override;

 private:
  bool _isExec = false;
};

// Its click does nothing.
class NextCollectReward : public ::core::ActionBase {};

}  // namespace Actions::battles

namespace Views::battles {

class ObjViewRewardCollectedBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Text, Quantity;
  engine::Handle<engine::Image> ImageBlock;
  ENGINE_FIELDS(Text, Quantity, ImageBlock)
};

class ObjViewRewardCollectedPlayerBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> PlayerName, PositionText, RatingText, RatingValue, Quantity;
  engine::Handle<engine::Object> ImageBlock, ImageBlockWeekPlayer, PlayerContainer;
  engine::Handle<engine::Image> PostionImage;
  engine::Handle<Views::ProgressStars2> ProgressStars2;
  ENGINE_FIELDS(PlayerName, PositionText, RatingText, RatingValue, Quantity, ImageBlock,
                ImageBlockWeekPlayer, PlayerContainer, PostionImage, ProgressStars2)
};

class ObjViewRewardCollect : public ::core::ObjViewBase {
 public:
  std::vector<std::string> IntensifiersSprites;
  engine::Handle<ObjViewRewardCollectedPlayerBlock> Player;
  engine::Handle<ObjViewRewardCollectedBlock> Coins, Gems, Protections, Intensifiers;
  engine::Handle<engine::Object> NextStepCollect, Bag;
  engine::Handle<Actions::battles::CollectBattleReward> CollectBattleReward;
  ENGINE_FIELDS(IntensifiersSprites, Player, Coins, Gems, Protections, Intensifiers,
                NextStepCollect, Bag, CollectBattleReward)
};

// The battle-rewards collection screen; its opener sets the bag first.
class BattleRewardsCollect : public ::core::ViewBase {
 public:
  static inline std::int32_t BattleRewardsCollectId = 0;
  // A bag opened after the player left its screen: what the opening changed comes again, and
  // the battles hub, when shown, re-reads its status.
  static void OpenedElsewhere();

  engine::Handle<battles::ObjViewRewardCollect> ObjViewRewardCollect;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewRewardCollect)

  // The blocks revealed for an opened bag, in order, with their delays in time units.
  struct Reveal {
    std::string Block;
    float Delay;
    float Duration;
  };
  static std::vector<Reveal> RevealsOf(
      const repositories::battles::objects::ObjBattleRewardsWon& w);

  void ActionOnCollect(const repositories::battles::objects::ObjBattleRewardsWon& won);
  bool Finished() const { return _finished; }

 protected:
  void OnEnableView() override;

 private:
  void SetCoins();
  void SetGems();
  void SetIntensifiers();
  void SetProtections();
  void SetPlayer();
  void FillPlayer(const repositories::players::objects::ObjPlayer& player);
  std::string GetImageValueByIntensifierKey(const std::string& code) const;
  void SetFinishAction();
  static void StartCollectReloads();

  repositories::battles::objects::ObjBattleRewardsWon _objBattleRewardsWon;
  float _delayBase = 1.0f;
  bool _finished = false;
};

}  // namespace Views::battles
