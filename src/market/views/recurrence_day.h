#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/layout_math.h"
#include "market/repositories/recurrence_repository.h"
#include "ui_kit/action_base.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/pop_up_launcher.h"
#include "ui_kit/view_base.h"

// The daily visit reward: the five day cards in the start-up pop-up (and in the assistant), the
// collect button, and the flights of what was won into the header.
namespace Views::recurrence {

// What one day card shows.
class RecurrenceRewardData : public ::core::ObjBase {
 public:
  int Day = 0;
  std::string Title;
  bool Selected = false;
  std::string ImageName;
  std::string PrizeValue;
  std::string PrizeText;
  std::string PlusText;
  std::string PlusImage;
  OBJ_FIELDS(::core::ObjBase, Day, Title, Selected, ImageName, PrizeValue, PrizeText, PlusText,
             PlusImage)
};

// One day card (template DayReward). Icons: the card's own pictures, "sheet#name", looked up by
// name.
class ObjViewRecurrenceDay : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> Container;
  std::vector<std::string> Icons;
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Label> PrizeValue;
  engine::Handle<engine::Label> PrizeText;
  engine::Handle<engine::Label> PlusText;
  engine::Handle<engine::Image> PlusImage;
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Image> PrizeImage;
  engine::Handle<engine::Object> Check;
  ENGINE_FIELDS(Container, Icons, Title, PrizeValue, PrizeText, PlusText, PlusImage, Background,
                PrizeImage, Check)

  // The first of Icons named `name`; empty when none is.
  std::string FindIcon(std::string_view name) const;
  // The prize picture from Icons by name; none (hidden) when no name matches.
  void SetPrizeImage(std::string_view name);
};

class ObjViewRecurrenceContainer : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> WhiteContainer;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(WhiteContainer, ButtonContainer)
};

// The pop-up body's controller.
class RecurrenceDay : public ::core::PrefabBase {
 public:
  static constexpr double CloseSeconds = 2.0;

  engine::Handle<Views::recurrence::ObjViewRecurrenceContainer> ObjViewRecurrenceContainer;
  engine::Handle<::core::ShowPopUp> ShowPopUp;
  ENGINE_FIELDS(ObjViewRecurrenceContainer)

  void Load();
  RecurrenceRewardData SetDay1();
  RecurrenceRewardData SetDay2();
  RecurrenceRewardData SetDay3();
  RecurrenceRewardData SetDay4();
  RecurrenceRewardData SetDay5();
  void SetDay(const RecurrenceRewardData& data);
  // The card data of `day` from its prize; `selected` marks the current day.
  static RecurrenceRewardData GetRewardData(int day, std::string imageName, bool selected);
  // The bonus icon's sprite name by condition type.
  static std::string GetConditionIcon(std::string_view conditionsType);
  static bool IsCondition(std::string_view type);
  static void SetImage(ObjViewRecurrenceDay& card, const RecurrenceRewardData& data);
  static void SetDaySelectedColors(ObjViewRecurrenceDay& card);
  // The day card of a count of the run: 0 is day 1, 4 and more day 5; none (0) below 0.
  static int CurrentDay(int recurrenceDays);
  // After a collection: the flights start from the card of the day collected.
  void Reload();
  ObjViewRecurrenceDay* GetObjView(int day) const;
  engine::Routine DisableButton();
  engine::Routine RunOnAnimationEnd();

 private:
  std::map<int, engine::Handle<ObjViewRecurrenceDay>> _cards;
  int _recurrenceDays = 0;
};

// The start-up pop-up queue's first launcher.
class LoadRecurrenceDay : public ::core::PopUpLauncherBase {
 public:
  static constexpr std::string_view FullName = "Views.home.LoadRecurrenceDay";

  void Load() override;
  static bool HasToBeShown();
  engine::Object* InstantiateRecurrenceContainer();
};

// The card's origins of a collect animation: coins and gems from its prize picture, the items
// from its bonus picture; none without a card.
::core::ObjRecurrenceRewardCollectAnimation CardOrigins(const ObjViewRecurrenceDay* card);

}  // namespace Views::recurrence

namespace Actions::recurrence {

// Collects today's reward once: the first tap locks it for good.
class CollectRecurrencyReward : public ::core::ActionBase {
 public:
  CollectRecurrencyReward() { SingleFlight = true; }
  std::function<void()> CallbackOk;
  ::core::RoutineFactory DisableButton;
  bool Locked() const { return _locked; }

  void CollectAction();

 protected:
  void OnClickAction() override;

 private:
  bool _locked = false;
};

}  // namespace Actions::recurrence

namespace configs {

struct RecurrencePopUpPadding {
  static constexpr engine::Padding PopupPadding{25, 25, 125, 25};
};

}  // namespace configs
