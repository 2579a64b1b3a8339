/*
 * Turns a JSON tree into text by appending to one string that is passed down the recursion. Both
 * Write overloads start WriteNode at depth 0; it writes scalars directly or through the text and
 * real helpers, and calls itself one level deeper for children. Line breaks and indentation go
 * through Newline, which does nothing in compact mode.
 */
#include <charconv>
#include <cmath>

#include "engine/json/json.h"

namespace engine::json {
namespace {

void WriteText(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters below; as unsigned they are copied through, which keeps UTF-8 intact.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// JSON has no spelling for NaN or infinity, so these become null and do not read back as reals.
void WriteReal(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[32];
  // Without a precision this gives the shortest digits that restore the same double, at most 24
  // characters, so the buffer suffices. 3.0 comes out as "3" and needs the suffix; 1e+30 does not.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  std::string_view digits(buf, static_cast<std::size_t>(end - buf));
  out += digits;
  // Keep it a real when read back.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Newline(std::string& out, const WriteOptions& options, int depth) {
  if (!options.pretty) return;
  out += '\n';
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Here depth is the level of the line the value starts on: children are indented at depth + 1, the
// closing bracket at depth. Empty containers skip that last break and stay {} or [].
void WriteNode(std::string& out, const Value* v, const WriteOptions& options, int depth) {
  if (!v) {
    out += "null";
    return;
  }
  switch (v->GetKind()) {
    case Kind::Object: {
      const auto& members = v->Members();
      out += '{';
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (i) out += ',';
        Newline(out, options, depth + 1);
        WriteText(out, members[i].key);
        out += options.pretty ? ": " : ":";
        WriteNode(out, members[i].value.get(), options, depth + 1);
      }
      if (!members.empty()) Newline(out, options, depth);
      out += '}';
      break;
    }
    case Kind::Array: {
      const auto& elements = v->Elements();
      out += '[';
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i) out += ',';
        Newline(out, options, depth + 1);
        WriteNode(out, elements[i].get(), options, depth + 1);
      }
      if (!elements.empty()) Newline(out, options, depth);
      out += ']';
      break;
    }
    case Kind::Text:
      WriteText(out, v->AsText());
      break;
    case Kind::Int32:
    case Kind::Int64:
      out += std::to_string(v->AsInt64());
      break;
    case Kind::Real:
      WriteReal(out, v->AsReal());
      break;
    case Kind::Bool:
      out += v->AsBool() ? "true" : "false";
      break;
  }
}

}  // namespace

std::string Write(const Node& node, WriteOptions options) {
  std::string out;
  WriteNode(out, node.get(), options, 0);
  return out;
}

std::string Write(const Value& value, WriteOptions options) {
  std::string out;
  WriteNode(out, &value, options, 0);
  return out;
}

}  // namespace engine::json
