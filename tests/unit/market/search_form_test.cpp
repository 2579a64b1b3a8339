// The player search's form: the bytes each state of the filters and the sort sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "market/actions/search_players.h"

namespace {

using Actions::playersMarket::ActionSearchPlayer;
using Actions::playersMarket::ObjPostSearchPlayersFaMarket;

// A field nobody has set is still sent, with an empty value, and in this order. The comparison is
// on the whole encoded text, so a renamed, dropped or reordered field fails every case built on
// it.
constexpr const char* kUnset =
    "is_c=&is_pf=&is_sf=&is_sg=&is_pg=&inside=&outside=&general_rating=&ratingMax=&ratingMin=&"
    "rating_operation=&ageMax=&ageMin=&maxPrice=";

TEST(PlayerSearchForm, EachStateSendsItsBytes) {
  struct Case {
    const char* name;
    std::function<void(ActionSearchPlayer&)> set;
    std::string bytes;
  };
  const Case cases[] = {
      {.name = "nothing set", .set = [](ActionSearchPlayer&) {}, .bytes = kUnset},
      {.name = "a position",
       .set =
           [](ActionSearchPlayer& a) {
             ObjPostSearchPlayersFaMarket& f = a.Form();
             // Zero is a value of its own, not the unset state: these fields go out as is_c=0,
             // while the untouched ones after them stay empty.
             f.IsC = f.IsPf = f.IsSf = f.IsSg = f.IsPg = 0;
             f.IsSf = 1;
           },
       .bytes = "is_c=0&is_pf=0&is_sf=1&is_sg=0&is_pg=0&inside=&outside=&general_rating=&"
                "ratingMax=&ratingMin=&rating_operation=&ageMax=&ageMin=&maxPrice="},
      {.name = "filters, an emptied price and a sort",
       .set =
           [](ActionSearchPlayer& a) {
             a.Form().AgeMin = 20;
             a.Form().RatingMax = 600;
             // A price of 0 must reach the server as maxPrice=0, distinct from the empty maxPrice=
             // of a form whose price was never touched.
             a.Form().MaxPrice = 0;
             a.SetSort("rating", "desc");
           },
       .bytes = "is_c=&is_pf=&is_sf=&is_sg=&is_pg=&inside=&outside=&general_rating=&"
                "ratingMax=600&ratingMin=&rating_operation=&ageMax=&ageMin=20&maxPrice=0&"
                "orderBy%5B0%5D%5Border%5D=rating&orderBy%5B0%5D%5Bsort%5D=desc"},
      {.name = "a second sort replaces the first",
       .set =
           [](ActionSearchPlayer& a) {
             // Both calls write the same entry, orderBy[0] once the percent signs are decoded. If
             // the second were appended, an orderBy[1] pair would follow and the text would
             // differ.
             a.SetSort("rating", "desc");
             a.SetSort("end_date", "asc");
           },
       .bytes = std::string(kUnset) +
                "&orderBy%5B0%5D%5Border%5D=end_date&orderBy%5B0%5D%5Bsort%5D=asc"},
  };
  for (const Case& c : cases) {
    ActionSearchPlayer action;
    c.set(action);
    EXPECT_EQ(action.Form().GetWwwForm().Encode(), c.bytes) << c.name;
  }
}

TEST(PlayerSearchForm, UnsortedReadsAsTheDateWithNoDirection) {
  ActionSearchPlayer action;
  // The getter falls back to a field name although the form sends no orderBy at all in this state,
  // as the first case above shows.
  EXPECT_EQ(action.SortField(), "end_date");
  EXPECT_EQ(action.SortDirection(), "");
  action.SetSort("age", "asc");
  EXPECT_EQ(action.SortField(), "age");
  EXPECT_EQ(action.SortDirection(), "asc");
}

}  // namespace
