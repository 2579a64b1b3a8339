#pragma once

#include <optional>

#include "challenges/objects/obj_challenge_config.h"
#include "season/objects/obj_game_result.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {

// The challenge result; its openers set the result and the match's box score first. No box
// score (its request failed) leaves the box-score tab empty.
class ChallengesResult : public ::core::ViewBase {
 public:
  static inline repositories::challenges::objects::ObjChallengeSimulated ObjChallengeSimulated;
  static inline std::optional<repositories::regularSeason::objects::ObjGameBoxScore>
      ObjGameBoxScore;
};

}  // namespace Views::challenges
