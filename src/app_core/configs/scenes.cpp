#include "app_core/configs/scenes.h"

#include <algorithm>

namespace configs {

namespace {

constexpr char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool Scenes::SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

bool Scenes::IsPublic(std::string_view scene) {
  return std::any_of(PublicList.begin(), PublicList.end(),
                     [scene](std::string_view name) { return SameName(name, scene); });
}

std::string Scenes::StepScene(int step) {
  return std::string(StepX) + std::to_string(step);
}

}  // namespace configs
