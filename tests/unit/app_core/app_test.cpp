/*
 * Checks the static state held by App: the member list that describes it, writes by name, and the
 * reset done by Garbage::Clean. A typical case fills members, resets or overwrites them, then
 * reads the result back through FilledNames or CountFilledWatched. Since this state is static, it
 * outlives a single case, so cases that set something the reset keeps put it back themselves. The
 * last cases cover the device-backed repository and the JSON shape that a slot accepts.
 */
#include "app_core/app.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app_core/slot_kinds.h"
#include "engine/core/log.h"
#include "support/store_test.h"

namespace {

using core::App;
using core::Garbage;
using engine::json::NewInt;
using engine::json::NewObject;
using engine::json::NewText;

class AppTest : public StoreTest {};

// Fills every member the reset may touch.
void FillEverything() {
  // Ref holds a pointer to the member itself, so the double dereference writes the real static.
  // Members that are not JSON slots are skipped here, which is why the language and the error
  // count are set by hand below.
  for (const auto& m : App::Members()) {
    if (auto* const* slot = std::get_if<App::Node*>(&m.Ref)) **slot = NewObject();
  }
  App::UserLanguage = "es";
  App::ErrorsToIgnore = 7;
}

// Returns names in the order of App::Members(), which the expected lists must follow. At most one
// of the three get_if calls matches a member; one of another type counts as not filled. Filled
// means a non-null tree, a non-empty text or a non-zero number.
std::vector<std::string> FilledNames() {
  std::vector<std::string> names;
  for (const auto& m : App::Members()) {
    bool filled = false;
    if (auto* const* slot = std::get_if<App::Node*>(&m.Ref)) filled = **slot != nullptr;
    if (auto* const* text = std::get_if<std::string*>(&m.Ref)) filled = !(*text)->empty();
    if (auto* const* n = std::get_if<std::int32_t*>(&m.Ref)) filled = **n != 0;
    if (filled) names.emplace_back(m.Name);
  }
  return names;
}

TEST_F(AppTest, MembersAreUniqueAndWatchedCountMatchesStartUp) {
  std::set<std::string_view> names;
  int watched = 0;
  for (const auto& m : App::Members()) {
    names.insert(m.Name);
    watched += m.Watched ? 1 : 0;
  }
  // A repeated name would collapse in the set and make it smaller than the member list.
  EXPECT_EQ(names.size(), App::Members().size());
  EXPECT_EQ(watched, App::NumberOfVars);
}

TEST_F(AppTest, ResetKeepsExactlyTheExcludedMembersAndZeroesErrors) {
  FillEverything();
  // Both counters need a non-zero value, or FilledNames would leave them out even though the reset
  // had kept them.
  App::NumberOfPublicVars = 3;
  App::NumberOfVars = 44;
  Garbage::Clean();
  EXPECT_EQ(FilledNames(), (std::vector<std::string>{"NumberOfPublicVars", "NumberOfVars"}));
  EXPECT_EQ(App::ErrorsToIgnore, 0);
  EXPECT_EQ(App::NumberOfPublicVars, 3);
  EXPECT_EQ(App::NumberOfVars, 44);
  EXPECT_EQ(App::CountFilledWatched(), 0);
}

TEST_F(AppTest, ResetComparesExcludedNamesIgnoringCase) {
  FillEverything();
  // A list passed in replaces the default one instead of adding to it: NumberOfPublicVars is not
  // named here, so it is emptied. The result comes back in member order, with UserLanguage ahead
  // of Roster.
  const std::vector<std::string_view> excluded{"numberofvars", "ROSTER", "userLanguage"};
  Garbage::Clean(excluded);
  EXPECT_EQ(FilledNames(), (std::vector<std::string>{"NumberOfVars", "UserLanguage", "Roster"}));
  EXPECT_EQ(App::ErrorsToIgnore, 0);
  App::NumberOfPublicVars = 3;  // restore what the wider reset emptied
}

TEST_F(AppTest, WriteByNameIsExact) {
  engine::LogCapture log;
  EXPECT_TRUE(App::SetSlot("TeamInfo", NewObject()));
  EXPECT_NE(App::TeamInfo, nullptr);

  // One name differs in case, the other by a trailing space. Both writes are refused, so TeamInfo
  // still holds its object and not the number 1, and the refused name can be found in the log.
  EXPECT_FALSE(App::SetSlot("teaminfo", NewInt(1)));
  EXPECT_FALSE(App::SetSlot("Roster ", NewInt(1)));
  EXPECT_TRUE(App::TeamInfo->IsObject());
  EXPECT_EQ(App::Roster, nullptr);
  EXPECT_EQ(FilledNames(),
            (std::vector<std::string>{"NumberOfPublicVars", "NumberOfVars", "TeamInfo"}));
  EXPECT_TRUE(log.Contains("teaminfo"));
}

TEST_F(AppTest, WriteByNameOfNonSlotMembers) {
  engine::LogCapture log;
  // A text member takes only a text value and keeps its old one when the write is refused.
  // ErrorsToIgnore refuses even a number, and FindSlot gives null for a member that is not a JSON
  // slot.
  EXPECT_TRUE(App::SetSlot("UserLanguage", NewText("en")));
  EXPECT_EQ(App::UserLanguage, "en");
  EXPECT_FALSE(App::SetSlot("UserLanguage", NewInt(3)));
  EXPECT_EQ(App::UserLanguage, "en");
  EXPECT_FALSE(App::SetSlot("ErrorsToIgnore", NewInt(3)));
  EXPECT_EQ(App::ErrorsToIgnore, 0);
  EXPECT_EQ(App::FindSlot("UserLanguage"), nullptr);
  EXPECT_EQ(App::FindSlot("Economy"), &App::Economy);
}

TEST_F(AppTest, TreeTakenBeforeReplacementStaysValid) {
  App::SetSlot("Roster", engine::json::ParseOrThrow(R"([{"id": 7}])"));
  // Copying the node shares ownership of the tree. Replacing the slot and then resetting drops
  // App's hold only, so the copy still reads id 7.
  App::Node taken = App::Roster;
  App::SetSlot("Roster", engine::json::ParseOrThrow("[]"));
  Garbage::Clean();
  ASSERT_EQ(taken->Count(), 1u);
  EXPECT_EQ(taken->At(0)->Get("id")->AsInt32(), 7);
}

TEST_F(AppTest, WatchedCountFollowsFilledSlots) {
  App::UserLanguage = "en";
  App::Languages = NewObject();
  App::StoreGemsAllItems = NewObject();  // not watched
  EXPECT_EQ(App::CountFilledWatched(), 2);
}

}  // namespace

#include "app_core/app_repository.h"
#include "engine/platform/device.h"
#include "engine/platform/purchases.h"

namespace {

// These stubs refuse all purchases; the case below needs only non-null objects to put in the two
// members.
struct NoStore : engine::platform::PurchaseController {
  bool CanBuy(std::string_view) const override { return false; }
  void InitiatePurchase(std::string_view) override {}
};

struct NoRestore : engine::platform::PurchaseExtensions {
  bool CanRestore() const override { return false; }
  void RestoreTransactions(std::function<void(bool)>) override {}
};

TEST_F(AppTest, SecondPassFindsThePurchaseControllerStillSet) {
  App::IapController = std::make_shared<NoStore>();
  App::IapExtensions = std::make_shared<NoRestore>();
  App::Roster = NewObject();
  Garbage::Clean();
  EXPECT_NE(App::IapController, nullptr);
  EXPECT_NE(App::IapExtensions, nullptr);   // both halves of the purchase set-up survive
  // Roster was emptied, so the count of 1 comes from the purchase objects: just one of the two is
  // watched.
  EXPECT_EQ(App::CountFilledWatched(), 1);  // before any loader has run
  // The reset keeps these statics, so without releasing them here they would still be set, and
  // counted, in later cases.
  App::IapController.reset();
  App::IapExtensions.reset();
}

TEST_F(AppTest, AppRepositoryReadsTheDeviceOnEveryCall) {
  auto device = std::make_shared<engine::platform::FakeDevice>();
  engine::platform::Device::SetCurrent(device);
  // The fake is changed after it was installed, so a repository that had copied the values at
  // SetCurrent would fail.
  device->app_id = "com.example.one";
  EXPECT_EQ(repositories::AppRepository::Instance().GetBundleCode(), "com.example.one");
  device->system_language = "Spanish";
  EXPECT_EQ(repositories::AppRepository::Instance().GetDeviceLang(), "Spanish");
  engine::platform::Device::SetCurrent(nullptr);
}

}  // namespace

namespace {

// Every JSON slot has its kind, so that a new slot cannot take an answer of any shape.
TEST_F(AppTest, EveryJsonSlotHasItsKind) {
  for (const auto& m : App::Members()) {
    const bool json = std::get_if<App::Node*>(&m.Ref) != nullptr;
    // The comparison works both ways: a JSON slot without a kind fails, and so does a text or
    // number member that has one.
    EXPECT_EQ(core::KindOfSlot(m.Name) != core::SlotKind::None, json) << m.Name;
  }
  EXPECT_EQ(core::KindOfSlot("NoSuchSlot"), core::SlotKind::None);
  // TeamInfo takes an object and Roster an array. UserLanguage refuses even a text, since it has
  // no slot kind. The parsed "null" is a real JSON value, unlike the null pointer tested after the
  // loop.
  const struct {
    const char* slot;
    const char* value;
    bool fits;
  } cases[] = {
      {"TeamInfo", "{}", true},    {"TeamInfo", "[]", false},   {"TeamInfo", "\"x\"", false},
      {"TeamInfo", "0", false},    {"TeamInfo", "null", false}, {"Roster", "[]", true},
      {"Roster", "{}", false},     {"Roster", "true", false},   {"UserLanguage", "\"en\"", false},
      {"NoSuchSlot", "{}", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core::FitsSlot(c.slot, engine::json::ParseOrThrow(c.value)), c.fits)
        << c.slot << " " << c.value;
  }
  EXPECT_FALSE(core::FitsSlot("TeamInfo", nullptr));
}

}  // namespace
