// Each kind of pop-up as the player sees it: a screenshot per kind (kept in the test's temporary
// folder), and every text on it drawn whole inside its box, on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app_core/app.h"
#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "server/loaders/server_error_policy.h"
#include "support/kit_fixture.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups_bubble.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/pop_ups_warning.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace {

// A bubble as screen templates place one: hidden until opened.
constexpr const char* kBubble = R"({"name": "InfoBubble", "rect": {"size": [700, 300]},
  "components": [{"type": "core.ShowBubbleInfo", "fields": {"ObjViewShowBubbleInfo": {"ref": ""}}},
                 {"type": "core.ObjViewShowBubbleInfo",
                  "fields": {"Bubble": {"ref": "Bubble"}, "BubbleBg": {"ref": "Bubble"}, "Title": {"ref": "Bubble/Title"},
                             "Text": {"ref": "Bubble/Text"}, "Separator": {"ref": "Bubble/Separator"}}}],
  "children": [{"name": "Bubble", "active": false, "rect": {"stretch": true},
    "components": [{"type": "Image", "fields": {"sprite": "sprites/Ui#Panel", "color": "#FFFFFF"}}],
    "children": [
      {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [0, -20], "size": [-60, 70]},
       "components": [{"type": "Label", "fields": {"fontSize": 44, "bold": true, "color": "#1B2230", "alignment": "MiddleCenter"}}]},
      {"name": "Separator", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "position": [0, -100], "size": [-80, 4]},
       "components": [{"type": "Image", "fields": {"color": "#C9CED6"}}]},
      {"name": "Text", "rect": {"stretch": true, "offsetMin": [30, 20], "offsetMax": [-30, -110]},
       "components": [{"type": "Label", "fields": {"fontSize": 36, "color": "#2A2F3A", "alignment": "MiddleCenter", "wrap": true}}]}]}]})";

// One row of the table. After `open` runs, `root` must be findable by name, since the cut-text
// check walks that object, and `element` is looked up by its own path, which may or may not start
// with the root's name.
struct Kind {
  const char* name;
  std::function<void(kit_test::KitTest&)> open;
  const char* root;     // the object that holds what is shown
  const char* element;  // a label on it ...
  const char* shows;    // ... and what it reads
};

class PopUpLookTest : public kit_test::KitTest {
 protected:
  // The rows for the close-app question, the bubble and the toast work through the current view,
  // so a screen has to be up before any of them runs.
  void SetUp() override {
    KitTest::SetUp();
    ShowScreen("home");
  }
};

// All kinds run one after another on the same home screen, so each pass must remove what it
// opened. A failed ASSERT ends the whole test, while a failed EXPECT lets the remaining kinds run.
TEST_F(PopUpLookTest, EveryKindIsReadable) {
  const std::vector<Kind> kinds = {
      {"general",
       [](auto&) {
         core::links::CurrentView()->GetOrAddBehaviour<core::GoBack>()->OpenCloseAppPopUp();
       },
       "GeneralPopUp", "AreYouSureCloseApp/Button", "Close"},
      {"info",
       [](auto&) {
         // "waitRegularSeason" is a text key: the row expects the English sentence, so it covers
         // the lookup as well as the layout.
         auto* info = engine::Object::Create("Owner")->AddBehaviour<core::ShowPopUpInfo>();
         info->RenamePopUpTitle("info");
         info->Open("waitRegularSeason");
       },
       "GeneralPopUp", "MessageText", "You must wait until the start of the next season"},
      {"gems",
       [](auto&) {
         engine::Object::Create("Error-140003")->AddBehaviour<core::ShopGemsPopup>()->Open();
       },
       "GeneralPopUp", "PurchaseAlarmContent/Button", "Get it"},
      {"bubble",
       [](auto&) {
         engine::Object* o = engine::Templates::Instantiate(
             engine::Templates::FromText("tests/InfoBubble", kBubble), core::UiHelper::GetView());
         // The behaviour sits on the active root, while its "Bubble" child starts inactive. The
         // title is read from inside that child.
         o->GetBehaviour<core::ShowBubbleInfo>()->Open("completeTheTutorial");
       },
       "InfoBubble", "Bubble/Title", "Info."},
      {"toast",
       [](auto&) {
         core::ShowWarningAndFadeout::Create(*core::UiHelper::GetView(), "completeTheTutorial",
                                             true);
       },
       "TutorialWarning", "TutorialWarning/Message",
       "Complete the tutorial to unlock this feature"},
      {"error_es",
       [](auto&) {
         // Set before the error is raised, so that its text is looked up in Spanish. The loop puts
         // English back for the next row.
         core::App::UserLanguage = "es";
         // The error is made by hand and given straight to the policy, so this row needs no
         // failing request. The expected sentence is the translated one, not the "twice" carried
         // by the error.
         repositories::ServerConexion::ServerErrorPolicy::Current().DefaultRequestKo(
             {2000012, "twice", "/v1/challenge"});
       },
       "GeneralPopUp", "MessageText",
       "Hubo un error que provocó que se intentara disputar dos veces el reto. Lo hemos prevenido, "
       "pero recomendamos "
       "que actualices la aplicación si es posible para evitar fallos"},
      {"loading", [](auto&) { core::Loading::Open(1); }, "Loading", "Loading/Text", "Loading"},
      {"loading_close",
       [](auto&) {
         core::Loading::Open(2);
         // The wall clock jumps after the overlay opens: opened at T, it finds T + 15 s on the
         // next frames. The close action can then be checked without a real wait, and the offset
         // is carried over so that only the instant moves.
         const engine::WallTime now = engine::Time::Wall();
         engine::Time::SetWall({now.utc + std::chrono::seconds(15), now.utcOffsetSeconds});
       },
       "LoadingActions", "LoadingActions/CloseBtn/Text", "X"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // Reset on every pass because a row may change it, and before `open` so that texts fetched
    // while opening are in English.
    core::App::UserLanguage = "en";
    k.open(*this);
    ui.Frames(45);  // the toast is fully shown from 0.5 s on
    // An ASSERT, because the cut-text check below dereferences the same lookup.
    ASSERT_NE(ui.Find(k.root), nullptr);
    EXPECT_EQ(ui.Read(k.element), k.shows);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // texts that were cut.
    EXPECT_EQ(kit_test::CutTexts(*ui.Find(k.root)), std::vector<std::string>{});
    ASSERT_TRUE(UiDriver::Screenshot(std::string("popup_") + k.name + ".png"));
    // Several rows open a "GeneralPopUp". One left behind could be found by the next row's lookup
    // and be checked in place of the new one.
    for (const char* name : {"GeneralPopUp", "InfoBubble", "TutorialWarning"})
      if (engine::Object* o = ui.Find(name)) engine::Destroy(o);
    core::LoadingOverlayPrefab::Close();
    // Destroy only queues the removal, so a frame has to pass before the next kind opens.
    ui.Frames(1);
  }
}

}  // namespace
