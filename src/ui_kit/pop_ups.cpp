#include "ui_kit/pop_ups.h"

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/components.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/action_base.h"
#include "ui_kit/send_to_front.h"
#include "ui_kit/ui_links.h"

namespace core {
namespace {

// The first active object of that name not already on its way out, in scene search order.
engine::Object* FindLive(engine::Object& o, std::string_view name) {
  if (!o.ActiveInHierarchy() || o.IsDestroyQueued() || o.IsDestroying()) return nullptr;
  if (o.Name() == name) return &o;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (engine::Object* found = FindLive(*o.GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace

engine::Label* LabelOf(engine::Object* o) {
  if (o == nullptr) return nullptr;
  if (auto* l = o->GetBehaviour<engine::Label>()) return l;
  auto labels = o->GetBehavioursInChildren<engine::Label>();
  return labels.empty() ? nullptr : labels.front();
}

void ViewObjectsGeneralPopUpPrefab::SetContentPrefab(engine::Object* content) {
  if (engine::Object* old = _popupContentPrefab.Get(); old && old != content) engine::Destroy(old);
  _popupContentPrefab = content;
  if (content && PopupContent) content->SetParent(PopupContent.Get(), false);
}

void ViewObjectsGeneralPopUpPrefab::Open() {
  if (!_popupContentPrefab) throw exceptions::ContentPrefabIsMissingException();
  PopUpAppear();
}

void ViewObjectsGeneralPopUpPrefab::SetPopUpTitle(std::string_view key) {
  if (engine::Label* title = PopupTitle.Get()) title->SetText(links::Translate(key, true));
}

void ViewObjectsGeneralPopUpPrefab::HidePopUpTitle() {
  if (engine::Label* title = PopupTitle.Get()) title->SetEnabled(false);
}

void ViewObjectsGeneralPopUpPrefab::PopUpAppear() {
  SetAnchors();
  EventDispatcher::OnBuildPopUp(GetObject().Parent());
}

void ViewObjectsGeneralPopUpPrefab::SetAnchors() {
  StretchOverParent(GetObject());
}

void ViewObjectsGeneralPopUpPrefab::Start() {
  engine::Button* button = GetObject().GetBehaviour<engine::Button>();
  if (button == nullptr) return;
  _rootButton = button;
  engine::Handle<ViewObjectsGeneralPopUpPrefab> self(this);
  _rootListener = button->onClick.Add([self] {
    if (ViewObjectsGeneralPopUpPrefab* view = self.Get()) view->PopUpAppear();
  });
}

void ViewObjectsGeneralPopUpPrefab::OnDestroy() {
  if (engine::Button* button = _rootButton.Get()) button->onClick.Remove(_rootListener);
  if (core::ShowPopUp* owner = ShowPopUpOpener.Get()) engine::Destroy(owner);
}

void ShowPopUp::OnCreate() {
  _popUpPrefab = links::RegistryTemplate("GeneralPopUp");
  _canvasSortingOrder = 999;
  if (!DontDestroyIfExists) DestroyIfExists();
}

void ShowPopUp::DestroyIfExists() {
  for (engine::Object* root : engine::Roots()) {
    if (engine::Object* open = FindLive(*root, configs::Prefabs::PopUpGeneral::Name)) {
      engine::Destroy(open);
      return;
    }
  }
}

bool ShowPopUp::CloseLast(const engine::Object& screen) {
  const auto ownedByScreen = [&screen](const ViewObjectsGeneralPopUpPrefab* view) {
    ShowPopUp* owner = view != nullptr ? view->ShowPopUpOpener.Get() : nullptr;
    return owner != nullptr && owner->GetObject().IsChildOf(&screen);
  };
  engine::Object* last = nullptr;
  for (engine::Object* root : engine::Roots()) {
    engine::Object* open = FindLive(*root, configs::Prefabs::PopUpGeneral::Name);
    if (open != nullptr && ownedByScreen(open->GetBehaviour<ViewObjectsGeneralPopUpPrefab>()))
      last = open;
  }
  if (last == nullptr) return false;
  auto* view = last->GetBehaviour<ViewObjectsGeneralPopUpPrefab>();
  engine::Image* backdrop = view != nullptr ? view->BackTransparentImage.Get() : nullptr;
  auto* closer = backdrop != nullptr ? backdrop->GetObject().GetBehaviour<ClosePopUp>() : nullptr;
  if (closer != nullptr) {
    closer->PopUpDisappear();
  } else {
    engine::Destroy(last);
  }
  return true;
}

void ShowPopUp::Open(engine::Object* content) {
  // Checked before anything is built: a pop-up without content leaves nothing behind.
  if (content == nullptr) throw exceptions::ContentPrefabIsMissingException();
  // A pop-up that cannot be built takes its content with it: nothing is left half made.
  if (!_popUpPrefab) {
    engine::LogError("pop-up: no general pop-up template");
    engine::Destroy(content);
    return;
  }
  // Opened again: the earlier root goes, so no pop-up is left without its owner; a stacked one
  // stays, no longer owned.
  if (engine::Object* earlier = _instantiatedPopup.Get()) {
    if (auto* view = _viewObject.Get()) view->ShowPopUpOpener.Reset();
    if (!_stacking) engine::Destroy(earlier);
  }
  engine::Object* root = engine::Templates::Instantiate(_popUpPrefab, nullptr);
  auto* view = root ? root->GetBehaviour<ViewObjectsGeneralPopUpPrefab>() : nullptr;
  if (view == nullptr) {
    engine::LogError("pop-up: template " + _popUpPrefab->Path() +
                     " has no ViewObjectsGeneralPopUpPrefab");
    if (root) engine::DestroyImmediate(root);
    engine::Destroy(content);
    return;
  }
  root->SetName(std::string(configs::Prefabs::PopUpGeneral::Name));
  _instantiatedPopup = root;
  _viewObject = view;
  view->ShowPopUpOpener = this;
  if (_popupTitle) view->SetPopUpTitle(*_popupTitle);
  if (_backGroundImage) {
    if (engine::Image* bg = view->Background.Get()) {
      bg->SetSprite(*_backGroundImage);
      bg->color = core::utilities::ColorHelper::ToColor(configs::Colors::White);
    }
  }
  if (_rectOffset && view->PopupContent) {
    if (auto* group = view->PopupContent->GetBehaviour<engine::VerticalLayoutGroup>())
      group->padding = *_rectOffset;
  }
  if (engine::Image* backdrop = view->BackTransparentImage.Get()) {
    auto* closer = backdrop->GetObject().GetOrAddBehaviour<ClosePopUp>();
    closer->PopUpFirstParent = root;
    closer->ShowPopUp = this;
  }
  view->SetContentPrefab(content);
  view->Open();
  root->KeepAcrossScenes();
  auto* canvas = root->GetOrAddBehaviour<engine::Canvas>();
  canvas->sortingOrder = _canvasSortingOrder;
  engine::Canvas::ForceUpdateCanvases();
}

void ShowPopUp::OpenStacked(engine::Object* content) {
  _stacking = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{_stacking};
  Open(content);
}

void ShowPopUp::SendToBack() {
  if (auto* view = _viewObject.Get())
    if (auto* lift = view->SendToFront.Get()) lift->SendToBack();
}

void ShowPopUp::SendToFront() {
  if (auto* view = _viewObject.Get()) {
    if (auto* lift = view->SendToFront.Get()) {
      lift->SortinOrder = _canvasSortingOrder;
      lift->Send(nullptr);
    }
  }
}

void ShowPopUp::OnDestroy() {
  if (engine::Object* root = _instantiatedPopup.Get()) engine::Destroy(root);
  if (_onDestroyActions) {
    auto action = std::move(_onDestroyActions);
    _onDestroyActions = nullptr;
    action();
  }
  DontDestroyIfExists = false;
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectsGeneralPopUpPrefab, "core.ViewObjectsGeneralPopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ShowPopUp, "core.ShowPopUp")
