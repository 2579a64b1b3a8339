// Lists read from the server keep their good elements when one cannot be read: it is left out and
// logged once with its id, and a real number where an integer is expected reads truncated. One
// table per reader: a good list with one bad element of each kind.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/purchases.h"
#include "market/repositories/achievements_repository.h"
#include "market/repositories/offers_repository.h"
#include "market/repositories/player_market_filled.h"
#include "market/repositories/store_iapp_billing_repository.h"
#include "market/repositories/store_repositories.h"
#include "market/repositories/tasks_repository.h"
#include "support/store_test.h"

namespace {

using engine::json::ParseOrThrow;

// One bad element among two good ones: the ids read, in order, and a figure of the bad one when
// it is kept (-1 when left out).
struct Case {
  const char* name;
  std::string bad;
  // The tests show the bad element as 3 here, whatever id it really carried, so {1, 3, 2} means
  // kept in place and {1, 2} means left out.
  std::vector<int> ids;
  int figure = -1;
  // False where the element is read without complaint, for instance with a truncated number or a
  // default in place of a missing member.
  bool logged = true;
  const char* logs = nullptr;  // what the log line names, when not the element's own id
};

// The bad element always sits at index 1, which is why the log of an element without an id is
// expected to say "at 1".
std::string List(const std::string& first, const std::string& bad, const std::string& last) {
  return "[" + first + ", " + bad + ", " + last + "]";
}

// Holds the check shared by the tables below. Each test supplies a callback that runs its own
// reader and reduces the records to ids and one figure, so Check needs to know nothing of the
// record types.
class BadElementsTest : public StoreTest {
 protected:
  // Reads the list twice: the bad element is logged once, the second read adds nothing.
  template <class Read>
  void Check(const Case& c, Read read, const std::string& idText) {
    SCOPED_TRACE(c.name);
    // Opened before the first read and kept through the second, so the count below covers both:
    // one line in total proves that the second read stayed silent.
    engine::LogCapture log;
    std::vector<int> ids;
    int figure = -1;
    read(ids, figure);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(figure, c.figure);
    // Fresh variables, because the callbacks append to the list they are given. The second figure
    // is not compared.
    std::vector<int> again;
    int ignored = -1;
    read(again, ignored);
    EXPECT_EQ(again, c.ids);
    EXPECT_EQ(log.Count("left out"), c.logged ? 1 : 0) << testing::PrintToString(log.Lines());
    // A case's own log text takes precedence over the id text. The bad bid needs this, since the
    // line must name bid x and not the listing that holds it.
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logs != nullptr ? c.logs : idText))
          << testing::PrintToString(log.Lines());
    }
  }
};

// The least player object the player reader takes.
std::string Listing(int id, const std::string& more = "") {
  // Extra members are appended after the fixed ones, so a case can add a field of the wrong kind
  // without spelling out the whole listing.
  return R"({"transfer_id": )" + std::to_string(id) +
         R"(, "player": {"players_id": 9, "positions": [1], "fg3pm": 0, "fg3pa": 0,
             "fg3pper": 0, "general": 570})" +
         (more.empty() ? "" : ", " + more) + "}";
}

TEST_F(BadElementsTest, AuctionListings) {
  // A fault inside a bid costs only that bid: the last listing is kept with one of its two offers.
  // When offers is an object instead of a list, the whole listing is dropped.
  const Case cases[] = {
      {"missing player", R"({"transfer_id": 3, "coins": 5})", {1, 2}},
      {"wrong kind of bids", Listing(3, R"("offers": {})"), {1, 2}},
      {"a real time left", Listing(3, R"("remainingTime": 119.5)"), {1, 3, 2}, 119, false},
      {"null", "null", {1, 2}},
      {"one bad bid is left out of its listing",
       Listing(3, R"("offers": [{"id": 4, "offer": 900}, {"id": "x", "offer": {}}])"),
       {1, 3, 2},
       1,
       true,
       "market bids: element id x left out"},
  };
  // Ids here start at 101, and the other tables with numeric ids start at 201, 301, 401 and 501,
  // so a warning already logged for one element cannot silence another's.
  int id = 100;
  for (const Case& c : cases) {
    ++id;
    std::string bad = c.bad;
    // Each case its own id, so that each logs on its own.
    if (auto at = bad.find("\"transfer_id\": 3"); at != std::string::npos)
      bad.replace(at, 16, "\"transfer_id\": " + std::to_string(id));
    const std::string json = List(Listing(1), bad, Listing(2));
    Check(
        c,
        [&](std::vector<int>& ids, int& figure) {
          for (const auto& m : repositories::playersMarket::PlayerMarketFilled::GetObjectsList(
                   ParseOrThrow(json))) {
            // Turns the case's own id back into 3, so the expected lists can stay the same for
            // each row.
            ids.push_back(m.TransferId == id ? 3 : m.TransferId);
            // The expected figure picks what is measured: 1 means the number of bids kept,
            // anything else the remaining time. A new row expecting a remaining time of 1 would
            // therefore be compared with the bid count.
            if (m.TransferId == id)
              figure = c.figure == 1 ? static_cast<int>(m.Offers.size()) : m.RemainingTime;
          }
        },
        c.bad == "null" ? "at 1" : "transfer_id " + std::to_string(id));
  }
  // A whole answer that is not a list stays a failure.
  EXPECT_ANY_THROW(repositories::playersMarket::PlayerMarketFilled::GetObjectsList(
      ParseOrThrow(R"({"transfer_id": 1})")));
}

// The tasks are built as AVAILABLE, which the to-do count at the end of the test relies on.
std::string Task(int id, const std::string& more = "") {
  return R"({"usersTasksId": )" + std::to_string(id) + R"(, "code": "goTo_teamCard", "event":
             "ONCLICK", "url": "teamCard", "status": "AVAILABLE")" +
         (more.empty() ? "" : ", " + more) + "}";
}

TEST_F(BadElementsTest, Tasks) {
  // A missing code does not cost the task its place; its figure is 0 because that row has no
  // remainingTime either. A remainingTime that is an object does drop the task, while 119.5 is cut
  // to 119.
  const Case cases[] = {
      {"missing code reads empty", R"({"usersTasksId": 3})", {1, 3, 2}, 0, false},
      {"wrong kind of time", Task(3, R"("remainingTime": {})"), {1, 2}},
      {"a real time left", Task(3, R"("remainingTime": 119.5)"), {1, 3, 2}, 119, false},
      {"null", "null", {1, 2}},
  };
  int id = 200;
  for (const Case& c : cases) {
    ++id;
    std::string bad = c.bad;
    // 17 is the length of the text searched for, including its digit, so the old id is replaced
    // whole. The null row has no such text and passes through unchanged.
    if (auto at = bad.find("\"usersTasksId\": 3"); at != std::string::npos)
      bad.replace(at, 17, "\"usersTasksId\": " + std::to_string(id));
    // The repository takes its list from this static field, so it must be set before Check runs.
    // The count afterwards asks for at least 2, not exactly 2, because a kept third task may be
    // counted too.
    core::App::TasksActive = ParseOrThrow(List(Task(1), bad, Task(2)));
    Check(
        c,
        [&](std::vector<int>& ids, int& figure) {
          for (const auto& t : repositories::tasks::TasksRepository::Instance().GetAll()) {
            ids.push_back(t.UsersTasksId == id ? 3 : t.UsersTasksId);
            if (t.UsersTasksId == id) figure = t.RemainingTime;
          }
        },
        c.bad == "null" ? "at 1" : "usersTasksId " + std::to_string(id));
    // The counts read the same list: the good tasks are to do.
    EXPECT_GE(repositories::tasks::TasksRepository::Instance().CountToDoTasks(), 2);
  }
}

// With currentSteps passed as an extra, the key appears twice in the object. The reader lets the
// last value win, so 2.9 replaces the fixed 1 and is read as 2.
std::string Achievement(const std::string& id, const std::string& more = "") {
  return R"({"achievementId": ")" + id + R"(", "achievementState": "REVEALED", "currentSteps":
             1, "totalSteps": 5, "reward": {"type": "ECONOMY"})" +
         (more.empty() ? "" : ", " + more) + "}";
}

TEST_F(BadElementsTest, Achievements) {
  // The achievements reader reads a member it cannot read as 0: only an element that is not an
  // object is left out.
  const Case cases[] = {
      {"missing steps read 0", R"({"achievementId": "a3", "totalSteps": 5})", {1, 3, 2}, 0, false},
      {"wrong kind of steps reads 0",
       Achievement("a3", R"("currentSteps": {})"),
       {1, 3, 2},
       0,
       false},
      {"real steps", Achievement("a3", R"("currentSteps": 2.9)"), {1, 3, 2}, 2, false},
      {"null", "null", {1, 2}},
  };
  for (const Case& c : cases) {
    std::string bad = c.bad;
    // These ids are texts, so the case name makes them distinct, giving for example "ach-real
    // steps". The null row contains no "a3" and keeps its text.
    std::string id = std::string("ach-") + c.name;
    if (auto at = bad.find("\"a3\""); at != std::string::npos) bad.replace(at, 4, "\"" + id + "\"");
    // Unlike the other readers here, this one is given an object whose items member holds the
    // list.
    core::App::Achievements = ParseOrThrow(R"({"itemsTotal": 3, "itemsDone": 0, "items": )" +
                                           List(Achievement("a1"), bad, Achievement("a2")) + "}");
    Check(
        c,
        [&](std::vector<int>& ids, int& figure) {
          for (const auto& a :
               repositories::achievements::AchievementsRepository::Instance().GetToDo()) {
            // Maps the text ids to the numbers used in the table: the case's own id to 3, a1 to 1
            // and anything else to 2.
            ids.push_back(a.AchievementId == id ? 3 : a.AchievementId == "a1" ? 1 : 2);
            if (a.AchievementId == id) figure = a.CurrentSteps;
          }
        },
        "at 1");
  }
}

// The amount is a JSON number while the quantity is a text, and both forms must be readable for
// the good products to be kept.
std::string Product(int sku, const std::string& more = "") {
  std::string out = R"({"amount": 25, "product": "GEMS", "quantity": "600", "productId": "p)" +
                    std::to_string(sku) + R"(", "q7Sku": )" + std::to_string(sku);
  return out + (more.empty() ? "" : ", " + more) + "}";
}

TEST_F(BadElementsTest, StoreProducts) {
  // A missing amount drops the product, in contrast to the packs further down, where a missing
  // price reads as 0.
  const Case cases[] = {
      {"missing amount",
       R"({"product": "GEMS", "quantity": "6", "productId": "x", "q7Sku": 3})",
       {1, 2}},
      {"wrong kind of amount",
       R"({"amount": {}, "product": "GEMS", "quantity": "6", "productId": "x", "q7Sku": 3})",
       {1, 2}},
      {"a real sku",
       R"({"amount": 25, "product": "GEMS", "quantity": "6", "productId": "x", "q7Sku": 3.0})",
       {1, 3, 2},
       25,
       false},
      {"null", "null", {1, 2}},
  };
  int sku = 300;
  for (const Case& c : cases) {
    ++sku;
    std::string bad = c.bad;
    // The search also matches the start of 3.0. In the third row, with sku 303, the replacement
    // yields 303.0, so the number stays real and still tests the conversion to an integer.
    if (auto at = bad.find("\"q7Sku\": 3"); at != std::string::npos)
      bad.replace(at, 10, "\"q7Sku\": " + std::to_string(sku));
    core::App::StoreGemsAllItems = ParseOrThrow(List(Product(1), bad, Product(2)));
    Check(
        c,
        [&](std::vector<int>& ids, int& figure) {
          for (const auto& p :
               repositories::shop::StoreIAppBillingRepository::Instance().GetAllItems()) {
            ids.push_back(p.Q7Sku == sku ? 3 : p.Q7Sku);
            // The record holds the amount as text although the JSON gives the number 25, hence the
            // conversion before comparing.
            if (p.Q7Sku == sku) figure = std::stoi(p.Amount);
          }
        },
        c.bad == "null" ? "at 1" : "q7Sku " + std::to_string(sku));
  }
}

std::string Pack(int code, const std::string& more = "") {
  return R"({"code": )" + std::to_string(code) +
         R"(, "price": 10, "PriceType": "gems", "items": 3)" + (more.empty() ? "" : ", " + more) +
         "}";
}

TEST_F(BadElementsTest, ConditionPacks) {
  // A missing price makes the pack read as 0, but a price of the wrong kind leaves it out: absence
  // is tolerated, a wrong type is not. The price 12.5 is cut to 12.
  const Case cases[] = {
      {"missing price reads 0", R"({"code": 3, "items": 1})", {1, 3, 2}, 0, false},
      {"wrong kind of price", R"({"code": 3, "price": {}, "items": 1})", {1, 2}},
      {"a real price", R"({"code": 3, "price": 12.5, "items": 1})", {1, 3, 2}, 12, false},
      {"null", "null", {1, 2}},
  };
  int code = 400;
  for (const Case& c : cases) {
    ++code;
    std::string bad = c.bad;
    if (auto at = bad.find("\"code\": 3"); at != std::string::npos)
      bad.replace(at, 9, "\"code\": " + std::to_string(code));
    core::App::StoreMorale = ParseOrThrow(List(Pack(1), bad, Pack(2)));
    Check(
        c,
        [&](std::vector<int>& ids, int& figure) {
          for (const auto& p : repositories::shop::StoreMoraleRepository::Instance().GetAll()) {
            ids.push_back(p.Code == code ? 3 : p.Code);
            if (p.Code == code) figure = p.Price;
          }
        },
        c.bad == "null" ? "at 1" : "code " + std::to_string(code));
  }
}

struct PricedStore : engine::platform::PurchaseController, engine::platform::PurchaseExtensions {
  bool CanBuy(std::string_view) const override { return true; }
  void InitiatePurchase(std::string_view) override {}
  std::optional<std::string> LocalizedPrice(std::string_view) const override { return "$1"; }
  bool CanRestore() const override { return false; }
  void RestoreTransactions(std::function<void(bool)>) override {}
};

// An extra remainingTime repeats a key already present, and the later value wins: 59.9 overrides
// 60 and reads as 59.
std::string Offer(int id, const std::string& more = "") {
  return R"({"userStoreOfferId": )" + std::to_string(id) +
         R"(, "q7Sku": 1, "q7SkuOffered": 2, "code": "day0", "remainingTime": 60,
             "freeItems": {})" +
         (more.empty() ? "" : ", " + more) + "}";
}

TEST_F(BadElementsTest, GemOffers) {
  auto store = std::make_shared<PricedStore>();
  core::App::IapController = store;
  core::App::IapExtensions = store;
  core::App::StoreGems = ParseOrThrow("[]");
  // The offers refer to skus 1 and 2, so both must be in this list for an offer to match its
  // products. A row without q7Sku matches none and is left out with a log line.
  core::App::StoreGemsAllItems = ParseOrThrow(List(Product(1), Product(2), Product(5)));
  // A null offer reads as an empty one (no card shows it): nothing is left out.
  const Case cases[] = {
      {"missing sku matches no product", R"({"userStoreOfferId": 3, "q7SkuOffered": 2})", {1, 2}},
      {"wrong kind of discount", Offer(3, R"("discountPercent": {})"), {1, 2}},
      {"a real time left", Offer(3, R"("remainingTime": 59.9)"), {1, 3, 2}, 59, false},
      {"null", "null", {1, 0, 2}, -1, false},
  };
  // For the null row this id is never found in the result: the empty offer reads with id 0, so the
  // figure stays at -1 and the ids come out as 1, 0, 2.
  int id = 500;
  for (const Case& c : cases) {
    ++id;
    std::string bad = c.bad;
    if (auto at = bad.find("\"userStoreOfferId\": 3"); at != std::string::npos)
      bad.replace(at, 21, "\"userStoreOfferId\": " + std::to_string(id));
    core::App::GemsOffers = ParseOrThrow(List(Offer(1), bad, Offer(2)));
    Check(
        c,
        [&](std::vector<int>& ids, int& figure) {
          for (const auto& o : repositories::shop::OffersRepository::Instance().GetAll()) {
            ids.push_back(o.UserStoreOfferId == id ? 3 : o.UserStoreOfferId);
            if (o.UserStoreOfferId == id) figure = o.RemainingTime;
          }
        },
        "userStoreOfferId " + std::to_string(id));
  }
  // These fields are static and would keep the fake store after the test ends, so they are cleared
  // by hand.
  core::App::IapController = nullptr;
  core::App::IapExtensions = nullptr;
}

}  // namespace
