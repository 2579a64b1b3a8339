#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/core/text.h"
#include "engine/json/json.h"
#include "engine/scene/object.h"

// Object templates: data files under resources/ (one JSON file per template) instantiated into
// object trees.
//
//   {
//     "name": "PlayerRow",                        // the clone's name; default: the file name
//     "active": true, "tag": "lan-name",
//     "transform": {"position": [0, 10, 0], "scale": [1, 1, 1], "rotation": 0},
//     "components": [
//       {"type": "Views.team.ObjViewPlayerRow", "enabled": true,
//        "fields": {"Title": {"ref": "Panel/Title"},          // element inside this template
//                   "Row": {"template": "prefabs/Row"},       // another template by path
//                   "Popup": {"registry": "GeneralPopUp"},    // a template by registry name
//                   "Icon": "sprites/icons#star",             // a sprite, "sheet#name"
//                   "Count": 3, "Labels": ["a", "b"], "Limits": {"Min": 1}}}
//     ],
//     "children": [ { "name": "Panel", "children": [ { "name": "Title" } ] } ]
//   }
//
// Component types come from the behaviour type registry; their fields from ENGINE_FIELDS. Field
// values are set before any hook runs; then the clone gets every OnCreate, then every OnEnable
// (pre-order), inside Instantiate. Whatever does not resolve (unknown type or field, a value of
// the wrong kind, a missing element or template) is logged as an error naming the template's path
// and the element, and left unset.
namespace engine {

class Template;
using TemplateRef = std::shared_ptr<const Template>;

// A sprite in a sheet under "sprites/": "sprites/icons#star".
struct SpriteRef {
  std::string sheet;
  std::string name;
  bool operator==(const SpriteRef&) const = default;
  static SpriteRef Parse(std::string_view text);
  bool Empty() const { return sheet.empty() && name.empty(); }
};

// A template named by another template's data is read from its file when first used (its name,
// its objects, an instance), not when the naming template is read: start-up reads only what the
// first screens use. A file that turns out not to be a valid template then logs its error and
// instantiates nothing.
class Template {
 public:
  const std::string& Path() const { return path_; }
  const std::string& Name() const {
    Resolve();
    return name_;
  }
  int ObjectCount() const {
    Resolve();
    return static_cast<int>(nodes_.size());
  }

 private:
  friend class Templates;
  void Resolve() const {
    if (pending_) ReadPending();
  }
  void ReadPending() const;
  struct Component {
    std::string type;
    bool enabled = true;
    json::Node fields;
  };
  struct Node {
    std::string name;
    std::string tag;
    bool active = true;
    Transform transform;
    std::vector<Component> components;
    int parent = -1;  // nodes are in pre-order
    json::Node data;  // the object's own entry, for extra readers
  };
  std::string path_;
  // Filled once, on first use when the template was named before it was read.
  mutable std::string name_;
  mutable std::vector<Node> nodes_;
  mutable bool pending_ = false;
};

// How custom field types (colours, ...) are read from template data: return true when handled.
struct TemplateFieldContext;
using TemplateFieldReader =
    std::function<bool(const FieldRef& field, const json::Node& value, TemplateFieldContext& ctx)>;
// Extra per-object data (for example rect values): called for each created object.
using TemplateObjectReader =
    std::function<void(Object& object, const json::Value& entry, TemplateFieldContext& ctx)>;

struct TemplateFieldContext {
  const Template* source = nullptr;
  Object* root = nullptr;  // the clone
  std::string element;     // the object or field being read, for messages
  void Error(std::string_view message) const;
};

class Templates {
 public:
  // Loads "path" (resources/path.json) once; later calls return the cached template. Null (and
  // an error in the log) when missing or not valid.
  static TemplateRef Load(std::string_view path);
  // The template at "path" as another template's data names it: cached like Load, but read on
  // first use. Null (and an error in the log) when the path is refused or there is no such file.
  static TemplateRef Named(std::string_view path);
  // Reads a template from text, under the given path for messages; not cached.
  static TemplateRef FromText(std::string path, std::string_view text);
  static Object* Instantiate(const TemplateRef& source, Object* parent = nullptr);
  static Object* Instantiate(std::string_view path, Object* parent = nullptr);

  // Templates by registry name, looked up ignoring case; grows at run time.
  static void Register(std::string name, TemplateRef source);
  static TemplateRef Find(std::string_view name);

  static void AddFieldReader(TemplateFieldReader reader);
  static void AddObjectReader(TemplateObjectReader reader);

 private:
  friend class Template;
  // Reads `text` into a template that holds only its path; false (logged) when it is no template.
  static bool Fill(const Template& t, std::string_view text);
};

// The first template of the list whose name equals `name` ignoring case.
TemplateRef FindTemplate(const std::vector<TemplateRef>& list, std::string_view name);

// Binds a holder's reference fields (Object*, Handle<Object>, behaviour pointers and handles)
// that are still none to the descendants of its object named like the field. Each one that is
// missing is logged with the template's path and the element's name; returns false then.
bool BindElements(Behaviour& holder);

// The descendant `name` (FindDeepChild) that code expects in a template; logs the template's
// path and the element's name when it is missing.
Object* RequireDeepChild(const Object& root, std::string_view name);

// The template path of the nearest clone root at or above the object ("" when none).
std::string TemplatePathOf(const Object& object);

namespace detail {
void ClearTemplateCache();
}

}  // namespace engine
