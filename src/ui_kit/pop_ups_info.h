#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/handle.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/view_base.h"

namespace core {

// A general pop-up with a translated text. It keeps its object across scene loads and goes
// when its pop-up closes.
class ShowPopUpInfo : public SceneAgentBase {
 public:
  void RenamePopUpTitle(std::string key);
  void Open(std::string_view key, std::function<void()> callback = {});
  // The same pop-up with a text that is shown as it is: one already in the player's language,
  // which no text key names.
  void OpenText(std::string_view text, std::function<void()> callback = {});
  core::ShowPopUp* GetShowPopUp() const { return _showPopUp.Get(); }

 protected:
  void OnCreate() override;

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

}  // namespace core
