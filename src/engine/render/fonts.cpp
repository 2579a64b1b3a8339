#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/resources_path.h"

namespace engine {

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
  if (ttfReady_) TTF_Quit();
}

std::string FontLibrary::PathFor(bool bold) const {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::filesystem::path own = ResourcesRoot() / "fonts" / file;
  std::error_code ec;
  if (std::filesystem::exists(own, ec)) return own.string();
  return std::string("/usr/share/fonts/truetype/dejavu/") + file;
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
  int w = 0, h = 0;
  std::string copy(text);
  TTF_SizeUTF8(font, copy.c_str(), &w, &h);
  return {w, h};
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

}  // namespace engine
