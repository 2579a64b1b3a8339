/*
 * Keeps answers in memory until they expire, gets in one list and posts in another. CacheRequest
 * stores an answer as JSON text with its expiry time, and GetItemCached finds it by URL, for posts
 * also by the encoded form, and parses it back. Both go through CleanExpiredItemsCached, which
 * creates absent lists, so they can dereference them even right after Clear. The lists have no
 * size limit: an entry leaves by expiring, by being replaced or through Clear.
 */
#include "server/cache/cache_server_data.h"

#include <algorithm>
#include <cctype>

#include "engine/core/text.h"
#include "engine/time/time.h"
#include "server/configs/request_config.h"

namespace repositories::ServerConexion {
namespace {

// A hit: the entry with its answer read back into a tree of its own (the writer's text reads
// back as the same kinds, members and order).
template <class Entry>
Entry Hit(const Entry& stored) {
  Entry hit = stored;
  hit.Data = engine::json::Parse(stored.Answer).value;
  // Only the copy drops its text; the stored entry keeps it for the next lookup.
  hit.Answer.clear();
  return hit;
}

}  // namespace

std::chrono::system_clock::time_point CacheServerData::Now() {
  return engine::Time::Wall().Local();
}

void CacheServerData::InitializeCache() {
  if (!_requestCacheGet) _requestCacheGet.emplace();
  if (!_requestCachePost) _requestCachePost.emplace();
}

void CacheServerData::Clear() {
  _requestCacheGet.reset();
  _requestCachePost.reset();
}

void CacheServerData::CleanExpiredItemsCached() {
  InitializeCache();
  const auto now = Now();
  // An entry is gone at the very moment it expires: stored at 10:00 for 3 minutes, it no longer
  // counts at 10:03.
  std::erase_if(*_requestCacheGet,
                [&](const ObjRequestGet& e) { return e.ExpiredDateTime <= now; });
  std::erase_if(*_requestCachePost,
                [&](const ObjRequestPost& e) { return e.ExpiredDateTime <= now; });
}

std::optional<ObjRequestGet> CacheServerData::GetItemCached(std::string_view url) {
  CleanExpiredItemsCached();
  for (const ObjRequestGet& e : *_requestCacheGet) {
    if (e.Url == url) return Hit(e);
  }
  return std::nullopt;
}

std::optional<ObjRequestPost> CacheServerData::GetItemCached(std::string_view url,
                                                             const engine::net::Form& form) {
  CleanExpiredItemsCached();
  const std::string bytes = form.Encode();
  for (const ObjRequestPost& e : *_requestCachePost) {
    if (e.Url == url && e.FormData == bytes) return Hit(e);
  }
  return std::nullopt;
}

bool CacheServerData::IsUrlExclueded(std::string_view url) {
  for (const std::string& excluded : configs::RequestConfig::CacheExcludedList()) {
    // Case is ignored here, although lookups compare URLs exactly.
    if (engine::EqualsIgnoreCase(excluded, url)) return true;
  }
  return false;
}

int CacheServerData::GetTimeToBeCached(std::string_view url) {
  // 3600 minutes are 60 hours, against 3 minutes for other URLs.
  return url == configs::Urls::GameSummary() ? configs::RequestConfig::ExpiredMinsLevelMax
                                             : configs::RequestConfig::ExpiredMinsLevel0;
}

void CacheServerData::CacheRequest(std::string_view url,
                                   const std::optional<engine::net::Form>& form,
                                   const engine::json::Node& answer) {
  if (IsUrlExclueded(url)) return;
  CleanExpiredItemsCached();
  const auto expires = Now() + std::chrono::minutes(GetTimeToBeCached(url));
  if (!form) {
    ObjRequestGet entry{std::string(url), true, nullptr, engine::json::Write(answer), expires};
    CleanExpiredItemsCached();
    // Lookups return the first match, so an older entry left in the list would hide the new one.
    std::erase_if(*_requestCacheGet, [&](const ObjRequestGet& e) { return e.Url == url; });
    _requestCacheGet->push_back(std::move(entry));
    return;
  }
  ObjRequestPost entry;
  entry.Url = std::string(url);
  entry.IsRequestOk = true;
  entry.Answer = engine::json::Write(answer);
  entry.ExpiredDateTime = expires;
  entry.FormData = form->Encode();
  CleanExpiredItemsCached();
  // This must run before the push below, which moves entry and with it the form text compared
  // here.
  std::erase_if(*_requestCachePost, [&](const ObjRequestPost& e) {
    return e.Url == url && e.FormData == entry.FormData;
  });
  _requestCachePost->push_back(std::move(entry));
}

}  // namespace repositories::ServerConexion
