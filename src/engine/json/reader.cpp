// A hand-written reader rather than a strict library reader behind an escaping pre-pass: the
// game's tables hold raw line breaks and its built-in envelopes use single quotes, which no strict
// reader takes; one pass straight into our tree is simpler and faster than rewriting the text
// first. Tests check it against nlohmann on strict JSON, and the fuzz target does the same.
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/core/text.h"
#include "engine/json/json.h"

namespace engine::json {

// Recursive descent over text_ in one pass, with pos_ at the next unread byte. Run starts
// ReadValue, which picks a reader by the first byte; ReadObject and ReadArray call it back for
// what they hold. When a value cannot be read, the error is recorded and false travels straight up
// to Run, so nothing resumes after a failure. State is not reset, so an instance serves one Run.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  ParseResult Run() {
    ParseResult result;
    // The mark is skipped but still counted in positions: a bad first character right after it is
    // reported at offset 3, column 4.
    if (text_.size() >= 3 && std::memcmp(text_.data(), "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    SkipBlank();
    if (pos_ == text_.size()) return result;  // an empty text is no value, not an error
    Node value;
    if (ReadValue(value, 0)) {
      SkipBlank();
      if (pos_ != text_.size()) Error("unexpected text after the value");
    }
    // The value is handed over only on success. ReadObject and ReadArray fill their output before
    // reading the contents, so after a failure it may hold a half-built tree, which is dropped
    // here.
    if (failed_) {
      result.error = MakeError();
    } else {
      result.value = std::move(value);
    }
    return result;
  }

 private:
  // Keeps the first error and returns false, so a caller can fail in one statement. The position
  // is pos_ at the time of the call, which is why some callers move pos_ first. Only the pointer
  // is stored, so pass string literals.
  bool Error(const char* message) {
    if (!failed_) {
      failed_ = true;
      error_message_ = message;
      error_at_ = pos_;
    }
    return false;
  }

  ParseError MakeError() const {
    ParseError e;
    e.offset = error_at_;
    e.message = error_message_;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < error_at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++e.line;
        line_start = i + 1;
      }
    }
    e.column = static_cast<int>(error_at_ - line_start) + 1;
    return e;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // Does no bounds check; test AtEnd first.
  char Peek() const { return text_[pos_]; }

  void SkipBlank() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
      ++pos_;
    }
  }

  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off word simply compares unequal. What follows
    // the word is left to the caller: "truex" reads as true and then fails in Run at offset 4.
    if (text_.substr(pos_, word.size()) != word) return Error("invalid literal");
    pos_ += word.size();
    return true;
  }

  bool ReadValue(Node& out, int depth) {
    if (AtEnd()) return Error("unexpected end of text");
    switch (Peek()) {
      case '{':
        return ReadObject(out, depth + 1);
      case '[':
        return ReadArray(out, depth + 1);
      case '"':
      case '\'': {
        std::string s;
        if (!ReadString(s)) return false;
        out = std::make_shared<Value>(std::move(s));
        return true;
      }
      case 't':
        if (!Literal("true")) return false;
        out = std::make_shared<Value>(true);
        return true;
      case 'f':
        if (!Literal("false")) return false;
        out = std::make_shared<Value>(false);
        return true;
      case 'n':
        if (!Literal("null")) return false;
        out = nullptr;
        return true;
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ReadNumber(out);
        return Error("unexpected character");
    }
  }

  // Members and elements gather on scratch stacks shared by every level and move into their
  // container once its size is known: one allocation per container instead of one per growth.
  bool ReadObject(Node& out, int depth) {
    // Run starts at depth 0 and each opening bracket adds one, so 512 nested containers are read
    // and the 513th is refused before it recurses further.
    if (depth > kMaxDepth) return Error("nesting too deep");
    ++pos_;  // '{'
    out = std::make_shared<Value>(Kind::Object);
    SkipBlank();
    if (!AtEnd() && Peek() == '}') {
      ++pos_;
      return true;
    }
    // Members of unfinished outer objects lie below base and must stay untouched. In
    // {"a":1,"b":{"c":2}} the inner object starts with "a" already gathered, so its base is 1; on
    // closing it takes "c", cuts the stack back to 1, and the outer object then adds "b".
    const std::size_t base = members_.size();
    while (true) {
      SkipBlank();
      if (AtEnd()) return Error("unexpected end of text");
      if (Peek() != '"' && Peek() != '\'') return Error("expected a key in quotes");
      std::string key;
      if (!ReadString(key)) return false;
      SkipBlank();
      if (AtEnd() || Peek() != ':') return Error("expected ':'");
      ++pos_;
      SkipBlank();
      Node value;
      if (!ReadValue(value, depth)) return false;
      AddMember(base, std::move(key), std::move(value));
      SkipBlank();
      if (AtEnd()) return Error("unexpected end of text");
      // The loop goes back to demanding a key, so a trailing comma as in {"a":1,} is an error.
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == '}') {
        ++pos_;
        break;
      }
      return Error("expected ',' or '}'");
    }
    Value::ObjectData& object = std::get<Value::ObjectData>(out->data_);
    object.members.reserve(members_.size() - base);
    std::move(members_.begin() + static_cast<std::ptrdiff_t>(base), members_.end(),
              std::back_inserter(object.members));
    // Drops the moved-from entries but keeps the capacity for later objects.
    members_.resize(base);
    if (object.members.size() >= kIndexThreshold) DropRepeatedKeys(object);
    return true;
  }

  // A repeated key keeps its first place and takes the later value. Small objects are checked
  // as members arrive; large ones once at the end, through the index they need anyway.
  void AddMember(std::size_t base, std::string key, Node value) {
    // This threshold and the one in ReadObject must agree. Once 24 members are gathered, repeated
    // keys are let through, and the object is then sure to be large enough for DropRepeatedKeys to
    // merge them.
    const std::size_t count = members_.size() - base;
    if (count < kIndexThreshold) {
      for (std::size_t i = base; i < members_.size(); ++i) {
        if (members_[i].key == key) {
          members_[i].value = std::move(value);
          return;
        }
      }
    }
    members_.push_back(Member{std::move(key), std::move(value)});
  }

  static void DropRepeatedKeys(Value::ObjectData& object) {
    auto index = std::make_unique<detail::ObjectData::Index>();
    index->reserve(object.members.size());
    bool repeated = false;
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      // emplace leaves an existing entry alone, so the index keeps the first position of each key.
      // Later values are moved there in order, so with three repeats the third wins.
      auto [it, added] = index->emplace(object.members[i].key, i);
      if (!added) {
        object.members[it->second].value = std::move(object.members[i].value);
        object.members[i].key.clear();
        repeated = true;
      }
    }
    if (!repeated) {
      // With nothing removed the positions are final and the index can be kept. After a compaction
      // they are not: with one earlier duplicate gone, the member at 30 sits at 29.
      object.index = std::move(index);
      return;
    }
    // Rare: compact, keeping the first of each key, and let the index be rebuilt on demand.
    std::vector<Member> kept;
    kept.reserve(index->size());
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      auto it = index->find(object.members[i].key);
      if (it != index->end() && it->second == i) kept.push_back(std::move(object.members[i]));
    }
    object.members = std::move(kept);
  }

  bool ReadArray(Node& out, int depth) {
    if (depth > kMaxDepth) return Error("nesting too deep");
    ++pos_;  // '['
    out = std::make_shared<Value>(Kind::Array);
    SkipBlank();
    if (!AtEnd() && Peek() == ']') {
      ++pos_;
      return true;
    }
    const std::size_t base = elements_.size();
    while (true) {
      SkipBlank();
      Node value;
      if (!ReadValue(value, depth)) return false;
      // A null is stored as an empty node, so it still takes up a position.
      elements_.push_back(std::move(value));
      SkipBlank();
      if (AtEnd()) return Error("unexpected end of text");
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == ']') {
        ++pos_;
        break;
      }
      return Error("expected ',' or ']'");
    }
    Value::Array& elements = std::get<Value::Array>(out->data_);
    elements.reserve(elements_.size() - base);
    std::move(elements_.begin() + static_cast<std::ptrdiff_t>(base), elements_.end(),
              std::back_inserter(elements));
    elements_.resize(base);
    return true;
  }

  // Tells whether at least one digit was consumed. It records no error itself, so a caller that
  // needs a digit must raise its own.
  bool ReadDigits() {
    std::size_t start = pos_;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++pos_;
    return pos_ > start;
  }

  // Checks the number's shape first, since from_chars alone would take forms that JSON forbids,
  // such as a leading zero. Text without fraction or exponent is then tried as an integer, and
  // whatever does not fit falls through to the real conversion.
  bool ReadNumber(Node& out) {
    const std::size_t start = pos_;
    bool negative = false;
    if (Peek() == '-') {
      negative = true;
      ++pos_;
    }
    if (AtEnd() || Peek() < '0' || Peek() > '9') return Error("expected a digit");
    if (Peek() == '0') {
      ++pos_;
      if (!AtEnd() && Peek() >= '0' && Peek() <= '9') return Error("leading zero in a number");
    } else {
      ReadDigits();
    }
    const std::size_t int_end = pos_;
    bool integral = true;
    if (!AtEnd() && Peek() == '.') {
      integral = false;
      ++pos_;
      if (!ReadDigits()) return Error("expected a digit after '.'");
    }
    bool negative_exponent = false;
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      integral = false;
      ++pos_;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
        negative_exponent = Peek() == '-';
        ++pos_;
      }
      if (!ReadDigits()) return Error("expected a digit in the exponent");
    }

    if (integral) {
      // Accumulate the magnitude; anything beyond 64 bits becomes a real below.
      std::uint64_t magnitude = 0;
      bool overflow = false;
      for (std::size_t i = start + (negative ? 1 : 0); i < int_end; ++i) {
        unsigned digit = static_cast<unsigned>(text_[i] - '0');
        // Tests magnitude * 10 + digit against the maximum without computing it, as the product
        // could wrap. At 1844674407370955161 a next digit of 5 gives exactly the 64-bit maximum
        // and passes; a 6 lowers the limit to 1844674407370955160 and counts as overflow.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
          overflow = true;
          break;
        }
        magnitude = magnitude * 10 + digit;
      }
      constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
      // The negative range reaches one further: 9223372036854775808 fits only with a minus sign
      // and otherwise becomes a real. Negating while still unsigned avoids a signed overflow for
      // that value.
      if (!overflow && (negative ? magnitude <= kMaxPositive + 1 : magnitude <= kMaxPositive)) {
        std::int64_t n = negative ? static_cast<std::int64_t>(0 - magnitude)
                                  : static_cast<std::int64_t>(magnitude);
        out = std::make_shared<Value>(n);
        return true;
      }
    }

    double d = 0.0;
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    auto [ptr, ec] = std::from_chars(first, last, d);
    if (ec == std::errc::result_out_of_range) {
      if (!negative_exponent) {
        // Rewinds so that the error points at the number's first character, not past its end.
        pos_ = start;
        return Error("number out of range");
      }
      d = negative ? -0.0 : 0.0;  // underflow
    } else if (ec != std::errc() || ptr != last) {
      pos_ = start;
      return Error("invalid number");
    }
    out = std::make_shared<Value>(d);
    return true;
  }

  bool ReadHex4(std::uint32_t& out) {
    // pos_ stands just after the "u" and does not exceed the size, so the subtraction cannot wrap.
    // Digits then build up from the left: in 00e9, e gives 14 and 9 makes 14 * 16 + 9 = 233.
    if (text_.size() - pos_ < 4) {
      pos_ = text_.size();
      return Error("unexpected end of text in \\u escape");
    }
    out = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_];
      std::uint32_t v;
      if (c >= '0' && c <= '9') {
        v = static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        v = static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        v = static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return Error("invalid hexadecimal digit in \\u escape");
      }
      out = out * 16 + v;
      ++pos_;
    }
    return true;
  }

  // Checks one UTF-8 sequence starting at pos_ (a byte of 0x80 or above) and copies it.
  bool CopyUtf8(std::string& s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    unsigned char lead = byte(pos_);
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // The ranges admit only the shortest encoding of each code point up to U+10FFFF. 0xC0 and 0xC1
    // could only spell ASCII in two bytes, the raised lower bounds after 0xE0 and 0xF0 shut out
    // other overlong forms, and the cap after 0xF4 stops at U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      return Error("invalid UTF-8 in a string");
    }
    // Equality fails too, because the lead byte itself is counted: a sequence with two extra bytes
    // needs three left. pos_ moves only after the whole check, so errors point at the lead byte.
    if (text_.size() - pos_ <= static_cast<std::size_t>(extra)) {
      return Error("invalid UTF-8 in a string");
    }
    for (int i = 1; i <= extra; ++i) {
      unsigned char c = byte(pos_ + static_cast<std::size_t>(i));
      unsigned char min = i == 1 ? lo : 0x80, max = i == 1 ? hi : 0xBF;
      if (c < min || c > max) return Error("invalid UTF-8 in a string");
    }
    s.append(text_.data() + pos_, static_cast<std::size_t>(extra) + 1);
    pos_ += static_cast<std::size_t>(extra) + 1;
    return true;
  }

  bool ReadString(std::string& s) {
    // The string ends only at the same quote that opened it; the other kind is copied as a plain
    // character.
    const char quote = Peek();
    ++pos_;
    while (true) {
      // Copy the plain run in one go.
      std::size_t run = pos_;
      while (run < text_.size()) {
        unsigned char c = static_cast<unsigned char>(text_[run]);
        if (c == static_cast<unsigned char>(quote) || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++run;
      }
      s.append(text_.data() + pos_, run - pos_);
      pos_ = run;
      if (AtEnd()) return Error("unterminated string");
      unsigned char c = static_cast<unsigned char>(Peek());
      if (c == static_cast<unsigned char>(quote)) {
        ++pos_;
        return true;
      }
      if (c >= 0x80) {
        if (!CopyUtf8(s)) return false;
        continue;
      }
      if (c < 0x20) {
        // The game's tables carry raw line breaks and tabs; other control characters are errors.
        if (c != '\n' && c != '\r' && c != '\t') return Error("control character in a string");
        s += static_cast<char>(c);
        ++pos_;
        continue;
      }
      // Backslash.
      ++pos_;
      if (AtEnd()) return Error("unterminated string");
      char e = Peek();
      ++pos_;
      switch (e) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case '\'':
          if (quote != '\'') {
            // Steps back so that the error points at the character after the backslash.
            --pos_;
            return Error("invalid escape");
          }
          s += '\'';
          break;
        case 'u': {
          std::uint32_t cp;
          if (!ReadHex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Error("lone low surrogate in \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate means something only with its partner, so a second escape must
            // follow directly. Near the end of the text substr returns less than two characters
            // and the comparison fails.
            if (text_.substr(pos_, 2) != "\\u") return Error("lone high surrogate in \\u escape");
            pos_ += 2;
            std::uint32_t low;
            if (!ReadHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Error("invalid low surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(s, cp);
          break;
        }
        default:
          --pos_;
          return Error("invalid escape");
      }
    }
  }

  // A view, so the caller's text must outlive the reader; the finished tree holds its own copies
  // of strings.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Member> members_;
  std::vector<Node> elements_;
  bool failed_ = false;
  const char* error_message_ = "";
  std::size_t error_at_ = 0;
};

ParseResult Parse(std::string_view text) {
  // Running out of memory becomes an ordinary error result. The reader and its partial tree are
  // gone by the time of the catch, so the position given is the start of the text.
  try {
    return Reader(text).Run();
  } catch (const std::bad_alloc&) {
    ParseResult result;
    result.error = ParseError{0, 1, 1, "out of memory"};
    return result;
  }
}

}  // namespace engine::json
