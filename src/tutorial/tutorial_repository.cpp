/*
 * Reads tutorial progress out of the App::Tutorial slot and posts steps to the server. GetAll
 * parses the slot, GetByType searches the result, and the done and last-step queries rest on that.
 * A post's accepted answer overwrites the slot through RequestOk, so the next query sees the new
 * progress.
 */
#include "tutorial/tutorial_repository.h"

#include <optional>
#include <utility>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"

namespace repositories::tutorial {

using core::utilities::JsonHelper;
using engine::json::Node;

std::vector<ObjTutorialStatus> TutorialFiller::FillTypesStatuses(const Node& status) {
  // A null status, one that is no object and one without the key all fail the check below. An
  // empty array passes and gives an empty list.
  const Node list = status && status->IsObject() ? status->Get("tutorialByType") : Node{};
  if (!list || !list->IsArray())
    throw core::exceptions::InvalidConversionException("tutorial status without tutorialByType");
  std::vector<ObjTutorialStatus> out;
  for (const Node& entry : list->Elements()) {
    ObjTutorialStatus s;
    s.Type = JsonHelper::GetStrings(entry, "type", "");
    s.Step = JsonHelper::GetInt(entry, "step", 0);
    s.StepsTotal = JsonHelper::GetInt(entry, "stepsTotal", 0);
    s.Done = JsonHelper::GetBool(entry, "done", false);
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<ObjTutorialStatus> TutorialRepository::GetAll() const {
  return TutorialFiller::FillTypesStatuses(core::App::Tutorial);
}

ObjTutorialStatus TutorialRepository::GetByType(std::string_view type) const {
  // The list is this call's own and lives until the loop ends, so the match can be moved out of
  // it.
  for (ObjTutorialStatus& s : GetAll())
    if (s.Type == type) return std::move(s);
  throw core::exceptions::MissingValueException("no tutorial status of type " + std::string(type));
}

void TutorialRepository::PostStepToLoad(const ObjPostTutorialStep& body, Callback callback) {
  using ServerConexion::CustomServerData;
  auto call = ServerConexion::ServerDataRepository::Make<CustomServerData>();
  call->SetUrlName(configs::Urls::Tutorial());
  call->SetForm(body.GetWwwForm());
  // The callback travels with its own request, never through a shared field.
  call->SetRequestOk(
      [callback = std::move(callback)](const Node& answer) { RequestOk(answer, callback); });
  call->PostToServerGetJson(false);
}

void TutorialRepository::RequestOk(const Node& answer, const Callback& callback) {
  if (std::optional<std::string> refused =
          ServerConexion::ServerDataRepository::Refusal("Tutorial", answer))
    throw core::exceptions::InvalidConversionException("tutorial step answer: " + *refused);
  core::App::SetSlot("Tutorial", answer->Get("result"));
  // The slot is already written, so a callback that asks for progress reads the new status.
  // Calling an empty std::function would throw, hence the test.
  if (callback) callback();
}

// Only the missing type is caught. A status without its list raises InvalidConversionException,
// which still reaches the caller.
bool IsTutorialDoneOrUnlisted(std::string_view type, std::string_view who) {
  try {
    return TutorialRepository::Instance().IsTutorialDone(type);
  } catch (const core::exceptions::MissingValueException&) {
    engine::LogWarning(std::string(who) + ": the tutorial status lists no " + std::string(type) +
                       "; read as done");
    return true;
  }
}

}  // namespace repositories::tutorial
