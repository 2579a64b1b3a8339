// The demo club answers every call the client's loaders and screens make, and its writes are read
// back. Driven through GameServer directly (no sockets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game_server.h"
#include "handlers/store.h"

namespace {

using nlohmann::json;
using testserver::GameServer;
using testserver::HttpRequest;

// GoogleTest builds a new fixture object for each test, so each one starts with a game freshly
// loaded from the fixture directory, and a purchase or a fired player in one test does not show up
// in the next. Within one test the game is shared, which is why the order of calls matters in the
// table-driven tests below.
class DemoClubTest : public ::testing::Test {
 protected:
  // The token is asked for in the body because it needs the game already loaded. A test that wants
  // another account overwrites the token later.
  DemoClubTest() : game_(HOOPREIGN_FIXTURE_DIR) {
    game_.SetBaseUrl("http://127.0.0.1:9");
    token_ = game_.IssueToken(game_.Demo().username);
  }

  // Builds the request by hand, hands it to the game and returns the whole parsed body, envelope
  // included, so callers pick out "result" or "error" themselves. The HTTP status is written only
  // when a pointer is given. A body that is not JSON makes the parse throw, which GoogleTest
  // reports as a failure of the running test.
  json Call(const std::string& method, const std::string& target, const std::string& form = "",
            int* status = nullptr) {
    HttpRequest request;
    request.method = method;
    // Without a question mark, find gives npos, the path is the whole target and the query stays
    // empty. With one, "/v1/gamification/newSession?version=1.0.0" splits into the path
    // "/v1/gamification/newSession" and the query "version=1.0.0".
    size_t q = target.find('?');
    request.path = target.substr(0, q);
    if (q != std::string::npos) request.query = target.substr(q + 1);
    request.params = testserver::ParseForm(request.query);
    // The token is read on each call, so assigning token_ changes who the following calls act for.
    request.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token_}};
    // The form goes in twice, parsed into fields and raw as the body. Values must be
    // percent-encoded by the caller, with a plus sign for a space.
    request.form = testserver::ParseForm(form);
    request.body = form;
    testserver::HttpReply reply = game_.Handle(request);
    if (status) *status = reply.status;
    return json::parse(reply.body);
  }

  GameServer game_;
  // Sent by Call as the bearer token. It starts as the demo account's and is replaced by tests
  // that act as the guest or as a newly signed-up account.
  std::string token_;
};

// Checks the files on disk without asking the server, so a broken fixture is reported by its path
// and not as a puzzling answer from some endpoint.
TEST_F(DemoClubTest, EveryFixtureIsAnEnvelope) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(HOOPREIGN_FIXTURE_DIR)) {
    // The accounts file lies in the same tree but is not held to the envelope shape of status and
    // result.
    if (entry.path().extension() != ".json" || entry.path().filename() == "accounts.json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text gives a discarded value, so the assertion below
    // can name the file.
    json body = json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(body.is_discarded()) << entry.path();
    EXPECT_EQ(body.value("status", false), true) << entry.path();
    EXPECT_TRUE(body.contains("result")) << entry.path();
    ++files;
  }
  // A wrong or empty directory would pass the loop without checking anything; this lower bound
  // makes that fail.
  EXPECT_GT(files, 60);
}

// Every loader of the client, and the ad-hoc reads of its screens, get a successful answer.
TEST_F(DemoClubTest, EveryLoaderAndReadIsServed) {
  // One row is one request, with any query string inside the target. The rows run in order against
  // one game, so a row that posts can change what later rows see; put a new row where its ids are
  // still valid.
  struct Case {
    const char *method, *target, *form;
  } cases[] = {
      {"GET", "/v1/network", ""},
      {"GET", "/v1/auth", ""},
      {"GET", "/v1/user/getAchievements", ""},
      {"GET", "/v1/user/getAchievementsDoneAndCollected", ""},
      {"GET", "/v1/user/challenge/getAlarmsConfig", ""},
      {"GET", "/v1/user/challenge/challengeAlarm", ""},
      {"POST", "/v1/analytics", "uuid=d&usersId=1&action=a&label=l&value=1"},
      {"GET", "/v1/user/challenge/battleHistory", ""},
      {"GET", "/v1/user/challenge/battleStatus", ""},
      {"GET", "/v1/user/challenge/battleUserRewardsConfig", ""},
      {"GET", "/v1/user/bestGameOrder", ""},
      {"GET", "/v1/user/challenge/multiPlayer/price", ""},
      {"GET", "/v1/user/challenge/history", ""},
      {"GET", "/v1/user/challenge/lives", ""},
      {"POST", "/v1/user/challenge/lives", "teamId=101"},
      {"GET", "/v1/user/challenge/onePlayer/levels", ""},
      {"GET", "/v1/user/conditionItems", ""},
      {"GET", "/v1/user/economy", ""},
      {"GET", "/v1/user/economy-collect", ""},
      {"GET", "/v1/user/allLevelsConfig", ""},
      {"GET", "/v1/user/level/refreshStatus", ""},
      {"GET", "/v1/user/gameOrderPositions", ""},
      {"POST", "/v1/user/getTutorial", "appVersion=1.0.0"},
      {"GET", "/v1/user/tutorial", ""},
      {"GET", "/v1/user/intensifiers/configs", ""},
      {"GET", "/v1/user/marketConfiguration", ""},
      {"GET", "/v1/user/myMatches", ""},
      {"GET", "/v1/gamification/newSession?version=1.0.0", ""},
      {"POST", "/v1/user/notifications", "limit=&paginate="},
      {"GET", "/v1/user/notificationsMarkOneAsRead/58", ""},
      {"POST", "/v1/pushNotifications/saveUserData", "pushlaneAppToken=t&pushlaneAppId=h"},
      {"GET", "/v1/user/rewards", ""},
      {"GET", "/v1/user/seasonPlayerStats", ""},
      {"GET", "/v1/user/roster", ""},
      {"GET", "/v1/user/schedulerInfo", ""},
      {"GET", "/v1/user/schedulerNextMatch", ""},
      {"POST", "/v1/user/seasonStats", "stat=ppp"},
      {"POST", "/v1/user/seasonStats", "stat=ast"},
      {"POST", "/v1/user/seasonStats", "stat=reb"},
      {"POST", "/v1/user/seasonStats", "stat=stl"},
      {"POST", "/v1/user/seasonStats", "stat=blk"},
      {"GET", "/v1/user/standingsHistory", ""},
      {"GET", "/v1/user/standing", ""},
      {"GET", "/v1/user/storeAllItems", ""},
      {"GET", "/v1/user/storeCoinsItems", ""},
      {"GET", "/v1/user/storeGemsOffers", ""},
      {"GET", "/v1/user/storeGemsItems", ""},
      {"GET", "/v1/user/storeInjuriesItems", ""},
      {"GET", "/v1/user/storeMoraleItems", ""},
      {"GET", "/v1/user/storeRestsItems", ""},
      {"GET", "/v1/user/tasksActive", ""},
      {"GET", "/v1/user/tasks/activeGroup", ""},
      {"POST", "/v1/user/tasks/activeGroup", "group=veteran"},
      {"POST", "/v1/user/tasks/discarded", "usersTasksId=7702"},
      {"GET", "/v1/user/transfersHistory", ""},
      {"GET", "/v1/user/teamInfo", ""},
      {"POST", "/v1/user/trainingsBlocks", "type=daily&training=technical"},
      {"GET", "/v1/user/settings/notifications", ""},
      {"GET", "/v1/user/rewards/video", ""},
      {"GET", "/v1/user/warmUp/creating", ""},
      {"GET", "/v1/user/warmUp/configs", ""},
      {"GET", "/v1/user/warmUp/userInfo", ""},
      {"POST", "/v1/user/getGameOrderForMatchPositions", "team_id=101&scheduler_central_id=9025"},
      {"POST", "/v1/user/gameSummary", "game_simulations_id=5001"},
      {"POST", "/v1/user/gameBoxScore", "game_simulations_id=5001"},
      {"POST", "/v1/player", "playersId=1003"},
      {"POST", "/v1/player", "playersId=3004"},
      {"POST", "/v1/player/career", "playersId=1003"},
      {"POST", "/v1/user/scheduler", "date=2000-01-01"},
      {"POST", "/v1/user/v2/challenge/configuration", "type=BATTLE&teamId="},
      {"POST", "/v1/user/v1/challenge/simulation", "type=BATTLE"},
      {"POST", "/v1/user/agencyPlayers", "type=sale"},
      {"POST", "/v1/user/agencyPlayers", "type=top"},
      {"GET", "/v1/user/buyingPlayers", ""},
      {"POST", "/v1/user/playersFaSearch", "is_c=&orderBy%5B0%5D%5Border%5D=general_rating"},
      {"POST", "/v1/user/agencyPlayerInfo", "transferId=7102"},
      {"POST", "/v1/user/similarPlayersBought", "playersId=1004"},
      {"POST", "/v1/user/noLevelGemsCost", "players_id=7002"},
      {"GET", "/v1/user/getPopUpToShow", ""},
  };
  for (const Case& c : cases) {
    int status = 0;
    json answer = Call(c.method, c.target, c.form, &status);
    // The start of the answer is printed with the failure, cut at 200 characters so a long list
    // does not flood the log.
    EXPECT_EQ(status, 200) << c.method << " " << c.target << " " << answer.dump().substr(0, 200);
    EXPECT_EQ(answer.value("status", false), true) << c.target;
    EXPECT_TRUE(answer.contains("result")) << c.target;
    // Compact JSON cannot hold two opening braces in a row outside a string, since an object
    // begins with a quoted key or closes at once. Finding the pair therefore means template text
    // was left in a value. Closing braces would not do, because nested objects end in a pair of
    // them.
    EXPECT_EQ(answer.dump().find("{{"), std::string::npos)
        << c.target << ": an unfilled placeholder";
  }
}

TEST_F(DemoClubTest, FixtureDatesAreRealDates) {
  json match = Call("GET", "/v1/user/myMatches")["result"][0];
  std::string date = match["date"];
  // Nineteen characters is a full date and time, "YYYY-MM-DD HH:MM:SS". The assertion stops the
  // test here because the substr calls below count on that length.
  ASSERT_EQ(date.size(), 19u);
  EXPECT_EQ(date.substr(10), " 20:00:00");
  json team = Call("GET", "/v1/user/teamInfo")["result"];
  // The creation date has no time part, so it is ten characters long.
  EXPECT_EQ(team["creationTeamDate"].get<std::string>().size(), 10u);
  // The day schedule finds the league's matches of that day.
  json day = Call("POST", "/v1/user/scheduler", "date=" + date.substr(0, 10))["result"];
  // Size would also count the keys of an object, so the result must first be known to be a list.
  ASSERT_TRUE(day.is_array());
  // The league has eight clubs, and a match day pairs them into four matches.
  EXPECT_EQ(day.size(), 4u);
}

// What a newcomer sees first must be possible: a box score adds up to its final score, the season
// lists its last match first, and a club has one name in every answer.
TEST_F(DemoClubTest, TheBoxScoresAddUpToTheirFinalScores) {
  std::vector<int> games;
  // The result is copied into a named value before the loop. Looping straight over
  // Call(...)["result"] would walk a reference into a temporary that may already be destroyed. The
  // other tests copy before looping for the same reason.
  const json season = Call("GET", "/v1/user/myMatches")["result"];
  for (const json& m : season)
    if (m["game_simulations_id"].get<int>() != 0) games.push_back(m["game_simulations_id"]);
  // A simulation id of 0 marks a match without a simulated game, so these six are the ones that
  // have a box score to check.
  ASSERT_EQ(games.size(), 6u);
  // These four ids are not taken from the season list, but the summary and the box score must
  // answer for them too.
  for (int extra : {5901, 5902, 5903, 5904}) games.push_back(extra);
  for (int game : games) {
    const std::string form = "game_simulations_id=" + std::to_string(game);
    const json summary = Call("POST", "/v1/user/gameSummary", form)["result"];
    const json box = Call("POST", "/v1/user/gameBoxScore", form)["result"];
    // Ties each list of player lines to the prefix of its team's fields in the summary: "local"
    // leads to "localScore" and "localTcPer", for example.
    for (const auto& [side, prefix] :
         {std::pair{"localPlayersStats", "local"}, std::pair{"visitorPlayersStats", "visitor"}}) {
      // The final score may come as text or as a number, and both forms are accepted here. The
      // team totals further down are compared directly and have to be numbers.
      const json& total = summary[std::string(prefix) + "Score"];
      const int expected =
          total.is_string() ? std::stoi(total.get<std::string>()) : total.get<int>();
      int points = 0, minutes = 0;
      std::map<std::string, int> sums;
      for (const json& line : box[side]) {
        for (const char* key : {"fgm", "fga", "fg3pm", "fg3pa", "ftm", "fta", "ast", "ofreb",
                                "defreb", "stl", "blk", "pf", "tov"})
          sums[key] += line[key].get<int>();
        for (const char* key : {"ppp", "mins", "fgm", "fga", "fg3pm", "fg3pa", "ftm", "fta", "reb",
                                "ast", "stl", "blk", "tov", "pf", "plusMinus", "fgper"}) {
          // get<int> would quietly cut a fraction such as 7.5 to 7, so the type is checked on its
          // own as well.
          EXPECT_TRUE(line[key].is_number_integer()) << game << " " << key << " " << line[key];
        }
        // Field goals made include the threes, so the threes are taken out before counting twos.
        // With 7 field goals, 2 of them threes, and 3 free throws, a line must show 2 x 5 + 3 x 2
        // + 3 = 19 points.
        EXPECT_EQ(line["ppp"].get<int>(), 2 * (line["fgm"].get<int>() - line["fg3pm"].get<int>()) +
                                              3 * line["fg3pm"].get<int>() + line["ftm"].get<int>())
            << game;
        EXPECT_LE(line["fgm"].get<int>(), line["fga"].get<int>()) << game;
        points += line["ppp"].get<int>();
        minutes += line["mins"].get<int>();
      }
      EXPECT_EQ(points, expected) << game << " " << side;
      // Five places on the court for 48 minutes make 240 player minutes a side. A fixture for a
      // game with overtime would need another figure here.
      EXPECT_EQ(minutes, 240) << game << " " << side;
      // The team totals are the sums of the lines, and the percentages are made of them.
      const auto per = [](int made, int tried) {
        // Gives a whole percentage with halves rounded away from zero: 1 of 8 is 12.5 and becomes
        // 13. No attempts gives 0 and avoids a division by zero. The factor 100.0 keeps the
        // division out of integer arithmetic.
        return tried != 0 ? static_cast<int>(std::lround(100.0 * made / tried)) : 0;
      };
      // Each name is the end of a summary field, joined to the side's prefix below. The sums must
      // be complete by now, so this has to stay after the loop over the lines.
      const std::pair<const char*, int> totals[] = {{"TcPer", per(sums["fgm"], sums["fga"])},
                                                    {"3PPer", per(sums["fg3pm"], sums["fg3pa"])},
                                                    {"FtPer", per(sums["ftm"], sums["fta"])},
                                                    {"Ast", sums["ast"]},
                                                    {"RebOf", sums["ofreb"]},
                                                    {"RebDef", sums["defreb"]},
                                                    {"Stl", sums["stl"]},
                                                    {"Blk", sums["blk"]},
                                                    {"Pf", sums["pf"]},
                                                    {"Tov", sums["tov"]}};
      for (const auto& [figure, sum] : totals)
        EXPECT_EQ(summary[std::string(prefix) + figure], sum) << game << " " << prefix << figure;
    }
  }
}

// Splits the season into pending and played matches in the order received, then checks the order
// of each half and how the two halves meet.
TEST_F(DemoClubTest, TheSeasonListsTheComingMatchesThenTheLastOneFirst) {
  const json matches = Call("GET", "/v1/user/myMatches")["result"];
  std::vector<std::string> pending, played;
  for (const json& m : matches) {
    // A match counts as played once either side has points, so a score of 0 to 0 means it is still
    // to come.
    const bool was_played = m["home_score"].get<int>() > 0 || m["away_score"].get<int>() > 0;
    // Every pending match comes before the first played one.
    if (!was_played) {
      EXPECT_TRUE(played.empty()) << m.dump();
    }
    (was_played ? played : pending).push_back(m["date"]);
  }
  // The two counts are assertions because front() is called on both lists below and must not meet
  // an empty one.
  ASSERT_EQ(played.size(), 6u);
  ASSERT_EQ(pending.size(), 8u);
  // Dates are compared as text. That gives time order because they have a fixed width and run from
  // the year down to the second.
  EXPECT_TRUE(std::is_sorted(pending.begin(), pending.end()));
  // Read from the back, the played dates must ascend, which means the list itself runs from the
  // newest to the oldest.
  EXPECT_TRUE(std::is_sorted(played.rbegin(), played.rend()));
  EXPECT_LT(played.front(), pending.front());
  const json next = Call("GET", "/v1/user/schedulerNextMatch")["result"];
  // The next-match answer and the season list must agree: the first pending match is the one to be
  // played next.
  EXPECT_EQ(next["scheduler_central_id"], matches[0]["scheduler_central_id"]);
  std::vector<std::string> opponent;
  for (const json& m : next["opponentLastSimulated"]) opponent.push_back(m["date"]);
  // The opponent's recent matches follow the same newest-first order. An empty list would pass.
  EXPECT_TRUE(std::is_sorted(opponent.rbegin(), opponent.rend()));
}

TEST_F(DemoClubTest, EveryAnswerNamesAClubOneWay) {
  // Walks the answers that name clubs under the current token and collects the set of names seen
  // for each team id. A club named consistently ends with a set of one; a second spelling anywhere
  // makes it two. It can be called again after a switch of account or a rename.
  const auto names = [this] {
    std::map<int, std::set<std::string>> seen;
    // Ids that are not integers and names that are not strings are skipped, so a null field adds
    // nothing to the map.
    const auto add = [&seen](const json& id, const json& name) {
      if (id.is_number_integer() && name.is_string())
        seen[id.get<int>()].insert(name.get<std::string>());
    };
    const json team = Call("GET", "/v1/user/teamInfo")["result"];
    add(team["teamId"], team["teamName"]);
    const json roster = Call("GET", "/v1/user/roster")["result"];
    for (const json& p : roster) add(p["team"]["teamId"], p["team"]["teamName"]);
    json matches = Call("GET", "/v1/user/myMatches")["result"];
    // The loop runs over a copy because its body appends the league's matches to the same list,
    // and growing an array while iterating over it would invalidate the iterators. The copy also
    // keeps the loop to the club's own matches, one schedule request for each.
    for (const json& mine : json(matches)) {
      const std::string day = mine["date"].get<std::string>().substr(0, 10);
      const json league = Call("POST", "/v1/user/scheduler", "date=" + day)["result"];
      for (const json& m : league) matches.push_back(m);
    }
    const json next = Call("GET", "/v1/user/schedulerNextMatch")["result"];
    // The next match joins the list so that its home and away names go through the same check as
    // the rest. Repeated matches do no harm, as the names are kept in sets.
    matches.push_back(next);
    for (const char* side : {"home_team_Info", "away_team_Info"})
      add(next[side]["teamId"], next[side]["teamName"]);
    for (const json& m : matches) {
      add(m["home_users_team_id"], m["home"]);
      add(m["away_users_team_id"], m["away"]);
      // The server keeps the summaries of the club's own games.
      if (m["game_simulations_id"].get<int>() == 0 ||
          (m["home_users_team_id"] != 101 && m["away_users_team_id"] != 101))
        continue;
      const json summary = Call("POST", "/v1/user/gameSummary",
                                "game_simulations_id=" + m["game_simulations_id"].dump())["result"];
      add(summary["localTeamId"], summary["localTeamName"]);
      add(summary["visitorTeamId"], summary["visitorTeamName"]);
    }
    const json standing = Call("GET", "/v1/user/standing")["result"];
    for (const json& row : standing) add(row["team_id"], row["teamName"]);
    return seen;
  };
  for (const std::string account :
       {"demo@hoopreign.example", "testdevice.invited@hoopreign.example"}) {
    // The token stays the guest's after the last round, and the checks below the loop depend on
    // that.
    token_ = game_.IssueToken(account);
    const auto seen = names();
    // All eight clubs of the league must turn up. Fewer would mean some answers were not really
    // compared, and more would mean a stray id.
    ASSERT_EQ(seen.size(), 8u) << account;
    for (const auto& [id, club] : seen) EXPECT_EQ(club.size(), 1u) << account << " team " << id;
  }
  // The guest's club carries its own name everywhere, and so does a renamed club.
  EXPECT_EQ(*names().at(101).begin(), "Guest Hoopers");
  Call("POST", "/v1/user/profile", "teamName=Renamed+Five");
  const auto renamed = names();
  // The exact set is compared, so one answer still giving the old name would fail even though the
  // new name is there as well.
  EXPECT_EQ(renamed.at(101), std::set<std::string>{"Renamed Five"});
}

// The client draws a skill as skill x 100 / (maxRating / 14) and the stars from the general rating:
// every player of every answer must sit on the market's scale, or a bar reads over 100 %.
TEST_F(DemoClubTest, EveryPlayerIsOnTheMarketScale) {
  namespace fs = std::filesystem;
  const json config = Call("GET", "/v1/user/marketConfiguration")["result"];
  const int min_rating = config["minRating"], max_rating = config["maxRating"];
  // Integer division drops the remainder, so 700 and 713 both give a full bar of 50.
  const int full_bar = max_rating / 14;
  int players = 0;
  // Holds the nodes still to visit as pointers into the parsed bodies. They are collected only
  // after all files are loaded, because adding to the vector of bodies can move its elements and
  // leave earlier pointers dangling.
  std::vector<const json*> todo;
  std::vector<json> bodies;
  for (const auto& entry : fs::recursive_directory_iterator(HOOPREIGN_FIXTURE_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // A file that does not parse becomes a discarded value and contributes no players here. Unlike
    // the envelope test, this one reads the accounts file too.
    bodies.push_back(json::parse(in, nullptr, false));
  }
  for (const json& body : bodies) todo.push_back(&body);
  // Visits each node of each file with an explicit stack, so players are found at whatever depth
  // they are nested.
  while (!todo.empty()) {
    const json& node = *todo.back();
    todo.pop_back();
    // A node counts as a player when it has both an id and a general rating. Objects that only
    // refer to a player by id are passed over.
    if (node.is_object() && node.contains("players_id") && node.contains("general")) {
      ++players;
      const int general = node["general"];
      EXPECT_GE(general, min_rating) << node["name"];
      EXPECT_LE(general, max_rating) << node["name"];
      // A skill missing from the node reads as 0 and passes; only values above the full bar fail.
      for (const char* skill : {"inside", "outside", "handle", "defense", "rebound", "potential"})
        EXPECT_LE(node.value(skill, 0), full_bar) << node["name"] << " " << skill;
    }
    // The test for a structured value also ends the walk. The JSON library iterates a plain number
    // or string as a single element, itself, so without this check such a node would be pushed
    // again endlessly.
    if (node.is_structured())
      for (const json& child : node) todo.push_back(&child);
  }
  // Shows that the walk did find players, since a renamed key would otherwise let the test pass
  // with none.
  EXPECT_GT(players, 96);
}

// The training office counts trainers and the agency scouts: one more a level, not thousands.
TEST_F(DemoClubTest, TrainersAndScoutsArePeopleCounted) {
  const json levels = Call("GET", "/v1/user/allLevelsConfig")["result"];
  for (const json& facility : levels) {
    // Only these two facilities count people. The capacity of the others follows its own scale and
    // is not compared with the level.
    if (facility["name"] != "coach" && facility["name"] != "fa") continue;
    for (const json& level : facility["status"])
      EXPECT_EQ(level["capacity"], level["level"]) << facility["name"];
  }
  // The configuration above lists what each level offers, while this is the club's own state. Both
  // must follow the same rule, so a level 3 office has a capacity of 3.
  const json mine = Call("GET", "/v1/user/level/refreshStatus")["result"];
  for (const char* code : {"coach", "fa"})
    EXPECT_EQ(mine[code]["capacity"], mine[code]["level"]) << code;
}

// Every offer's sku is a product of the store; an offer the store cannot sell is a test's own.
TEST_F(DemoClubTest, EveryOfferNamesAProductTheStoreSells) {
  // The set turns the store's list into a lookup, so the count for an offer's sku is either 0 or
  // 1.
  std::set<int> skus;
  const json items = Call("GET", "/v1/user/storeAllItems")["result"];
  for (const json& item : items) skus.insert(item["q7Sku"].get<int>());
  const json offers = Call("GET", "/v1/user/storeGemsOffers")["result"];
  for (const json& offer : offers)
    EXPECT_EQ(skus.count(offer["q7Sku"].get<int>()), 1u) << offer["code"];
}

// A listing's best bid is never below its asking price, and it ends when its card says it does.
TEST_F(DemoClubTest, AListingsBidAndEndAgreeWithItself) {
  int listings = 0;
  for (const char* type : {"sale", "top"}) {
    const json list = Call("POST", "/v1/user/agencyPlayers", std::string("type=") + type)["result"];
    for (const json& entry : list) {
      ++listings;
      const json& sale = entry["player"]["selling"];
      // An active offer of 0 means there is no bid yet, which is allowed below the asking price.
      // Only listings of type SALE are held to the rule.
      if (sale["transfer_list_type"] == "SALE" && sale["active_offer"].get<long long>() > 0) {
        EXPECT_GE(sale["active_offer"].get<long long>(), sale["initial_coins"].get<long long>())
            << entry["transfer_id"];
      }
      // The end of a listing is given twice, on the entry and inside the player's selling data,
      // and the two must be equal.
      EXPECT_EQ(entry["remainingTime"], sale["transfer_date_end"]) << entry["transfer_id"];
    }
  }
  // Both lists count towards this minimum, which keeps the test from passing on empty answers.
  EXPECT_GE(listings, 8);
}

// A task links to the screen of its own name, spelt as the client names its screens.
TEST_F(DemoClubTest, EveryTaskLinksToAScreenByItsName) {
  // Only these two codes have their exact screen checked. Other tasks need a link that is not
  // empty and starts with a lower-case letter.
  const std::map<std::string, std::string> screens{{"goTo_standing", "standing"},
                                                   {"goTo_teamCard", "team"}};
  const json tasks = Call("GET", "/v1/user/tasksActive")["result"];
  for (const json& task : tasks) {
    const std::string url = task["url"], code = task["code"];
    ASSERT_FALSE(url.empty()) << code;
    // islower is undefined for negative values, and a plain char can be negative, hence the cast.
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(url[0]))) << code << ": " << url;
    if (auto it = screens.find(code); it != screens.end()) {
      EXPECT_EQ(url, it->second) << code;
    }
  }
}

// A task whose reward is claimed is over: it leaves the active list, where it would read "Go 0/1".
TEST_F(DemoClubTest, AClaimedTaskLeavesTheActiveTasks) {
  // Asks the server again on each call, so the same lambda serves for the state before and after
  // the claim.
  auto active = [&] {
    std::set<int> ids;
    const json tasks = Call("GET", "/v1/user/tasksActive")["result"];
    for (const json& task : tasks) ids.insert(task["usersTasksId"].get<int>());
    return ids;
  };
  // The task has to be active beforehand, or its absence after the claim would prove nothing.
  ASSERT_EQ(active().count(7706), 1u);
  int status = 0;
  Call("POST", "/v1/user/rewards", "usersRewardsId=9901", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(active().count(7706), 0u);
  // Another task is still listed, so the claim removed one task and did not simply empty the list.
  EXPECT_EQ(active().count(7701), 1u);
}

// A write, then the read that shows it.
TEST_F(DemoClubTest, WritesAreReadBack) {
  // A row is a write, a read, and a JSON pointer into the read's result with the value expected
  // there. An empty pointer means the whole result. The rows share one game and build on each
  // other: the gem balance of 350 - 20 - 5 = 325 counts the purchases of both of the first two
  // rows. Pointers such as "/4" and "/7" are list positions, so a row that removes a player
  // belongs after them.
  struct Case {
    const char *method, *target, *form;
    const char *read_method, *read_target, *read_form, *pointer;
    json expected;
  } cases[] = {
      {"POST", "/v1/user/storeMoraleItems", "code=2", "GET", "/v1/user/conditionItems", "",
       "/morales/totalItems", 8},
      {"POST", "/v1/user/storeRestsItems", "code=1", "GET", "/v1/user/economy", "", "/bills",
       350 - 20 - 5},
      {"GET", "/v1/user/notificationsMarkOneAsRead/57", "", "POST", "/v1/user/notifications", "",
       "/0/id", 56},
      {"POST", "/v1/user/notificationsMarkAllAsRead", "limit=&paginate=", "POST",
       "/v1/user/notifications", "", "", json::array()},
      {"POST", "/v1/user/challenge/buyAlarm", "challengeAlarmConfigId=2", "GET",
       "/v1/user/challenge/challengeAlarm", "", "/remainingTime", 90 + 86400},
      {"POST", "/v1/user/tutorial", "step=7&type=HOME", "GET", "/v1/user/tutorial", "",
       "/tutorialByType/1/step", 7},
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=coach", "GET",
       "/v1/user/level/refreshStatus", "", "/coach/status", "IMPROVING"},
      {"POST", "/v1/user/settings/notifications", "code=playerRetired&type=push", "GET",
       "/v1/user/settings/notifications", "", "/2/notifActivated", true},
      {"POST", "/v1/user/sellPlayer", "players_id=1005&price=30000", "GET", "/v1/user/roster", "",
       "/4/selling/initial_coins", 30000},
      // Inside 49 and a gain of 7 stop at a full bar.
      {"POST", "/v1/user/trainings", "trainings_id=501&players_id=1008&type=coins", "GET",
       "/v1/user/roster", "", "/7/inside", 50},
      {"POST", "/v1/user/firePlayer", "players_id=1001", "GET", "/v1/user/gameOrderPositions", "",
       "/lineUp/players/0/playersId", 0},
      {"POST", "/v1/user/gameOrderForMatchPositions",
       "scheduler_central_id=9025&team_id=101&shooter_1=1002&shooter_2=0&shooter_3=0&offensive="
       "inside&speed=fast"
       "&trap=often&pressure=often",
       "POST", "/v1/user/getGameOrderForMatchPositions", "team_id=101&scheduler_central_id=9025",
       "/teamConfig/offensive", "inside"},
      {"POST", "/v1/user/profile",
       "teamName=Renamed+Five&username=demo%40hoopreign.example&password=&language=en", "GET",
       "/v1/user/teamInfo", "", "/teamName", "Renamed Five"},
      {"POST", "/v1/gamification/newSession", "none=", "GET",
       "/v1/gamification/newSession?version=1", "", "/isRewardCollectedToday", true},
      {"POST", "/v1/user/tasks/done", "usersTasksId=7702", "GET", "/v1/user/tasksActive", "",
       "/1/rewardToCollect/usersRewardsId", 16702},
  };
  for (const Case& c : cases) {
    int status = 0;
    json answer = Call(c.method, c.target, c.form, &status);
    // A failed write stops the test, because later rows depend on what earlier ones did and would
    // only add misleading failures.
    ASSERT_EQ(status, 200) << c.target << " " << answer.dump();
    json read = Call(c.read_method, c.read_target, c.read_form)["result"];
    // at() throws when the path does not exist, so a missing field cannot be mistaken for a null
    // value.
    EXPECT_EQ(read.at(json::json_pointer(c.pointer)), c.expected)
        << c.target << " then " << c.read_target;
  }
}

TEST_F(DemoClubTest, GameRulesRefuseWithTheirCodes) {
  // The code is the one expected in the error, and 0 stands for success. The order of the rows is
  // part of the test: an upgrade must first start before a second request for it is refused, and
  // the successful upgrades and gem purchases use up the balances that later rows need to be too
  // low. Moving or adding a row that spends something can change the outcome of those after it.
  struct Case {
    const char *method, *target, *form;
    int code;
  } cases[] = {
      {"POST", "/v1/user/consumePurchase", "productId=unknown", 1700001},
      {"POST", "/v1/player", "playersId=999999", 160008},
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=stadium", 130001},  // the others first
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=coach", 0},         // first one starts it
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=coach", 130003},
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=bank", 0},
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=marketing", 130003},  // the demo's runs
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=fa", 0},
      {"POST", "/v1/user/buyLevelUpgrade", "upgradeLevel=marketing", 0},     // 5 gems
      {"POST", "/v1/user/level-upgrade", "upgradeLevel=marketing", 140002},  // the coins went
      {"POST", "/v1/user/storeGemsItems", "productId=303", 0},               // 80 gems
      {"POST", "/v1/user/storeGemsItems", "productId=303", 0},
      {"POST", "/v1/user/storeGemsItems", "productId=303", 0},
      {"POST", "/v1/user/storeGemsItems", "productId=303", 0},
      {"POST", "/v1/user/storeGemsItems", "productId=303", 140003},  // 30 gems left
      {"POST", "/v1/user/sellPlayer", "players_id=1001&price=0", 150005},
      {"POST", "/v1/user/firePlayer", "players_id=1012", 1600027},  // on sale
      {"POST", "/v1/user/makeOffer", "transfer_id=7102&offer=1&buyNow=0&players_id=0", 1600017},
      {"POST", "/v1/user/noLevelGemsOffer", "transfer_id=1&offer=1&buyNow=0", 1600012},
      {"POST", "/v1/user/buyLevelUpgrade", "upgradeLevel=stadium", 130004},  // not upgrading
      {"POST", "/v1/user/warmUp/buy", "code=none&quantity=1", 1700001},
      {"POST", "/v1/user/intensifiers/buy", "code=none", 1700001},
      {"POST", "/v1/user/applyConditionsToPlayer", "playersId=999999", 1600009},
  };
  for (const Case& c : cases) {
    int status = 0;
    json answer = Call(c.method, c.target, c.form, &status);
    if (c.code == 0) {
      EXPECT_EQ(status, 200) << c.target << " " << answer.dump();
    } else {
      // A broken game rule is answered with status 400 and the particular reason travels in the
      // error's code. A missing code reads as -1, which no row expects.
      EXPECT_EQ(status, 400) << c.target;
      EXPECT_EQ(answer["error"].value("code", -1), c.code) << c.target << " " << answer.dump();
    }
  }
}

// A purchase token is credited once: the same hand-off again answers success and credits
// nothing. With the sandbox's record file set, only a token recorded there for the product counts.
TEST_F(DemoClubTest, AHandOffCreditsItsTokenOnceAndOnlyARecordedOne) {
  // Reads the balance from the server each time. The checks below compare it with the starting
  // value, so they do not depend on how many gems the demo club begins with.
  const auto gems = [this] { return Call("GET", "/v1/user/economy")["result"].value("bills", -1); };
  const int before = gems();
  const std::string form =
      "productId=2&orderId=o-1&type=inapp&packageName=p&purchaseTime=1&"
      "purchaseState=0&purchaseToken=tok-1&market=GOOGLE";
  int status = 0;
  Call("POST", "/v1/user/consumePurchase", form, &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(gems(), before + 240);
  // The form is the same down to the token. The answer is still a success, so a client that
  // repeats a hand-off after losing the reply is not shown an error, yet the balance stays at 240
  // above the start.
  Call("POST", "/v1/user/consumePurchase", form, &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(gems(), before + 240);
  const auto records = std::filesystem::temp_directory_path() / "demo_club_purchase_records.json";
  // The stream is a temporary and closes at the end of this statement, so the records are on disk
  // before the server is given the path.
  std::ofstream(records)
      << R"([{"productId": "1", "purchaseToken": "tok-2", "status": "pending"}])";
  testserver::SetSandboxPurchaseRecords(records.string());
  // Each form departs from the record in one way: a token that is not recorded, a token recorded
  // for another product, the wrong purchase type, and an empty token.
  for (const char* other : {"productId=1&purchaseToken=tok-3&type=inapp&market=GOOGLE",
                            "productId=2&purchaseToken=tok-2&type=inapp&market=GOOGLE",
                            "productId=1&purchaseToken=tok-2&type=subs&market=GOOGLE",
                            "productId=1&purchaseToken=&type=inapp&market=GOOGLE"}) {
    json answer = Call("POST", "/v1/user/consumePurchase", other, &status);
    EXPECT_EQ(status, 400) << other;
    EXPECT_EQ(answer["error"].value("code", -1), 1700002) << other;
  }
  // The recorded token was named in two refused attempts above and is still good, so a refusal
  // does not use it up. Product 1 adds 100 gems to the 240 from before, which makes 340.
  Call("POST", "/v1/user/consumePurchase",
       "productId=1&purchaseToken=tok-2&type=inapp&market=GOOGLE", &status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(gems(), before + 340);
  // The record path is set through a free function and not on the fixture's game, so a new fixture
  // does not reset it. It is cleared before the file is deleted, so that later tests in the same
  // process do not look for records in a file that is gone.
  testserver::SetSandboxPurchaseRecords("");
  std::filesystem::remove(records);
}

// Two features claiming one endpoint would silently lose one of the handlers.
TEST(GameServerRoutesTest, TwoHandlersForOneKeyAreRefused) {
  // The route table is tried on its own, with no game loaded. A key is the method, a space and the
  // path; exact keys and prefixes are added by separate calls, and a repeat must throw in both.
  GameServer::Routes routes;
  auto handler = [](GameServer::Context&) { return GameServer::Ok(json::array()); };
  routes.Add("POST /v1/user/x", handler);
  routes.AddPrefix("GET /v1/user/x/", handler);
  EXPECT_THROW(routes.Add("POST /v1/user/x", handler), std::logic_error);
  EXPECT_THROW(routes.AddPrefix("GET /v1/user/x/", handler), std::logic_error);
}

TEST_F(DemoClubTest, ADeletedAccountHasNoSessionAndNoLogIn) {
  const std::string guest = "testdevice.invited@hoopreign.example";
  // This token is issued before the deletion, so the request after it shows that a session already
  // open ends together with the account.
  token_ = game_.IssueToken(guest);
  int status = 0;
  Call("DELETE", "/v1/user/deleteAccount", "", &status);
  ASSERT_EQ(status, 200);
  Call("GET", "/v1/user/teamInfo", "", &status);
  EXPECT_EQ(status, 401);
  // Logging in again is refused as well: an account that no longer exists gets an empty token.
  EXPECT_EQ(game_.IssueToken(guest), "");
  token_ = game_.IssueToken(game_.Demo().username);  // the other accounts stay
  Call("GET", "/v1/user/teamInfo", "", &status);
  EXPECT_EQ(status, 200);
}

TEST_F(DemoClubTest, ANewAccountStartsTheSignUpTutorial) {
  // Built by hand because Call adds an Authorization header, and a newcomer has no token to send
  // yet.
  HttpRequest signup;
  signup.method = "POST";
  signup.path = "/v1/signup";
  signup.form =
      testserver::ParseForm("username=fresh%40x.test&password=p&password2=p&teamName=Fresh+Five");
  ASSERT_EQ(game_.Handle(signup).status, 200);
  token_ = game_.IssueToken("fresh@x.test");
  json all = Call("POST", "/v1/user/getTutorial", "appVersion=1")["result"]["tutorialByType"];
  // The tutorials come in a fixed order that the rest of this test relies on: the sign-up at 0,
  // then HOME, BATTLES and REGULARSEASON at 1 to 3.
  json tutorial = all[0];
  EXPECT_EQ(tutorial["type"], "SIGNUP");
  EXPECT_EQ(tutorial["done"], false);
  EXPECT_EQ(tutorial["step"], 1);
  // Each screen's tutorial waits at its first bubble, which the screen's first showing shows.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(all[i]["step"], 1) << all[i]["type"];
    EXPECT_EQ(all[i]["done"], false) << all[i]["type"];
  }
  EXPECT_EQ(Call("GET", "/v1/user/teamInfo")["result"]["teamName"], "Fresh Five");
  // Scene 14 records step 15: only then is the sign-up tutorial done.
  json after13 =
      Call("POST", "/v1/user/tutorial", "step=14&type=SIGNUP")["result"]["tutorialByType"][0];
  // Step 14 has been posted at this point and the tutorial must still be open.
  EXPECT_EQ(after13["done"], false);
  json after14 =
      Call("POST", "/v1/user/tutorial", "step=15&type=SIGNUP")["result"]["tutorialByType"][0];
  EXPECT_EQ(after14["done"], true);
  // The screen tutorials' totals, and a step posted below the recorded one keeps the recorded.
  json types = Call("POST", "/v1/user/tutorial", "step=2&type=HOME")["result"]["tutorialByType"];
  // The place in the list, the type and the number of steps are checked together, since the
  // client's screens each have a total of their own.
  for (auto [index, type, total] :
       {std::tuple{1, "HOME", 4}, {2, "BATTLES", 7}, {3, "REGULARSEASON", 8}}) {
    EXPECT_EQ(types[index]["type"], type);
    EXPECT_EQ(types[index]["stepsTotal"], total);
  }
  struct Post {
    const char* form;
    int step;
    bool done;
  };
  // The posts run in order on one account, with HOME already at step 2. The recorded step only
  // rises, and the tutorial is done once it passes the total of 4: step 4 is not yet done, posting
  // 1 leaves it at 4, step 5 finishes it, and posting 3 afterwards neither lowers the step nor
  // reopens it.
  for (const Post p : {Post{"step=4&type=HOME", 4, false},
                       {"step=1&type=HOME", 4, false},
                       {"step=5&type=HOME", 5, true},
                       {"step=3&type=HOME", 5, true}}) {
    // Adds the posted form to a failure message, as all four rounds share the same two checks.
    SCOPED_TRACE(p.form);
    json home = Call("POST", "/v1/user/tutorial", p.form)["result"]["tutorialByType"][1];
    EXPECT_EQ(home["step"], p.step);
    EXPECT_EQ(home["done"], p.done);
  }
}

}  // namespace
