// The account's own calls: profile changes, deleting the account, acknowledgements.
#include "handlers/handlers.h"

namespace testserver::handlers {

// Two kinds of change run here: a profile edit with optional fields, and calls that are just
// acknowledged with an empty array and change nothing.
void Accounts(Routes& routes) {
  routes.Add("POST /v1/user/profile", [](Context& c) {
    std::string team_name = FormText(c.request.form, "teamName");
    std::string mail = FormText(c.request.form, "username");
    if (mail.empty()) mail = FormText(c.request.form, "email");
    // All clashes are looked for before the first write, so a refused request leaves the profile
    // untouched. The caller's own account is skipped, which lets the form repeat the present team
    // name or mail.
    for (const Account& other : c.Accounts()) {
      if (other.id == c.account.id) continue;
      if (!team_name.empty() && other.team_name == team_name) return Reject(21, "Team name exists");
      if (!mail.empty() && other.username == mail) return Reject(19, "Email or password not valid");
    }
    Json& team = c.Result("GET /v1/user/teamInfo");
    if (!team_name.empty() && team.is_object()) {
      team["teamName"] = team_name;
      c.RenameClub(team_name);
    }
    // An empty or missing field means "keep the old value", so a form with just a language changes
    // neither mail nor password.
    if (!mail.empty()) c.account.username = mail;
    std::string password = FormText(c.request.form, "password");
    if (!password.empty()) c.account.password = password;
    std::string language = FormText(c.request.form, "language");
    if (!language.empty()) c.account.language = language;
    return Ok(Json::array());
  });
  routes.Add("DELETE /v1/user/deleteAccount", [](Context& c) {
    c.DeleteAccount();
    return Ok(Json::array());
  });
  for (const char* ack : {"POST /v1/user/postRateApp", "POST /v1/google/signInUser"}) {
    routes.Add(ack, [](Context&) { return Ok(Json::array()); });
  }
}

}  // namespace testserver::handlers
