// The collect animation caught mid-flight: coins flying from a reward to a small header whose
// coin counter counts up; a screenshot per language, kept in the test's temporary folder.
#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "engine/platform/culture.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/ui_links.h"

namespace {

class CollectLookTest : public kit_test::KitTest {
 protected:
  // Using one point for both anchors keeps the size fixed, and the position becomes an offset from
  // that point of the parent.
  static engine::Object* At(const char* name, engine::Object* parent, engine::Vec2 size,
                            engine::Vec2 at, engine::Vec2 anchor) {
    engine::Object* o = engine::CreateUiObject(name, parent, size);
    engine::RectTransform rt = engine::RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(at);
    return o;
  }
  static engine::Label* Text(engine::Object* o, const std::string& text, int size,
                             engine::Color color) {
    auto* label = o->AddBehaviour<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->color = color;
    label->alignment = engine::Alignment::MiddleCenter;
    return label;
  }
};

TEST_F(CollectLookTest, CoinsFlyToTheHeaderCounterInBothLanguages) {
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    // Language and culture are set together: the first chooses the words, the second the thousands
    // separator. The std::string compares the contents, where a bare == would compare pointers.
    engine::platform::Culture::SetCurrent(std::string(language) == "es"
                                              ? engine::platform::Culture::EsEs()
                                              : engine::platform::Culture::EnUs());
    engine::Object* canvas = core::links::ScreenCanvas();
    engine::Object* screen = engine::CreateUiObject("Look", canvas);
    engine::RectTransform::Of(*screen).Stretch();
    screen->AddBehaviour<engine::Image>()->color = engine::Color::Rgba8(0xF4, 0xF1, 0xEA);
    // The header's two elements the flight needs, by their names.
    engine::Object* header = At("Header", screen, {1080, 180}, {0, -90}, {0.5f, 1});
    header->AddBehaviour<engine::Image>()->color = engine::Color::Rgba8(0x2B, 0x3A, 0x55);
    engine::Object* icon = At("CoinsIcon", header, {90, 90}, {-180, 0}, {0.5f, 0.5f});
    icon->AddBehaviour<engine::Image>()->SetSprite("sprites/Sprite03#CoinIcon");
    engine::Object* counter = At("NumCoins", header, {260, 90}, {30, 0}, {0.5f, 0.5f});
    // Must agree with ItemsBefore below, the value from which the count goes up.
    Text(counter, "1,000", 48, {1, 1, 1, 1});
    engine::Object* reward = At("CoinIcon", screen, {200, 200}, {0, 200}, {0.5f, 0.5f});
    reward->AddBehaviour<engine::Image>()->SetSprite("sprites/Sprite03#CoinIcon");
    engine::Button* button =
        engine::CreateButton("Collect", screen, core::links::Translate("collect"));
    engine::RectTransform::Of(button->GetObject()).SetAnchoredPosition({0, -300});

    // Describes one flight: from the reward to the icon, with the counter label to update. Seven
    // coins share 700, so each one is worth 100.
    core::ObjCollectItem flight;
    flight.ItemInit = reward->GetHandle();
    flight.ItemEnd = icon->GetHandle();
    flight.MoneyCollectAndAnimate = counter->GetHandle();
    flight.ItemsAnimationExecutions = 7;
    flight.ItemsBefore = 1000;
    flight.ItemsToAdd = 700;
    flight.ItemPrefab = core::links::RegistryTemplate("CoinsAnimated");
    // The behaviour goes on the button, which links the tap on "Collect" to the flight; Load has
    // to run before that tap.
    flight.CollectItem = button->GetObject().AddBehaviour<core::CollectItem>();
    screen->AddBehaviour<core::CollectItemsAnimate>()->Load(flight);
    ASSERT_TRUE(ui.Click("Look/Collect"));
    ui.Frames(40);  // two thirds of a second: five coins launched, the counter at 1,500
    // Five coins of 100 on top of 1,000 give 1,500, caught before the last two are counted. The
    // separator follows the culture.
    EXPECT_EQ(counter->GetBehaviour<engine::Label>()->Text(),
              std::string(language) == "es" ? "1.500" : "1,500");
    ASSERT_TRUE(UiDriver::Screenshot(std::string("collect_") + language + ".png"));
    // Two more seconds let the remaining coins finish, and the counter has to stop at exactly
    // 1,000 + 700.
    ui.Frames(120);
    EXPECT_EQ(counter->GetBehaviour<engine::Label>()->Text(),
              std::string(language) == "es" ? "1.700" : "1,700");
    // The object names are the same in both passes, so the old screen must be gone before the next
    // one is searched.
    engine::DestroyImmediate(screen);
  }
  // Language and culture are both global, so both are put back for later tests.
  core::App::UserLanguage = "en";
  engine::platform::Culture::SetCurrent(engine::platform::Culture::EnUs());
}

}  // namespace
