#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/fonts.h"
#include "engine/render/painter.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

TEST(SoftwareRender, DrawsInUiSpaceWithYUp) {
  SoftwareCanvas canvas(100, 200);
  ASSERT_TRUE(canvas.Ok());
  canvas.painter().Clear({0, 0, 0, 1});
  canvas.painter().FillRect({0, 0, 10, 10}, {1, 0, 0, 1});  // lower-left corner
  EXPECT_EQ(canvas.PixelAt(5, 195), 0xFFFF0000u);
  EXPECT_EQ(canvas.PixelAt(5, 5), 0xFF000000u);
}

TEST(SoftwareRender, ClipHidesOutside) {
  SoftwareCanvas canvas(100, 100);
  canvas.painter().Clear({0, 0, 0, 1});
  canvas.painter().PushClip({0, 0, 50, 100});
  canvas.painter().FillRect({0, 0, 100, 100}, {0, 1, 0, 1});
  canvas.painter().PopClip();
  EXPECT_EQ(canvas.PixelAt(25, 50), 0xFF00FF00u);
  EXPECT_EQ(canvas.PixelAt(75, 50), 0xFF000000u);
}

TEST(SoftwareRender, TextIsMeasuredAndDrawnWithTheFont) {
  TextStyle style;
  style.fontSize = 40;
  auto runs = ParseRichText("Hello <color=#FF0000>World</color>");
  TextBlock block = LayoutText(runs, style, -1, -1);
  ASSERT_EQ(block.pieces.size(), 2u);
  EXPECT_GT(block.pieces[1].x, block.pieces[0].w);
  // Wrapping a narrow box puts the second word on a second line.
  TextBlock wrapped = LayoutText(runs, style, block.pieces[0].w + 5, -1);
  EXPECT_GT(wrapped.pieces[1].y, 0);
  SoftwareCanvas canvas(400, 100);
  canvas.painter().Clear({0, 0, 0, 1});
  canvas.painter().DrawText(block, {0, 0, 400, 100}, {1, 1, 1, 1});
  bool red = false;
  for (int y = 0; y < 100 && !red; ++y)
    for (int x = 0; x < 400 && !red; ++x) red = (canvas.PixelAt(x, y) & 0x00FFFFFF) == 0xFF0000;
  EXPECT_TRUE(red);
}

// Remembered measures answer per size and weight, as the font itself does.
TEST(SoftwareRender, AMeasureAskedAgainIsTheFontsOwn) {
  FontLibrary& fonts = FontLibrary::Instance();
  const auto small = fonts.Measure("Marcus Reyes", 30);
  const auto large = fonts.Measure("Marcus Reyes", 60);
  const auto bold = fonts.Measure("Marcus Reyes", 30, true);
  EXPECT_GT(large.first, small.first);
  EXPECT_GT(bold.first, small.first);
  EXPECT_EQ(fonts.Measure("Marcus Reyes", 30), small);
  EXPECT_EQ(fonts.Measure("Marcus Reyes", 60), large);
  EXPECT_EQ(fonts.Measure("Marcus Reyes", 30, true), bold);
  EXPECT_GT(fonts.Measure("Marcus Reyes Jr.", 30).first, small.first);
}

// The library reads its font files through a stream of its own: the same measures, line
// heights and pixels as SDL opening the file itself.
TEST(SoftwareRender, FontsReadAsSdlReadsThem) {
  FontLibrary& fonts = FontLibrary::Instance();
  const char* texts[] = {"Hoopreign", "Marcus Reyes Jr.", "12:30 ñ ü É", "WAVE"};
  for (const bool bold : {false, true}) {
    const char* file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const int size : {17, 34, 61}) {
      TTF_Font* own = TTF_OpenFont(file, size);
      ASSERT_NE(own, nullptr) << file;
      TTF_Font* library = fonts.Get(size, bold);
      ASSERT_NE(library, nullptr);
      EXPECT_EQ(fonts.LineHeight(size, bold), TTF_FontLineSkip(own));
      for (const char* text : texts) {
        int w = 0, h = 0;
        TTF_SizeUTF8(own, text, &w, &h);
        EXPECT_EQ(fonts.Measure(text, size, bold), std::make_pair(w, h)) << text << " " << size;
        SDL_Surface* a = TTF_RenderUTF8_Blended(own, text, SDL_Color{255, 255, 255, 255});
        SDL_Surface* b = TTF_RenderUTF8_Blended(library, text, SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->h, b->h);
        ASSERT_EQ(a->pitch, b->pitch);
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h), 0)
            << text << " " << size;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
      }
      TTF_CloseFont(own);
    }
  }
}

TEST(SoftwareRender, AutoSizeShrinksToFit) {
  TextStyle style;
  style.fontSize = 80;
  style.autoSize = true;
  style.minFontSize = 10;
  TextBlock block = LayoutText(ParseRichText("A fairly long line of text"), style, 200, 60);
  EXPECT_LT(block.fontSize, 80);
  EXPECT_LE(block.height, 60.5f);
}

TEST(SoftwareRender, PlaceholderSpriteIsATintedBox) {
  const Sprite* s = SpriteLibrary::Instance().Find("sprites/NoSuchSheet#NoArtYet");
  ASSERT_TRUE(s->Placeholder());
  EXPECT_EQ(s->glyph, 0u);
  EXPECT_EQ(s->Initials(), "NAY");
  SoftwareCanvas canvas(200, 200);
  canvas.painter().Clear({0, 0, 0, 1});
  canvas.painter().DrawSprite(*s, {0, 0, 200, 200}, {1, 1, 1, 1});
  uint32_t corner = canvas.PixelAt(1, 1), inside = canvas.PixelAt(20, 100);
  EXPECT_EQ(corner, 0xFF000000u);  // rounded off
  EXPECT_EQ(inside, 0xFF000000u | (s->color.R8() << 16) | (s->color.G8() << 8) | s->color.B8());
}

// A glyph placeholder draws its glyph alone (no box behind it), in its colour; without the icon
// font it is the rounded box with its initials.
TEST(SoftwareRender, GlyphPlaceholderDrawsItsGlyphOrElseItsInitials) {
  const Sprite* gem = SpriteLibrary::Instance().Find("sprites/Sprite03#GemIcon");
  ASSERT_EQ(gem->glyph, 0xF219u);
  const uint32_t colour =
      0xFF000000u | (gem->color.R8() << 16) | (gem->color.G8() << 8) | gem->color.B8();
  auto draw = [&](SoftwareCanvas& canvas) {
    canvas.painter().Clear({0, 0, 0, 1});
    canvas.painter().DrawSprite(*gem, {0, 0, 200, 200}, {1, 1, 1, 1});
  };
  auto count = [&](const SoftwareCanvas& canvas) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += canvas.PixelAt(x, y) == colour;
    return n;
  };
  SoftwareCanvas glyph(200, 200);
  draw(glyph);
  EXPECT_GT(count(glyph), 2000);
  EXPECT_EQ(glyph.PixelAt(12, 100), 0xFF000000u);  // no box at the edge

  FontLibrary::Instance().SetIconFontFile("/nonexistent/icons.ttf");
  SoftwareCanvas fallback(200, 200);
  draw(fallback);
  FontLibrary::Instance().SetIconFontFile("");
  EXPECT_EQ(fallback.PixelAt(12, 100), colour);  // the box
  EXPECT_GT(count(fallback), count(glyph));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Names to glyphs, from the game's table: a rule matches whole words of the name, in order.
TEST(Sprites, PlaceholdersTakeTheGlyphOfTheFirstRuleTheirNameMatches) {
  struct Row {
    const char* ref;
    uint32_t glyph;
  };
  const Row rows[] = {
      {"sprites/Sprite03#GemIcon", 0xF219},                 // diamond
      {"sprites/Sprite03#CoinIcon", 0xF1C0},                // a stack of coins
      {"sprites/Recurrence#coin1", 0xF1C0},                 // a digit is a word of its own
      {"sprites/Sprite03#CrossChallengeIcon", 0xF00D},      // the first rule that matches wins
      {"sprites/Sprite01#CheckNotificationsIcon", 0xF0A2},  // before "Check"
      {"sprites/Sprite03#Alarm2dIcon", 0xF017},             // clock
      {"sprites/SpriteWarmups#IconTreatments", 0xF0FA},     // a plural "s" on the name's word
      {"sprites/Sprite02#PlayersMarketFacilitiesIcon", 0xF07A},
      {"Images/home/Local Badge", 0xF132},  // shield
      {"sprites/Stars#StarYellow", 0xF005},
      {"sprites/Sprite01#StartMenu", 0},               // "Start" is not "Star"
      {"Images/facilities/FacilitiesBlackButton", 0},  // a plain word: a shape
      {"sprites/Ui#Panel", 0},
      {"sprites/Demo#PointGuard", 0},  // the sheet gives it a caption
  };
  for (const Row& row : rows)
    EXPECT_EQ(SpriteLibrary::Instance().Find(row.ref)->glyph, row.glyph) << row.ref;
  // The sheet's colour wins over the table's; a generated sprite takes the table's.
  EXPECT_EQ(SpriteLibrary::Instance().Find("sprites/Stars#StarRed")->color,
            Color::Rgba8(0xC8, 0x31, 0x2B));
  EXPECT_EQ(SpriteLibrary::Instance().Find("sprites/Sprite01#SettingsIcon")->color,
            Color::Rgba8(0x8C, 0x8C, 0x8C));
}

TEST(Sprites, SheetsListTheirSpritesAndPlaceholdersFillTheGaps) {
  const auto& sheet = SpriteLibrary::Instance().Sheet("sprites/Ui");
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(sheet.front()->name, "Panel");
  const Sprite* button = SpriteLibrary::Instance().Find("sprites/Ui#Button");
  EXPECT_EQ(button->color, Color::Rgba8(0xE8, 0x70, 0x2A));
  EXPECT_TRUE(button->label.empty());
  const Sprite* missing = SpriteLibrary::Instance().Find("sprites/Ui#NoArtYet");
  EXPECT_EQ(missing->label, "NoArtYet");
  EXPECT_EQ(SpriteLibrary::Instance().Find("sprites/Ui#NoArtYet"), missing);  // made once
  EXPECT_EQ(SpriteLibrary::Instance().Sheet("sprites/Ui").size(), sheet.size());
  EXPECT_EQ(SpriteLibrary::Instance().Find("Images/home/Stadium")->name, "Stadium");
}

}  // namespace
}  // namespace engine
