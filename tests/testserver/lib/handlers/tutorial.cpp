// The tutorial steps each club has recorded.
#include <algorithm>

#include "handlers/handlers.h"

namespace testserver::handlers {

void Tutorial(Routes& routes) {
  routes.Add("POST /v1/user/tutorial", [](Context& c) {
    std::string type = FormText(c.request.form, "type");
    auto step = FormInt(c.request.form, "step");
    if (type.empty() || !step) return Reject(0, "A step needs a type and a number");
    Json& status = c.Result("GET /v1/user/tutorial");
    if (!status.is_object()) status = Json{{"tutorialByType", Json::array()}};
    Json* entry = FindByText(status["tutorialByType"], "type", type);
    if (!entry) {
      status["tutorialByType"].push_back(
          Json{{"type", type}, {"step", 0}, {"stepsTotal", *step}, {"done", false}});
      entry = &status["tutorialByType"].back();
    }
    // A screen shown again posts the step it is about to show, which can be below the one
    // recorded: the server keeps the furthest step, so progress never goes back.
    const long long stored = std::max(Member(*entry, "step"), *step);
    (*entry)["step"] = stored;
    // Each scene or bubble records the step to show next, so the last one records
    // stepsTotal + 1; as the step never goes back, neither does done.
    (*entry)["done"] = stored > Member(*entry, "stepsTotal");
    c.Result("POST /v1/user/getTutorial") = status;
    return Ok(status);
  });
}

}  // namespace testserver::handlers
