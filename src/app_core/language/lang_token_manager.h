#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/config_types.h"
#include "app_core/scene_agent_base.h"

// Placeholders in texts: "{{{name}}}", a name of letters and digits, replaced by the value of the
// token of that name (configs::LangTokenConfig). Only static operations are used; the class is a
// behaviour so that it sits with the game's other scene code, but it is never attached.
namespace core::Language {

class LangTokenManager : public SceneAgentBase {
 public:
  // The text with every placeholder whose name is a token replaced by the token's value; other
  // placeholders (unknown or empty names) stay as written. The text is scanned once: a value
  // that itself looks like a placeholder (a club named "{{{gpsName}}}") is never expanded.
  static std::string ReplaceVars(std::string_view text);
  // The names of all placeholders, in order of appearance, repeats and empty names included.
  static std::vector<std::string> GetTokens(std::string_view text);

  // The user's real name from the account, else the translation of "boss".
  static std::string GetUserName();
  // The account sits above the texts: it registers its real-name reader at start-up.
  using UserNameSource = std::optional<std::string> (*)();
  static void SetUserNameSource(UserNameSource source);
  // The club's name, "teamName" of the team information (raises when the member is absent).
  static std::string GetTeamName();
  // The team feature sits above the texts: it registers its club-name reader at start-up. Until
  // then the name is empty.
  using TeamNameSource = std::string (*)();
  static void SetTeamNameSource(TeamNameSource source);
  // The club's name in the orange of the colour table, escaped for rich text: names come from
  // players and must not carry tags into the labels that show them.
  static std::string GetTeamNameOrange();
  // " <color=#RRGGBB>" + text + " </color>": a blank before each tag; alpha is dropped.
  static std::string SetTokenColor(std::string_view text, configs::Rgba8 color);
};

}  // namespace core::Language
