// The sign-up lessons read right in both languages: no markup shows, the advisor covers none of
// the goal rows, the founding reward fills the header and captions the season card, the hand and
// the other lesson figures are drawn as glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/render/sprites.h"
#include "engine/resource/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "sign_up_tutorial_fixture.h"
#include "support/kit_fixture.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/ui_links.h"

namespace {

// Every shown label under the current scene whose text shows markup as written.
std::vector<std::string> MarkupShown() {
  std::vector<std::string> out;
  engine::Object* view = core::SceneHelper::GetCurrentSceneView();
  if (view == nullptr) return {"no scene view"};
  for (auto* label : view->GetBehavioursInChildren<engine::Label>(false)) {
    const std::string shown =
        label->richText ? engine::RichTextPlain(label->Text()) : label->Text();
    if (shown.find("<color") != std::string::npos || shown.find("</") != std::string::npos)
      out.push_back(label->GetObject().Path() + ": " + shown);
  }
  return out;
}

// The labels of a template, by name, with whether they are rich text.
void Labels(const engine::json::Node& node, const std::string& path,
            const std::function<void(const std::string&, bool)>& each) {
  if (!node || !node->IsObject()) return;
  const std::string name = node->Contains("name") ? node->Get("name")->AsText() : "";
  const std::string here = path.empty() ? name : path + "/" + name;
  if (auto components = node->Get("components"); components && components->IsArray())
    for (const auto& c : components->Elements()) {
      if (!c->Contains("type") || c->Get("type")->AsText() != "Label") continue;
      auto fields = c->Get("fields");
      auto rich = fields ? fields->Get("richText") : engine::json::Node{};
      each(here, rich && rich->IsBool() && rich->AsBool());
    }
  if (auto children = node->Get("children"); children && children->IsArray())
    for (const auto& child : children->Elements()) Labels(child, here, each);
}

// Where a label's text is drawn inside its box, none when a scroll view clips it away.
std::optional<engine::Rect> ShownText(engine::Label& label) {
  const engine::Rect box = engine::RectTransform::Of(label.GetObject()).WorldRect();
  const engine::TextBlock& block = label.Layout({box.w, box.h});
  const int a = static_cast<int>(*label.alignment);
  const int column = a % 3, row = a / 3;
  engine::Rect text{0, 0, block.width, block.height};
  text.x = column == 0 ? box.x : column == 1 ? box.x + (box.w - text.w) / 2 : box.XMax() - text.w;
  text.y = row == 0 ? box.YMax() - text.h : row == 1 ? box.y + (box.h - text.h) / 2 : box.y;
  for (engine::Object* o = label.GetObject().Parent(); o != nullptr; o = o->Parent())
    if (o->GetBehaviour<engine::ScrollView>() != nullptr)
      if (!engine::RectTransform::Of(*o).WorldRect().Overlaps(text)) return std::nullopt;
  return text;
}

engine::json::Node StepTemplate(int n) {
  const auto text = engine::Resources::ReadText("scenesPrefab/step" + std::to_string(n), ".json");
  return text ? engine::json::ParseOrThrow(*text) : engine::json::Node{};
}

// Every text the lessons write from the text table (whose placeholders bring colour tags) is a
// rich label in every scene.
TEST(SignUpLessonTexts, EveryAdvisorAndBubbleTextIsRichText) {
  const std::vector<std::string> written{"BubbleText",  "BubbleTitle",        "ManagerTitle",
                                         "ManagerText", "RegularSeasonTitle", "HeaderText",
                                         "Objective",   "LicenseObjective",   "Description"};
  int seen = 0;
  for (int n = 1; n <= 14; ++n) {
    engine::json::Node scene = StepTemplate(n);
    ASSERT_TRUE(scene) << "step" << n;
    Labels(scene, "", [&](const std::string& path, bool rich) {
      const std::string name = path.substr(path.rfind('/') + 1);
      if (std::find(written.begin(), written.end(), name) == written.end()) return;
      ++seen;
      EXPECT_TRUE(rich) << path;
    });
  }
  EXPECT_GT(seen, 14);
}

// The lessons' figures have no art: the hand, the arrow, the advisor and the manager are glyphs,
// with no word on them, from a sheet that exists.
TEST(SignUpLessonTexts, TheLessonFiguresAreGlyphs) {
  auto& sprites = engine::SpriteLibrary::Instance();
  EXPECT_FALSE(sprites.Sheet("sprites/Tutorial").empty());
  for (const char* ref : {"sprites/Tutorial#Hand", "sprites/Tutorial#Arrow",
                          "sprites/Tutorial#AdvisorUser", "sprites/Tutorial#Manager"}) {
    const engine::Sprite* sprite = sprites.Find(ref);
    ASSERT_NE(sprite, nullptr) << ref;
    EXPECT_NE(sprite->glyph, 0u) << ref;
  }
}

class SignUpLessonLookTest : public SignUpTutorialTest {
 protected:
  void PressBubble(const std::string& step) {
    const std::string button = "Tutorial/" + step + "/Bubble/ButtonContainer";
    ASSERT_TRUE(RunUntil([&] { return ui.Find(button) != nullptr; })) << step;
    ASSERT_TRUE(ui.Click(button)) << step;
    Settle();
  }
};

// The lesson's pointing hands, where they show, cover no text of the screen.
TEST_F(SignUpLessonLookTest, TheHandsCoverNoText) {
  Boot("step1");
  for (const char* lang : {"en", "es"})
    for (const char* scene : {"step3", "step4", "step5", "step8", "step9", "step10"}) {
      core::App::UserLanguage = lang;
      Open("step1");
      Open(scene);
      std::vector<engine::Object*> hands;
      for (const char* name : {"View/Hand", "View/HandShowLineUp"})
        if (engine::Object* hand = ui.Find(name)) hands.push_back(hand);
      ASSERT_FALSE(hands.empty()) << scene;
      engine::Object* view = core::SceneHelper::GetCurrentSceneView();
      engine::Ui::Prepare();
      for (auto* label : view->GetBehavioursInChildren<engine::Label>(false)) {
        if (label->Text().empty() || label->color->a <= 0) continue;
        const std::optional<engine::Rect> text = ShownText(*label);
        if (!text) continue;
        for (engine::Object* hand : hands)
          EXPECT_FALSE(engine::RectTransform::Of(*hand).WorldRect().Overlaps(*text))
              << scene << " " << lang << ": " << hand->Name() << " over " << label->Text();
      }
    }
}

// The advisor's word sits beside the eleven goal rows, the assists row he speaks of included.
TEST_F(SignUpLessonLookTest, TheAdvisorCoversNoGoalRow) {
  Boot("step1");
  for (const char* lang : {"en", "es"})
    for (const char* scene : {"step7", "step13"}) {
      core::App::UserLanguage = lang;
      Open(scene);
      engine::Object* advisor = ui.Find("View/AdvicerBubble");
      ASSERT_NE(advisor, nullptr);
      int rows = 0;
      for (const char* row : {"RowMatch", "RowFG", "RowDR", "RowT3", "RowST", "RowFT", "RowBL",
                              "RowAS", "RowTO", "RowOR", "RowPF"}) {
        engine::Object* o = ui.Find(std::string("Stats/") + row);
        ASSERT_NE(o, nullptr) << scene << " " << row;
        ++rows;
        EXPECT_EQ(kit_test::OverlappingBoxes({advisor, o}), std::vector<std::string>{})
            << scene << " " << lang;
        EXPECT_GE(engine::RectTransform::Of(*o).WorldRect().y, 0.f) << scene << " " << row;
      }
      EXPECT_EQ(rows, 11);
      EXPECT_EQ(kit_test::CutTexts(*core::SceneHelper::GetCurrentSceneView()),
                std::vector<std::string>{})
          << scene << " " << lang;
      ASSERT_TRUE(UiDriver::Screenshot(std::string("sign_up_") + scene + "_" + lang + ".png"));
    }
}

// Scene 14 in both languages: the club's name shows without markup, the advisor stands in his
// bubble, and after "Collect" the header shows the club's own figures, not an empty frame.
TEST_F(SignUpLessonLookTest, TheFoundingRewardReadsRightAndFillsTheHeader) {
  Boot("step1");
  const std::string club = repositories::team::TeamRepository::Instance().GetTeamName();
  for (const char* lang : {"en", "es"}) {
    core::App::UserLanguage = lang;
    // Another scene between, so that the second language opens a fresh copy.
    Open("step3");
    Open("step14");
    EXPECT_EQ(ui.Read("RegularSeasonCard/Title"), core::links::Translate("regularSeason", true));
    EXPECT_EQ(MarkupShown(), std::vector<std::string>{}) << lang;
    PressBubble("Step1");
    ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step2/Bubble/BubbleText") != nullptr; }));
    EXPECT_EQ(MarkupShown(), std::vector<std::string>{}) << lang;
    auto* text = ui.Find("Tutorial/Step2/Bubble/BubbleText")->GetBehaviour<engine::Label>();
    EXPECT_NE(engine::RichTextPlain(text->Text()).find(club), std::string::npos) << lang;
    for (const char* step : {"Step2"}) {
      engine::Object* figure = ui.Find(std::string("Tutorial/") + step + "/Advicer");
      engine::Object* battles = ui.Find("View/BattlesCard");
      ASSERT_NE(figure, nullptr);
      ASSERT_NE(battles, nullptr);
      EXPECT_EQ(kit_test::OverlappingBoxes({figure, battles}), std::vector<std::string>{});
    }
    ASSERT_TRUE(UiDriver::Screenshot(std::string("sign_up_step14_name_") + lang + ".png"));
    PressBubble("Step2");
    ASSERT_TRUE(RunUntil([&] { return ui.Find("Tutorial/Step3/Advicer/GemsReward") != nullptr; }));
    Settle();
    EXPECT_EQ(ui.Find("HeaderBar/TutorialHeader/HeaderTutorial"), nullptr);
    EXPECT_EQ(ui.Read("TutorialHeader/HeaderTeamName"), club);
    EXPECT_EQ(ui.Read("TutorialHeader/HeaderTeamLevel")
                  .rfind(core::links::Translate("level", true) + ": ", 0),
              0u);
    EXPECT_FALSE(ui.Read("TutorialHeader/HeaderCoins").empty());
    EXPECT_FALSE(ui.Read("TutorialHeader/HeaderBankCapacity").empty());
    auto* alarm = ui.Find("TutorialHeader/HeaderAlarmIcon")->GetBehaviour<engine::Image>();
    EXPECT_FALSE(std::string(alarm->sprite).empty());
    EXPECT_EQ(kit_test::CutTexts(*ui.Find("TutorialHeader")), std::vector<std::string>{});
    EXPECT_EQ(MarkupShown(), std::vector<std::string>{}) << lang;
    ASSERT_TRUE(UiDriver::Screenshot(std::string("sign_up_step14_reward_") + lang + ".png"));
  }
}

}  // namespace
