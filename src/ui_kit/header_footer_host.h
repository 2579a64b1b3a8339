#pragma once

#include <string>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

// Gives a screen template its header and footer: when created, the registry's "Header" and
// "Footer" are built under the two slots and handed to the screen (ViewBase::Header, Footer),
// which registers them as the current ones when it opens. A slot left unset gets no bar.
namespace core {

class HeaderFooterHost : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> HeaderParent;
  engine::Handle<engine::Object> FooterParent;
  // The footer button marked as this screen's ("ButtonHome", ...); empty for none.
  std::string SelectedFooterButton;
  ENGINE_FIELDS(HeaderParent, FooterParent, SelectedFooterButton)

 protected:
  void OnCreate() override;
};

}  // namespace core
