// The header collect animation: which counters fly, how many icons, when the end step runs.
#include "training/views/header_collect_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/header.h"
#include "ui_kit/ui_links.h"

namespace {

using Views::assistant::HeaderCollectItems;

// A header that reads nothing by itself: the test writes its counters.
class QuietHeader : public core::Header {
 protected:
  // Neither hook calls the base class, so creating or enabling this header starts none of the base
  // behaviour.
  void OnCreate() override {}
  void OnEnable() override {}
};

// The cases fill this by position, so the order of the fields is part of every case: {1000, 10, 1,
// 1, 2} means two rests.
struct Counters {
  int coins, gems, morale, injuries, rests;
};

class HeaderCollectItemsTest : public kit_test::KitTest {
 protected:
  // Builds the smallest scene a run needs: a header with a label and an icon for each of the five
  // kinds, a container for the flights, and one starting point. The object names matter, since
  // later checks look the targets up by them.
  void SetUp() override {
    KitTest::SetUp();
    engine::Object* canvas = core::links::ScreenCanvas();
    auto* header =
        engine::CreateUiObject("Header", canvas, {1080, 300})->AddBehaviour<QuietHeader>();
    auto* view = header->GetObject().AddBehaviour<core::ObjViewHeader>();
    header->ObjViewHeader = view;
    auto label = [&](const char* name) {
      return engine::CreateUiObject(name, &header->GetObject(), {100, 50})
          ->AddBehaviour<engine::Label>();
    };
    auto image = [&](const char* name) {
      return engine::CreateUiObject(name, &header->GetObject(), {50, 50})
          ->AddBehaviour<engine::Image>();
    };
    view->NumCoins = label("NumCoins");
    view->NumGems = label("NumGems");
    view->NumMorale = label("NumMorale");
    view->NumInjuries = label("NumInjuries");
    view->NumRests = label("NumRests");
    view->CoinsIcon = image("CoinsIcon");
    view->GemsIcon = image("GemsIcon");
    view->MoraleIcon = image("MoraleIcon");
    view->InjuryIcon = image("InjuryIcon");
    view->RestsIcon = image("RestsIcon");
    // The lookups of a target are static and are given only the kind, so the header has to be
    // registered here for them to find it.
    core::links::SetHeaderFooter(header, nullptr);
    owner = engine::CreateUiObject("Owner", canvas, {600, 600});
    container = engine::CreateUiObject("ButtonContainer", owner, {300, 100});
    origin = engine::CreateUiObject("Prize", owner, {80, 80});
    // All five kinds start from the same object, so the cases differ in their counters and in
    // nothing else.
    origins.ItemInitCoins = origins.ItemInitGems = origins.ItemInitMorale =
        origins.ItemInitInjuries = origins.ItemInitRests = origin->GetHandle();
    collect = owner->AddBehaviour<HeaderCollectItems>();
  }
  // Writes the two slots that hold the counters: coins and gems go to the economy, where gems are
  // stored as "bills", and the other three to the condition items as totals.
  static void Store(const Counters& c) {
    core::App::Economy = engine::json::ParseOrThrow(R"({"coins": )" + std::to_string(c.coins) +
                                                    R"(, "lockedCoins": 0, "bills": )" +
                                                    std::to_string(c.gems) + "}");
    auto item = [](const char* kind, int n) {
      return std::string("\"") + kind + R"(": {"totalItems": )" + std::to_string(n) + "}";
    };
    core::App::ConditionItems = engine::json::ParseOrThrow("{" + item("morales", c.morale) + "," +
                                                           item("injuries", c.injuries) + "," +
                                                           item("rests", c.rests) + "}");
  }
  // The icons each flight of the run launches, in the order the kinds were compared.
  std::vector<int> Flights() const {
    // Flights of earlier runs stay on the container but are disabled, so counting the enabled ones
    // gives just the latest run.
    std::vector<int> out;
    for (auto* item : container->GetBehaviours<core::CollectItem>())
      if (item->Enabled()) out.push_back(item->ItemsToCreate);
    return out;
  }
  // Arms, snapshots, answers, runs; the frames until the end step ran (-1: not in 10).
  int CollectAndCountFrames(const Counters& before, const Counters& after) {
    // The order is the point: the run compares the frozen counters with the stored ones. If the
    // snapshot were taken after the second Store, both would be equal and no icon would fly.
    collect->Prepare();
    Store(before);
    collect->FreezeStatus();
    Store(after);
    int ends = 0;
    collect->RunAnimations(origins, container, [&ends] { ++ends; });
    for (int frame = 1; frame <= 10; ++frame) {
      ui.Frames(1);
      // Five more frames after the first call give a repeated end step the chance to show up
      // before the count is checked.
      if (ends > 0) {
        ui.Frames(5);
        EXPECT_EQ(ends, 1) << "the end step runs once";
        return frame;
      }
    }
    return -1;
  }

  engine::Object* owner = nullptr;
  engine::Object* container = nullptr;
  engine::Object* origin = nullptr;
  core::ObjRecurrenceRewardCollectAnimation origins;
  HeaderCollectItems* collect = nullptr;
};

// The end step may run only when all kinds have settled, including those that did not change. The
// same component and container serve every case, so each pass also checks that a fresh run starts
// clean.
TEST_F(HeaderCollectItemsTest, ChangedKindsFlyAndTheEndStepWaitsForThem) {
  struct Case {
    const char* name;
    Counters before, after;
    std::vector<int> flights;
    int endFrame;  // frames after the run until the end step
  };
  // A small gain launches one icon per unit, so 3 gems give 3 and one rest gives 1. Larger ones
  // stop at 7: a gain of 500 coins and a gain of 25000 both launch 7.
  const Case cases[] = {
      // The condition kinds settle at once; the flights' kinds one frame after they begin.
      {"coins and gems", {1000, 10, 1, 1, 1}, {1500, 13, 1, 1, 1}, {7, 3}, 2},
      {"nothing", {1000, 10, 1, 1, 1}, {1000, 10, 1, 1, 1}, {}, 1},
      {"one rest", {1000, 10, 1, 1, 1}, {1000, 10, 1, 1, 2}, {1}, 2},
      {"a big gain", {0, 0, 0, 0, 0}, {25000, 0, 0, 0, 0}, {7}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The run has to come before Flights is read. Without any flight the end step comes on frame
    // 1, with flights on frame 2, however many kinds fly.
    EXPECT_EQ(CollectAndCountFrames(c.before, c.after), c.endFrame);
    EXPECT_EQ(Flights(), c.flights);
    // Kinds that did not fly are counted as well; if they were not, the end step would wait for
    // them.
    EXPECT_EQ(collect->Collected(), HeaderCollectItems::Kinds);
  }
}

// Coins drop by 200 and morale by 1. Neither launches an icon, so the end step comes on frame 1 as
// if nothing had changed, but both labels must still show the new values.
TEST_F(HeaderCollectItemsTest, ACounterThatFellIsSetWithoutFlights) {
  EXPECT_EQ(CollectAndCountFrames({1000, 10, 5, 1, 1}, {800, 10, 4, 1, 1}), 1);
  EXPECT_EQ(Flights(), std::vector<int>{});
  EXPECT_EQ(ui.Read("Header/NumCoins"), "800");
  EXPECT_EQ(ui.Read("Header/NumMorale"), "4");
}

// The second run continues from the 2 gems where the first one ended. Each gains one gem, so each
// adds one flight to the container, and the end step must come on the same frame both times.
TEST_F(HeaderCollectItemsTest, EveryRunArmedAfreshRunsItsEndStep) {
  EXPECT_EQ(CollectAndCountFrames({0, 1, 0, 0, 0}, {0, 2, 0, 0, 0}), 2);
  EXPECT_EQ(CollectAndCountFrames({0, 2, 0, 0, 0}, {0, 3, 0, 0, 0}), 2);
  // The first run's flight no longer answers a tap on the button.
  auto items = container->GetBehaviours<core::CollectItem>();
  // One flight from each run is still attached; asserted because the next check indexes the list.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0]->Enabled());
}

// Each kind has its own flying image and its own header target. A kind that is not known, or an
// empty one, falls back to the coins, so a target is returned in that case too.
TEST_F(HeaderCollectItemsTest, FlyingIconsAndHeaderTargetsByKind) {
  EXPECT_EQ(HeaderCollectItems::GetRewardItemPrefabImage("gem"), "sprites/Sprite03#GemIcon");
  EXPECT_EQ(HeaderCollectItems::GetRewardItemPrefabImage("coins"), "sprites/Sprite03#CoinIcon");
  EXPECT_EQ(HeaderCollectItems::GetRewardItemPrefabImage("rests"),
            "sprites/SpriteWarmups#IconEnergy");
  EXPECT_EQ(HeaderCollectItems::GetRewardItemPrefabImage("morales"),
            "sprites/SpriteWarmups#IconMoral");
  EXPECT_EQ(HeaderCollectItems::GetRewardItemPrefabImage("injuries"),
            "sprites/SpriteWarmups#IconTreatments");
  EXPECT_EQ(HeaderCollectItems::GetItemEnd("injuries")->Name(), "InjuryIcon");
  EXPECT_EQ(HeaderCollectItems::GetMoneyCollectAndAnimate("morales")->Name(), "NumMorale");
  EXPECT_EQ(HeaderCollectItems::GetItemEnd("other")->Name(), "CoinsIcon");
  EXPECT_EQ(HeaderCollectItems::GetMoneyCollectAndAnimate("")->Name(), "NumCoins");
}

}  // namespace
