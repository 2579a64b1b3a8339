/*
 * Checks the form bodies that post objects build for the server. A test fills an object's fields,
 * calls GetWwwForm and compares the pairs, or their encoded text, with what the server is to
 * receive, order included. Optional, empty, inherited and nested list values are covered, and so
 * is ToString, whose printed text must leave secrets out. Nothing is sent over a network here.
 */
#include "challenges/server/posts.h"

#include <gtest/gtest.h>

#include "game_order/server/posts.h"
#include "market/server/posts.h"
#include "server/request/posts/posts.h"
#include "training/server/posts.h"

namespace posts = repositories::ServerConexion::request::posts;
using engine::net::Form;

namespace {

// Gives every field a distinct value, so a swapped key or shooter shows up in the comparison. It
// returns a fresh object on each call, which lets the tests build equal bodies independently.
posts::ObjPostSaveGameOrderForMatch MatchOrder() {
  posts::ObjPostSaveGameOrderForMatch body;
  body.SchedulerCentralId = 9001;
  body.TeamId = 101;
  body.Shooter1 = 11;
  body.Shooter2 = 12;
  body.Shooter3 = 13;
  body.Ofensive = "inside";
  body.Speed = "fast";
  body.Trap = "no";
  body.Presure = "high";
  // Each entry is index, key and value: {1, "position", "2"} leaves as player[1][position]=2.
  body.PlayerPosition = {{0, "position", "1"},
                         {0, "players_id", "2001"},
                         {1, "position", "2"},
                         {1, "players_id", "2002"}};
  return body;
}

}  // namespace

TEST(RequestBodies, GameOrderForMatchSendsOwnKeyThenBaseKeysThenTheList) {
  // The field names differ from the wire keys in places: Ofensive is sent as offensive, Presure as
  // pressure.
  const Form expected{{"scheduler_central_id", "9001"},
                      {"team_id", "101"},
                      {"shooter_1", "11"},
                      {"shooter_2", "12"},
                      {"shooter_3", "13"},
                      {"offensive", "inside"},
                      {"speed", "fast"},
                      {"trap", "no"},
                      {"pressure", "high"},
                      {"player[0][position]", "1"},
                      {"player[0][players_id]", "2001"},
                      {"player[1][position]", "2"},
                      {"player[1][players_id]", "2002"}};
  EXPECT_EQ(MatchOrder().GetWwwForm(), expected);
  // The brackets of the list keys are percent-encoded, [ as %5B and ] as %5D.
  EXPECT_EQ(MatchOrder().GetWwwForm().Encode(),
            "scheduler_central_id=9001&team_id=101&shooter_1=11&shooter_2=12&shooter_3=13&"
            "offensive=inside&"
            "speed=fast&trap=no&pressure=high&player%5B0%5D%5Bposition%5D=1&player%5B0%5D%"
            "5Bplayers_id%5D=2001&"
            "player%5B1%5D%5Bposition%5D=2&player%5B1%5D%5Bplayers_id%5D=2002");
}

TEST(RequestBodies, EqualBodiesGiveEqualBytes) {
  EXPECT_EQ(MatchOrder().GetWwwForm().Encode(), MatchOrder().GetWwwForm().Encode());
  // Two objects filled alike must encode alike; the fields left unset take part in the comparison
  // too.
  posts::ObjPostSignUp a, b;
  a.TeamName = b.TeamName = "Águilas Reales";  // UTF-8 goes out as its bytes, percent-encoded
  a.Password = b.Password = "s3cret";
  EXPECT_EQ(a.GetWwwForm().Encode(), b.GetWwwForm().Encode());
  // The accented capital becomes its two UTF-8 bytes, %C3%81, and the space becomes a plus sign,
  // as form encoding asks.
  EXPECT_NE(a.GetWwwForm().Encode().find("teamName=%C3%81guilas+Reales"), std::string::npos);
}

TEST(RequestBodies, ValuesAsTheServerReadsThem) {
  struct Case {
    const char* name;
    Form form;
    Form expected;
  };
  posts::ObjPostChallengeMatchConfig match;
  // The team is left unset on purpose: its key must still go out, with an empty value.
  match.Type = "BATTLE";
  posts::ObjPostSellPlayer sell;
  // The price stays unset and is sent as 0, not as empty text, unlike the optional fields.
  sell.PlayersId = -5;
  posts::ObjPostChallengeSimulation simulation;
  simulation.Type = "ONEPLAYER";
  // One list belongs to the simulation itself and one to its base, so the order of the two can be
  // checked below.
  simulation.WarmUp = {{0, "code", "rebSpecial"}, {0, "number", "2"}};
  simulation.PlayerPosition = {{0, "position", "1"}};
  const Case cases[] = {
      {"unset optionals go empty",
       posts::ObjPostNotificationsUnRead{}.GetWwwForm(),
       {{"limit", ""}, {"paginate", ""}}},
      {"type with no team", match.GetWwwForm(), {{"type", "BATTLE"}, {"teamId", ""}}},
      {"negative and zero", sell.GetWwwForm(), {{"players_id", "-5"}, {"price", "0"}}},
      {"empty list sends only keys",
       posts::ObjPostSaveGameOrder{}.GetWwwForm(),
       {{"team_id", "0"},
        {"shooter_1", "0"},
        {"shooter_2", "0"},
        {"shooter_3", "0"},
        {"offensive", ""},
        {"speed", ""},
        {"trap", ""},
        {"pressure", ""}}},
      {"subclass adds nothing",
       posts::ObjPostFinishImprovementLevel{}.GetWwwForm(),
       {{"upgradeLevel", ""}}},
  };
  // The case name is printed on a mismatch, since the loop shares one line for every row.
  for (const Case& c : cases) EXPECT_EQ(c.form, c.expected) << c.name;

  // Own keys, then every inherited key; then the own list, then the inherited one.
  const Form form = simulation.GetWwwForm();
  const auto& entries = form.Entries();
  // One own key, nine inherited ones, two warm-up entries and one player entry make 13. So index 0
  // is type, 1 to 9 are the inherited keys, 10 and 11 the warm-up and 12 the player.
  ASSERT_EQ(entries.size(), 1u + 9u + 2u + 1u);
  EXPECT_EQ(entries[0].first, "type");
  EXPECT_EQ(entries[1].first, "scheduler_central_id");
  EXPECT_EQ(entries[10].first, "warmUp[0][code]");
  EXPECT_EQ(entries[11].first, "warmUp[0][number]");
  EXPECT_EQ(entries[12].first, "player[0][position]");
}

TEST(RequestBodies, SecretsAreSentButNeverPrinted) {
  posts::ObjPostLogIn login;
  login.Username = "demo@hoopreign.test";
  login.Password = "hunter2";
  EXPECT_EQ(
      login.GetWwwForm(),
      (Form{{"username", "demo@hoopreign.test"}, {"password", "hunter2"}, {"facebookId", ""}}));
  const std::string printed = login.ToString();
  // Searches the whole printed text, so the password may not turn up under any label. The user
  // name must still be there.
  EXPECT_EQ(printed.find("hunter2"), std::string::npos) << printed;
  EXPECT_NE(printed.find("|-Username:demo@hoopreign.test"), std::string::npos) << printed;

  posts::ObjPostBuyGems gems;
  gems.PurchaseToken = "tok-123";
  EXPECT_EQ(gems.ToString().find("tok-123"), std::string::npos);
}
