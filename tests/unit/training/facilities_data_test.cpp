// The facilities' data: reading the level tables and the club's status, and the upgrade rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/var_helper.h"
#include "engine/json/json.h"
#include "support/store_test.h"
#include "training/configs/facilities.h"
#include "training/repositories/facilities_repository.h"

namespace {

using engine::json::ParseOrThrow;
using repositories::facilities::AvailableToUpgradeFacility;
using repositories::facilities::FacilitiesRepository;
using repositories::facilities::UserFacilitiesRepository;

// The order here is shared by the whole file: Tables writes the facilities in it, Status pairs the
// level at index i with the code at index i, and the level and result lists of the upgrade cases
// follow it. Moving a code means reordering those lists too, and the checks on GetAll and
// GetAllConfigs expect their answers in this order.
const char* const kCodes[] = {"stadium", "coach", "bank", "marketing", "fa"};

// Levels 1 to `top` for each facility; "fa" sent highest level first.
std::string Tables(int top = 5) {
  // The text is put together by hand so that one parameter decides the highest level of all five
  // tables.
  std::string out = "[";
  for (const char* code : kCodes) {
    std::string levels;
    for (int i = 1; i <= top; ++i) {
      // With top 5, "fa" gets 5, 4, 3, 2, 1 while the others get 1 to 5. A reader that kept the
      // sent order would still pass for the other four, so "fa" is the one that proves the
      // sorting.
      const int lv = std::string(code) == "fa" ? top + 1 - i : i;
      if (!levels.empty()) levels += ",";
      // Cost and capacity are multiples of the level, so a value read back tells which row it came
      // from: capacity 300 can come from level 3 only. Just "coach" carries a restrictions object;
      // the others send null, which has to read as zeros.
      levels += R"({"coins": )" + std::to_string(1000 * lv) + R"(, "level": )" +
                std::to_string(lv) + R"(, "capacity": )" + std::to_string(100 * lv) +
                R"(, "time": 60, "sectionRestrictions": )" +
                (std::string(code) == "coach" ? R"({"current": 2, "max": 4})" : "null") + "}";
    }
    // The opening bracket alone makes the size 1, so the first facility gets no comma before it.
    if (out.size() > 1) out += ",";
    out += R"({"name": ")" + std::string(code) + R"(", "levelId": 7, "status": [)" + levels + "]}";
  }
  return out + "]";
}

// Needs at least five levels, since the loop indexes the vector without a check. Everything but
// the level is the same for each facility, so the level alone can make the upgrade rule answer
// differently.
std::string Status(const std::vector<int>& levels) {
  std::string out = "{";
  for (int i = 0; i < 5; ++i) {
    if (i) out += ",";
    out +=
        std::string("\"") + kCodes[i] + R"(": {"level": )" + std::to_string(levels[i]) +
        R"(, "remainingTime": 0, "coins": 10, "ingots": 0, "status": "NORMAL", "capacity": 1, "time": 5})";
  }
  return out + "}";
}

class FacilitiesDataTest : public StoreTest {
 protected:
  // Fills both slots the rule depends on: the tables give the highest level and the status gives
  // the current ones. The repositories are shared instances, yet a second call here changes their
  // answers, because they read these slots again when asked.
  void Use(const std::vector<int>& levels, int top = 5) {
    core::App::LevelsConfig = ParseOrThrow(Tables(top));
    core::App::UserLevels = ParseOrThrow(Status(levels));
  }
  // Asks the rule about each status in the order GetAll returns them, so a result can be compared
  // with a case position by position.
  static std::vector<bool> Available() {
    std::vector<bool> out;
    for (const auto& s : UserFacilitiesRepository::Instance().GetAll())
      out.push_back(AvailableToUpgradeFacility::Instance().IsAvailable(s));
    return out;
  }
};

// The cases pin the rule down from both sides. The stadium may go up while no other facility is
// below it; another facility may go up while it is below the stadium; neither may pass the highest
// level. In the worked example the bank at 2 is under the stadium at 3, so the bank is open and
// the stadium waits for it.
TEST_F(FacilitiesDataTest, TheUpgradeRule) {
  struct Case {
    const char* name;
    std::vector<int> levels;  // stadium, coach, bank, marketing, fa
    std::vector<bool> available;
  } cases[] = {
      {"the worked example: only the bank", {3, 3, 2, 3, 3}, {false, false, true, false, false}},
      {"the bank caught up: only the sports centre",
       {3, 3, 3, 3, 3},
       {true, false, false, false, false}},
      {"all five at one level below the top", {1, 1, 1, 1, 1}, {true, false, false, false, false}},
      {"the sports centre ahead: every other", {4, 1, 2, 3, 3}, {false, true, true, true, true}},
      {"one above the sports centre still holds it back",
       {3, 4, 3, 3, 3},
       {true, false, false, false, false}},
      {"at the highest level never", {5, 5, 5, 5, 5}, {false, false, false, false, false}},
      {"a facility at its top, the sports centre beyond it",
       {5, 4, 5, 5, 5},
       {false, true, false, false, false}},
  };
  for (const auto& c : cases) {
    // Each case replaces both slots, so nothing carries over from the one before. The tables keep
    // their default top of 5, which makes the levels of 5 in the last two cases the highest ones.
    Use(c.levels);
    EXPECT_EQ(Available(), c.available) << c.name;
  }
  // The running upgrade is not part of the rule.
  Use({3, 3, 2, 3, 3});
  // The status is edited inside the stored tree, so the bank has to be fetched after this line to
  // show it. The bank is at 2 under a stadium at 3: it counts as improving and as available at the
  // same time, so the two questions must be asked separately.
  core::App::UserLevels->Get("bank")->Set("status", engine::json::NewText("IMPROVING"));
  const auto bank = UserFacilitiesRepository::Instance().GetFacilityStatus("bank");
  EXPECT_TRUE(UserFacilitiesRepository::IsLevelImproving(bank));
  EXPECT_TRUE(UserFacilitiesRepository::Instance().IsAvailableToUpgrade(bank));
}

TEST_F(FacilitiesDataTest, StatusReadsNumberTextsAndDefaults) {
  // The texts mix number styles: in "1.500,00 " the dot groups thousands, the comma starts the
  // decimals and the trailing blank is ignored, giving 1500; in "2,500" the comma groups, giving
  // 2500. "marketing" and "fa" are left out on purpose for the checks at the end.
  core::App::UserLevels = ParseOrThrow(R"({
    "stadium": {"level": 3, "remainingTime": 0, "coins": "1.500,00 ", "ingots": "2,500",
                "capacity": "12.000", "time": 3600},
    "coach": {"level": "3", "remainingTime": null, "coins": 4500, "ingots": "x", "status": null,
              "capacity": 9, "time": "7200"},
    "bank": {"level": 2, "remainingTime": 90, "coins": 1, "ingots": 1, "status": "IMPROVING",
             "capacity": 5, "time": 1}})");
  auto& repo = UserFacilitiesRepository::Instance();
  const auto stadium = repo.GetFacilityStatus("stadium");
  EXPECT_EQ(stadium.LevelCode, "stadium");
  EXPECT_EQ(stadium.Coins, 1500);
  EXPECT_EQ(stadium.Gems, 2500);
  EXPECT_EQ(stadium.Capacity, 12000);
  EXPECT_EQ(stadium.Status, "NORMAL");  // no "status"
  EXPECT_FALSE(UserFacilitiesRepository::IsLevelImproving(stadium));
  const auto coach = repo.GetFacilityStatus("coach");
  // A level sent as the text "3" reads like the number, and a null remaining time reads as 0
  // instead of failing.
  EXPECT_EQ(coach.Level, 3);
  EXPECT_EQ(coach.RemainingTime, 0);
  EXPECT_EQ(coach.Gems, 0);  // letters
  EXPECT_EQ(coach.Status, "NORMAL");
  EXPECT_EQ(coach.TimeToUpgrade, 7200);
  EXPECT_EQ(repo.GetFacilityLevel("bank"), 2);
  EXPECT_TRUE(UserFacilitiesRepository::IsLevelImproving(repo.GetFacilityStatus("bank")));
  // A facility or a required member missing is a malformed answer.
  EXPECT_THROW(repo.GetFacilityStatus("fa"), core::exceptions::MissingValueException);
  // One absent facility is enough to fail the read of all five; no shorter list comes back.
  EXPECT_THROW(repo.GetAll(), core::exceptions::MissingValueException);
  // The bank was read without trouble a few lines above, so the lost "time" is the only possible
  // cause of the exception that follows.
  core::App::UserLevels->Get("bank")->Remove("time");
  EXPECT_THROW(repo.GetFacilityStatus("bank"), core::exceptions::MissingValueException);
}

TEST_F(FacilitiesDataTest, LevelTablesAreSortedAndLookedUpByCode) {
  Use({1, 1, 1, 1, 1});
  auto& repo = FacilitiesRepository::Instance();
  const auto all = repo.GetAllConfigs();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[4].LevelCode, "fa");
  const auto fa = repo.GetFacilityConfigs("fa");  // sent highest first
  std::vector<int> order;
  for (const auto& l : fa.LevelsConfigs) order.push_back(l.Level);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(repo.GetFacilityMaxConfig("fa").Level, 5);
  EXPECT_EQ(repo.GetFacilityConfigByLevel("bank", 3).Capacity, 300);
  EXPECT_EQ(repo.GetFacilityConfigByLevel("coach", 2).LevelRestrictions.Max, 4);
  EXPECT_EQ(repo.GetFacilityConfigByLevel("bank", 2).LevelRestrictions.Max, 0);  // null
  EXPECT_TRUE(repo.IsLevelMaximumReached("bank", 5));
  // Level 6 is in no table, yet it counts as reached: the test is "at or above the highest", not
  // "equal to it".
  EXPECT_TRUE(repo.IsLevelMaximumReached("bank", 6));
  EXPECT_FALSE(repo.IsLevelMaximumReached("bank", 4));

  // Equal levels keep the answer's order; the first of the highest is the maximum; integer
  // texts read, and a level without "sectionRestrictions" is malformed.
  core::App::LevelsConfig = ParseOrThrow(R"([{"name": "bank", "status": [
      {"level": 2, "coins": "20", "sectionRestrictions": null},
      {"level": 2, "coins": 21, "sectionRestrictions": {"current": 1}},
      {"level": "1", "coins": 10, "sectionRestrictions": null}]}])");
  // The sorted levels are 1, 2, 2. Of the two entries at level 2 the one costing 20 was sent first
  // and must be the maximum, so the sort has to be stable and the search must not move on to an
  // equal level.
  EXPECT_EQ(repo.GetFacilityMaxConfig("bank").Coins, 20);
  EXPECT_EQ(repo.GetFacilityConfigs("bank").LevelsConfigs[0].Level, 1);
  // Index 2 is the second of the equal levels, recognised by its "current" of 1; it would sit at
  // index 1 if the sort swapped equals.
  EXPECT_EQ(repo.GetFacilityConfigs("bank").LevelsConfigs[2].LevelRestrictions.Current, 1);
  EXPECT_EQ(repo.GetFacilityConfigs("bank").LevelId, 0);
  EXPECT_THROW(repo.GetFacilityConfigs("coach"), core::exceptions::MissingValueException);
  // Asking for a level that is not in the table throws, while IsLevelMaximumReached accepts a
  // level beyond the table.
  EXPECT_THROW(repo.GetFacilityConfigByLevel("bank", 9), core::exceptions::MissingValueException);
  // The same member sent as null was accepted above; here it is absent, and that alone is refused.
  core::App::LevelsConfig = ParseOrThrow(R"([{"name": "bank", "status": [{"level": 1}]}])");
  EXPECT_THROW(repo.GetFacilityConfigs("bank"), core::exceptions::MissingValueException);
}

TEST_F(FacilitiesDataTest, PresentationTablesAreSearchedByCode) {
  using configs::Facilities;
  using core::utilities::VarHelper;
  EXPECT_EQ(VarHelper::FindTextValue("bank", Facilities::PopUpPrincipalImages), "");
  EXPECT_EQ(VarHelper::FindTextValue("stadium", Facilities::PopUpPrincipalTexts), "");
  EXPECT_EQ(Facilities::Find(Facilities::UnLocks, "fa").size(), 2u);
  // A code that is in no row gives an empty list, not an exception.
  EXPECT_TRUE(Facilities::Find(Facilities::UnLocks, "roster").empty());
  for (const char* code : kCodes) {
    const auto evolution = Facilities::Find(Facilities::EvolutionAllowed, code);
    const auto unlocks = Facilities::Find(Facilities::UnLocks, code);
    // The sizes are asserted, not just expected, because the loop below indexes both lists with
    // the size of the first.
    ASSERT_EQ(evolution.size(), unlocks.size()) << code;
    EXPECT_NE(evolution.data(), unlocks.data()) << code;  // each through its own list
    for (std::size_t i = 0; i < evolution.size(); ++i) EXPECT_EQ(evolution[i], unlocks[i]) << code;
  }
}

}  // namespace
