/*
 * Feeds whole scripts as text to the parser and checks the steps it returns, or the error it
 * writes. A good script becomes a list of steps, each with its kind, source line and arguments;
 * one malformed line makes the whole script fail, with a message that names the line. No step is
 * executed here.
 */
#include "boot/script_runner.h"

#include <gtest/gtest.h>

using boot::ScriptStep;
using Kind = ScriptStep::Kind;

// The text of type and expect is the rest of the line, blanks inside it kept.
TEST(ScriptRunner, ParsesEveryStepWithItsArguments) {
  std::string error;
  // The text mixes a comment, a blank line, indentation, a carriage return, doubled and trailing
  // blanks, and a last line without a newline; none of these may reach the arguments.
  const auto steps = boot::ParseScript(
      "# a comment\n\n  wait-scene home\r\nclick Footer/ButtonTeam\ntype Login/Email  a b@c.d \n"
      "back\ndrag Court/Slot0 Court/Slot3\nscroll List 0 -600.5\nframes 30\nread Header/Coins\n"
      "expect Header/Coins 1,200 coins\nscreenshot out/home.png\ndump",
      &error);
  ASSERT_TRUE(steps) << error;
  struct Row {
    Kind kind;
    int line;
    std::string target = {}, text = {};
    float dx = 0, dy = 0;
    int64_t frames = 0;
  };
  const Row rows[] = {
      {.kind = Kind::WaitScene, .line = 3, .target = "home"},
      {.kind = Kind::Click, .line = 4, .target = "Footer/ButtonTeam"},
      {.kind = Kind::Type, .line = 5, .target = "Login/Email", .text = "a b@c.d"},
      {.kind = Kind::Back, .line = 6},
      {.kind = Kind::Drag, .line = 7, .target = "Court/Slot0", .text = "Court/Slot3"},
      {.kind = Kind::Scroll, .line = 8, .target = "List", .dx = 0, .dy = -600.5f},
      {.kind = Kind::Frames, .line = 9, .frames = 30},
      {.kind = Kind::Read, .line = 10, .target = "Header/Coins"},
      {.kind = Kind::Expect, .line = 11, .target = "Header/Coins", .text = "1,200 coins"},
      {.kind = Kind::Screenshot, .line = 12, .target = "out/home.png"},
      {.kind = Kind::Dump, .line = 13},
  };
  // Stops the test on a wrong count, because the loop below indexes both lists together.
  ASSERT_EQ(steps->size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const ScriptStep& s = (*steps)[i];
    const Row& r = rows[i];
    EXPECT_EQ(s.kind, r.kind) << i;
    EXPECT_EQ(s.line, r.line) << i;
    EXPECT_EQ(s.target, r.target) << i;
    EXPECT_EQ(s.text, r.text) << i;
    EXPECT_EQ(s.dx, r.dx) << i;
    EXPECT_EQ(s.dy, r.dy) << i;
    EXPECT_EQ(s.frames, r.frames) << i;
  }
}

TEST(ScriptRunner, RefusesAMalformedLineNamingIt) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"clik x", "line 2: unknown step \"clik\""},
      {"click", "line 2: expected: click PATH"},
      {"click a b", "line 2: expected: click PATH"},
      {"expect Header/Coins", "line 2: expected: expect PATH TEXT"},
      {"scroll List 1 nan", "line 2: expected: scroll PATH DX DY (DX and DY"},
      {"frames 1.5", "line 2: expected: frames N (N is"},
      {"frames 99999999999999999999", "line 2: expected: frames N (N is"},
      {"dump all", "line 2: expected: dump"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(boot::ParseScript(std::string("back\n") + c.line + "\nback\n", &error)) << c.line;
    // Only the start of the message is compared, so the wording after it can change freely.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.line << ": " << error;
  }
}
