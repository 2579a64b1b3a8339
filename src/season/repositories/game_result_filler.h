#pragma once

#include <vector>

#include "engine/json/json.h"
#include "season/objects/obj_game_result.h"

namespace repositories::regularSeason {

// Reads the summary and the box score of a game. Values read with JsonHelper's defaults (a null
// or an unreadable integer text gives 0); lists of another kind than an array raise
// InvalidConversionException.
class GameResultFiller {
 public:
  using Node = engine::json::Node;

  // Team names shortened; "overTime" null keeps the empty list.
  static objects::ObjGameSumary FillSummary(const Node& summary);
  // Team names whole; both player lists through the player reader.
  static objects::ObjGameBoxScore FillBoxScore(const Node& boxScore);

  // What the requests take as an answer they can read: every listed key present (a null
  // value is fine), the lists arrays. Raise MissingValueException or
  // InvalidConversionException otherwise.
  static void CheckSummary(const Node& summary);
  static void CheckBoxScore(const Node& boxScore);

 private:
  static objects::ObjGameSumary& FillOverTime(objects::ObjGameSumary& record, const Node& summary);
  static std::vector<players::objects::ObjPlayer> FillTeamStats(const Node& players);
};

class GamePlayByPlayFiller {
 public:
  using Node = engine::json::Node;

  // Every key with the keyed integer reader, 0 when missing or null.
  static objects::ObjGamePlayByPlay FillPlayByPlayObj(const Node& play);
  // Raises InvalidConversionException when `plays` is not an array.
  static std::vector<objects::ObjGamePlayByPlay> FillGamePlayByPlayList(const Node& plays);
};

}  // namespace repositories::regularSeason
