#pragma once

#include <optional>
#include <string>
#include <string_view>

// Resources by path under the resource folder ("scenesPrefab/home" -> ROOT/scenesPrefab/home.json).
// The folder is $HOOPREIGN_RESOURCES when set, else the source tree's resources/.
// Paths are relative; absolute paths and ".." parts are refused, since some names arrive from
// outside (links carried by notifications).
namespace engine {

class Resources {
 public:
  static void SetRoot(std::string dir);
  static const std::string& Root();
  static bool IsSafePath(std::string_view path);
  // Empty when the path is refused.
  static std::string FullPath(std::string_view path, std::string_view extension = "");
  static std::optional<std::string> ReadText(std::string_view path,
                                             std::string_view extension = "");
  static bool Exists(std::string_view path, std::string_view extension = "");
  // Drops every cached resource (templates).
  static void ClearCache();
};

}  // namespace engine
