/*
 * Gives the store's static members their storage and keeps one table that pairs each member's name
 * with a typed pointer to it and a watched flag. Lookup, storing a server answer, counting and the
 * reset all walk that table, so a member missing from it can still be used directly but is out of
 * reach by name. The pointers lead to the live members: a write through an entry is at once seen
 * by code that reads the member itself. No lock guards any of this.
 */
#include "app_core/app.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace core {

// No initialisers are needed here: the text starts empty and each JSON slot starts null, which is
// what IsFilled reads as not loaded.
std::string App::UserLanguage;
App::Node App::Languages;
App::Node App::ErrorList;
App::Node App::ChallengeOnePlayerLevels;
App::Node App::StoreGems;
App::Node App::StoreCoins;
App::Node App::Standing;
App::Node App::TeamInfo;
App::Node App::MyMatches;
App::Node App::SchedulerInfo;
App::Node App::GameOrderConfig;
App::Node App::Roster;
App::Node App::WarmsUpConfig;
App::Node App::WarmsUpCreating;
App::Node App::WarmsUpUserInfo;
App::Node App::IntensifiersConfig;
App::Node App::Economy;
App::Node App::ChallengeAlarm;
App::Node App::ChallengeCosts;
App::Node App::ChallengeLives;
App::Node App::ChallengeHistory;
App::Node App::ChallengeAlarmConfig;
App::Node App::UserLevels;
App::Node App::LevelsConfig;
App::Node App::TeamHistory;
App::Node App::NotificationsUnRead;
App::Node App::UserNotificationsSettings;
App::Node App::TrainingBlocks;
App::Node App::NewSession;
App::Node App::VideoReward;
App::Node App::Tutorial;
App::Node App::TasksActive;
App::Node App::Rewards;
App::Node App::GemsOffers;
App::Node App::BestGameOrder;
// The controller type is only forward declared here. A shared_ptr allows that, because its deleter
// is fixed where the object is handed over, so the reset below compiles without the full type.
std::shared_ptr<engine::platform::PurchaseController> App::IapController;
App::Node App::MarketConfiguration;
App::Node App::SchedulerNextMatch;
App::Node App::StandingHistory;
App::Node App::BattleHistory;
App::Node App::StoreMorale;
App::Node App::StoreRests;
App::Node App::StoreInjuries;
App::Node App::ConditionItems;
App::Node App::StoreGemsAllItems;
App::Node App::BattleStatus;
App::Node App::BattleUserPossibleRewards;
App::Node App::RosterPlayersStats;
App::Node App::TasksGroups;
App::Node App::SeasonPppStats;
App::Node App::SeasonRebStats;
App::Node App::SeasonAstStats;
App::Node App::SeasonStlStats;
App::Node App::SeasonBlkStats;
App::Node App::Achievements;
App::Node App::AchievementsDoneAndCollected;
std::shared_ptr<engine::platform::PurchaseExtensions> App::IapExtensions;
App::Node App::PlayersMarketData;
engine::Handle<core::SystemReferences> App::SystemReferences;

namespace {

// Merges several lambdas into one callable for std::visit. Visiting needs an overload for every
// alternative of MemberRef, so a new alternative without one stops the build.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// Lets Overloaded{...} take its template parameters from the lambdas in the braces.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Built on first use, after every static member exists.
const std::array<App::MemberInfo, App::kMemberCount>& Table() {
  // The array's size is kMemberCount, so an entry too many fails to compile. An entry too few
  // compiles, but leaves a last element with an empty name and a null pointer, which Clean would
  // write through. The watched entries run without a gap from UserLanguage to ConditionItems: 44,
  // the starting value of NumberOfVars.
  static const std::array<App::MemberInfo, App::kMemberCount> table{{
      {"ErrorsToIgnore", false, &App::ErrorsToIgnore},
      {"NumberOfPublicVars", false, &App::NumberOfPublicVars},
      {"NumberOfVars", false, &App::NumberOfVars},
      {"UserLanguage", true, &App::UserLanguage},
      {"Languages", true, &App::Languages},
      {"ErrorList", true, &App::ErrorList},
      {"ChallengeOnePlayerLevels", true, &App::ChallengeOnePlayerLevels},
      {"StoreGems", true, &App::StoreGems},
      {"StoreCoins", true, &App::StoreCoins},
      {"Standing", true, &App::Standing},
      {"TeamInfo", true, &App::TeamInfo},
      {"MyMatches", true, &App::MyMatches},
      {"SchedulerInfo", true, &App::SchedulerInfo},
      {"GameOrderConfig", true, &App::GameOrderConfig},
      {"Roster", true, &App::Roster},
      {"WarmsUpConfig", true, &App::WarmsUpConfig},
      {"WarmsUpCreating", true, &App::WarmsUpCreating},
      {"WarmsUpUserInfo", true, &App::WarmsUpUserInfo},
      {"IntensifiersConfig", true, &App::IntensifiersConfig},
      {"Economy", true, &App::Economy},
      {"ChallengeAlarm", true, &App::ChallengeAlarm},
      {"ChallengeCosts", true, &App::ChallengeCosts},
      {"ChallengeLives", true, &App::ChallengeLives},
      {"ChallengeHistory", true, &App::ChallengeHistory},
      {"ChallengeAlarmConfig", true, &App::ChallengeAlarmConfig},
      {"UserLevels", true, &App::UserLevels},
      {"LevelsConfig", true, &App::LevelsConfig},
      {"TeamHistory", true, &App::TeamHistory},
      {"NotificationsUnRead", true, &App::NotificationsUnRead},
      {"UserNotificationsSettings", true, &App::UserNotificationsSettings},
      {"TrainingBlocks", true, &App::TrainingBlocks},
      {"NewSession", true, &App::NewSession},
      {"VideoReward", true, &App::VideoReward},
      {"Tutorial", true, &App::Tutorial},
      {"TasksActive", true, &App::TasksActive},
      {"Rewards", true, &App::Rewards},
      {"GemsOffers", true, &App::GemsOffers},
      {"BestGameOrder", true, &App::BestGameOrder},
      {"IapController", true, &App::IapController},
      {"MarketConfiguration", true, &App::MarketConfiguration},
      {"SchedulerNextMatch", true, &App::SchedulerNextMatch},
      {"StandingHistory", true, &App::StandingHistory},
      {"BattleHistory", true, &App::BattleHistory},
      {"StoreMorale", true, &App::StoreMorale},
      {"StoreRests", true, &App::StoreRests},
      {"StoreInjuries", true, &App::StoreInjuries},
      {"ConditionItems", true, &App::ConditionItems},
      {"StoreGemsAllItems", false, &App::StoreGemsAllItems},
      {"BattleStatus", false, &App::BattleStatus},
      {"BattleUserPossibleRewards", false, &App::BattleUserPossibleRewards},
      {"RosterPlayersStats", false, &App::RosterPlayersStats},
      {"TasksGroups", false, &App::TasksGroups},
      {"SeasonPppStats", false, &App::SeasonPppStats},
      {"SeasonRebStats", false, &App::SeasonRebStats},
      {"SeasonAstStats", false, &App::SeasonAstStats},
      {"SeasonStlStats", false, &App::SeasonStlStats},
      {"SeasonBlkStats", false, &App::SeasonBlkStats},
      {"Achievements", false, &App::Achievements},
      {"AchievementsDoneAndCollected", false, &App::AchievementsDoneAndCollected},
      {"IapExtensions", false, &App::IapExtensions},
      {"PlayersMarketData", false, &App::PlayersMarketData},
      {"SystemReferences", false, &App::SystemReferences},
  }};
  // The table lives as long as the program, so pointers and spans into it may be kept.
  return table;
}

}  // namespace

// Scans in table order, which is cheap enough for 62 entries. The loop variable must stay a
// reference, since its address is what the caller receives.
const App::MemberInfo* App::FindMember(std::string_view name) {
  for (const auto& m : Table()) {
    if (m.Name == name) return &m;
  }
  return nullptr;
}

// Visits the pointer by its type, so the test fits what the member holds. A counter answers true
// even at zero.
bool App::IsFilled(const MemberInfo& member) {
  return std::visit(
      Overloaded{
          [](std::int32_t*) { return true; },
          [](Node* n) { return *n != nullptr; },
          [](std::string* s) { return !s->empty(); },
          [](std::shared_ptr<engine::platform::PurchaseController>* p) { return *p != nullptr; },
          [](std::shared_ptr<engine::platform::PurchaseExtensions>* p) { return *p != nullptr; },
          [](engine::Handle<core::SystemReferences>*) { return false; },
      },
      member.Ref);
}

std::span<const App::MemberInfo> App::Members() {
  return Table();
}

// Returns the address of the static member itself, so assigning through it replaces the slot for
// everyone. A name that exists but is not a JSON slot, such as "UserLanguage", gives nullptr just
// as an unknown name does.
App::Node* App::FindSlot(std::string_view name) {
  const MemberInfo* m = FindMember(name);
  if (m == nullptr) return nullptr;
  // get_if gives null when the entry holds another kind of pointer. The entry is const, hence the
  // const in the type, but the slot it leads to is not.
  Node* const* slot = std::get_if<Node*>(&m->Ref);
  return slot != nullptr ? *slot : nullptr;
}

// Tries the JSON slot first, then the text member. Whatever neither branch accepts falls through
// to the last warning.
bool App::SetSlot(std::string_view name, Node value) {
  const MemberInfo* m = FindMember(name);
  if (m == nullptr) {
    engine::LogWarning("App: no slot named \"" + std::string(name) + "\", answer dropped");
    return false;
  }
  // A null value is accepted too: it empties the slot, which then reads as not loaded.
  if (Node* const* slot = std::get_if<Node*>(&m->Ref)) {
    **slot = std::move(value);
    return true;
  }
  // UserLanguage is the one text member, so this branch serves it alone.
  if (std::string* const* text = std::get_if<std::string*>(&m->Ref)) {
    if (!value) {
      (*text)->clear();
      return true;
    }
    // A number, list or object is not converted to text: it drops to the warning and the old
    // language stays.
    if (value->IsText()) {
      **text = value->AsText();
      return true;
    }
  }
  // Reached by a non-text value for UserLanguage, and by any value at all for the counters, the
  // purchase members and SystemReferences.
  engine::LogWarning("App: member \"" + std::string(name) +
                     "\" cannot hold that value, nothing written");
  return false;
}

// Counts from scratch on each call, so the result follows slots that were emptied as well as
// filled. It ranges from 0 to 44. After the default reset a purchase controller that was set still
// counts, giving 1 and not 0.
int App::CountFilledWatched() {
  int count = 0;
  for (const auto& m : Table()) {
    if (m.Watched && IsFilled(m)) ++count;
  }
  return count;
}

void Garbage::Clean() {
  Clean(GarbageInfo::ExcludedList);
}

// Walks the whole table and empties in place. A name in the list that matches no member has no
// effect, and an empty list also zeroes NumberOfVars and NumberOfPublicVars.
void Garbage::Clean(std::span<const std::string_view> excluded) {
  for (const auto& m : App::Members()) {
    // Case is ignored here, unlike in FindMember: "iapcontroller" protects IapController but would
    // not find it.
    const bool keep = std::any_of(excluded.begin(), excluded.end(), [&](std::string_view e) {
      return engine::EqualsIgnoreCase(e, m.Name);
    });
    if (keep) continue;
    // Resetting a slot drops only the store's own reference, so a tree that a reader still holds
    // stays alive. The generic lambda comes into play for the two purchase pointers, as the other
    // types have an exact overload.
    std::visit(Overloaded{
                   [](std::int32_t* n) { *n = 0; },
                   [](std::string* s) { s->clear(); },
                   [](App::Node* n) { n->reset(); },
                   [](engine::Handle<core::SystemReferences>* h) { h->Reset(); },
                   [](auto* p) { p->reset(); },
               },
               m.Ref);
  }
  // Stands outside the loop so that it runs even when the exclusion list names ErrorsToIgnore.
  App::ErrorsToIgnore = 0;
}

}  // namespace core
