#pragma once

#include <cstdint>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "challenges/objects/obj_challenge_config.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The challenges other managers played against the club, in the server's order, each with a
// revenge button. The table is column by column: the first row's elements, as the screen's
// template draws them, are copied into their columns for every further entry.
namespace Views::challenges {

class ObjViewChallengesHistoryFirstRow : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> FirstRowColor;
  engine::Handle<engine::Image> FirstRowAlarmIcon;
  engine::Handle<engine::Object> TableContainer;
  engine::Handle<engine::Object> FirstRowButtonContainer;
  engine::Handle<engine::Object> ColorsContainer, TeamsContainer, WinStatusContainer,
      ResultsContainer, CoinsStolenContainer, DatesContainer;
  engine::Handle<engine::Label> FirstRowTeamName, FirstRowWinStatus, FirstRowResult, FirstRowLoss,
      FirstRowDate;
  ENGINE_FIELDS(FirstRowColor, FirstRowAlarmIcon, TableContainer, FirstRowButtonContainer,
                ColorsContainer, TeamsContainer, WinStatusContainer, ResultsContainer,
                CoinsStolenContainer, DatesContainer, FirstRowTeamName, FirstRowWinStatus,
                FirstRowResult, FirstRowLoss, FirstRowDate)
};

class LoadChallengesHistory : public ::core::SceneAgentBase {
 public:
  using History = std::vector<repositories::challenges::objects::ObjChallengeHistory>;

  void Load(ObjViewChallengesHistoryFirstRow& view, const History& history);
  void LoadHistory(const History& history);
  void ShowEmptyHistoryMessage();
  void LoadFirstRow(const History& history);
  void LoadOtherRows(const History& history);

  static bool IsChallengeWon(std::int32_t userScore, std::int32_t challengerScore) {
    return challengerScore < userScore;
  }
  static bool ChallengerHasAlarm(const repositories::challenges::objects::ObjChallengeHistory& e) {
    return e.HasAlarmOn;
  }

  // The elements copied for entries 1 onward (index k is entry k + 1).
  std::vector<engine::Handle<engine::Image>> _colorRows, _alarmIcons;
  std::vector<engine::Handle<engine::Object>> _buttonsContainer;
  std::vector<engine::Handle<engine::Label>> _teamsNamesRows, _winStatusRows, _resultsRows,
      _coinsRows, _datesRows;

 private:
  struct Row {
    engine::Label *team, *winStatus, *result, *coins, *date;
    engine::Image* alarmIcon;
    engine::Object* buttonContainer;
  };
  static void SetupRow(const Row& row,
                       const repositories::challenges::objects::ObjChallengeHistory& e);
  static void SetColors(const Row& row, bool won);
  static void SetAlarmIcon(engine::Image* icon, bool on);
  static void CreateRevengeButtons(engine::Object* container,
                                   const repositories::challenges::objects::ObjChallengeHistory& e);
  static void SetupButtonAlarm(engine::Object& container);
  static void SetupButtonNoAlarm(engine::Object& container, std::int32_t challengerTeamId);
  void SetRowColorBgd(engine::Image& background, std::size_t k);
  // Grey light after a black row (and first), black after any other.
  engine::Color AlternateColors(std::size_t k) const;
  void ClearClones();

  engine::Handle<ObjViewChallengesHistoryFirstRow> _view;
};

class ChallengesHistory : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<Views::challenges::ObjViewChallengesHistoryFirstRow> ObjViewChallengeHistory;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewChallengeHistory)

 protected:
  void OnCreate() override;
  void OnEnableView() override;
};

}  // namespace Views::challenges
