#include "season/repositories/scheduler_repository.h"
#include "training/repositories/warm_ups_repository.h"

namespace core {
namespace {

using repositories::scheduler::SchedulerRepository;
using repositories::trainings::WarmUpReservations;
using repositories::trainings::objects::ObjWarmUpReserved;

// The units that the club's pending league matches already hold, out of what it owns.
[[maybe_unused]] const bool reservationsSet = [] {
  WarmUpReservations::SetSource([] {
    std::vector<ObjWarmUpReserved> reserved;
    for (const auto& held : SchedulerRepository::Instance().GetMyPendingMatchesWarmUps()) {
      ObjWarmUpReserved r;
      r.Code = held.Code;
      r.Number = held.Number;
      reserved.push_back(std::move(r));
    }
    return reserved;
  });
  return true;
}();

}  // namespace
}  // namespace core
