#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app_core/language/lang_token_manager.h"

namespace configs {

// The placeholders texts may carry, in order, with the function that gives each one's value.
struct LangTokenConfig {
  struct Token {
    std::string_view Name;
    std::string (*Value)();
  };
  static constexpr std::array<Token, 2> Tokens{{
      {"gpsName", &core::Language::LangTokenManager::GetUserName},
      {"teamName", &core::Language::LangTokenManager::GetTeamNameOrange},
  }};
  // The token of that name (exact), or nullptr.
  static constexpr const Token* Find(std::string_view name) {
    for (const Token& t : Tokens) {
      if (t.Name == name) return &t;
    }
    return nullptr;
  }
};

}  // namespace configs
