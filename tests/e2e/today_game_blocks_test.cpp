// The today-game blocks against the test server: the next-match block, the result of today's
// match and of the last played one (with its review fetched by game id), the end-of-season
// notice, and both blocks on the home screen in English and Spanish.
#include "season/home/today_game_blocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/platform/culture.h"
#include "engine/time/time.h"
#include "engine/ui/factory.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game_order/views/game_order.h"
#include "season/home/home.h"
#include "season/review/match_review_filler.h"
#include "support/client_road_fixture.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/ui_links.h"

namespace {

using core::links::Translate;
using Views::home::HomeLastGameSimulatedResult;
using Views::home::HomeNextGame;
using Views::home::HomeTodayGameResult;

// Endpoint the review asks for a game's summary; SummariesAsked filters the request log by it.
constexpr const char* kSummary = "/v1/user/gameSummary";

engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

// Boots the client against the test server, builds one block at a time on a bare host and reads
// the result back by object name. Host and Build hang their objects under the current scene view,
// so a test calls BootToHome before either of them.
class TodayGameBlocksTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    // The server's dates are relative to its start on the real clock.
    engine::Time::SetWall(engine::WallTime{std::chrono::system_clock::now(), 0});
    // Runs after the wall clock is set, so that the boot already works with the date the server
    // counts from.
    PrepareBoot();
  }
  void TearDown() override {
    // Language and culture are static and outlive a test. Resetting them here rather than at the
    // end of a test body also covers a Spanish test that stops at a failed ASSERT.
    core::App::UserLanguage = "en";
    engine::platform::Culture::SetCurrent(engine::platform::Culture::EnUs());
    ClientRoadTest::TearDown();
  }
  // Where a home card would hold the blocks: between the header and the footer.
  engine::Object* Host() {
    engine::Object* host =
        engine::CreateUiObject("TodayGames", core::SceneHelper::GetCurrentSceneView());
    engine::RectTransform rt = engine::RectTransform::Of(*host);
    rt.Stretch();
    // On a stretched rect the offsets are insets from the parent's edges: 330 units are left free
    // at the top and 200 at the bottom.
    rt.SetOffsetMax({0, -330});
    rt.SetOffsetMin({0, 200});
    host->AddBehaviour<engine::Image>()->color = engine::Color::Rgba8(0xF4, 0xF1, 0xEA);
    auto* list = host->AddBehaviour<engine::VerticalLayoutGroup>();
    list->spacing = 30;
    list->padding = {40, 40, 20, 0};
    list->childForceExpandHeight = false;
    return host;
  }
  // A block of that kind built under a new host, its requests (and only its) in the log.
  template <typename Block>
  Block* Build() {
    engine::Object* host = Host();
    auto* block = host->AddBehaviour<Block>();
    // Cleared once the host and the behaviour exist but before SetBlock, so the boot's own traffic
    // cannot be taken for a request of the block. The block lives on the host, so destroying the
    // host ends the returned pointer too.
    server_.ClearRequests();
    block->SetBlock(host);
    Settle();
    return block;
  }
  std::string Read(engine::Object* block, const char* name) const {
    engine::Object* o = block->FindDeepChild(name);
    auto* label = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "<none>";
  }
  static engine::Color ColourOf(engine::Object* block, const char* name) {
    return block->FindDeepChild(name)->GetBehaviour<engine::Label>()->color;
  }
  static std::string Sprite(engine::Object* block, const char* name) {
    return block->FindDeepChild(name)->GetBehaviour<engine::Image>()->sprite;
  }
  // Returns the review's lines in child order, so lines[0] is the first one. Children with another
  // name are skipped, and of each line the first label is read.
  static std::vector<std::string> Review(engine::Object* block) {
    std::vector<std::string> lines;
    engine::Object* content = block->FindDeepChild("ReviewInfo");
    for (int i = 0; i < content->ChildCount(); ++i)
      if (content->GetChild(i)->Name() == "TextReview")
        lines.push_back(content->GetChild(i)->GetBehavioursInChildren<engine::Label>()[0]->Text());
    return lines;
  }
  // Goes through the repository, so the expected name follows whichever club was booted instead of
  // a literal.
  static std::string ClubShortName() {
    auto& team = repositories::team::TeamRepository::Instance();
    return team.GetShortTeamName(team.GetTeamName());
  }
  // Keeps the order of the log and any repeats, so comparing with a one-element vector proves both
  // which game was asked for and that it was asked for once.
  std::vector<std::string> SummariesAsked() const {
    std::vector<std::string> ids;
    for (const auto& r : RequestsTo(kSummary))
      for (const auto& [key, value] : r.form)
        if (key == "game_simulations_id") ids.push_back(value);
    return ids;
  }
};

TEST_F(TodayGameBlocksTest, TheNextMatchBlockShowsTheNextMatchAndLeadsToItsLineUp) {
  BootToHome();
  // This flag is static and may hold a value from earlier. Starting from false means that the true
  // expected further down has to come from building the block.
  Views::gameOrder::GameOrderForMatch::IsGameOrderSet = false;
  auto* next = Build<HomeNextGame>();
  engine::Object* host = &next->GetObject();
  engine::Object* block = next->PrefabGame.Get();
  ASSERT_NE(block, nullptr) << ui.Dump();
  EXPECT_EQ(block->Name(), "HomeNextGameAdvanced");
  EXPECT_EQ(host->GetChild(0), block);
  // Match 9025: the club at home against Harbor Herons, its game order saved.
  EXPECT_EQ(Read(block, "ResultText"), Translate("nextMatch", true));
  EXPECT_EQ(Read(block, "DateText"), next->TodayGame->DateText);
  EXPECT_EQ(Read(block, "HomeTeamNameText"), ClubShortName());
  EXPECT_EQ(Read(block, "AwayTeamNameText"), "H. Herons");
  // White marks the user's club and black the opponent, whichever side they play on; the
  // last-result test has the club away and the colours the other way round.
  EXPECT_EQ(ColourOf(block, "HomeTeamNameText"), Colour(configs::Colors::White));
  EXPECT_EQ(ColourOf(block, "AwayTeamNameText"), Colour(configs::Colors::Black));
  EXPECT_EQ(Read(block, "HomeStandingPosText"), "( 3 pos. )");
  EXPECT_EQ(Read(block, "PreparationText"), Translate("preparationLevel", true));
  EXPECT_EQ(Sprite(block, "LocalBadge"), "Images/home/Local Badge");
  EXPECT_EQ(Sprite(block, "VisitorBadge"), "Images/home/Visitor Badge");
  auto* lineUp = block->GetBehaviour<redirects::regularSeason::GoGameOrderRegSeason>();
  ASSERT_NE(lineUp, nullptr);
  EXPECT_EQ(lineUp->SchedulerCentralId, 9025);
  EXPECT_TRUE(lineUp->IsGameOrderSet);
  EXPECT_TRUE(Views::gameOrder::GameOrderForMatch::IsGameOrderSet);
  // The bar shows the home card's preparation figure (trained today, the game order set), out
  // of 100.
  auto* card =
      core::SceneHelper::GetCurrentSceneView()->GetBehaviour<Views::home::LoadHomeNextGame>();
  ASSERT_NE(card, nullptr);
  const int percent = card->ProgressStatus();
  // The lower bound keeps the comparison below meaningful: a card and a bar that both stayed at 0
  // would agree as well.
  EXPECT_GE(percent, 51);
  EXPECT_EQ(Read(block, "PreparationBar/PercentText"), std::to_string(percent) + "%");

  // A reload fills the same block again.
  next->ReloadBlock();
  EXPECT_EQ(next->PrefabGame.Get(), block);
  // A reload that built a new block beside the old one would leave two children here.
  EXPECT_EQ(host->ChildCount(), 1);
}

TEST_F(TodayGameBlocksTest, WithTheSeasonOverTheNextMatchBlockIsTheEndOfSeasonNotice) {
  // A successful answer with an empty result object means that no match is left. It is set before
  // the boot so that whatever the boot loads already gets it.
  server_.SetOverride("GET", "/v1/user/schedulerNextMatch",
                      {.body = R"({"status": true, "result": {}})"});
  BootToHome();
  auto* next = Build<HomeNextGame>();
  engine::Object* host = &next->GetObject();
  engine::Object* notice = next->PrefabGame.Get();
  ASSERT_NE(notice, nullptr) << ui.Dump();
  EXPECT_EQ(notice->Name(), "HomeNoMatchesEndSeason");
  EXPECT_EQ(host->GetChild(0), notice);
  EXPECT_EQ(Read(notice, "HomeTeamNameText"),
            repositories::team::TeamRepository::Instance().GetTeamName());
  EXPECT_EQ(Read(notice, "NoMatchesEndSeasonText"), Translate("endOfSeasonDescription", true));
  // The notice takes the place of the match block; it is not laid over it.
  EXPECT_EQ(host->FindDeepChild("HomeNextGameAdvanced"), nullptr);
  ASSERT_TRUE(UiDriver::Screenshot("home_next_game_season_over_en.png"));
  // Removes the English host at once, so that the Spanish block is alone in the view and in its
  // screenshot. The pointers next and notice must not be used after this.
  engine::DestroyImmediate(host);
  core::App::UserLanguage = "es";
  auto* spanish = Build<HomeNextGame>();
  ASSERT_NE(spanish->PrefabGame.Get(), nullptr);
  EXPECT_EQ(Read(spanish->PrefabGame.Get(), "NoMatchesEndSeasonText"),
            Translate("endOfSeasonDescription", true));
  ASSERT_TRUE(UiDriver::Screenshot("home_next_game_season_over_es.png"));
}

TEST_F(TodayGameBlocksTest, TodaysResultShowsTheScoreTheReviewAndTheBoxScoreButton) {
  // Game 5001 (the club won 101 to 100) as played today.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char date[32];
  // The date is written in UTC. The format yields 19 characters for a four-digit year, which with
  // the terminating null fits the 32 bytes.
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", std::gmtime(&now));
  // Must be in place before the boot, which loads the matches. In this answer 101 is both the
  // club's team id and its score.
  server_.SetOverride("GET", "/v1/user/myMatches",
                      {.body = std::string(R"({"status": true, "result": [{"date": ")") + date +
                               R"(", "game_simulations_id": 5001, "scheduler_central_id": 9001,
               "home": "Reriv Hoopers", "home_score": 101, "home_users_team_id": 101,
               "away": "Metro Meteors", "away_score": 100, "away_users_team_id": 108,
               "gameOrderConfig": {"isGameOrderSet": false, "warmUps": []}}]})"});
  BootToHome();
  auto* today = Build<HomeTodayGameResult>();
  engine::Object* block = today->PrefabGame.Get();
  ASSERT_NE(block, nullptr) << ui.Dump();
  EXPECT_EQ(block->Name(), "HomeGameResultAdvanced");
  EXPECT_EQ(Read(block, "ResultText"), Translate("gameScore", true));
  EXPECT_EQ(Read(block, "HomeScore"), "101");
  EXPECT_EQ(Read(block, "AwayScore"), "100");
  // The colour tells the outcome for the club and covers the whole score line: the opponent's 100
  // turns green along with the club's 101.
  for (const char* won : {"HomeScore", "AwayScore", "@Text"})
    EXPECT_EQ(ColourOf(block, won), Colour(configs::Colors::GreenBtn)) << won;
  ASSERT_NE(today->GoToBoxScore.Get(), nullptr);
  // The stored handle and the button found by name have to be the same object, otherwise the game
  // id would sit on a button the player does not tap.
  EXPECT_EQ(&today->GoToBoxScore.Get()->GetObject(), block->FindDeepChild("BtnGoBoxScore"));
  EXPECT_EQ(today->GoToBoxScore.Get()->GameSimulationId, 5001);
  // The review fetched the game's summary by its id and reads a narrow win first.
  EXPECT_EQ(SummariesAsked(), std::vector<std::string>{"5001"});
  const auto lines = Review(block);
  ASSERT_FALSE(lines.empty()) << ui.Dump();
  EXPECT_EQ(lines[0], Translate("disputedMatch", true));
}

TEST_F(TodayGameBlocksTest, WithoutAGameTodayTheResultBlockShowsNothing) {
  BootToHome();
  auto* today = Build<HomeTodayGameResult>();
  EXPECT_EQ(today->PrefabGame.Get(), nullptr);
  // Not even an empty frame may stay under the host, where the layout group would give it room.
  EXPECT_EQ(today->GetObject().ChildCount(), 0);
  EXPECT_TRUE(SummariesAsked().empty());
}

TEST_F(TodayGameBlocksTest, TheLastResultBlockShowsTheLastPlayedMatchAndOpensItsBoxScore) {
  BootToHome();
  auto* last = Build<HomeLastGameSimulatedResult>();
  engine::Object* block = last->PrefabGame.Get();
  ASSERT_NE(block, nullptr) << ui.Dump();
  // Game 5021, yesterday: Granite Giants 90, the club 77 (away).
  EXPECT_EQ(Read(block, "HomeScore"), "90");
  EXPECT_EQ(Read(block, "AwayScore"), "77");
  EXPECT_EQ(Read(block, "AwayTeamNameText"), ClubShortName());
  EXPECT_EQ(ColourOf(block, "AwayTeamNameText"), Colour(configs::Colors::White));
  EXPECT_EQ(ColourOf(block, "HomeTeamNameText"), Colour(configs::Colors::Black));
  // The "Local Badge" picture goes with the user's club, not with the home side. The club is away
  // here, so it appears in the visitor's slot, the reverse of the next-match test.
  EXPECT_EQ(Sprite(block, "VisitorBadge"), "Images/home/Local Badge");
  EXPECT_EQ(Sprite(block, "LocalBadge"), "Images/home/Visitor Badge");
  for (const char* lost : {"HomeScore", "AwayScore", "@Text"})
    EXPECT_EQ(ColourOf(block, lost), Colour(configs::Colors::Red)) << lost;
  EXPECT_EQ(SummariesAsked(), std::vector<std::string>{"5021"});
  const auto lines = Review(block);
  ASSERT_FALSE(lines.empty()) << ui.Dump();
  // A 13-point defeat (77 to 90) opens with this line, as does the 11-point one (89 to 100) in the
  // review test below.
  EXPECT_EQ(lines[0], Translate("notBestLevel", true));

  // The path starts with the name that Host gave its object, followed by the name of the block
  // built under it.
  ASSERT_TRUE(ui.Click("TodayGames/HomeGameResultAdvanced/BtnGoBoxScore")) << ui.Dump();
  Settle();
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "gameBoxScore");
}

// Without a summary the review takes the club's side from its played match of that id and asks
// for the summary; an id among no played match asks nothing and shows nothing.
TEST_F(TodayGameBlocksTest, TheReviewWithoutASummaryFetchesItByTheGameId) {
  BootToHome();
  engine::Object* host = Host();
  // Carries the name Review searches for, so that helper can read this hand-built area when given
  // the host. The same object holds the filler and receives its lines.
  engine::Object* area = engine::CreateUiObject("ReviewInfo", host, {960, 600});
  area->AddBehaviour<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
  auto* review = area->AddBehaviour<Views::regularSeason::MatchReviewFiller>();
  review->ReviewContent = area->GetHandle();
  server_.ClearRequests();
  review->FillMatchReviewList(4242, nullptr);
  Settle();
  EXPECT_TRUE(SummariesAsked().empty());
  EXPECT_EQ(area->ChildCount(), 0);
  // Game 5009: the club at home lost 89 to 100.
  review->FillMatchReviewList(5009, nullptr);
  Settle();
  EXPECT_EQ(SummariesAsked(), std::vector<std::string>{"5009"});
  const auto lines = Review(host);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], Translate("notBestLevel", true));
}

TEST_F(TodayGameBlocksTest, TheGameReviewHoldsTheLastPlayedMatch) {
  BootToHome();
  // Needs no block on screen, just the data of the boot. It gives the scores and team ids of game
  // 5021 and leaves the list of player stats empty.
  const auto review = Views::regularSeason::ObjViewGameReview().Setup();
  EXPECT_EQ(review.HomeScore, 90);
  EXPECT_EQ(review.AwayScore, 77);
  EXPECT_EQ(review.HomeTeamId, 103);
  EXPECT_EQ(review.AwayTeamId, 101);
  EXPECT_TRUE(review.LocalPlayersStats.empty());
}

TEST_F(TodayGameBlocksTest, BothBlocksOnTheHomeScreenInEnglishAndSpanish) {
  BootToHome();
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    // The conversion to std::string matters: comparing two const char pointers with == would
    // compare addresses, not text.
    engine::platform::Culture::SetCurrent(std::string(language) == "es"
                                              ? engine::platform::Culture::EsEs()
                                              : engine::platform::Culture::EnUs());
    for (const bool result : {false, true}) {
      // One branch is cast to the base because two different derived pointers have no common type
      // in a conditional expression; the other then converts by itself.
      Views::home::HomeTodayGameBase* block =
          result
              ? static_cast<Views::home::HomeTodayGameBase*>(Build<HomeLastGameSimulatedResult>())
              : Build<HomeNextGame>();
      ui.Frames(4);
      ASSERT_NE(block->PrefabGame.Get(), nullptr);
      EXPECT_EQ(Read(block->PrefabGame.Get(), "ResultText"),
                Translate(result ? "gameScore" : "nextMatch", true));
      // Asked of the result block alone, since Review dereferences the ReviewInfo child without a
      // check.
      if (result) {
        EXPECT_FALSE(Review(block->PrefabGame.Get()).empty());
      }
      ASSERT_TRUE(UiDriver::Screenshot(
          std::string(result ? "home_last_result_" : "home_next_game_") + language + ".png"));
      // The block's object is the host itself, so this clears the view before the next pass builds
      // another host with the same name.
      engine::DestroyImmediate(&block->GetObject());
    }
  }
}

}  // namespace
