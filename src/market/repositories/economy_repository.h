#pragma once

#include <cstdint>
#include <string_view>

#include "app_core/repository_base.h"

namespace repositories::economy {

// The club's balances as the server last stated them (App::Economy). Each amount may arrive as
// an integer or as a number text with group separators and a trailing ",00 "; a JSON null is
// 0; a missing amount raises MissingValueException.
class EconomyRepository : public RepositoryBase<EconomyRepository> {
 public:
  static constexpr std::string_view TypeCoins = "coins";
  static constexpr std::string_view TypeGems = "gem";

  EconomyRepository() { DependsOn({"Economy"}); }

  std::int32_t GetCoins();
  std::int32_t GetLockedCoins();
  std::int32_t GetGems();
  // Coins minus locked coins: what the club may spend.
  std::int32_t GetAvailableCoins();
};

}  // namespace repositories::economy
