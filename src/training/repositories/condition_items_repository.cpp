#include "training/repositories/condition_items_repository.h"

#include <string_view>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::conditionItems {
namespace {

objects::ObjCondition FillCondition(std::string_view kind) {
  using core::utilities::JsonHelper;
  objects::ObjCondition condition;
  condition.TotalItems =
      JsonHelper::GetInt(JsonHelper::GetData(core::App::ConditionItems, kind), "totalItems", 0);
  return condition;
}

}  // namespace

objects::ObjCondition ConditionItemsRepository::GetMorale() {
  return FillCondition("morales");
}
objects::ObjCondition ConditionItemsRepository::GetRests() {
  return FillCondition("rests");
}
objects::ObjCondition ConditionItemsRepository::GetInjuries() {
  return FillCondition("injuries");
}

}  // namespace repositories::conditionItems
