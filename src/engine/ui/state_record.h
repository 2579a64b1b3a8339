#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The values the layout and drawing passes read, written down a machine word at a time. The
// frame tells that nothing changed by the UI write count (engine/scene/watched.h); builds with
// assertions compare records as well, to catch a write the count missed.
namespace engine {

class StateRecord {
 public:
  void Clear() { words_.clear(); }
  const std::vector<uint64_t>& Words() const { return words_; }
  bool operator==(const StateRecord& other) const { return words_ == other.words_; }

  StateRecord& Word(uint64_t v) {
    words_.push_back(v);
    return *this;
  }
  StateRecord& Float(float v) { return Word(std::bit_cast<uint32_t>(v)); }
  StateRecord& Floats(float a, float b) {
    return Word((uint64_t{std::bit_cast<uint32_t>(a)} << 32) | std::bit_cast<uint32_t>(b));
  }
  // Plain values (enums, flags, small records of floats), eight bytes at a time.
  template <class T>
  StateRecord& Pod(const T& v) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; i += 8) {
      uint64_t w = 0;
      std::memcpy(&w, bytes + i, sizeof v - i < 8 ? sizeof v - i : 8);
      Word(w);
    }
    return *this;
  }
  StateRecord& Text(std::string_view s) {
    Word(s.size());
    const size_t at = words_.size();
    words_.resize(at + (s.size() + 7) / 8, 0);
    if (!s.empty()) std::memcpy(words_.data() + at, s.data(), s.size());
    return *this;
  }

 private:
  std::vector<uint64_t> words_;
};

}  // namespace engine
