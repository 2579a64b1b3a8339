/*
 * Answers two questions about a JSON slot of App from one fixed table: which kind it holds, and
 * whether a parsed value may go into it. FitsSlot builds on KindOfSlot, so adding a slot to the
 * table is enough for both. Nothing here stores or changes a value; the table is built at compile
 * time and is the only state.
 */
#include "app_core/slot_kinds.h"

#include <array>
#include <utility>

namespace core {
namespace {

constexpr SlotKind O = SlotKind::Object;
constexpr SlotKind L = SlotKind::List;

// Every JSON slot of App, in its declared order.
constexpr std::array<std::pair<std::string_view, SlotKind>, 55> kKinds{{
    {"Languages", O},
    {"ErrorList", O},
    {"ChallengeOnePlayerLevels", L},
    {"StoreGems", L},
    {"StoreCoins", L},
    {"Standing", L},
    {"TeamInfo", O},
    {"MyMatches", L},
    {"SchedulerInfo", O},
    {"GameOrderConfig", O},
    {"Roster", L},
    {"WarmsUpConfig", L},
    {"WarmsUpCreating", O},
    {"WarmsUpUserInfo", O},
    {"IntensifiersConfig", L},
    {"Economy", O},
    {"ChallengeAlarm", O},
    {"ChallengeCosts", O},
    {"ChallengeLives", O},
    {"ChallengeHistory", L},
    {"ChallengeAlarmConfig", L},
    {"UserLevels", O},
    {"LevelsConfig", L},
    {"TeamHistory", L},
    {"NotificationsUnRead", L},
    {"UserNotificationsSettings", L},
    {"TrainingBlocks", L},
    {"NewSession", O},
    {"VideoReward", O},
    {"Tutorial", O},
    {"TasksActive", L},
    {"Rewards", L},
    {"GemsOffers", L},
    {"BestGameOrder", O},
    {"MarketConfiguration", O},
    {"SchedulerNextMatch", O},
    {"StandingHistory", L},
    {"BattleHistory", L},
    {"StoreMorale", L},
    {"StoreRests", L},
    {"StoreInjuries", L},
    {"ConditionItems", O},
    {"StoreGemsAllItems", L},
    {"BattleStatus", O},
    {"BattleUserPossibleRewards", O},
    {"RosterPlayersStats", L},
    {"TasksGroups", L},
    {"SeasonPppStats", L},
    {"SeasonRebStats", L},
    {"SeasonAstStats", L},
    {"SeasonStlStats", L},
    {"SeasonBlkStats", L},
    {"Achievements", O},
    {"AchievementsDoneAndCollected", O},
    {"PlayersMarketData", O},
}};

}  // namespace

SlotKind KindOfSlot(std::string_view name) {
  // A linear search that compares case and length exactly, so "roster" does not match "Roster" and
  // gives None.
  for (const auto& [slot, kind] : kKinds) {
    if (slot == name) return kind;
  }
  return SlotKind::None;
}

bool FitsSlot(std::string_view name, const engine::json::Node& value) {
  switch (KindOfSlot(name)) {
    case SlotKind::Object:
      // The node is tested before it is dereferenced, so an empty node is refused instead of read.
      return value && value->IsObject();
    case SlotKind::List:
      return value && value->IsArray();
    // An unknown name leaves the switch and is refused whatever the value is.
    case SlotKind::None:
      break;
  }
  return false;
}

}  // namespace core
