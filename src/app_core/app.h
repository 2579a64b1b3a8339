#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/json/json.h"
#include "engine/scene/handle.h"

namespace engine::platform {
class PurchaseController;
class PurchaseExtensions;
}  // namespace engine::platform

namespace core {

class SystemReferences;

// The game-data store: the server's last answers and the built-in tables, one static member
// each, read and written directly by name. An empty JSON slot means "not loaded yet"; readers
// never keep it, they go through a repository, which reloads it.
//
// Slots hold shared trees: a reader that took a tree keeps it alive and valid after the slot is
// replaced, and in-place edits are seen by every holder of the same tree.
class App {
 public:
  using Node = engine::json::Node;

  // Members in declared order; that order is the order of the watched count at start-up.
  static inline std::int32_t ErrorsToIgnore = 0;
  static inline std::int32_t NumberOfPublicVars = 3;
  static inline std::int32_t NumberOfVars = 44;
  static inline std::string UserLanguage;  // "es" or "en"; empty until set
  static inline Node Languages;
  static inline Node ErrorList;
  static inline Node ChallengeOnePlayerLevels;
  static inline Node StoreGems;
  static inline Node StoreCoins;
  static inline Node Standing;
  static inline Node TeamInfo;
  static inline Node MyMatches;
  static inline Node SchedulerInfo;
  static inline Node GameOrderConfig;
  static inline Node Roster;
  static inline Node WarmsUpConfig;
  static inline Node WarmsUpCreating;
  static inline Node WarmsUpUserInfo;
  static inline Node IntensifiersConfig;
  static inline Node Economy;
  static inline Node ChallengeAlarm;
  static inline Node ChallengeCosts;
  static inline Node ChallengeLives;
  static inline Node ChallengeHistory;
  static inline Node ChallengeAlarmConfig;
  static inline Node UserLevels;
  static inline Node LevelsConfig;
  static inline Node TeamHistory;
  static inline Node NotificationsUnRead;
  static inline Node UserNotificationsSettings;
  static inline Node TrainingBlocks;
  static inline Node NewSession;
  static inline Node VideoReward;
  static inline Node Tutorial;
  static inline Node TasksActive;
  static inline Node Rewards;
  static inline Node GemsOffers;
  static inline Node BestGameOrder;
  static inline std::shared_ptr<engine::platform::PurchaseController> IapController;
  static inline Node MarketConfiguration;
  static inline Node SchedulerNextMatch;
  static inline Node StandingHistory;
  static inline Node BattleHistory;
  static inline Node StoreMorale;
  static inline Node StoreRests;
  static inline Node StoreInjuries;
  static inline Node ConditionItems;
  static inline Node StoreGemsAllItems;
  static inline Node BattleStatus;
  static inline Node BattleUserPossibleRewards;
  static inline Node RosterPlayersStats;
  static inline Node TasksGroups;
  static inline Node SeasonPppStats;
  static inline Node SeasonRebStats;
  static inline Node SeasonAstStats;
  static inline Node SeasonStlStats;
  static inline Node SeasonBlkStats;
  static inline Node Achievements;
  static inline Node AchievementsDoneAndCollected;
  static inline std::shared_ptr<engine::platform::PurchaseExtensions> IapExtensions;
  static inline Node PlayersMarketData;
  static inline engine::Handle<core::SystemReferences> SystemReferences;

  // One member of the store, for the code that walks it by name (loaders, the reset, start-up).
  using MemberRef = std::variant<std::int32_t*, std::string*, Node*,
                                 std::shared_ptr<engine::platform::PurchaseController>*,
                                 std::shared_ptr<engine::platform::PurchaseExtensions>*,
                                 engine::Handle<core::SystemReferences>*>;
  struct MemberInfo {
    std::string_view Name;
    bool Watched;  // counted by start-up
    MemberRef Ref;
  };
  static constexpr int kMemberCount = 62;
  static std::span<const MemberInfo> Members();

  // Stores a server answer into the member whose name equals `name` exactly (case-sensitive).
  // JSON slots take the tree as it is; `UserLanguage` takes a text value (an empty node
  // clears it). Any other name, or a value the member cannot hold, writes nothing, logs a
  // warning and answers false.
  static bool SetSlot(std::string_view name, Node value);
  // The JSON slot named exactly so, or nullptr.
  static Node* FindSlot(std::string_view name);
  // The member named exactly so, or nullptr.
  static const MemberInfo* FindMember(std::string_view name);
  // A JSON slot is filled when not empty, `UserLanguage` when not empty, the purchase members
  // when set; counters always are. `SystemReferences` is not tested here (always false).
  static bool IsFilled(const MemberInfo& member);

  // How many watched members are filled (JSON slot not empty, `UserLanguage` set, purchase
  // controller set). Start-up adds `ErrorsToIgnore` to this.
  static int CountFilledWatched();
};

struct GarbageInfo {
  // The members the reset keeps, compared ignoring case.
  static constexpr std::array<std::string_view, 5> ExcludedList{
      "NumberOfPublicVars", "NumberOfVars", "IapController", "IapExtensions", "SystemReferences"};
};

class Garbage {
 public:
  // Empties every member of App but those of GarbageInfo::ExcludedList, and zeroes
  // ErrorsToIgnore.
  static void Clean();
  // The same with another exclusion list (names compared ignoring ASCII case).
  static void Clean(std::span<const std::string_view> excluded);
};

}  // namespace core
