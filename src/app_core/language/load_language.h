#pragma once

#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Label;
}

// Translates labels by their tags: a label tagged "lan-" + a language key shows that key's
// text, first letter upper. Rich-text labels are translated one frame after the request, plain
// labels at once.
namespace core {

class LoadLanguage : public SceneAgentBase {
 public:
  static constexpr std::string_view LanguageTagIdentifier = "lan";

  // A screen: every active plain tagged label of the loaded scenes right away, every active
  // rich-text one a frame later.
  void LoadViewLanguage();
  // A template: the active rich-text labels on this behaviour's object and below it, one frame
  // later. The argument is not read; callers put this behaviour on the object to translate.
  void LoadChildrenLanguage(engine::Object* object = nullptr);
  // Every active plain label of the loaded scenes, now.
  static void ReviewTextTypes();

  // One label: translated when its tag is "lan-KEY"; anything else leaves it alone. A label
  // that fails (a tag "lan" with no key) is skipped and the failure logged.
  static void TranslateLabel(engine::Label& label);

 private:
  engine::Routine TranslateArray(std::vector<engine::Handle<engine::Label>> labels);
};

}  // namespace core
