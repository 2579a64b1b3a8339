#pragma once

#include <exception>
#include <string_view>
#include <typeinfo>

#include "engine/behaviour/behaviour.h"
#include "engine/behaviour/fields.h"
#include "engine/behaviour/registry.h"
#include "engine/scene/object.h"

namespace core {

// The base of every game behaviour: the engine's behaviour plus the component helpers the game
// uses everywhere.
class SceneAgentBase : public engine::Behaviour {
 public:
  // Extension of a scene object: its T behaviour, added first when missing (never a second).
  struct CheckSceneNodeComponentExtension {
    template <class T>
    static T* AddOrGetComponent(engine::Object* object) {
      return object->GetOrAddBehaviour<T>();
    }
  };

  // The T behaviour of this behaviour's own object, added first when missing.
  template <class T>
  T* AddComponent() {
    return GetObject().GetOrAddBehaviour<T>();
  }

  // A new behaviour of the type registered under `fullTypeName` ("redirects.shop.GoShop"), even
  // when the object has one already. Unknown names log an error and add nothing (nullptr).
  engine::Behaviour* AddComponent(engine::Object* object, std::string_view fullTypeName) {
    return object->AddBehaviour(fullTypeName);
  }

  // The destination's behaviour of exactly the source's type (added when missing) with every
  // listed field copied from the source; nullptr when that type cannot be copied.
  template <class T>
  T* CopyComponent(const T* source, engine::Object* destination) {
    if constexpr (engine::HasFields<T>) {
      if (typeid(*source) == typeid(T)) {
        T* target = nullptr;
        for (T* b : destination->GetBehaviours<T>()) {
          if (typeid(*b) == typeid(T)) {
            target = b;
            break;
          }
        }
        if (target == nullptr) target = destination->AddBehaviour<T>();
        engine::CopyFields(*source, *target);
        return target;
      }
    }
    return dynamic_cast<T*>(engine::CopyBehaviour(*source, *destination));
  }

  // The nearest ancestor named exactly `name`; the object itself is not tested.
  static engine::Object* FindParentByName(const engine::Object* object, std::string_view name) {
    return object != nullptr ? object->FindAncestor(name) : nullptr;
  }

 protected:
  // Destroys every direct child of `parent` at the end of the frame.
  static void DestroyChildren(engine::Object* parent) {
    if (parent == nullptr) return;
    for (int i = 0; i < parent->ChildCount(); ++i) engine::Destroy(parent->GetChild(i));
  }

  // Screens hand caught exceptions here and go on.
  void ReviewException(const std::exception&) {}
};

struct TransformDeepChildExtension {
  // The first descendant named `name`: a direct child (or "a/b" path) first, else the first match
  // under each child in sibling order, depth first; never the parent itself. nullptr when none.
  static engine::Object* FindDeepChild(const engine::Object* parent, std::string_view name) {
    return parent != nullptr ? parent->FindDeepChild(name) : nullptr;
  }
};

}  // namespace core
