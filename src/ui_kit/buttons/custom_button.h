#pragma once

#include <string>
#include <string_view>

#include "app_core/configs/config_types.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"

// Buttons built at run time. A host object carries a CustomButton, whose Load fills the host
// with one instance of the registry's button template (the previous one goes at the end of the
// frame), colours its "Button", writes its "Text" and stretches it over the host. The action is
// a further behaviour of the host, not of the instance, so a reload keeps it. Destroying the
// CustomButton destroys its host.
namespace core::buttons {

class CustomButton : public SceneAgentBase {
 public:
  engine::Handle<engine::Object> Btn;
  bool AnimatePress = true;
  engine::Handle<engine::Object> BtnPrefab;
  engine::TemplateRef PrefabPathAndName;
  engine::Handle<engine::Animator> Animator;
  engine::Handle<engine::Behaviour> Action;
  // The controller the press animation plays: the engine's animator stand-in holds none.
  std::string AnimatorController;
  ENGINE_FIELDS(AnimatePress)

  // `text` is a language key when `translate`, else the text itself.
  virtual void Load(std::string_view text, configs::Rgba8 colour, bool translate);
  virtual void SetPrefab();

  // The host's T, added when it has none.
  template <class T>
  T* SetAction() {
    T* action = Host().GetOrAddBehaviour<T>();
    Action = action;
    return action;
  }
  // Destroys the host's first T at once (a button that does nothing when clicked).
  template <class T>
  void RemoveAction() {
    if (T* action = Host().GetBehaviour<T>()) engine::DestroyImmediate(action);
  }

  void SetColor(configs::Rgba8 colour);
  // `colour` while the behaviour is enabled, GrayBtn otherwise.
  void SetColorIfDisabled(const engine::Behaviour* behaviour, configs::Rgba8 colour);
  void SetTextColor(configs::Rgba8 colour);
  void SetText(std::string_view text, bool translate);
  // The text over the whole button but a thin margin, shrinking as far as it must: for buttons
  // inside table cells, narrower than the template's margins allow.
  void FitInSmallCell();

 protected:
  // FitInSmallCell with the text starting `left` from the button's left edge.
  void FitTextInCell(float left);
  void OnEnable() override;
  void OnDestroy() override;
  engine::Object& Host() { return Btn ? *Btn.Get() : GetObject(); }
  engine::Object* Element(std::string_view name) const;
};

// A custom button with an icon from a sprite sheet, set by SetIcon and shown from the next Load.
class CustomButtonIcon : public CustomButton {
 public:
  void Load(std::string_view text, configs::Rgba8 colour, bool translate) override;
  void SetPrefab() override;
  // `spriteName` is the sheet's path, `image` the sprite's name.
  void SetIcon(std::string_view spriteName, std::string_view image);
  engine::Image* GetIcon() const;
  void CenterAndReduceText();
  // Icon at the left at the cell's height, the text beside it: for buttons inside table cells.
  void FitInSmallCell();

 private:
  std::string _spriteImage;
  std::string _spriteName;
};

}  // namespace core::buttons
