#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The small information button placed next to a panel: built once per object (the first Load
// wins); its click shows a fading warning (TypeWarning) or opens the information pop-up.
namespace core {

class ObjViewInfoButton : public ObjViewBase {
 public:
  engine::Handle<engine::Object> Info;  // receives the click behaviour
  ENGINE_FIELDS(Info)
};

// Element holder of the sort-button template; no behaviour of its own.
class SortButton : public SceneAgentBase {
 public:
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Background, Text)
};

class InfoButton : public SceneAgentBase {
 public:
  static constexpr int TypePopup = 0;
  static constexpr int TypeWarning = 1;

  // `text` and `title` are language keys.
  void Load(std::string_view text, std::optional<std::string_view> title, int type);

 protected:
  void OnDestroy() override;

 private:
  engine::Handle<engine::Object> _btnPrefab;
  std::optional<std::string> _title;
  std::string _text;
};

}  // namespace core

namespace Actions::team {

// Opens the information pop-up with Title and Text (language keys; no title when empty) one
// frame after the click, recording "showPopUpInfo" with the text key first.
class ShowInfo : public core::ActionBase {
 public:
  std::string Title;
  std::string Text;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, Title, Text)

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::team
