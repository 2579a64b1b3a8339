#pragma once

#include <string>
#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "server/session/app_rating.h"
#include "ui_kit/action_base.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/view_base.h"

// The app-rating prompt, the second launcher of the start-up pop-up queue: shown only when the
// server says it is due; five stars leads to the store page, one to four to a feedback mail,
// each only after the server has recorded the answer.
namespace Views::home {

class ObjViewPopUpRating : public core::ObjViewBase {
 public:
  std::string PopUpBackground;
  engine::Handle<engine::Object> LessStarsButton;
  engine::Handle<engine::Object> FiveStarsButton;
  engine::Handle<engine::Label> Description;
  ENGINE_FIELDS(PopUpBackground, LessStarsButton, FiveStarsButton, Description)
};

class RatingPopUpPrefab : public core::PrefabBase {
 public:
  engine::Handle<Views::home::ObjViewPopUpRating> ObjViewPopUpRating;
  engine::Handle<core::ShowPopUp> ShowPopUp;
  ENGINE_FIELDS(ObjViewPopUpRating)

  void Load();
  void SetDescription();
  void Set5StarsButton();
  void SetLessStarsButton();
};

class ShowRatingPopUp : public core::PopUpLauncherBase {
 public:
  static constexpr std::string_view FullName = "Views.home.ShowRatingPopUp";
  void Load() override;
  void ShowPopup(const repositories::session::ObjCanRate& canRate);
  void OpenIt();
};

}  // namespace Views::home

namespace Actions::home {

class OpenMarket : public core::ActionBase {
 public:
  OpenMarket() { SingleFlight = true; }
  static void OpenAppMarket();

 protected:
  void OnClickAction() override;
};

class SendMail : public core::ActionBase {
 public:
  SendMail() { SingleFlight = true; }
  static void EmailUs();
  // Form escaping with every space as "%20": "%20" for a space, "%2B" for a "+", "%0A" for a
  // line break.
  static std::string MyEscapeUrl(std::string_view text);
  // The whole "mailto:" address of the feedback mail.
  static std::string FeedbackAddress();

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::home
