/*
 * Implements an in-memory JSON tree in which each Value holds one kind of data in a variant and
 * containers hold their children as shared Nodes, a null Node standing for JSON null. Typed access
 * checks the kind first, and a mismatch goes through Fail, which throws TypeError. Objects keep
 * their members in insertion order, with an optional index from key to position that Find builds
 * and that Set, Remove and Clear must keep in step. The free functions at the end build, copy and
 * compare trees through the public methods.
 */
#include <cmath>
#include <limits>
#include <string>

#include "engine/json/json.h"

namespace engine::json {
namespace {

// Both bounds are inclusive: 2147483647 fits, 2147483648 does not.
bool FitsInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() &&
         n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Object:
      return "object";
    case Kind::Array:
      return "array";
    case Kind::Text:
      return "text";
    case Kind::Int32:
      return "int32";
    case Kind::Int64:
      return "int64";
    case Kind::Real:
      return "real";
    case Kind::Bool:
      return "bool";
  }
  return "?";
}

std::string ParseError::ToString() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// The base class is initialised before error_, so the message is built while the error is still
// intact and only then is it moved.
ParseException::ParseException(ParseError error)
    : std::runtime_error("JSON parse error at " + error.ToString()), error_(std::move(error)) {}

Node ParseOrThrow(std::string_view text) {
  ParseResult result = Parse(text);
  if (result.error) throw ParseException(std::move(*result.error));
  return std::move(result.value);
}

// Gives the new value an empty or zero payload. The emplaced type is what fixes the kind, so each
// case must name its type exactly.
Value::Value(Kind kind) {
  switch (kind) {
    case Kind::Object:
      data_.emplace<ObjectData>();
      break;
    case Kind::Array:
      data_.emplace<Array>();
      break;
    case Kind::Text:
      data_.emplace<std::string>();
      break;
    case Kind::Int32:
      data_.emplace<std::int32_t>(0);
      break;
    case Kind::Int64:
      data_.emplace<std::int64_t>(0);
      break;
    case Kind::Real:
      data_.emplace<double>(0.0);
      break;
    case Kind::Bool:
      data_.emplace<bool>(false);
      break;
  }
}

Value::Value(std::int64_t number) {
  SetInt(number);
}

// Builds messages such as "JSON read: expected text, found int32". It throws on every call, which
// is why callers go straight on to std::get, or end without a return.
void Value::Fail(const char* what, const char* wanted) const {
  throw TypeError(std::string("JSON ") + what + ": expected " + wanted + ", found " +
                  KindName(GetKind()));
}

const std::string& Value::AsText() const {
  if (!IsText()) Fail("read", "text");
  return std::get<std::string>(data_);
}

std::int32_t Value::AsInt32() const {
  if (!IsInt32()) Fail("read", "int32");
  return std::get<std::int32_t>(data_);
}

// Accepts both integer widths, widening an Int32. AsInt32 is strict and throws for an Int64 rather
// than narrowing it.
std::int64_t Value::AsInt64() const {
  if (IsInt32()) return std::get<std::int32_t>(data_);
  if (!IsInt64()) Fail("read", "integer");
  return std::get<std::int64_t>(data_);
}

// Integers convert too, but beyond 2^53 in magnitude a double cannot hold every one, so the result
// may be rounded.
double Value::AsReal() const {
  if (IsReal()) return std::get<double>(data_);
  if (IsInteger()) return static_cast<double>(AsInt64());
  Fail("read", "number");
}

bool Value::AsBool() const {
  if (!IsBool()) Fail("read", "bool");
  return std::get<bool>(data_);
}

void Value::SetText(std::string text) {
  data_ = std::move(text);
}
// The number decides the kind: 5 is stored as Int32, 3000000000 as Int64. Setting a new number can
// therefore change what GetKind reports.
void Value::SetInt(std::int64_t number) {
  if (FitsInt32(number)) {
    data_ = static_cast<std::int32_t>(number);
  } else {
    data_ = number;
  }
}
void Value::SetReal(double number) {
  data_ = number;
}
void Value::SetBool(bool flag) {
  data_ = flag;
}

Value::ObjectData& Value::ObjectRef(const char* what) {
  if (!IsObject()) Fail(what, "object");
  return std::get<ObjectData>(data_);
}
const Value::ObjectData& Value::ObjectRef(const char* what) const {
  if (!IsObject()) Fail(what, "object");
  return std::get<ObjectData>(data_);
}
Value::Array& Value::ArrayRef(const char* what) {
  if (!IsArray()) Fail(what, "array");
  return std::get<Array>(data_);
}
const Value::Array& Value::ArrayRef(const char* what) const {
  if (!IsArray()) Fail(what, "array");
  return std::get<Array>(data_);
}

// Returns the position in members, not the value. Small objects are scanned; from kIndexThreshold
// members on, the first lookup builds the index and later ones reuse it, so even a const lookup
// can change the object's internal state.
std::optional<std::size_t> detail::ObjectData::Find(std::string_view key) const {
  if (members.size() < kIndexThreshold) {
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i].key == key) return i;
    }
    return std::nullopt;
  }
  if (!index) {
    index = std::make_unique<Index>();
    index->reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) index->emplace(members[i].key, i);
  }
  auto it = index->find(key);
  if (it == index->end()) return std::nullopt;
  return it->second;
}

std::size_t Value::Count() const {
  if (IsObject()) return std::get<ObjectData>(data_).members.size();
  if (IsArray()) return std::get<Array>(data_).size();
  Fail("count", "object or array");
}

bool Value::Contains(std::string_view key) const {
  return ObjectRef("look-up").Find(key).has_value();
}

// Returns null both for a missing key and for a key whose stored value is null; Contains tells the
// two apart.
Node Value::Get(std::string_view key) const {
  const ObjectData& object = ObjectRef("look-up");
  auto at = object.Find(key);
  return at ? object.members[*at].value : nullptr;
}

std::vector<std::string> Value::Keys() const {
  const ObjectData& object = ObjectRef("keys");
  std::vector<std::string> keys;
  keys.reserve(object.members.size());
  for (const Member& m : object.members) keys.push_back(m.key);
  return keys;
}

// Replacing an existing key keeps its place in the order, and a new key goes to the end. Looking
// the key up first is what keeps keys unique.
void Value::Set(std::string_view key, Node value) {
  ObjectData& object = ObjectRef("set");
  if (auto at = object.Find(key)) {
    object.members[*at].value = std::move(value);
    return;
  }
  object.members.push_back(Member{std::string(key), std::move(value)});
  // Appending moves no earlier position, so an existing index needs just this one entry. Without
  // it, Find would miss the new key.
  if (object.index) object.index->emplace(object.members.back().key, object.members.size() - 1);
}

bool Value::Remove(std::string_view key) {
  ObjectData& object = ObjectRef("remove");
  auto at = object.Find(key);
  if (!at) return false;
  object.members.erase(object.members.begin() + static_cast<std::ptrdiff_t>(*at));
  // Erasing shifts every later member down by one: after removing position 1 of 3, the member at 2
  // sits at 1. The indexed positions are then stale, so the index is dropped, and Find rebuilds it
  // if the object is still large enough.
  object.index.reset();
  return true;
}

const Value::Object& Value::Members() const {
  return ObjectRef("members").members;
}

Node Value::At(std::size_t index) const {
  const Array& array = ArrayRef("index");
  if (index >= array.size()) throw std::out_of_range("JSON array index " + std::to_string(index));
  return array[index];
}

void Value::Append(Node value) {
  ArrayRef("append").push_back(std::move(value));
}

void Value::SetAt(std::size_t index, Node value) {
  Array& array = ArrayRef("set");
  if (index >= array.size()) throw std::out_of_range("JSON array index " + std::to_string(index));
  array[index] = std::move(value);
}

void Value::Insert(std::size_t index, Node value) {
  Array& array = ArrayRef("insert");
  // An index equal to the size is allowed here, unlike in SetAt and RemoveAt, and appends.
  if (index > array.size()) throw std::out_of_range("JSON array index " + std::to_string(index));
  array.insert(array.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void Value::RemoveAt(std::size_t index) {
  Array& array = ArrayRef("remove");
  if (index >= array.size()) throw std::out_of_range("JSON array index " + std::to_string(index));
  array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
}

const Value::Array& Value::Elements() const {
  return ArrayRef("elements");
}

// Empties the container but keeps its kind. The index goes with the members, since its positions
// would point past the end. Scalars throw through ArrayRef.
void Value::Clear() {
  if (IsObject()) {
    ObjectData& object = std::get<ObjectData>(data_);
    object.members.clear();
    object.index.reset();
  } else {
    ArrayRef("clear").clear();
  }
}

Node NewObject() {
  return std::make_shared<Value>(Kind::Object);
}
Node NewArray() {
  return std::make_shared<Value>(Kind::Array);
}
Node NewText(std::string text) {
  return std::make_shared<Value>(std::move(text));
}
Node NewInt(std::int64_t number) {
  return std::make_shared<Value>(number);
}
Node NewReal(double number) {
  return std::make_shared<Value>(number);
}
Node NewBool(bool flag) {
  return std::make_shared<Value>(flag);
}

// Copies recursively, so the tree must contain no cycle. A node reachable by two paths becomes two
// separate copies, and null stays null.
Node DeepCopy(const Node& node) {
  if (!node) return nullptr;
  switch (node->GetKind()) {
    case Kind::Object: {
      Node copy = NewObject();
      for (const Member& m : node->Members()) copy->Set(m.key, DeepCopy(m.value));
      return copy;
    }
    case Kind::Array: {
      Node copy = NewArray();
      for (const Node& e : node->Elements()) copy->Append(DeepCopy(e));
      return copy;
    }
    case Kind::Text:
      return NewText(node->AsText());
    case Kind::Int32:
    case Kind::Int64:
      // AsInt64 reads either width, and NewInt picks the kind again from the number.
      return NewInt(node->AsInt64());
    case Kind::Real:
      return NewReal(node->AsReal());
    case Kind::Bool:
      return NewBool(node->AsBool());
  }
  return nullptr;
}

// Null equals only null. Kinds must match, so the integer 1 differs from the real 1.0.
bool Equal(const Node& a, const Node& b) {
  if (!a || !b) return !a && !b;
  // The same node is equal to itself without a walk, even if it holds a NaN, which would fail the
  // comparison of reals below.
  if (a == b) return true;
  if (a->GetKind() != b->GetKind()) return false;
  switch (a->GetKind()) {
    case Kind::Object: {
      const auto& ma = a->Members();
      const auto& mb = b->Members();
      if (ma.size() != mb.size()) return false;
      // Members are compared position by position, so order counts: {"a":1,"b":2} differs from
      // {"b":2,"a":1}.
      for (std::size_t i = 0; i < ma.size(); ++i) {
        if (ma[i].key != mb[i].key || !Equal(ma[i].value, mb[i].value)) return false;
      }
      return true;
    }
    case Kind::Array: {
      const auto& ea = a->Elements();
      const auto& eb = b->Elements();
      if (ea.size() != eb.size()) return false;
      for (std::size_t i = 0; i < ea.size(); ++i) {
        if (!Equal(ea[i], eb[i])) return false;
      }
      return true;
    }
    case Kind::Text:
      return a->AsText() == b->AsText();
    case Kind::Int32:
    case Kind::Int64:
      return a->AsInt64() == b->AsInt64();
    case Kind::Real:
      return a->AsReal() == b->AsReal();
    case Kind::Bool:
      return a->AsBool() == b->AsBool();
  }
  return false;
}

}  // namespace engine::json
