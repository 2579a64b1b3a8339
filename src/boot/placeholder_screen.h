#pragma once

#include "ui_kit/view_base.h"

// A first screen whose feature has not landed yet ("home", the tutorial steps): a header and a
// title. It reports its one loading step, so the overlay that covered the change of screen closes.
namespace core {

class PlaceholderScreen : public ViewBase {
 protected:
  void OnEnableView() override;
};

}  // namespace core
