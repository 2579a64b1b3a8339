/*
 * Opens TrueType fonts through a stream of its own and keeps them by pixel size, so a repeated
 * request is a map lookup. Get and Icons clamp the size, look in their map and on a miss pass a
 * FontFile stream to SDL_ttf, which goes on reading from it until the font is closed. A failed
 * open is stored as null and not tried again at that size. Measure puts a cache of text sizes on
 * top of Get.
 */
#include "engine/render/fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"
#include "engine/resource/resources.h"

namespace engine {
namespace {

constexpr std::size_t kMeasuredPerFont = 4096;

// A font file read at the stream's own position with pread: FreeType seeks before each of its
// thousands of small reads, and through stdio every seek is a system call. Small reads (table
// entries, glyph offsets) come from a window of the file read ahead.
struct FontFile {
  int fd = -1;
  Sint64 size = 0;
  Sint64 position = 0;
  static constexpr size_t kWindow = 2048;
  static constexpr size_t kSmallRead = 256;
  // The window holds windowBytes bytes of the file starting at offset windowStart; zero bytes
  // means nothing is buffered.
  Sint64 windowStart = 0;
  size_t windowBytes = 0;
  char window[kWindow];
};

FontFile& FileOf(SDL_RWops* rw) {
  return *static_cast<FontFile*>(rw->hidden.unknown.data1);
}

// Bytes read at `at`, fewer only at the end of the file or on an error.
size_t ReadAt(int fd, char* out, size_t wanted, Sint64 at) {
  size_t done = 0;
  while (done < wanted) {
    const ssize_t n = pread(fd, out + done, wanted - done, static_cast<off_t>(at) + done);
    // A signal can interrupt the read before a byte arrives; giving up here would look like the
    // end of the file.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

Sint64 SDLCALL FontFileSize(SDL_RWops* rw) {
  return FileOf(rw).size;
}

// Only moves the position, without touching the file or the window. A position past the end is
// accepted, and reads there return 0.
Sint64 SDLCALL FontFileSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  FontFile& file = FileOf(rw);
  Sint64 to = offset;
  if (whence == RW_SEEK_CUR) to += file.position;
  if (whence == RW_SEEK_END) to += file.size;
  // SDL_SetError returns -1, which is also what a failed seek must return; the position stays as
  // it was.
  if (to < 0) return SDL_SetError("fonts: seek before the start of the file");
  file.position = to;
  return to;
}

size_t SDLCALL FontFileRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  FontFile& file = FileOf(rw);
  if (size == 0 || count == 0) return 0;
  const size_t wanted = size * count;
  size_t done = 0;
  if (wanted <= FontFile::kSmallRead) {
    // The whole request must lie inside the window. With 2048 bytes buffered from 1000, the window
    // ends before 3048, so 4 bytes at 3046 miss it and it is refilled from 3046.
    const bool inWindow = file.position >= file.windowStart &&
                          file.position + static_cast<Sint64>(wanted) <=
                              file.windowStart + static_cast<Sint64>(file.windowBytes);
    if (!inWindow) {
      file.windowStart = file.position;
      file.windowBytes = ReadAt(file.fd, file.window, FontFile::kWindow, file.position);
    }
    const size_t offset = static_cast<size_t>(file.position - file.windowStart);
    // After a refill the offset is 0, so a read comes out short only when the file does: 2 bytes
    // left with 4 wanted gives 2.
    done = std::min(wanted, file.windowBytes - std::min(offset, file.windowBytes));
    std::memcpy(out, file.window + offset, done);
  } else {
    done = ReadAt(file.fd, static_cast<char*>(out), wanted, file.position);
  }
  file.position += static_cast<Sint64>(done);
  // Counts whole items, as SDL expects, while the position moves by bytes: 10 bytes read as items
  // of 4 return 2.
  return done / size;
}

size_t SDLCALL FontFileWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("fonts: font files are read-only");
  return 0;
}

int SDLCALL FontFileClose(SDL_RWops* rw) {
  FontFile* file = &FileOf(rw);
  close(file->fd);
  delete file;
  SDL_FreeRW(rw);
  return 0;
}

// Null, with SDL's error set, when the file cannot be opened.
SDL_RWops* OpenFontFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SDL_SetError("%s", std::strerror(errno));
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    SDL_SetError("%s", std::strerror(errno));
    close(fd);
    return nullptr;
  }
  SDL_RWops* rw = SDL_AllocRW();  // sets SDL's error when it fails
  if (rw == nullptr) {
    close(fd);
    return nullptr;
  }
  rw->size = FontFileSize;
  rw->seek = FontFileSeek;
  rw->read = FontFileRead;
  rw->write = FontFileWrite;
  rw->close = FontFileClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  auto* file = new FontFile;
  // From here the FontFile owns the descriptor and FontFileClose releases it; the failures above
  // close it themselves.
  file->fd = fd;
  file->size = static_cast<Sint64>(info.st_size);
  rw->hidden.unknown.data1 = file;
  return rw;
}

// Closes the stream whether it opens or not.
TTF_Font* OpenFont(const std::string& path, int pixelSize) {
  SDL_RWops* rw = OpenFontFile(path);
  // The 1 gives the stream to SDL_ttf: it is closed at once if the font fails to open, otherwise
  // together with the font.
  return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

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
  // Fonts must be closed while SDL_ttf is still running, so both maps are emptied before TTF_Quit.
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
  // With an error code, a folder that cannot be examined counts as a missing file instead of
  // throwing. The fallback path is returned unchecked; the caller finds out when opening it.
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
  TTF_Font* font = OpenFont(IconPath(), pixelSize);
  if (!font && !reportedIconsMissing_) {
    reportedIconsMissing_ = true;
    LogWarning("fonts: cannot open the icon font " + IconPath() + ": " + TTF_GetError() +
               "; sprites without art show their initials");
  }
  // A null is stored as well, so a missing icon font costs one attempt per size until
  // SetIconFontFile empties the map.
  icons_[pixelSize] = font;
  return font;
}

void FontLibrary::SetIconFontFile(std::string file) {
  // The cached fonts and nulls belong to the old file. Pointers that Icons returned earlier are
  // dangling after this call.
  CloseIcons();
  iconFile_ = std::move(file);
  reportedIconsMissing_ = false;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  // Clamped before the lookup, so sizes 600 and 512 share one font.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = OpenFont(PathFor(bold), pixelSize);
  if (!font && !reportedMissing_) {
    reportedMissing_ = true;
    LogError("fonts: cannot open " + PathFor(bold) + ": " + TTF_GetError());
  }
  fonts_[key] = font;
  return font;
}

std::pair<int, int> FontLibrary::Measure(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  // The estimate counts bytes, not characters: 10 bytes at size 20 give 100 by 20.
  if (!font) {
    // Without a font keep layout deterministic with a rough monospace estimate.
    return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
  }
  if (text.empty()) return {0, TTF_FontHeight(font)};
  // The same clamp as in Get, so each set of sizes belongs to exactly one font.
  Sizes& sizes = measured_[{std::clamp(pixelSize, 1, 512), bold}];
  if (auto it = sizes.find(text); it != sizes.end()) return it->second;
  // Bounded: a screen of ever-changing texts (a countdown) cannot grow it without end.
  if (sizes.size() >= kMeasuredPerFont) sizes.clear();
  int w = 0, h = 0;
  // SDL_ttf needs a terminating null, which a string_view does not promise; the copy then becomes
  // the cache key.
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
