#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The engine's JSON value tree.
//
// Trees are shared and mutable: a `Node` is a reference to a value; whoever holds a node keeps
// that value (and everything under it) alive, and edits made through one reference are seen by
// every other holder. A JSON null is not a value: it reads as an empty `Node`, while its key still
// counts as present in its object. Nothing here is thread-safe; trees live on the main thread.
namespace engine::json {

class Value;
using Node = std::shared_ptr<Value>;

enum class Kind { Object, Array, Text, Int32, Int64, Real, Bool };
const char* KindName(Kind kind);

// Raised when a value is read or edited as a kind it is not.
class TypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where and why a text is not JSON. `offset` counts bytes from 0; `line` and `column` from 1.
struct ParseError {
  std::size_t offset = 0;
  int line = 1;
  int column = 1;
  std::string message;
  std::string ToString() const;  // "line 3, column 7: expected ':'"
};

// Thrown only by ParseOrThrow; Parse itself never throws on bad input.
class ParseException : public std::runtime_error {
 public:
  explicit ParseException(ParseError error);
  const ParseError& Error() const { return error_; }

 private:
  ParseError error_;
};

struct ParseResult {
  Node value;                       // empty for "", "null" and on error
  std::optional<ParseError> error;  // set when the text is not JSON
  bool Ok() const { return !error.has_value(); }
};

// Reads a JSON text. Beyond strict JSON it accepts what the game's own data holds: raw line
// breaks, carriage returns and tabs inside strings, strings in single quotes (the built-in
// envelopes are written that way; inside them \' is an escape and " is a plain character), and a
// leading UTF-8 byte-order mark. An empty or blank text reads as no value without an error.
// Integers take the smallest of Int32 and Int64 that holds them; larger ones, and every number
// with a fraction or exponent, are Real. A repeated key keeps its first position and its last
// value. Nesting deeper than kMaxDepth is an error, so hostile input cannot exhaust the stack.
ParseResult Parse(std::string_view text);
Node ParseOrThrow(std::string_view text);
inline constexpr int kMaxDepth = 512;

struct WriteOptions {
  bool pretty = false;  // two-space indent, one member per line
};
// Writes strict JSON: control characters, quotes and backslashes escaped, other UTF-8 as is,
// an empty node as null, reals in the shortest form that reads back the same (NaN and infinities,
// which JSON cannot hold, as null).
std::string Write(const Node& node, WriteOptions options = {});
std::string Write(const Value& value, WriteOptions options = {});

// Builders. NewInt picks Int32 or Int64 by range.
Node NewObject();
Node NewArray();
Node NewText(std::string text);
Node NewInt(std::int64_t number);
Node NewReal(double number);
Node NewBool(bool flag);

// A copy that shares nothing with the original. An empty node copies to an empty node.
Node DeepCopy(const Node& node);
// Same kinds and same contents (object members compared in order); empty equals empty.
bool Equal(const Node& a, const Node& b);

// Objects with at least this many members get a hash index, built on the first look-up.
inline constexpr std::size_t kIndexThreshold = 24;

struct Member {
  std::string key;
  Node value;  // empty when the member is a JSON null
};

namespace detail {
// An object's members in the order received, with a key index for large objects.
struct ObjectData {
  std::vector<Member> members;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;
  // Key to position; built on the first look-up of a large object, dropped when positions
  // shift. Held by pointer so that every value stays small.
  mutable std::unique_ptr<Index> index;
  std::optional<std::size_t> Find(std::string_view key) const;
};
}  // namespace detail

class Value {
 public:
  using Object = std::vector<Member>;
  using Array = std::vector<Node>;

  explicit Value(Kind kind);  // an empty object/array/text, zero, false
  explicit Value(std::string text) : data_(std::move(text)) {}
  // Without this a string literal would pick the bool constructor.
  explicit Value(const char* text) : data_(std::string(text)) {}
  explicit Value(std::int64_t number);
  explicit Value(double number) : data_(number) {}
  explicit Value(bool flag) : data_(flag) {}
  // Shallow copies would silently share children; use DeepCopy.
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  Kind GetKind() const { return static_cast<Kind>(data_.index()); }
  bool IsObject() const { return GetKind() == Kind::Object; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsInt32() const { return GetKind() == Kind::Int32; }
  bool IsInt64() const { return GetKind() == Kind::Int64; }
  bool IsInteger() const { return IsInt32() || IsInt64(); }
  bool IsReal() const { return GetKind() == Kind::Real; }
  bool IsNumber() const { return IsInteger() || IsReal(); }
  bool IsBool() const { return GetKind() == Kind::Bool; }

  // Scalar reads; each raises TypeError on another kind. AsInt64 takes both integer kinds,
  // AsReal every number.
  const std::string& AsText() const;
  std::int32_t AsInt32() const;
  std::int64_t AsInt64() const;
  double AsReal() const;
  bool AsBool() const;

  // Scalar edits in place; the kind changes to the written one (SetInt picks by range).
  void SetText(std::string text);
  void SetInt(std::int64_t number);
  void SetReal(double number);
  void SetBool(bool flag);

  // Members of an object or elements of an array; TypeError on a scalar.
  std::size_t Count() const;

  // Object access (TypeError when this is not an object).
  bool Contains(std::string_view key) const;  // true also for a JSON null
  Node Get(std::string_view key) const;       // empty when missing or null
  Node operator[](std::string_view key) const { return Get(key); }
  std::vector<std::string> Keys() const;       // in the order received
  void Set(std::string_view key, Node value);  // replaces in place or appends
  bool Remove(std::string_view key);
  const Object& Members() const;

  // Array access (TypeError when this is not an array; std::out_of_range past the end).
  Node At(std::size_t index) const;
  Node operator[](std::size_t index) const { return At(index); }
  void Append(Node value);
  void SetAt(std::size_t index, Node value);
  void Insert(std::size_t index, Node value);
  void RemoveAt(std::size_t index);
  const Array& Elements() const;

  // Drops every member or element; the kind stays.
  void Clear();

 private:
  friend class Reader;
  using ObjectData = detail::ObjectData;
  ObjectData& ObjectRef(const char* what);
  const ObjectData& ObjectRef(const char* what) const;
  Array& ArrayRef(const char* what);
  const Array& ArrayRef(const char* what) const;
  [[noreturn]] void Fail(const char* what, const char* wanted) const;

  // Order matches Kind.
  std::variant<ObjectData, Array, std::string, std::int32_t, std::int64_t, double, bool> data_;
};

}  // namespace engine::json
