#pragma once

#include <cstdint>
#include <string>

#include "ui_kit/view_base.h"

namespace Views::trainings {

// The apply-training screen; its opener sets the chosen block and the buy type first.
class ApplyTrainings : public core::ViewBase {
 public:
  static inline std::int32_t TrainingId = 0;
  static inline std::string Type;
};

}  // namespace Views::trainings
