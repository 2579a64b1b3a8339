#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/tasks_repository.h"
#include "ui_kit/countdown_refetch.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// The team card's achievement and daily-task panels. Each load destroys the cards of the last
// one and builds a card per item, each one frame later, while the loading overlay counts the
// work. A new load also drops the card routines of an earlier load that are still waiting, so no
// card is shown twice.
namespace Views::team::viewsObj {

class ObjViewAchievementsHeaderPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Object> TimerSection;
  engine::Handle<Views::ProgressBar> ProgressBar;
  engine::Handle<engine::Label> TitleText, AmountText, CountdownText;
  ENGINE_FIELDS(TimerSection, ProgressBar, TitleText, AmountText, CountdownText)
};

}  // namespace Views::team::viewsObj

namespace Views::team::tabs {

class ObjViewScrollViewAllAchievements : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> AchievementsContainer;
  engine::TemplateRef AchievementPrefab;
  engine::Handle<viewsObj::ObjViewAchievementsHeaderPrefab> AchievementsHeader;
  ENGINE_FIELDS(AchievementsContainer, AchievementPrefab, AchievementsHeader)
};

class ObjViewScrollViewMyAchievements : public ObjViewScrollViewAllAchievements {};

class ObjViewScrollViewTasks : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> TasksContainer;
  engine::TemplateRef TaskBlockPrefab, TaskCreatingPrefab;
  engine::Handle<viewsObj::ObjViewAchievementsHeaderPrefab> TasksHeader;
  ENGINE_FIELDS(TasksContainer, TaskBlockPrefab, TaskCreatingPrefab, TasksHeader)
};

// The two achievement panels: the header, then one card routine per listed achievement.
class AchievementsTabBase : public ::core::SceneAgentBase {
 public:
  void Load();
  const std::vector<engine::Handle<engine::Object>>& Cards() const { return _cards; }

 protected:
  using ObjAchievement = repositories::achievements::objects::ObjAchievement;

  virtual ObjViewScrollViewAllAchievements* Holder() const = 0;
  virtual const char* TitleKey() const = 0;
  virtual std::vector<ObjAchievement> Items() = 0;
  // Whether the achievement gets a card, and the card's filling.
  virtual bool Shows(const ObjAchievement& achievement) const = 0;
  virtual void FillCard(engine::Object& card, const ObjAchievement& achievement) = 0;

  void CleanScroll();
  void SetHeader();
  engine::Routine FetchItemModelsFromServer(std::uint64_t load);
  void StartCards(std::vector<ObjAchievement> list, std::uint64_t load);
  engine::Routine ShowAchievement(ObjAchievement achievement, std::uint64_t load);

  std::vector<engine::Handle<engine::Object>> _cards;
  std::uint64_t _load = 0;
};

// Those with a reward to collect, then those still to do; hidden ones are skipped.
class ShowTabAllAchievements : public AchievementsTabBase {
 public:
  engine::Handle<tabs::ObjViewScrollViewAllAchievements> ObjViewScrollViewAllAchievements;
  ENGINE_FIELDS(ObjViewScrollViewAllAchievements)

 protected:
  tabs::ObjViewScrollViewAllAchievements* Holder() const override {
    return ObjViewScrollViewAllAchievements.Get();
  }
  const char* TitleKey() const override { return "achievements"; }
  std::vector<ObjAchievement> Items() override;
  bool Shows(const ObjAchievement& achievement) const override;
  void FillCard(engine::Object& card, const ObjAchievement& achievement) override;
};

// The reached ones: only "UNLOCKED" achievements of the done-and-collected list.
class ShowTabMyAchievements : public AchievementsTabBase {
 public:
  engine::Handle<tabs::ObjViewScrollViewMyAchievements> ObjViewScrollViewMyAchievements;
  ENGINE_FIELDS(ObjViewScrollViewMyAchievements)

 protected:
  tabs::ObjViewScrollViewAllAchievements* Holder() const override {
    return ObjViewScrollViewMyAchievements.Get();
  }
  const char* TitleKey() const override { return "myAchievements"; }
  std::vector<ObjAchievement> Items() override;
  bool Shows(const ObjAchievement& achievement) const override;
  void FillCard(engine::Object& card, const ObjAchievement& achievement) override;
};

class ShowTabMyDailyTasks : public ::core::SceneAgentBase {
 public:
  engine::Handle<tabs::ObjViewScrollViewTasks> ObjViewScrollViewTasks;
  ENGINE_FIELDS(ObjViewScrollViewTasks)

  // Always a fresh GET of the active tasks, then the cards. A load adds 1 + n steps and
  // completes n + 2 (the last one is the tab's, or the click's that reloads it); one a later
  // load takes over from completes only its own.
  void Load();
  const std::vector<engine::Handle<engine::Object>>& Cards() const { return _cards; }
  // The frame of the latest load.
  std::int64_t LastLoadFrame() const { return _loadFrame; }
  // A task's unlock countdown ended: the tab reloads through the team card, paced
  // (core::CountdownRefetch) against a server that keeps reporting the task a second from
  // unlocking.
  void CountdownEnded();
  const ::core::CountdownRefetch& Refetch() const { return _refetch; }

 protected:
  void OnEnable() override;
  engine::Routine LoadTasks(std::uint64_t load);
  void GetTasks(std::vector<repositories::tasks::objects::ObjTask> list, std::uint64_t load);
  engine::Routine ShowTask(repositories::tasks::objects::ObjTask task, std::uint64_t load);

  std::vector<engine::Handle<engine::Object>> _cards;
  std::uint64_t _load = 0;
  std::int64_t _loadFrame = -1;
  ::core::CountdownRefetch _refetch;
};

// A section button of the daily-tasks tab: shows its section (all achievements, my
// achievements, daily tasks) and hides the others, then runs the section's tab action. The
// sections live inside the daily-tasks tab, which stays the screen's current tab.
class SectionButton : public ::core::SceneAgentBase {
 public:
  std::string Section;
  std::string ActionClassName;
  ENGINE_FIELDS(Section, ActionClassName)

  void OnClickAction();
  // The section names, in the order of the buttons.
  static const std::vector<std::string>& Sections();
  // Shows one section of the tab (and its button marked), hiding the others.
  static void ShowSection(engine::Object* tab, std::string_view section);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
};

// The achievements section filler of the section buttons; the three tabs above do not use it.
class AchievementsTaskFillerBase : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ObjViewSectionButtons;
  engine::Handle<viewsObj::ObjViewAchievementsHeaderPrefab> ObjViewAchievementsHeaderPrefab;
  engine::Handle<engine::Object> ItemsContainer;
  engine::TemplateRef AchievementPrefab;
  ENGINE_FIELDS(ObjViewSectionButtons, ObjViewAchievementsHeaderPrefab, ItemsContainer,
                AchievementPrefab)

  virtual void LoadAchievementsAndTasks();
  virtual void CreateAchievementsBlock(
      const std::vector<repositories::achievements::objects::ObjAchievement>& achievements);
  virtual engine::Routine FillAchievementInfo(
      repositories::achievements::objects::ObjAchievement achievement, engine::Object* card);
  virtual void SetAchievementsHeaderAmount(const std::string& text);
  void Load();
  void ShowRewardsAlertSticker(engine::Object* badge, engine::Label* amountText,
                               std::int32_t amount);
  void SetAchievementsTexts(const repositories::achievements::objects::ObjAchievement& achievement,
                            engine::Object* card);
  engine::Object* InstantiateAchievementOrTask();
  void LoadEmptyMessage();
  void SwitchItemsContainerState() {}
};

}  // namespace Views::team::tabs

namespace Views::team::viewsObj {

// The achievements tab's section buttons, their badges and what their sections fill.
class ObjViewSectionButtons : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> AllAchievementsImage, MyAchievementsImage, DailyTasksImage,
      AchievementsStickerImage, TasksStickerImage;
  engine::Handle<engine::Button> AllAchievementsButton, MyAchievementsButton, DailyTasksButton;
  engine::Handle<engine::Label> AllAchievementsText, MyAchievementsText, DailyTasksText,
      AchievementsAlertsAmount, TasksAlertsAmount;
  engine::Handle<engine::Object> AchievementsAlerts, AchievementsSticker, TasksSticker,
      ItemsContainer, GpgsConnection;
  engine::TemplateRef AchievementPrefab, AchievementIconPrefab;
  engine::Handle<ObjViewAchievementsHeaderPrefab> AchievementsHeader;
  engine::Handle<Views::team::tabs::ShowTabAllAchievements> ShowAllAchievements;
  engine::Handle<Views::team::tabs::ShowTabMyDailyTasks> ShowMyDailyTasks;
  ENGINE_FIELDS(AllAchievementsImage, MyAchievementsImage, DailyTasksImage,
                AchievementsStickerImage, TasksStickerImage, AllAchievementsButton,
                MyAchievementsButton, DailyTasksButton, AllAchievementsText, MyAchievementsText,
                DailyTasksText, AchievementsAlertsAmount, TasksAlertsAmount, AchievementsAlerts,
                AchievementsSticker, TasksSticker, ItemsContainer, GpgsConnection,
                AchievementPrefab, AchievementIconPrefab, AchievementsHeader, ShowAllAchievements,
                ShowMyDailyTasks)
};

}  // namespace Views::team::viewsObj
