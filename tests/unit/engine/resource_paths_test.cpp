// Every reader of resource files refuses paths that leave the resource folder: absolute ones
// and ".." parts. Files of the same names wait outside it, so a reader that follows such a path
// is seen to reach them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/render/sprites.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "support/engine_test.h"

namespace {

using engine::Resources;
using engine::SpriteLibrary;

class ResourcePathTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable string, and top_
    // can be taken from it only after the call.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hoopreign-paths-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    top_ = pattern;
    for (const char* dir : {"resources", "outside"}) {
      std::filesystem::create_directories(top_ / dir);
      std::ofstream(top_ / dir / "card.json") << R"({"name": "Card"})";
      std::ofstream(top_ / dir / "sheet.json")
          << R"({"sprites": [{"name": "Real", "color": "#123456"}]})";
      std::ofstream(top_ / dir / "picture.png") << "png";
    }
    oldRoot_ = Resources::Root();
    Resources::SetRoot((top_ / "resources").string());
    // The library is one shared instance, so it is cleared before and after each test to keep
    // sprites found under one root from answering under another.
    SpriteLibrary::Instance().Clear();
  }
  void TearDown() override {
    SpriteLibrary::Instance().Clear();
    Resources::SetRoot(oldRoot_);
    // With an error code remove_all reports a failed cleanup without throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(top_, ec);
    EngineTest::TearDown();
  }
  std::string Outside(const char* file) const { return (top_ / "outside" / file).string(); }

  std::filesystem::path top_;
  std::string oldRoot_;
};

TEST_F(ResourcePathTest, EveryReaderStaysInsideTheResourceFolder) {
  // These paths carry no extension because the readers add it: outside/card stands for
  // outside/card.json.
  const std::string absCard = Outside("card"), absSheet = Outside("sheet"),
                    absPicture = Outside("picture");
  auto text = [](const std::string& path) {
    return Resources::ReadText(path, ".json").has_value();
  };
  auto exists = [](const std::string& path) { return Resources::Exists(path, ".json"); };
  auto templ = [](const std::string& path) { return engine::Templates::Load(path) != nullptr; };
  auto sheet = [](const std::string& path) {
    return !SpriteLibrary::Instance().Sheet(path).empty();
  };
  auto sprite = [](const std::string& ref) {
    // The result is dereferenced for refused references too, so a miss must still yield a sprite;
    // only the sheet's own colour, #123456, counts as having reached the file.
    return SpriteLibrary::Instance().Find(ref)->color == engine::Color::Rgba8(0x12, 0x34, 0x56);
  };
  auto picture = [](const std::string& ref) {
    // picture.png holds just the text "png", so a hit means that the file was found, not that an
    // image was decoded.
    return !SpriteLibrary::Instance().Find(ref)->Placeholder();
  };
  struct Row {
    const char* reader;
    std::function<bool(const std::string&)> reaches;
    std::string path;
    bool reached;
  };
  // The rows expecting true catch a reader that refuses everything, which would pass all the
  // others. In "resources/../../outside/picture" the parent steps hide behind an ordinary first
  // part: the first ".." returns to the root and the second leaves it, so looking only at how a
  // path begins would not be enough.
  const Row rows[] = {
      {"text", text, "card", true},
      {"text", text, "../outside/card", false},
      {"text", text, absCard, false},
      {"exists", exists, "../outside/card", false},
      {"exists", exists, absCard, false},
      {"template", templ, "card", true},
      {"template", templ, "../outside/card", false},
      {"template", templ, absCard, false},
      {"sheet", sheet, "sheet", true},
      {"sheet", sheet, "../outside/sheet", false},
      {"sheet", sheet, absSheet, false},
      {"sheet sprite", sprite, "sheet#Real", true},
      {"sheet sprite", sprite, "../outside/sheet#Real", false},
      {"sheet sprite", sprite, absSheet + "#Real", false},
      {"folder sprite", picture, "picture", true},
      {"folder sprite", picture, "../outside/picture", false},
      {"folder sprite", picture, "resources/../../outside/picture", false},
      {"folder sprite", picture, absPicture, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.reaches(row.path), row.reached) << row.reader << " " << row.path;
}

}  // namespace
