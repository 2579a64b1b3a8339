// The one-player campaign against the test server: the map's cards, the locked country's
// pop-up, a country's cities and what a click on each asks for, and the missing lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/views/challenges_config_base.h"
#include "challenges/views/challenges_lives.h"
#include "challenges/views/challenges_one_player_country.h"
#include "challenges/views/challenges_one_player_map.h"
#include "engine/json/json.h"
#include "engine/ui/components.h"
#include "game_order/views/match_settings.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::challenges::CountryPrefab;
using Views::matchSettings::MatchSettings;

// Requests to this path tell whether a click got as far as asking for a match. A refused click
// must leave the recorded list empty, so the tests check that the list is empty as well as which
// screen is showing.
constexpr const char* kConfigPath = "/v1/user/v2/challenge/configuration";

// A locked country, an open one and a completed one; cities locked, unlocked and won.
constexpr const char* kLevels = R"({"status": true, "result": [
  {"level": 3, "levelCode": "L3", "countryCode": "country-IT", "minTeamRating": 55,
   "minUserLevel": 8, "isUnlock": false,
   "challenges": {"level": 3, "levelCode": "L3", "countryCode": "country-IT",
                  "numberOfChallenges": 3, "challengesDone": 0, "teamsToChallenge": []}},
  {"level": 1, "levelCode": "L1", "countryCode": "country-SP", "minTeamRating": 50,
   "minUserLevel": 2, "isUnlock": true,
   "challenges": {"level": 1, "levelCode": "L1", "countryCode": "country-SP",
                  "numberOfChallenges": 3, "challengesDone": 1, "teamsToChallenge": [
     {"teamId": 3011, "teamName": "SP Select 1", "order": 1, "isUnlocked": true, "isWon": true},
     {"teamId": 3012, "teamName": "SP Select 2", "order": 2, "isUnlocked": true, "isWon": false},
     {"teamId": 3013, "teamName": "SP Select 3", "order": 3, "isUnlocked": false, "isWon": false}]}},
  {"level": 2, "levelCode": "L2", "countryCode": "country-DE", "minTeamRating": 52,
   "minUserLevel": 4, "isUnlock": true,
   "challenges": {"level": 2, "levelCode": "L2", "countryCode": "country-DE",
                  "numberOfChallenges": 3, "challengesDone": 3, "teamsToChallenge": []}}]})";

// Chosen against the locked L3 country in kLevels, which asks for level 8 and rating 55. A level
// of 7.5 falls short while a rating of 60 is enough, so exactly one requirement is missing.
// Changing either number changes which rows the locked pop-up shows.
constexpr const char* kTeamInfo = R"({"status": true, "result": {
  "teamName": "Reriv Hoopers", "teamId": 101, "teamRatingAvg": 60, "userGeneralLevel": 7.5,
  "category": 3, "division": "2", "creationTeamDate": "2020-03-05", "usersId": 1}})";

// Fixture for the campaign screens: it fixes the levels and team answers, opens scenes by name and
// reads cards and cities through the object tree. The helpers search below one card or city,
// because the same child names repeat in each of them.
class OnePlayerMapTest : public ScreensRoadTest {
 protected:
  void SetUp() override {
    ScreensRoadTest::SetUp();
    server_.SetOverride("GET", "/v1/user/challenge/onePlayer/levels", {.body = kLevels});
    server_.SetOverride("GET", "/v1/user/teamInfo", {.body = kTeamInfo});
    // The click on an unlocked city ends on this scene.
    AddScreen("matchSettings");
  }
  // The fatal assertion at the end returns from this helper only; a test goes on with its next
  // line after a failed Open. Lives are loaded before the scene, so any override of the lives
  // answer has to be set before calling this.
  void Open(const std::string& scene) {
    // Start-up has loaded the lives by the time a campaign screen opens.
    repositories::challenges::ChallengeRepository::Instance().GetLives();
    core::SceneHelper::LoadScene(scene);
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene) << ui.Dump();
  }
  // Keeps hierarchy order and skips inactive children, so an index counts only what is shown. A
  // path that isn't found gives an empty vector, the same as a container with nothing active in
  // it.
  std::vector<engine::Object*> Children(const char* path) const {
    std::vector<engine::Object*> out;
    if (engine::Object* o = ui.Find(path))
      for (int i = 0; i < o->ChildCount(); ++i)
        if (o->GetChild(i)->ActiveInHierarchy()) out.push_back(o->GetChild(i));
    return out;
  }
  void ClickButtonOf(engine::Object& item) {
    engine::Object* button = item.FindDeepChild("Button");
    ASSERT_NE(button, nullptr) << ui.Dump();
    ui.ClickAt(ui.CentreOf(*button));
    Settle();
  }
  std::string PopUpText() const {
    engine::Object* popUp = ui.Find("GeneralPopUp");
    if (popUp == nullptr) return "<none>";
    std::string texts;
    for (auto* l : popUp->GetBehavioursInChildren<engine::Label>(false)) texts += l->Text() + "|";
    return texts;
  }
  static std::string Text(engine::Object& root, const char* name) {
    engine::Object* o = root.FindDeepChild(name);
    engine::Label* l = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
    return l != nullptr ? l->Text() : "<none>";
  }
  // Keeps what follows the last '#' of the sprite reference. With no '#' in it, rfind gives npos,
  // npos + 1 wraps to 0 and the whole string comes back. The card must have a Button with an image
  // and a sprite, since nothing here checks for null.
  static std::string Sprite(engine::Object& card) {
    auto* image = card.FindDeepChild("Button")->GetBehaviour<engine::Image>();
    return image->sprite->substr(image->sprite->rfind('#') + 1);
  }
};

TEST_F(OnePlayerMapTest, CardsAlternateWithTheirStatusAndTheLockedOneExplainsWhatIsMissing) {
  Open("challengesOnePlayerMap");
  const auto cards = Children("Map/Viewport/Content");
  ASSERT_EQ(cards.size(), 3u) << ui.Dump();
  // Sides alternate by position in the list, starting on the left, whatever the country's state.
  const std::vector<std::string> names{"CountryLeft", "CountryRight", "CountryLeft"};
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i]->Name(), names[i]);
    // The number is the zero-based position and not the level: the first card is the level 3
    // country and reads "0".
    EXPECT_EQ(Text(*cards[i], "Number"), std::to_string(i));
  }
  // Cards follow the order of the server's answer, not the level. L3 comes first and is locked
  // (grey), L1 is open with 1 of 3 won (orange), and L2 has 3 of 3 won (green, with the check
  // mark).
  EXPECT_EQ(Sprite(*cards[0]), "ButtonGrayBlock");
  EXPECT_EQ(Sprite(*cards[1]), "ButtonOrange");
  EXPECT_EQ(Sprite(*cards[2]), "GreenButton-04");
  EXPECT_TRUE(cards[2]->FindDeepChild("GreenCheck")->ActiveInHierarchy());
  EXPECT_FALSE(cards[1]->FindDeepChild("GreenCheck")->ActiveInHierarchy());
  auto* completedName = cards[2]->FindDeepChild("CountryName")->GetBehaviour<engine::Label>();
  EXPECT_EQ(completedName->Text(), "GERMANY");
  EXPECT_EQ(completedName->color->r, 1.0f);
  // The search goes through Matches first to reach the right Value. The text is challengesDone
  // over numberOfChallenges, 1 and 3 for L1.
  EXPECT_EQ(Text(*cards[1]->FindDeepChild("Matches"), "Value"), "1/3");
  ASSERT_TRUE(UiDriver::Screenshot("one_player_map_en.png"));

  ClickButtonOf(*cards[0]);
  engine::Object* popUp = ui.Find("GeneralPopUp");
  ASSERT_NE(popUp, nullptr) << ui.Dump();
  EXPECT_NE(PopUpText().find("Upgrade"), std::string::npos) << PopUpText();
  ASSERT_NE(popUp->FindDeepChild("RequiredLevel"), nullptr) << ui.Dump();
  // The rating of 60 already meets the 55 asked for, so its row must be absent; only unmet
  // requirements are listed.
  EXPECT_EQ(popUp->FindDeepChild("RequiredRating"), nullptr);
  engine::Object* row = popUp->FindDeepChild("RequiredLevel");
  EXPECT_EQ(Text(*row, "RequiredValue"), "8");
  EXPECT_EQ(Text(*row, "CurrentValue"), "7.5");
  EXPECT_TRUE(RequestsTo(kConfigPath).empty());
  ASSERT_TRUE(UiDriver::Screenshot("one_player_locked_en.png"));
}

TEST_F(OnePlayerMapTest, ACityAsksForItsTeamAndALockedCityAsksForNothing) {
  // This static carries the chosen country into the scene, so it is set before the load, in place
  // of a tap on the map. L1 is the level in kLevels that has teams to list.
  Views::challenges::ChallengesOnePlayerCountry::LevelCode = "L1";
  Open("challengesOnePlayerCountry");
  const auto cities = Children("Cities/Viewport/Content");
  ASSERT_EQ(cities.size(), 3u) << ui.Dump();
  EXPECT_EQ(ui.Read("Info/LevelText"), "Level 1");
  // City numbers are zero-based too: the team with order 1 reads "0".
  EXPECT_EQ(Text(*cities[0], "Number"), "0");
  EXPECT_EQ(Sprite(*cities[0]), "GreenButton-04");
  EXPECT_EQ(Sprite(*cities[1]), "ButtonOrange");
  EXPECT_EQ(Sprite(*cities[2]), "ButtonGrayBlock");
  ASSERT_TRUE(UiDriver::Screenshot("one_player_country_en.png"));

  // The locked city goes first, while the request list is still empty and the country screen is
  // still open. After the unlocked city's click neither check would hold.
  ClickButtonOf(*cities[2]);
  EXPECT_TRUE(RequestsTo(kConfigPath).empty());
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesOnePlayerCountry");

  ClickButtonOf(*cities[1]);
  const auto sent = RequestsTo(kConfigPath);
  ASSERT_EQ(sent.size(), 1u);
  // Comparing the whole vector fixes the order of the fields as well as their values, and fails on
  // any extra field.
  EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{{"type", "ONEPLAYER"},
                                                                            {"teamId", "3012"}}));
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "matchSettings");
  EXPECT_EQ(MatchSettings::SimulateType, "ONEPLAYER");
  // This is the team's own "order" from the answer, 2 for team 3012, and not its index 1 in the
  // list.
  EXPECT_EQ(Views::challenges::ChallengesConfigOnePlayer::MatchOrder, 2);
}

// Back from a country, the map is filled anew from the store: the lives spent and the cities won
// in the meantime show.
TEST_F(OnePlayerMapTest, BackFromACountryRefillsTheMap) {
  Open("challengesOnePlayerMap");
  // Finds the view again at each call, because the second reading comes after the map has been
  // left and reopened.
  auto lives = [] {
    return engine::FindBehaviour<Views::challenges::ObjViewMap>()
        ->AvailableChallengesNumber->GetBehaviour<Views::challenges::ObjViewLives>()
        ->LivesNumber->Text();
  };
  const std::string livesBefore = lives();
  ASSERT_EQ(Text(*Children("Map/Viewport/Content")[1]->FindDeepChild("Matches"), "Value"), "1/3");
  Views::challenges::ChallengesOnePlayerCountry::LevelCode = "L1";
  Open("challengesOnePlayerCountry");

  // A match was played meanwhile: one life fewer, a second city of Spain won.
  const int livesLeft = std::stoi(livesBefore) - 1;
  // The store is changed directly while the server's levels answer still says 1 won. A map that
  // reads 2/3 afterwards can only have taken it from the store.
  core::App::ChallengeLives->Set("lives", engine::json::NewInt(livesLeft));
  // Index 1 is L1, the second entry of kLevels, and so the second card on the map.
  core::App::ChallengeOnePlayerLevels->At(1)
      ->Get("challenges")
      ->Set("challengesDone", engine::json::NewInt(2));
  // Goes back as a player would. Open would call GetLives again, which is not part of this path.
  ui.PressBack();
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "challengesOnePlayerMap") << ui.Dump();
  EXPECT_EQ(lives(), std::to_string(livesLeft));
  const auto cards = Children("Map/Viewport/Content");
  ASSERT_EQ(cards.size(), 3u) << ui.Dump();
  EXPECT_EQ(Text(*cards[1]->FindDeepChild("Matches"), "Value"), "2/3");
}

TEST_F(OnePlayerMapTest, WithoutLivesEveryCardAndCityOffersThem) {
  // Set before Open, whose GetLives call is to find no lives left.
  server_.SetOverride("GET", "/v1/user/challenge/lives",
                      {.body = R"({"status": true, "result": {"lives": 0, "maxLives": 5,
                                   "liveIngots": 10, "timeRemainingNextLive": 1800}})"});
  Open("challengesOnePlayerMap");
  // The three cards are locked, open and completed, so the lack of lives has to win over each
  // state, even over the locked country's own pop-up.
  for (engine::Object* card : Children("Map/Viewport/Content")) {
    SCOPED_TRACE(card->Name());
    ClickButtonOf(*card);
    EXPECT_NE(ui.Find("NoLivesNeededBuy"), nullptr) << PopUpText();
    // Removes the pop-up before the next card is clicked; otherwise the next Find could meet the
    // old one and pass without a new one having opened.
    if (engine::Object* popUp = ui.Find("GeneralPopUp")) engine::DestroyImmediate(popUp);
    ui.Frames(2);
  }
  EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challengesOnePlayerMap");
  Views::challenges::ChallengesOnePlayerCountry::LevelCode = "L1";
  Open("challengesOnePlayerCountry");
  for (engine::Object* city : Children("Cities/Viewport/Content")) {
    ClickButtonOf(*city);
    EXPECT_NE(ui.Find("NoLivesNeededBuy"), nullptr) << ui.Dump();
    if (engine::Object* popUp = ui.Find("GeneralPopUp")) engine::DestroyImmediate(popUp);
    ui.Frames(2);
  }
  EXPECT_TRUE(RequestsTo(kConfigPath).empty());
}

// The cards are templates built while the screen runs; their plain titles read in Spanish too,
// and so does each country's description.
TEST_F(OnePlayerMapTest, InSpanishTheCardsAndTheCountryReadInSpanish) {
  screen_texts::UseLanguage("es");
  Open("challengesOnePlayerMap");
  const auto cards = Children("Map/Viewport/Content");
  ASSERT_EQ(cards.size(), 3u) << ui.Dump();
  EXPECT_EQ(Text(*cards[1], "level"), "Nivel");
  EXPECT_EQ(Text(*cards[1], "matches"), core::links::Translate("matches"));
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("one_player_map_es.png"));

  Views::challenges::ChallengesOnePlayerCountry::LevelCode = "L1";
  Open("challengesOnePlayerCountry");
  EXPECT_EQ(ui.Read("CountryDescription"), core::links::Translate("country-SPDescription"));
  // If Translate handed back the key for a missing entry, the comparison above would still match.
  // This line rules that out.
  EXPECT_NE(ui.Read("CountryDescription"), "country-SPDescription");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("one_player_country_es.png"));
  // The language is static and outlives the test, so it is put back for the tests that follow.
  core::App::UserLanguage = "en";
}

}  // namespace
