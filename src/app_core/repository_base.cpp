/*
 * Keeps the table of slot reloaders and the non-template half of the repository check.
 * RepositoryBase calls Reload for each empty named slot, tests the slots again, and comes to
 * RaiseNotLoaded if something is still missing.
 */
#include "app_core/repository_base.h"

#include <map>
#include <stdexcept>

#include "app_core/exceptions/exceptions.h"
#include "engine/core/log.h"

namespace repositories {

namespace {
std::map<std::string, SlotReloaders::Reloader, std::less<>>& Reloaders() {
  // Created on first use, so loaders can register during static initialisation. std::less<> allows
  // lookups by string_view without building a string.
  static std::map<std::string, SlotReloaders::Reloader, std::less<>> reloaders;
  return reloaders;
}
}  // namespace

void SlotReloaders::Register(std::string slotName, Reloader reload) {
  Reloaders()[std::move(slotName)] = std::move(reload);
}

void SlotReloaders::Unregister(std::string_view slotName) {
  auto it = Reloaders().find(slotName);
  if (it != Reloaders().end()) Reloaders().erase(it);
}

bool SlotReloaders::Has(std::string_view slotName) {
  return Reloaders().find(slotName) != Reloaders().end();
}

bool SlotReloaders::Reload(std::string_view slotName) {
  auto it = Reloaders().find(slotName);
  // An entry holding an empty function counts as no reloader here, although Has reports it.
  if (it == Reloaders().end() || !it->second) {
    engine::LogWarning("No reloader for slot " + std::string(slotName));
    return false;
  }
  // A copy: the reloader may register or unregister while it runs.
  Reloader reload = it->second;
  reload();
  // True means the reloader ran, not that the slot is now filled.
  return true;
}

namespace detail {

void RaiseNotLoaded(const std::type_info& repository,
                    const std::vector<const core::App::MemberInfo*>& missing) {
  std::string detail = std::string("data still missing after reload in ") + repository.name() + ":";
  // The list is empty for a repository that overrides DependencesStatus without calling DependsOn,
  // as Language does; the message then ends at the colon.
  for (const auto* m : missing) {
    detail += ' ';
    detail += m->Name;
  }
  engine::LogError(detail);
  throw core::exceptions::DependencesNotLoadedException(detail);
}

// DependsOn stores the address of the result, so the member must outlive the repository.
const core::App::MemberInfo& RequireMember(std::string_view slotName) {
  const core::App::MemberInfo* m = core::App::FindMember(slotName);
  if (m == nullptr)
    throw std::logic_error("repository depends on unknown store member " + std::string(slotName));
  return *m;
}

}  // namespace detail
}  // namespace repositories
