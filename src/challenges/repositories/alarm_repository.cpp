/*
 * Reads the club's protection state and the offers straight from two JSON slots of core::App, and
 * buys a protection. Records are built anew on each call, so they reflect whatever the slots hold
 * at that moment. A purchase stores its two actions, posts the form, and on success replaces the
 * state slot before the caller's action runs.
 */
#include "challenges/repositories/alarm_repository.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "challenges/repositories/challenge_filler.h"
#include "challenges/server/posts.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::challenges {
namespace {

using core::utilities::JsonHelper;

// Tells a missing member from a null one: {} throws, while {"remainingTime": null} returns an
// empty node that the caller must handle.
engine::json::Node Member(std::string_view key) {
  if (!JsonHelper::JsonDataContainsKey(core::App::ChallengeAlarm, key)) {
    throw core::exceptions::MissingValueException("protection state has no \"" + std::string(key) +
                                                  "\"");
  }
  return JsonHelper::GetData(core::App::ChallengeAlarm, key);
}

}  // namespace

// The server's value may be an integer, a real or a text, and each is brought into the 32-bit
// range in its own way.
std::int32_t AlarmRepository::GetSecondsToEnd() {
  const engine::json::Node value = Member("remainingTime");
  if (!value) return 0;
  if (value->IsInteger()) {
    const std::int64_t seconds = value->AsInt64();
    // Limited before the cast, which would otherwise change the value: 3000000000 becomes
    // 2147483647 instead of a negative number that would read as no protection.
    if (seconds > std::numeric_limits<std::int32_t>::max())
      return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min())
      return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
  }
  if (value->IsReal()) {
    const double seconds = value->AsReal();
    // NaN has to be caught here because clamp would let it through, and converting it to an
    // integer is undefined. Infinity also reads 0 instead of the largest value.
    if (!std::isfinite(seconds)) return 0;
    // Drops the fraction towards zero, so 59.9 gives 59 and -0.5 gives 0.
    return static_cast<std::int32_t>(std::clamp<double>(std::trunc(seconds),
                                                        std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
  }
  if (value->IsText()) {
    try {
      return JsonHelper::GetInt(value, 0);
    } catch (const core::exceptions::ExceptionBase&) {
      // A text that cannot be converted counts as no time left instead of reaching the caller as
      // an error.
      return 0;
    }
  }
  // Booleans, lists and objects end here.
  return 0;
}

std::vector<objects::ObjAlarmConfig> AlarmRepository::GetAll() {
  std::vector<objects::ObjAlarmConfig> offers;
  for (const engine::json::Node& offer :
       ChallengeFiller::Elements(core::App::ChallengeAlarmConfig, "alarm offers"))
    offers.push_back(FillObject(offer));
  return offers;
}

void AlarmRepository::BuyAlarm(const ServerConexion::request::posts::ObjPostBuyAlarms& body,
                               std::function<void()> callbackOk, std::function<void()> callbackKo) {
  _callabackBuyOk = std::move(callbackOk);
  _callabackBuyKo = std::move(callbackKo);
  auto call = ServerConexion::ServerDataRepository::Make<ServerConexion::CustomServerData>();
  call->SetUrlName(configs::Urls::BuyAlarm());
  call->SetForm(body.GetWwwForm());
  call->SetCallDefaultRequestKo(true);
  // Captures nothing and goes through Instance(), so the actions that run are those stored when
  // the answer arrives, not when the request was sent.
  call->SetRequestOk([](const engine::json::Node& answer) { Instance().RequestOk(answer); });
  call->SetRequestKo([](const engine::json::Node& answer, const ServerConexion::ObjError& error) {
    Instance().RequestKo(answer, error);
  });
  call->PostToServerGetJson(false);
}

void AlarmRepository::RequestOk(const engine::json::Node& answer) {
  // Replaced before the action runs, so a screen that calls GetSecondsToEnd from it already sees
  // the new time.
  core::App::ChallengeAlarm = JsonHelper::GetData(answer, "result");
  if (_callabackBuyOk) _callabackBuyOk();
}

void AlarmRepository::RequestKo(const engine::json::Node&,
                                const ServerConexion::request::ObjError&) {
  if (_callabackBuyKo) _callabackBuyKo();
}

objects::ObjAlarmConfig AlarmRepository::GetActiveAlarmConfig() {
  return FillObject(Member("lastAlarmUsed"));
}

objects::ObjAlarmConfig AlarmRepository::FillObject(const engine::json::Node& offer) {
  objects::ObjAlarmConfig record;
  record.ChallengeAlarmConfigId = JsonHelper::GetInt(offer, "challengeAlarmConfigId", 0);
  record.Name = JsonHelper::GetStrings(offer, "name", "");
  record.AlarmType = JsonHelper::GetStrings(offer, "type", "");
  record.PaymentType = ParsePaymentType(JsonHelper::GetStrings(offer, "payment", ""));
  record.Amount = JsonHelper::GetInt(offer, "amount", 0);
  record.Time = JsonHelper::GetInt(offer, "time", 0);
  return record;
}

// The comparison is case-sensitive: "coins" becomes "GEMS".
std::string AlarmRepository::ParsePaymentType(std::string_view payment) {
  return payment == "COINS" ? "COINS" : "GEMS";
}

}  // namespace repositories::challenges
