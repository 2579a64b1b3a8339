#pragma once

#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

namespace core {

class ViewObjectTutorialWarningMessagePrefab : public SceneAgentBase {
 public:
  engine::Handle<engine::Label> WarningMessage;
  engine::Handle<engine::Image> ColorBackground;
  ENGINE_FIELDS(WarningMessage, ColorBackground)
};

// The fading warning: fades and scales in, stays 2 s, fades out and destroys its object.
class ShowWarningAndFadeout : public SceneAgentBase {
 public:
  engine::Handle<ViewObjectTutorialWarningMessagePrefab> ObjViewTutorialWarning;
  ENGINE_FIELDS(ObjViewTutorialWarning)

  void Load(std::string_view text, bool translate);
  void UpdateAlphaValue(float alpha);
  void UpdateScaleValue(float scale);
  void WaitAndCloseWarning();
  void DestroyWarning();

  // A new warning from the registry's TutorialWarning under `parent`, drawn last; none when
  // the template is missing.
  static ShowWarningAndFadeout* Create(engine::Object& parent, std::string_view text,
                                       bool translate);

 private:
  engine::Color _currentColor;
};

}  // namespace core
