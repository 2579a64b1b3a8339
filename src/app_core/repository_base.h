#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app_core/app.h"

// The base of every repository: one lazily created instance per class, and on every access a
// check that the store slots it reads are filled, with one blocking reload when they are not.
//
//   class TeamRepository : public repositories::RepositoryBase<TeamRepository> {
//    public:
//     TeamRepository() { DependsOn({"TeamInfo", "Roster"}); }
//   };
//   TeamRepository::Instance().Something();
//
// A repository either names its slots with DependsOn (the base tests them and reloads the
// empty ones through SlotReloaders) or overrides DependencesStatus and ReloadViewDependeces.
//
// When the slots are still missing after the one reload (the blocking request failed, timed
// out, was tolerated or went asynchronous), Instance raises
// core::exceptions::DependencesNotLoadedException: callers never read an empty slot and the
// access never waits for more. A screen filling itself catches it (ViewBase: the overlay closes,
// one error pop-up, the failed reload's own when it showed one); anywhere else the frame's guard
// does the same. The next access checks, and reloads, again.
namespace repositories {

// Blocking reload of one store slot by its exact name. The server-data loaders register one
// per slot they fill; tests register fakes.
class SlotReloaders {
 public:
  using Reloader = std::function<void()>;
  // Replaces any reloader already registered for that name.
  static void Register(std::string slotName, Reloader reload);
  static void Unregister(std::string_view slotName);
  static bool Has(std::string_view slotName);
  // Runs the slot's reloader once, synchronously; false (and a warning) when there is none.
  static bool Reload(std::string_view slotName);
};

namespace detail {
// Shared, non-template part of the check.
void RaiseNotLoaded(const std::type_info& repository,
                    const std::vector<const core::App::MemberInfo*>& missing);
const core::App::MemberInfo& RequireMember(std::string_view slotName);
}  // namespace detail

template <class T>
class RepositoryBase {
 public:
  // The one instance, after the dependency check.
  static T& Instance() {
    static T instance;
    instance.BaseMethod();
    return instance;
  }

  // The dependency check: reload once when something is missing, raise when it still is.
  void BaseMethod() {
    if (reloading_ || !HasToLoadDependences()) return;
    reloading_ = true;
    try {
      ReloadViewDependeces();
    } catch (...) {
      reloading_ = false;
      throw;
    }
    reloading_ = false;
    if (HasToLoadDependences()) detail::RaiseNotLoaded(typeid(T), MissingSlots());
  }

  bool HasToLoadDependences() { return DependencesStatus(); }

  RepositoryBase(const RepositoryBase&) = delete;
  RepositoryBase& operator=(const RepositoryBase&) = delete;

 protected:
  RepositoryBase() = default;
  virtual ~RepositoryBase() = default;

  // True when a slot the repository reads is missing. Base: the named slots' test.
  virtual bool DependencesStatus() {
    for (const auto* m : dependences_) {
      if (!core::App::IsFilled(*m)) return true;
    }
    return false;
  }
  // Fills the missing slots with blocking calls. Base: the reloader of each empty named slot.
  // A slot filled by an earlier reload of the same pass (one loader can fill several, such as
  // the five season leaders) is not reloaded again.
  virtual void ReloadViewDependeces() {
    for (const auto* m : dependences_) {
      if (!core::App::IsFilled(*m)) SlotReloaders::Reload(m->Name);
    }
  }

  // Names the store members this repository reads (exact names; an unknown name is a
  // programming error and raises std::logic_error).
  void DependsOn(std::initializer_list<std::string_view> slotNames) {
    for (std::string_view name : slotNames) dependences_.push_back(&detail::RequireMember(name));
  }

  std::vector<const core::App::MemberInfo*> MissingSlots() const {
    std::vector<const core::App::MemberInfo*> missing;
    for (const auto* m : dependences_) {
      if (!core::App::IsFilled(*m)) missing.push_back(m);
    }
    return missing;
  }

 private:
  std::vector<const core::App::MemberInfo*> dependences_;
  bool reloading_ = false;  // a nested access from its own reload does not reload again
};

}  // namespace repositories
