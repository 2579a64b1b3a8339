#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/layout_math.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

// The general pop-up and the canned pop-ups built on it.
//
// A ShowPopUp, added to one of the caller's objects, is configured (title key, scheme,
// background, padding, closing action) and then opened with a content object. Adding one
// destroys the open general pop-up (the first active object "GeneralPopUp") unless
// DontDestroyIfExists is set. The pop-up root and its owner destroy each other; the closing
// action runs exactly once, whichever side goes first.
namespace Views::tutorial {
class SendToFront;
}

namespace core {

class ShowPopUp;

class ViewObjectsGeneralPopUpPrefab : public PrefabBase {
 public:
  engine::Handle<engine::Object> _popupContentPrefab;
  engine::Handle<Views::tutorial::SendToFront> SendToFront;
  engine::Handle<core::ShowPopUp> ShowPopUpOpener;
  engine::Handle<engine::Object> PopupContent;
  engine::Handle<engine::Label> PopupTitle;
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Image> BackTransparentImage;
  ENGINE_FIELDS(SendToFront, PopupContent, PopupTitle, Background, BackTransparentImage)

  void SetContentPrefab(engine::Object* content);
  void Open();
  void SetPopUpTitle(std::string_view key);
  void HidePopUpTitle();
  void PopUpAppear();
  void SetAnchors();

 protected:
  void OnDestroy() override;
};

class ShowPopUp : public SceneAgentBase {
 public:
  // Set just before adding a ShowPopUp that must stack on the open pop-up.
  static inline bool DontDestroyIfExists = false;

  void RenamePopUpTitle(std::string key) { _popupTitle = std::move(key); }
  void SetPopUpScheme(engine::TemplateRef scheme) { _popUpPrefab = std::move(scheme); }
  void SetBackground(std::string sprite) { _backGroundImage = std::move(sprite); }
  void SetPadding(engine::Padding padding) { _rectOffset = padding; }
  void SetSortingOrder(int order) { _canvasSortingOrder = order; }
  void OnDestroyAction(std::function<void()> action) { _onDestroyActions = std::move(action); }

  // Builds and shows the pop-up around `content`. A missing content raises
  // ContentPrefabIsMissingException before anything is created; opening again replaces the
  // earlier root.
  void Open(engine::Object* content);
  void SendToBack();
  void SendToFront();
  engine::Object* GetPopUpInstantiated() const { return _instantiatedPopup.Get(); }
  ViewObjectsGeneralPopUpPrefab* GetViewObject() const { return _viewObject.Get(); }
  static void DestroyIfExists();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Object> _instantiatedPopup;
  engine::Handle<ViewObjectsGeneralPopUpPrefab> _viewObject;
  std::function<void()> _onDestroyActions;
  engine::TemplateRef _popUpPrefab;
  std::optional<std::string> _popupTitle;
  std::optional<std::string> _backGroundImage;
  std::optional<engine::Padding> _rectOffset;
  int _canvasSortingOrder = 999;
};

// A general pop-up with a translated text. It keeps its object across scene loads and goes
// when its pop-up closes.
class ShowPopUpInfo : public SceneAgentBase {
 public:
  void RenamePopUpTitle(std::string key);
  void Open(std::string_view key, std::function<void()> callback = {});
  core::ShowPopUp* GetShowPopUp() const { return _showPopUp.Get(); }

 protected:
  void OnCreate() override;

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

// The not-enough-gems pop-up, with a button to the gem shop.
class ShopGemsPopup : public SceneAgentBase {
 public:
  void Open();
  core::ShowPopUp* GetShowPopUp() const { return _showPopUp.Get(); }

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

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
  engine::Handle<core::ObjViewShowBubbleInfo> ObjViewShowBubbleInfo;
  ENGINE_FIELDS(ObjViewShowBubbleInfo)

  void Open(std::string_view text, std::optional<std::string_view> title = std::nullopt);
  void SetTitle(std::string_view key);
  void SetText(std::string_view key);
};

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
  static ShowWarningAndFadeout* Create(engine::Object& parent, std::string_view text, bool translate);

 private:
  engine::Color _currentColor;
};

}  // namespace core
