#pragma once

#include <string_view>
#include <vector>

#include "challenges/objects/obj_challenge_config.h"
#include "engine/json/json.h"
#include "market/objects/obj_market_config.h"
#include "market/objects/obj_players_market.h"
#include "team/objects/obj_player.h"

// The sign-up tutorial's built-in server answers (resources/tutorial/, written by the script
// beside them): two battle configurations, two simulation results and one market list, in the
// server's own forms. Each use reads and parses its text afresh, so no scene sees what another
// changed in its records. A text that is missing or does not read is a broken build: it raises.
namespace repositories::tutorial {

class CannedAnswers {
 public:
  enum class Text {
    Battle1Configuration,
    Battle1Result,
    MarketList,
    Battle2Configuration,
    Battle2Result
  };

  // The resource path ("tutorial/battle1Configuration").
  static std::string_view Path(Text text);
  // The parsed text; MissingValueException when it is missing or not JSON.
  static engine::json::Node Read(Text text);

  // battle: 1 or 2.
  static challenges::objects::ObjChallengeConfig Configuration(int battle);
  static challenges::objects::ObjChallengeSimulated Result(int battle);
  // The market list in canned order, as its reader gives it.
  static std::vector<playersMarket::objects::ObjPlayersMarket> MarketList();

  // The prepared player's fixed values.
  static constexpr std::string_view PreparedName = "Orrin Vellacott";
  static constexpr std::int32_t PreparedRemainingTime = 2590;
  static constexpr std::int32_t PreparedDefensePercent = 65;
  static constexpr std::int32_t PreparedReboundPercent = 45;
  static constexpr std::int32_t PreparedHandlePercent = 95;
  static constexpr std::int32_t PreparedInsidePercent = 35;
  static constexpr std::int32_t PreparedOutsidePercent = 65;

  // The market list sorted by each player's first position (equal ones keep canned order), its
  // first entry made the player the lesson signs with the given market configuration.
  static std::vector<playersMarket::objects::ObjPlayersMarket> PreparedMarketList(
      const playersMarket::objects::ObjMarketConfig& config);
  // The first entry's price and selling gems to 0 (the list screen redraws from it).
  static void FreeOfGems(playersMarket::objects::ObjPlayersMarket& entry);
};

}  // namespace repositories::tutorial
