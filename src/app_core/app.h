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
  // Defined in app.cpp, not inline: an inline member with a destructor costs an initialiser in
  // every file that includes this header.
  static inline std::int32_t ErrorsToIgnore = 0;
  static inline std::int32_t NumberOfPublicVars = 3;
  static inline std::int32_t NumberOfVars = 44;
  static std::string UserLanguage;  // "es" or "en"; empty until set
  static Node Languages;
  static Node ErrorList;
  static Node ChallengeOnePlayerLevels;
  static Node StoreGems;
  static Node StoreCoins;
  static Node Standing;
  static Node TeamInfo;
  static Node MyMatches;
  static Node SchedulerInfo;
  static Node GameOrderConfig;
  static Node Roster;
  static Node WarmsUpConfig;
  static Node WarmsUpCreating;
  static Node WarmsUpUserInfo;
  static Node IntensifiersConfig;
  static Node Economy;
  static Node ChallengeAlarm;
  static Node ChallengeCosts;
  static Node ChallengeLives;
  static Node ChallengeHistory;
  static Node ChallengeAlarmConfig;
  static Node UserLevels;
  static Node LevelsConfig;
  static Node TeamHistory;
  static Node NotificationsUnRead;
  static Node UserNotificationsSettings;
  static Node TrainingBlocks;
  static Node NewSession;
  static Node VideoReward;
  static Node Tutorial;
  static Node TasksActive;
  static Node Rewards;
  static Node GemsOffers;
  static Node BestGameOrder;
  static std::shared_ptr<engine::platform::PurchaseController> IapController;
  static Node MarketConfiguration;
  static Node SchedulerNextMatch;
  static Node StandingHistory;
  static Node BattleHistory;
  static Node StoreMorale;
  static Node StoreRests;
  static Node StoreInjuries;
  static Node ConditionItems;
  static Node StoreGemsAllItems;
  static Node BattleStatus;
  static Node BattleUserPossibleRewards;
  static Node RosterPlayersStats;
  static Node TasksGroups;
  static Node SeasonPppStats;
  static Node SeasonRebStats;
  static Node SeasonAstStats;
  static Node SeasonStlStats;
  static Node SeasonBlkStats;
  static Node Achievements;
  static Node AchievementsDoneAndCollected;
  static std::shared_ptr<engine::platform::PurchaseExtensions> IapExtensions;
  static Node PlayersMarketData;
  static engine::Handle<core::SystemReferences> SystemReferences;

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
