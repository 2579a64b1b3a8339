// The tutorial steps each club has recorded.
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
    (*entry)["step"] = *step;
    // Each scene records the step to open next, so the last one records stepsTotal + 1.
    (*entry)["done"] = *step > Member(*entry, "stepsTotal");
    c.Result("POST /v1/user/getTutorial") = status;
    return Ok(status);
  });
}

}  // namespace testserver::handlers
