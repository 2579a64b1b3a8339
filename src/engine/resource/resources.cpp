/*
 * Maps relative names to files under one root folder and reads or probes them there. FullPath runs
 * the path check and answers a refused name with an empty string, which ReadText and Exists treat
 * as a missing file.
 */
#include "engine/resource/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resource/template.h"

namespace engine {
namespace {

std::string& RootDir() {
  // The environment is read once, on first use; an empty variable counts as unset. SetRoot can
  // replace the result later.
  static std::string root = [] {
    if (const char* env = std::getenv("HOOPREIGN_RESOURCES"); env != nullptr && *env != '\0')
      return std::string(env);
    return std::string(HOOPREIGN_RESOURCE_DIR);
  }();
  return root;
}

}  // namespace

void Resources::SetRoot(std::string dir) {
  RootDir() = std::move(dir);
}

const std::string& Resources::Root() {
  return RootDir();
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  if (path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    const std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::FullPath(std::string_view path, std::string_view extension) {
  if (!IsSafePath(path)) return {};
  std::string full = Root();
  full += '/';
  full += path;
  full += extension;
  return full;
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
  const std::string full = FullPath(path, extension);
  if (full.empty()) return std::nullopt;
  std::ifstream in(full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
  const std::string full = FullPath(path, extension);
  // With an error code, a file system failure gives false instead of an exception.
  std::error_code ec;
  return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

void Resources::ClearCache() {
  detail::ClearTemplateCache();
}

}  // namespace engine
