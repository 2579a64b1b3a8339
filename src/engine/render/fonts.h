#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// TrueType fonts by pixel size, from resources/fonts/ or the Debian DejaVu package.
// Needs no display: text can be measured and drawn headless.
namespace engine {

class FontLibrary {
 public:
  static FontLibrary& Instance();

  // Null (and one logged error) when no font file can be opened.
  TTF_Font* Get(int pixelSize, bool bold = false);

  // Width and height in pixels of one line of UTF-8 text.
  std::pair<int, int> Measure(std::string_view text, int pixelSize, bool bold = false);
  int LineHeight(int pixelSize, bool bold = false);

  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

 private:
  FontLibrary();
  std::string PathFor(bool bold) const;
  bool ttfReady_ = false;
  bool reportedMissing_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
