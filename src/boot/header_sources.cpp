/*
 * Connects the header's value sources to the repositories that hold the team, money, alarm,
 * facility, item and offer data. A static initialiser fills the shared HeaderSources with small
 * functions, each of which looks its repository up when it is called. So no repository instance is
 * asked for while statics are still being set up, and the header gets the value as it stands at
 * the time of the call.
 */
#include "ui_kit/header_sources.h"

#include "challenges/repositories/alarm_repository.h"
#include "market/repositories/economy_repository.h"
#include "market/repositories/offers_repository.h"
#include "team/repositories/team_repository.h"
#include "training/repositories/condition_items_repository.h"
#include "training/repositories/user_facilities_repository.h"

namespace core {
namespace {

using repositories::challenges::AlarmRepository;
using repositories::conditionItems::ConditionItemsRepository;
using repositories::economy::EconomyRepository;
using repositories::facilities::UserFacilitiesRepository;
using repositories::shop::OffersRepository;
using repositories::team::TeamRepository;

// The constant is there only so that its initialiser runs; its own value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool headerSourcesSet = [] {
  HeaderSources& s = HeaderSources::Current();
  s.TeamLevel = [] { return TeamRepository::Instance().GetTeamLevel(); };
  s.TeamName = [] { return TeamRepository::Instance().GetTeamName(); };
  s.ShortTeamName = [](std::string_view name) {
    return TeamRepository::Instance().GetShortTeamName(name);
  };
  s.Coins = [] { return EconomyRepository::Instance().GetCoins(); };
  s.LockedCoins = [] { return EconomyRepository::Instance().GetLockedCoins(); };
  s.AvailableCoins = [] { return EconomyRepository::Instance().GetAvailableCoins(); };
  s.Gems = [] { return EconomyRepository::Instance().GetGems(); };
  s.AlarmSecondsToEnd = [] { return AlarmRepository::Instance().GetSecondsToEnd(); };
  s.ActiveAlarmName = [] { return AlarmRepository::Instance().GetActiveAlarmConfig().Name; };
  // The key "bank" picks the one facility whose capacity is shown.
  s.BankCapacity = [] {
    return UserFacilitiesRepository::Instance().GetFacilityStatus("bank").Capacity;
  };
  s.MoraleItems = [] { return ConditionItemsRepository::Instance().GetMorale().TotalItems; };
  s.RestItems = [] { return ConditionItemsRepository::Instance().GetRests().TotalItems; };
  s.InjuryItems = [] { return ConditionItemsRepository::Instance().GetInjuries().TotalItems; };
  s.ActiveOffers = [] { return OffersRepository::Instance().GetActiveOffersAmount(); };
  return true;
}();

}  // namespace
}  // namespace core
