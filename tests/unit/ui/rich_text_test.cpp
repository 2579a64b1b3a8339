/*
 * Checks that markup turns into runs of text carrying a colour and a superscript flag, and that
 * unknown or unfinished tags stay visible as text. The last test sends a name through the escaper
 * before parsing, so that tags inside it come out as plain characters.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RichText, ParsesColourAndSuperscriptTags) {
  auto runs = ParseRichText("a<color=#FF0000>b<#00FF0080>c</color>d</color>e<sup>2</sup>");
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0], (TextRun{"a", std::nullopt, false}));
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, Color::Rgba8(255, 0, 0));
  EXPECT_EQ(runs[2].color, Color::Rgba8(0, 255, 0, 128));
  EXPECT_EQ(runs[3].color, Color::Rgba8(255, 0, 0));  // tags nest
  EXPECT_EQ(runs[4], (TextRun{"e", std::nullopt, false}));
  EXPECT_EQ(runs[5], (TextRun{"2", std::nullopt, true}));
}

TEST(RichText, UnknownOrBrokenTagsShowAsWritten) {
  // A stray closing colour tag is the exception here: it is swallowed, and x alone is shown.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>x</b>", "<b>x</b>"},   {"<color=#GG0000>x", "<color=#GG0000>x"},
      {"1 < 2 > 0", "1 < 2 > 0"}, {"<color=#FF0000", "<color=#FF0000"},
      {"</color>x", "x"},
  };
  for (auto [in, shown] : cases) EXPECT_EQ(RichTextPlain(in), shown) << in;
}

TEST(RichText, EscapedNameCannotInjectTags) {
  std::string name = "Bob<color=#FF0000>Evil</color>&lt;";
  std::string markup = "<color=#FFFFFF>" + EscapeRichText(name) + "</color>";
  auto runs = ParseRichText(markup);
  // One run means the escaped tags did not split the name.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, name);
  EXPECT_EQ(runs[0].color, Color::Rgba8(255, 255, 255));
}

}  // namespace
}  // namespace engine
