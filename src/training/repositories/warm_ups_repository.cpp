/*
 * Answers questions about warm-ups and intensifiers from the store slots and posts the orders for
 * them. A query runs from the slot through ReadList and a WarmUpFilled reader to a vector of fresh
 * records, which is then filtered by coach level, summed or reduced by reservations; changing a
 * returned record leaves the slot alone. Orders share Post and differ in what follows success: a
 * warm-up order stores the returned list, an intensifier purchase reloads its slot, and finishing
 * production only runs the callback. The reservation source is the one piece of state kept here.
 */
#include "training/repositories/warm_ups_repository.h"

#include <memory>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/text.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "training/repositories/user_facilities_repository.h"
#include "training/repositories/warm_up_filled.h"

namespace repositories::trainings {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;
using objects::ObjWarmUp;
using ServerConexion::CustomServerData;
using ServerConexion::ServerDataRepository;

// Being local to the function, the source is constructed on first use, so SetSource works even
// when called during the start-up of another static object.
WarmUpReservations::Source& ReservationSource() {
  static WarmUpReservations::Source source;
  return source;
}

// The reader is passed as a plain function, so one loop serves each record type. An empty node or
// one that is not an array gives an empty list, not an error.
template <class Record>
std::vector<Record> ReadList(const Node& list, Record (*read)(const Node&)) {
  std::vector<Record> out;
  if (!list || !list->IsArray()) return out;
  for (const Node& element : list->Elements()) out.push_back(read(element));
  return out;
}

// Reads the whole status, so a missing "coins" raises here just as a missing "level" does. The
// level filters and sums below pass that exception on to their callers.
std::int32_t CoachLevel() {
  return facilities::UserFacilitiesRepository::Instance().GetFacilityStatus("coach").Level;
}

// Fetches the reservations once, then takes off each entry whose code matches exactly, letter case
// included. A total of 5 with two entries of 2 and 4 for the same code ends at -1.
template <class Record>
void SubtractReservations(std::vector<Record>& kinds) {
  const auto reserved = WarmUpReservations::Get();
  for (auto& kind : kinds) {
    for (const auto& r : reserved) {
      if (r.Code == kind.Code) kind.WarmUpCumulative.Total -= r.Number;
    }
  }
}

template <class Record>
std::int32_t SumOwned(const std::vector<Record>& kinds) {
  std::int32_t sum = 0;
  for (const auto& kind : kinds) sum += kind.WarmUpCumulative.Total;
  return sum;
}

template <class Record>
bool HasCodeIgnoringCase(const std::vector<Record>& kinds, std::string_view code) {
  for (const auto& kind : kinds) {
    if (engine::EqualsIgnoreCase(kind.Code, code)) return true;
  }
  return false;
}

// A form post with the default failure handling; `onOk` gets the whole answer, `onKo` runs
// after the default failure handling.
void Post(std::string url, engine::net::Form form, std::function<void(const Node&)> onOk,
          std::function<void()> onKo = nullptr) {
  auto call = ServerDataRepository::Make<CustomServerData>();
  call->SetUrlName(std::move(url));
  call->SetForm(std::move(form));
  call->SetCallDefaultRequestKo(true);
  call->SetRequestOk(std::move(onOk));
  // Set only when there is something to run, so a null failure callback is never called. The
  // wrapper drops the answer and the error, which these callers do not use.
  if (onKo) {
    call->SetRequestKo(
        [onKo = std::move(onKo)](const Node&, const ServerConexion::ObjError&) { onKo(); });
  }
  call->PostToServerGetJson(false);
}

}  // namespace

void WarmUpReservations::SetSource(Source source) {
  ReservationSource() = std::move(source);
}

std::vector<objects::ObjWarmUpReserved> WarmUpReservations::Get() {
  const auto& source = ReservationSource();
  // Calling an empty std::function would throw, hence the test. Setting an empty source therefore
  // switches reservations off again.
  return source ? source() : std::vector<objects::ObjWarmUpReserved>{};
}

std::vector<ObjWarmUp> WarmUpsRepository::GetAll() {
  return ReadList(core::App::WarmsUpConfig, &WarmUpFilled::FillWarmUps);
}

std::vector<ObjWarmUp> WarmUpsRepository::GetAllAvailable() {
  auto kinds = GetAll();
  SubtractReservations(kinds);
  return kinds;
}

std::vector<objects::ObjWarmUpCreating> WarmUpsRepository::GetAllCreating() {
  // The queue lies one level down, under "warmUpCreating", whereas the configuration slot is
  // itself the array.
  return ReadList(JsonHelper::GetData(core::App::WarmsUpCreating, "warmUpCreating"),
                  &WarmUpFilled::GetWarmUpsCreating);
}

ObjWarmUp WarmUpsRepository::GetWarmUpByCode(std::string_view code) {
  for (auto& kind : GetAll()) {
    if (kind.Code == code) return kind;
  }
  return {};
}

std::vector<ObjWarmUp> WarmUpsRepository::GetMyLevelWarmUps() {
  const std::int32_t level = CoachLevel();
  std::vector<ObjWarmUp> out;
  for (auto& kind : GetAll()) {
    // A kind at exactly the coach level belongs here: at level 3, MinLevel 3 is kept and MinLevel
    // 4 goes to GetAboveMyLevelWarmUps. The two tests are opposites, so together they cover each
    // kind once. Moving is fine because the list is a temporary of this loop.
    if (kind.WarmUpConfig.MinLevel <= level) out.push_back(std::move(kind));
  }
  return out;
}

std::vector<ObjWarmUp> WarmUpsRepository::GetAboveMyLevelWarmUps() {
  const std::int32_t level = CoachLevel();
  std::vector<ObjWarmUp> out;
  for (auto& kind : GetAll()) {
    if (kind.WarmUpConfig.MinLevel > level) out.push_back(std::move(kind));
  }
  return out;
}

// Two unlocked kinds with a CumulativeMax of 10 and 5 give 15; a locked kind adds nothing, even if
// units of it are owned.
std::int32_t WarmUpsRepository::MaxWarmUpsToHave() {
  std::int32_t sum = 0;
  for (const auto& kind : GetMyLevelWarmUps()) sum += kind.WarmUpConfig.CumulativeMax;
  return sum;
}

std::int32_t WarmUpsRepository::WarmUpsAcumulated() {
  return SumOwned(GetAll());
}

std::int32_t WarmUpsRepository::GetWarmUpAvailableTotal(const ObjWarmUp& warmUp) {
  // Whether reservations are already taken off depends on where the record came from:
  // GetAllAvailable subtracts them, GetAll does not.
  return warmUp.WarmUpCumulative.Total;
}

bool WarmUpsRepository::IsCodeWarmUp(std::string_view code) {
  return HasCodeIgnoringCase(GetAll(), code);
}

void WarmUpsRepository::BuyWarmUp(const ServerConexion::request::posts::ObjPostWarmUpsCreate& body,
                                  Action callBackOk) {
  BuyWarmUps::Instance().Buy(body, std::move(callBackOk));
}

void WarmUpsRepository::FinishAllCreatingWarmUps(Action callBackOk, Action callBackKo) {
  FinishWarmUpsCreating::Instance().FinishAllWarmUps(std::move(callBackOk), std::move(callBackKo));
}

std::vector<objects::ObjIntensifier> IntensifiersRepository::GetAll() {
  return ReadList(core::App::IntensifiersConfig, &WarmUpFilled::FillIntensifier);
}

std::vector<ObjWarmUp> IntensifiersRepository::GetAllBaseClass() {
  std::vector<ObjWarmUp> out;
  // Moving an intensifier into an ObjWarmUp keeps only the warm-up part, which lets the caller
  // treat both sorts of kind alike.
  for (auto& kind : GetAll()) out.push_back(std::move(kind));
  return out;
}

std::vector<ObjWarmUp> IntensifiersRepository::GetAllBaseClassAvailable() {
  auto kinds = GetAllBaseClass();
  SubtractReservations(kinds);
  return kinds;
}

std::int32_t IntensifiersRepository::TotalIntensifiersCount() {
  const std::int32_t level = CoachLevel();
  std::int32_t sum = 0;
  for (const auto& kind : GetAll()) {
    if (kind.WarmUpConfig.MinLevel <= level) sum += kind.WarmUpCumulative.Total;
  }
  return sum;
}

std::int32_t IntensifiersRepository::Count() {
  return SumOwned(GetAll());
}

bool IntensifiersRepository::IsCodeIntensifier(std::string_view code) {
  return HasCodeIgnoringCase(GetAll(), code);
}

void IntensifiersRepository::BuyIntensifier(
    const ServerConexion::request::posts::ObjPostBuyIntensifiers& post, Action callbackOk) {
  Post(configs::Urls::BuyIntensifiers(), post.GetWwwForm(),
       [callbackOk = std::move(callbackOk)](const Node&) {
         // The callback runs before the reload, so what it reads from the slot is not yet the
         // reloaded list.
         if (callbackOk) callbackOk();
         SlotReloaders::Reload("IntensifiersConfig");
       });
}

void BuyWarmUps::Buy(const ServerConexion::request::posts::ObjPostWarmUpsCreate& body,
                     Action callBackOk) {
  Post(configs::Urls::BuyWarmUp(), body.GetWwwForm(),
       [callBackOk = std::move(callBackOk)](const Node& answer) {
         Node kinds = JsonHelper::GetData(answer, "result");
         // Raising hands the answer to the failure handling; the slot keeps its list.
         if (!kinds || !kinds->IsArray())
           throw core::exceptions::MissingValueException("warm-up order answer without its list");
         // Stored before the callback runs, so a callback that calls GetAll already sees the new
         // list.
         core::App::WarmsUpConfig = kinds;
         if (callBackOk) callBackOk();
       });
}

// The failure callback goes to Post as it is, since Post tests it for null; the success callback
// is tested in the wrapper here.
void FinishWarmUpsCreating::FinishAllWarmUps(Action callBackOk, Action callBackKo) {
  ServerConexion::request::posts::ObjPostEndWarmUpsCreating body;
  Post(
      configs::Urls::WarmUpFinishAll(), body.GetWwwForm(),
      [callBackOk = std::move(callBackOk)](const Node&) {
        if (callBackOk) callBackOk();
      },
      std::move(callBackKo));
}

}  // namespace repositories::trainings
