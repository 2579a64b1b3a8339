#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "team/objects/obj_player.h"

namespace repositories::team {

class PlayerRepository {
 public:
  using ObjPlayer = players::objects::ObjPlayer;

  // "First Second ..." gives "F. Second"; a name of fewer than two words stays as it is.
  static std::string ShortName(std::string_view name);
  // The name itself up to configs::Players::MaxNumOfCharacters characters, else ShortName.
  static std::string GetShortStringToDisplay(std::string_view name);
  // Characters, not bytes: names are UTF-8.
  static std::size_t CharacterCount(std::string_view text);

  static std::int32_t GetPlayerGeneralRating(const ObjPlayer& player);
  // The rating at a line-up slot: General at a natural position, 70 % at the position just
  // above a natural one, 25 % elsewhere; a bench slot rates as the court position it stands for.
  static std::int32_t GetPlayerRatingForThisPosition(const ObjPlayer& player, int slot);
};

}  // namespace repositories::team
