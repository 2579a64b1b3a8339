#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// TrueType fonts by pixel size, from resources/fonts/ or the Debian DejaVu package, and the icon
// font (Fork Awesome, from resources/fonts/ or the Debian fonts-fork-awesome package) that draws
// sprites without art. Needs no display: text can be measured and drawn headless.
namespace engine {

class FontLibrary {
 public:
  static FontLibrary& Instance();

  // Null (and one logged error) when no font file can be opened.
  TTF_Font* Get(int pixelSize, bool bold = false);

  // Width and height in pixels of one line of UTF-8 text. Remembered per font, since layout
  // measures the same texts at the same sizes every pass.
  std::pair<int, int> Measure(std::string_view text, int pixelSize, bool bold = false);
  int LineHeight(int pixelSize, bool bold = false);

  // The icon font at a pixel size; null (logged once) when it cannot be opened.
  TTF_Font* Icons(int pixelSize);
  // Another icon font file, or back to the usual places with an empty path (tests).
  void SetIconFontFile(std::string file);

  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

 private:
  FontLibrary();
  std::string PathFor(bool bold) const;
  std::string IconPath() const;
  void CloseIcons();
  bool ttfReady_ = false;
  bool reportedMissing_ = false;
  bool reportedIconsMissing_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  using Sizes = std::unordered_map<std::string, std::pair<int, int>, TextHash, std::equal_to<>>;
  std::map<std::pair<int, bool>, Sizes> measured_;
  std::map<int, TTF_Font*> icons_;
  std::string iconFile_;
};

}  // namespace engine
