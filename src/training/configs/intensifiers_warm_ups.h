/*
 * Fixed tables that translate a warm-up or intensifier code into the text keys and the sprite name
 * that stand for it. The three tables list the same 17 codes in the same order, so a new kind
 * needs an entry in each of them and a larger size in Pairs. Too many entries fail to compile, but
 * too few leave empty pairs at the end without an error.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

// The codes of the warm-up kinds (first ten) and intensifier kinds (last seven) with their
// name keys, description keys and sprite names.
namespace configs {

class IntensifiersWarmUps {
 public:
  using Pair = std::pair<std::string_view, std::string_view>;
  using Pairs = std::array<Pair, 17>;

  // Each name key is the code followed by "Title": "steals" gives "stealsTitle". The warm-ups take
  // indexes 0 to 9 and the intensifiers 10 to 16, starting at "handleSpecial".
  static constexpr Pairs LanguageKeys{{
      {"blocks", "blocksTitle"},
      {"speechPreGame", "speechPreGameTitle"},
      {"defReb", "defRebTitle"},
      {"fieldGoals", "fieldGoalsTitle"},
      {"freeThrow", "freeThrowTitle"},
      {"steals", "stealsTitle"},
      {"offensive", "offensiveTitle"},
      {"handle", "handleTitle"},
      {"defense", "defenseTitle"},
      {"field3pGoal", "field3pGoalTitle"},
      {"handleSpecial", "handleSpecialTitle"},
      {"rebSpecial", "rebSpecialTitle"},
      {"blocksSpecial", "blocksSpecialTitle"},
      {"freeThrowSpecial", "freeThrowSpecialTitle"},
      {"stealsSpecial", "stealsSpecialTitle"},
      {"fieldGoalsSpecial", "fieldGoalsSpecialTitle"},
      {"field3pGoalSpecial", "field3pGoalSpecialTitle"},
  }};

  // The suffix depends on the group: a warm-up adds "WarmUpInfo", an intensifier only "Info". So
  // "blocks" gives "blocksWarmUpInfo" and "blocksSpecial" gives "blocksSpecialInfo".
  static constexpr Pairs Descriptions{{
      {"blocks", "blocksWarmUpInfo"},
      {"speechPreGame", "speechPreGameWarmUpInfo"},
      {"defReb", "defRebWarmUpInfo"},
      {"fieldGoals", "fieldGoalsWarmUpInfo"},
      {"freeThrow", "freeThrowWarmUpInfo"},
      {"steals", "stealsWarmUpInfo"},
      {"offensive", "offensiveWarmUpInfo"},
      {"handle", "handleWarmUpInfo"},
      {"defense", "defenseWarmUpInfo"},
      {"field3pGoal", "field3pGoalWarmUpInfo"},
      {"handleSpecial", "handleSpecialInfo"},
      {"rebSpecial", "rebSpecialInfo"},
      {"blocksSpecial", "blocksSpecialInfo"},
      {"freeThrowSpecial", "freeThrowSpecialInfo"},
      {"stealsSpecial", "stealsSpecialInfo"},
      {"fieldGoalsSpecial", "fieldGoalsSpecialInfo"},
      {"field3pGoalSpecial", "field3pGoalSpecialInfo"},
  }};

  // Sprite names cannot be derived from the code, as "handle" maps to "Assists" and
  // "handleSpecial" to "Magician", so they have to be looked up here.
  static constexpr Pairs IconsNames{{
      {"blocks", "Blocks"},
      {"speechPreGame", "MotivationalSpeech"},
      {"defReb", "DefensiveRebounds"},
      {"fieldGoals", "FieldGoal"},
      {"freeThrow", "FreeThrow"},
      {"steals", "Steals"},
      {"offensive", "Offensive"},
      {"handle", "Assists"},
      {"defense", "Defense"},
      {"field3pGoal", "3pShoots"},
      {"handleSpecial", "Magician"},
      {"rebSpecial", "Rebounder"},
      {"blocksSpecial", "Guardian"},
      {"freeThrowSpecial", "IceMan"},
      {"stealsSpecial", "Stealer"},
      {"fieldGoalsSpecial", "InsideMaster"},
      {"field3pGoalSpecial", "GoldenWrist"},
  }};

  // Drawing order of a warm-up tile while its creation box is open.
  static constexpr int WarmUpCreationBoxSortingOrder = 5;
};

}  // namespace configs
