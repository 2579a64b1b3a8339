// Appearance codes come from the server and the picture sets are the client's own: a code past
// its set (or negative) draws the set's first sprite, so the roster and the line-up still open
// with every figure drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/components.h"
#include "support/client_road_fixture.h"
#include "team/views/player_data_prefab.h"
#include "team/views/roster.h"
#include "test_server.h"
#include "ui_kit/scene_helper.h"

namespace {

// The demo roster with every appearance code outside its set, a different way on each player.
std::string RosterWithOddLooks() {
  std::ifstream file(std::string(HOOPREIGN_FIXTURE_DIR) + "/GET/v1/user/roster.json");
  nlohmann::json answer = nlohmann::json::parse(file);
  int i = 0;
  for (nlohmann::json& player : answer["result"]) {
    const int code = i % 2 == 0 ? 6 + i : -1 - i;  // the sets hold six sprites
    for (const char* layer : {"hair", "eyes", "beard", "mouth"}) player[layer] = code;
    player["skin"] = i % 3 == 0 ? "green" : "";
    player["tshirt"] = "TShirtBlue";
    ++i;
  }
  return answer.dump();
}

class PlayerFigureCodesTest : public ClientRoadTest {
 protected:
  void SetUp() override {
    ClientRoadTest::SetUp();
    testserver::Override roster;
    roster.body = RosterWithOddLooks();
    server_.SetOverride("GET", "/v1/user/roster", roster);
    PrepareBoot();
    BootToHome();
  }

  void Open(const std::string& scene) {
    core::SceneHelper::LoadScene(scene);
    ASSERT_TRUE(RunUntil([] { return !core::Loading::IsOpen(); })) << ui.Dump();
    Settle();
    ASSERT_EQ(core::SceneHelper::CurrentSceneName(), scene);
    EXPECT_TRUE(ErrorPopUpsOpen().empty()) << ui.Dump();
  }

  // How many figures of players the screen shows; each must draw the first hair, eyes, beard
  // and mouth sprite of its sets.
  static int FiguresDrawnWithFirstSprites() {
    int figures = 0;
    engine::Object* view = core::SceneHelper::GetCurrentSceneView();
    for (auto* figure : view->GetBehavioursInChildren<Views::team::Player>()) {
      if (figure->PlayerId == 0) continue;  // an empty line-up place
      const auto* looks = figure->ObjViewPlayer.Get();
      if (looks == nullptr) continue;
      ++figures;
      EXPECT_EQ(looks->Hair->sprite, figure->Hair.front());
      EXPECT_EQ(looks->Eyes->sprite, figure->Eyes.front());
      EXPECT_EQ(looks->Beard->sprite, figure->Beard.front());
      EXPECT_EQ(looks->Mouth->sprite, figure->Mouth.front());
      EXPECT_FALSE(looks->Skin->sprite->empty());
      EXPECT_FALSE(looks->Tshirt->sprite->empty());
    }
    return figures;
  }
};

TEST_F(PlayerFigureCodesTest, TheRosterDrawsEveryCard) {
  Open("roster");
  // The list builds the rows in sight: each one's card carries a drawn figure.
  const auto cards =
      core::SceneHelper::GetCurrentSceneView()
          ->GetBehavioursInChildren<Views::roster::ViewObjects::ObjViewPlayerRosterCard>();
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(FiguresDrawnWithFirstSprites(), static_cast<int>(cards.size()));
  ASSERT_TRUE(UiDriver::Screenshot("roster_codes_past_the_sets.png"));
}

TEST_F(PlayerFigureCodesTest, TheLineUpDrawsEveryPlayer) {
  Open("gameOrder");
  EXPECT_GE(FiguresDrawnWithFirstSprites(), 10);  // the ten places at least
  ASSERT_TRUE(UiDriver::Screenshot("lineup_codes_past_the_sets.png"));
}

}  // namespace
