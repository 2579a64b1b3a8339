#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/resource/resources.h"

namespace engine {
namespace {

constexpr std::size_t kMeasuredPerFont = 4096;

}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) LogError(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  CloseIcons();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::CloseIcons() {
  for (auto& [size, font] : icons_)
    if (font) TTF_CloseFont(font);
  icons_.clear();
}

std::string FontLibrary::PathFor(bool bold) const {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::filesystem::path own = std::filesystem::path(Resources::Root()) / "fonts" / file;
  std::error_code ec;
  if (std::filesystem::exists(own, ec)) return own.string();
  return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

std::string FontLibrary::IconPath() const {
  if (!iconFile_.empty()) return iconFile_;
  const char* file = "forkawesome-webfont.ttf";
  std::filesystem::path own = std::filesystem::path(Resources::Root()) / "fonts" / file;
  std::error_code ec;
  if (std::filesystem::exists(own, ec)) return own.string();
  return std::string("/usr/share/fonts/truetype/fork-awesome/") + file;
}

TTF_Font* FontLibrary::Icons(int pixelSize) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto it = icons_.find(pixelSize);
  if (it != icons_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(IconPath().c_str(), pixelSize);
  if (!font && !reportedIconsMissing_) {
    reportedIconsMissing_ = true;
    LogWarning("fonts: cannot open the icon font " + IconPath() + ": " + TTF_GetError() +
               "; sprites without art show their initials");
  }
  icons_[pixelSize] = font;
  return font;
}

void FontLibrary::SetIconFontFile(std::string file) {
  CloseIcons();
  iconFile_ = std::move(file);
  reportedIconsMissing_ = false;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(PathFor(bold).c_str(), pixelSize);
  if (!font && !reportedMissing_) {
    reportedMissing_ = true;
    LogError("fonts: cannot open " + PathFor(bold) + ": " + TTF_GetError());
  }
  fonts_[key] = font;
  return font;
}

std::pair<int, int> FontLibrary::Measure(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  if (!font) {
    // Without a font keep layout deterministic with a rough monospace estimate.
    return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
  }
  if (text.empty()) return {0, TTF_FontHeight(font)};
  Sizes& sizes = measured_[{std::clamp(pixelSize, 1, 512), bold}];
  if (auto it = sizes.find(text); it != sizes.end()) return it->second;
  // Bounded: a screen of ever-changing texts (a countdown) cannot grow it without end.
  if (sizes.size() >= kMeasuredPerFont) sizes.clear();
  int w = 0, h = 0;
  std::string copy(text);
  TTF_SizeUTF8(font, copy.c_str(), &w, &h);
  sizes.emplace(std::move(copy), std::make_pair(w, h));
  return {w, h};
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace engine
