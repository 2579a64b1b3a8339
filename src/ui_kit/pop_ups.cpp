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
<<<<<<< HEAD
#include "ui_kit/send_to_front.h"
=======
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
>>>>>>> main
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

<<<<<<< HEAD
void LoadButtonLook(engine::Object& button, std::string_view textKey, engine::Color color) {
  engine::Object* text = button.FindDeepChild(configs::Prefabs::CustomButton::BtnText);
  if (engine::Label* label = LabelOf(text ? text : &button)) label->SetText(links::Translate(textKey, true));
  if (auto* image = button.GetBehaviour<engine::Image>()) image->color = color;
}
=======

}  // namespace

// ---- the general pop-up's controller ----
>>>>>>> main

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

void ViewObjectsGeneralPopUpPrefab::SetAnchors() { StretchOverParent(GetObject()); }

void ViewObjectsGeneralPopUpPrefab::OnDestroy() {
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
    if (auto* view = _viewObject.Get()) view->ShowPopUpOpener.Reset();
    engine::Destroy(earlier);
  }
  engine::Object* root = engine::Templates::Instantiate(_popUpPrefab, nullptr);
  auto* view = root ? root->GetBehaviour<ViewObjectsGeneralPopUpPrefab>() : nullptr;
  if (view == nullptr) {
    engine::LogError("pop-up: template " + _popUpPrefab->Path() + " has no ViewObjectsGeneralPopUpPrefab");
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
    if (auto* group = view->PopupContent->GetBehaviour<engine::VerticalLayoutGroup>()) group->padding = *_rectOffset;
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

<<<<<<< HEAD
=======
// ---- the text pop-up ----

void ShowPopUpInfo::OnCreate() {
  _showPopUp = GetObject().AddBehaviour<core::ShowPopUp>();
  GetOrAddBehaviour<repositories::ServerConexion::request::DontDestroyForRequest>();
}

void ShowPopUpInfo::RenamePopUpTitle(std::string key) {
  if (auto* popUp = _showPopUp.Get()) popUp->RenamePopUpTitle(std::move(key));
}

void ShowPopUpInfo::Open(std::string_view key, std::function<void()> callback) {
  core::ShowPopUp* popUp = _showPopUp.Get();
  engine::TemplateRef source = links::RegistryTemplate("GeneralTextContent");
  if (popUp == nullptr || !source) {
    engine::LogError("pop-up: no text content template");
    return;
  }
  engine::Handle<ShowPopUpInfo> self(this);
  popUp->OnDestroyAction([self] {
    if (ShowPopUpInfo* info = self.Get()) engine::Destroy(info);
  });
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (engine::Label* label =
          LabelOf(content ? content->FindDeepChild(configs::Prefabs::GameOrderForMatchInfoConent::MessageText) : nullptr)) {
    label->SetText(links::Translate(key, true));
  } else if (engine::Label* any = LabelOf(content)) {
    any->SetText(links::Translate(key, true));
  }
  popUp->Open(content);
  if (callback) callback();
}

// ---- the not-enough-gems pop-up ----

void ShopGemsPopup::Open() {
  engine::TemplateRef source = links::RegistryTemplate("PurchaseAlarmContent");
  if (!source) {
    engine::LogError("pop-up: no purchase content template");
    return;
  }
  core::ShowPopUp* popUp = GetObject().AddBehaviour<core::ShowPopUp>();
  _showPopUp = popUp;
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (content == nullptr) return;
  content->SetName(std::string(configs::Prefabs::PurchaseAlarmContent::Name));
  popUp->RenamePopUpTitle("popupIngotsTitle");
  // The holder of the content just made, not the first one found in the scene.
  auto* holder = content->GetBehaviour<Views::challenges::ObjViewAlarmContentPopUp>();
  if (holder == nullptr) {
    engine::LogError("pop-up: " + source->Path() + " has no ObjViewAlarmContentPopUp");
    engine::DestroyImmediate(content);
    return;
  }
  if (engine::Label* message = holder->MessageText.Get()) message->SetText(links::Translate("popupIngotsContent", true));
  if (engine::Object* button = holder->PurchaseBtn.Get()) {
    auto* custom = button->GetOrAddBehaviour<buttons::CustomButtonIcon>();
    custom->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    custom->Load("getIt", configs::Colors::GreenBtn, true);
    custom->SetAction<redirects::shop::GoShopGems>()->ShowPopUp = popUp;
  }
  popUp->Open(&holder->GetObject());
}

// ---- the information bubble ----

void ShowBubbleInfo::SetTitle(std::string_view key) {
  if (auto* holder = ObjViewShowBubbleInfo.Get())
    if (engine::Label* title = holder->Title.Get()) title->SetText(links::Translate(key, true));
}

void ShowBubbleInfo::SetText(std::string_view key) {
  if (auto* holder = ObjViewShowBubbleInfo.Get())
    if (engine::Label* text = holder->Text.Get()) text->SetText(links::Translate(key, true));
}

void ShowBubbleInfo::Open(std::string_view text, std::optional<std::string_view> title) {
  SetTitle(title ? *title : std::string_view("info"));
  SetText(text);
  if (auto* holder = ObjViewShowBubbleInfo.Get())
    if (engine::Object* bubble = holder->Bubble.Get()) bubble->SetActive(true);
}

// ---- the fading warning ----

ShowWarningAndFadeout* ShowWarningAndFadeout::Create(engine::Object& parent, std::string_view text, bool translate) {
  engine::TemplateRef source = links::RegistryTemplate(configs::Prefabs::TutorialWarning::Name);
  if (!source) {
    engine::LogError("warning: no TutorialWarning template");
    return nullptr;
  }
  engine::Object* o = engine::Templates::Instantiate(source, &parent);
  if (o == nullptr) return nullptr;
  auto* warning = o->GetBehaviour<ShowWarningAndFadeout>();
  if (warning == nullptr) {
    engine::LogError("warning: " + source->Path() + " has no ShowWarningAndFadeout");
    engine::DestroyImmediate(o);
    return nullptr;
  }
  warning->Load(text, translate);
  o->SetAsLastSibling();
  o->SetName(std::string(configs::Prefabs::TutorialWarning::Name));
  return warning;
}

void ShowWarningAndFadeout::Load(std::string_view text, bool translate) {
  if (!ObjViewTutorialWarning) ObjViewTutorialWarning = GetBehaviour<ViewObjectTutorialWarningMessagePrefab>();
  auto* holder = ObjViewTutorialWarning.Get();
  if (holder)
    if (engine::Label* message = holder->WarningMessage.Get())
      message->SetText(translate ? links::Translate(text, true) : std::string(text));
  engine::Object& o = GetObject();
  float from = 0;
  if (holder && holder->ColorBackground) from = holder->ColorBackground->color.a;
  engine::Handle<ShowWarningAndFadeout> self(this);
  using configs::Animations;
  engine::Tweens::Value(
      o, from, 1,
      engine::TweenSpec::Over(Animations::WarningBlockAppearTime / 1.5)
          .WithEase(engine::Ease::EaseInOutQuad)
          .OwnedBy(this)
          .Then([self] {
            if (auto* w = self.Get()) w->WaitAndCloseWarning();
          }),
      [self](float a) {
        if (auto* w = self.Get()) w->UpdateAlphaValue(a);
      });
  engine::Tweens::Value(o, 0.5f, 1,
                        engine::TweenSpec::Over(Animations::WarningBlockAppearTime)
                            .WithEase(engine::Ease::EaseOutElastic)
                            .OwnedBy(this),
                        [self](float f) {
                          if (auto* w = self.Get()) w->UpdateScaleValue(f);
                        });
}

void ShowWarningAndFadeout::WaitAndCloseWarning() {
  engine::Handle<ShowWarningAndFadeout> self(this);
  using configs::Animations;
  engine::Tweens::Value(
      GetObject(), 1, 0,
      engine::TweenSpec::Over(Animations::WarningBlockDisppearTime)
          .WithDelay(Animations::WarningBlockVisibleTime)
          .WithEase(engine::Ease::EaseInOutQuad)
          .OwnedBy(this)
          .Then([self] {
            if (auto* w = self.Get()) w->DestroyWarning();
          }),
      [self](float a) {
        if (auto* w = self.Get()) w->UpdateAlphaValue(a);
      });
}

void ShowWarningAndFadeout::UpdateAlphaValue(float alpha) {
  _currentColor = {0.203f, 0.203f, 0.203f, alpha};
  if (auto* holder = ObjViewTutorialWarning.Get()) {
    if (engine::Image* bg = holder->ColorBackground.Get()) bg->color = _currentColor;
    if (engine::Label* message = holder->WarningMessage.Get()) message->color = {1, 1, 1, alpha};
  }
}

void ShowWarningAndFadeout::UpdateScaleValue(float scale) { GetObject().transform.localScale = {scale, scale, scale}; }

void ShowWarningAndFadeout::DestroyWarning() { engine::Destroy(&GetObject()); }

>>>>>>> main
}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectsGeneralPopUpPrefab, "core.ViewObjectsGeneralPopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(core::ShowPopUp, "core.ShowPopUp")
