#include "server/request/posts/obj_post_base.h"

namespace repositories::ServerConexion::request::posts {
namespace detail {
namespace {

std::string RemoveAll(std::string_view name, std::string_view part) {
  std::string out(name);
  for (size_t at = out.find(part); at != std::string::npos; at = out.find(part))
    out.erase(at, part.size());
  return out;
}

const CollectedField* FindField(const std::vector<CollectedField>& fields, std::string_view name) {
  for (const CollectedField& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::string ValueText(const CollectedField& f, std::string_view bodyName) {
  switch (f.kind) {
    case CollectedField::Kind::Text:
      return *static_cast<const std::string*>(f.ptr);
    case CollectedField::Kind::Secret:
      return static_cast<const core::SecretText*>(f.ptr)->Reveal();
    case CollectedField::Kind::Int:
      return std::to_string(*static_cast<const std::int32_t*>(f.ptr));
    case CollectedField::Kind::OptionalInt: {
      const auto& value = *static_cast<const std::optional<std::int32_t>*>(f.ptr);
      return value ? std::to_string(*value) : std::string();
    }
    case CollectedField::Kind::List:
    case CollectedField::Kind::Other:
      break;
  }
  throw PostDefinitionError(std::string(bodyName) + ": field " + std::string(f.name) +
                            " cannot be a form value");
}

const std::string& KeyText(const CollectedField& f, std::string_view bodyName) {
  if (f.kind != CollectedField::Kind::Text) {
    throw PostDefinitionError(std::string(bodyName) + ": key field " + std::string(f.name) +
                              " is not a text");
  }
  return *static_cast<const std::string*>(f.ptr);
}

}  // namespace

// Key and value entries: a field named with "Field" holds the key, the one named without
// holds the value.
void FillFields(engine::net::Form& form, const std::vector<CollectedField>& fields,
                std::string_view bodyName) {
  for (const CollectedField& f : fields) {
    if (f.name.find("Field") == std::string_view::npos) continue;
    const std::string valueName = RemoveAll(f.name, "Field");
    const CollectedField* value = FindField(fields, valueName);
    if (value == nullptr) {
      throw PostDefinitionError(std::string(bodyName) + ": key field " + std::string(f.name) +
                                " has no " + valueName);
    }
    form.Add(KeyText(f, bodyName), ValueText(*value, bodyName));
  }
}

// The list named by an "Array" field without its "Array"; an absent list is an empty one.
const std::vector<ObjPostList>& GetListFromProps(const std::vector<CollectedField>& fields,
                                                 const CollectedField& arrayField) {
  static const std::vector<ObjPostList> kEmpty;
  const CollectedField* list = FindField(fields, RemoveAll(arrayField.name, "Array"));
  if (list == nullptr || list->kind != CollectedField::Kind::List) return kEmpty;
  return *static_cast<const std::vector<ObjPostList>*>(list->ptr);
}

// One entry per member: key[position][member].
void SetArrayToForm(engine::net::Form& form, const std::string& listKey,
                    const std::vector<ObjPostList>& list) {
  for (const ObjPostList& element : list) {
    form.Add(listKey + "[" + std::to_string(element.ArrayPosition) + "][" + element.Key + "]",
             element.Value);
  }
}

void FillArray(engine::net::Form& form, const std::vector<CollectedField>& fields,
               std::string_view bodyName) {
  for (const CollectedField& f : fields) {
    if (f.name.find("Array") == std::string_view::npos) continue;
    SetArrayToForm(form, KeyText(f, bodyName), GetListFromProps(fields, f));
  }
}

engine::net::Form BuildForm(const std::vector<CollectedField>& fields, std::string_view bodyName) {
  engine::net::Form form;
  FillFields(form, fields, bodyName);
  FillArray(form, fields, bodyName);
  return form;
}

}  // namespace detail

}  // namespace repositories::ServerConexion::request::posts
