#pragma once

#include <string>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/view_base.h"

// The team card ("team") with its dashboard and daily-task tabs, and the transfer history
// ("regSeasonHistory"). The task and achievement panels are the rewards feature's.
namespace Views::team::tabs {

class ObjViewScrollViewTeamCard : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Name, RatingText, Rating, Level, Category, DateCreated,
      DateConnected;
  engine::Handle<::core::borders::CustomBorder> Border;
  engine::Handle<engine::Object> GpgsSignInButtonPanel, GpgsSignInButtonContainer, InfoContainer;
  ENGINE_FIELDS(Name, RatingText, Rating, Level, Category, DateCreated, DateConnected, Border,
                GpgsSignInButtonPanel, GpgsSignInButtonContainer, InfoContainer)
};

class ShowTabTeamCard : public ::core::SceneAgentBase {
 public:
  engine::Handle<tabs::ObjViewScrollViewTeamCard> ObjViewScrollViewTeamCard;
  ENGINE_FIELDS(ObjViewScrollViewTeamCard)

  virtual void Load();
  void SetupView();
  void SetupFields();
  void SetInfoButton();
  void SetGooglePlaySignInButton();
  void HideGooglePlayButton();
};

}  // namespace Views::team::tabs

namespace Views::team {

class ObjViewTeam : public ::core::ObjViewBase {
 public:
  engine::Handle<tabs::ShowTabTeamCard> ShowTabTeamCard;
  engine::Handle<engine::Object> ShowTabMyDailyTasks, ShowTabAllAchievements, ShowTabMyAchievements;
  ENGINE_FIELDS(ShowTabTeamCard, ShowTabMyDailyTasks, ShowTabAllAchievements, ShowTabMyAchievements)
};

class TeamCard : public ::core::ViewBase {
 public:
  engine::Handle<team::ObjViewTeam> ObjViewTeam;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewTeam)

  void LoadTeamCard();
  // The rewards feature's panels (sections of the daily-tasks tab).
  void LoadAchievements();
  void LoadAllAchievement();
  void LoadTasks();
  // The daily-tasks tab opens on its daily-tasks section.
  void ShowDailyTasksSection();

 protected:
  void OnCreate() override;
};

}  // namespace Views::team

namespace Views::history {

class History : public ::core::ViewBase {
 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

}  // namespace Views::history

namespace Actions::team {

class TeamTabBase : public core::ActionBase {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
  void UpdateCurrentTabStatus() override;

 protected:
  virtual void Run(Views::team::TeamCard* card) = 0;
};

class ShowTeamCard : public TeamTabBase {
 protected:
  void Run(Views::team::TeamCard* card) override;
};
class ShowMyDailyTasks : public TeamTabBase {
 protected:
  void Run(Views::team::TeamCard* card) override;
};
class ShowMyAchievements : public TeamTabBase {
 protected:
  void Run(Views::team::TeamCard* card) override;
};
class ShowAllAchievements : public TeamTabBase {
 protected:
  void Run(Views::team::TeamCard* card) override;
};

// The same fields as ShowInfo; opens the in-place bubble instead of the pop-up.
class ShowInfoBubble : public ShowInfo {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::team
