/*
 * Builds and edits the tree of scene objects, in which a parent's child list, or the world's root
 * list for roots, owns each object through a unique pointer. Creating, reparenting and reordering
 * move that ownership, while raw parent pointers lead back up. An object's own active flag is kept
 * apart from its effective state, and a change of the latter goes through the world's
 * PropagateActive. Searches, paths and dumps walk the same tree.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {
  id_ = detail::ObjectSlots().Add(this);
}

Object::~Object() {
  // Children and behaviours go first, while this object is still whole.
  children_.clear();
  behaviours_.clear();
  // The slot is released last, so handles to this object still resolve while its children and
  // behaviours are being destroyed.
  detail::ObjectSlots().Remove(id_);
}

Object* Object::Create(std::string name, Object* parent) {
  std::unique_ptr<Object> owned(new Object(std::move(name)));
  Object* o = owned.get();
  NoteUiWrite();
  if (parent != nullptr) {
    o->parent_ = parent;
    o->activeInHierarchy_ = parent->activeInHierarchy_;
    // Inherited so that Attach starts no behaviour on an object created inside a subtree that is
    // being torn down.
    o->destroying_ = parent->destroying_;
    parent->children_.push_back(std::move(owned));
  } else {
    World::Get().RootStorage().push_back(std::move(owned));
  }
  return o;
}

Behaviour* Object::Attach(std::unique_ptr<Behaviour> b) {
  Behaviour* raw = b.get();
  raw->object_ = this;
  raw->id_ = detail::BehaviourSlots().Add(raw);
  behaviours_.push_back(std::move(b));
  NoteUiWrite();
  // Create or Refresh may end with the behaviour gone, so it is looked up again after each; the
  // caller then gets null, not a dangling pointer.
  Handle<Behaviour> h(raw);
  World& w = World::Get();
  // In the other cases the behaviour is only attached and given its id; nothing here creates or
  // refreshes it.
  if (!destroying_ && activeInHierarchy_ && !w.InBatch()) {
    w.Create(*raw);
    if (Behaviour* alive = h.Get()) w.Refresh(*alive);
  }
  return h.Get();
}

Behaviour* Object::AddBehaviour(std::string_view fullTypeName) {
  const BehaviourType* type = TypeRegistry::Find(fullTypeName);
  if (type == nullptr) {
    LogError("AddBehaviour: unknown behaviour type \"" + std::string(fullTypeName) + "\" on " +
             Path());
    return nullptr;
  }
  return Attach(type->create());
}

Vec3 Object::WorldPosition() const {
  return SpaceToWorld(parent_, transform.localPosition);
}

void Object::SetWorldPosition(Vec3 p) {
  transform.localPosition = WorldToSpace(parent_, p);
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // IsChildOf is true for the object itself, so this also refuses making it its own parent.
  if (parent != nullptr && parent->IsChildOf(this)) {
    LogError("SetParent: " + Path() + " cannot become a child of its own descendant " +
             parent->Path());
    return;
  }
  // World values depend on the chain of parents, so they must be read before parent_ changes.
  const Vec3 worldPos = WorldPosition();
  const float worldRot = WorldRotationZ(this);
  const Vec3 worldScale = WorldScale(this);
  World& w = World::Get();
  std::unique_ptr<Object> owned = w.Detach(*this);
  if (!owned) return;
  NoteUiWrite();
  parent_ = parent;
  if (parent != nullptr) {
    // Only roots can be persistent.
    persistent_ = false;
    parent->children_.push_back(std::move(owned));
  } else {
    w.RootStorage().push_back(std::move(owned));
  }
  if (keepWorldPosition) {
    transform.localPosition = WorldToSpace(parent, worldPos);
    transform.localRotationZ = worldRot - WorldRotationZ(parent);
    const Vec3 ps = WorldScale(parent);
    // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0 the
    // 6 is kept, avoiding a division by zero.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y),
                            div(worldScale.z, ps.z)};
  }
  // Moving an active object under an inactive parent turns its effective state off while
  // activeSelf_ stays true, so moving it back out can turn it on again.
  const bool effective = activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
  if (effective != activeInHierarchy_) w.PropagateActive(*this, effective);
}

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : World::Get().RootStorage();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  // Not in the list that should own it; SetSiblingIndex then leaves the order alone.
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : World::Get().RootStorage();
  const int from = SiblingIndex();
  if (from < 0) return;
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  NoteUiWrite();
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The target counts positions after the removal: moving A from 0 to 2 in A, B, C, D leaves B, C,
  // D, then gives B, C, A, D.
  list.insert(list.begin() + to, std::move(owned));
}

void Object::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : World::Get().RootStorage();
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent the effective state stays false, so only the flag is stored and
  // nothing is propagated.
  const bool effective = active && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (effective != activeInHierarchy_) World::Get().PropagateActive(*this, effective);
}

void Object::KeepAcrossScenes() {
  if (parent_ != nullptr) {
    if (!persistWarned_) {
      persistWarned_ = true;
      LogWarning("KeepAcrossScenes only works on root objects: " + Path());
    }
    return;
  }
  if (!persistent_) NoteUiWrite();  // the roots' order changes
  persistent_ = true;
}

// Takes the first child matching each part and never backtracks: with two children named "Panel",
// "Panel/Title" is looked up only in the first.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (true) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    if (slash == std::string_view::npos) return const_cast<Object*>(next);
    at = next;
    path.remove_prefix(slash + 1);
  }
}

Object* Object::FindDeepChild(std::string_view name) const {
  // Direct children win over deeper matches in earlier siblings. As this runs at each level, a
  // path such as "Panel/Title" can also start at any descendant.
  if (Object* direct = Find(name)) return direct;
  for (const auto& c : children_) {
    if (Object* deep = c->FindDeepChild(name)) return deep;
  }
  return nullptr;
}

Object* Object::FindAncestor(std::string_view name) const {
  for (Object* o = parent_; o != nullptr; o = o->parent_) {
    if (o->name_ == name) return o;
  }
  return nullptr;
}

std::string Object::Path() const {
  if (parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

std::string Object::Dump(const DumpNote& note) const {
  std::string out;
  DumpInto(out, 0, note);
  return out;
}

void Object::DumpInto(std::string& out, int depth, const DumpNote& note) const {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += name_;
  if (!activeSelf_) out += " (inactive)";
  if (!tag_.empty()) out += " #" + tag_;
  for (const auto& owned : behaviours_) {
    const Behaviour& b = *owned;
    const BehaviourType* type = TypeRegistry::Find(typeid(b));
    out += " [";
    // A type missing from the registry prints as the plain word "behaviour".
    out += type ? type->shortName : "behaviour";
    out += "]";
  }
  if (note) out += note(*this);
  out += "\n";
  for (const auto& c : children_) c->DumpInto(out, depth + 1, note);
}

}  // namespace engine
