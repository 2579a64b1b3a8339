/*
 * Asks the server whether the prompt is due, builds the pop-up from a template and wires its two
 * buttons, whose actions send the answer and then leave for the store or the mail app. Control
 * runs through callbacks: Load asks, ShowPopup decides, OpenIt builds. The paths that open nothing
 * end in DestroyCreatePopUp, which gives up the launcher's turn. The pop-up's handle travels from
 * launcher to prefab to button actions, so it has to be set before the prefab loads.
 */
#include "accounts/rating_prompt.h"

#include "accounts/account_helpers.h"
#include "app_core/analytics/device_helper.h"
#include "app_core/app_repository.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/setting_keys.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/resource/template.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/ui_links.h"

namespace Views::home {
namespace {

using repositories::session::ObjSaveRate;

// Unlike LoadCustomButton, this passes false to Load: the label is finished text, such as "5 "
// joined to a translated word, and not a key to translate.
core::buttons::CustomButton* LoadLabelButton(engine::Object* host, const std::string& label,
                                             configs::Rgba8 colour) {
  if (host == nullptr) return nullptr;
  auto* button = host->GetOrAddBehaviour<core::buttons::CustomButton>();
  button->Load(label, colour, false);
  return button;
}

// Registered in queue order: after the daily visit reward, before the offers.
const bool kListed = [] {
  // Runs during static initialisation; the bool exists only to give the call a place to happen.
  // The queue receives a name and a factory, so no behaviour is added until the factory is called
  // with an object.
  core::PopUpLauncherQueue::AddLauncher(
      {std::string(ShowRatingPopUp::FullName), [](engine::Object& o) -> core::PopUpLauncherBase* {
         return o.AddBehaviour<ShowRatingPopUp>();
       }});
  return true;
}();

}  // namespace

void ShowRatingPopUp::Load() {
  // The answer comes later, when this launcher may be gone. The callbacks hold a handle instead of
  // a bare pointer and drop the answer if it gives null.
  engine::Handle<ShowRatingPopUp> self(this);
  repositories::session::UserAppRatingRepository::Instance().UserCanRate(
      [self](const repositories::session::ObjCanRate& canRate) {
        if (ShowRatingPopUp* l = self.Get()) l->ShowPopup(canRate);
      },
      [self] {
        // A failed question is treated like a "not due" answer.
        if (ShowRatingPopUp* l = self.Get()) l->DestroyCreatePopUp();
      });
}

void ShowRatingPopUp::ShowPopup(const repositories::session::ObjCanRate& canRate) {
  if (canRate.ShowPopUp) {
    OpenIt();
  } else {
    DestroyCreatePopUp();
  }
}

void ShowRatingPopUp::OpenIt() {
  engine::TemplateRef source = core::links::RegistryTemplate("VotePopUp");
  // The content is built and checked before any pop-up is asked for, so a bad template never
  // leaves an empty window on the screen.
  engine::Object* content = source ? engine::Templates::Instantiate(source, nullptr) : nullptr;
  auto* prefab = content != nullptr ? content->GetBehaviour<RatingPopUpPrefab>() : nullptr;
  if (prefab == nullptr) {
    engine::LogError("rating prompt: the VotePopUp template has no RatingPopUpPrefab");
    // Instantiated without a parent and not yet given to a pop-up, the content has to be destroyed
    // here.
    if (content != nullptr) engine::Destroy(content);
    DestroyCreatePopUp();
    return;
  }
  core::ShowPopUp* popUp = OpenShowPopUp();
  // Must come before Load, which copies this handle into both button actions; set afterwards, they
  // would keep an empty one.
  prefab->ShowPopUp = popUp;
  prefab->Load();
  // An empty name means the template asks for no background of its own, and the pop-up keeps what
  // it has.
  if (auto* view = prefab->ObjViewPopUpRating.Get();
      view != nullptr && !view->PopUpBackground.empty())
    popUp->SetBackground(view->PopUpBackground);
  popUp->RenamePopUpTitle("rateYourExperience");
  // Opened last, with texts, buttons, background and title already in place.
  popUp->Open(content);
}

void RatingPopUpPrefab::Load() {
  SetDescription();
  Set5StarsButton();
  SetLessStarsButton();
}

void RatingPopUpPrefab::SetDescription() {
  Views::home::ObjViewPopUpRating* view = ObjViewPopUpRating.Get();
  // A missing label costs only the description; the buttons are still set up.
  if (view == nullptr || view->Description.Get() == nullptr) return;
  view->Description->SetText(core::links::Translate("howWouldYouRateUs", true));
  view->Description->GetObject().SetActive(true);
}

void RatingPopUpPrefab::Set5StarsButton() {
  Views::home::ObjViewPopUpRating* view = ObjViewPopUpRating.Get();
  if (view == nullptr) return;
  if (auto* button =
          LoadLabelButton(view->FiveStarsButton.Get(), "5 " + core::links::Translate("stars", true),
                          configs::Colors::GreenBtn)) {
    button->SetAction<Actions::home::OpenMarket>()->ShowPopUp = ShowPopUp;
  }
}

void RatingPopUpPrefab::SetLessStarsButton() {
  Views::home::ObjViewPopUpRating* view = ObjViewPopUpRating.Get();
  if (view == nullptr) return;
  if (auto* button = LoadLabelButton(view->LessStarsButton.Get(),
                                     "1-4 " + core::links::Translate("stars", true),
                                     configs::Colors::GrayBtn)) {
    button->SetAction<Actions::home::SendMail>()->ShowPopUp = ShowPopUp;
  }
}

}  // namespace Views::home

namespace Actions::home {

using repositories::session::ObjSaveRate;
using repositories::session::UserAppRatingRepository;

void OpenMarket::OnClickAction() {
  ObjSaveRate body;
  body.Rating = ObjSaveRate::Five;
  // The callback is a static function, so it needs neither this action nor its pop-up to be alive
  // when the server answers.
  UserAppRatingRepository::UserRateApp(body, &OpenMarket::OpenAppMarket);
}

void OpenMarket::OpenAppMarket() {
  // The "market:" scheme is handled by the store app on Android.
  engine::platform::Device::Current().OpenUrl(
      "market://details?id=" + repositories::AppRepository::Instance().GetBundleCode());
}

void SendMail::OnClickAction() {
  ObjSaveRate body;
  // One to four stars are sent as a single value; the exact number is not asked for.
  body.Rating = ObjSaveRate::Less;
  UserAppRatingRepository::UserRateApp(body, &SendMail::EmailUs);
}

std::string SendMail::MyEscapeUrl(std::string_view text) {
  // Percent-encoding leaves no "+" for a space to be mistaken for.
  return engine::net::EscapeUrl(text);
}

std::string SendMail::FeedbackAddress() {
  const std::string body = core::links::Translate("feedbackWriteHere", true) +
                           "\n\n\n\n________\n\n" +
                           core::links::Translate("feedbackNotModifyThis", true) +
                           "\n\nModel: " + core::DeviceHelper::GetDeviceModel() +
                           "\n\nOS: " + core::DeviceHelper::GetOperatingSystem() + "\n\n________";
  const std::string mail(
      engine::platform::Settings::Current().Get(configs::SettingKeys::SupportMail));
  // Only the values are escaped; the "?", "&" and "=" between them must stay bare. A subject "Bugs
  // & ideas" becomes "Bugs%20%26%20ideas"; unescaped, its "&" would end the subject early.
  return "mailto:" + mail +
         "?subject=" + MyEscapeUrl(core::links::Translate("feedbackSubject", true)) +
         "&body=" + MyEscapeUrl(body);
}

void SendMail::EmailUs() {
  engine::platform::Device::Current().OpenUrl(FeedbackAddress());
}

}  // namespace Actions::home

ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewPopUpRating, "Views.home.ObjViewPopUpRating")
ENGINE_REGISTER_BEHAVIOUR(Views::home::RatingPopUpPrefab, "Views.home.RatingPopUpPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ShowRatingPopUp, "Views.home.ShowRatingPopUp")
ENGINE_REGISTER_BEHAVIOUR(Actions::home::OpenMarket, "Actions.home.OpenMarket")
ENGINE_REGISTER_BEHAVIOUR(Actions::home::SendMail, "Actions.home.SendMail")
