#pragma once

#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"

// Leaving a text field with the back key keeps the text it had before the key.
namespace core {

class InputHelper : public SceneAgentBase {
 public:
  engine::Handle<engine::InputField> textToSend;
  std::string stringEdit;
  ENGINE_FIELDS(textToSend)

  void OnEditting(const std::string& text);
  void OnEndEdit(const std::string& text);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int _changed = 0;
  int _ended = 0;
};

}  // namespace core
