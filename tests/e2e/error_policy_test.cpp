// The server error policy as the player sees it: which failures are reported, which pop-up
// opens (and in which language), which scene loads and whether the caller goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app_core/analytics/analytics_events.h"
#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/render/ui_renderer.h"
#include "server/errors/errors_repository.h"
#include "support/kit_fixture.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

using repositories::ServerConexion::ErrorsManager;
using repositories::ServerConexion::ObjError;
using repositories::ServerConexion::ServerErrorPolicy;

namespace {

enum class Context { Default, Login, SignUp, Achievements, OwnAction };

struct Case {
  Context context;
  ObjError error;
  bool reported;
  const char* popUp;    // the object the pop-up opens on; "" for none
  const char* message;  // what it shows; "" for the gem shop's pop-up
  const char* scene;
  bool callback;  // the caller's own failure action runs
};

class ErrorPolicyTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    AddScreen("home");
    AddScreen("login");
    core::SceneHelper::LoadScene("home");
    ui.Frames(1);
  }

  // What each context's failure callback does with a failure.
  static bool Fail(Context context, const ObjError& error) {
    switch (context) {
      case Context::Default:
        ServerErrorPolicy::Current().DefaultRequestKo(error);
        return true;  // the loader's failure action runs either way
      case Context::Login:
        return ErrorsManager::RunCheck(error, &ErrorsManager::CheckLogin);
      case Context::SignUp:
        ErrorsManager::RunCheck(error, &ErrorsManager::CheckSignUp);
        return true;
      case Context::Achievements:
        ServerErrorPolicy::Current().AchievementsRequestKo(error);
        return true;
      case Context::OwnAction:  // the caller's own failure action raised something that is no code
        ServerErrorPolicy::Current().HandlerFailure(error,
                                                    std::runtime_error("no rewards in the answer"));
        return true;
    }
    return false;
  }
};

TEST_F(ErrorPolicyTest, ChecksCodesAndOutcomes) {
  const ObjError html = ErrorsManager::GetObjError("<html>Bad gateway</html>", "/v1/user/teamInfo");
  EXPECT_EQ(html.Code, 0);
  EXPECT_EQ(html.Message, "Possible Time Out");
  const Case cases[] = {
      {Context::Default, {150006, "level", "/v1/market"}, false, "", "", "home", true},
      {Context::Default, {401, "auth", "/v1/team"}, false, "", "", "login", true},
      {Context::Login, {401, "auth", "/v1/auth"}, false, "", "", "home", true},
      {Context::Login, {110001, "wrong", "/v1/auth"}, false, "", "", "home", true},
      {Context::Default,
       {110001, "wrong", "/v1/team"},
       true,
       "Error-110001",
       "Incorrect username or password",
       "home",
       true},
      {Context::Login,
       {500, "boom", "/v1/auth"},
       true,
       "Error-500",
       "Server error. Problems retrieving information",
       "home",
       false},
      {Context::SignUp, {401, "auth", "/v1/signup"}, false, "", "", "home", true},
      {Context::Default, {140003, "gems", "/v1/shop"}, true, "Error-140003", "", "home", true},
      {Context::Default,
       {2300002, "ach", "/v1/achievements"},
       true,
       "Error-2300002",
       "Server error. Problems retrieving information",
       "home",
       true},
      {Context::Achievements, {2300002, "ach", "/v1/achievements"}, false, "", "", "home", true},
      {Context::Default,
       {160008, "", "/v1/player"},
       true,
       "Error-160008",
       "Player doesn't exist",
       "home",
       true},
      {Context::Default, html, true, "Error-0", "Server error. Problems retrieving information",
       "home", true},
      {Context::Default, {-1, "Time Out", "/v1/team"}, false, "", "", "home", true},
      {Context::OwnAction,
       {429, "busy", "/v1/tasks"},
       false,
       "Error-429",
       "Server error. Problems retrieving information",
       "home",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.error.Code) + " in context " +
                 std::to_string(static_cast<int>(c.context)));
    analytics->records.clear();
    engine::LogCapture log;
    const bool went_on = Fail(c.context, c.error);
    ui.Frames(2);
    // The table's message is shown as it is: it is no text key.
    EXPECT_FALSE(log.Contains("Is Missing")) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(Events(configs::AnalyticsEvents::ServerExceptions::Action).size(),
              c.reported ? 1u : 0u);
    EXPECT_EQ(went_on, c.callback);
    EXPECT_EQ(Scene(), c.scene);
    if (*c.popUp == '\0') {
      EXPECT_EQ(ui.Find("GeneralPopUp"), nullptr);
    } else {
      EXPECT_NE(ui.Find(c.popUp), nullptr);
      if (*c.message != '\0') {
        EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
                  c.message);
      } else {
        EXPECT_NE(ui.Find("PurchaseAlarmContent"), nullptr);
      }
      ASSERT_NE(ui.Find(c.popUp), nullptr);
      engine::Destroy(ui.Find(c.popUp));
      ui.Frames(1);
    }
    if (Scene() != "home") {
      core::SceneHelper::LoadScene("home");
      ui.Frames(1);
    }
  }
}

// A table message that happens to read like a text key is still shown as it is, not as that
// key's text.
TEST_F(ErrorPolicyTest, ErrorMessageIsNeverLookedUpAsAKey) {
  repositories::ServerConexion::ErrorsRepository::Instance();
  core::App::ErrorList = engine::json::ParseOrThrow(
      R"({"0": {"en": "NegotiationsEmpty", "es": "NegotiationsEmpty"}})");
  ServerErrorPolicy::Current().DefaultRequestKo({500, "boom", "/v1/team"});
  ui.Frames(2);
  EXPECT_EQ(ui.Read("GeneralPopUp/Window/PopupContent/GeneralTextContent/MessageText"),
            "NegotiationsEmpty");
  EXPECT_EQ(core::links::Translate("NegotiationsEmpty"), "There are no negotiations");
}

TEST_F(ErrorPolicyTest, SpanishErrorPopUp) {
  device->system_language = "Spanish";
  core::App::UserLanguage = "es";
  ServerErrorPolicy::Current().DefaultRequestKo({2000005, "protected", "/v1/user/challenge"});
  ui.Frames(2);
  EXPECT_EQ(ui.Read("MessageText"), "No puedes retarle, tiene la protección activada");
  const std::filesystem::path shot = std::filesystem::current_path() / "error_popup_es.png";
  ASSERT_TRUE(engine::TakeScreenshot(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
