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

// The general pop-up; the canned pop-ups built on it have their own headers (pop_ups_*.h).
//
// A ShowPopUp, added to one of the caller's objects, is configured (title key, scheme,
// background, padding, closing action) and then opened with a content object. Adding one
// destroys the open general pop-up (the first active object "GeneralPopUp") unless
// DontDestroyIfExists is set, or the open one was opened as one of a stack (OpenStacked). The
// pop-up root and its owner destroy each other; the closing action runs exactly once, whichever
// side goes first.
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
  // Opened as one of a stack: a later pop-up opens over it instead of replacing it.
  bool StaysUnderNewer = false;
  ENGINE_FIELDS(SendToFront, PopupContent, PopupTitle, Background, BackTransparentImage)

  void SetContentPrefab(engine::Object* content);
  void Open();
  void SetPopUpTitle(std::string_view key);
  void HidePopUpTitle();
  void PopUpAppear();
  void SetAnchors();

 protected:
  // A button on the root itself places the pop-up again when pressed.
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Button> _rootButton;
  int _rootListener = 0;
};

class ShowPopUp : public SceneAgentBase {
 public:
  // Set just before adding a ShowPopUp that must stack on the open pop-up.
  static inline bool DontDestroyIfExists = false;
  // Adds a ShowPopUp to `host` that stacks on the open pop-ups instead of replacing one; the
  // flag above is left as it was.
  static ShowPopUp* AddOver(engine::Object& host);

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
  // The same, as one of a stack of pop-ups that each have their owner: a pop-up added later
  // opens over this one instead of replacing it, and this one closes only by its own owner.
  void OpenStacked(engine::Object* content);
  void SendToBack();
  void SendToFront();
  engine::Object* GetPopUpInstantiated() const { return _instantiatedPopup.Get(); }
  ViewObjectsGeneralPopUpPrefab* GetViewObject() const { return _viewObject.Get(); }
  static void DestroyIfExists();
  // The open general pop-up drawn on top (drawing order, then the later root), or none.
  static engine::Object* Topmost();
  // Closes the topmost general pop-up, whoever owns it, as its backdrop would; false when none
  // is open.
  static bool CloseTopmost();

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

// The label of an element: its own, else the first in its children; none for no element.
engine::Label* LabelOf(engine::Object* o);

}  // namespace core
