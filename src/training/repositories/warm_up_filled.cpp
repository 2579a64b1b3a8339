/*
 * Copies the server's JSON for warm-ups, intensifiers and the production queue into plain records.
 * FillWarmUps and FillIntensifier share FillKind, which passes the nested objects on to
 * GetWarmUpConfig and GetWarmUpXStatus; the configuration in turn passes its "stats" to FillStats.
 * The readers keep no state and give each member its own default, so a gap in one leaves the
 * others as read.
 */
#include "training/repositories/warm_up_filled.h"

#include "app_core/utilities/json_helper.h"

namespace repositories::trainings {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

// Takes the warm-up record by reference so that an intensifier, which converts to it, is filled by
// the same code. Members that only ObjIntensifier has would have to be set by FillIntensifier.
void FillKind(const Node& kind, objects::ObjWarmUp& into) {
  into.WarmUpConfigId = JsonHelper::GetInt(kind, "warmUpConfigId", 0);
  into.Code = JsonHelper::GetStrings(kind, "code", "");
  // Without a configuration MinLevel reads 0, so the kind counts as unlocked: at coach level 3 the
  // test 0 <= 3 keeps it in WarmUpsRepository::GetMyLevelWarmUps.
  into.WarmUpConfig = WarmUpFilled::GetWarmUpConfig(JsonHelper::GetData(kind, "warmUpConfig"));
  into.WarmUpCumulative =
      WarmUpFilled::GetWarmUpXStatus(JsonHelper::GetData(kind, "warmUpCumulative"));
  into.WarmUpCreating = WarmUpFilled::GetWarmUpXStatus(JsonHelper::GetData(kind, "warmUpCreating"));
}

}  // namespace

objects::ObjWarmUp WarmUpFilled::FillWarmUps(const Node& warmUp) {
  objects::ObjWarmUp out;
  FillKind(warmUp, out);
  return out;
}

objects::ObjIntensifier WarmUpFilled::FillIntensifier(const Node& intensifier) {
  objects::ObjIntensifier out;
  FillKind(intensifier, out);
  return out;
}

objects::ObjWarmUpConfig WarmUpFilled::GetWarmUpConfig(const Node& config) {
  objects::ObjWarmUpConfig out;
  out.Type = JsonHelper::GetStrings(config, "type", "");
  out.Time = JsonHelper::GetInt(config, "time", 0);
  out.MinLevel = JsonHelper::GetInt(config, "minLevel", 0);
  out.Unlocked = JsonHelper::GetBool(config, "unlocked", false);
  out.Price = JsonHelper::GetInt(config, "price", 0);
  out.PriceType = JsonHelper::GetStrings(config, "priceType", "");
  out.Items = JsonHelper::GetInt(config, "items", 0);
  out.CumulativeMax = JsonHelper::GetInt(config, "cumulativeMax", 0);
  out.StatsEffect = FillStats(JsonHelper::GetData(config, "stats"));
  return out;
}

// One shape serves both the owned units ("warmUpCumulative") and those in production
// ("warmUpCreating").
objects::ObjWarmUpStatus WarmUpFilled::GetWarmUpXStatus(const Node& status) {
  objects::ObjWarmUpStatus out;
  out.Code = JsonHelper::GetStrings(status, "code", "");
  out.Total = JsonHelper::GetInt(status, "total", 0);
  return out;
}

// The keys follow the server's spelling, which mixes "fg3pm" with "ofReb" and "defReb".
objects::ObjWarmUpStats WarmUpFilled::FillStats(const Node& stats) {
  objects::ObjWarmUpStats out;
  out.Stamina = JsonHelper::GetInt(stats, "stamina", 0);
  out.Fitness = JsonHelper::GetInt(stats, "fitness", 0);
  out.Fgm = JsonHelper::GetInt(stats, "fgm", 0);
  out.Fg3Pm = JsonHelper::GetInt(stats, "fg3pm", 0);
  out.Ftm = JsonHelper::GetInt(stats, "ftm", 0);
  out.OfReb = JsonHelper::GetInt(stats, "ofReb", 0);
  out.DefReb = JsonHelper::GetInt(stats, "defReb", 0);
  out.Ast = JsonHelper::GetInt(stats, "ast", 0);
  out.Stl = JsonHelper::GetInt(stats, "stl", 0);
  out.Blk = JsonHelper::GetInt(stats, "blk", 0);
  out.Tov = JsonHelper::GetInt(stats, "tov", 0);
  out.Pf = JsonHelper::GetInt(stats, "pf", 0);
  return out;
}

objects::ObjWarmUpCreating WarmUpFilled::GetWarmUpsCreating(const Node& entry) {
  objects::ObjWarmUpCreating out;
  out.Code = JsonHelper::GetStrings(entry, "code", "");
  out.Status = JsonHelper::GetStrings(entry, "status", "");
  out.TimeToFinish = JsonHelper::GetInt(entry, "timeToFinish", 0);
  out.IsSpent = JsonHelper::GetInt(entry, "isSpent", 0);
  return out;
}

// These totals stand at the top of the queue answer, beside the list of entries.
objects::ObjWarmUpCreatingStatus WarmUpFilled::FillWarmUpsCreatingStatus(const Node& queue) {
  objects::ObjWarmUpCreatingStatus out;
  out.GemsToEndAll = JsonHelper::GetInt(queue, "gemsToEndAll", 0);
  out.TimeToEndAll = JsonHelper::GetInt(queue, "timeToEndAll", 0);
  return out;
}

}  // namespace repositories::trainings
