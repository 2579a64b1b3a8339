#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// Small value types shared by the configuration tables. They carry no behaviour of their own:
// the engine's colour and vector types convert from them where they are drawn.
namespace configs {

// An ordered (key, value) text pair: a table column (title key, row key) or a code and its text.
using TextPair = std::pair<std::string_view, std::string_view>;

// A name and the position of its picture in a template's picture list.
struct NamePosition {
  std::string_view Name;
  int Position;
};

// A lower bound and the position of the picture that applies from it on.
struct ThresholdPosition {
  std::int64_t Threshold;
  int Position;
};

// A colour as four 8-bit components; code that needs the floating form divides by 255.
struct Rgba8 {
  std::uint8_t R;
  std::uint8_t G;
  std::uint8_t B;
  std::uint8_t A;
  constexpr bool operator==(const Rgba8&) const = default;
};

// One entry of a colour gradient: the colour applies below the threshold.
struct ColorThreshold {
  std::int64_t Threshold;
  Rgba8 Color;
};

struct Vec2 {
  float X;
  float Y;
  constexpr bool operator==(const Vec2&) const = default;
};

// Joins two constant lists, so a list that repeats another's tail is written once.
template <typename T, std::size_t A, std::size_t B>
constexpr std::array<T, A + B> Join(const std::array<T, A>& a, const std::array<T, B>& b) {
  std::array<T, A + B> out{};
  for (std::size_t i = 0; i < A; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) out[A + i] = b[i];
  return out;
}

}  // namespace configs
