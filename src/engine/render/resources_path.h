#pragma once

#include <filesystem>

namespace engine {

// resources/ of the source tree, or $HOOPREIGN_RESOURCES when set.
std::filesystem::path ResourcesRoot();

}  // namespace engine
