/*
 * Formats and parses numbers, names months and changes letter case under the rules of one of two
 * built-in cultures, US English and Spanish. Case mapping decodes UTF-8 into code points, maps
 * each one and encodes it again, with malformed bytes passed through unchanged. Number output goes
 * through std::to_chars and then gets the culture's separators; real-number input takes the
 * reverse path, into a plain form for std::from_chars. The current culture is one shared pointer,
 * picked from the environment on first use unless it was set before.
 */
#include "engine/platform/culture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/text.h"

namespace engine::platform {
namespace {

// One UTF-8 sequence at text[i]; malformed bytes come back as themselves, one at a time.
std::uint32_t Decode(std::string_view text, std::size_t& i, bool& valid) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = b(i);
  valid = true;
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte tells how many continuation bytes follow; -1 marks a continuation byte standing
  // where a sequence should start. Every path below moves i by at least one, which the callers'
  // loops rely on to end.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    valid = false;
    ++i;
    return c;
  }
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three extra bytes.
  // For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char n = b(i + static_cast<std::size_t>(k));
    if ((n & 0xC0) != 0x80) {
      valid = false;
      // Only the lead byte is given up. The bytes after it are decoded again on their own, so a
      // valid character behind a broken sequence survives.
      ++i;
      return c;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Latin Extended-A pairs: upper on even code points in these ranges, on odd ones in the others.
bool EvenUpper(std::uint32_t cp) {
  return (cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177);
}
bool OddUpper(std::uint32_t cp) {
  return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
}

// Covers ASCII, Latin-1 and Latin Extended-A; any other code point comes back unchanged. 0xF7 is
// the division sign inside the Latin-1 letter range, and 0xFF has its capital outside that block,
// at 0x178. In the paired ranges the capital sits just below: 0x101 gives 0x100, and 0x13A gives
// 0x139.
std::uint32_t Upper(std::uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  if (cp == 0xFF) return 0x178;
  if (EvenUpper(cp) && (cp & 1)) return cp - 1;
  if (OddUpper(cp) && !(cp & 1)) return cp - 1;
  return cp;
}

// Mirror of Upper: 0xD7, the multiplication sign, is left out of the Latin-1 range, and 0x178 goes
// back to 0xFF.
std::uint32_t Lower(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  if (cp == 0x178) return 0xFF;
  if (EvenUpper(cp) && !(cp & 1)) return cp + 1;
  if (OddUpper(cp) && (cp & 1)) return cp + 1;
  return cp;
}

// A letter is whatever has another case in the tables above. 0xDF (sharp s) has none there and is
// named explicitly; without that it would split words in TitleCase. Letters of scripts outside the
// tables, such as Greek, do not count.
bool IsLetter(std::uint32_t cp) {
  return Upper(cp) != cp || Lower(cp) != cp || cp == 0xDF;
}

template <class F>
std::string MapAll(std::string_view text, F map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    bool valid;
    std::uint32_t cp = Decode(text, i, valid);
    if (!valid) {
      out.append(text.substr(start, i - start));
    } else {
      AppendUtf8(out, map(cp));
    }
  }
  return out;
}

std::string MapFirst(std::string_view text, std::uint32_t (*map)(std::uint32_t)) {
  if (text.empty()) return {};
  std::size_t i = 0;
  bool valid;
  std::uint32_t cp = Decode(text, i, valid);
  std::string out;
  if (valid) {
    AppendUtf8(out, map(cp));
  } else {
    out.append(text.substr(0, i));
  }
  out.append(text.substr(i));
  return out;
}

bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhite(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

// Expects digits only, without a sign. A separator goes in wherever the number of digits left is a
// multiple of three: for "1234567" that is before i = 1 and i = 4, giving "1,234,567".
std::string Group(std::string_view digits, char separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Returns a reference to the pointer itself, so that Current() and SetCurrent() work on the same
// variable. Null means that no culture has been chosen yet.
const Culture*& CurrentCulture() {
  static const Culture* current = nullptr;
  return current;
}

}  // namespace

Culture::Culture(std::string name, char group, char decimal, std::array<std::string, 12> months)
    : name_(std::move(name)), group_(group), decimal_(decimal), months_(std::move(months)) {}

const Culture& Culture::EnUs() {
  static const Culture culture("en-US", ',', '.',
                               {"January", "February", "March", "April", "May", "June", "July",
                                "August", "September", "October", "November", "December"});
  return culture;
}

const Culture& Culture::EsEs() {
  static const Culture culture("es-ES", '.', ',',
                               {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                "agosto", "septiembre", "octubre", "noviembre", "diciembre"});
  return culture;
}

// Matches the full name regardless of case, so "ES-es" is found but "es" is not. Unlike ForLocale
// it has no fallback: an unknown name gives nullptr, which the caller must check.
const Culture* Culture::Find(std::string_view name) {
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (Lower(static_cast<unsigned char>(a[i])) != Lower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  };
  if (same(name, "en-US")) return &EnUs();
  if (same(name, "es-ES")) return &EsEs();
  return nullptr;
}

const Culture& Culture::ForLocale(std::string_view locale) {
  // The language code must end or be followed by a separator, so "es", "es_MX.UTF-8" and "es-AR"
  // are Spanish while "est" is not. Everything else, the empty string included, falls back to US
  // English.
  if (locale.size() >= 2 && (locale[0] == 'e' || locale[0] == 'E') &&
      (locale[1] == 's' || locale[1] == 'S') &&
      (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.')) {
    return EsEs();
  }
  return EnUs();
}

const Culture& Culture::Current() {
  const Culture*& current = CurrentCulture();
  if (!current) {
    const char* locale = nullptr;
    // The first variable that is set and not empty wins. The result is kept, so later changes to
    // the environment have no effect.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v) {
        locale = v;
        break;
      }
    }
    current = &ForLocale(locale ? locale : "");
  }
  return *current;
}

// Stores only the address, so the culture must outlive its use as the current one. The built-in
// cultures are function statics and meet this until static destruction.
void Culture::SetCurrent(const Culture& culture) {
  CurrentCulture() = &culture;
}

const std::string& Culture::MonthName(int month) const {
  // The function returns a reference, so a month outside 1 to 12 needs an empty string that
  // outlives the call.
  static const std::string none;
  if (month < 1 || month > 12) return none;
  return months_[static_cast<std::size_t>(month - 1)];
}

// Cuts after three bytes, which equals three letters because the built-in month names are plain
// ASCII: "septiembre" gives "sep". An invalid month stays empty.
std::string Culture::ShortMonthName(int month) const {
  return MonthName(month).substr(0, 3);
}

std::string Culture::ToUpper(std::string_view text) const {
  return MapAll(text, Upper);
}
std::string Culture::ToLower(std::string_view text) const {
  return MapAll(text, Lower);
}
std::string Culture::UpperFirst(std::string_view text) const {
  return MapFirst(text, Upper);
}
std::string Culture::LowerFirst(std::string_view text) const {
  return MapFirst(text, Lower);
}

// Capitalises each word and lowers the rest of it, but leaves words written wholly in capitals
// alone: "hELLO NASA don't" becomes "Hello NASA Don't". A digit ends a word, so "3d" becomes "3D".
std::string Culture::TitleCase(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Copy what is not a letter.
    std::size_t start = i;
    bool valid;
    std::uint32_t cp = Decode(text, i, valid);
    if (!valid || !IsLetter(cp)) {
      out.append(text.substr(start, i - start));
      continue;
    }
    // A word: the run of letters (and apostrophes inside it) from here.
    std::size_t word_end = i;
    bool all_upper = Upper(cp) == cp;
    for (std::size_t j = i; j < text.size();) {
      std::uint32_t c = Decode(text, j, valid);
      if (!valid || (!IsLetter(c) && c != '\'')) break;
      if (Upper(c) != c) all_upper = false;
      // Moves only past accepted characters. The one that ends the word has already advanced j,
      // and the outer loop must decode it again from word_end.
      word_end = j;
    }
    std::string_view word = text.substr(start, word_end - start);
    if (all_upper) {
      out.append(word);
    } else {
      out += UpperFirst(ToLower(word));
    }
    i = word_end;
  }
  return out;
}

std::string Culture::FormatInteger(std::int64_t number) const {
  std::string digits = std::to_string(number);
  if (number >= 0) return Group(digits, group_);
  std::string out(1, '-');  // (not "-" + ...: GCC 12 warns falsely on that at -O2)
  // The sign is cut off before grouping, since it would count as a digit: "-123456" would come out
  // as "-,123,456". Cutting it from the text also avoids negating the smallest int64, which has no
  // positive counterpart.
  out += Group(std::string_view(digits).substr(1), group_);
  return out;
}

// Rounds to at most max_decimals and drops trailing zeros. With 1234.5, two decimals and grouping,
// to_chars writes "1234.50", which ends as "1,234.5" in US English and "1.234,5" in Spanish. An
// empty result means that the digits did not fit the buffer.
std::string Culture::FormatReal(double number, int max_decimals, bool grouped) const {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  if (max_decimals < 0) max_decimals = 0;
  char buf[400];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, max_decimals);
  if (ec != std::errc()) return {};
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string_view whole = text.substr(0, text.find('.'));
  std::string_view fraction;
  if (whole.size() < text.size()) fraction = text.substr(whole.size() + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  // "-0" after rounding is shown as 0.
  if (negative && whole.find_first_not_of('0') == std::string_view::npos && fraction.empty()) {
    negative = false;
  }
  std::string out = negative ? "-" : "";
  out += grouped ? Group(whole, group_) : std::string(whole);
  if (!fraction.empty()) {
    out += decimal_;
    out += fraction;
  }
  return out;
}

std::optional<std::int64_t> Culture::ParseInt64(std::string_view text) const {
  text = TrimWhite(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    unsigned d = static_cast<unsigned>(c - '0');
    // Checked before multiplying, so magnitude never passes 2^63, the size of the smallest int64.
    // For d = 8 the limit is 922337203685477580, which still lets 9223372036854775808 through; the
    // sign decides below whether that value fits.
    if (magnitude >
        (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1 - d) / 10) {
      return std::nullopt;
    }
    magnitude = magnitude * 10 + d;
  }
  constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (negative) {
    if (magnitude > kMax + 1) return std::nullopt;
    // Negates in unsigned arithmetic, where wrapping is defined, so a magnitude of 2^63 becomes
    // the smallest int64 without signed overflow.
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude > kMax) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

std::optional<std::int32_t> Culture::ParseInt32(std::string_view text) const {
  std::optional<std::int64_t> n = ParseInt64(text);
  if (!n || *n < std::numeric_limits<std::int32_t>::min() ||
      *n > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*n);
}

std::optional<double> Culture::ParseReal(std::string_view text) const {
  text = TrimWhite(text);
  // Holds the number as from_chars expects it: '.' as decimal mark, no group separators and no
  // leading '+', which from_chars rejects. In Spanish "+1.234,5" becomes "1234.5".
  std::string canonical;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') canonical += '-';
    ++i;
  }
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      canonical += c;
      digits = true;
    } else if (c == group_ && digits) {
      continue;  // group separators only after the first digit of the whole part
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == decimal_) {
    canonical += '.';
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      canonical += text[i];
      digits = true;
    }
  }
  // One digit on either side of the decimal mark is enough, so ".5" and "5." pass in US English,
  // while a lone sign or mark does not.
  if (!digits) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    canonical += 'e';
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) canonical += text[i++];
    bool exponent_digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      canonical += text[i];
      exponent_digits = true;
    }
    if (!exponent_digits) return std::nullopt;
  }
  // Leftover text makes the whole input invalid, so "12 kg" gives nullopt instead of 12.
  if (i != text.size()) return std::nullopt;
  double value = 0.0;
  const char* first = canonical.data();
  const char* last = canonical.data() + canonical.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ptr != last) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero, as strtod does.
    bool tiny = canonical.find("e-") != std::string::npos;
    bool negative = canonical.front() == '-';
    if (tiny) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace engine::platform
