#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/geometry.h"

// Sprites by reference. A sheet is resources/<path>.json (e.g. "sprites/Sprite03"), listing its
// sprites with an optional region of a PNG next to it; a folder reference ("Images/home/Stadium")
// is resources/<ref>.png. A sprite the game has no art for is a generated placeholder: a tinted
// rounded box showing its name or initials.
namespace engine {

struct Sprite {
  std::string sheet;  // "sprites/Sprite03"; empty for folder sprites
  std::string name;   // "CoinIcon"
  Color color;        // placeholder tint
  std::string label;  // text on the placeholder; defaults to the name, empty for none
  std::string imageFile;  // absolute PNG path; empty for a placeholder
  int rx = 0, ry = 0, rw = 0, rh = 0;  // region in the PNG (rw 0 = whole file)
  Vec2 size{100, 100};                 // native size
  float cornerRadius = 0.18f;          // of the placeholder, as a fraction of the shorter side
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
  // A placeholder colour derived from the name, stable across runs.
  static Color ColorFor(std::string_view name);
  void Clear();

 private:
  struct LoadedSheet {
    std::vector<std::unique_ptr<Sprite>> owned;
    std::vector<const Sprite*> list;
    std::map<std::string, const Sprite*, std::less<>> generated;  // names the sheet lacks
  };
  LoadedSheet& Load(std::string_view sheetPath);
  std::map<std::string, LoadedSheet, std::less<>> sheets_;
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> loose_;
};

}  // namespace engine
