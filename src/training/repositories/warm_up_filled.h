#pragma once

#include "engine/json/json.h"
#include "training/objects/warm_up_objects.h"

namespace repositories::trainings {

// Readers from the server's JSON to warm-up records. Missing or null members, nested objects
// included, read as 0, "" or false: a broken kind shows no units instead of failing a screen.
class WarmUpFilled {
 public:
  static objects::ObjWarmUp FillWarmUps(const engine::json::Node& warmUp);
  static objects::ObjIntensifier FillIntensifier(const engine::json::Node& intensifier);
  static objects::ObjWarmUpConfig GetWarmUpConfig(const engine::json::Node& config);
  static objects::ObjWarmUpStatus GetWarmUpXStatus(const engine::json::Node& status);
  static objects::ObjWarmUpStats FillStats(const engine::json::Node& stats);
  // One queue entry; CreatingStatus is left empty.
  static objects::ObjWarmUpCreating GetWarmUpsCreating(const engine::json::Node& entry);
  // From the whole queue answer.
  static objects::ObjWarmUpCreatingStatus FillWarmUpsCreatingStatus(
      const engine::json::Node& queue);
};

}  // namespace repositories::trainings
