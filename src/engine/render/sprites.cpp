#include "engine/render/sprites.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/resources_path.h"

namespace engine {

std::string Sprite::Initials() const {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    bool start = i == 0 || (std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1]))) ||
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
  static const Color kPalette[] = {
      Color::Rgba8(0x4E, 0x79, 0xA7), Color::Rgba8(0xF2, 0x8E, 0x2B), Color::Rgba8(0x59, 0xA1, 0x4F),
      Color::Rgba8(0xB0, 0x7A, 0xA1), Color::Rgba8(0x76, 0xB7, 0xB2), Color::Rgba8(0xED, 0xC9, 0x48),
      Color::Rgba8(0xE1, 0x57, 0x59), Color::Rgba8(0x9C, 0x75, 0x5F)};
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return kPalette[h % (sizeof(kPalette) / sizeof(kPalette[0]))];
}

SpriteLibrary::LoadedSheet& SpriteLibrary::Load(std::string_view sheetPath) {
  auto it = sheets_.find(sheetPath);
  if (it != sheets_.end()) return it->second;
  LoadedSheet& sheet = sheets_[std::string(sheetPath)];
  std::filesystem::path file = ResourcesRoot() / (std::string(sheetPath) + ".json");
  std::ifstream in(file);
  if (!in) {
    LogWarning("sprites: no sheet " + std::string(sheetPath));
    return sheet;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogError("sprites: sheet " + file.string() + " is not a JSON object");
    return sheet;
  }
  std::string image;
  if (auto img = doc.find("image"); img != doc.end() && img->is_string())
    image = (file.parent_path() / img->get<std::string>()).string();
  for (const auto& entry : doc.value("sprites", nlohmann::json::array())) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    auto s = std::make_unique<Sprite>();
    s->sheet = std::string(sheetPath);
    s->name = entry["name"].get<std::string>();
    s->label = entry.value("label", s->name);
    auto color = ParseHexColor(entry.value("color", std::string()));
    s->color = color ? *color : ColorFor(s->name);
    if (auto size = entry.find("size"); size != entry.end() && size->is_array() && size->size() == 2)
      s->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    s->cornerRadius = entry.value("corner", s->cornerRadius);
    if (auto rect = entry.find("rect"); !image.empty() && rect != entry.end() && rect->is_array() &&
                                        rect->size() == 4) {
      s->imageFile = image;
      s->rx = (*rect)[0].get<int>();
      s->ry = (*rect)[1].get<int>();
      s->rw = (*rect)[2].get<int>();
      s->rh = (*rect)[3].get<int>();
    }
    sheet.list.push_back(s.get());
    sheet.owned.push_back(std::move(s));
  }
  return sheet;
}

const std::vector<const Sprite*>& SpriteLibrary::Sheet(std::string_view sheetPath) {
  return Load(sheetPath).list;
}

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
  const Sprite* raw = s.get();
  sheet.generated.emplace(std::string(name), raw);
  sheet.owned.push_back(std::move(s));
  return raw;
}

const Sprite* SpriteLibrary::Find(std::string_view ref) {
  if (size_t hash = ref.find('#'); hash != std::string_view::npos)
    return Find(ref.substr(0, hash), ref.substr(hash + 1));
  auto it = loose_.find(ref);
  if (it != loose_.end()) return it->second.get();
  auto s = std::make_unique<Sprite>();
  std::filesystem::path path(ref);
  s->name = path.filename().string();
  s->label = s->name;
  s->color = ColorFor(s->name);
  std::filesystem::path png = ResourcesRoot() / (std::string(ref) + ".png");
  std::error_code ec;
  if (std::filesystem::exists(png, ec)) s->imageFile = png.string();
  const Sprite* raw = s.get();
  loose_.emplace(std::string(ref), std::move(s));
  return raw;
}

void SpriteLibrary::Clear() {
  sheets_.clear();
  loose_.clear();
}

}  // namespace engine
