// Tagged labels: rich-text labels one frame after the request, plain labels at once, hidden ones
// too (a panel shown later, a template built while the game runs).
#include "app_core/language/load_language.h"

#include <gtest/gtest.h>

#include <string>

#include "app_core/app.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/ui/components.h"
#include "engine/ui/factory.h"
#include "support/engine_test.h"

namespace {

using core::App;
using core::LoadLanguage;
using engine::Label;

class LoadLanguageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The store is reset before the table and language are set, since the reset would drop them.
    core::Garbage::Clean();
    App::Languages = engine::json::ParseOrThrow(R"({"level": {"en": "level", "es": "nivel"},
                                                    "coins": {"en": "coins", "es": "monedas"}})");
    App::UserLanguage = "en";
    canvas_ = engine::CreateCanvas();
  }
  void TearDown() override {
    core::Garbage::Clean();
    EngineTest::TearDown();
  }
  // Every label starts as "original", so that text later proves a label was left alone. Without a
  // parent it goes straight under the canvas, and the rich flag decides whether its translation is
  // immediate or waits a frame.
  Label* MakeLabel(const char* name, const char* tag, bool rich, engine::Object* parent = nullptr) {
    Label* l = engine::CreateLabel(name, parent ? parent : canvas_, "original");
    l->richText = rich;
    l->GetObject().SetTag(tag);
    return l;
  }
  engine::Object* canvas_ = nullptr;
};

TEST_F(LoadLanguageTest, AScreenTranslatesPlainLabelsAtOnceAndRichOnesOneFrameLater) {
  Label* rich = MakeLabel("Rich", "lan-level", true);
  Label* plain = MakeLabel("Plain", "lan-coins", false);
  // A bare "lan" has no key after it, so neither the rich nor the plain pass may change such a
  // label.
  Label* richBare = MakeLabel("RichBare", "lan", true);
  Label* plainBare = MakeLabel("PlainBare", "lan", false);
  Label* other = MakeLabel("Other", "Player", true);
  // The key is the part between the first and second hyphen, so "lan-level-x" looks up "level".
  Label* extra = MakeLabel("Extra", "lan-level-x", true);
  Label* hidden = MakeLabel("Hidden", "lan-level", true);
  hidden->GetObject().SetActive(false);
  // This label is itself active and hidden only through its panel, unlike "Hidden", which is
  // switched off directly. Both must be translated.
  engine::Object* panel = engine::CreateUiObject("Panel", canvas_);
  Label* hiddenPlain = MakeLabel("HiddenPlain", "lan-coins", false, panel);
  panel->SetActive(false);
  // A parked screen keeps what it shows.
  engine::Object* parked = engine::CreateCanvas();
  Label* parkedPlain = MakeLabel("ParkedPlain", "lan-coins", false, parked);
  Label* parkedRich = MakeLabel("ParkedRich", "lan-coins", true, parked);
  // Here the whole canvas is off. Its labels are skipped, though hidden labels under the active
  // canvas are not.
  parked->SetActive(false);

  auto* loader = canvas_->AddBehaviour<LoadLanguage>();
  engine::LogCapture log;
  // The checks before Step show the state within the same frame: plain labels are done and rich
  // ones are untouched. Table texts are lower case, so "Coins" also shows that the first letter is
  // raised.
  loader->LoadViewLanguage();
  EXPECT_EQ(plain->Text(), "Coins");
  EXPECT_EQ(hiddenPlain->Text(), "Coins");
  EXPECT_EQ(plainBare->Text(), "original");  // skipped, no crash
  EXPECT_EQ(rich->Text(), "original");
  EXPECT_EQ(hidden->Text(), "original");

  // One frame is enough for the waiting rich labels, including the hidden one.
  Step();
  EXPECT_EQ(rich->Text(), "Level");
  EXPECT_EQ(extra->Text(), "Level");
  EXPECT_EQ(richBare->Text(), "original");
  EXPECT_EQ(other->Text(), "original");
  EXPECT_EQ(hidden->Text(), "Level");
  EXPECT_EQ(parkedPlain->Text(), "original");
  EXPECT_EQ(parkedRich->Text(), "original");
}

TEST_F(LoadLanguageTest, AScreenWithOnlyPlainLabelsTranslatesThemAtOnce) {
  Label* plain = MakeLabel("Plain", "lan-coins", false);
  Label* untagged = MakeLabel("Untagged", "Player", false);
  // No Step follows, so the plain label must be done when the call returns, even with no rich
  // label on the screen.
  canvas_->AddBehaviour<LoadLanguage>()->LoadViewLanguage();
  EXPECT_EQ(plain->Text(), "Coins");
  EXPECT_EQ(untagged->Text(), "original");
}

TEST_F(LoadLanguageTest, ATemplateTranslatesItsOwnLabelsPlainAtOnceRichOneFrameLater) {
  engine::Object* popup = engine::CreateUiObject("PopUp", canvas_);
  Label* inside = MakeLabel("Inside", "lan-level", true, popup);
  Label* insidePlain = MakeLabel("InsidePlain", "lan-level", false, popup);
  engine::Object* tab = engine::CreateUiObject("Tab", popup);
  Label* hiddenRich = MakeLabel("HiddenRich", "lan-coins", true, tab);
  Label* hiddenPlain = MakeLabel("HiddenPlain", "lan-coins", false, tab);
  tab->SetActive(false);
  // These two share the canvas but not the popup, so they show that the work stays within the
  // given object's subtree.
  Label* outside = MakeLabel("Outside", "lan-level", true);
  Label* outsidePlain = MakeLabel("OutsidePlain", "lan-level", false);
  Label* gone = MakeLabel("Gone", "lan-coins", true, popup);

  popup->AddBehaviour<LoadLanguage>()->LoadChildrenLanguage(popup);
  // The rich label is destroyed after the request and before its frame comes. The delayed pass has
  // to skip it, and the test must not read it from here on.
  engine::DestroyImmediate(&gone->GetObject());
  EXPECT_EQ(inside->Text(), "original");
  EXPECT_EQ(insidePlain->Text(), "Level");
  EXPECT_EQ(hiddenPlain->Text(), "Coins");
  Step();
  EXPECT_EQ(inside->Text(), "Level");
  EXPECT_EQ(hiddenRich->Text(), "Coins");
  EXPECT_EQ(outside->Text(), "original");
  EXPECT_EQ(outsidePlain->Text(), "original");
}

TEST_F(LoadLanguageTest, AMissingKeyShowsTheKey) {
  Label* l = MakeLabel("Unknown", "lan-notAKey", false);
  MakeLabel("Rich", "lan-level", true);
  engine::LogCapture log;
  canvas_->AddBehaviour<LoadLanguage>()->LoadViewLanguage();
  // The key keeps its small first letter, because a missing key is returned unchanged and not
  // capitalised like a translation.
  EXPECT_EQ(l->Text(), "notAKey");
  EXPECT_TRUE(log.Contains("notAKey ---> Is Missing, update languages"));
}

}  // namespace
