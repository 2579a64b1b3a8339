#pragma once

#include "app_core/repository_base.h"

// The daily visit reward's state as the server keeps it (App::NewSession).
namespace repositories::recurrence {

class RecurrenceRepository : public RepositoryBase<RecurrenceRepository> {
 public:
  RecurrenceRepository() { DependsOn({"NewSession"}); }

  // False when the key is missing.
  bool IsRewardCollectedToday();
};

}  // namespace repositories::recurrence
