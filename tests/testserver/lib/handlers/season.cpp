// The season calendar.
#include "handlers/handlers.h"

namespace testserver::handlers {

void Season(Routes& routes) {
  // The day schedule: every league match of one day, or the empty day.
  routes.Add("POST /v1/user/scheduler", [](Context& c) {
    std::string day = FormText(c.request.form, "date");
    Json matches = Json::array();
    for (const Json& m : c.Result("POST /v1/user/scheduler")) {
      if (!day.empty() && c.Resolve(m.value("date", "")).rfind(day, 0) == 0) matches.push_back(m);
    }
    if (!matches.empty()) return Ok(matches);
    return Ok(Json{{"date", day},
                   {"game_simulations_id", 0},
                   {"scheduler_central_id", 0},
                   {"home", ""},
                   {"home_score", 0},
                   {"home_users_team_id", 0},
                   {"away", ""},
                   {"away_score", 0},
                   {"away_users_team_id", 0},
                   {"gameOrderConfig", nullptr}});
  });
}

}  // namespace testserver::handlers
