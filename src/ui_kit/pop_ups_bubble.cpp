/*
 * Writes a translated title and text into a bubble and then shows it, passing over any element the
 * holder does not link.
 */
#include "ui_kit/pop_ups_bubble.h"

#include "engine/behaviour/registry.h"
#include "ui_kit/ui_links.h"

namespace core {
void ShowBubbleInfo::SetTitle(std::string_view key) {
  if (auto* holder = ObjViewShowBubbleInfo.Get())
    if (engine::Label* title = holder->Title.Get()) title->SetText(links::Translate(key, true));
}

void ShowBubbleInfo::SetText(std::string_view key) {
  if (auto* holder = ObjViewShowBubbleInfo.Get())
    if (engine::Label* text = holder->Text.Get()) text->SetText(links::Translate(key, true));
}

void ShowBubbleInfo::Open(std::string_view text, std::optional<std::string_view> title) {
  // Without a title the key "info" is used, so a title from an earlier opening does not remain.
  SetTitle(title ? *title : std::string_view("info"));
  SetText(text);
  // Activated last, when the new strings are in place.
  if (auto* holder = ObjViewShowBubbleInfo.Get())
    if (engine::Object* bubble = holder->Bubble.Get()) bubble->SetActive(true);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ObjViewShowBubbleInfo, "core.ObjViewShowBubbleInfo")
ENGINE_REGISTER_BEHAVIOUR(core::ShowBubbleInfo, "core.ShowBubbleInfo")
