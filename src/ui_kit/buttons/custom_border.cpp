/*
 * Paints the edges of a frame in one colour and fits the frame to its parent, once on creation and
 * again at each Load; an edge that is not set is skipped.
 */
#include "ui_kit/buttons/custom_border.h"

#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "ui_kit/view_base.h"

namespace core::borders {

void CustomBorder::OnCreate() {
  // Set before Load, which stretches only the object held in Brdr.
  Brdr = &GetObject();
  Load(BorderColor);
}

void CustomBorder::Load(configs::Rgba8 colour) {
  const engine::Color c = utilities::ColorHelper::ToColor(colour);
  for (engine::Image* edge : {Top.Get(), Right.Get(), Bottom.Get(), Left.Get()})
    if (edge != nullptr) edge->color = c;
  if (engine::Object* border = Brdr.Get()) StretchOverParent(*border);
}

}  // namespace core::borders

ENGINE_REGISTER_BEHAVIOUR(core::borders::CustomBorder, "core.borders.CustomBorder")
