#include "season/repositories/scheduler_repository.h"
#include "training/repositories/warm_ups_repository.h"

namespace {

using repositories::trainings::WarmUpReservations;
using repositories::trainings::objects::ObjWarmUpReserved;

// The warm-ups that the season's pending matches hold are not available to spend elsewhere.
[[maybe_unused]] const bool reservationsSet = [] {
  WarmUpReservations::SetSource([] {
    std::vector<ObjWarmUpReserved> held;
    for (const auto& w :
         repositories::scheduler::SchedulerRepository::Instance().GetMyPendingMatchesWarmUps()) {
      ObjWarmUpReserved r;
      r.Code = w.Code;
      r.Number = w.Number;
      held.push_back(std::move(r));
    }
    return held;
  });
  return true;
}();

}  // namespace
