#pragma once

#include "app_core/configs/colors.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"

// A coloured frame of four edges (set in the template) that covers its parent.
namespace core::borders {

class CustomBorder : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> Brdr;
  engine::Handle<engine::Image> Top;
  engine::Handle<engine::Image> Right;
  engine::Handle<engine::Image> Bottom;
  engine::Handle<engine::Image> Left;
  configs::Rgba8 BorderColor = configs::Colors::White;
  ENGINE_FIELDS(Top, Right, Bottom, Left)

  // Colours the edges top, right, bottom, left, then stretches the border over its parent.
  void Load(configs::Rgba8 colour);
  void UpdateBorderColor() { Load(BorderColor); }

 protected:
  void OnCreate() override;
};

}  // namespace core::borders
