// Buttons built at run time: the custom button and its icon variant, the information button and
// the border.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/utilities/color_helper.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "support/kit_fixture.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/custom_border.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/ui_helper.h"

namespace {

using core::buttons::CustomButton;
using core::buttons::CustomButtonIcon;

// Puts an expected configuration colour into the engine's form, so that it can be compared
// directly with the colour of an image or label.
engine::Color C(configs::Rgba8 c) {
  return core::utilities::ColorHelper::ToColor(c);
}

class CustomButtonsTest : public kit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Host hangs its object under the current view, so a screen has to be shown first.
    ShowScreen("home");
  }

  // A host of a button's size on the current screen.
  static engine::Object* Host(const std::string& name = "Host") {
    engine::Object* host = engine::Object::Create(name, core::UiHelper::GetView());
    engine::RectTransform::Of(*host).SetSizeDelta({500, 140});
    return host;
  }
  // Reads the colour from the image on the instance's Button child. The instance must already be
  // in the host: the results of the lookups are used without a check.
  static engine::Color ButtonColor(engine::Object* host) {
    return host->FindDeepChild("Button")->GetBehaviour<engine::Image>()->color;
  }
};

TEST_F(CustomButtonsTest, ASecondLoadLeavesOneInstanceAndKeepsTheAction) {
  engine::Object* host = Host();
  auto* button = host->AddBehaviour<CustomButton>();
  button->Load("close", configs::Colors::RedButton, true);
  // The action goes on the host and not into the instance, which is why it can outlast a second
  // Load.
  auto* action = button->SetAction<kit_test::RecordAction>();
  ui.Frames(1);
  // With false as the last argument the text is shown as written instead of being translated.
  button->Load("not a key", configs::Colors::GreenBtn, false);
  ui.Frames(1);
  ASSERT_EQ(host->ChildCount(), 1);
  engine::Object* instance = host->GetChild(0);
  // BtnPrefab must point to the instance now in the host, not to one that an earlier Load left
  // behind.
  EXPECT_EQ(instance, button->BtnPrefab.Get());
  EXPECT_EQ(ui.Read("Host/CustomButton/Button/Text"), "not a key");
  EXPECT_EQ(ButtonColor(host), C(configs::Colors::GreenBtn));
  EXPECT_EQ(host->GetBehaviour<kit_test::RecordAction>(), action);
  EXPECT_EQ(button->Action.Get(), action);
  // The instance fills the host.
  const engine::RectTransform rt = engine::RectTransform::Of(*instance);
  // Anchors on the parent's corners with no offsets: the instance takes the host's 500 by 140 and
  // follows any change of it.
  EXPECT_EQ(rt.AnchorMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rt.AnchorMax(), engine::Vec2(1, 1));
  EXPECT_EQ(rt.OffsetMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rt.OffsetMax(), engine::Vec2(0, 0));
  // A click reaches the action on the host through the instance.
  ASSERT_TRUE(ui.Click("Host/CustomButton/Button/Text"));
  ui.Frames(1);
  // Ran is shared by all RecordActions, so a size of one also rules out a second action that ran
  // on the same click.
  EXPECT_EQ(kit_test::RecordAction::Ran.size(), 1u);
}

TEST_F(CustomButtonsTest, ATranslatedTextHasItsFirstLetterRaised) {
  engine::Object* host = Host();
  auto* button = host->AddBehaviour<CustomButton>();
  button->Load("close", configs::Colors::RedButton, true);
  EXPECT_EQ(ui.Read("Host/CustomButton/Button/Text"), "Close");
  // The text colour is changed after Load, on the label that is already there.
  button->SetTextColor(configs::Colors::Black);
  EXPECT_EQ(host->FindDeepChild("Text")->GetBehaviour<engine::Label>()->color,
            C(configs::Colors::Black));
}

TEST_F(CustomButtonsTest, SetActionTwiceGivesOneBehaviourAndRemoveActionTakesItAtOnce) {
  engine::Object* host = Host();
  auto* button = host->AddBehaviour<CustomButton>();
  button->Load("close", configs::Colors::RedButton, true);
  auto* first = button->SetAction<kit_test::RecordAction>();
  // Asking for an action type the host already has returns the existing behaviour, so anything set
  // on it is kept.
  EXPECT_EQ(button->SetAction<kit_test::RecordAction>(), first);
  EXPECT_EQ(host->GetBehaviours<kit_test::RecordAction>().size(), 1u);
  // Removing by the base type takes the derived action too. The check comes with no frame between,
  // so the removal cannot be a queued one.
  button->RemoveAction<core::ActionBase>();
  EXPECT_EQ(host->GetBehaviour<core::ActionBase>(), nullptr);
  // The click still finds the button; there is just no action left on the host to run.
  ASSERT_TRUE(ui.Click("Host/CustomButton/Button"));
  ui.Frames(1);
  EXPECT_TRUE(kit_test::RecordAction::Ran.empty());
}

TEST_F(CustomButtonsTest, ADisabledActionPaintsTheButtonGrey) {
  struct Case {
    bool enabled;
    configs::Rgba8 shown;
  };
  for (const Case& c :
       {Case{true, configs::Colors::GreenBtn}, Case{false, configs::Colors::GrayBtn}}) {
    SCOPED_TRACE(c.enabled);
    engine::Object* host = Host();
    auto* button = host->AddBehaviour<CustomButton>();
    button->Load("close", configs::Colors::GreenBtn, true);
    auto* action = button->SetAction<kit_test::RecordAction>();
    // The action's state is set before SetColorIfDisabled looks at it. The colour passed in is the
    // one for an enabled action; a disabled one gets GrayBtn instead.
    action->SetEnabled(c.enabled);
    button->SetColorIfDisabled(action, configs::Colors::GreenBtn);
    EXPECT_EQ(ButtonColor(host), C(c.shown));
    // Both rounds use the name Host, so the first one is removed before the second is built.
    engine::DestroyImmediate(host);
  }
}

TEST_F(CustomButtonsTest, ThePressAnimationUsesTheRegistryController) {
  engine::Object* host = Host();
  auto* button = host->AddBehaviour<CustomButton>();
  // No Load here: adding the CustomButton is enough to give the host its Button and Animator.
  EXPECT_NE(host->GetBehaviour<engine::Button>(), nullptr);
  ASSERT_NE(button->Animator.Get(), nullptr);
  EXPECT_EQ(button->Animator.Get(), host->GetBehaviour<engine::Animator>());
  EXPECT_EQ(button->AnimatorController, "ButtonPresser");
  // Hiding and showing the host runs the enabling path again, which must find the existing
  // Animator rather than add another.
  host->SetActive(false);
  host->SetActive(true);
  EXPECT_EQ(host->GetBehaviours<engine::Animator>().size(), 1u);
}

TEST_F(CustomButtonsTest, DestroyingTheButtonDestroysItsHost) {
  engine::Object* host = Host();
  auto* button = host->AddBehaviour<CustomButton>();
  button->Load("close", configs::Colors::RedButton, true);
  // A handle turns false once its object is gone, whereas the raw host pointer would dangle and
  // could not be tested.
  engine::Handle<engine::Object> alive(host);
  engine::DestroyImmediate(button);
  // Just the behaviour is destroyed directly; the host is given a frame to follow it.
  ui.Frames(1);
  EXPECT_FALSE(alive);
}

TEST_F(CustomButtonsTest, TheIconComesFromTheStoredSheetAtTheNextLoad) {
  struct Case {
    const char* name;
    std::string sheet, sprite;
    std::string shown;
    bool iconActive;
  };
  // A found sprite is named as sheet#sprite. A name missing from the sheet leaves the sprite empty
  // but the icon object active, and with neither sheet nor name the icon object is switched off.
  const std::vector<Case> cases = {
      {"found", "sprites/Sprite03", "GemIcon", "sprites/Sprite03#GemIcon", true},
      {"no such sprite", "sprites/Sprite03", "NoSuchIcon", "", true},
      {"nothing to look up", "", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Object* host = Host(c.name);
    auto* button = host->AddBehaviour<CustomButtonIcon>();
    // SetIcon comes before Load, since it stores the two names and the following Load looks them
    // up.
    button->SetIcon(c.sheet, c.sprite);
    button->Load("getIt", configs::Colors::GreenBtn, true);
    ASSERT_NE(button->GetIcon(), nullptr);
    EXPECT_EQ(button->GetIcon()->sprite, c.shown);
    EXPECT_EQ(button->GetIcon()->GetObject().ActiveSelf(), c.iconActive);
    // The icon variant builds an instance of its own name, so paths that go through CustomButton
    // do not reach it.
    EXPECT_EQ(host->GetChild(0)->Name(), "CustomButtonIcon");
    button->CenterAndReduceText();
    EXPECT_EQ(host->FindDeepChild("Text")->GetBehaviour<engine::Label>()->maxFontSize, 50);
  }
}

TEST_F(CustomButtonsTest, AnInfoButtonOfTypeWarningShowsAToastAndNeverAPopUp) {
  engine::Object* panel = Host("Panel");
  auto* info = panel->AddBehaviour<core::InfoButton>();
  info->Load("completeTheTutorial", std::nullopt, core::InfoButton::TypeWarning);
  info->Load("waitRegularSeason", std::string_view("info"),
             core::InfoButton::TypePopup);  // the first Load wins
  ui.Frames(1);
  ASSERT_EQ(panel->ChildCount(), 1);
  engine::Object* target = panel->FindDeepChild("Info");
  // The type decides which action goes on the Info child. The ignored second Load must not have
  // added the pop-up action beside the warning.
  EXPECT_EQ(target->GetBehaviour<Actions::team::ShowInfo>(), nullptr);
  ASSERT_NE(target->GetBehaviour<Actions::warnings::DisplayWarningMessage>(), nullptr);
  ASSERT_TRUE(ui.Click("Panel/InfoButton/Info"));
  // 45 frames leave time for the toast to come up before its message is read.
  ui.Frames(45);
  EXPECT_EQ(ui.Read("TutorialWarning/Message"), "Complete the tutorial to unlock this feature");
  EXPECT_EQ(ui.Find("GeneralPopUp"), nullptr);
}

TEST_F(CustomButtonsTest, AnInfoButtonOfTypePopupRecordsAndOpensTheInformation) {
  engine::Object* panel = Host("Panel");
  auto* info = panel->AddBehaviour<core::InfoButton>();
  info->Load("waitRegularSeason", std::string_view("info"), core::InfoButton::TypePopup);
  // The same two calls in the other order: this time the pop-up is loaded first, and the warning
  // is ignored.
  info->Load("completeTheTutorial", std::nullopt, core::InfoButton::TypeWarning);
  auto* show = panel->FindDeepChild("Info")->GetBehaviour<Actions::team::ShowInfo>();
  ASSERT_NE(show, nullptr);
  // The action holds the keys as given; the translation appears in the opened pop-up further down.
  EXPECT_EQ(show->Text, "waitRegularSeason");
  EXPECT_EQ(show->Title, "info");
  ASSERT_TRUE(ui.Click("Panel/InfoButton/Info"));
  ui.Frames(2);
  const auto records = Events("showPopUpInfo");
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].parameters.size(), 1u);
  EXPECT_EQ(records[0].parameters[0].name, "label");
  // The event carries the text's key and not the translated sentence, so the record is the same in
  // every language.
  EXPECT_EQ(std::get<std::string>(records[0].parameters[0].value), "waitRegularSeason");
  EXPECT_EQ(ui.Read("GeneralTextContent/MessageText"),
            "You must wait until the start of the next season");
  // Destroying the information button takes its instance with it.
  engine::DestroyImmediate(info);
  // The instance is checked for after a frame, which gives its destruction time to take effect.
  ui.Frames(1);
  EXPECT_EQ(panel->ChildCount(), 0);
}

TEST_F(CustomButtonsTest, ABorderColoursItsFourEdgesAndCoversItsParent) {
  // The refs name children of the same template, so each instance gets its own four edges in the
  // fields Top, Right, Bottom and Left.
  engine::TemplateRef t = engine::Templates::FromText("tests/Border", R"({"name": "Border",
    "components": [{"type": "core.borders.CustomBorder",
                    "fields": {"Top": {"ref": "Top"}, "Right": {"ref": "Right"}, "Bottom": {"ref": "Bottom"}, "Left": {"ref": "Left"}}}],
    "children": [{"name": "Top", "components": [{"type": "Image"}]}, {"name": "Right", "components": [{"type": "Image"}]},
                 {"name": "Bottom", "components": [{"type": "Image"}]}, {"name": "Left", "components": [{"type": "Image"}]}]})");
  engine::Object* border = engine::Templates::Instantiate(t, Host("Card"));
  auto* b = border->GetBehaviour<core::borders::CustomBorder>();
  EXPECT_EQ(b->Brdr.Get(), border);
  // Before any colour is set the edges are already white, and the border's Brdr field points to
  // its own object.
  for (const char* edge : {"Top", "Right", "Bottom", "Left"})
    EXPECT_EQ(border->Find(edge)->GetBehaviour<engine::Image>()->color, C(configs::Colors::White))
        << edge;
  b->BorderColor = configs::Colors::YellowAwayTeam;
  // The new colour is stored in the field first, because UpdateBorderColor takes no argument and
  // paints the edges from it.
  b->UpdateBorderColor();
  for (const char* edge : {"Top", "Right", "Bottom", "Left"})
    EXPECT_EQ(border->Find(edge)->GetBehaviour<engine::Image>()->color,
              C(configs::Colors::YellowAwayTeam))
        << edge;
  // The template gives no anchors or size, so covering the whole card is the border's own doing.
  const engine::RectTransform rt = engine::RectTransform::Of(*border);
  EXPECT_EQ(rt.AnchorMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rt.AnchorMax(), engine::Vec2(1, 1));
  EXPECT_EQ(rt.OffsetMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rt.OffsetMax(), engine::Vec2(0, 0));
}

}  // namespace
