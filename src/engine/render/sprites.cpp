/*
 * Turns sprite references into Sprite records that are made once and then handed out as stable
 * pointers. The first lookup reads a JSON sheet or checks for a PNG, and a name found in neither
 * becomes a placeholder coloured by a hash of its name. Dress then compares the name's words with
 * a glyph table, itself read on first need, to pick a glyph and perhaps a colour. Failed loads are
 * cached like good ones, so nothing is retried until Clear.
 */
#include "engine/render/sprites.h"

#include <SDL_image.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/resource/resources.h"

namespace engine {

namespace {

constexpr std::string_view kGlyphTable = "placeholder_glyphs";

// "GemIcon" -> gem, icon; "Alarm2dIcon" -> alarm, 2, d, icon; "Local Badge" -> local, badge;
// "PGIcon" -> pg, icon.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words;
  auto kind = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isdigit(u) ? 1 : std::isupper(u) ? 2 : std::islower(u) ? 3 : 0;
  };
  std::string word;
  for (size_t i = 0; i < name.size(); ++i) {
    const int k = kind(name[i]);
    if (k == 0) {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no specified value, so it is cleared before it is used again.
      word.clear();
      continue;
    }
    if (!word.empty()) {
      const int before = kind(name[i - 1]);
      const bool next_lower = i + 1 < name.size() && kind(name[i + 1]) == 3;
      const bool split = (k == 1) != (before == 1) || (k == 2 && before == 3) ||
                         (k == 2 && before == 2 && next_lower);
      if (split) {
        words.push_back(std::move(word));
        word.clear();
      }
    }
    word += AsciiLower(name[i]);
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The name may have one extra s, but not the rule: "gems" matches the rule word "gem", while "gem"
// does not match "gems", nor "boxes" "box".
bool WordMatches(const std::string& nameWord, const std::string& ruleWord) {
  return nameWord == ruleWord ||
         (nameWord.size() == ruleWord.size() + 1 && nameWord.back() == 's' &&
          nameWord.compare(0, ruleWord.size(), ruleWord) == 0);
}

// The rule's words must stand side by side and in order: {gem, icon} is found in {local, gems,
// icon} at position 1, but not in {gem, local, icon}. An empty rule is refused, as it would
// otherwise match every name.
bool RunMatches(const std::vector<std::string>& name, const std::vector<std::string>& rule) {
  if (rule.empty() || rule.size() > name.size()) return false;
  for (size_t at = 0; at + rule.size() <= name.size(); ++at) {
    size_t k = 0;
    while (k < rule.size() && WordMatches(name[at + k], rule[k])) ++k;
    if (k == rule.size()) return true;
  }
  return false;
}

std::optional<uint32_t> ParseCodePoint(std::string_view hex) {
  // Six digits give at most 0xFFFFFF, so the sum below cannot overflow before the range check,
  // which then refuses values such as 110000.
  if (hex.empty() || hex.size() > 6) return std::nullopt;
  uint32_t cp = 0;
  for (char c : hex) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    cp = cp * 16 + static_cast<uint32_t>(d);
  }
  if (cp == 0 || cp > 0x10FFFF) return std::nullopt;
  return cp;
}

}  // namespace

// Splits more coarsely than Words, since a digit after a letter or a capital after a capital
// starts nothing: "GemIcon" gives GI, "Alarm2dIcon" AI and "PGIcon" just P. A name without letters
// or digits gives "?".
std::string Sprite::Initials() const {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool start = i == 0 ||
                 (std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) ||
                 (std::isalnum(c) && !std::isalnum(static_cast<unsigned char>(name[i - 1])));
    if (start && std::isalnum(c)) out += static_cast<char>(std::toupper(c));
    if (out.size() == 3) break;
  }
  return out.empty() ? "?" : out;
}

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary library;
  return library;
}

Color SpriteLibrary::ColorFor(std::string_view name) {
  static const Color kPalette[] = {Color::Rgba8(0x4E, 0x79, 0xA7), Color::Rgba8(0xF2, 0x8E, 0x2B),
                                   Color::Rgba8(0x59, 0xA1, 0x4F), Color::Rgba8(0xB0, 0x7A, 0xA1),
                                   Color::Rgba8(0x76, 0xB7, 0xB2), Color::Rgba8(0xED, 0xC9, 0x48),
                                   Color::Rgba8(0xE1, 0x57, 0x59), Color::Rgba8(0x9C, 0x75, 0x5F)};
  // FNV-1a with unsigned wraparound, so a name keeps its colour from run to run. The cast to
  // unsigned char makes bytes above 127 hash alike whether char is signed or not.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return kPalette[h % (sizeof(kPalette) / sizeof(kPalette[0]))];
}

SpriteLibrary::LoadedSheet& SpriteLibrary::Load(std::string_view sheetPath) {
  auto it = sheets_.find(sheetPath);
  if (it != sheets_.end()) return it->second;
  // The entry is stored before anything can fail, so each early return below leaves an empty sheet
  // in the cache and its message is logged once, not on every lookup.
  LoadedSheet& sheet = sheets_[std::string(sheetPath)];
  if (!Resources::IsSafePath(sheetPath)) {
    LogWarning("sprites: refused sheet path \"" + std::string(sheetPath) + "\"");
    return sheet;
  }
  std::filesystem::path file = Resources::FullPath(sheetPath, ".json");
  std::ifstream in(file);
  if (!in) {
    LogWarning("sprites: no sheet " + std::string(sheetPath));
    return sheet;
  }
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("sprites: sheet " + file.string() + " is not a JSON object");
    return sheet;
  }
  std::string image;
  if (auto img = doc.find("image"); img != doc.end() && img->is_string()) {
    // The image path is relative to the sheet's own directory. A refused one leaves `image` empty,
    // and the sheet's sprites then load without their rects.
    if (Resources::IsSafePath(img->get<std::string>()))
      image = (file.parent_path() / img->get<std::string>()).string();
    else
      LogWarning("sprites: sheet " + std::string(sheetPath) + ": refused image path");
  }
  for (const auto& entry : doc.value("sprites", nlohmann::json::array())) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    auto s = std::make_unique<Sprite>();
    s->sheet = std::string(sheetPath);
    s->name = entry["name"].get<std::string>();
    s->label = entry.value("label", s->name);
    auto color = ParseHexColor(entry.value("color", std::string()));
    s->color = color ? *color : ColorFor(s->name);
    // The label falls back to the name, so the key itself has to be checked to tell a given
    // caption from a default one.
    const bool labelled = entry.contains("label") && !s->label.empty();
    if (auto size = entry.find("size");
        size != entry.end() && size->is_array() && size->size() == 2)
      s->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    s->cornerRadius = entry.value("corner", s->cornerRadius);
    if (auto rect = entry.find("rect");
        !image.empty() && rect != entry.end() && rect->is_array() && rect->size() == 4) {
      s->imageFile = image;
      s->rx = (*rect)[0].get<int>();
      s->ry = (*rect)[1].get<int>();
      s->rw = (*rect)[2].get<int>();
      s->rh = (*rect)[3].get<int>();
    }
    // A sheet's own caption is a choice; only uncaptioned placeholders take a glyph.
    if (s->Placeholder() && !labelled) Dress(*s, color.has_value());
    // The list borrows what `owned` keeps. Each Sprite has its own allocation, so these pointers
    // hold while `owned` grows.
    sheet.list.push_back(s.get());
    sheet.owned.push_back(std::move(s));
  }
  return sheet;
}

// Lists the sheet's declared sprites in file order; those that Find makes up for unknown names are
// not among them.
const std::vector<const Sprite*>& SpriteLibrary::Sheet(std::string_view sheetPath) {
  return Load(sheetPath).list;
}

// Does not return null. The first of two entries with the same name wins, and an unknown name gets
// a placeholder that is stored, so asking again gives the same pointer.
const Sprite* SpriteLibrary::Find(std::string_view sheetPath, std::string_view name) {
  LoadedSheet& sheet = Load(sheetPath);
  for (const Sprite* s : sheet.list)
    if (s->name == name) return s;
  if (auto g = sheet.generated.find(name); g != sheet.generated.end()) return g->second;
  auto s = std::make_unique<Sprite>();
  s->sheet = std::string(sheetPath);
  s->name = std::string(name);
  s->label = s->name;
  s->color = ColorFor(name);
  Dress(*s, false);
  const Sprite* raw = s.get();
  sheet.generated.emplace(std::string(name), raw);
  sheet.owned.push_back(std::move(s));
  return raw;
}

// Decodes the bytes only to check that they are an image and to learn its size; the surface is
// freed and the encoded bytes stay with the sprite for drawing. Returns null for empty, oversized
// or undecodable input.
const Sprite* SpriteLibrary::AddImage(std::string_view name, std::string bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream whether or not decoding succeeds.
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (surface == nullptr) {
    LogWarning("sprites: " + std::string(name) + " is not an image: " + IMG_GetError());
    return nullptr;
  }
  auto s = std::make_unique<Sprite>();
  s->sheet = "downloads/" + std::to_string(made_.size() + 1);
  s->name = std::string(name);
  s->label.clear();
  s->size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  // The painter caches images by imageFile, so one without a file still needs a key.
  s->imageFile = "memory:" + s->Ref();
  s->imageBytes = std::make_shared<const std::string>(std::move(bytes));
  const Sprite* raw = s.get();
  made_.emplace(raw->Ref(), std::move(s));
  return raw;
}

// Tries run-time images first, so their refs do not reach the sheet loader. Then "icons#GemIcon"
// is split at the first # into sheet "icons" and name "GemIcon", and a ref without # is taken as
// the path of a single PNG.
const Sprite* SpriteLibrary::Find(std::string_view ref) {
  if (auto made = made_.find(ref); made != made_.end()) return made->second.get();
  if (size_t hash = ref.find('#'); hash != std::string_view::npos)
    return Find(ref.substr(0, hash), ref.substr(hash + 1));
  auto it = loose_.find(ref);
  if (it != loose_.end()) return it->second.get();
  auto s = std::make_unique<Sprite>();
  std::filesystem::path path(ref);
  s->name = path.filename().string();
  s->label = s->name;
  s->color = ColorFor(s->name);
  // Checked on the first lookup only: a PNG added later is not seen until Clear drops the stored
  // placeholder.
  if (Resources::Exists(ref, ".png")) {
    s->imageFile = Resources::FullPath(ref, ".png");
  } else {
    if (!Resources::IsSafePath(ref))
      LogWarning("sprites: refused path \"" + std::string(ref) + "\"");
    Dress(*s, false);
  }
  const Sprite* raw = s.get();
  loose_.emplace(std::string(ref), std::move(s));
  return raw;
}

const SpriteLibrary::GlyphTable& SpriteLibrary::Glyphs() {
  if (glyphs_) return *glyphs_;
  // Filled in before reading, so a missing or broken table stays empty and is not read again for
  // every placeholder.
  glyphs_.emplace();
  std::optional<std::string> text = Resources::ReadText(kGlyphTable, ".json");
  if (!text) {
    LogWarning("sprites: no " + std::string(kGlyphTable) + ".json; placeholders show initials");
    return *glyphs_;
  }
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("sprites: " + std::string(kGlyphTable) + ".json is not a JSON object");
    return *glyphs_;
  }
  for (const auto& word : doc.value("plain", nlohmann::json::array()))
    if (word.is_string()) glyphs_->plain.push_back(AsciiLower(word.get<std::string>()));
  for (const auto& row : doc.value("glyphs", nlohmann::json::array())) {
    if (!row.is_object() || !row.contains("match") || !row["match"].is_string() ||
        !row.contains("glyph") || !row["glyph"].is_string()) {
      LogWarning("sprites: " + std::string(kGlyphTable) +
                 ".json: a rule needs \"match\" and \"glyph\"");
      continue;
    }
    GlyphRule rule;
    // Rules go through the same splitter as sprite names, so "GemIcon" and "gem icon" are the same
    // rule. A bad rule is skipped without losing the others.
    rule.words = Words(row["match"].get<std::string>());
    std::optional<uint32_t> glyph = ParseCodePoint(row["glyph"].get<std::string>());
    if (rule.words.empty() || !glyph) {
      LogWarning("sprites: " + std::string(kGlyphTable) + ".json: bad rule for \"" +
                 row["match"].get<std::string>() + "\"");
      continue;
    }
    rule.glyph = *glyph;
    if (auto c = row.find("color"); c != row.end() && c->is_string())
      rule.color = ParseHexColor(c->get<std::string>());
    glyphs_->rules.push_back(std::move(rule));
  }
  return *glyphs_;
}

// A single plain word in the name rules out a glyph, whatever the rules say. Otherwise the first
// matching rule wins, so in the table {gem, icon} has to come before {icon} to have any effect. A
// rule's colour replaces the hashed one but not a colour the sheet gave.
void SpriteLibrary::Dress(Sprite& sprite, bool colorGiven) {
  const GlyphTable& table = Glyphs();
  const std::vector<std::string> words = Words(sprite.name);
  for (const std::string& plain : table.plain)
    for (const std::string& w : words)
      if (WordMatches(w, plain)) return;
  for (const GlyphRule& rule : table.rules) {
    if (!RunMatches(words, rule.words)) continue;
    sprite.glyph = rule.glyph;
    if (!colorGiven && rule.color) sprite.color = *rule.color;
    return;
  }
}

// Destroys the sheet and loose sprites, so pointers to them must be dropped first. Images from
// AddImage stay, having no file to be loaded from again.
void SpriteLibrary::Clear() {
  sheets_.clear();
  loose_.clear();
  glyphs_.reset();
}

}  // namespace engine
