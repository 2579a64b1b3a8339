#pragma once

#include <string>

#include "ui_kit/view_base.h"

namespace Views::challenges {

// One country of the one-player campaign; its opener sets the country first.
class ChallengesOnePlayerCountry : public core::ViewBase {
 public:
  static inline std::string LevelCode;
};

}  // namespace Views::challenges
