#pragma once

#include <string>

#include "engine/ui/components.h"

// The UI demo screen (resources/demo/ui_demo): a recycled list of 200 rows in a scroll view and
// a button that opens a pop-up (sorting order 999) with a fading toast above it. Shown by
// `hoopreign --demo`; the screenshot test takes its picture.
namespace engine {

class UiDemo : public UiBehaviour {
 public:
  static constexpr const char* kTemplate = "demo/ui_demo";
  static constexpr int kRows = 200;
  uint32_t Roles() const override { return 0; }

  Object* OpenPopup();
  void ShowToast(const std::string& text);

 protected:
  void Start() override;
};

}  // namespace engine
