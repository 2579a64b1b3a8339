/*
 * Fills a statistics record from a JSON object, one key for each field. Every field is assigned on
 * each call, with 0 as the fallback, so a reused record keeps no value from an earlier read.
 */
#include "game_order/objects/warm_up_stats.h"

#include "app_core/utilities/json_helper.h"

namespace repositories::gym {

void WarmUpFilled::FillStats(const engine::json::Node& stats, objects::ObjWarmUpStats& into) {
  using core::utilities::JsonHelper;
  into.Stamina = JsonHelper::GetInt(stats, "stamina", 0);
  into.Fitness = JsonHelper::GetInt(stats, "fitness", 0);
  into.Fgm = JsonHelper::GetInt(stats, "fgm", 0);
  into.Fg3Pm = JsonHelper::GetInt(stats, "fg3pm", 0);
  into.Ftm = JsonHelper::GetInt(stats, "ftm", 0);
  // This key and the next have an inner capital, unlike the others.
  into.OfReb = JsonHelper::GetInt(stats, "ofReb", 0);
  into.DefReb = JsonHelper::GetInt(stats, "defReb", 0);
  into.Ast = JsonHelper::GetInt(stats, "ast", 0);
  into.Stl = JsonHelper::GetInt(stats, "stl", 0);
  into.Blk = JsonHelper::GetInt(stats, "blk", 0);
  into.Tov = JsonHelper::GetInt(stats, "tov", 0);
  into.Pf = JsonHelper::GetInt(stats, "pf", 0);
}

}  // namespace repositories::gym
