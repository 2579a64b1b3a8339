#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "team/objects/player_records.h"
#include "ui_kit/redirects/go_base.h"

namespace redirects::playerCard {

// Lays the player card over the current screen: no screen request, so no back-stack entry, no
// analytics, no parking and no task check.
class GoPlayerCard : public core::GoBase {
 public:
  using ObjPlayerPtr = std::shared_ptr<repositories::players::objects::ObjPlayer>;
  ObjPlayerPtr ObjPlayer;
  std::shared_ptr<repositories::players::objects::ObjPlayerCareer> ObjPlayerCareer;
  std::int32_t PlayersId = 0;
  std::function<void(ObjPlayerPtr)> ReloadPlayer;
  int TabNumberToShow = 0;
  ENGINE_FIELDS_WITH_BASE(core::GoBase, PlayersId, TabNumberToShow)
  GoPlayerCard() { Scene = "playerCard"; }

 protected:
  void TaskOnClick() override;
};

}  // namespace redirects::playerCard
