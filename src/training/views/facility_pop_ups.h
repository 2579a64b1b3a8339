#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "training/views/facilities.h"
#include "ui_kit/action_base.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/view_base.h"

// The facility pop-up a tile opens, and the information and upgrade pop-ups its blocks open
// over it. The facility pop-up holds five blocks: information (always), upgrade (coin price),
// finish now (gem price), why it is locked, and the facility's own feature; the pop-ups show
// the status they were opened with, the facility pop-up the new one after its upgrade.
namespace Views::Facilities {

// One block of the facility pop-up.
class ObjViewFacilityPopUpPrincipalBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Image> InfoIcon;
  engine::Handle<engine::Image> CostIcon;
  engine::Handle<engine::Label> Cost;
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Background, InfoIcon, CostIcon, Cost, Text)
};

class ObjViewFacilityPopUpPrincipal : public ::core::ObjViewBase {
 public:
  engine::Handle<ObjViewFacilityPopUpPrincipalBlock> InfoBlock;
  engine::Handle<ObjViewFacilityPopUpPrincipalBlock> UpgradeBlock;
  engine::Handle<ObjViewFacilityPopUpPrincipalBlock> FinishUpgradeBlock;
  engine::Handle<ObjViewFacilityPopUpPrincipalBlock> LockedBlock;
  engine::Handle<ObjViewFacilityPopUpPrincipalBlock> SectionActionBlock;
  ENGINE_FIELDS(InfoBlock, UpgradeBlock, FinishUpgradeBlock, LockedBlock, SectionActionBlock)
};

class ObjViewPopUpFacilitiesInfoBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Object> EvolutionBlockBarsContent;  // the bars' parent
  engine::Handle<engine::Label> Information;                 // may be absent
  engine::Handle<engine::Object> TimeNeededBlock;
  engine::Handle<engine::Object> InformationRectTransform;
  engine::Handle<engine::Label> TimeNeededToImproveText;
  engine::Handle<engine::Label> TimeNeededToImproveValue;
  ENGINE_FIELDS(Icon, EvolutionBlockBarsContent, Information, TimeNeededBlock,
                InformationRectTransform, TimeNeededToImproveText, TimeNeededToImproveValue)
};

class ObjViewPopUpFacilitiesUpgradeBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> UnlocksContainer;  // the unlock rows' parent
  engine::Handle<engine::Object> ButtonContainer;   // holds the price button
  ENGINE_FIELDS(UnlocksContainer, ButtonContainer)
};

// One bar of the information and upgrade pop-ups.
class ObjViewInfluenceEvolutionBar : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Information;
  engine::Handle<engine::Object> ProgressBar;  // carries the ProgressBarV2
  ENGINE_FIELDS(Information, ProgressBar)
};

// One unlock row of the upgrade pop-up.
class ObjViewUnLocksBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> LevelInfo;
  engine::Handle<engine::Label> SectionText;
  engine::Handle<engine::Image> Icon;
  ENGINE_FIELDS(LevelInfo, SectionText, Icon)
};

// Which of the state-dependent blocks the facility pop-up shows (information always; the
// feature's block by the facility alone).
struct PopUpBlocks {
  bool Upgrade = false;
  bool Finish = false;
  bool Locked = false;
  bool operator==(const PopUpBlocks&) const = default;
};

// On each tile: opens the facility pop-up.
class ShowPopUpFacilitiesPrincipal : public ::core::ActionBase {
 public:
  engine::Handle<Views::Facilities::ObjViewSectionManager> ObjViewSectionManager;
  ObjFacilityStatus ObjFacitlityStatus;
  bool IsAvailableToUpgrade = false;
  engine::Handle<::core::ShowPopUp> ShowPopUpPrincipal;

  // available (A), improving (I), the seconds left of the running upgrade.
  static PopUpBlocks Blocks(bool available, bool improving, std::int32_t remainingTime);
  // The title key's text, `blanks` blanks, "(", "Level", a blank, the level, ")".
  static std::string Title(std::string_view code, std::int32_t level, int blanks);
  // Why the facility waits: the sports centre at `sportsCenterLevel` for the others, or any
  // other facility for the sports centre's next level.
  static std::string LevelLockedText(const ObjFacilityStatus& status,
                                     std::int32_t sportsCenterLevel);

  // The facility's new status (after an upgrade): the pop-up, while it still shows this
  // facility, is drawn again from it, so that it never offers what is already under way.
  void Redraw(const ObjFacilityStatus& status, bool available);

 protected:
  void OnClickAction() override;
  virtual void OpenPopUp();

 private:
  engine::Object* LoadBlocks();
  void SetPopUp(engine::Object& body);
  void SetInfoBlock(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetUpgradeBlock(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetFinishUpgrade(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetLockedActions(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetMaximumLevelReachedTexts(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetLevelLockedTexts(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetActionBlock(ObjViewFacilityPopUpPrincipalBlock& block);
  void SetActionToBlock(engine::Object& block);
  engine::Object* CreateMarketingReportTimerBlock(engine::Object& block);

  bool _isLevelMaximumReached = false;
  bool _isFacilityImproving = false;
};

// On the facility pop-up's information block: opens the information pop-up over it.
class ShowPopUpFacilitiesInfoBlock : public ::core::ActionBase {
 public:
  ObjFacilityStatus ObjFacitlityStatus;

  // A bar's label: the name, ": ", the current value, "/", the top value.
  static std::string InfoBarText(std::string_view label, std::int32_t current, std::int32_t top);
  // The pop-up open over the facility pop-up; none when closed.
  ::core::ShowPopUp* OpenedPopUp() const { return _popUp.Get(); }

 protected:
  void OnClickAction() override;
  virtual void OpenPopUp();
  virtual engine::Object* GetPopUpContent();
  virtual void SetCapacityBar(ObjViewPopUpFacilitiesInfoBlock& view, std::string_view facility);
  virtual void SetSectionRestrictionsBar(ObjViewPopUpFacilitiesInfoBlock& view,
                                         std::string_view facility);
  virtual int TitleBlanks() const { return 2; }

  void SetPopUpData(engine::Object& body);
  // A new bar under the view's bars; none when the template is missing.
  ObjViewInfluenceEvolutionBar* NewBar(ObjViewPopUpFacilitiesInfoBlock& view);

  engine::Handle<::core::ShowPopUp> _popUp;

 private:
  void SetIcon(ObjViewPopUpFacilitiesInfoBlock& view);
  void SetUpdateTimeTexts(ObjViewPopUpFacilitiesInfoBlock& view);
  void SetInfoTexts(ObjViewPopUpFacilitiesInfoBlock& view);
  void SetBars(ObjViewPopUpFacilitiesInfoBlock& view);
  static void ReSize(ObjViewPopUpFacilitiesInfoBlock& view);
};

// On the facility pop-up's upgrade block: the information pop-up of the next level, with the
// unlock rows and the price button.
class ShowPopUpFacilitiesUpgradeBlock : public ShowPopUpFacilitiesInfoBlock {
 public:
  engine::Handle<Views::Facilities::ObjViewSectionManager> ObjViewSectionManager;

  // The name, ": ", the current value, "+", the increase in green as rich text.
  static std::string UpgradeBarText(std::string_view label, std::int32_t current,
                                    std::int32_t increase);

 protected:
  engine::Object* GetPopUpContent() override;
  void SetCapacityBar(ObjViewPopUpFacilitiesInfoBlock& view, std::string_view facility) override;
  void SetSectionRestrictionsBar(ObjViewPopUpFacilitiesInfoBlock& view,
                                 std::string_view facility) override;

 private:
  void SetUnLocks(ObjViewPopUpFacilitiesUpgradeBlock& view);
  void SetUnLocksBlocksCapacity(ObjViewPopUpFacilitiesUpgradeBlock& view,
                                std::string_view facility);
  void SetUpgradeButton(ObjViewPopUpFacilitiesUpgradeBlock& view);
};

}  // namespace Views::Facilities
