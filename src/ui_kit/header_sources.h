#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the header and the footer show, read from the features' repositories. The kit sits below
// the features, so start-up hands their readers over (boot/header_sources.cpp). A reader raises
// what its repository raises; one that was never set raises MissingValueException.
namespace core {

struct HeaderSources {
  std::function<float()> TeamLevel;
  std::function<std::string()> TeamName;
  std::function<std::string(std::string_view)> ShortTeamName;
  std::function<std::int32_t()> Coins;
  std::function<std::int32_t()> LockedCoins;
  std::function<std::int32_t()> AvailableCoins;
  std::function<std::int32_t()> Gems;
  std::function<std::int32_t()> AlarmSecondsToEnd;
  // The name of the protection bought last ("guard1", ...); empty for none.
  std::function<std::string()> ActiveAlarmName;
  std::function<std::int32_t()> BankCapacity;
  std::function<std::int32_t()> MoraleItems;
  std::function<std::int32_t()> RestItems;
  std::function<std::int32_t()> InjuryItems;
  std::function<std::int32_t()> ActiveOffers;

  static HeaderSources& Current();

  template <class R, class... A>
  static R Read(const std::function<R(A...)>& reader, std::string_view what, A... args) {
    if (!reader) Unset(what);
    return reader(args...);
  }

 private:
  [[noreturn]] static void Unset(std::string_view what);
};

}  // namespace core
