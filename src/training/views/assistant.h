/*
 * Declares the parts of the assistant's report: view holders that carry the scene's handles, and
 * section scripts that fill them. A section script derives from AssistantSection, reaches its
 * labels and button container through an ObjViewAssistantSection handle, and supplies its own Load
 * and SetButton. SafeLoad is the guarded way into Load, so a throwing repository stops at the
 * section it belongs to. ObjViewAssistant gathers the handles to the nine sections, and Assistant,
 * the view itself, holds that gathering and hooks into each showing through OnEnableView.
 */
#pragma once

#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "market/views/recurrence_day.h"
#include "season/home/achievements_badges.h"
#include "season/marketing/collect_coins.h"
#include "training/views/header_collect_items.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/view_base.h"

// The assistant's report (scene "assistant"): nine sections, each with a title, a text, maybe
// counters, and one button that collects on the spot or leads where the thing is done.
namespace Views::assistant {

// Common ground of the section views: a section with counters or day cards derives from this and
// adds its handles, so AssistantSection can work on the title, text and button without knowing
// which section it has.
class ObjViewAssistantSection : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Object> Content;
  engine::Handle<engine::Object> ButtonContainer;
  engine::Handle<engine::Label> SectionText;
  ENGINE_FIELDS(Title, Content, ButtonContainer, SectionText)
};

class ObjViewAssistantRecurrence : public ObjViewAssistantSection {
 public:
  // Five separate handles, not an array. The methods of AssistantRecurrence take a day number, and
  // GetObjView(day) is the way from that number to a card.
  engine::Handle<Views::recurrence::ObjViewRecurrenceDay> Day1, Day2, Day3, Day4, Day5;
  ENGINE_FIELDS_WITH_BASE(ObjViewAssistantSection, Day1, Day2, Day3, Day4, Day5)
};

class ObjViewAssistantNotifications : public ObjViewAssistantSection {
 public:
  engine::Handle<engine::Label> UnreadCounter;
  ENGINE_FIELDS_WITH_BASE(ObjViewAssistantSection, UnreadCounter)
};

class ObjViewAssistantWarmUps : public ObjViewAssistantSection {
 public:
  engine::Handle<engine::Label> AvailableWarmups, TotalWarmups;
  ENGINE_FIELDS_WITH_BASE(ObjViewAssistantSection, AvailableWarmups, TotalWarmups)
};

class ObjViewAssistantRevenges : public ObjViewAssistantSection {
 public:
  engine::Handle<engine::Label> AvailableRevenges, TotalRevenges;
  ENGINE_FIELDS_WITH_BASE(ObjViewAssistantSection, AvailableRevenges, TotalRevenges)
};

// Base of the nine section scripts. Load and SetButton are pure, so a new section must define
// both; the title, text, button and counter helpers are shared and need only the base view.
class AssistantSection : public ::core::SceneAgentBase {
 public:
  // Typed as the base view, so extra handles such as the day cards need the derived type, which
  // AssistantRecurrence gets through View(). The member has the same name as its type, so within
  // the class the bare name means the handle and the type must be written with its namespace.
  engine::Handle<Views::assistant::ObjViewAssistantSection> ObjViewAssistantSection;
  ENGINE_FIELDS(ObjViewAssistantSection)

  // Title, text, counters and button; a store that cannot be read is logged and leaves the
  // section as it was.
  virtual void Load() = 0;
  virtual void SetButton() = 0;
  // Runs Load, catching what the repositories throw.
  void SafeLoad();

 protected:
  void SetTitle(std::string_view key);
  void SetText(std::string_view key);
  engine::Object* ButtonContainer() const;
  // The section's custom button (added when missing).
  template <class Button = ::core::buttons::CustomButton>
  Button* GetButton() {
    // Without a container there is no button, so callers must expect null. With one, an existing
    // button is reused, and loading the section again does not stack a second button on the first.
    engine::Object* host = ButtonContainer();
    return host != nullptr ? host->GetOrAddBehaviour<Button>() : nullptr;
  }
  // Shows `text` on a counter.
  static void Write(const engine::Handle<engine::Label>& label, int number);
};

class AssistantRecurrence : public AssistantSection {
 public:
  // The day (1-based) whose reward is, or was today, to be collected.
  static int GetRecurrenceDaysForReward();
  // "2K" for 2500 on days 1 to 4; a prize below 2000 stays whole; day 5 is a plain number.
  static std::string PrizeValueText(int day, int reward);

  void Load() override;
  void SetButton() override;
  void FillDays();
  void FillDay(int day);
  void SetRewards();
  void SetRewardDay(int day);
  bool IsDayToReward(int day);
  Views::recurrence::ObjViewRecurrenceDay* GetObjView(int day) const;
  static std::string SetImage(const Views::recurrence::ObjViewRecurrenceDay& card,
                              std::string_view type);
  void Reload();
  void RunOnAnimationEnd();
  engine::Routine DisableButton();

 private:
  ObjViewAssistantRecurrence* View() const;
  // Handles rather than raw pointers: what they refer to can go away while a collect animation or
  // a routine is still running, so the result of Get() needs a check at each use.
  engine::Handle<HeaderCollectItems> _headerCollectItems;
  engine::Handle<::core::buttons::CustomButton> _button;
};

class DailyGem : public AssistantSection {
 public:
  void Load() override;
  void SetButton() override;
  void Reload();
  void RunOnAnimationEnd();

 private:
  engine::Handle<HeaderCollectItems> _headerCollectItems;
  // An icon button, unlike the plain one in AssistantRecurrence. GetButton without a template
  // argument would give a CustomButton, so this type has to be named in the call.
  engine::Handle<::core::buttons::CustomButtonIcon> _button;
};

class DailyVideos : public AssistantSection {
 public:
  void Load() override;
  void SetButton() override;
};

class MarketingReport : public AssistantSection {
 public:
  engine::Handle<Views::home::ObjViewGeneratingIncome> WaitToCollectBlock;
  ENGINE_FIELDS_WITH_BASE(AssistantSection, WaitToCollectBlock)

  void Load() override;
  void SetButton() override;
};

class DailyTasks : public AssistantSection {
 public:
  engine::Handle<Views::home::SetTasks> SetTasks;
  ENGINE_FIELDS_WITH_BASE(AssistantSection, SetTasks)

  void Load() override;
  void SetButton() override;
  void SetAvailableTasks();
};

class AssistantNotifications : public AssistantSection {
 public:
  void Load() override;
  void SetButton() override;

 private:
  // Kept in the object so that one method can leave the number for another; it reads 0 until
  // something is stored.
  int _unread = 0;
};

class AssistantWarmups : public AssistantSection {
 public:
  void Load() override;
  void SetButton() override;
};

class AssistantFacilities : public AssistantSection {
 public:
  void Load() override;
  void SetButton() override;
};

class AssistantRevenges : public AssistantSection {
 public:
  void Load() override;
  void SetButton() override;

 private:
  int _availableRevenges = 0;
};

// Each handle is named after its section class, which hides the class name inside this type. That
// is why the types are spelled with their full namespace.
class ObjViewAssistant : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<Views::assistant::AssistantRecurrence> AssistantRecurrence;
  engine::Handle<Views::assistant::DailyGem> DailyGem;
  engine::Handle<Views::assistant::DailyVideos> DailyVideos;
  engine::Handle<Views::assistant::MarketingReport> MarketingReport;
  engine::Handle<Views::assistant::DailyTasks> DailyTasks;
  engine::Handle<Views::assistant::AssistantNotifications> AssistantNotifications;
  engine::Handle<Views::assistant::AssistantWarmups> AssistantWarmups;
  engine::Handle<Views::assistant::AssistantFacilities> AssistantFacilities;
  engine::Handle<Views::assistant::AssistantRevenges> AssistantRevenges;
  ENGINE_FIELDS(Title, AssistantRecurrence, DailyGem, DailyVideos, MarketingReport, DailyTasks,
                AssistantNotifications, AssistantWarmups, AssistantFacilities, AssistantRevenges)
};

// Refilled on every showing, never restored as it was.
class Assistant : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<Views::assistant::ObjViewAssistant> ObjViewAssistant;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewAssistant)

 protected:
  void OnEnableView() override;
};

}  // namespace Views::assistant
