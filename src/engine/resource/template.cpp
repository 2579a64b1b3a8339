/*
 * Parses JSON object trees into templates, caches them by path and builds live objects from them.
 * Named hands out a template whose file is read only once it is resolved, while Load reads it
 * straight away; both share one cache. Parsing flattens the tree into a list with parents before
 * children. Instantiate walks that list to create the objects and their components, then sets
 * fields, then runs the object readers and finally the pending hooks. A wrong field value is
 * logged and does not stop the rest from being built.
 */
#include "engine/resource/template.h"

#include <cctype>
#include <exception>
#include <map>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/resources.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// State shared by the functions here. The registered names sit in a plain list because they are
// searched ignoring case, which the ordered cache cannot do.
struct Store {
  std::map<std::string, TemplateRef, std::less<>> cache;  // by path
  std::vector<std::pair<std::string, TemplateRef>> named;
  std::vector<TemplateFieldReader> fieldReaders;
  std::vector<TemplateObjectReader> objectReaders;
};

// Built on first use, so code that registers during static initialisation finds it ready.
Store& S() {
  static Store s;
  return s;
}

// The count must match exactly and is checked before anything is written. A non-number further on
// leaves earlier values in out, so callers read into a temporary and copy only on success.
bool ReadVec(const json::Node& v, float* out, int n) {
  if (!v || !v->IsArray() || static_cast<int>(v->Count()) != n) return false;
  for (int i = 0; i < n; ++i) {
    const json::Node e = v->At(static_cast<size_t>(i));
    if (!e || !e->IsNumber()) return false;
    out[i] = static_cast<float>(e->AsReal());
  }
  return true;
}

std::string LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const char* KindOf(const json::Node& v) {
  return v ? json::KindName(v->GetKind()) : "null";
}

// Declared ahead because JsonFields and ReadValue call each other for nested records.
bool ReadValue(const FieldRef& f, const json::Node& v, TemplateFieldContext& ctx);

// Sets the listed fields of one record or behaviour from a JSON object.
class JsonFields : public FieldVisitor {
 public:
  // Keeps references to the data and the context, so both must outlive the visitor. There is one
  // seen flag per JSON member.
  JsonFields(const json::Value& data, TemplateFieldContext& ctx)
      : data_(data), ctx_(ctx), seen_(data.Members().size(), false) {}
  // Called for every field of the type, most of them not in the data: once every member is
  // read the rest are skipped, and nothing is allocated per field.
  void Visit(std::string_view name, const FieldRef& field) override {
    if (read_ == seen_.size()) return;
    const auto& members = data_.Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i].key != name) continue;
      // A member is counted once even if the type visits the same name twice; otherwise the early
      // exit above could come before other members were read.
      if (!seen_[i]) ++read_;
      seen_[i] = true;
      // The element name grows while a value is read, so messages show the full path to it, and is
      // then cut back to its old length.
      const std::size_t outer = ctx_.element.size();
      ctx_.element.append(".").append(name);
      ReadValue(field, members[i].value, ctx_);
      ctx_.element.resize(outer);
      return;
    }
  }
  // Call this only after the type has visited its fields, as members not yet visited would count
  // as unknown. It logs and fails nothing.
  void ReportUnknown() const {
    const auto& members = data_.Members();
    for (std::size_t i = 0; i < members.size(); ++i)
      if (!seen_[i]) ctx_.Error("no field \"" + members[i].key + "\" in " + ctx_.element);
  }

 private:
  const json::Value& data_;
  TemplateFieldContext& ctx_;
  std::vector<bool> seen_;
  std::size_t read_ = 0;
};

// Paths start at the template's root, not at the object that holds the field. An empty path or "."
// means the root itself.
Object* ResolvePath(TemplateFieldContext& ctx, std::string_view path) {
  if (path.empty() || path == ".") return ctx.root;
  Object* o = ctx.root->Find(path);
  if (o == nullptr) ctx.Error("element \"" + std::string(path) + "\" not found for " + ctx.element);
  return o;
}

// The path of an object reference: "a/b" or {"ref": "a/b"}.
bool RefPath(const json::Node& v, std::string& out) {
  // The node must not be null; ReadValue has dealt with that case before calling.
  if (v->IsText()) {
    out = v->AsText();
    return true;
  }
  if (v->IsObject()) {
    const json::Node r = v->Get("ref");
    if (r && r->IsText()) {
      out = r->AsText();
      return true;
    }
  }
  return false;
}

// Converts one JSON value to the field's type. Registered readers are asked first, in the order
// they were added and even for null, so they can take over types handled below. False means that
// an error was logged for this value or for an element of its list.
bool ReadValue(const FieldRef& f, const json::Node& v, TemplateFieldContext& ctx) {
  for (const auto& reader : S().fieldReaders) {
    if (reader(f, v, ctx)) return true;
  }
  auto wrong = [&](const char* wanted) {
    ctx.Error(std::string("wrong value for ") + ctx.element + ": " + wanted + " expected, got " +
              KindOf(v));
    return false;
  };
  if (!v) return true;  // null leaves the default
  if (auto* s = f.As<std::string>()) {
    if (!v->IsText()) return wrong("text");
    *s = v->AsText();
    return true;
  }
  if (auto* b = f.As<bool>()) {
    if (!v->IsBool()) return wrong("bool");
    *b = v->AsBool();
    return true;
  }
  // Integer fields are written through their own setter, which spares this code a branch for each
  // integer type.
  if (f.setInt) {
    if (!v->IsInteger()) return wrong("integer");
    f.setInt(f.ptr, v->AsInt64());
    return true;
  }
  if (auto* d = f.As<double>()) {
    if (!v->IsNumber()) return wrong("number");
    *d = v->AsReal();
    return true;
  }
  if (auto* fl = f.As<float>()) {
    if (!v->IsNumber()) return wrong("number");
    *fl = static_cast<float>(v->AsReal());
    return true;
  }
  if (auto* v2 = f.As<Vec2>()) {
    float xy[2];
    if (!ReadVec(v, xy, 2)) return wrong("[x, y]");
    *v2 = {xy[0], xy[1]};
    return true;
  }
  if (auto* v3 = f.As<Vec3>()) {
    float xyz[3];
    if (!ReadVec(v, xyz, 3)) return wrong("[x, y, z]");
    *v3 = {xyz[0], xyz[1], xyz[2]};
    return true;
  }
  if (auto* sprite = f.As<SpriteRef>()) {
    json::Node text = v->IsObject() ? v->Get("sprite") : v;
    if (!text || !text->IsText()) return wrong("\"sheet#name\"");
    *sprite = SpriteRef::Parse(text->AsText());
    return true;
  }
  if (auto* t = f.As<TemplateRef>()) {
    if (!v->IsObject()) return wrong("{\"template\": path} or {\"registry\": name}");
    // "template" wins when both keys are given. Named only checks that the file exists, so setting
    // this field does not read the other template. When the lookup fails the field is left null.
    if (json::Node path = v->Get("template"); path && path->IsText()) {
      *t = Templates::Named(path->AsText());
      if (!*t) ctx.Error("template \"" + path->AsText() + "\" not found for " + ctx.element);
      return static_cast<bool>(*t);
    }
    if (json::Node name = v->Get("registry"); name && name->IsText()) {
      *t = Templates::Find(name->AsText());
      if (!*t)
        ctx.Error("registry template \"" + name->AsText() + "\" not found for " + ctx.element);
      return static_cast<bool>(*t);
    }
    return wrong("{\"template\": path} or {\"registry\": name}");
  }
  const bool objectField = f.As<Object*>() != nullptr || f.As<Handle<Object>>() != nullptr;
  if (objectField || f.setBehaviour) {
    std::string path;
    if (!RefPath(v, path)) return wrong("{\"ref\": path}");
    Object* target = ResolvePath(ctx, path);
    if (target == nullptr) return false;
    if (auto* p = f.As<Object*>()) {
      *p = target;
      return true;
    }
    if (auto* h = f.As<Handle<Object>>()) {
      *h = Handle<Object>(target);
      return true;
    }
    // The setter reports whether the behaviour fitted, so the first fitting one on the element is
    // taken.
    for (int i = 0; i < target->BehaviourCount(); ++i) {
      if (f.setBehaviour(f.ptr, target->GetBehaviourAt(i))) return true;
    }
    ctx.Error("element \"" + path + "\" has no behaviour of the type of " + ctx.element);
    return false;
  }
  if (f.appendElement) {
    if (!v->IsArray()) return wrong("array");
    // The data replaces the field's default elements instead of adding to them.
    f.clearList(f.ptr);
    bool ok = true;
    const std::string outer = ctx.element;
    for (size_t i = 0; i < v->Count(); ++i) {
      ctx.element = outer + "[" + std::to_string(i) + "]";
      // ReadValue stands before the old result so that later elements are still read after a
      // failure. A failed element keeps its slot, so indexes match the JSON. Each new element is
      // filled before the next is appended, as growing the list may move it.
      ok = ReadValue(f.appendElement(f.ptr), v->At(i), ctx) && ok;
    }
    ctx.element = outer;
    return ok;
  }
  if (f.visitNested) {
    if (!v->IsObject()) return wrong("object");
    JsonFields nested(*v, ctx);
    f.visitNested(f.ptr, nested);
    // Unknown names in a nested record are logged, yet the record still counts as read.
    nested.ReportUnknown();
    return true;
  }
  ctx.Error("field " + ctx.element + " has a type templates cannot set");
  return false;
}

// Keys that are absent or wrong leave that part of the transform as it was.
void ReadTransform(const json::Node& t, Transform& out, TemplateFieldContext& ctx) {
  if (!t) return;
  if (!t->IsObject()) {
    ctx.Error("transform of " + ctx.element + " is not an object");
    return;
  }
  // [x, y] or [x, y, z]; a missing z keeps the current one.
  auto vec = [&](const char* key, Watched<Vec3>& into) {
    json::Node p = t->Get(key);
    if (!p) return;
    float v[3] = {0, 0, into->z};
    // The three-number form is tried first. Given [1, 2] it fails on the count without touching v,
    // so the current z is still there when the two-number form fills x and y.
    if (ReadVec(p, v, 3) || ReadVec(p, v, 2)) {
      into = {v[0], v[1], v[2]};
    } else {
      ctx.Error(std::string(key) + " of " + ctx.element + " is not [x, y] or [x, y, z]");
    }
  };
  vec("position", out.localPosition);
  vec("scale", out.localScale);
  if (json::Node r = t->Get("rotation")) {
    if (r->IsNumber()) {
      out.localRotationZ = static_cast<float>(r->AsReal());
    } else {
      ctx.Error("rotation of " + ctx.element + " is not a number");
    }
  }
}

// A value of another kind counts as absent, so a numeric name or tag is ignored without a message.
json::Node Text(const json::Value& o, std::string_view key) {
  json::Node v = o.Get(key);
  return v && v->IsText() ? v : nullptr;
}

}  // namespace

void TemplateFieldContext::Error(std::string_view message) const {
  LogError("template " + (source ? source->Path() : std::string("?")) + ": " +
           std::string(message));
}

// Splits at the first "#": "a#b#c" gives sheet "a" and name "b#c". Without one, the whole text is
// the sheet and the name stays empty, as for a folder reference.
SpriteRef SpriteRef::Parse(std::string_view text) {
  const size_t hash = text.find('#');
  if (hash == std::string_view::npos) return {std::string(text), ""};
  return {std::string(text.substr(0, hash)), std::string(text.substr(hash + 1))};
}

// The result is not cached here; Load does that. The path is set before Fill, which uses it in
// messages and to name the root.
TemplateRef Templates::FromText(std::string path, std::string_view text) {
  auto t = std::shared_ptr<Template>(new Template());
  t->path_ = std::move(path);
  if (!Fill(*t, text)) return nullptr;
  return t;
}

// Walks the JSON depth first and appends a node for each object. Returns false when the text is
// not a JSON object; a bad child is logged and left out while its siblings are kept.
bool Templates::Fill(const Template& into, std::string_view text) {
  const Template* t = &into;  // what Fill writes is the mutable contents
  const std::string& path = t->path_;
  json::ParseResult parsed = json::Parse(text);
  if (!parsed.Ok() || !parsed.value || !parsed.value->IsObject()) {
    LogError("template " + path + ": not a JSON object" +
             (parsed.error ? " (" + parsed.error->ToString() + ")" : std::string()));
    return false;
  }
  TemplateFieldContext ctx{t, nullptr, ""};
  bool ok = true;
  auto add = [&](auto&& self, const json::Node& entry, int parent, std::string where) -> void {
    if (!entry || !entry->IsObject()) {
      ctx.Error("object " + where + " is not a JSON object");
      ok = false;
      return;
    }
    Template::Node n;
    n.parent = parent;
    // The raw entry is kept because the object readers are given it at instantiation.
    n.data = entry;
    if (json::Node name = Text(*entry, "name")) n.name = name->AsText();
    if (json::Node tag = Text(*entry, "tag")) n.tag = tag->AsText();
    if (json::Node a = entry->Get("active"); a && a->IsBool()) n.active = a->AsBool();
    // A root without a name takes the last part of the path: "scenesPrefab/home" gives "home".
    if (parent < 0 && n.name.empty()) n.name = LastPart(path);
    where = parent < 0 ? n.name : where + "/" + n.name;
    ctx.element = where;
    ReadTransform(entry->Get("transform"), n.transform, ctx);
    if (json::Node comps = entry->Get("components")) {
      if (!comps->IsArray()) {
        ctx.Error("components of " + where + " is not an array");
      } else {
        for (const json::Node& c : comps->Elements()) {
          json::Node type = c && c->IsObject() ? Text(*c, "type") : nullptr;
          if (!type) {
            ctx.Error("a component of " + where + " has no type");
            continue;
          }
          Template::Component comp;
          comp.type = type->AsText();
          if (json::Node e = c->Get("enabled"); e && e->IsBool()) comp.enabled = e->AsBool();
          comp.fields = c->Get("fields");
          // Only the fields are dropped here; the component itself is still added with its
          // defaults.
          if (comp.fields && !comp.fields->IsObject()) {
            ctx.Error("fields of " + comp.type + " on " + where + " is not an object");
            comp.fields = nullptr;
          }
          n.components.push_back(std::move(comp));
        }
      }
    }
    // Children refer to their parent by index, since the list may move its nodes as it grows. The
    // node has been moved away after the push, so the code below uses the index and "where"
    // instead.
    const int index = static_cast<int>(t->nodes_.size());
    t->nodes_.push_back(std::move(n));
    if (json::Node kids = entry->Get("children")) {
      if (!kids->IsArray()) {
        ctx.Error("children of " + where + " is not an array");
        return;
      }
      for (const json::Node& k : kids->Elements()) self(self, k, index, where);
    }
  };
  add(add, parsed.value, -1, "");
  if (!ok && t->nodes_.empty()) return false;
  t->name_ = t->nodes_.front().name;
  return true;
}

// The pending mark is cleared before reading and stays cleared when the file is missing or bad.
// The node list is then empty, which Load and Instantiate treat as no template.
void Template::ReadPending() const {
  pending_ = false;
  std::optional<std::string> text = Resources::ReadText(path_, ".json");
  if (!text) {
    LogError("template " + path_ + ": not found under " + Resources::Root());
    return;
  }
  if (!Templates::Fill(*this, *text)) nodes_.clear();
}

// Returns a cached template or a pending one. The path and the file's existence are checked now,
// so a wrong name is reported here, while bad contents show up only when the file is read.
TemplateRef Templates::Named(std::string_view path) {
  Store& s = S();
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
  if (!Resources::IsSafePath(path)) {
    LogError("template " + std::string(path) + ": refused resource path");
    return nullptr;
  }
  if (!Resources::Exists(path, ".json")) {
    LogError("template " + std::string(path) + ": not found under " + Resources::Root());
    return nullptr;
  }
  auto t = std::shared_ptr<Template>(new Template());
  t->path_ = std::string(path);
  // Stands in until Fill takes the name from the root node, which may differ from the file's name.
  t->name_ = LastPart(path);
  t->pending_ = true;
  s.cache.emplace(std::string(path), t);
  return t;
}

TemplateRef Templates::Load(std::string_view path) {
  Store& s = S();
  // An entry made by Named may still be pending, so it is resolved first. One whose file gave no
  // nodes stays cached but is returned as null.
  if (auto it = s.cache.find(path); it != s.cache.end()) {
    it->second->Resolve();
    return it->second->nodes_.empty() ? nullptr : it->second;
  }
  if (!Resources::IsSafePath(path)) {
    LogError("template " + std::string(path) + ": refused resource path");
    return nullptr;
  }
  std::optional<std::string> text = Resources::ReadText(path, ".json");
  if (!text) {
    LogError("template " + std::string(path) + ": not found under " + Resources::Root());
    return nullptr;
  }
  TemplateRef t = FromText(std::string(path), *text);
  // Failures are not stored, so a later call tries the file again.
  if (t) s.cache.emplace(std::string(path), t);
  return t;
}

Object* Templates::Instantiate(std::string_view path, Object* parent) {
  return Instantiate(Load(path), parent);
}

// Creates the whole tree under the given parent and returns its root, or null when there is no
// usable template.
Object* Templates::Instantiate(const TemplateRef& source, Object* parent) {
  if (source) source->Resolve();
  if (!source || source->nodes_.empty()) {
    LogError("Instantiate: no template");
    return nullptr;
  }
  World& w = World::Get();
  std::vector<Object*> made;
  made.reserve(source->nodes_.size());
  Object* root = nullptr;
  {
    // The batch spans creation, components and fields; its scope closes before the hooks run, so
    // they find the tree filled in.
    World::Batch batch;
    for (const Template::Node& n : source->nodes_) {
      // Parents come before their children in the list, so made already holds the parent at that
      // index.
      Object* o =
          Object::Create(n.name, n.parent < 0 ? parent : made[static_cast<size_t>(n.parent)]);
      o->SetTag(n.tag);
      o->transform = n.transform;
      if (!n.active) o->SetActive(false);
      made.push_back(o);
    }
    root = made.front();
    // Only the root carries the path; TemplatePathOf finds it from the objects below by walking
    // up.
    root->SetTemplatePath(source->Path());
    TemplateFieldContext ctx{source.get(), root, ""};
    struct Pending {
      Behaviour* behaviour;
      const BehaviourType* type;
      const Template::Component* spec;
      Object* object;
    };
    std::vector<Pending> filled;
    for (size_t i = 0; i < made.size(); ++i) {
      const Template::Node& n = source->nodes_[i];
      for (const Template::Component& c : n.components) {
        const BehaviourType* type = TypeRegistry::Find(c.type);
        // An unknown type costs only that component; the object and its other components are still
        // built.
        if (type == nullptr) {
          ctx.Error("unknown component type \"" + c.type + "\" on " + made[i]->Path());
          continue;
        }
        Behaviour* b = made[i]->AddBehaviour(c.type);
        if (b == nullptr) continue;
        if (!c.enabled) b->SetEnabled(false);
        if (c.fields) filled.push_back({b, type, &c, made[i]});
      }
    }
    // References need the whole tree, so fields are set once every object and component exists.
    for (const Pending& p : filled) {
      ctx.element = p.type->shortName + " on " + p.object->Path();
      if (p.type->visitFields == nullptr) {
        // An empty "fields" object is accepted for a type that lists none.
        if (p.spec->fields->Count() > 0)
          ctx.Error(p.type->fullName + " lists no fields, yet " + ctx.element + " sets some");
        continue;
      }
      JsonFields reader(*p.spec->fields, ctx);
      p.type->visitFields(*p.behaviour, reader);
      reader.ReportUnknown();
    }
    // These run after the fields are set. Objects and nodes were made in step, so one index pairs
    // each object with its JSON.
    if (!S().objectReaders.empty()) {
      for (size_t i = 0; i < made.size(); ++i) {
        ctx.element = made[i]->Path();
        for (const auto& reader : S().objectReaders) reader(*made[i], *source->nodes_[i].data, ctx);
      }
    }
  }
  // The hooks may run code that destroys the new tree, so the root is read back through a handle,
  // and callers must expect null.
  Handle<Object> h(root);
  w.RunPendingHooks({root});
  return h.Get();
}

// A name already registered, ignoring case, gets the new template but keeps its old spelling and
// place.
void Templates::Register(std::string name, TemplateRef source) {
  for (auto& [n, t] : S().named) {
    if (EqualsIgnoreCase(n, name)) {
      t = std::move(source);
      return;
    }
  }
  S().named.emplace_back(std::move(name), std::move(source));
}

TemplateRef Templates::Find(std::string_view name) {
  for (auto& [n, t] : S().named) {
    if (EqualsIgnoreCase(n, name)) return t;
  }
  return nullptr;
}

void Templates::AddFieldReader(TemplateFieldReader reader) {
  S().fieldReaders.push_back(std::move(reader));
}
void Templates::AddObjectReader(TemplateObjectReader reader) {
  S().objectReaders.push_back(std::move(reader));
}

// Null entries are skipped and the first match wins.
TemplateRef FindTemplate(const std::vector<TemplateRef>& list, std::string_view name) {
  for (const TemplateRef& t : list) {
    if (t && EqualsIgnoreCase(t->Name(), name)) return t;
  }
  return nullptr;
}

// The nearest path wins, starting with the object itself, so an object inside a nested instance
// reports the inner template.
std::string TemplatePathOf(const Object& object) {
  for (const Object* o = &object; o != nullptr; o = o->Parent()) {
    if (!o->TemplatePath().empty()) return o->TemplatePath();
  }
  return "";
}

// A missing element is only logged; the caller still receives null and has to handle it.
Object* RequireDeepChild(const Object& root, std::string_view name) {
  Object* found = root.FindDeepChild(name);
  if (found == nullptr) {
    const std::string path = TemplatePathOf(root);
    LogError("template " + (path.empty() ? std::string("?") : path) + ": missing element \"" +
             std::string(name) + "\" under " + root.Path());
  }
  return found;
}

// Fills the object, handle and behaviour fields of the holder that are still unset, looking below
// its own object for an element named like the field. It carries on after a failure, so one call
// logs each missing element, and returns false if one failed.
bool BindElements(Behaviour& holder) {
  const BehaviourType* type = TypeRegistry::Find(typeid(holder));
  if (type == nullptr || type->visitFields == nullptr) {
    LogError("BindElements: " + std::string(type ? type->fullName : typeid(holder).name()) +
             " lists no fields");
    return false;
  }
  struct Binder : FieldVisitor {
    Object* root;
    const BehaviourType* type;
    bool ok = true;
    void Visit(std::string_view name, const FieldRef& f) override {
      Object** object = f.As<Object*>();
      Handle<Object>* handle = f.As<Handle<Object>>();
      if (object == nullptr && handle == nullptr && f.setBehaviour == nullptr) return;
      // Fields already set, for instance by the template's data, keep their value.
      if ((object && *object) || (handle && *handle)) return;
      if (f.getBehaviour && f.getBehaviour(f.ptr) != nullptr) return;
      Object* element = root->FindDeepChild(name);
      if (element == nullptr) {
        Fail(name, "not found");
        return;
      }
      if (object) *object = element;
      if (handle) *handle = Handle<Object>(element);
      if (f.setBehaviour) {
        // A behaviour field also needs a fitting behaviour on the element found; the first that
        // the setter accepts is used.
        for (int i = 0; i < element->BehaviourCount(); ++i) {
          if (f.setBehaviour(f.ptr, element->GetBehaviourAt(i))) return;
        }
        Fail(name, "has no behaviour of the field's type");
      }
    }
    void Fail(std::string_view name, const char* what) {
      ok = false;
      const std::string path = TemplatePathOf(*root);
      LogError("template " + (path.empty() ? std::string("?") : path) + ": element \"" +
               std::string(name) + "\" " + what + " (field " + type->shortName + "." +
               std::string(name) + ")");
    }
  } binder;
  binder.root = &holder.GetObject();
  binder.type = type;
  type->visitFields(holder, binder);
  return binder.ok;
}

namespace detail {
// Registered names go with the cache and must be registered again; the field and object readers
// stay. Templates still referenced elsewhere live on, but the next lookup by path makes a new one.
void ClearTemplateCache() {
  S().cache.clear();
  S().named.clear();
}
}  // namespace detail

}  // namespace engine
