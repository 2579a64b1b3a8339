#include "support/look_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

TEST(LookRules, NumbersWithoutGroupSeparatorsOnlyCountBesideGroupedOnes) {
  struct Case {
    std::vector<std::string> texts;
    std::vector<std::string> ungrouped;
  };
  const Case cases[] = {
      {{"1,500", "1500 coins"}, {"1500 coins"}},
      {{"1.800 Gemas", "4500 Gemas"}, {"4500 Gemas"}},
      {{"1500", "4500"}, {}},                         // no grouped text on the screen
      {{"12,000", "March 05 2020", "02:16:04"}, {}},  // a year and a time
      {{"0.667", "1500"}, {}},                        // a decimal is no group
      {{"6,250", "999", "Level 5", "ID-7104"}, {}},   // short numbers and codes
      {{"Bank's Capacity: 150,000+50,000", "10000"}, {"10000"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(look::UngroupedNumbers(c.texts), c.ungrouped) << ::testing::PrintToString(c.texts);
}

TEST(LookRules, APercentageAbove100IsPastTheBar) {
  const std::pair<const char*, bool> cases[] = {{"Handling 114%", true}, {"100%", false},
                                                {"67 %", false},         {"+150 %", true},
                                                {"0.5%", false},         {"no percent", false}};
  for (auto [text, past] : cases) EXPECT_EQ(look::PercentPast100(text), past) << text;
}

class LookCheckTest : public UiTest {};

TEST_F(LookCheckTest, NamesWhatIsCoveredOffTheScreenPastFullOrAWordForAnIcon) {
  Object* card = CreateUiObject("Card", canvas, {600, 400});
  CreateLabel("Title", card, "Bank capacity", 36, {500, 60});
  EXPECT_EQ(look::Faults(*card), std::vector<std::string>{});

  // A badge drawn over the title's letters.
  Image* badge = CreateImage("Badge", card, "", {120, 60});
  badge->color = {1, 0, 0, 1};
  std::vector<std::string> faults = look::Faults(*card);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("covered by Canvas/Card/Badge"), std::string::npos) << faults[0];
  // Moved off the letters (the label's box is wider than its text): fine.
  RectTransform::Of(badge->GetObject()).SetAnchoredPosition({240, 0});
  EXPECT_EQ(look::Faults(*card), std::vector<std::string>{});
  // An invisible click holder over the text covers nothing.
  badge->color = {1, 0, 0, 0};
  RectTransform::Of(badge->GetObject()).SetAnchoredPosition({0, 0});
  EXPECT_EQ(look::Faults(*card), std::vector<std::string>{});

  // Off the screen's right edge.
  Image* far = CreateImage("Far", card, "", {100, 100});
  far->color = {0, 0, 1, 1};
  RectTransform::Of(far->GetObject()).SetAnchoredPosition({1000, 0});
  faults = look::Faults(*card);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "outside the screen: Canvas/Card/Far");
  Destroy(&far->GetObject());
  ui.Frames(1);

  // A bar filled past its end.
  Image* bar = CreateImage("Bar", card, "", {300, 20});
  RectTransform::Of(bar->GetObject()).SetAnchoredPosition({0, -150});
  bar->fill = Image::Fill::Horizontal;
  bar->fillAmount = 1.14f;
  EXPECT_EQ(look::Faults(*card), std::vector<std::string>{"bar past 100 %: Canvas/Card/Bar"});
  bar->fillAmount = 1;

  // Placeholder art with a name and no icon says the name; a plain shape says nothing.
  Image* icon = CreateImage("Icon", card, "sprites/NoSuchSheetForTheLook#Wobblefrond", {80, 80});
  RectTransform::Of(icon->GetObject()).SetAnchoredPosition({-200, 120});
  faults = look::Faults(*card);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("placeholder says", 0), 0u) << faults[0];
}

}  // namespace
