#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "team/objects/player_records.h"
#include "ui_kit/view_base.h"

namespace Views::playerCard {

// The player card, laid over the current screen; its opener sets these first. A missing record
// is fetched by the card.
class PlayerCard : public core::ViewBase {
 public:
  using ObjPlayerPtr = std::shared_ptr<repositories::players::objects::ObjPlayer>;
  static inline ObjPlayerPtr ObjPlayer;
  static inline std::shared_ptr<repositories::players::objects::ObjPlayerCareer> ObjPlayerCareer;
  static inline std::int32_t PlayersId = 0;
  static inline std::function<void(ObjPlayerPtr)> ReloadPlayer;
};

}  // namespace Views::playerCard
