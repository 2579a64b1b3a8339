// The badge and the countdowns as the player sees them: a screenshot per language, kept in the
// test's temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_core/app.h"
#include "engine/json/json.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "engine/ui/rect_transform.h"
#include "support/kit_fixture.h"
#include "team/views/player_data_prefab.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/ui_links.h"

namespace {

// Builds its screens by hand from prefabs, so the look can be captured without a server or a
// scene.
class ChromeLookTest : public kit_test::KitTest {
 protected:
  // Anchor and pivot are both the top-left corner, and y is negated because the axis points up.
  // Callers can therefore give distances from the top left: y = 80 is stored as -80.
  static engine::Object* Place(const char* path, engine::Object* canvas, float x, float y) {
    engine::Object* o = engine::Templates::Instantiate(path, canvas);
    engine::RectTransform rt = engine::RectTransform::Of(*o);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition({x, -y});
    return o;
  }
  // Fills only the parts of a player set here: name, general rating, positions, morale and rest.
  // Positions and condition are optional parts and are created with emplace before they are
  // filled.
  static void Badge(engine::Object* canvas, float x, float y, const char* name,
                    std::vector<int> positions, int morale, int rest, int general) {
    auto player = std::make_shared<repositories::players::objects::ObjPlayer>();
    player->PlayerCharacteristics.Name = name;
    player->PlayerAbilities.General = general;
    player->PlayerPositions.emplace().Positions = std::move(positions);
    auto& conditions = player->Condition.emplace();
    conditions.Morales.Quantity = morale;
    conditions.Rests.Quantity = rest;
    Views::team::PlayerDataPrefab::Request request;
    request.ObjPlayer = player;
    request.ShowStars = true;
    Place("prefabs/PlayerDataPrefab", canvas, x, y)
        ->GetBehaviour<Views::team::PlayerDataPrefab>()
        ->Load(request);
  }
};

TEST_F(ChromeLookTest, BadgesAndCountdownsInBothLanguages) {
  // Set before the first badge is loaded, since every badge is requested with its stars.
  core::App::MarketConfiguration =
      engine::json::ParseOrThrow(R"({"minRating": 30, "maxRating": 99, "starValue": 10})");
  for (const char* language : {"en", "es"}) {
    SCOPED_TRACE(language);
    core::App::UserLanguage = language;
    engine::Object* canvas = core::links::ScreenCanvas();
    engine::Object* screen = engine::CreateUiObject("Look", canvas, {1080, 1920});
    engine::RectTransform rt = engine::RectTransform::Of(*screen);
    // Anchors from corner to corner with zero offsets make the screen fill the canvas, whatever
    // size it was created with.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    screen->AddBehaviour<engine::Image>()->color = engine::Color::Rgba8(0x1B, 0x22, 0x30);
    Badge(screen, 60, 80, "Michael Jordanson", {0, 1}, 20, 130, 95);
    Badge(screen, 560, 80, "Ann Lee", {4}, 80, 60, 62);
    Badge(screen, 60, 320, "Bo Kim", {2, 3}, 55, 25, 41);
    Badge(screen, 560, 320, "Luis Ortega", {3}, 100, 95, 78);
    auto* full =
        Place("prefabs/RemainingTime", screen, 60, 600)->GetBehaviour<Views::core::RemainingTime>();
    // The extra second makes up for the frames run before the check: the countdown starts falling
    // at once and shows whole seconds. Below, 126 is just under 126 after three frames and reads
    // "2m, 5s".
    full->SetRemainingTime(2 * 86'400 + 5 * 3'600 + 7 * 60 + 9 + 1);
    auto* mini = Place("prefabs/RemainingTimeMinified", screen, 60, 880)
                     ->GetBehaviour<Views::core::RemainingTimeMinified>();
    mini->SetRemainingTime(125 + 1);
    ui.Frames(3);
    EXPECT_EQ(mini->TimeContainer.Get()->Text(), "2m, 5s");
    EXPECT_EQ(full->DayNum.Get()->Text(), "2");
    ASSERT_TRUE(UiDriver::Screenshot(std::string("chrome_") + language + ".png"));
    // Removed at once, so the second language does not draw over the first or find its objects.
    engine::DestroyImmediate(screen);
  }
  core::App::UserLanguage = "en";
}

}  // namespace
