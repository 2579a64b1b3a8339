// Daily training against the test server: the gym and the buttons that lead to it, buying a
// training on a player's card (arrows, header, a purchase under way, a refused purchase, an
// already trained player), and block first: the grid, the apply-training list and its sorts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/ui/components.h"
#include "support/client_road_fixture.h"
#include "support/kit_fixture.h"
#include "support/screen_texts.h"
#include "test_server.h"
#include "training/views/daily_trainings.h"
#include "training/views/player_training.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::dailyTraining::PlayerTrainingPrefab;
using Views::dailyTraining::PlayerTrainingScroll;
using Views::dailyTrainings::ApplyTrainingsScroll;
using Views::dailyTrainings::ObjViewApplyTrainingCardPlayer;

// Purchases are posted here; the tests both override its answers and count its requests.
constexpr const char* kTrainings = "/v1/user/trainings";

std::string Text(engine::Object* o) {
  auto* label = o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
  return label != nullptr ? label->ShownText() : "<none>";
}
std::string Text(const engine::Handle<engine::Label>& l) {
  return l.Get() != nullptr ? l.Get()->ShownText() : "<none>";
}

// Drives the training scenes as a player would, by clicks, and judges them by what is shown and by
// what the server logged. The helpers on cards go through Cards() and therefore need a scene with
// the card scroll open.
class TrainingTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    PrepareBoot();
  }
  void TearDown() override {
    // The language is static and would carry over into the next test, even when a Spanish part
    // stops half-way.
    core::App::UserLanguage = "en";
    ClientRoadTest::TearDown();
  }
  static std::string Scene() { return core::SceneHelper::CurrentSceneName(); }
  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    // The scene's name alone is not enough: the loading overlay may still be open over it and take
    // the clicks that follow.
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene && !core::Loading::IsOpen(); }))
        << ui.Dump();
    Settle();
  }
  // Like Open, but gets to the scene through the interface, so it also proves that the button
  // leads there.
  void ClickAndWait(const std::string& path, const std::string& scene) {
    ASSERT_TRUE(ui.Click(path)) << ui.Dump();
    ASSERT_TRUE(RunUntil([&] { return Scene() == scene && !core::Loading::IsOpen(); }))
        << ui.Dump();
    Settle();
  }
  static engine::Object* View() { return core::SceneHelper::GetCurrentSceneView(); }
  // Null when the scene has no card scroll. The helpers below use the result unchecked.
  static PlayerTrainingScroll* Cards() {
    auto lists = View()->GetBehavioursInChildren<PlayerTrainingScroll>();
    return lists.empty() ? nullptr : lists.front();
  }
  // Reads the order from the scroll's entries, so it also covers players whose card is not built
  // at the moment.
  static std::vector<std::int32_t> CardIds() {
    std::vector<std::int32_t> ids;
    for (const auto& e : Cards()->GetPlayers()) ids.push_back(e->ObjPlayer.PlayersId);
    return ids;
  }
  // Rows share their names: a click goes to the object itself.
  bool ClickOn(engine::Object* o) {
    // A hidden object is refused rather than clicked, because the click goes to a point on the
    // screen and would land on whatever is there.
    if (o == nullptr || !o->ActiveInHierarchy()) return false;
    ui.ClickAt(ui.CentreOf(*o));
    return true;
  }
  // False when no card is built for the index, or when the element is missing or hidden. Asserting
  // on it separates "could not click" from "clicked and nothing happened".
  bool ClickCard(int index, const std::string& element) {
    PlayerTrainingPrefab* card = Cards()->CardFor(index);
    return card != nullptr && ClickOn(card->GetObject().Find(element));
  }
  // The key is the name of a button in the secondary menu. The cards and the apply list both have
  // that menu, so this serves both scenes.
  void Sort(const std::string& key) {
    ASSERT_TRUE(ui.Click("View/SecondaryMenu/" + key)) << ui.Dump();
    ui.Frames(3);
  }
  // The arrow and increment of one vertex of a card, "" while hidden.
  static std::string Arrow(int index, int vertex) {
    PlayerTrainingPrefab* card = Cards()->CardFor(index);
    auto* polygon = card->ObjPrefabPlayerTraining.Get()->ObjViewPolygon.Get();
    auto* skill = polygon->SkillsPolygon.at(vertex).Get();
    // Visibility is judged by the arrow object and not by the label, whose text says nothing about
    // being shown. An index outside the polygon's vertices throws in at().
    if (!skill->Arrow.Get()->ActiveInHierarchy()) return "";
    return Text(skill->SkillIncrement);
  }
  // The last animator trigger of a card.
  static std::string LastTrigger(int index) {
    const auto& triggers = Cards()->CardFor(index)->GetBehaviour<engine::Animator>()->triggers;
    return triggers.empty() ? "" : triggers.back();
  }
  static bool WarningShown(int index) {
    return Cards()
        ->CardFor(index)
        ->ObjPrefabPlayerTraining.Get()
        ->ShowWarningContainer.Get()
        ->ActiveInHierarchy();
  }
  static std::string HeaderCoins() { return Text(View()->FindDeepChild("NumCoins")); }
  void BootWithMarket(int maxRating) {
    // The override has to come before the boot, so that the client starts with this rating range.
    server_.SetOverride("GET", "/v1/user/marketConfiguration",
                        {.body = R"({"status": true, "result": {"minRating": 30, "maxRating": )" +
                                 std::to_string(maxRating) + R"(, "starValue": 100}})"});
    BootToHome();
  }
  // Nothing cut in `parts` (the screen when none; a list's rows below the screen would count).
  void Shot(const std::string& name, std::vector<engine::Object*> parts = {}) {
    if (parts.empty()) parts.push_back(View());
    for (engine::Object* part : parts) {
      ASSERT_NE(part, nullptr) << name;
      EXPECT_EQ(kit_test::CutTexts(*part), std::vector<std::string>{}) << name;
    }
    ASSERT_TRUE(UiDriver::Screenshot(name + ".png"));
  }
  // The purchases sent for a player.
  int sentFor(std::int32_t id) const {
    int n = 0;
    for (const auto& r : RequestsTo(kTrainings))
      for (const auto& [key, value] : r.form)
        n += key == "players_id" && value == std::to_string(id);
    return n;
  }
  // The next purchase answered late, as the game would have answered it.
  void late() {
    testserver::Override o;
    // With delay_only the server still does the purchase itself and just holds the answer for 1.5
    // seconds. One use is allowed, so the next purchase is answered at normal speed.
    o.delay_ms = 1500;
    o.delay_only = true;
    o.times = 1;
    server_.SetOverride("POST", kTrainings, o);
  }
  void closeErrors() {
    for (engine::Object* root : engine::Roots())
      if (root->Name().rfind("Error-", 0) == 0) engine::Destroy(root);
    Settle();
  }
  // The parts that are sure to be on screen: the page's top and the first card. Cards further down
  // may run past the edge and would be reported as cut.
  static std::vector<engine::Object*> TopCards() {
    return {View()->FindDeepChild("Title"), View()->FindDeepChild("GoTrainingBlocks"),
            View()->FindDeepChild("SecondaryMenu"), &Cards()->CardFor(0)->GetObject()};
  }
};

TEST_F(TrainingTest, TheGymShowsItsTextsInTheLanguageAndLeadsToTheCardsByRating) {
  BootToHome();
  ClickAndWait("GymCard", "gym");
  struct Case {
    const char* language;
    const char* title;
    const char* warmUps;
  };
  for (const Case c :
       {Case{"en", "Trainings", "Warm-Ups"}, Case{"es", "Entrenamientos", "Calentamientos"}}) {
    // Texts are filled in when a scene opens, so the gym is left for home and opened again after
    // the switch.
    if (std::string(c.language) == "es") {
      core::App::UserLanguage = "es";
      Open("home");
      Open("gym");
    }
    // The two titles are compared with literals, which pins their wording in each language; the
    // longer texts below are compared with the translation table.
    EXPECT_EQ(Text(View()->FindDeepChild("TrainingsTitle")), c.title);
    EXPECT_EQ(Text(View()->FindDeepChild("WarmUpsTitle")), c.warmUps);
    EXPECT_EQ(Text(View()->FindDeepChild("TrainingsText")),
              core::links::Translate("dailyTraining", true));
    EXPECT_EQ(Text(View()->FindDeepChild("WarmUpsText")),
              core::links::Translate("wamUpsTraining", true));
    EXPECT_TRUE(screen_texts::ReadsInLanguage());
    Shot(std::string("training_gym_") + c.language);
  }
  // The gym still open was built in Spanish. That does not disturb the click, which goes by object
  // names, and the next scene opens in English.
  core::App::UserLanguage = "en";
  ClickAndWait("View/Sections/GoDailyTrainings", "dailyTrainings");
  // No sort has been tapped yet, so this is the default order, by rating, which is also the menu's
  // first entry below.
  EXPECT_EQ(CardIds(), (std::vector<std::int32_t>{1003, 1008, 1005, 1001, 1009, 1007, 1006, 1002,
                                                  1004, 1011, 1010, 1012}));
  engine::Object* menu = ui.Find("View/SecondaryMenu");
  ASSERT_EQ(menu->ChildCount(), 8);
  EXPECT_EQ(menu->GetChild(0)->Name(), "rating");
}

TEST_F(TrainingTest, TheSideMenuAndTheNextMatchPanelLeadHere) {
  BootToHome();
  ASSERT_TRUE(ui.Click("Header/MenuIcon"));
  ui.Frames(3);
  // The side menu leads to the gym, while the match panel further down goes straight to the cards.
  ClickAndWait("SideMenuContent/fitnessCenter", "gym");
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
  Open("regularSeason");
  ASSERT_TRUE(ui.Click("NextGame/SetGameOrderForMatchInfo")) << ui.Dump();
  Settle();
  ClickAndWait("ForMatchInfoContent/Trainings/TrainingsButton", "dailyTrainings");
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
}

TEST_F(TrainingTest, BuyingInsideTrainsTheCardAndKeepsItsArrowsOverSorts) {
  BootWithMarket(700);
  Open("dailyTrainings");
  Sort("age");
  // The rest of the test works on card 0, so it first makes sure who that is.
  ASSERT_EQ(CardIds().front(), 1010);  // the youngest, 20
  EXPECT_EQ(Text(Cards()->CardFor(0)->ObjPrefabPlayerTraining.Get()->Potential),
            "Potential player");
  // He has no positions: no tag, rather than an empty box in the template's colour.
  const auto tagOf = [](int index) -> engine::Object& {
    return Cards()
        ->CardFor(index)
        ->ObjPrefabPlayerTraining.Get()
        ->CurrentPositionLabel.Get()
        ->GetObject();
  };
  EXPECT_FALSE(tagOf(0).ActiveInHierarchy());
  EXPECT_TRUE(tagOf(1).ActiveInHierarchy());
  EXPECT_FALSE(Text(Cards()->CardFor(1)->ObjPrefabPlayerTraining.Get()->CurrentPosition).empty());
  // Each button shows what it charges: the blocks of the level cost apart.
  for (const auto& [button, price] : std::vector<std::pair<std::string, std::string>>{
           {"Inside", "6,000"}, {"Outside", "6,250"}, {"Rebound", "7,000"}})
    EXPECT_EQ(Text(Cards()->CardFor(0)->GetObject().Find(button + "/TrainingPrice")), price)
        << button;
  const std::string coins = HeaderCoins();
  // From here the log holds the purchase and what follows from it, which gives the checks on the
  // economy and roster requests their meaning.
  server_.ClearRequests();
  ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));
  // Gives the first tap time to be handled; the second then meets a purchase that has started but
  // not been answered.
  ui.Frames(2);
  ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));  // while it is under way
  Settle();
  const auto sent = RequestsTo(kTrainings);
  ASSERT_EQ(sent.size(), 1u);
  // The whole form is compared, order included, so an extra or moved field fails too.
  EXPECT_EQ(sent[0].form, (std::vector<std::pair<std::string, std::string>>{
                              {"type", "coins"}, {"trainings_id", "401"}, {"players_id", "1010"}}));
  EXPECT_EQ(LastTrigger(0), "TrainingApplied");
  EXPECT_EQ(Arrow(0, PlayerTrainingPrefab::InsideVertice), "12%");  // 30 to 36
  EXPECT_EQ(Arrow(0, PlayerTrainingPrefab::DefenseVertice), "");
  EXPECT_TRUE(WarningShown(0));
  EXPECT_FALSE(RequestsTo("/v1/user/economy").empty());
  // Compared for a change alone; the economy request above is what brings the new balance.
  EXPECT_NE(HeaderCoins(), coins);
  EXPECT_TRUE(RequestsTo("/v1/user/roster").empty());  // the answer replaced the entry

  // Sorting away and back hands the cards to other players and returns them. The arrow can come
  // back only if the increment is kept with the player's entry and not on the card.
  Sort("rating");
  Sort("age");
  ASSERT_EQ(CardIds().front(), 1010);
  EXPECT_EQ(Arrow(0, PlayerTrainingPrefab::InsideVertice), "12%");
  ui.Frames(120);  // the polygons have grown
  EXPECT_TRUE(Cards()->CardFor(0)->PolygonLoaded());
  Shot("training_cards_trained_en", TopCards());
  core::App::UserLanguage = "es";
  Open("home");
  Open("dailyTrainings");
  Sort("age");
  ui.Frames(120);
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  Shot("training_cards_es", TopCards());
}

TEST_F(TrainingTest, AnAlreadyTrainedPlayerShowsTheOnceADayToast) {
  BootToHome();
  Open("dailyTrainings");
  ASSERT_EQ(CardIds().front(), 1003);  // trained today by the server
  EXPECT_EQ(LastTrigger(0), "TrainingApplied");
  // He was trained before this session, so no purchase answer here brought figures to compare: the
  // card is in its trained state with all six arrows hidden.
  for (int vertex = 0; vertex < 6; ++vertex) EXPECT_EQ(Arrow(0, vertex), "") << vertex;
  server_.ClearRequests();
  ASSERT_TRUE(ClickCard(0, "ShowWarningContainer"));
  // The toast is looked for after a few frames, before the longer Settle, during which it could go
  // away.
  ui.Frames(3);
  EXPECT_NE(ui.Dump().find(core::links::Translate("playerAlreadyTrained", true)), std::string::npos)
      << ui.Dump();
  // Waits before looking at the log, so that a request sent late would be counted as well.
  Settle();
  EXPECT_TRUE(RequestsTo(kTrainings).empty());
}

// A refused purchase (too few coins) leaves the player trainable: the card is back to its first
// state and a later tap sends again.
TEST_F(TrainingTest, ARefusedPurchaseLeavesThePlayerTrainable) {
  BootToHome();
  Open("dailyTrainings");
  Sort("age");
  ASSERT_EQ(CardIds().front(), 1010);
  // Answers one purchase with the refusal; the second tap below reaches the server's normal
  // handling.
  server_.SetOverride("POST", kTrainings,
                      {.status = 400,
                       .body = R"({"status": false, "result": [], "error": {"code": 140002,
                                   "message": "Not enough coins"}})",
                       .times = 1});
  server_.ClearRequests();
  ASSERT_TRUE(ClickCard(0, "Outside/TrainingImage"));
  Settle();
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{140002});
  EXPECT_EQ(LastTrigger(0), "Reset");
  // Entry 0 is still player 1010, as the sort by age has not changed. The flag has to fall back,
  // or the next tap would be taken for a purchase already made.
  EXPECT_FALSE(Cards()->GetPlayers().at(0)->WasSentToTrain);
  EXPECT_FALSE(WarningShown(0));
  // Closed: its opener goes, and the pop-up with it.
  for (engine::Object* root : engine::Roots())
    if (root->Name() == "Error-140002") engine::Destroy(root);
  Settle();
  EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
  ASSERT_TRUE(ClickCard(0, "Outside/TrainingImage"));
  Settle();
  // The log was not cleared after the refusal, so the two are the refused purchase and the
  // accepted one.
  EXPECT_EQ(RequestsTo(kTrainings).size(), 2u);
  EXPECT_EQ(LastTrigger(0), "TrainingApplied");
}

// Every purchase answer reaches the player it was bought for, whatever the cards show by then;
// no card buys twice, and a success the client cannot read takes the failure road. One club,
// one case after the other, each on players the earlier ones left alone.
TEST_F(TrainingTest, EachPurchaseAnswerLandsOnItsOwnPlayer) {
  BootToHome();
  Open("dailyTrainings");
  // Every card in view shows its own entry's player, trained only by his own answer.
  const auto cardsTrue = [] {
    const auto& entries = Cards()->GetPlayers();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      const auto& e = *entries[i];
      if (e.ObjPlayerTrained != nullptr) {
        EXPECT_EQ(e.ObjPlayerTrained->PlayersId, e.ObjPlayer.PlayersId);
      }
      PlayerTrainingPrefab* card = Cards()->CardFor(i);
      if (card == nullptr) continue;
      EXPECT_EQ(Text(card->ObjPrefabPlayerTraining.Get()->PlayerName),
                e.ObjPlayer.PlayerCharacteristics.Name)
          << "card " << i;
    }
  };
  const auto covered = [](int index) {
    return Cards()
        ->CardFor(index)
        ->ObjPrefabPlayerTraining.Get()
        ->HideApplyTrainingSecure.Get()
        ->ActiveInHierarchy();
  };
  // A sort whose first card (the one fully in view) is a player still to train; his id.
  const auto untrainedFirst = [this] {
    for (const char* key : {"rating", "handle", "defense", "rebounds", "position", "outside"}) {
      Sort(key);
      const auto& e = *Cards()->GetPlayers().front();
      if (e.ObjPlayer.PlayerTrainings.IsAvailableToTrain && e.ObjPlayerTrained == nullptr)
        return e.ObjPlayer.PlayersId;
    }
    ADD_FAILURE() << "no sort puts a player to train first";
    return 0;
  };
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"an answer arriving after a re-sort trains its own player",
       [&] {
         Sort("age");
         ASSERT_EQ(CardIds().front(), 1010);
         late();
         ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));
         ui.Frames(2);
         Sort("inside");  // before the answer
         // Without this the case would prove nothing: the answer has to arrive while card 0
         // belongs to someone else.
         ASSERT_NE(CardIds().front(), 1010);
         Settle();
         cardsTrue();
         Sort("age");
         ASSERT_EQ(CardIds().front(), 1010);
         // The answer found entry 1010 although no tap or refresh followed it; sorting by age just
         // brings that entry back to card 0.
         EXPECT_EQ(LastTrigger(0), "TrainingApplied");
         EXPECT_EQ(Arrow(0, PlayerTrainingPrefab::InsideVertice), "12%");
         ASSERT_TRUE(ClickCard(0, "Outside/TrainingImage"));  // the once-a-day area
         Settle();
         EXPECT_EQ(sentFor(1010), 1);
       }},
      {"after a success a card showing another player buys",
       [&] {
         // The first card's Inside bought for Kevin above; now it shows a player to train.
         const std::int32_t first = untrainedFirst();
         // The same button of the same card object that has already completed a purchase, so any
         // state left on the card by the earlier player would block this one.
         ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));
         Settle();
         EXPECT_EQ(sentFor(first), 1);
         EXPECT_EQ(LastTrigger(0), "TrainingApplied");
         cardsTrue();
       }},
      {"while a purchase is under way its card buys nothing more",
       [&] {
         const std::int32_t player = untrainedFirst();
         ui.Frames(120);  // the polygon has grown
         Shot("training_card_prices_en", {&Cards()->CardFor(0)->GetObject()});
         late();
         ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));
         ui.Frames(2);
         EXPECT_TRUE(covered(0));
         EXPECT_EQ(LastTrigger(0), "ApplyTraining");
         Shot("training_card_under_way_en", {&Cards()->CardFor(0)->GetObject()});
         // The results of these two clicks are ignored on purpose: whether the cover refuses or
         // swallows them is open, and the count of purchases below decides.
         ClickCard(0, "Outside/TrainingImage");
         ClickCard(0, "Rebound/TrainingImage");
         Settle();
         EXPECT_EQ(sentFor(player), 1);
         EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{});
         EXPECT_FALSE(covered(0));
         EXPECT_EQ(LastTrigger(0), "TrainingApplied");
       }},
      {"a success without a player is a failure, and the card can buy again",
       [&] {
         const std::int32_t player = untrainedFirst();
         // The status says success but the result is an empty array with no player in it. The
         // client reports this as error code 0, not as a code from the server.
         server_.SetOverride("POST", kTrainings,
                             {.body = R"({"status": true, "result": []})", .times = 1});
         ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));
         Settle();
         EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
         EXPECT_EQ(LastTrigger(0), "Reset");
         EXPECT_FALSE(WarningShown(0));
         closeErrors();
         ASSERT_TRUE(ClickCard(0, "Inside/TrainingImage"));
         Settle();
         // Both taps reached the server: the one with the unreadable answer and the one that
         // trained him.
         EXPECT_EQ(sentFor(player), 2);
         EXPECT_EQ(LastTrigger(0), "TrainingApplied");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.ClearRequests();
    c.run();
    // A failed ASSERT inside a case leaves just that lambda. The later cases build on the club as
    // the earlier ones left it, so the loop has to stop here itself.
    if (HasFatalFailure()) return;
  }
}

// The same on the apply list, block first.
TEST_F(TrainingTest, EachApplyListAnswerLandsOnItsOwnRow) {
  BootToHome();
  Open("dailyTrainings");
  ClickAndWait("View/GoTrainingBlocks", "trainingBlocks");
  ClickAndWait("View/Blocks/TrainingsGrid/TrainingCard", "applyTrainings");
  ApplyTrainingsScroll* list = View()->GetBehavioursInChildren<ApplyTrainingsScroll>().front();
  // Looks the row up again at each call, and needs an index whose row is built. The label under
  // this button tells the state: "Apply" or "Trained today".
  const auto rowButton = [&list](int index) {
    return list->RowFor(index)->ApplyButtonContainer.Get();
  };
  const auto rowText = [&](int index) { return Text(rowButton(index)->FindDeepChild("Text")); };
  const auto rowsTrue = [&list] {
    for (int i = 0; i < static_cast<int>(list->Parameters.Data.size()); ++i)
      if (ObjViewApplyTrainingCardPlayer* row = list->RowFor(i)) {
        EXPECT_EQ(Text(row->PlayerName), list->Parameters.Data[i].PlayerCharacteristics.Name)
            << "row " << i;
      }
  };
  // A sort and a row in full view (0 or 1) showing a player to train, other than `notThis`.
  struct Pick {
    std::string key;
    int row = -1;
    std::int32_t player = 0;
  };
  // Taps through the sorts until a row fits and leaves the list in that sort, so the returned row
  // is valid at once. An onlyRow of -1 accepts row 0 or 1; with 0 just the first row is
  // considered. When nothing fits, the row stays -1, which the callers assert on.
  const auto pickRow = [&](std::int32_t notThis, int onlyRow) {
    for (const char* k : {"rating", "age", "inside", "outside", "handle", "defense", "rebounds"}) {
      Sort(k);
      for (int r = 0; r < 2; ++r) {
        if (onlyRow >= 0 && r != onlyRow) continue;
        const auto& p = list->Parameters.Data.at(r);
        if (p.PlayersId != notThis && p.PlayerTrainings.IsAvailableToTrain)
          return Pick{k, r, p.PlayersId};
      }
    }
    return Pick{};
  };
  {
    SCOPED_TRACE("the list: a success without a player");
    server_.ClearRequests();
    const Pick pick = pickRow(0, -1);
    ASSERT_GE(pick.row, 0) << "no player to train in view";
    server_.SetOverride("POST", kTrainings,
                        {.body = R"({"status": true, "result": []})", .times = 1});
    ASSERT_TRUE(ClickOn(rowButton(pick.row)));
    Settle();
    // The failure road has to close the overlay too, or the second click could not reach the row.
    EXPECT_FALSE(core::Loading::IsOpen());
    EXPECT_EQ(ErrorPopUpsOpen(), std::vector<int>{0});
    EXPECT_EQ(rowText(pick.row), "Apply");
    closeErrors();
    ASSERT_TRUE(ClickOn(rowButton(pick.row)));
    Settle();
    EXPECT_EQ(sentFor(pick.player), 2);
    EXPECT_EQ(rowText(pick.row), "Trained today");
  }
  {
    SCOPED_TRACE("the list: an answer arriving after a re-sort");
    server_.ClearRequests();
    const Pick pick = pickRow(0, -1);
    ASSERT_GE(pick.row, 0) << "no player to train in view";
    // The list is already in this sort; a second tap on the same key has to keep the order, since
    // pick.row is used for the click below.
    Sort(pick.key);
    const std::int32_t player = pick.player;
    // A copy, not a reference: the abilities as they were before the answer have to survive the
    // changes it makes to the list.
    const auto before = list->Parameters.Data;
    late();
    ASSERT_TRUE(ClickOn(rowButton(pick.row)));
    ui.Frames(2);
    // The player closes the overlay by its own button and sorts again, so that the row shows
    // another player to train.
    core::LoadingOverlayPrefab::Close();
    // Restricted to the row that was clicked, with the buyer excluded. That same row now offers
    // another player, which is where a misplaced answer would show.
    ASSERT_GE(pickRow(player, pick.row).row, 0);
    Settle();
    EXPECT_EQ(rowText(pick.row), "Apply");
    rowsTrue();
    for (const auto& p : list->Parameters.Data) {
      if (p.PlayersId == player) {
        EXPECT_FALSE(p.PlayerTrainings.IsAvailableToTrain);
        continue;
      }
      // Matched by id because the sort has changed since the copy was made. An Inside value that
      // moved for anyone but the buyer means the answer landed on the wrong entry.
      for (const auto& old : before)
        if (old.PlayersId == p.PlayersId) {
          EXPECT_EQ(p.PlayerAbilities.Inside, old.PlayerAbilities.Inside) << p.PlayersId;
        }
    }
    // Returns to the sort of the purchase, where the same row index shows the buyer again; the tap
    // that follows must add no purchase.
    Sort(pick.key);
    EXPECT_EQ(rowText(pick.row), "Trained today");
    ASSERT_TRUE(ClickOn(rowButton(pick.row)));
    Settle();
    EXPECT_EQ(sentFor(player), 1);
  }
}

TEST_F(TrainingTest, BlockFirstTheGridOpensTheListOfThatBlock) {
  BootToHome();
  Open("dailyTrainings");
  ClickAndWait("View/GoTrainingBlocks", "trainingBlocks");
  engine::Object* grid = ui.Find("View/Blocks/TrainingsGrid");
  ASSERT_EQ(grid->ChildCount(), 6);  // the coach's level 4
  auto* first = grid->GetChild(0)->GetBehaviour<Views::dailyTrainings::ObjViewDailyTraining>();
  EXPECT_EQ(Text(first->TrainingLevel), "Level 4");
  EXPECT_EQ(Text(first->InsideValue), "+6");
  EXPECT_EQ(Text(first->OutsideValue), "+3");
  EXPECT_EQ(Text(first->Price), "6,000");
  Shot("training_blocks_en");

  ClickAndWait("View/Blocks/TrainingsGrid/TrainingCard", "applyTrainings");
  // The chosen block travels between the scenes in this static id, the same 401 that the purchase
  // form below sends.
  EXPECT_EQ(Views::dailyTrainings::ApplyTrainings::TrainingId, 401);
  EXPECT_EQ(ui.Read("View/TrainingCardStats/TrainingLevelText"), "Level 4");
  EXPECT_EQ(ui.Read("View/TrainingCardStats/InsideRow/InsideValue"), "+6");
  EXPECT_EQ(ui.Read("View/TrainingCardStats/PurchaseButtonContainer/CustomButtonIcon/Button/Text"),
            "6,000");
  ApplyTrainingsScroll* list = View()->GetBehavioursInChildren<ApplyTrainingsScroll>().front();
  ASSERT_EQ(list->Parameters.Data.front().PlayersId, 1003);
  ObjViewApplyTrainingCardPlayer* trained = list->RowFor(0);
  EXPECT_EQ(Text(trained->ApplyButtonContainer.Get()->FindDeepChild("Text")), "Trained today");
  Shot("training_apply_en", {View()->FindDeepChild("TrainingCardStats"),
                             &list->RowFor(0)->GetObject(), &list->RowFor(1)->GetObject()});

  // Second by rating, after 1003, who is already trained and whose row could not buy.
  ObjViewApplyTrainingCardPlayer* row = list->RowFor(1);  // 1008
  engine::Object* button = row->ApplyButtonContainer.Get();
  // Taken before the log is cleared and used solely as extra output if the count further down is
  // wrong.
  const auto teamInfo = RequestsTo("/v1/user/teamInfo").size();
  server_.ClearRequests();
  ASSERT_TRUE(ClickOn(button));
  // No frame passes between the two clicks, so the row has to lock on the first tap itself and not
  // when the answer comes.
  ASSERT_TRUE(ClickOn(button));
  Settle();
  ASSERT_EQ(RequestsTo(kTrainings).size(), 1u);
  EXPECT_EQ(RequestsTo(kTrainings)[0].form,
            (std::vector<std::pair<std::string, std::string>>{
                {"type", "coins"}, {"trainings_id", "401"}, {"players_id", "1008"}}));
  EXPECT_EQ(Text(list->RowFor(1)->ApplyButtonContainer.Get()->FindDeepChild("Text")),
            "Trained today");
  // One purchase refreshes the team's information once.
  EXPECT_EQ(RequestsTo("/v1/user/teamInfo").size(), 1u) << teamInfo;
  ASSERT_TRUE(ClickOn(button));  // grey: nothing more
  Settle();
  EXPECT_EQ(RequestsTo(kTrainings).size(), 1u);

  Sort("age");
  std::vector<std::int32_t> ids;
  for (const auto& p : list->Parameters.Data) ids.push_back(p.PlayersId);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1010, 1007, 1011, 1003, 1004, 1001, 1002, 1009, 1008,
                                            1005, 1006, 1012}));

  core::App::UserLanguage = "es";
  Open("trainingBlocks");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  Shot("training_blocks_es");
  // Opened without tapping a block, so the level 4 read below comes from the id kept from the
  // earlier choice.
  Open("applyTrainings");  // the block of the last choice
  EXPECT_EQ(ui.Read("View/TrainingCardStats/TrainingLevelText"), "Nivel 4");
  EXPECT_TRUE(screen_texts::ReadsInLanguage(nullptr, {"3p"}));  // its text is its key
  // Opening the scene again built a new scroll, so the list is looked up afresh; the earlier list,
  // row and button pointers belong to the scene that was left.
  list = View()->GetBehavioursInChildren<ApplyTrainingsScroll>().front();
  Shot("training_apply_es", {View()->FindDeepChild("TrainingCardStats"),
                             &list->RowFor(0)->GetObject(), &list->RowFor(1)->GetObject()});
}

}  // namespace
