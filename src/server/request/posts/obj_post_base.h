#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/net/url.h"

// Request bodies. A body lists its public fields once and the form follows from their names:
//
//   struct ObjPostBuyAlarms : ObjPostBase {
//     std::string ChallengeAlarmConfigIdField = "challengeAlarmConfigId";  // the form key
//     std::int32_t ChallengeAlarmConfigId = 0;                             // its value
//     HOOPREIGN_POST_FIELDS(ObjPostBase, ChallengeAlarmConfigIdField, ChallengeAlarmConfigId)
//   };
//
// A field whose name contains "Field" holds a form key; the field of the same name with every
// "Field" removed holds its value (text, int, or optional int sent empty when unset). A field
// whose name contains "Array" holds a list key; the field named without "Array" holds a list of
// ObjPostList, each sent as key[position][member]. Own fields come first, then the base's; key
// entries before list entries. Equal bodies give equal bytes. Secrets are core::SecretText:
// sent in the clear, printed masked.
namespace repositories::ServerConexion::request::posts {

// One member of one element of a list entry.
struct ObjPostList : core::ObjBase {
  std::int32_t ArrayPosition = 0;
  std::string Key;
  std::string Value;

  ObjPostList() = default;
  ObjPostList(std::int32_t position, std::string key, std::string value)
      : ArrayPosition(position), Key(std::move(key)), Value(std::move(value)) {}
  OBJ_FIELDS(core::ObjBase, ArrayPosition, Key, Value)
};

// Raised for a body whose definition breaks the naming convention (a key without its value).
class PostDefinitionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {

struct CollectedField {
  enum class Kind { Text, Secret, Int, OptionalInt, List, Other };
  std::string_view name;
  Kind kind = Kind::Other;
  const void* ptr = nullptr;
};

template <class F>
CollectedField Collect(std::string_view name, const F& field) {
  using T = std::remove_cvref_t<F>;
  CollectedField c{name, CollectedField::Kind::Other, &field};
  if constexpr (std::is_same_v<T, std::string>) {
    c.kind = CollectedField::Kind::Text;
  } else if constexpr (std::is_same_v<T, core::SecretText>) {
    c.kind = CollectedField::Kind::Secret;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    c.kind = CollectedField::Kind::Int;
  } else if constexpr (std::is_same_v<T, std::optional<std::int32_t>>) {
    c.kind = CollectedField::Kind::OptionalInt;
  } else if constexpr (std::is_same_v<T, std::vector<ObjPostList>>) {
    c.kind = CollectedField::Kind::List;
  }
  return c;
}

engine::net::Form BuildForm(const std::vector<CollectedField>& fields, std::string_view bodyName);

}  // namespace detail

class ObjPostBase : public core::ObjBase {
 public:
  // The URL-encoded form of this body.
  virtual engine::net::Form GetWwwForm() const = 0;

  // The form of any object that follows the field convention.
  template <class T>
  static engine::net::Form PropsToObject(const T& object) {
    std::vector<detail::CollectedField> fields;
    object.VisitFields([&](std::string_view name, const auto& field) {
      fields.push_back(detail::Collect(name, field));
    });
    return detail::BuildForm(fields, typeid(T).name());
  }
};

// A body's field list, its listing (secrets masked) and its form, in one declaration.
#define HOOPREIGN_POST_FIELDS(Base, ...)          \
  OBJ_FIELDS(Base, __VA_ARGS__)                   \
  engine::net::Form GetWwwForm() const override { \
    return PropsToObject(*this);                  \
  }

}  // namespace repositories::ServerConexion::request::posts
