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
// labels at once. Hidden labels are translated too, so that a panel shown later, or a template
// built while the game runs, never shows its keys.
namespace core {

class LoadLanguage : public SceneAgentBase {
 public:
  static constexpr std::string_view LanguageTagIdentifier = "lan";

  // A screen: the shown plain labels of the loaded scenes and every plain label of the screen's
  // own object (this behaviour's), hidden ones included, right away; the rich-text ones of both
  // a frame later. Parked screens keep what they show.
  void LoadViewLanguage();
  // A template: the labels on this behaviour's object and below it, active or not: plain ones
  // now, rich-text ones a frame later. The argument is not read; callers put this behaviour on
  // the object to translate.
  void LoadChildrenLanguage(engine::Object* object = nullptr);
  // Every shown plain label of the loaded scenes, now.
  static void ReviewTextTypes();

  // One label: translated when its tag is "lan-KEY"; anything else leaves it alone. A label
  // that fails (a tag "lan" with no key) is skipped and the failure logged.
  static void TranslateLabel(engine::Label& label);

 private:
  engine::Routine TranslateArray(std::vector<engine::Handle<engine::Label>> labels);
};

}  // namespace core
