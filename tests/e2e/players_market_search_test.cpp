// The market's player search against the test server: the form the filters and sorts send, the
// results and the no-players message, the sort bar's marks and arrow, and the screen's tabs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/scene/object.h"
#include "market/actions/search_players.h"
#include "market/views/players_market.h"
#include "support/client_road_fixture.h"
#include "support/screen_texts.h"
#include "team/views/player_card.h"
#include "ui_kit/loading.h"
#include "ui_kit/pooling.h"
#include "ui_kit/scene_helper.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;
using Views::playersMarket::PlayerSale;

// ui.Find sees shown elements only, so a null result for this path means the filter box is hidden.
// The tests use that to tell the filters from the results.
constexpr const char* kBox = "PlayersSearchBox";
constexpr const char* kSearch = "PlayersSearchBox/ButtonContainer/Search";
constexpr const char* kContent = "ScrollView_CustomSearch/List/Viewport/Content";

// The order matters: a Form is a vector of pairs, so two forms are equal only when their keys come
// in the same sequence. A key added to the search form belongs here at the place where it is sent.
const char* const kKeys[] = {"is_c",
                             "is_pf",
                             "is_sf",
                             "is_sg",
                             "is_pg",
                             "inside",
                             "outside",
                             "general_rating",
                             "ratingMax",
                             "ratingMin",
                             "rating_operation",
                             "ageMax",
                             "ageMin",
                             "maxPrice"};

// The fourteen keys in order with these values, empty where not given.
Form FormWith(std::vector<std::pair<std::string, std::string>> values,
              std::vector<std::pair<std::string, std::string>> order = {}) {
  // FormWith walks kKeys and not the given values, so callers may list values in any order, but a
  // key missing from kKeys is dropped without notice. FormWith({{"is_c", "1"}}) gives is_c=1
  // followed by thirteen empty values.
  Form form;
  for (const char* key : kKeys) {
    std::string value;
    for (const auto& [k, v] : values)
      if (k == key) value = v;
    form.emplace_back(key, value);
  }
  // Sort entries go behind the fourteen keys, so a sorted search is expected to carry sixteen
  // pairs with the two orderBy keys last.
  for (auto& entry : order) form.push_back(std::move(entry));
  return form;
}

// Each test starts on the search screen with its filters showing. The helpers read two things: the
// forms the server received and the children of the results list.
class PlayersMarketSearchTest : public ScreensRoadTest {
 protected:
  // The base fixture goes first because the scene is loaded on what it sets up. A failed ASSERT
  // here keeps the test body from running on the wrong screen.
  void SetUp() override {
    ScreensRoadTest::SetUp();
    core::SceneHelper::LoadScene("playersMarketSearch");
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "playersMarketSearch") << ui.Dump();
  }
  // The pooled scene names and the language are static state that outlives the fixture. Without
  // this reset, a test that pools the auction or switches to Spanish would change the tests after
  // it.
  void TearDown() override {
    core::PoolingConfig::IncludedList.clear();
    screen_texts::UseLanguage("en");
    ScreensRoadTest::TearDown();
  }
  // The ASSERT leaves only this helper, so the calling test goes on after a missed click and its
  // own checks fail too. Settling after the click lets callers read requests and screen at once.
  void Click(const std::string& path) {
    ASSERT_TRUE(ui.Click(path)) << ui.Dump();
    Settle();
  }
  // With no search sent this gives an empty form, which can't equal a FormWith result of at least
  // fourteen pairs, so a missing request fails the comparison instead of reading back() of an
  // empty vector.
  Form LastSearch() {
    const auto posts = RequestsTo("/v1/user/playersFaSearch");
    return posts.empty() ? Form{} : posts.back().form;
  }
  // Gives the transfer ids in list order. Children without a PlayerSale, such as the sort bar or
  // the message, are passed over, and a list that isn't shown gives an empty result.
  std::vector<std::int32_t> Ids() {
    std::vector<std::int32_t> ids;
    engine::Object* content = ui.Find(kContent);
    for (int i = 0; content != nullptr && i < content->ChildCount(); ++i) {
      engine::Object* row = content->GetChild(i);
      // Rows of the previous search can still be children while they wait to be destroyed;
      // counting them would mix old results with new ones.
      if (row->IsDestroyQueued()) continue;
      if (auto* sale = row->GetBehaviour<PlayerSale>()) ids.push_back(sale->Entry().TransferId);
    }
    return ids;
  }
  // Skips messages already queued for destruction, as Ids does with rows, so the count is of those
  // that will stay.
  int Messages() {
    engine::Object* content = ui.Find(kContent);
    int n = 0;
    for (int i = 0; content != nullptr && i < content->ChildCount(); ++i)
      if (!content->GetChild(i)->IsDestroyQueued() &&
          content->GetChild(i)->Name() == "NoPlayersFound")
        ++n;
    return n;
  }
  // The sort bar has to be on screen: the found element is used without a null check, so this may
  // be called only after a first search.
  bool Yellow(const std::string& button) {
    auto* image = ui.Find("SearchSorter/" + button)->GetBehaviour<engine::Image>();
    return image->color == core::utilities::ColorHelper::ToColor(configs::Colors::YellowAwayTeam);
  }
  // Degrees: the tests expect 0 for a field's starting direction and 180 once it is flipped.
  float ArrowTurn() { return ui.Find("SearchSorter/ToggleSort/Arrow")->transform.localRotationZ; }
  bool On(const std::string& toggle) {
    return ui.Find("PositionSearch/" + toggle)->GetBehaviour<engine::Toggle>()->IsOn();
  }
  // Empties the field and ends the edit, as the player's last backspace and Enter do.
  void Clear(const std::string& path) {
    ASSERT_TRUE(ui.Click(path));  // focuses it
    auto* field = ui.Find(path)->GetBehaviour<engine::InputField>();
    // The text is emptied before the edit ends, so the end of the edit sees an empty field.
    field->SetText("");
    field->EndEdit();
  }
  // Back to the filters: the other tab, then this one.
  void ShowFilters() {
    // The two tabs have a menu each under their own scroll view, and only the shown one can be
    // found, so the second path starts from the recommended view.
    Click("ScrollView_CustomSearch/MenusSecundary/recommendedPlayers");
    Click("ScrollView_PlayersRecommended/MenusSecundary/customSearch");
  }
};

TEST_F(PlayersMarketSearchTest, TheFirstSearchSendsEveryKeyEmptyAndShowsTheResults) {
  EXPECT_NE(ui.Find("ScrollView_CustomSearch"), nullptr);
  EXPECT_EQ(ui.Find("ScrollView_PlayersRecommended"), nullptr);  // finds shown elements only
  EXPECT_EQ(ui.Read("PositionSelector/Title"), "Positions");
  Click("AgeSelector");
  Click("PositionSelector");
  EXPECT_NE(ui.Find("PositionSelector/Content/SearchInputs"), nullptr);
  EXPECT_EQ(ui.Find("PositionSelector/EmptyText"), nullptr);
  EXPECT_EQ(ui.Find("PositionSelector/Arrow")->transform.localRotationZ, 180.f);
  Click("PositionSelector/Title");  // opened already: nothing changes
  EXPECT_EQ(ui.Find("PositionSelector/Arrow")->transform.localRotationZ, 180.f);
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_filters_en.png"));

  Click(kSearch);
  // Opening the age and position sections without touching an input leaves their keys empty, not
  // zero.
  EXPECT_EQ(LastSearch(), FormWith({}));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7102, 7103, 7104, 7105, 7106, 7107}));
  EXPECT_EQ(ui.Find(kBox), nullptr);
  // The date is marked as the sort in use although the form just sent has no orderBy keys.
  EXPECT_TRUE(Yellow("SortDate"));
  EXPECT_FALSE(Yellow("SortRating"));
  EXPECT_EQ(Messages(), 0);
  EXPECT_FALSE(core::Loading::IsOpen());
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_results_en.png"));

  // A result is a market row: a tap opens the listed player's card over the results.
  Click(std::string(kContent) + "/PlayerSale");
  // The path fits every row and the click lands on the first one, hence transfer 7102, the head of
  // the list checked above.
  const auto info = RequestsTo("/v1/user/agencyPlayerInfo");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].form, (Form{{"transferId", "7102"}}));
  EXPECT_NE(Views::playerCard::PlayerCard::Open(), nullptr) << ui.Dump();
}

TEST_F(PlayersMarketSearchTest, APositionThenAllLeavesTheFivePositionsAtZero) {
  Click("PositionSelector");
  Click("PositionSearch/C");
  EXPECT_TRUE(On("C"));
  Click(kSearch);
  // Choosing one position makes all five explicit: the chosen one is 1 and the other four turn
  // from empty to 0.
  EXPECT_EQ(
      LastSearch(),
      FormWith({{"is_c", "1"}, {"is_pf", "0"}, {"is_sf", "0"}, {"is_sg", "0"}, {"is_pg", "0"}}));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7102, 7105, 7106}));
  ShowFilters();
  EXPECT_NE(ui.Find(kBox), nullptr);
  EXPECT_TRUE(On("C"));  // the filters are kept
  Click("PositionSearch/All");
  // All is exclusive with the five positions: switching it on switches C off.
  for (const char* other : {"C", "PF", "SF", "SG", "PG"}) EXPECT_FALSE(On(other)) << other;
  EXPECT_TRUE(On("All"));
  Click(kSearch);
  // The positions don't return to empty after All. Five zeros filter nothing, so the six players
  // of the unfiltered search come back.
  EXPECT_EQ(
      LastSearch(),
      FormWith({{"is_c", "0"}, {"is_pf", "0"}, {"is_sf", "0"}, {"is_sg", "0"}, {"is_pg", "0"}}));
  EXPECT_EQ(Ids().size(), 6u);
}

TEST_F(PlayersMarketSearchTest, RatingSortsDescendingAndTheArrowFlipsTheDirection) {
  Click(kSearch);
  Click("SearchSorter/SortRating");
  // Kept in a variable because the same form is expected again after two flips of the direction.
  const Form rating = FormWith({}, {{"orderBy[0][order]", "rating"}, {"orderBy[0][sort]", "desc"}});
  EXPECT_EQ(LastSearch(), rating);
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7103, 7102, 7107, 7105, 7104, 7106}));
  EXPECT_TRUE(Yellow("SortRating"));
  EXPECT_FALSE(Yellow("SortDate"));
  EXPECT_FALSE(core::Loading::IsOpen());

  Click("SearchSorter/ToggleSort");
  EXPECT_EQ(LastSearch(),
            FormWith({}, {{"orderBy[0][order]", "rating"}, {"orderBy[0][sort]", "asc"}}));
  // The exact reverse of the descending list above.
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7106, 7104, 7105, 7107, 7102, 7103}));
  EXPECT_EQ(ArrowTurn(), 180.f);
  Click("SearchSorter/ToggleSort");
  EXPECT_EQ(LastSearch(), rating);
  EXPECT_EQ(ArrowTurn(), 0.f);

  // The third flip leaves rating ascending with the arrow at 180, so the next two taps start from
  // a turned arrow.
  Click("SearchSorter/ToggleSort");
  Click("SearchSorter/SortRating");  // the field shown already: the arrow stays
  EXPECT_EQ(ArrowTurn(), 180.f);
  Click("SearchSorter/SortAge");  // another field: the arrow starts over
  // Age starts ascending while rating started descending, yet both start with the arrow at 0. The
  // arrow therefore shows a flip from the field's own starting direction, not ascending or
  // descending as such.
  EXPECT_EQ(LastSearch(),
            FormWith({}, {{"orderBy[0][order]", "age"}, {"orderBy[0][sort]", "asc"}}));
  EXPECT_EQ(ArrowTurn(), 0.f);
  EXPECT_TRUE(Yellow("SortAge"));
  // One search for Search itself, then one for each of the six sort bar taps: rating, three flips,
  // rating again and age. Tapping the field already shown still asks the server.
  EXPECT_EQ(RequestsTo("/v1/user/playersFaSearch").size(), 7u);
  // One sorter, made once.
  int sorters = 0;
  // Unlike Ids, this count includes children queued for destruction, so a bar rebuilt on each
  // search would show up too.
  engine::Object* content = ui.Find(kContent);
  for (int i = 0; i < content->ChildCount(); ++i)
    sorters += content->GetChild(i)->Name() == "SearchSorter" ? 1 : 0;
  EXPECT_EQ(sorters, 1);
}

TEST_F(PlayersMarketSearchTest, AToggleBeforeAnySortAsksForTheDateAscending) {
  Click(kSearch);
  Click("SearchSorter/ToggleSort");
  // With no sort chosen, the flip applies to the date, the field marked yellow from the start, and
  // now names it in the form.
  EXPECT_EQ(LastSearch(),
            FormWith({}, {{"orderBy[0][order]", "end_date"}, {"orderBy[0][sort]", "asc"}}));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7105, 7102, 7103, 7104, 7106, 7107}));
}

TEST_F(PlayersMarketSearchTest, AnEmptyAnswerShowsOneMessageAndTheNextResultsRemoveIt) {
  Click("PriceSelector");
  ASSERT_TRUE(ui.Type("PriceSelector/Content/SearchInputs/InputMaxPrice/MaxField", "1"));
  Click("AgeSelector");
  ASSERT_TRUE(ui.Type("AgeSelector/Content/SearchInputs/MinMaxInputs/MinField", "22"));
  ASSERT_TRUE(ui.Type("AgeSelector/Content/SearchInputs/MinMaxInputs/MaxField", "30"));
  Click(kSearch);
  // The form keeps its fixed key order: ageMax comes before ageMin although the minimum was typed
  // first.
  EXPECT_EQ(LastSearch(), FormWith({{"ageMax", "30"}, {"ageMin", "22"}, {"maxPrice", "1"}}));
  EXPECT_TRUE(Ids().empty());
  EXPECT_EQ(Messages(), 1);
  EXPECT_EQ(ui.Read("NoPlayersFound/Text"), "No players match your search");
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_empty_en.png"));
  Click("SearchSorter/SortPrice");  // still nothing: still one message
  EXPECT_EQ(Messages(), 1);

  ShowFilters();
  const char* price = "PriceSelector/Content/SearchInputs/InputMaxPrice/MaxField";
  // The price goes from 1 to empty, to 5000 and to empty again, so the search below follows a
  // field that was filled and then emptied.
  Clear(price);
  ASSERT_TRUE(ui.Type(price, "5000"));
  Clear(price);
  Click(kSearch);
  // An emptied price sends 0, where an untouched one sends an empty value. The three results show
  // that this 0 is no ceiling. The price sort tapped before the visit to the filters is still
  // sent.
  EXPECT_EQ(LastSearch(), FormWith({{"ageMax", "30"}, {"ageMin", "22"}, {"maxPrice", "0"}},
                                   {{"orderBy[0][order]", "price"}, {"orderBy[0][sort]", "asc"}}));
  EXPECT_EQ(Ids(), (std::vector<std::int32_t>{7103, 7105, 7106}));
  EXPECT_EQ(Messages(), 0);
}

TEST_F(PlayersMarketSearchTest, ASearchLeavesTheRowsOfAParkedListAlone) {
  // Set before the auction is left, since leaving it is what parks it in the pool.
  core::PoolingConfig::IncludedList = {"playersMarketAuction"};
  core::SceneHelper::LoadScene("playersMarketAuction");
  Settle();
  // This pointer is used after the scene has changed, which works only because the pool keeps the
  // view alive.
  engine::Object* auction = core::SceneHelper::GetCurrentSceneView();
  // Counts from the view itself, because ui.Find can't reach a parked screen.
  auto rowsOf = [](engine::Object* view) {
    int n = 0;
    for (auto* row : view->GetBehavioursInChildren<PlayerSale>())
      n += row->GetObject().IsDestroyQueued() ? 0 : 1;
    return n;
  };
  ASSERT_EQ(rowsOf(auction), 6);
  Click("MenusPrimary/customSearch");
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "playersMarketSearch");
  // Two searches, so the results are filled once and then replaced once while the auction's rows
  // are parked.
  Click(kSearch);
  Click("SearchSorter/SortAge");
  EXPECT_EQ(Ids().size(), 6u);
  EXPECT_EQ(rowsOf(auction), 6);  // parked in the pool, not in the scene shown
  ui.PressBack();
  Settle();
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "playersMarketAuction");
  // The rows must also survive the way back, when the auction is shown again.
  EXPECT_EQ(rowsOf(core::SceneHelper::GetCurrentSceneView()), 6);
}

TEST_F(PlayersMarketSearchTest, TheAuctionsMenuLeadsHereAndTheScreenReadsInSpanish) {
  core::SceneHelper::LoadScene("playersMarketAuction");
  Settle();
  Click("MenusPrimary/customSearch");
  ASSERT_EQ(core::SceneHelper::CurrentSceneName(), "playersMarketSearch");
  Click("ScrollView_CustomSearch/MenusSecundary/recommendedPlayers");
  EXPECT_EQ(ui.Read("ScrollView_PlayersRecommended/Recommended/Content/Text"),
            "No recommended players found");
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_recommended_en.png"));

  // The search screen is showing at this point, so the test leaves it for the hub and loads it
  // again; the texts checked below come from the load after the switch.
  screen_texts::UseLanguage("es");
  core::SceneHelper::LoadScene("playersMarket");
  Settle();
  core::SceneHelper::LoadScene("playersMarketSearch");
  Settle();
  Click("PositionSelector");
  Click("RatingSelector");
  EXPECT_EQ(ui.Read("PositionSelector/Title"), "Posiciones");
  EXPECT_EQ(ui.Read(kSearch + std::string("/Text")), "Buscar");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_filters_es.png"));
  Click(kSearch);
  EXPECT_EQ(ui.Read("SearchSorter/SortRating/Text"), "Media");
  EXPECT_TRUE(screen_texts::ReadsInLanguage());
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_results_es.png"));
  ShowFilters();
  Click("PriceSelector");
  // A top price of 1 matches no player, which brings up the no-players message, now in Spanish.
  ASSERT_TRUE(ui.Type("PriceSelector/Content/SearchInputs/InputMaxPrice/MaxField", "1"));
  Click(kSearch);
  EXPECT_EQ(ui.Read("NoPlayersFound/Text"), "Ningún jugador coincide con tu búsqueda");
  ASSERT_TRUE(UiDriver::Screenshot("players_market_search_empty_es.png"));
}

}  // namespace
