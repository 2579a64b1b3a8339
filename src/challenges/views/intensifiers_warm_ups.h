/*
 * Declares the parts of a selector with one tab per kind: the views are sets of handles, the
 * loader fills them with items, and the click actions change what they show. Links run from the
 * container to its tabs, from a tab to the selector, and from the selector to the step, which
 * points to the two loaders. An item links to its selector and its two buttons, and each of those
 * buttons links back to the item.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/view_base.h"

// The selector of the warm-ups and intensifiers spent on a match: two tabs, one item per kind
// with a plus and a minus button. The selection lives in the items' SelectedAmount texts, never
// in statics, so every visit of a screen that hosts it starts with nothing selected.
namespace Views::challenges {
class LoadIntensifiersWarmUps;
class ManageComparisonBars;
class ObjViewNoWarmUps;
class ObjViewWarmUpsSelector;
}  // namespace Views::challenges

namespace Views::matchSettings {

// The match step of the match-settings wizard; the selector template carries it as well, so the
// set-ups use the same titles and the same two loaders.
class ObjViewMatchSettingsWarmups : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Title, WarmupsTitle, WarmupsSelected, WarmupsSelectedValue,
      IntensifiersTitle, IntensifiersSelected, IntensifiersSelectedValue, TeamsComparisonTitle,
      TeamsComparisonInfo;
  engine::Handle<engine::Object> Warmups, Intensifiers;
  engine::Handle<Views::challenges::ManageComparisonBars> TeamsComparison;
  // A tab click runs one of the two, picked by the tab's IntensifiersFlag.
  engine::Handle<Views::challenges::LoadIntensifiersWarmUps> WarmUpsLoader, IntensifiersLoader;
  engine::Handle<Views::challenges::ObjViewNoWarmUps> ObjViewNoWarmUps;
  ENGINE_FIELDS(Title, WarmupsTitle, WarmupsSelected, WarmupsSelectedValue, IntensifiersTitle,
                IntensifiersSelected, IntensifiersSelectedValue, TeamsComparisonTitle,
                TeamsComparisonInfo, Warmups, Intensifiers, TeamsComparison, WarmUpsLoader,
                IntensifiersLoader, ObjViewNoWarmUps)
};

}  // namespace Views::matchSettings

namespace Actions::challenge {
class AddSelectedIntensifierWarmUp;
class RemoveSelectedIntensifierWarmUp;
}  // namespace Actions::challenge

namespace Views::challenges {

using WarmUpRecord = repositories::trainings::objects::ObjWarmUp;

// The message box for a user who owns none.
class ObjViewNoWarmUps : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> MessageBox;
  engine::Handle<engine::Label> Message;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(MessageBox, Message, ButtonContainer)
};

class ObjViewIntensifierWarmUpButton;

// Both loaders can share one container, so code that walks ButtonAreas has to tell the kinds apart
// by IsIntensifier.
class ObjViewWarmUpsContainer : public ::core::SceneAgentBase {
 public:
  engine::Handle<ObjViewIntensifierWarmUpButton> ShowWarmUpPanel, ShowIntensifierPanel;
  // The member has its type's name, so the type is written with its namespace; inside the class
  // the bare name means the member.
  engine::Handle<Views::challenges::ObjViewNoWarmUps> ObjViewNoWarmUps;
  // The plus button of every item built against this container.
  std::vector<engine::Handle<engine::Object>> ButtonAreas;
  // ButtonAreas isn't listed: LoadButton fills it at run time.
  ENGINE_FIELDS(ShowWarmUpPanel, ShowIntensifierPanel, ObjViewNoWarmUps)
};

class ObjViewIntensifierWarmUpButton : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> PanelToDisable, PanelToEnable, NoWarmUpWarning;
  // GeneralCounterTotal gets its leading slash from the code, so a count of 12 shows as "/12".
  engine::Handle<engine::Label> GeneralCounter, GeneralCounterTotal;
  engine::Handle<Views::challenges::ObjViewWarmUpsSelector> ObjViewWarmUpsSelector;
  // Tells which kind the tab stands for: it picks the loader to run and which of the two tabs is
  // painted as open.
  bool IntensifiersFlag = false;
  ENGINE_FIELDS(PanelToDisable, PanelToEnable, NoWarmUpWarning, GeneralCounter, GeneralCounterTotal,
                ObjViewWarmUpsSelector, IntensifiersFlag)
};

class ObjViewWarmUpsSelector : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> SelectedBox, WarmUpsImage, IntensifiersImage;
  // SelectedWarmUpsValue and SelectedIntensifiersValue are the general counters: a click parses
  // the text, adds its change and writes it back, so they have to hold plain integers.
  engine::Handle<engine::Label> WarmUpsText, IntensifiersText, SelectedAmount, TotalAmount,
      SelectedWarmUps, SelectedWarmUpsValue, SelectedWarmUpsValueTotal, SelectedIntensifiers,
      SelectedIntensifiersValue, SelectedIntensifiersValueTotal;
  engine::Handle<engine::Object> WarmUpsPanel, IntensifiersPanel;
  engine::Handle<Views::matchSettings::ObjViewMatchSettingsWarmups> ObjViewMatchSettingsWarmups;
  ENGINE_FIELDS(SelectedBox, WarmUpsImage, IntensifiersImage, WarmUpsText, IntensifiersText,
                SelectedAmount, TotalAmount, SelectedWarmUps, SelectedWarmUpsValue,
                SelectedWarmUpsValueTotal, SelectedIntensifiers, SelectedIntensifiersValue,
                SelectedIntensifiersValueTotal, WarmUpsPanel, IntensifiersPanel,
                ObjViewMatchSettingsWarmups)
};

class ObjViewIntensifierWarmUp : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> IconImage, BackgroundColorImage;
  engine::Handle<engine::Object> SubstractIcon, PlayerFrame;
  engine::Handle<::core::borders::CustomBorder> PlayerFrameBorder;
  engine::Handle<engine::Label> Name;
  engine::Handle<engine::Object> BlackBar;
  engine::Handle<engine::Image> BlackBarImage;
  // These texts are the item's state: SelectedAmount is what GetAndCheckWarmUpsSelected collects,
  // TotalAmount the limit for the plus button.
  engine::Handle<engine::Label> SelectedAmount, TotalAmount;
  engine::Handle<Actions::challenge::AddSelectedIntensifierWarmUp> AddIntensifierWarmUpButton;
  engine::Handle<Actions::challenge::RemoveSelectedIntensifierWarmUp> RemoveIntensifierWarmUpButton;
  // Set by LoadButton from the warm-ups tab for both kinds; without it a click changes the item's
  // own amount but not the general counter.
  engine::Handle<Views::challenges::ObjViewWarmUpsSelector> ObjViewWarmUpsSelector;
  ENGINE_FIELDS(IconImage, BackgroundColorImage, SubstractIcon, PlayerFrame, PlayerFrameBorder,
                Name, BlackBar, BlackBarImage, SelectedAmount, TotalAmount,
                AddIntensifierWarmUpButton, RemoveIntensifierWarmUpButton, ObjViewWarmUpsSelector)
};

// One entry of the selection.
struct ObjViewWarmUpsSelected : ::core::ObjBase {
  std::string Code;
  std::int32_t Amount = 0;
  OBJ_FIELDS(::core::ObjBase, Code, Amount)
};
using WarmUpsSelection = std::shared_ptr<std::vector<ObjViewWarmUpsSelected>>;

// Builds and refreshes the items of one kind, so a selector with two tabs uses two of these. Items
// are built while the object has no children; later runs keep them and their selected amounts.
class LoadIntensifiersWarmUps : public ::core::SceneAgentBase {
 public:
  enum class Type { WARMUPS = 0, INTENSIFIERS = 1 };

  engine::Handle<Views::challenges::ObjViewWarmUpsContainer> ObjViewWarmUpsContainer;
  Type StatsToLoad = Type::WARMUPS;
  ENGINE_FIELDS(ObjViewWarmUpsContainer, StatsToLoad)

  void Run();
  // The entries with an amount, in the repository's order; none when nothing is selected.
  WarmUpsSelection GetAndCheckWarmUpsSelected() const;
  // Hands out the list itself, not a copy: changes made through it reach the loader, and
  // CleanItems empties it.
  std::vector<engine::Handle<ObjViewIntensifierWarmUp>>& GetAddSelectedIntensifierWarmUpObj() {
    return _selectedWarmUps;
  }
  // The way to force a rebuild: Run makes items again only after the old ones are gone.
  void CleanItems();
  // The tab's total "/count"; plus buttons blocked by the buy pop-up at a count of 0 or less.
  void SetButtonActions(std::int32_t count);
  void LoadButton(ObjViewIntensifierWarmUp& item, const WarmUpRecord& record);
  // The sum of the records' totals at the last run, 0 before the first. Units held by pending
  // matches aren't subtracted, so it can be above what the items offer.
  std::int32_t Count() const { return _count; }
  bool IsIntensifiers() const { return StatsToLoad == Type::INTENSIFIERS; }

 private:
  void LoadStatsByType();
  std::vector<WarmUpRecord> GetStats() const;
  void ShowWarningIfEmpty();
  void HideWarnings();
  void LoadWarningMessage(std::string_view key);
  void ShowWarmUpsWarning();
  void LoadWarningButton(engine::Object* holder);
  std::int32_t GenerateButtons(const WarmUpRecord& record);
  std::string GetSpriteToLoad(std::int32_t total) const;
  void SetIntensifierBackground(ObjViewIntensifierWarmUp& item, std::int32_t total);
  void SetTotalWarmUps(std::int32_t count);
  void SetTexts();
  ObjViewIntensifierWarmUpButton* WarmUpsTab() const;

  std::int32_t _count = 0;
  std::vector<engine::Handle<ObjViewIntensifierWarmUp>> _selectedWarmUps;
};

// Adds nothing to PrefabBase; the separate type lets it be registered under its own name.
class IntensifiersWarmUpsSelector : public ::core::PrefabBase {};

// No code fills it.
class ObjViewNoIntensifierWarmUpText : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> WarningBlock;
  ENGINE_FIELDS(WarningBlock)
};

}  // namespace Views::challenges

namespace Actions::challenge {

// Common part of the plus and minus buttons: it applies a signed change, while the derived classes
// decide in OnClickAction whether a click counts.
class SelectedIntensifierWarmUp : public ::core::ActionBase {
 public:
  using Record = Views::challenges::WarmUpRecord;
  engine::Handle<Views::challenges::ObjViewIntensifierWarmUp> ObjViewIntensifierWarmUp;
  // Chooses the general counter and the bar's colour, and lets SetButtonActions skip buttons of
  // the other kind.
  bool IsIntensifier = false;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, ObjViewIntensifierWarmUp, IsIntensifier)

  // The wizard's final button, given the sum of both general counters; the wizard sets it.
  static inline std::function<void(std::int32_t)> WizardCountChanged;

  // Keeps a copy, so the button goes on using the record as it was when LoadButton ran.
  void SetObjWarmUp(const Record& record) { _objWarmUp = record; }
  const Record& GetObjWarmUp() const { return _objWarmUp; }
  Views::challenges::ObjViewWarmUpsSelected StoreSelectedWarmUpsInfo() const;
  void AddIntensifierOrWarmUp(std::int32_t change);
  void AddAmountToGeneralCounter(std::int32_t change);
  void AddAmountToOwnButton(std::int32_t change);
  void UpdateTeamsComparisonBars(std::int32_t change);
  void ColourCounterByAmount();

 protected:
  std::int32_t Selected() const;
  std::int32_t Available() const;
  void ShowSubstractIcon(bool shown);

 private:
  Record _objWarmUp;
};

class AddSelectedIntensifierWarmUp : public SelectedIntensifierWarmUp {
 public:
  void ShowSubstractIconIfHidden();
  void UpdateAmount(std::int32_t total);
  void UpdateStats();
  // The click's work, without the frame's delay.
  void OnClickAction() override;
};

class RemoveSelectedIntensifierWarmUp : public SelectedIntensifierWarmUp {
 public:
  void HideSubstractIconIfVisible();
  void OnClickAction() override;
};

class ShowIntensifierWarmUpPanel : public ::core::ActionBase {
 public:
  engine::Handle<Views::challenges::ObjViewIntensifierWarmUpButton> ObjViewIntensifierWarmUpButton;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, ObjViewIntensifierWarmUpButton)

  void SwitchPanels();
  // Paints both tabs on each click, so the other tab's button need not react.
  void UpdateButtonsState();
  void OnClickAction() override;
};

}  // namespace Actions::challenge
