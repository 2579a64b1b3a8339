/*
 * A redirect button to the applyTrainings scene, where each button carries the id and type of its
 * own training.
 */
#pragma once

#include <cstdint>
#include <string>

#include "ui_kit/redirects/go_base.h"

namespace redirects::dailyTrainings {

class GoApplyTrainings : public core::GoBase {
 public:
  std::int32_t TrainingId = 0;
  std::string Type;
  ENGINE_FIELDS_WITH_BASE(core::GoBase, TrainingId, Type)
  GoApplyTrainings() { Scene = "applyTrainings"; }

 protected:
  void TaskOnClick() override;
};

}  // namespace redirects::dailyTrainings
