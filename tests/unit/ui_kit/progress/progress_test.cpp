/*
 * Checks how values become filled bars and rows of stars. Bars turn a value and maximum into a
 * rounded-up percentage that feeds both the fill and the label, and the second bar type wraps an
 * inner bar it creates on its first load. Star views divide a rating by a star value into whole
 * stars and a partial one, and build a new block of children on each load. The rating scale comes
 * from the static market configuration, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_runtime.h"
#include "support/engine_test.h"
#include "ui_kit/progress/progress_bar.h"

namespace {

using Views::ProgressBar;

class ProgressTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallUi();
  }
  void TearDown() override {
    // The configuration is static, so a scale set by one test would otherwise reach the next.
    core::App::MarketConfiguration = {};
    EngineTest::TearDown();
  }
  // Gives null both when the template cannot be instantiated and when its root has no ProgressBar,
  // so callers assert before using it.
  static ProgressBar* NewBar() {
    engine::Object* o = engine::Templates::Instantiate(std::string_view("prefabs/ProgressBar"));
    return o != nullptr ? o->GetBehaviour<ProgressBar>() : nullptr;
  }
};

// The ratio is rounded up: 1/3 is 33.3 and gives 34, 3/44 is 6.8 and gives 7, 50/44 is 113.6 and
// gives 114. Negative values stop at 0, but nothing stops the result at 100.
TEST(ProgressBarPercentage, RoundsUpAndIsNotCapped) {
  struct Case {
    std::int64_t value, maximum, expected;
  };
  // The array size is written out, so it must grow with the rows. A size larger than the list
  // would add silent {0, 0, 0} cases, which pass.
  for (const Case& c : std::array<Case, 10>{{{1, 3, 34},
                                             {2, 3, 67},
                                             {3, 44, 7},
                                             {44, 44, 100},
                                             {50, 44, 114},
                                             {0, 44, 0},
                                             {-5, 44, 0},
                                             // no maximum: empty, whatever the value
                                             {5, 0, 0},
                                             {5, -3, 0},
                                             {0, 0, 0}}}) {
    EXPECT_EQ(ProgressBar::Percentage(c.value, c.maximum), c.expected)
        << c.value << "/" << c.maximum;
  }
  // A product that overflows 32 bits still rounds right.
  EXPECT_EQ(ProgressBar::Percentage(3'000'000'000LL, 6'000'000'000LL), 50);
}

TEST_F(ProgressTest, LoadFillsAndLabelsTheBar) {
  ProgressBar* bar = NewBar();
  ASSERT_NE(bar, nullptr);
  // The fill uses the rounded percentage, not the exact ratio: 34 / 100 = 0.34 where 1/3 would be
  // 0.333. The last argument decides whether the label carries the percent sign.
  bar->Load(1, 3, true);
  EXPECT_FLOAT_EQ(bar->FilledImage()->fillAmount, 0.34f);
  EXPECT_EQ(bar->PercentLabel()->Text(), "34%");
  EXPECT_EQ(bar->MaxWidth, 3);

  bar->Load(0, 3, false);
  EXPECT_FLOAT_EQ(bar->FilledImage()->fillAmount, 0.0f);
  EXPECT_EQ(bar->PercentLabel()->Text(), "0");

  bar->Load(50, 44, true);
  // The fill is not clamped either: 114 percent is stored as about 1.14.
  EXPECT_GT(bar->FilledImage()->fillAmount, 1.0f);
  EXPECT_EQ(bar->PercentLabel()->Text(), "114%");
}

TEST_F(ProgressTest, ImagesColoursAndOverlay) {
  ProgressBar* bar = NewBar();
  ASSERT_NE(bar, nullptr);
  bar->BackgroundImg = {"sprites/Ui#BarBack", "sprites/Ui#Row"};
  bar->FilledImg = {"sprites/Ui#Bar", "sprites/Ui#ButtonGreen"};
  // Indexes count from zero, so 1 picks the second sprite of each list.
  bar->SetBackground(1);
  bar->SetFilled(1);
  bar->SetFilled(7);  // out of range: kept
  EXPECT_EQ(bar->BackgroundImage()->sprite, "sprites/Ui#Row");
  EXPECT_EQ(bar->FilledImage()->sprite, "sprites/Ui#ButtonGreen");

  bar->SetBarColor(configs::Colors::White);
  EXPECT_EQ(bar->FilledImage()->color, engine::Color::Rgba8(255, 255, 255));

  const std::array<configs::ColorThreshold, 2> gradient{
      {{50, {255, 0, 0, 255}}, {20, {0, 0, 255, 255}}}};
  bar->LoadWithGradient(10, gradient, 100, true);  // both thresholds above 10: the last wins
  EXPECT_EQ(bar->FilledImage()->color, engine::Color::Rgba8(0, 0, 255));

  // The overlay image exists from the start but is inactive. LoadOver switches it on and fills it
  // separately from the main bar, here 1/4 = 0.25.
  ASSERT_TRUE(bar->FilledOver);
  EXPECT_FALSE(bar->FilledOver->GetObject().ActiveSelf());
  bar->LoadOver(1, 4);
  EXPECT_TRUE(bar->FilledOver->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(bar->FilledOver->fillAmount, 0.25f);
}

TEST_F(ProgressTest, BarV2IsMadeByItsFirstLoad) {
  engine::Object* host = engine::Object::Create("Host");
  auto* v2 = host->AddBehaviour<Views::ProgressBarV2>();
  {
    engine::LogCapture log;
    // Writing text before the first Load must be harmless and must not create the bar as a side
    // effect.
    v2->SetText("x");  // no bar yet: nothing to write to
    EXPECT_EQ(v2->Inner(), nullptr);
  }
  v2->Load(2, 3);
  ASSERT_NE(v2->Inner(), nullptr);
  EXPECT_EQ(v2->Inner()->PercentLabel()->Text(), "67%");
  EXPECT_EQ(v2->GetMaxWidth(), 3);
  // Kept to prove that the second Load updates the same inner bar instead of stacking another one
  // under the host.
  ProgressBar* first = v2->Inner();
  v2->Load(1, 2);
  EXPECT_EQ(v2->Inner(), first);  // one inner bar
  v2->SetPercentText(12);
  EXPECT_EQ(first->PercentLabel()->Text(), "12%");
  v2->HidePercent();
  EXPECT_FALSE(first->Bar().FindDeepChild("PercentText")->ActiveSelf());
}

class StarsTest : public ProgressTest {
 protected:
  // Puts the view with the templates and sprites on the same host as the stars and links them by
  // handle. The link must exist before Load, which takes its star pieces from that view.
  Views::ProgressStars2* NewStars() {
    engine::Object* host = engine::Object::Create("Stars");
    auto* view = host->AddBehaviour<Views::ObjViewLoaderStars2>();
    view->StarRow = engine::Templates::Load("prefabs/StarRow");
    view->IncompleteStar = engine::Templates::Load("prefabs/IncompleteStar");
    view->StarRed = "sprites/Stars#StarRed";
    view->StarOrange = "sprites/Stars#StarOrange";
    auto* stars = host->AddBehaviour<Views::ProgressStars2>();
    stars->ObjViewLoaderStars2 = engine::Handle<Views::ObjViewLoaderStars2>(view);
    return stars;
  }
  // Whole stars are recognised by their StarRow behaviour, so a partial star in the same block is
  // not counted.
  static int WholeStars(engine::Object& block) {
    int n = 0;
    for (int i = 0; i < block.ChildCount(); ++i)
      n += block.GetChild(i)->GetBehaviour<Views::StarRow>() ? 1 : 0;
    return n;
  }
  // Returns the first partial star among the direct children, or null when the rating divides
  // evenly or partial stars are switched off.
  static Views::IncompleteStar* Partial(engine::Object& block) {
    for (int i = 0; i < block.ChildCount(); ++i) {
      if (auto* s = block.GetChild(i)->GetBehaviour<Views::IncompleteStar>()) return s;
    }
    return nullptr;
  }
};

TEST_F(StarsTest, RatingsOnTheMarketScale) {
  core::App::MarketConfiguration =
      engine::json::ParseOrThrow(R"({"minRating": 40, "maxRating": 99, "starValue": 10})");
  struct Case {
    int rating;
    int stars;
    float partial;  // negative: none
    const char* partialSprite;
    float blockX;
  };
  // With a minimum of 40 and 10 per star, 77 gives 37 / 10: three stars and 0.7 of a fourth. 84
  // gives four and 0.4, and the partial one is orange because it is the fifth. 90 divides evenly,
  // so there is no partial. 35 lies below the minimum yet still shows one star, and 130 shows
  // seven although the division gives nine. The block sits further left when a partial star
  // follows it.
  const std::array<Case, 5> cases{{{77, 3, 0.7f, "sprites/Stars#StarYellow", -50},
                                   {35, 1, -1, "", -10},
                                   {130, 7, -1, "", -10},
                                   {84, 4, 0.4f, "sprites/Stars#StarOrange", -50},
                                   {90, 5, -1, "", -10}}};
  Views::ProgressStars2* stars = NewStars();
  for (const Case& c : cases) {
    stars->Load(c.rating, false);
    // Load makes the new block while the old one is only queued for removal, so without this step
    // the host would have two children.
    Step();  // the old block goes at the end of the frame
    engine::Object* block = stars->StarsBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(stars->GetObject().ChildCount(), 1) << c.rating;
    EXPECT_EQ(WholeStars(*block), c.stars) << c.rating;
    Views::IncompleteStar* partial = Partial(*block);
    if (c.partial < 0) {
      EXPECT_EQ(partial, nullptr) << c.rating;
    } else {
      ASSERT_NE(partial, nullptr) << c.rating;
      EXPECT_NEAR(partial->FilledStar->fillAmount, c.partial, 1e-6) << c.rating;
      EXPECT_EQ(partial->FilledStar->sprite, c.partialSprite) << c.rating;
      EXPECT_FLOAT_EQ(engine::RectTransform::Of(partial->GetObject()).AnchoredPosition().x, 15);
    }
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*block).AnchoredPosition().x, c.blockX) << c.rating;
  }
  // 130: the fifth star orange, the sixth and seventh red.
  stars->Load(130, true);
  // No step is needed here, because StarsBlock already refers to the block just built. Children
  // count from zero, so index 4 is the fifth star.
  engine::Object* block = stars->StarsBlock();
  EXPECT_EQ(block->Name(), "StarBlockLeft");
  EXPECT_EQ(block->GetChild(3)->GetBehaviour<engine::Image>()->sprite, "sprites/Stars#StarYellow");
  EXPECT_EQ(block->GetChild(4)->GetBehaviour<engine::Image>()->sprite, "sprites/Stars#StarOrange");
  EXPECT_EQ(block->GetChild(5)->GetBehaviour<engine::Image>()->sprite, "sprites/Stars#StarRed");
  EXPECT_EQ(block->GetChild(6)->GetBehaviour<engine::Image>()->sprite, "sprites/Stars#StarRed");
  EXPECT_FLOAT_EQ(block->GetChild(0)->GetBehaviour<engine::LayoutElement>()->preferredWidth, 20);
}

TEST_F(StarsTest, WithoutPartialStarTheBlockStaysPut) {
  Views::ProgressStars2* stars = NewStars();
  Views::ObjProgressStars2 s;
  s.StarValue = 10;
  s.ValueToFill = 77;
  // With the partial star off, 77 at 10 per star loses its remainder and the block keeps x at 0
  // instead of moving left.
  s.DisplayIncompleteStar = false;
  stars->Load(s);
  EXPECT_EQ(Partial(*stars->StarsBlock()), nullptr);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(*stars->StarsBlock()).AnchoredPosition().x, 0);
  s.StarValue = 0;  // no scale: one star, never a division by zero
  s.DisplayIncompleteStar = true;
  stars->Load(s);
  EXPECT_EQ(stars->Stars(), 1);
  EXPECT_EQ(stars->Rest(), 0);
}

TEST_F(ProgressTest, TwoLayerStars) {
  engine::Object* host = engine::Object::Create("Two");
  engine::Object* red = engine::Object::Create("Red", host);
  engine::Object* yellow = engine::Object::Create("Yellow", host);
  auto* stars = host->AddBehaviour<Views::ProgressStars>();
  stars->RedFilled = engine::Handle<engine::Image>(red->AddBehaviour<engine::Image>());
  stars->YellowFilled = engine::Handle<engine::Image>(yellow->AddBehaviour<engine::Image>());
  // Yellow takes 2 of 3 and red 0 of 3. The expected 0.66 is cut down to two decimals, unlike the
  // progress bar, which would round the same ratio up to 67.
  stars->Load(2, 0, 3);
  EXPECT_FLOAT_EQ(stars->YellowFilled->fillAmount, 0.66f);
  EXPECT_FLOAT_EQ(stars->RedFilled->fillAmount, 0.0f);
}

}  // namespace
