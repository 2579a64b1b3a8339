#pragma once

#include <cstdint>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"

namespace repositories::conditionItems::objects {

// The club's stock of one kind of condition item.
class ObjCondition : public core::ObjBase {
 public:
  std::int32_t TotalItems = 0;
  OBJ_FIELDS(core::ObjBase, TotalItems)
};

}  // namespace repositories::conditionItems::objects

namespace repositories::conditionItems {

// The stocks of morale, rest and injury items (App::ConditionItems). The training feature
// completes it with the players' needs.
class ConditionItemsRepository : public RepositoryBase<ConditionItemsRepository> {
 public:
  ConditionItemsRepository() { DependsOn({"ConditionItems"}); }

  objects::ObjCondition GetMorale();
  objects::ObjCondition GetRests();
  objects::ObjCondition GetInjuries();
};

}  // namespace repositories::conditionItems
