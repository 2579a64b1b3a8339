/*
 * Places styled text in two steps: the runs are cut into words that remember their colour, forced
 * breaks and joins, and the words are then measured and set into lines for one font size.
 * LayoutText cuts the words once and repeats only the second step while auto-size looks for a size
 * that fits. Horizontal alignment is applied while the lines are still known, vertical alignment
 * afterwards on the finished block.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fonts.h"

namespace engine {

namespace {

struct Word {
  std::string text;
  std::optional<Color> color;
  bool superscript = false;
  bool newlineBefore = false;  // a forced break precedes this word
  bool joinPrev = false;       // no blank between this and the previous word (run change)
};

// The two flags outlive a run, so a style change inside a word adds no blank: "12" followed by a
// superscript "th" gives two words, the second with joinPrev set. Several newlines in a row set
// the same flag and make one break.
std::vector<Word> SplitWords(const std::vector<TextRun>& runs) {
  std::vector<Word> words;
  bool newline = false, blankSeen = true;
  for (const auto& run : runs) {
    std::string current;
    auto flush = [&] {
      if (current.empty()) return;
      words.push_back({current, run.color, run.superscript, newline, !blankSeen && !words.empty()});
      newline = false;
      blankSeen = false;
      current.clear();
    };
    for (char c : run.text) {
      if (c == ' ' || c == '\t') {
        flush();
        blankSeen = true;
      } else if (c == '\n') {
        flush();
        newline = true;
        blankSeen = true;
      } else {
        current += c;
      }
    }
    flush();
  }
  return words;
}

// Superscripts take 0.6 of the size, rounded: 36 gives 21.6, so 22. The floor of 1 keeps tiny
// sizes measurable.
int PieceSize(int fontSize, bool sup) {
  return sup ? std::max(1, static_cast<int>(std::lround(fontSize * 0.6))) : fontSize;
}

TextBlock LayoutAtSize(const std::vector<Word>& words, const TextStyle& style, int fontSize,
                       float boxWidth) {
  FontLibrary& fonts = FontLibrary::Instance();
  TextBlock block;
  block.fontSize = fontSize;
  block.bold = style.bold;
  const float lineHeight = fonts.LineHeight(fontSize, style.bold) * style.lineSpacing;
  const float blank = static_cast<float>(fonts.Measure(" ", fontSize, style.bold).first);
  struct Line {
    std::vector<TextPiece> pieces;
    float width = 0;
  };
  std::vector<Line> lines(1);
  for (const auto& word : words) {
    int size = PieceSize(fontSize, word.superscript);
    auto [w, h] = fonts.Measure(word.text, size, style.bold);
    Line* line = &lines.back();
    float gap = line->pieces.empty() || word.joinPrev ? 0.f : blank;
    // The first word of a line never wraps, so one wider than the box stays whole and sticks out.
    // Half a pixel of slack absorbs rounding.
    bool wraps = style.wrap && boxWidth >= 0 && !line->pieces.empty() &&
                 line->width + gap + w > boxWidth + 0.5f;
    if (word.newlineBefore || wraps) {
      lines.emplace_back();
      line = &lines.back();
      gap = 0;
    }
    TextPiece piece{word.text,
                    word.color,
                    size,
                    word.superscript,
                    line->width + gap,
                    0,
                    static_cast<float>(w),
                    static_cast<float>(h)};
    // Merge with the previous piece when nothing but a blank separates them.
    if (!line->pieces.empty() && line->pieces.back().color == piece.color &&
        line->pieces.back().superscript == piece.superscript) {
      TextPiece& prev = line->pieces.back();
      prev.text += (gap > 0 ? " " : "") + piece.text;
      // The joined text is measured anew, since its width need not be the sum of its parts.
      prev.w = static_cast<float>(fonts.Measure(prev.text, size, style.bold).first);
      line->width = prev.x + prev.w;
    } else {
      line->width = piece.x + piece.w;
      line->pieces.push_back(std::move(piece));
    }
  }
  float y = 0;
  for (auto& line : lines) {
    for (auto& p : line.pieces) {
      p.y = y;  // a superscript is smaller and top-aligned, so it sits raised
      block.pieces.push_back(p);
    }
    block.width = std::max(block.width, line.width);
    y += lineHeight;
  }
  block.height = words.empty() ? 0 : y;
  // Alignment values count in rows of three: the remainder is the column, giving 0, 0.5 or 1 of
  // the free width. A line of 60 in a box of 100 moves by 20 in column 1.
  const float align = (static_cast<int>(style.alignment) % 3) * 0.5f;
  if (align > 0 && boxWidth >= 0) {
    size_t index = 0;
    for (const auto& line : lines) {
      float shift = (boxWidth - line.width) * align;
      for (size_t i = 0; i < line.pieces.size(); ++i) block.pieces[index++].x += shift;
    }
  }
  return block;
}

}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, const TextStyle& style, float boxWidth,
                     float boxHeight) {
  std::vector<Word> words = SplitWords(runs);
  TextBlock block = LayoutAtSize(words, style, style.fontSize, boxWidth);
  if (style.autoSize) {
    int size = style.fontSize;
    auto fits = [&](const TextBlock& b) {
      return (boxHeight < 0 || b.height <= boxHeight + 0.5f) &&
             (boxWidth < 0 || b.width <= boxWidth + 0.5f);
    };
    // Steps shrink with the size: 36 goes to 33, then to 31. The loop ends at minFontSize even if
    // the text still does not fit.
    while (!fits(block) && size > style.minFontSize) {
      size = std::max(style.minFontSize, size - std::max(1, size / 12));
      block = LayoutAtSize(words, style, size, boxWidth);
    }
  }
  if (boxHeight >= 0) {
    // The quotient is the row. Text taller than the box gives a negative shift, so a middle row
    // overflows equally above and below.
    int row = static_cast<int>(style.alignment) / 3;
    float shift = (boxHeight - block.height) * row * 0.5f;
    if (shift != 0)
      for (auto& p : block.pieces) p.y += shift;
  }
  return block;
}

Vec2 PreferredTextSize(const std::vector<TextRun>& runs, const TextStyle& style, float width) {
  TextStyle s = style;
  s.autoSize = false;
  TextBlock block = LayoutText(runs, s, s.wrap ? width : -1.f, -1.f);
  return {std::ceil(block.width), std::ceil(block.height)};
}

}  // namespace engine
