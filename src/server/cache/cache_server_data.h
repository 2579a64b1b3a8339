#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "engine/net/url.h"

// The response cache: successful answers kept for a few minutes, keyed by URL and, for posts,
// by the exact bytes of the posted form. Lives in memory for the run of the app.
namespace repositories::ServerConexion {

struct ObjRequestGet {
  static constexpr std::string_view TypePost = "POST";
  static constexpr std::string_view TypeGet = "GET";
  std::string Url;
  bool IsRequestOk = true;
  // The answer of a hit: a tree of its own, since slots and screens edit the trees they are given.
  engine::json::Node Data;
  // A stored entry keeps the answer as JSON text, a fraction of the tree's memory; a hit reads it
  // back into Data.
  std::string Answer;
  std::chrono::system_clock::time_point ExpiredDateTime;
};

struct ObjRequestPost : ObjRequestGet {
  std::string Type = std::string(TypePost);
  std::string FormData;
};

class CacheServerData : public RepositoryBase<CacheServerData> {
 public:
  CacheServerData() = default;

  // Each purges first. A hit hands out a fresh copy of the stored answer.
  std::optional<ObjRequestGet> GetItemCached(std::string_view url);
  std::optional<ObjRequestPost> GetItemCached(std::string_view url, const engine::net::Form& form);
  // Stores a copy of the answer unless the URL is excluded; without a form it is a get entry.
  void CacheRequest(std::string_view url, const std::optional<engine::net::Form>& form,
                    const engine::json::Node& answer);

  static bool IsUrlExclueded(std::string_view url);
  // Minutes: the match summaries' long lifetime, else the short one.
  static int GetTimeToBeCached(std::string_view url);
  void CleanExpiredItemsCached();
  void InitializeCache();

  // The device's local time, from the engine's wall clock (which tests fix).
  static std::chrono::system_clock::time_point Now();
  // Empties both lists (tests; the game never clears the cache).
  void Clear();

  std::size_t GetCount() const { return _requestCacheGet ? _requestCacheGet->size() : 0; }
  std::size_t PostCount() const { return _requestCachePost ? _requestCachePost->size() : 0; }

 private:
  std::optional<std::vector<ObjRequestGet>> _requestCacheGet;
  std::optional<std::vector<ObjRequestPost>> _requestCachePost;
};

}  // namespace repositories::ServerConexion
