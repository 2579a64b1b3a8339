/*
 * Builds object trees from JSON templates and checks the fields, the references, the order of
 * callbacks and the wording of errors. Text enters through Templates::FromText or through files
 * under a temporary resource root, and Instantiate turns it into objects whose behaviours are
 * looked up by registered type name. References are filled in before the created callbacks run,
 * which the Row behaviour proves by writing its title to the shared recorder. Failures are read
 * back from a LogCapture, which has to exist before the call that logs.
 */
#include "engine/resource/template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/resources.h"
#include "probe.h"

using engine::Object;
using engine::Templates;

namespace tests::views {

// A record nested in a behaviour: its own field list lets a template fill it from a JSON object
// such as {"Min": 1, "Max": 9}.
struct Limits {
  int Min = 0;
  int Max = 0;
  ENGINE_FIELDS(Min, Max)
};

// Records its label and whether its references were set when created.
class Row : public Probe {
 public:
  // Hides the Label() of the base class, so events carry the text set by the template and not the
  // "row" passed to the constructor.
  std::string Label;
  int Count = 0;
  float Weight = 0;
  std::vector<std::string> Words;
  Limits Range;
  Object* Title = nullptr;
  engine::Handle<Row> Other;
  engine::SpriteRef Icon;
  engine::TemplateRef Popup;
  ENGINE_FIELDS(Label, Count, Weight, Words, Range, Title, Other, Icon, Popup)

  Row() : Probe("row") {}

 protected:
  void OnCreate() override {
    // The title part appears only if the reference was already resolved at this moment; setting
    // fields after creation would change the recorded text and fail the test.
    gRecorder->Add(Label + ":OnCreate" + (Title ? " title=" + Title->Name() : std::string()));
  }
  void OnEnable() override { gRecorder->Add(Label + ":OnEnable"); }
};

// An element holder: one field per element, bound by name.
class ObjViewCard : public engine::Behaviour {
 public:
  Object* Title = nullptr;
  Row* Body = nullptr;
  ENGINE_FIELDS(Title, Body)
};

}  // namespace tests::views
// The text is what a template writes under "type", so it must match the JSON in the tests exactly;
// a type that is not registered is reported as unknown.
ENGINE_REGISTER_BEHAVIOUR(tests::views::Row, "tests.views.Row")
ENGINE_REGISTER_BEHAVIOUR(tests::views::ObjViewCard, "tests.views.ObjViewCard")

namespace {

using tests::views::Row;

// Covers the kinds of field value in one tree of four objects: Card, Panel, Title and Hidden. The
// same {"ref": ...} form gives an object for Title and the Row on Panel for Other, as the type of
// the field decides. The registry name is in lower case although the test registers
// "GeneralPopUp", so that lookup ignores case.
constexpr const char* kCard = R"({
  "name": "Card", "tag": "lan-card",
  "transform": {"position": [1, 2], "scale": [2, 2, 1]},
  "components": [{"type": "tests.views.Row", "fields": {
      "Label": "root", "Count": 3, "Weight": 0.5, "Words": ["a", "b"], "Range": {"Min": 1, "Max": 9},
      "Title": {"ref": "Panel/Title"}, "Other": {"ref": "Panel"}, "Icon": "sprites/icons#star",
      "Popup": {"registry": "generalpopup"}}}],
  "children": [
    {"name": "Panel", "components": [{"type": "tests.views.Row", "fields": {"Label": "panel"}}],
     "children": [{"name": "Title", "tag": "lan-title"}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "tests.views.Row", "fields": {"Label": "hidden"}}]}
  ]
})";

class TemplateTest : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    // The process id keeps test processes running side by side out of each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("hoopreign_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "prefabs");
    // The root is global state, so it is remembered here and put back in TearDown for the tests
    // that follow.
    oldRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(dir_.string());
  }
  void TearDown() override {
    engine::Resources::SetRoot(oldRoot_);
    std::filesystem::remove_all(dir_);
    RecordingTest::TearDown();
  }
  void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. A stream makes no directories, which is why SetUp creates "prefabs" first.
    std::ofstream(dir_ / (path + ".json")) << text;
  }
  std::filesystem::path dir_;
  std::string oldRoot_;
};

TEST_F(TemplateTest, InstantiateSetsFieldsThenRunsCreatedThenEnabledPreOrder) {
  auto popup = Templates::FromText("prefabs/GeneralPopUp", R"({"name": "GeneralPopUp"})");
  // Has to come before Instantiate, because the card refers to this entry by its registry name.
  Templates::Register("GeneralPopUp", popup);
  Object* canvas = Object::Create("Canvas");
  Object* card = Templates::Instantiate(Templates::FromText("prefabs/Card", kCard), canvas);
  ASSERT_NE(card, nullptr);

  // All created callbacks come before the first enabled one, parent before child. Title has no
  // behaviour and Hidden is inactive, so neither adds an event.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"root:OnCreate title=Title", "panel:OnCreate",
                                                  "root:OnEnable", "panel:OnEnable"}));
  EXPECT_EQ(card->Name(), "Card");
  EXPECT_EQ(card->Parent(), canvas);
  EXPECT_EQ(card->Tag(), "lan-card");
  EXPECT_EQ(card->TemplatePath(), "prefabs/Card");
  // The template gives two numbers for the position; the missing z reads 0.
  EXPECT_EQ(card->transform.localPosition, (engine::Vec3{1, 2, 0}));
  EXPECT_FALSE(card->Find("Hidden")->ActiveSelf());

  Row* row = card->GetBehaviour<Row>();
  EXPECT_EQ(row->Count, 3);
  EXPECT_FLOAT_EQ(row->Weight, 0.5f);
  EXPECT_EQ(row->Words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(row->Range.Max, 9);
  EXPECT_EQ(row->Title, card->Find("Panel/Title"));
  EXPECT_EQ(row->Other.Get(), card->Find("Panel")->GetBehaviour<Row>());
  EXPECT_EQ(row->Icon, (engine::SpriteRef{"sprites/icons", "star"}));
  EXPECT_EQ(row->Popup, popup);

  // The hidden element is created when it is first activated.
  rec.Clear();
  card->Find("Hidden")->SetActive(true);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"hidden:OnCreate", "hidden:OnEnable"}));
}

TEST_F(TemplateTest, LoadingIsCachedAndPathsAreChecked) {
  Write("prefabs/Card", kCard);
  engine::LogCapture log;
  engine::TemplateRef a = Templates::Load("prefabs/Card");
  ASSERT_NE(a, nullptr);
  // Comparing the references, not the contents, shows that the second load returns the cached
  // template.
  EXPECT_EQ(Templates::Load("prefabs/Card"), a);
  EXPECT_EQ(a->ObjectCount(), 4);

  EXPECT_EQ(Templates::Load("prefabs/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("template prefabs/Nothing: not found"));
  // A path that climbs out with ".." and an absolute path both give null, even where such a file
  // exists on the machine.
  EXPECT_EQ(Templates::Load("../etc/passwd"), nullptr);
  EXPECT_EQ(Templates::Load("/etc/passwd"), nullptr);
  EXPECT_TRUE(log.Contains("refused"));

  // A list of templates searched by name ignoring case, growing at run time.
  std::vector<engine::TemplateRef> screens;
  EXPECT_EQ(engine::FindTemplate(screens, "card"), nullptr);
  screens.push_back(a);
  EXPECT_EQ(engine::FindTemplate(screens, "cARD"), a);
}

// A template that another names is read when first used: a change to its file before then is
// what the copy shows; a file that is no template logs its error then and makes nothing.
TEST_F(TemplateTest, NamedTemplatesAreReadOnFirstUse) {
  Write("prefabs/Inner", R"({"name": "First"})");
  Write("prefabs/Broken", "{");
  Write("prefabs/Outer", R"({"components": [{"type": "tests.views.Row", "fields": {
      "Label": "outer", "Popup": {"template": "prefabs/Inner"}}}]})");
  Write("prefabs/OuterBroken", R"({"components": [{"type": "tests.views.Row", "fields": {
      "Label": "broken", "Popup": {"template": "prefabs/Broken"}}}]})");
  engine::LogCapture log;
  // Makes the outer object without reading Inner, so the rewrite two lines below still decides
  // what the reference shows.
  Object* outer = Templates::Instantiate("prefabs/Outer");
  ASSERT_NE(outer, nullptr);
  Write("prefabs/Inner", R"({"name": "Second", "children": [{"name": "Leaf"}]})");
  const engine::TemplateRef inner = outer->GetBehaviour<Row>()->Popup;
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Path(), "prefabs/Inner");
  EXPECT_EQ(inner->Name(), "Second");
  // Second and its child Leaf make two; the first text would have given one.
  EXPECT_EQ(inner->ObjectCount(), 2);
  EXPECT_EQ(Templates::Load("prefabs/Inner"), inner);  // one copy, cached by path
  ASSERT_NE(Templates::Instantiate(inner), nullptr);

  Object* other = Templates::Instantiate("prefabs/OuterBroken");
  ASSERT_NE(other, nullptr);
  // The path "prefabs/OuterBroken" does not contain this text, so only a message about the inner
  // template could match.
  EXPECT_FALSE(log.Contains("prefabs/Broken"));  // not read yet
  const engine::TemplateRef broken = other->GetBehaviour<Row>()->Popup;
  EXPECT_EQ(Templates::Instantiate(broken), nullptr);
  EXPECT_TRUE(log.Contains("template prefabs/Broken: not a JSON object"));
  EXPECT_EQ(Templates::Load("prefabs/Broken"), nullptr);

  // A missing file is still told where it is named.
  Write("prefabs/OuterMissing", R"({"components": [{"type": "tests.views.Row", "fields": {
      "Label": "missing", "Popup": {"template": "prefabs/Gone"}}}]})");
  Object* missing = Templates::Instantiate("prefabs/OuterMissing");
  ASSERT_NE(missing, nullptr);
  // The outer object is still made and just this field stays null. Whether a named file exists is
  // thus checked at once, while its contents wait for first use.
  EXPECT_EQ(missing->GetBehaviour<Row>()->Popup, nullptr);
  EXPECT_TRUE(log.Contains("template \"prefabs/Gone\" not found for Row on OuterMissing.Popup"));
}

TEST_F(TemplateTest, FailuresNameTheTemplatePathAndTheElement) {
  // Each case pairs a faulty template with the full message expected. The templates have no
  // "name", so the root is called after the last part of the path, Broken, and a child appears as
  // Broken/A.
  struct Case {
    const char* name;
    const char* json;
    const char* message;
  } cases[] = {
      {"missing element",
       R"({"components": [{"type": "tests.views.Row", "fields": {"Title": {"ref": "Panel/Titel"}}}]})",
       "template prefabs/Broken: element \"Panel/Titel\" not found for Row on Broken.Title"},
      {"unknown type",
       R"({"children": [{"name": "A", "components": [{"type": "tests.views.Nope"}]}]})",
       "template prefabs/Broken: unknown component type \"tests.views.Nope\" on Broken/A"},
      {"unknown field", R"({"components": [{"type": "tests.views.Row", "fields": {"Colour": 1}}]})",
       "template prefabs/Broken: no field \"Colour\" in Row on Broken"},
      {"wrong kind",
       R"({"components": [{"type": "tests.views.Row", "fields": {"Count": "three"}}]})",
       "template prefabs/Broken: wrong value for Row on Broken.Count: integer expected, got text"},
      {"missing registry entry",
       R"({"components": [{"type": "tests.views.Row", "fields": {"Popup": {"registry": "Gone"}}}]})",
       "template prefabs/Broken: registry template \"Gone\" not found for Row on Broken.Popup"},
      {"not json", "{", "template prefabs/Broken: not a JSON object"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a message from an earlier one cannot satisfy the check.
    engine::LogCapture log;
    Templates::Instantiate(Templates::FromText("prefabs/Broken", c.json));
    EXPECT_TRUE(log.Contains(c.message)) << c.name << "\n"
                                         << (log.Lines().empty() ? "" : log.Lines()[0]);
  }
}

TEST_F(TemplateTest, HoldersBindElementsByFieldName) {
  Object* card = Templates::Instantiate(Templates::FromText(
      "prefabs/Card", R"({"children": [{"name": "Panel", "children": [{"name": "Title"}]},
                                      {"name": "Body", "components": [{"type": "tests.views.Row"}]}]})"));
  auto* holder = card->AddBehaviour<tests::views::ObjViewCard>();
  // Binding searches below the holder at any depth: Title is found under Panel although the field
  // gives no path. An object field takes the element itself, while Body takes the Row on it.
  EXPECT_TRUE(engine::BindElements(*holder));
  EXPECT_EQ(holder->Title, card->Find("Panel/Title"));
  EXPECT_EQ(holder->Body, card->Find("Body")->GetBehaviour<Row>());

  // Fails in two ways at once: there is no Title, and Body has no Row. Both messages are expected
  // from one call, so binding goes on after the first failure.
  auto bare = Templates::FromText("prefabs/Bare", R"({"children": [{"name": "Body"}]})");
  Object* other = Templates::Instantiate(bare);
  auto* h2 = other->AddBehaviour<tests::views::ObjViewCard>();
  engine::LogCapture log;
  EXPECT_FALSE(engine::BindElements(*h2));
  EXPECT_TRUE(
      log.Contains("template prefabs/Bare: element \"Title\" not found (field ObjViewCard.Title)"));
  EXPECT_TRUE(
      log.Contains("template prefabs/Bare: element \"Body\" has no behaviour of the field's type"));

  EXPECT_EQ(engine::RequireDeepChild(*other, "MenusSecundary"), nullptr);
  EXPECT_TRUE(log.Contains("template prefabs/Bare: missing element \"MenusSecundary\" under Bare"));
}

}  // namespace
