#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour/fields.h"
#include "engine/json/json.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/countdown_refetch.h"
#include "ui_kit/menus/side_menu.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/team_shield.h"
#include "ui_kit/view_base.h"

// The header bar of a screen: club level, name and shield, coins with the bank's capacity,
// gems, the protection with its countdown and the three condition items; the side-menu icon on
// "home" and "loadGame", the back button elsewhere. When enabled it fills itself from the store;
// features ask the current header (SystemReferences::Header) to redraw (LoadHeader) or to reload
// first (UpdateEconomy, UpdateAlarms, UpdateConditions, UpdateHeader). Every redraw and every
// reload's answer redraws each enabled header, not only the one that asked: a screen laid over
// another (the player card over a market list) leaves no stale figures under it, and an answer
// that arrives after the asking screen closed still reaches the one shown.
namespace core {

class ShowMenuPanel;

class ObjViewHeader : public ObjViewBase {
 public:
  engine::Handle<engine::Object> MenuIcon;
  engine::Handle<engine::Object> GoBack;
  engine::Handle<Views::ProgressBarV2> ProgressBarV2;
  engine::Handle<engine::Label> TeamNameText;
  engine::Handle<core::ShieldLoader> ShieldLoader;
  engine::Handle<engine::Image> GemsIcon;
  engine::Handle<engine::Label> NumGems;
  engine::Handle<engine::Label> AlarmText;
  engine::Handle<engine::Label> NoAlarmsTexts;
  engine::Handle<Views::core::RemainingTimeMinified> AlarmTimeToEnd;
  engine::Handle<engine::Image> CoinsIcon;
  engine::Handle<engine::Label> NumCoins;
  engine::Handle<engine::Label> MaxCoins;
  engine::Handle<engine::Image> AlarmIcon;
  std::array<const engine::Sprite*, 5> AvailableIcons{};
  engine::Handle<engine::Image> MoraleIcon;
  engine::Handle<engine::Label> NumMorale;
  engine::Handle<engine::Image> RestsIcon;
  engine::Handle<engine::Label> NumRests;
  engine::Handle<engine::Image> InjuryIcon;
  engine::Handle<engine::Label> NumInjuries;
  ENGINE_FIELDS(MenuIcon, GoBack, ProgressBarV2, TeamNameText, ShieldLoader, GemsIcon, NumGems,
                AlarmText, NoAlarmsTexts, AlarmTimeToEnd, CoinsIcon, NumCoins, MaxCoins, AlarmIcon,
                MoraleIcon, NumMorale, RestsIcon, NumRests, InjuryIcon, NumInjuries)
};

class Header : public PrefabBase, public ReloadableHeader {
 public:
  engine::Handle<core::ObjViewHeader> ObjViewHeader;
  ENGINE_FIELDS(ObjViewHeader)

  virtual void SetMenuIcon();
  // Redraws every enabled header from the store.
  void LoadHeader();
  static void RedrawAll();
  void UpdateHeader() override;
  void UpdateEconomy();
  void UpdateAlarms();
  void UpdateConditions();
  void UpdateTeamName();
  // The countdown's end: the no-alarm texts at once, then a fresh alarm load.
  void ReloadHeader();

  // The level bar's value: the fraction of the level in hundredths, rounded before it is
  // truncated, so that 7.29 (a float just below it) gives 29.
  static std::int64_t LevelPercent(float level);
  // The level in the invariant general format: 7.5, 7, 7.29.
  static std::string LevelText(float level);
  // The index in AvailableIcons of a protection's icon; T <= 0 is the error icon.
  static int AlarmIconIndex(std::int32_t secondsToEnd, std::string_view alarmName);
  // Forgets the last protection answer (engine resets).
  static void ResetState();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // This header alone.
  void Redraw();
  void SetAvailableIcons();
  void SetBackground();
  void SetData();
  void SetTeam();
  void SetCoins();
  void SetProtection();
  void SetAlarmTexts(bool on);
  void SetAlarmIcon(std::int32_t secondsToEnd);
  // Seconds of protection left now: the last answer's seconds less the game time since this
  // client first saw that answer.
  static std::int32_t ProtectionLeft();
  void Load(std::string_view loaderName);

  engine::Color _coinsColor;
  bool _coinsColorKept = false;
  // The protection countdown's end asks for the alarm again through this.
  CountdownRefetch _alarmRefetch;
  std::int32_t _protectionArmed = 0;
};

class ShowMenuPanel : public ActionBase {
 public:
  engine::Handle<core::ShowSideMenu> ShowSideMenu;
  ENGINE_FIELDS_WITH_BASE(ActionBase, ShowSideMenu)

  void Close();

 protected:
  void OnClickAction() override;
};

class ViewObjectEconomyInfoContent : public PrefabBase {
 public:
  engine::Handle<engine::Label> AvailableCoinsAmount;
  engine::Handle<engine::Label> LockedCoinsAmount;
  engine::Handle<engine::Label> TotalCoinsAmount;
  ENGINE_FIELDS(AvailableCoinsAmount, LockedCoinsAmount, TotalCoinsAmount)
};

// The no-lives pop-up's content: its message and the host of its one button.
class ObjViewLivesNeededBuy : public PrefabBase {
 public:
  engine::Handle<engine::Label> MessageText;
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(MessageText, ButtonContainer)
};

// The coins explained: available, locked and total, in a general pop-up.
class ShowEconomyPopUp : public ActionBase {
 protected:
  void OnClickAction() override;
};

}  // namespace core
