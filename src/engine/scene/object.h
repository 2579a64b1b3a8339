#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

// Scene objects: a named node with a tag, a parent, ordered children, an own active flag and the
// effective (hierarchy) active state, a transform and attached behaviours.
//
// Lifetime: objects are created with Object::Create and owned by their parent (roots by the
// world). engine::Destroy defers removal to the end of the frame; until then the object stays in
// the tree and searches still find it (IsDestroyQueued tells). DestroyImmediate removes it now.
// Either way every enabled behaviour of the subtree gets OnDisable, then every created one
// OnDestroy (pre-order), and handles read as none afterwards. Destroying twice, or again from a
// hook of the destruction in progress, does nothing.
//
// Behaviour templates (AddBehaviour<T>, GetBehaviour<T>, ...) are defined in behaviour.h.
namespace engine {

class Behaviour;

class Object {
 public:
  // A new active object: a child of `parent` (last sibling), or a root when none.
  static Object* Create(std::string name = "Object", Object* parent = nullptr);

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  SlotId Id() const { return id_; }
  Handle<Object> GetHandle() { return Handle<Object>(this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Set by template instantiation on the clone's root: the resource path it came from.
  const std::string& TemplatePath() const { return templatePath_; }
  void SetTemplatePath(std::string path) { templatePath_ = std::move(path); }

  Transform transform;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);

  // Hierarchy. SetParent(nullptr) makes a root (last in root order).
  Object* Parent() const { return parent_; }
  void SetParent(Object* parent, bool keepWorldPosition = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Object* ancestor) const;  // true for itself too

  // Activity. Hooks run only on behaviours whose effective state changes; activating under an
  // inactive parent enables nothing. Deactivation also stops the subtree's waiting routines.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Keeps a root object (and its subtree) alive across scene loads. On a non-root it does
  // nothing and logs once. Giving the object a parent later drops the mark.
  void KeepAcrossScenes();
  bool IsPersistent() const { return persistent_; }

  bool IsDestroyQueued() const { return destroyQueued_; }
  bool IsDestroying() const { return destroying_; }

  // Searches; the object itself is never a match.
  // Direct child by exact name, or a "a/b/c" path of direct children.
  Object* Find(std::string_view path) const;
  // Find(name) first; otherwise each child in sibling order, depth first.
  Object* FindDeepChild(std::string_view name) const;
  // Nearest ancestor with that exact name.
  Object* FindAncestor(std::string_view name) const;

  // "Root/Child/Leaf"
  std::string Path() const;
  // The subtree as indented text, one object per line with its behaviours; for failing tests.
  // `note`, when given, adds its text to each object's line (a label's text, say).
  using DumpNote = std::function<std::string(const Object&)>;
  std::string Dump(const DumpNote& note = {}) const;

  // Behaviours (definitions in behaviour.h). GetBehaviour and friends match is-a and skip
  // behaviours that are being destroyed right now.
  template <class T, class... Args>
  T* AddBehaviour(Args&&... args);
  Behaviour* AddBehaviour(std::string_view fullTypeName);  // through the type registry
  template <class T>
  T* GetBehaviour() const;
  template <class T>
  T* GetOrAddBehaviour();
  template <class T>
  std::vector<T*> GetBehaviours() const;
  // This object and its descendants in pre-order, inactive ones included unless asked.
  template <class T>
  std::vector<T*> GetBehavioursInChildren(bool includeInactive = true) const;
  int BehaviourCount() const { return static_cast<int>(behaviours_.size()); }
  Behaviour* GetBehaviourAt(int index) const { return behaviours_[index].get(); }

 private:
  friend class World;
  explicit Object(std::string name);
  Behaviour* Attach(std::unique_ptr<Behaviour> b);
  void DumpInto(std::string& out, int depth, const DumpNote& note) const;

  std::string name_;
  std::string tag_;
  std::string templatePath_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  SlotId id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool persistWarned_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;
};

// Deferred to the end of the frame / right now. Null and already destroyed targets are ignored.
void Destroy(Object* object);
void DestroyImmediate(Object* object);

// Scene-wide searches: persistent roots first, then scene roots, each in creation order and
// pre-order inside each root.
Object* FindObject(std::string_view name);  // first object active in hierarchy with that name
std::vector<Object*> Roots();               // in search order
std::string DumpScene(const Object::DumpNote& note = {});  // every root's Dump(), in search order

}  // namespace engine
