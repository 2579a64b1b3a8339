#include "market/repositories/recurrence_repository.h"

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::recurrence {

bool RecurrenceRepository::IsRewardCollectedToday() {
  return core::utilities::JsonHelper::GetBool(core::App::NewSession, "isRewardCollectedToday",
                                              false);
}

}  // namespace repositories::recurrence
