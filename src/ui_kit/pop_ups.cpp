/*
 * Builds a pop-up root around a content object, finds the roots already open in the scene, and
 * ties each root to the ShowPopUp that owns it. The setters of ShowPopUp store values and Open
 * copies them onto the root's view, so a title, sprite or padding set after Open waits for the
 * next one. Owner and view hold handles to each other, and the OnDestroy of one destroys the
 * other. Searches go by object name and active state, so Open renames the new root.
 */
#include "ui_kit/pop_ups.h"

#include <vector>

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

// Every open general pop-up, in scene search order; `skip` leaves out those that match it.
template <class Skip>
void EachLive(engine::Object& o, const Skip& skip, std::vector<engine::Object*>& out) {
  // An inactive or dying object cuts off its whole subtree, so a pop-up queued for destruction no
  // longer counts as open.
  if (!o.ActiveInHierarchy() || o.IsDestroyQueued() || o.IsDestroying()) return;
  // A match ends the descent, so a pop-up nested in another is not listed. A skipped one falls
  // through and its children are still searched.
  if (o.Name() == configs::Prefabs::PopUpGeneral::Name && !skip(o)) {
    out.push_back(&o);
    return;
  }
  for (int i = 0; i < o.ChildCount(); ++i) EachLive(*o.GetChild(i), skip, out);
}

bool StaysUnderNewer(const engine::Object& root) {
  // A root with the right name but no view counts as not stacked, so it can be replaced.
  const auto* view = root.GetBehaviour<ViewObjectsGeneralPopUpPrefab>();
  return view != nullptr && view->StaysUnderNewer;
}

// The drawing order of a pop-up: its own canvas's, else that of the first canvas above it.
int SortingOrderOf(const engine::Object& popUp) {
  for (const engine::Object* o = &popUp; o != nullptr; o = o->Parent())
    if (const auto* canvas = o->GetBehaviour<engine::Canvas>()) return canvas->sortingOrder;
  return 0;
}

}  // namespace

engine::Label* LabelOf(engine::Object* o) {
  if (o == nullptr) return nullptr;
  if (auto* l = o->GetBehaviour<engine::Label>()) return l;
  auto labels = o->GetBehavioursInChildren<engine::Label>();
  return labels.empty() ? nullptr : labels.front();
}

void ViewObjectsGeneralPopUpPrefab::SetContentPrefab(engine::Object* content) {
  // Setting the same content again must not destroy it, hence the comparison.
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
  // Anchors come first, so listeners of the event find the root already stretched. They receive
  // its parent, not the root itself.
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
  // The listener holds a handle instead of `this`, so a press after the view has gone does
  // nothing.
  engine::Handle<ViewObjectsGeneralPopUpPrefab> self(this);
  _rootListener = button->onClick.Add([self] {
    if (ViewObjectsGeneralPopUpPrefab* view = self.Get()) view->PopUpAppear();
  });
}

void ViewObjectsGeneralPopUpPrefab::OnDestroy() {
  if (engine::Button* button = _rootButton.Get()) button->onClick.Remove(_rootListener);
  // Destroys the owning behaviour, not the object it sits on. Open empties this link before it
  // replaces a root, which keeps the owner alive.
  if (core::ShowPopUp* owner = ShowPopUpOpener.Get()) engine::Destroy(owner);
}

void ShowPopUp::OnCreate() {
  _popUpPrefab = links::RegistryTemplate("GeneralPopUp");
  _canvasSortingOrder = 999;
  // The flag is read once, while the behaviour is being created; changing it later has no effect
  // on this ShowPopUp.
  if (!DontDestroyIfExists) DestroyIfExists();
}

ShowPopUp* ShowPopUp::AddOver(engine::Object& host) {
  const bool was = DontDestroyIfExists;
  // Raised just for the AddBehaviour call, because OnCreate reads it there. The old value is put
  // back, so a caller that had set it to true keeps it.
  DontDestroyIfExists = true;
  ShowPopUp* popUp = host.AddBehaviour<ShowPopUp>();
  DontDestroyIfExists = was;
  return popUp;
}

void ShowPopUp::DestroyIfExists() {
  // A pop-up of a stack is no one's to replace: each closes by its own owner.
  std::vector<engine::Object*> open;
  for (engine::Object* root : engine::Roots()) {
    // Ends at the first root with a match and destroys one pop-up; a second replaceable one stays
    // open.
    EachLive(*root, StaysUnderNewer, open);
    if (!open.empty()) {
      engine::Destroy(open.front());
      return;
    }
  }
}

engine::Object* ShowPopUp::Topmost() {
  std::vector<engine::Object*> open;
  for (engine::Object* root : engine::Roots())
    EachLive(
        *root, [](const engine::Object&) { return false; }, open);
  engine::Object* top = nullptr;
  int topOrder = 0;
  // Drawn by order, then by root order: the last of the highest order is on top.
  for (engine::Object* popUp : open) {
    const int order = SortingOrderOf(*popUp);
    // With `>=` a tie goes to the later pop-up: orders 999, 1000, 1000 select the third.
    if (top == nullptr || order >= topOrder) {
      top = popUp;
      topOrder = order;
    }
  }
  return top;
}

bool ShowPopUp::CloseTopmost() {
  engine::Object* top = Topmost();
  if (top == nullptr) return false;
  auto* view = top->GetBehaviour<ViewObjectsGeneralPopUpPrefab>();
  engine::Image* backdrop = view != nullptr ? view->BackTransparentImage.Get() : nullptr;
  auto* closer = backdrop != nullptr ? backdrop->GetObject().GetBehaviour<ClosePopUp>() : nullptr;
  // The backdrop's closer is used when it is linked to this very root. Otherwise the root is
  // destroyed directly, and the view's OnDestroy still takes its owner along.
  if (closer != nullptr && closer->PopUpFirstParent.Get() == top) {
    closer->PopUpDisappear();
  } else {
    engine::Destroy(top);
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
  // Opened again: the earlier root goes, so no pop-up is left without its owner.
  if (engine::Object* earlier = _instantiatedPopup.Get()) {
    // Cut before the old root is destroyed: its view's OnDestroy would otherwise destroy this
    // ShowPopUp, which is about to own the new root.
    if (auto* view = _viewObject.Get()) view->ShowPopUpOpener.Reset();
    engine::Destroy(earlier);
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
  // EachLive matches this name, so a root built from another scheme is found as well.
  root->SetName(std::string(configs::Prefabs::PopUpGeneral::Name));
  _instantiatedPopup = root;
  _viewObject = view;
  view->ShowPopUpOpener = this;
  if (_popupTitle) view->SetPopUpTitle(*_popupTitle);
  if (_backGroundImage) {
    if (engine::Image* bg = view->Background.Get()) {
      bg->SetSprite(*_backGroundImage);
      // The tint is set together with the sprite, replacing the colour the template gave the
      // image.
      bg->color = core::utilities::ColorHelper::ToColor(configs::Colors::White);
    }
  }
  if (_rectOffset && view->PopupContent) {
    if (auto* group = view->PopupContent->GetBehaviour<engine::VerticalLayoutGroup>())
      group->padding = *_rectOffset;
  }
  if (engine::Image* backdrop = view->BackTransparentImage.Get()) {
    // Reuses a closer from the template if there is one. CloseTopmost compares its
    // PopUpFirstParent with the root, so the link must name this new root.
    auto* closer = backdrop->GetObject().GetOrAddBehaviour<ClosePopUp>();
    closer->PopUpFirstParent = root;
    closer->ShowPopUp = this;
  }
  // Has to come before the view's Open, which throws while no content is set.
  view->SetContentPrefab(content);
  view->Open();
  // The root may outlive the scene of its owner; if the owner is destroyed with that scene, its
  // OnDestroy removes the root.
  root->KeepAcrossScenes();
  auto* canvas = root->GetOrAddBehaviour<engine::Canvas>();
  canvas->sortingOrder = _canvasSortingOrder;
  engine::Canvas::ForceUpdateCanvases();
}

void ShowPopUp::OpenStacked(engine::Object* content) {
  Open(content);
  // The mark sits on the view that Open creates, so it is set afterwards. From then on
  // DestroyIfExists passes over this root.
  if (auto* view = _viewObject.Get(); view && _instantiatedPopup) view->StaysUnderNewer = true;
}

void ShowPopUp::SendToBack() {
  if (auto* view = _viewObject.Get())
    if (auto* lift = view->SendToFront.Get()) lift->SendToBack();
}

void ShowPopUp::SendToFront() {
  if (auto* view = _viewObject.Get()) {
    if (auto* lift = view->SendToFront.Get()) {
      // Uses the order configured last, so a SetSortingOrder made after opening takes effect here.
      lift->SortinOrder = _canvasSortingOrder;
      lift->Send(nullptr);
    }
  }
}

void ShowPopUp::OnDestroy() {
  if (engine::Object* root = _instantiatedPopup.Get()) engine::Destroy(root);
  if (_onDestroyActions) {
    // Moved out and cleared before the call, so nothing the action triggers can run it a second
    // time.
    auto action = std::move(_onDestroyActions);
    _onDestroyActions = nullptr;
    action();
  }
  // The flag is shared by all ShowPopUps, so a value raised by hand lasts at most until the next
  // owner is destroyed.
  DontDestroyIfExists = false;
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectsGeneralPopUpPrefab, "core.ViewObjectsGeneralPopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ShowPopUp, "core.ShowPopUp")
