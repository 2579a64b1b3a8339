// The player card's navigation button: the card is laid over the screen, nothing is recorded.
#include "team/redirects/go_player_card.h"

#include <gtest/gtest.h>

#include "engine/resource/template.h"
#include "engine/ui/factory.h"
#include "support/kit_fixture.h"
#include "team/views/player_card.h"
#include "ui_kit/go_back.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using core::GoBack;
using core::SceneHelper;

namespace {

class GoPlayerCardTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    for (const char* s : {"home", "team"}) AddScreen(s);
    // The card's stand-in: a plain template, so it leaves the tab it was given alone.
    core::links::ScreenTemplates().push_back(engine::Templates::FromText(
        "tests/playerCard", R"({"name": "playerCard", "rect": {"stretch": true},
          "components": [{"type": "Label", "fields": {"text": "card"}}]})"));
    SceneHelper::LoadScene("home");
    ui.Frames(1);
  }
};

TEST_F(GoPlayerCardTest, PlayerCardIsLaidOverTheScreenWithoutAScreenRequest) {
  SceneHelper::LoadScene("team");
  ui.Frames(1);
  const auto scenes = GoBack::Scenes();
  analytics->records.clear();
  engine::Button* b = engine::CreateButton("Go", core::links::ScreenCanvas(), "Go");
  auto* go = b->GetObject().AddBehaviour<redirects::playerCard::GoPlayerCard>();
  go->PlayersId = 45;
  go->TabNumberToShow = 2;
  ui.Frames(1);  // the listener is attached when the behaviour starts
  ASSERT_TRUE(ui.Click("Go"));
  ui.Frames(2);
  EXPECT_EQ(Views::playerCard::PlayerCard::PlayersId, 45);
  EXPECT_EQ(SceneHelper::CurrentTab, 2);
  EXPECT_EQ(Scene(), "team");
  EXPECT_EQ(GoBack::Scenes(), scenes);
  EXPECT_TRUE(Screens().empty());
  EXPECT_NE(engine::FindObject("playerCard"), nullptr);
}

}  // namespace
