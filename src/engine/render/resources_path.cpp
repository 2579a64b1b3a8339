/*
 * Picks the resource directory; an empty environment variable counts as unset.
 */
#include "engine/render/resources_path.h"

#include <cstdlib>

namespace engine {

std::filesystem::path ResourcesRoot() {
  if (const char* env = std::getenv("HOOPREIGN_RESOURCES"); env && *env) return env;
  return HOOPREIGN_RESOURCE_DIR;
}

}  // namespace engine
