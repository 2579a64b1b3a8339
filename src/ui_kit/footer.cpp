/*
 * Colours the bar each time it is enabled, but reads the offers count just once, in Start, so a
 * later change in that count does not reach the sticker by itself.
 */
#include "ui_kit/footer.h"

#include <string>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/header_sources.h"

namespace core {

void Footer::OnEnable() {
  if (engine::Image* background = FooterBackground.Get())
    background->color = utilities::ColorHelper::ToColor(configs::Colors::HeaderBorders);
}

void Footer::Start() {
  const std::int32_t offers = HeaderSources::Read(HeaderSources::Current().ActiveOffers, "offers");
  // Zero offers hide the sticker; the amount is still written, as "0".
  if (engine::Object* sticker = OffersSticker.Get()) sticker->SetActive(offers != 0);
  if (engine::Label* amount = OffersAmount.Get()) amount->SetText(std::to_string(offers));
}

void Footer::AddSelectedBar(engine::Button* button) {
  // The template is checked here too, so a footer without one logs an error and adds nothing.
  if (button == nullptr || !PrefabButtonSelected) {
    engine::LogError("footer: no button or no selection bar template");
    return;
  }
  engine::Templates::Instantiate(PrefabButtonSelected, &button->GetObject());
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::Footer, "core.Footer")
