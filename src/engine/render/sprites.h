#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/geometry.h"

// Sprites by reference. A sheet is resources/<path>.json (e.g. "sprites/Sprite03"), listing its
// sprites with an optional region of a PNG next to it; a folder reference ("Images/home/Stadium")
// is resources/<ref>.png. References are resource paths: absolute ones and ".." are refused.
//
// A sprite the game has no art for is a generated placeholder. resources/placeholder_glyphs.json
// maps sprite names to icon-font glyphs: its rules are tried in order, and a rule's words match a
// run of the name's words ("GemIcon" is "Gem Icon"; a trailing "s" on the name's word is allowed),
// ignoring case; names with a "plain" word never take a glyph. A placeholder with a glyph draws
// it in its colour; one without is a tinted rounded box showing its name or initials, as is a
// glyph placeholder when the icon font is missing.
namespace engine {

struct Sprite {
  std::string sheet;      // "sprites/Sprite03"; empty for folder sprites
  std::string name;       // "CoinIcon"
  Color color;            // placeholder tint
  std::string label;      // text on the placeholder; defaults to the name, empty for none
  std::string imageFile;  // absolute PNG path; empty for a placeholder
  // The encoded image of a sprite made at run time (a download); imageFile is then its key.
  std::shared_ptr<const std::string> imageBytes;
  int rx = 0, ry = 0, rw = 0, rh = 0;  // region in the PNG (rw 0 = whole file)
  Vec2 size{100, 100};                 // native size
  float cornerRadius = 0.18f;          // of the placeholder, as a fraction of the shorter side
  uint32_t glyph = 0;                  // icon-font code point of the placeholder; 0 for none
  bool Placeholder() const { return imageFile.empty(); }
  std::string Ref() const { return sheet.empty() ? name : sheet + "#" + name; }
  std::string Initials() const;
};

class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();

  // Every sprite of a sheet, in file order; empty (logged once) when the sheet does not exist.
  const std::vector<const Sprite*>& Sheet(std::string_view sheetPath);
  // "sheet#name", or a folder path. Always a sprite: a placeholder when the art is missing.
  const Sprite* Find(std::string_view ref);
  const Sprite* Find(std::string_view sheetPath, std::string_view name);
  // A sprite of a whole encoded image (PNG, JPEG, ...) made at run time, found again by its
  // Ref(); none when the bytes do not decode. Such sprites live as long as the process (Clear
  // keeps them: their owners' caches do too).
  const Sprite* AddImage(std::string_view name, std::string bytes);
  // A placeholder colour derived from the name, stable across runs.
  static Color ColorFor(std::string_view name);
  void Clear();

 private:
  struct GlyphRule {
    std::vector<std::string> words;  // lower case
    uint32_t glyph = 0;
    std::optional<Color> color;
  };
  struct GlyphTable {
    std::vector<GlyphRule> rules;
    std::vector<std::string> plain;  // lower case
  };
  const GlyphTable& Glyphs();
  // A placeholder's glyph, and its colour unless the sheet gave one.
  void Dress(Sprite& sprite, bool colorGiven);
  struct LoadedSheet {
    std::vector<std::unique_ptr<Sprite>> owned;
    std::vector<const Sprite*> list;
    std::map<std::string, const Sprite*, std::less<>> generated;  // names the sheet lacks
  };
  LoadedSheet& Load(std::string_view sheetPath);
  std::map<std::string, LoadedSheet, std::less<>> sheets_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> loose_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> made_;
  std::optional<GlyphTable> glyphs_;
};

}  // namespace engine
