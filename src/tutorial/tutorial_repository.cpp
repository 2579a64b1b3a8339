#include "tutorial/tutorial_repository.h"

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"

namespace repositories::tutorial {

std::vector<ObjTutorialStatus> TutorialRepository::GetAll() const {
  using core::utilities::JsonHelper;
  std::vector<ObjTutorialStatus> out;
  const engine::json::Node& slot = core::App::Tutorial;
  engine::json::Node list = slot && slot->IsObject() ? slot->Get("tutorialByType") : nullptr;
  if (!list || !list->IsArray()) return out;
  for (const engine::json::Node& entry : list->Elements()) {
    if (!entry || !entry->IsObject()) continue;
    ObjTutorialStatus s;
    s.Type = JsonHelper::GetStrings(entry, "type", "");
    s.Step = JsonHelper::GetInt(entry, "step", 0);
    s.StepsTotal = JsonHelper::GetInt(entry, "stepsTotal", 0);
    s.Done = JsonHelper::GetBool(entry, "done", false);
    out.push_back(std::move(s));
  }
  return out;
}

ObjTutorialStatus TutorialRepository::GetByType(std::string_view type) const {
  for (ObjTutorialStatus& s : GetAll())
    if (s.Type == type) return s;
  throw core::exceptions::MissingValueException("no tutorial status of type " + std::string(type));
}

}  // namespace repositories::tutorial
