#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "challenges/objects/obj_alarm_config.h"
#include "engine/behaviour/fields.h"
#include "engine/render/sprites.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The protections on offer against other managers' challenges, and their purchase on the
// manager's confirmation. The protection itself is the server's; the header shows its time left.
namespace Views::alarms {

// One offer's row; only AlarmInfo, AlarmTime, TypeText, IconImage and ButtonContainer are used.
class ObjViewAlarmPrefab : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> AlarmName;
  engine::Handle<engine::Label> AlarmType;
  // The text key of the row's explanation.
  std::string AlarmInfo;
  engine::Handle<engine::Label> AlarmTime;
  engine::Handle<engine::Label> TypeText;
  engine::Handle<engine::Image> IconImage;
  engine::Handle<engine::Object> ButtonContainer;
  repositories::challenges::objects::ObjAlarmConfig AlarmConfig;
  ENGINE_FIELDS(AlarmName, AlarmType, AlarmInfo, AlarmTime, TypeText, IconImage, ButtonContainer)
};

// The list: rebuilt when it starts and on StartView, one frame after the old rows are destroyed.
class ScrollAlarms : public ::core::SceneAgentBase {
 public:
  std::array<const engine::Sprite*, 5> AvailableIcons{};
  engine::TemplateRef AlarmPrefab;
  engine::Handle<engine::ScrollView> ScrollView;
  engine::Handle<engine::Object> Content;
  ENGINE_FIELDS(AlarmPrefab, ScrollView, Content)

  void StartView();

  struct Duration {
    std::int32_t Count = 0;
    std::string_view UnitKey;
  };
  // Days below a week and weeks above a day, else hours; the singular key below 2 (1 hour or
  // less for hours).
  static Duration DurationOf(std::int32_t seconds);
  // "2 days" in the user's language.
  static std::string DurationText(std::int32_t seconds);
  // Hours, minutes and seconds as "hh:mm:ss", after the days and a point from a day on.
  static std::string TimeSpanText(std::int32_t seconds);

 protected:
  void Start() override;

 private:
  void LoadIcons();
  engine::Routine Fill();
  void FillRow(ObjViewAlarmPrefab& row, const repositories::challenges::objects::ObjAlarmConfig& o,
               bool protectionRuns);
};

class Alarms : public ::core::ViewBase {
 public:
  // Time units in seconds.
  struct Times {
    static constexpr std::int32_t Hour = 3600;
    static constexpr std::int32_t Day = 86400;
    static constexpr std::int32_t Week = 604800;
  };

  engine::Handle<Views::alarms::ScrollAlarms> ScrollAlarms;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ScrollAlarms)

 protected:
  void OnCreate() override;
};

}  // namespace Views::alarms

namespace Actions::alarms {

// A row's price button: opens the purchase pop-up.
class ButtonBuyAlarm : public core::ActionBase {
 public:
  std::int32_t ProductId = 0;
  std::string Amount;
  std::string PaymentType;
  bool IsGuard = false;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ProductId, Amount, PaymentType, IsGuard)

  // After a purchase: "alarmAdded", the header reloaded, the open list rebuilt, one step done.
  static void Bought();
  // After a failure, whose error the server layer has shown: one step done.
  static void Failed();

 protected:
  void OnClickAction() override;

 private:
  engine::Handle<core::ShowPopUp> _showPopUp;
};

// The purchase pop-up's confirm button.
class ConfirmBuyAlarm : public core::ActionBase {
 public:
  ConfirmBuyAlarm() { SingleFlight = true; }
  std::int32_t AlarmId = 0;
  std::function<void()> RequestOk;
  std::function<void()> RequestKo;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, AlarmId)

 protected:
  void OnClickAction() override;
};

// A row's information button: the explanation of its kind of protection.
class ShowAlarmInformation : public core::ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace Actions::alarms
