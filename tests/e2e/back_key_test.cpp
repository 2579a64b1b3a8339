// The back key on the real client against the test server: it closes the pop-up on top first,
// whatever its kind and whoever opened it, one per press; only with nothing open does it leave
// the screen, close the card laid over a list, or ask on home whether to close the app; and no
// pop-up is ever left over the screen it goes to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/factory.h"
#include "support/offers_fixture.h"
#include "team/redirects/go_player_card.h"
#include "team/views/player_card.h"
#include "team/views/roster.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace {

using repositories::ServerConexion::ErrorPopUpLauncher;
using repositories::ServerConexion::ObjError;
using repositories::ServerConexion::ServerErrorException;

enum class Kind { StartUpOffer, StackedOffers, Error, Information, Confirmation, CloseApp };
enum class Where { Home, FromHome, CardOverList };

struct Case {
  Kind kind;
  Where where;
};

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  static const char* const kinds[] = {"StartUpOffer", "StackedOffers", "Error",
                                      "Information",  "Confirmation",  "CloseApp"};
  static const char* const places[] = {"Home", "FromHome", "CardOverList"};
  return std::string(kinds[static_cast<int>(info.param.kind)]) + "On" +
         places[static_cast<int>(info.param.where)];
}

class BackKeyTest : public OffersRoadTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    OffersRoadTest::SetUp();
    core::GoBack::Reset();
    // Offers only where the case asks for them.
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = true;
  }
  void TearDown() override {
    core::GoBack::Reset();
    OffersRoadTest::TearDown();
  }
  static std::string Scene() { return core::SceneHelper::CurrentSceneName(); }
  static bool CardOpen() { return Views::playerCard::PlayerCard::Open() != nullptr; }
  static engine::Object& Screen() { return core::links::CurrentView()->GetObject(); }

  // Home, the roster opened from it, or a player's card laid over the roster.
  void GoTo(Where where) {
    if (where == Where::Home) return;
    core::SceneHelper::LoadScene("roster");
    Settle();
    ASSERT_EQ(Scene(), "roster") << ui.Dump();
    if (where == Where::FromHome) return;
    auto* list = Screen().GetBehavioursInChildren<Views::team::RosterScroll>().front();
    engine::Object* row = list->Adapter()->RowFor(1);
    ASSERT_NE(row, nullptr);
    auto* card =
        row->GetBehavioursInChildren<Views::roster::ViewObjects::ObjViewPlayerRosterCard>().front();
    ui.ClickAt(ui.CentreOf(card->GoPlayerCardAction.Get()->GetObject()));
    Settle();
    ASSERT_TRUE(CardOpen()) << ui.Dump();
  }
  // Opens the case's pop-ups on the screen shown; how many there are.
  std::size_t Open(Kind kind) {
    switch (kind) {
      case Kind::StartUpOffer:
      case Kind::StackedOffers: {
        const std::size_t n = kind == Kind::StartUpOffer ? 1 : 2;
        // Home shows them at start-up; another screen when the app comes back to it.
        if (Scene() != "home" || CardOpen()) RunQueueAgain(Screen());
        EXPECT_TRUE(RunUntil([&] { return PopUps().size() == n; })) << ui.Dump();
        Settle();
        EXPECT_EQ(Title(PopUps().front()), "Initial pack");
        return n;
      }
      case Kind::Error:
        ErrorPopUpLauncher::Open(ObjError{500, "Internal error", "/v1/user/roster"},
                                 ServerErrorException(500));
        break;
      case Kind::Information:
        // On the screen under a card too, as the features' messages are.
        core::SceneHelper::GetCurrentSceneView()->GetOrAddBehaviour<core::ShowPopUpInfo>()->Open(
            "ingotsAdded");
        break;
      case Kind::Confirmation: {
        // As a row of a list asks before spending gems.
        engine::Object* row = engine::CreateUiObject("Row", &Screen(), {100, 100});
        core::ShowPopUp* popUp = nullptr;
        EXPECT_NE(core::OpenPurchaseQuestion(*row, "intensifiersBuy", 20, &popUp), nullptr);
        break;
      }
      case Kind::CloseApp:
        ui.PressBack();
        ui.Frames(3);
        EXPECT_NE(ui.Find("AreYouSureCloseApp"), nullptr);
        break;
    }
    Settle();
    EXPECT_EQ(PopUps().size(), 1u) << ui.Dump();
    return 1;
  }
};

TEST_P(BackKeyTest, EachPressClosesTheTopmostThenTheScreenGoesBackWithNothingLeft) {
  const Case c = GetParam();
  const bool offers = c.kind == Kind::StartUpOffer || c.kind == Kind::StackedOffers;
  if (offers) {
    ServeOffers({Offer(1, "day0", 3600), Offer(2, "day1", 3600)});
    if (c.kind == Kind::StartUpOffer) ServeOffers({Offer(1, "day0", 3600)});
    // Home shows them at start-up; elsewhere the queue runs again on the screen.
    Views::home::ShowOffersPopUp::_popUpShownThisSeason = c.where != Where::Home;
  }
  BootToHome();
  ASSERT_NO_FATAL_FAILURE(GoTo(c.where));
  const std::string scene = Scene();
  const std::size_t n = Open(c.kind);
  ASSERT_GE(n, 1u);

  for (std::size_t press = 1; press <= n; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    std::vector<engine::Object*> before = PopUps();
    ASSERT_EQ(before.size(), n - press + 1);
    ui.PressBack();
    ui.Frames(3);
    before.pop_back();
    EXPECT_EQ(PopUps(), before) << "not the topmost alone";
    EXPECT_EQ(Scene(), scene);
    EXPECT_EQ(CardOpen(), c.where == Where::CardOverList);
    EXPECT_EQ(ui.Find("AreYouSureCloseApp"), nullptr);
  }
  ASSERT_TRUE(PopUps().empty());

  // Nothing open: now the key leaves, or asks on home.
  ui.PressBack();
  Settle();
  switch (c.where) {
    case Where::Home:
      EXPECT_EQ(Scene(), "home");
      EXPECT_NE(ui.Find("AreYouSureCloseApp"), nullptr);
      EXPECT_EQ(PopUps().size(), 1u);
      break;
    case Where::FromHome:
      EXPECT_EQ(Scene(), "home");
      EXPECT_TRUE(PopUps().empty()) << "a pop-up carried to the next screen";
      break;
    case Where::CardOverList:
      EXPECT_FALSE(CardOpen());
      EXPECT_EQ(Scene(), "roster");
      EXPECT_TRUE(PopUps().empty()) << "a pop-up left on the list";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndScreens, BackKeyTest,
    ::testing::Values(
        Case{Kind::StartUpOffer, Where::Home}, Case{Kind::StartUpOffer, Where::FromHome},
        Case{Kind::StartUpOffer, Where::CardOverList}, Case{Kind::StackedOffers, Where::Home},
        Case{Kind::StackedOffers, Where::FromHome}, Case{Kind::StackedOffers, Where::CardOverList},
        Case{Kind::Error, Where::Home}, Case{Kind::Error, Where::FromHome},
        Case{Kind::Error, Where::CardOverList}, Case{Kind::Information, Where::Home},
        Case{Kind::Information, Where::FromHome}, Case{Kind::Information, Where::CardOverList},
        Case{Kind::Confirmation, Where::Home}, Case{Kind::Confirmation, Where::FromHome},
        Case{Kind::Confirmation, Where::CardOverList}, Case{Kind::CloseApp, Where::Home}),
    NameOf);

}  // namespace
