#include "market/repositories/achievements_repository.h"

#include <memory>
#include <stdexcept>

#include "app_core/app.h"
#include "app_core/utilities/json_helper.h"
#include "engine/net/default_client.h"
#include "server/request/request.h"

namespace repositories::achievements {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;

std::vector<Node> Items(const Node& slot) {
  std::vector<Node> items;
  Node list = JsonHelper::GetData(slot, "items");
  if (!list || !list->IsArray()) return items;
  for (const Node& item : list->Elements()) {
    if (item && item->IsObject()) items.push_back(item);
  }
  return items;
}

ObjAchievementIconInfo IconInfo(const Node& achievement) {
  return {JsonHelper::GetStrings(achievement, "achievementId", ""),
          JsonHelper::GetStrings(achievement, "revealedIconUrl", ""),
          JsonHelper::GetStrings(achievement, "unlockedIconUrl", "")};
}

// One download in flight; the routine polls it.
struct Download {
  bool done = false;
  AchievementIcon icon;
};

std::shared_ptr<Download> Start(const std::string& url) {
  auto download = std::make_shared<Download>();
  download->icon.Url = url;
  std::weak_ptr<Download> weak = download;
  engine::net::Http().DownloadImage(url, [weak](const engine::net::HttpResponse& response) {
    auto d = weak.lock();
    if (!d) return;
    if (response.Finished() && response.status >= 200 && response.status <= 299)
      d->icon.Bytes = response.body;
    d->done = true;
  });
  return download;
}

}  // namespace

std::optional<std::vector<AchievementsRepository::IconPair>>
    AchievementsRepository::AchievementsIcons;

bool AchievementsRepository::IsVisible(const Node& achievement) {
  return JsonHelper::GetStrings(achievement, "achievementState", "") != AchievementStateHidden;
}

bool AchievementsRepository::HasReward(const Node& achievement) {
  return JsonHelper::GetData(achievement, "rewardToCollect") != nullptr;
}

bool AchievementsRepository::IsDone(const Node& achievement) {
  return JsonHelper::GetInt(achievement, "currentSteps", 0) ==
         JsonHelper::GetInt(achievement, "totalSteps", 0);
}

std::vector<ObjAchievementIconInfo> AchievementsRepository::GetAchievementsIdAndUrls() {
  if (AchievementsIcons) throw std::logic_error("achievement icons are already cached");
  std::vector<ObjAchievementIconInfo> entries;
  const std::vector<Node> items = Items(core::App::Achievements);
  for (const Node& a : items) {
    if (IsVisible(a) && HasReward(a)) entries.push_back(IconInfo(a));
  }
  for (const Node& a : items) {
    if (IsVisible(a) && !IsDone(a)) entries.push_back(IconInfo(a));
  }
  for (const Node& a : AchievementsDone::Instance().GetDoneAndCollectedItems())
    entries.push_back(IconInfo(a));
  return entries;
}

void AchievementsRepository::CacheImages() {
  try {
    std::vector<ObjAchievementIconInfo> entries = Instance().GetAchievementsIdAndUrls();
    if (entries.empty()) return;
    engine::Object* carrier =
        engine::Object::Create(std::string(ServerConexion::request::Request::GameObjName));
    auto* keeper = carrier->AddBehaviour<ServerConexion::request::DontDestroyForRequest>();
    for (const ObjAchievementIconInfo& e : entries) {
      keeper->CallCoroutine(
          StoreAchievementImage(e.RevealedIconUrl, e.UnlockedIconUrl, e.AchievementId));
    }
  } catch (const std::exception&) {
    // Without icons the default one shows.
  }
}

engine::Routine AchievementsRepository::StoreAchievementImage(std::string revealedUrl,
                                                              std::string unlockedUrl,
                                                              std::string achievementId) {
  std::shared_ptr<Download> revealed = Start(revealedUrl);
  std::shared_ptr<Download> unlocked = Start(unlockedUrl);
  Download* r = revealed.get();
  Download* u = unlocked.get();
  co_await engine::Until{[r] { return r->done; }};
  co_await engine::Until{[u] { return u->done; }};
  AddToIconList(std::move(achievementId), {std::move(revealed->icon), std::move(unlocked->icon)});
}

void AchievementsRepository::AddToIconList(std::string achievementId,
                                           std::array<AchievementIcon, 2> icons) {
  if (!AchievementsIcons) AchievementsIcons.emplace();
  AchievementsIcons->emplace_back(std::move(achievementId), std::move(icons));
}

std::vector<Node> AchievementsDone::GetDoneAndCollectedItems() {
  return Items(core::App::AchievementsDoneAndCollected);
}

}  // namespace repositories::achievements
