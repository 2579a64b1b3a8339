/*
 * Defines the form bodies of the training and facility requests. A body keeps each form key in a
 * member beside its value; callers set the values and leave the keys at their defaults.
 * HOOPREIGN_POST_FIELDS lists the pairs in sending order, so a new pair belongs in that list as
 * well as among the members. Senders then turn the body into a form with GetWwwForm.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/request/posts/obj_post_base.h"

// Training's and the facilities' request bodies, with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

// Condition items to spend on one player.
struct ObjPostApplyConditionToPlayer : ObjPostBase {
  // The id key is "playersId" here but "players_id" in ObjPostApplyTraining; the two are not
  // interchangeable.
  std::string PlayersIdField = "playersId";
  std::int32_t PlayersId = 0;
  std::string NumMoralesField = "numMorales";
  std::int32_t NumMorales = 0;
  std::string NumRestsField = "numRests";
  std::int32_t NumRests = 0;
  std::string NumInjuriesField = "numInjuries";
  std::int32_t NumInjuries = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, PlayersIdField, PlayersId, NumMoralesField, NumMorales,
                        NumRestsField, NumRests, NumInjuriesField, NumInjuries)
};

struct ObjPostApplyTraining : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  std::string TrainingsIdField = "trainings_id";
  std::int32_t TrainingsId = 0;
  std::string PlayersIdField = "players_id";
  std::int32_t PlayersId = 0;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type, TrainingsIdField, TrainingsId, PlayersIdField,
                        PlayersId)
};

// Names the kind only; unlike ObjPostWarmUpsCreate it carries no quantity.
struct ObjPostBuyIntensifiers : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code)
};

// ServerDataTrainingBlocksRepository::SetForm sets both values.
struct ObjPostDailyTraining : ObjPostBase {
  std::string TypeField = "type";
  std::string Type;
  std::string TrainingField = "training";
  std::string Training;
  HOOPREIGN_POST_FIELDS(ObjPostBase, TypeField, Type, TrainingField, Training)
};

// Carries no data; the server wants a form.
struct ObjPostEndWarmUpsCreating : ObjPostBase {
  std::string NoneField = "none";
  std::string None;
  HOOPREIGN_POST_FIELDS(ObjPostBase, NoneField, None)
};

// A facility code.
struct ObjPostUpgradeLevel : ObjPostBase {
  std::string UpgradeLevelField = "upgradeLevel";
  std::string UpgradeLevel;
  HOOPREIGN_POST_FIELDS(ObjPostBase, UpgradeLevelField, UpgradeLevel)
};

// Sends the same "upgradeLevel" key as its base. Being derived, it is also accepted where an
// ObjPostUpgradeLevel is expected, but not the other way round.
struct ObjPostFinishImprovementLevel : ObjPostUpgradeLevel {};

struct ObjPostWarmUpsCreate : ObjPostBase {
  std::string CodeField = "code";
  std::string Code;
  std::string QuantityField = "quantity";
  // Optional, so a quantity that was not given stays distinct from 0.
  std::optional<std::int32_t> Quantity;
  HOOPREIGN_POST_FIELDS(ObjPostBase, CodeField, Code, QuantityField, Quantity)
};

}  // namespace repositories::ServerConexion::request::posts
