/*
 * Splits an information bubble into a holder that links its elements and a behaviour that fills
 * them with translated text and shows the bubble.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

namespace core {

class ObjViewShowBubbleInfo : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> Bubble;
  engine::Handle<engine::Object> BubbleBg;
  engine::Handle<engine::Object> BubbleAnchor;
  engine::Handle<engine::Image> Separator;
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Bubble, BubbleBg, BubbleAnchor, Separator, Title, Text)
};

// The in-place information bubble; not a general pop-up.
class ShowBubbleInfo : public PrefabBase {
 public:
  // All three methods go through this link; while it is empty they do nothing.
  engine::Handle<core::ObjViewShowBubbleInfo> ObjViewShowBubbleInfo;
  ENGINE_FIELDS(ObjViewShowBubbleInfo)

  void Open(std::string_view text, std::optional<std::string_view> title = std::nullopt);
  // Takes a text key, not finished text, and leaves the bubble's visibility alone.
  void SetTitle(std::string_view key);
  void SetText(std::string_view key);
};

}  // namespace core
