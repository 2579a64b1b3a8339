// The challenges hub against the test server: the search price and its gate, the protection
// time, the one-player gate and the lives widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/views/challenges_hub.h"
#include "support/client_road_fixture.h"
#include "test_server.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using configs::Colors;
using Views::challenges::ObjViewMultiplayerChallenge;

engine::Color Colour(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

class ChallengesHubTest : public ScreensRoadTest {
 protected:
  void Answer(const std::string& path, const std::string& result) {
    testserver::Override o;
    o.body = R"({"status": true, "result": )" + result + "}";
    server_.SetOverride("GET", path, o);
  }
  void NothingOwned() {
    Answer("/v1/user/warmUp/configs", "[]");
    Answer("/v1/user/intensifiers/configs", "[]");
  }
  ObjViewMultiplayerChallenge& Open() {
    core::SceneHelper::LoadScene("challenges");
    Settle();
    ui.Frames(4);
    EXPECT_EQ(core::SceneHelper::CurrentSceneName(), "challenges") << ui.Dump();
    return *core::SceneHelper::GetCurrentSceneView()
                ->FindDeepChild("Multiplayer")
                ->GetBehaviour<ObjViewMultiplayerChallenge>();
  }
  static std::string ButtonText(engine::Object& holder) {
    engine::Object* text = holder.FindDeepChild("Text");
    return text ? text->GetBehaviour<engine::Label>()->Text() : "";
  }
  static engine::Color ButtonColour(engine::Object& holder) {
    return holder.FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
};

TEST_F(ChallengesHubTest, PriceWithSeparatorsAndNoProtectionTime) {
  Answer("/v1/user/challenge/multiPlayer/price", R"({"coins": 1500, "hours": 0})");
  auto& hub = Open();
  ASSERT_TRUE(UiDriver::Screenshot("challenges_hub.png"));
  engine::Object& search = *hub.TeamFinderButtonContainer;
  EXPECT_EQ(ButtonText(search), core::links::Translate("searchTeam") + ": " +
                                    core::utilities::VarHelper::ToFormatNumber(1500));
  EXPECT_NE(ButtonText(search).find("1,500"), std::string::npos) << ButtonText(search);
  auto* icon = search.GetBehaviour<core::buttons::CustomButtonIcon>()->GetIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(icon->sprite.find("CoinIcon"), std::string::npos);
  EXPECT_EQ(ButtonColour(search), Colour(Colors::OrangeBtn));
  EXPECT_FALSE(hub.ChallengeCostTimeBlock->ActiveSelf());
  EXPECT_EQ(hub.MultiplayerInfoContainer->GetBehaviour<core::InfoButton>(), nullptr);
  EXPECT_FALSE(core::Loading::IsOpen());
}

TEST_F(ChallengesHubTest, TwentyFourHoursOfProtection) {
  Answer("/v1/user/challenge/multiPlayer/price", R"({"coins": 1500, "hours": 24})");
  auto& hub = Open();
  EXPECT_TRUE(hub.ChallengeCostTimeBlock->ActiveSelf());
  EXPECT_EQ(hub.ChallengeCostTimeNumber->Text(), "24h");
  EXPECT_NE(hub.MultiplayerInfoContainer->GetBehaviour<core::InfoButton>(), nullptr);
}

TEST_F(ChallengesHubTest, ALifeBoughtWithGemsRedrawsTheWidget) {
  Answer("/v1/user/challenge/lives",
         R"({"lives": 0, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 600})");
  auto& hub = Open();
  auto& lives = *hub.LoadChallengesLives->ObjViewLives;
  ASSERT_EQ(lives.LivesNumber->Text(), "0");
  server_.ClearOverrides();
  testserver::Override two;
  two.body = R"({"status": true, "result": {"lives": 2, "maxLives": 3, "liveIngots": 5,
      "timeRemainingNextLive": 300}})";
  server_.SetOverride("POST", "/v1/user/challenge/lives", two);
  server_.SetOverride("GET", "/v1/user/challenge/lives", two);
  ASSERT_TRUE(ui.Click("Lives/Buy")) << ui.Dump();
  Settle();
  std::vector<std::string> methods;
  for (const auto& r : RequestsTo("/v1/user/challenge/lives")) methods.push_back(r.method);
  ASSERT_GE(methods.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(methods.end() - 2, methods.end()),
            (std::vector<std::string>{"POST", "GET"}));
  EXPECT_EQ(lives.LivesNumber->Text(), "2");
  EXPECT_EQ(lives.Circle->color, Colour(Colors::OrangeBtn));
  engine::Object& play = *hub.SinglePlayerPlayButtonContainer;
  EXPECT_EQ(play.GetBehaviour<Actions::challenge::OpenPopUpBuyLives>(), nullptr);
  EXPECT_EQ(ButtonColour(play), Colour(Colors::OrangeBtn));
  EXPECT_FALSE(core::Loading::IsOpen());
}

struct GateCase {
  const char* name;
  bool owned;
  const char* lives;
  bool searchOpen;
  bool warmUpsPopUp, livesPopUp;
  configs::Rgba8 circle;
  bool counting;
};

class ChallengesHubGateTest : public ChallengesHubTest,
                              public ::testing::WithParamInterface<GateCase> {};

TEST_P(ChallengesHubGateTest, BothButtonsAndTheLives) {
  using Actions::challenge::OpenPopUpBuyLives;
  using Actions::challenge::OpenPopUpBuyWarmUps;
  const GateCase& c = GetParam();
  if (!c.owned) NothingOwned();
  Answer("/v1/user/challenge/lives", c.lives);
  auto& hub = Open();
  engine::Object& search = *hub.TeamFinderButtonContainer;
  engine::Object& play = *hub.SinglePlayerPlayButtonContainer;
  EXPECT_EQ(ButtonColour(search), Colour(c.searchOpen ? Colors::OrangeBtn : Colors::GrayBtn));
  EXPECT_EQ(search.GetBehaviour<OpenPopUpBuyWarmUps>() != nullptr, !c.searchOpen);
  const bool playOpen = !c.warmUpsPopUp && !c.livesPopUp;
  EXPECT_EQ(ButtonColour(play), Colour(playOpen ? Colors::OrangeBtn : Colors::GrayBtn));
  EXPECT_EQ(play.GetBehaviour<OpenPopUpBuyWarmUps>() != nullptr, c.warmUpsPopUp);
  EXPECT_EQ(play.GetBehaviour<OpenPopUpBuyLives>() != nullptr, c.livesPopUp);
  auto& lives = *hub.LoadChallengesLives->ObjViewLives;
  EXPECT_EQ(lives.Circle->color, Colour(c.circle));
  EXPECT_EQ(lives.Counter->ActiveSelf(), c.counting);
  EXPECT_EQ(
      lives.BuyLiveButtonContainer->GetBehaviour<core::buttons::CustomButtonIcon>() != nullptr,
      c.counting);
  ASSERT_TRUE(UiDriver::Screenshot(std::string("challenges_hub_") + c.name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChallengesHubGateTest,
    ::testing::Values(
        GateCase{"nothing_owned", false,
                 R"({"lives": 3, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 0})",
                 false, true, false, Colors::GreenBtn, false},
        GateCase{"no_lives", true,
                 R"({"lives": 0, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 900})",
                 true, false, true, Colors::Red, true},
        GateCase{"one_of_three", true,
                 R"({"lives": 1, "maxLives": 3, "liveIngots": 5, "timeRemainingNextLive": 600})",
                 true, false, false, Colors::OrangeBtn, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
