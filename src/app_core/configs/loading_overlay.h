#pragma once

namespace configs {

struct LoadingOverlay {
  // Whole seconds after which the open loading overlay offers its close button.
  static constexpr int TimeToShowClose = 15;
};

}  // namespace configs
