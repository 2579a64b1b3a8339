// Team data and player questions over the store's slots: chemistry, team rating, the rating at a
// slot, names, skills, efficiency, roster order and look-ups, team descriptions, dates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/utilities/date_helper.h"
#include "engine/json/json.h"
#include "game_order/repositories/game_order_repository.h"
#include "support/engine_test.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"

using repositories::gameOrder::objects::ObjLineUpPlayer;
using repositories::players::objects::ObjPlayer;
using repositories::team::PlayerRepository;
using repositories::team::Roster;
using repositories::team::TeamInfoFiller;
using repositories::team::TeamRepository;

namespace {

// The parts of a roster entry that these tests vary; everything else is fixed in PlayerJson. The
// name is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
struct P {
  int id;
  int general = 50;
  std::vector<int> positions = {0};
  int spirit = 0;
  std::string name = "Ann Lee";
};

// The three fg3 members and the positions are written for each player because the reader throws
// when they are missing. An empty `positions` gives "[]", which it accepts.
std::string PlayerJson(const P& p) {
  std::string positions;
  for (int x : p.positions) positions += (positions.empty() ? "" : ",") + std::to_string(x);
  return R"({"players_id": )" + std::to_string(p.id) + R"(, "name": ")" + p.name +
         R"(", "general": )" + std::to_string(p.general) + R"(, "team_spirit": )" +
         std::to_string(p.spirit) + R"(, "fg3pm": 1, "fg3pa": 3, "fg3pper": 33, "positions": [)" +
         positions + "]}";
}

engine::json::Node RosterJson(const std::vector<P>& players) {
  std::string text = "[";
  // The text starts as "[", so a size above 1 means an entry is already there and a comma is due.
  // With no players the result is "[]".
  for (const auto& p : players) text += (text.size() > 1 ? "," : "") + PlayerJson(p);
  return engine::json::ParseOrThrow(text + "]");
}

// A player made without JSON, for functions that need just the general rating and the positions.
// PlayerPositions is optional and must be created before its list can be set.
ObjPlayer Rated(int general, std::vector<int> positions) {
  ObjPlayer p;
  p.PlayerAbilities.General = general;
  p.PlayerPositions.emplace();
  p.PlayerPositions->Positions = std::move(positions);
  return p;
}

// A fixed offset of -18000 seconds whatever the instant, so the expected dates depend neither on
// the machine's own zone nor on daylight saving.
class MinusFive : public core::utilities::TimeZone {
 public:
  std::int64_t OffsetSecondsAt(std::int64_t) const override { return -5 * 3600; }
};

class TeamDataTest : public EngineTest {
 protected:
  // The App slots are static and outlive a test, so each test starts by writing its own values
  // over them. The cleaning comes before the writing.
  void SetUp() override {
    EngineTest::SetUp();
    core::Garbage::Clean();
    core::App::UserLanguage = "en";
    // The null average and the division sent as text are there on purpose: RosterOrderAndLookUps
    // expects them to read as 0 and "2". The creation date is the one checked in the last test.
    core::App::TeamInfo = engine::json::ParseOrThrow(
        R"({"teamName": "Reriv Hoopers", "teamId": 101, "teamRatingAvg": null,
            "userGeneralLevel": 5.0, "category": 3, "division": "2",
            "creationTeamDate": "2020-03-05"})");
    // Our own game order has five starters and no players. TeamDescriptions depends on that five
    // differing from the opponent's three.
    core::App::GameOrderConfig = engine::json::ParseOrThrow(
        R"({"lineUp": {"startersNum": 5, "startersPositions": 5, "benchNum": 5, "players": []},
            "teamConfig": {"shooter1PlayerId": 0, "shooter2PlayerId": 0, "shooter3PlayerId": 0,
                           "offensive": "", "speed": "", "trap": "", "pressure": ""}})");
  }
  void TearDown() override {
    // Takes away the zone that the last test installs. It is done here so that it happens even
    // when an ASSERT ends that test early.
    core::utilities::DateHelper::SetTimeZone(nullptr);
    core::Garbage::Clean();
    EngineTest::TearDown();
  }
};

// The numbers fit (spirit + 1) * 10 for each player, summed and divided by the number of ids,
// empty slots included. Spirit 9 and four empty slots: 100 / 5 = 20. Spirits 9, 9, 9, 5, 0: 370 /
// 5 = 74. With the last slot empty: 360 / 5 = 72, so a player of spirit 0 still adds 10. An empty
// list gives 0 instead of dividing by zero.
TEST_F(TeamDataTest, ChemistryDividesByEveryId) {
  core::App::Roster = RosterJson({{.id = 12, .spirit = 9},
                                  {.id = 13, .spirit = 0},
                                  {.id = 21, .spirit = 9},
                                  {.id = 22, .spirit = 9},
                                  {.id = 23, .spirit = 5}});
  struct Case {
    const char* name;
    std::vector<std::int32_t> ids;
    std::int32_t chemistry;
  } cases[] = {
      {"one player of spirit 9 and four empty slots", {12, 0, 0, 0, 0}, 20},
      {"one player of spirit 0", {13}, 10},
      {"spirits 9, 9, 9, 5, 0", {12, 21, 22, 23, 13}, 74},
      {"the same four, the fifth slot empty", {12, 21, 22, 23, 0}, 72},
      {"an empty list", {}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TeamRepository::Instance().CalcChemistryBetween(c.ids), c.chemistry) << c.name;
  }
}

// Unlike chemistry, the rating leaves empty slots out of the divisor. Five players: 80 + 80 + 56 +
// 80 + 20 = 316, and 316 / 5 is cut to 63. With slot 1 empty: 236 / 4 = 59.
TEST_F(TeamDataTest, TeamRatingAveragesTheOccupiedSlots) {
  // Ratings at their slots: 80 (natural), 80, 56 (just above a natural one), 80, 20 (far).
  core::App::Roster = RosterJson({{.id = 1, .general = 80, .positions = {0}},
                                  {.id = 2, .general = 80, .positions = {1}},
                                  {.id = 3, .general = 80, .positions = {1}},
                                  {.id = 4, .general = 80, .positions = {3}},
                                  {.id = 5, .general = 80, .positions = {0}}});
  // Id 0 marks an empty slot, as entry(1, 0) does below.
  auto entry = [](int slot, int id) {
    ObjLineUpPlayer e;
    e.Position = slot;
    e.PlayerId = id;
    return e;
  };
  auto& team = TeamRepository::Instance();
  EXPECT_EQ(
      team.CalcRatingBetween({entry(0, 1), entry(1, 2), entry(2, 3), entry(3, 4), entry(4, 5)}),
      63);
  EXPECT_EQ(
      team.CalcRatingBetween({entry(0, 1), entry(1, 0), entry(2, 3), entry(3, 4), entry(4, 5)}),
      (80 + 56 + 80 + 20) / 4);
  EXPECT_EQ(team.CalcRatingBetween({}), 0);
}

// Slots repeat in fives, so slot 6 asks for position 1. The rows show the full rating at a natural
// position, 70 percent one position above it (80 gives 56) and 25 percent elsewhere (80 gives 20).
// One below gets no milder treatment: position 1 at slot 0 gives 20. Fractions are cut, as 90 at
// slot 5 shows: 22.5 becomes 22.
TEST_F(TeamDataTest, RatingAtASlot) {
  struct Case {
    int general;
    std::vector<int> positions;
    int slot;
    int rating;
  } cases[] = {
      {80, {0}, 0, 80}, {80, {0}, 5, 80}, {80, {0}, 1, 56}, {80, {0}, 6, 56}, {80, {0}, 2, 20},
      {80, {0}, 3, 20}, {80, {0}, 4, 20}, {80, {0}, 7, 20}, {80, {0}, 8, 20}, {80, {0}, 9, 20},
      {80, {1}, 0, 20}, {90, {1}, 7, 63}, {90, {1}, 5, 22},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        PlayerRepository::GetPlayerRatingForThisPosition(Rated(c.general, c.positions), c.slot),
        c.rating)
        << "general " << c.general << " at slot " << c.slot;
  }
}

TEST_F(TeamDataTest, NamesSkillsAndEfficiency) {
  EXPECT_EQ(PlayerRepository::ShortName("Luka"), "Luka");
  // The second word is the one kept, not the last. A leading blank is skipped before the initial
  // is taken, and a name made of blanks alone comes back unchanged.
  EXPECT_EQ(PlayerRepository::ShortName("Luka Mateo Fischer"), "L. Mateo");
  EXPECT_EQ(PlayerRepository::ShortName(" Luka Fischer"), "L. Fischer");
  EXPECT_EQ(PlayerRepository::ShortName("   "), "   ");
  auto& team = TeamRepository::Instance();
  // The limit lies between these two: 12 characters are kept whole, and 13 are shortened to the
  // initial and the next word.
  EXPECT_EQ(team.GetShortTeamName("Reriv Hooper"), "Reriv Hooper");
  EXPECT_EQ(team.GetShortTeamName("Reriv Hoopers"), "R. Hoopers");

  repositories::players::objects::ObjPlayerAbilities fifty;
  // With all six skills equal, the result shows nothing but the tie rule: the skill listed later
  // comes first, so the order is the reverse of inside, outside, handle, defense, rebound,
  // potential.
  fifty.Inside = fifty.Outside = fifty.Handle = fifty.Defense = fifty.Rebound = fifty.Potential =
      50;
  std::vector<std::string> order;
  for (const auto& [key, value] : PlayerRepository::GetPlayerSkillsOrdered(fifty))
    order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"potential", "rebound", "defense", "handle", "outside",
                                             "inside"}));

  ObjPlayer shooter;
  shooter.PlayerStats.Fg3Pm = 3;
  shooter.PlayerStats.Fg3Pa = 9;
  // 3 of 9 is 33.3 percent, and the expected figure is that divided by 0.55: 33.33 / 0.55 = 60.6.
  EXPECT_NEAR(PlayerRepository::Efficiency3PShoot(shooter), 60.6f, 0.05f);
  shooter.PlayerStats.Fg3Pm = 0;
  shooter.PlayerStats.Fg3Pa = 0;
  // No attempts must give 0 rather than a division by zero.
  EXPECT_EQ(PlayerRepository::Efficiency3PShoot(shooter), 0.0f);
}

TEST_F(TeamDataTest, RosterOrderAndLookUps) {
  core::App::Roster = engine::json::ParseOrThrow(
      "[" + PlayerJson({.id = 1, .general = 70}) + "," + PlayerJson({.id = 2, .general = 90}) +
      "," + PlayerJson({.id = 3, .general = 70}) + "," +
      // Listed twice: the later entry is the one read; the id also arrives as text.
      R"({"players_id": "2", "name": "Later Entry", "general": 91, "fg3pm": 1, "fg3pa": 2, "fg3pper": 50,
          "positions": [1]}])");
  auto ids = [](const std::vector<std::pair<std::int32_t, std::int32_t>>& rated) {
    std::vector<std::int32_t> out;
    for (const auto& [id, rating] : rated) out.push_back(id);
    return out;
  };
  auto& team = TeamRepository::Instance();
  // The order text is case-sensitive: "asc" gives the highest rating first, while "ASC" gives the
  // lowest first. Players 1 and 3, both rated 70, keep their roster order either way. The doubled
  // id 2 stays in the list twice.
  EXPECT_EQ(ids(team.GetPlayersOrderedByRating("asc")), (std::vector<std::int32_t>{2, 2, 1, 3}));
  EXPECT_EQ(ids(team.GetPlayersOrderedByRating("ASC")), (std::vector<std::int32_t>{1, 3, 2, 2}));
  // A look-up by id, unlike the ordered list, settles on one entry: the later one, although its id
  // came as text.
  const auto twice = PlayerRepository::Instance().GetPlayer(2, false);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->PlayerCharacteristics.Name, "Later Entry");
  EXPECT_EQ(twice->PlayerCharacteristics.Positions, "SG");

  const auto best = TeamRepository::GetBestPlayer(team.GetRoster());
  ASSERT_TRUE(best);
  EXPECT_EQ(best->PlayerCharacteristics.Name, "Later Entry");
  // No players gives an empty optional, so callers must test the result before using it.
  EXPECT_FALSE(TeamRepository::GetBestPlayer({}));
  EXPECT_EQ(team.GetTeamRatingAverage(), 0);  // null reads 0
  EXPECT_EQ(team.GetTeamDivision(), "2");
}

// Reads another team's description, once with a null roster and once with an empty one, and checks
// that reading it also changes which game order is current.
TEST_F(TeamDataTest, TeamDescriptions) {
  // Our own roster holds a player who isn't in the opponent's line-up. The empty Reserve below
  // shows that he isn't taken for one of theirs.
  core::App::Roster = RosterJson({{.id = 1001}});
  // Left open after "roster": on purpose; each use adds the roster value and the closing brace.
  const std::string description = R"({"usersId": 7, "teamId": 104, "teamName": "Rivals",
      "category": 2, "division": 3, "userGeneralLevel": 4.5, "teamRatingAvg": 70,
      "lineUp": {"startersNum": 3, "startersPositions": 5, "benchNum": 5,
                 "players": [{"position": 0, "playersId": 4001}]},
      "teamConfig": {"shooter1PlayerId": 4001, "shooter2PlayerId": null, "shooter3PlayerId": 0,
                     "offensive": "OUTSIDE", "speed": "fast", "trap": null, "pressure": 2},
      "lineUpAvgStats": {"ppp": 88.5, "generalStats": {"stamina": 61, "ofReb": 40}},
      "roster": )";
  const auto none = TeamInfoFiller::FillData(engine::json::ParseOrThrow(description + "null}"));
  EXPECT_FALSE(none.Roster.has_value());
  EXPECT_EQ(none.Division, 3);
  EXPECT_TRUE(none.ObjGameOrder.Reserve.empty());
  // The tactics are brought to one form on reading: text is put in lower case, null becomes empty
  // text and the number 2 becomes "2".
  EXPECT_EQ(none.ObjGameOrder.Tactics.Offensive, "outside");
  EXPECT_EQ(none.ObjGameOrder.Tactics.Trap, "");
  EXPECT_EQ(none.ObjGameOrder.Tactics.Pressure, "2");
  EXPECT_FLOAT_EQ(none.LineUpAvgStats.Ppp, 88.5f);
  EXPECT_EQ(none.LineUpAvgStats.Fgm, 0.0f);
  EXPECT_EQ(none.GeneralStats.Stamina, 61);
  EXPECT_EQ(none.GeneralStats.OfReb, 40);
  EXPECT_EQ(none.GeneralStats.Pf, 0);
  // The opponent's game order stays current: its startersNum is 3.
  auto& orders = repositories::gameOrder::GameOrderRepository::Instance();
  // With three starters the court is slots 0 to 2, so slot 3 is off it. Reading our own order
  // again brings back five starters, and the same question then gives true.
  EXPECT_FALSE(orders.IsOnCourt(3));
  // Called for its side effect, making our own game order the current one again; the result isn't
  // needed.
  orders.GetGameOrder();
  EXPECT_TRUE(orders.IsOnCourt(3));

  const auto empty = TeamInfoFiller::FillData(engine::json::ParseOrThrow(description + "[]}"));
  // An empty list is a known roster without players, while null means no roster was given. The
  // optional keeps the two apart.
  ASSERT_TRUE(empty.Roster.has_value());
  EXPECT_TRUE(empty.Roster->empty());
  // The line-up and configuration objects are there but lack their members, and that throws rather
  // than reading as defaults.
  EXPECT_THROW(TeamInfoFiller::FillData(engine::json::ParseOrThrow(
                   R"({"lineUp": {"players": []}, "teamConfig": {}, "roster": null})")),
               std::exception);
}

// "2020-03-05" is taken as 00:00 UTC. Five hours less is 19:00 on 4 March, so the local day
// differs from the one sent.
TEST_F(TeamDataTest, CreationDateIsMidnightUtcInLocalTime) {
  core::utilities::DateHelper::SetTimeZone(std::make_shared<MinusFive>());
  const auto date = TeamRepository::Instance().GetTeamCreationDate();
  EXPECT_EQ(date.Year(), 2020);
  EXPECT_EQ(date.Month(), 3);
  EXPECT_EQ(date.Day(), 4);
  EXPECT_EQ(date.Hour(), 19);

  using repositories::team::TeamHistory;
  // 02:00 UTC on the 5th is 21:00 on the 4th in this zone. The transfer below, at 12:00 UTC,
  // becomes 07:00 and keeps its day.
  EXPECT_EQ(TeamHistory::GetBoughtDate(
                engine::json::ParseOrThrow(R"({"updated_at": "2020-03-05 02:00:00"})")),
            "March 04 2020");
  const auto transfer = TeamHistory::GetPlayersTransfers(engine::json::ParseOrThrow(
      R"({"transfer_id": 6001, "coins": 28000, "transfer_type": "SELL",
          "offers": {"updated_at": "2020-03-06 12:00:00"}, "player": )" +
      PlayerJson({.id = 7, .general = 77}) + "}"));
  EXPECT_EQ(transfer.Price, "28000");
  EXPECT_EQ(transfer.Rating, 77);
  EXPECT_EQ(transfer.TransferDate, "March 06 2020");
  // The price sent as text is kept as it came.
  EXPECT_EQ(TeamHistory::GetPlayersTransfers(
                engine::json::ParseOrThrow(
                    R"({"transfer_id": 6002, "coins": "35.000", "transfer_type": "BUY",
                        "offers": {"updated_at": "2020-03-06 12:00:00"}, "player": )" +
                    PlayerJson({.id = 8}) + "}"))
                .Price,
            "35.000");
  // A transfer with an id and a player but no coins, type or offers is refused with an exception,
  // not filled with defaults.
  EXPECT_THROW(TeamHistory::GetPlayersTransfers(engine::json::ParseOrThrow(
                   R"({"transfer_id": 1, "player": )" + PlayerJson({.id = 7}) + "}")),
               std::exception);
}

}  // namespace
