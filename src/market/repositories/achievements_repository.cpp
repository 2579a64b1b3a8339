/*
 * Turns the achievement slots of core::App into records and keeps the achievements' icons in a
 * static cache. The lists are read afresh on each call, so a replaced slot shows at the next read.
 * CacheImages gathers ids and icon addresses from the three lists and starts one routine per entry
 * on a shared carrier object; each routine waits for its two downloads and stores the sprites as a
 * pair. GetAchievementImage answers from those pairs, or with the default icon. The carrier's
 * count must rise before a routine starts, because the routine lowers it at its end and destroys
 * the carrier at zero.
 */
#include "market/repositories/achievements_repository.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "app_core/app.h"
#include "app_core/dont_destroy_for_request.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/system_references/obj_view_preload_assets.h"
#include "app_core/system_references/system_references.h"
#include "app_core/utilities/json_helper.h"
#include "engine/core/log.h"
#include "engine/net/default_client.h"
#include "engine/net/url.h"
#include "server/request/request.h"

namespace repositories::achievements {
namespace {

using core::utilities::JsonHelper;
using engine::json::Node;
using objects::ObjAchievement;

// The sheet of the default icon when the preloaded images are not there (a test without the
// system object).
constexpr std::string_view kDefaultAchievement = "sprites/Achievements#DefaultAchievement";

// The achievements of a slot's "items", each read by `fill`; one that is not an object is left
// out (and logged once).
template <class Fill>
std::vector<ObjAchievement> Items(const Node& slot, Fill fill) {
  return JsonHelper::ReadElements<ObjAchievement>(
      JsonHelper::GetData(slot, "items"), "achievements", "achievementId", [&fill](const Node& a) {
        // Thrown to make ReadElements drop this one element and go on with the rest.
        if (!a || !a->IsObject())
          throw core::exceptions::InvalidConversionException("an achievement is not an object");
        return fill(a);
      });
}

// A number (a real one truncated) or a number text; anything else (null, a bad text, another
// kind) reads 0.
std::int32_t Int(const Node& object, std::string_view key) {
  try {
    return JsonHelper::GetIntTruncated(object, key, 0);
  } catch (const std::exception&) {
    return 0;
  }
}

// A text comes back as it is, a null node as an empty string, and any other kind as its written
// JSON: an id sent as the number 42 becomes "42" and still works as a cache key.
std::string Text(const Node& object, std::string_view key) {
  const Node v = JsonHelper::GetData(object, key);
  if (!v) return {};
  return v->IsText() ? v->AsText() : engine::json::Write(v);
}

// Filled by position, so the order must follow the fields of ObjAchievementIconInfo; swapped
// addresses would still compile and would swap the icons.
objects::ObjAchievementIconInfo IconInfo(const ObjAchievement& a) {
  return {a.AchievementId, a.RevealedIconUrl, a.UnlockedIconUrl};
}

// Only http and https addresses reach the client (which itself takes plain http only to a
// loopback host).
bool IsImageAddress(std::string_view url) {
  return engine::net::UrlHost(url).has_value();
}

// One download in flight; the routine polls it. `sprite` stays null when it failed.
struct Download {
  // Set on success, failure and refusal alike: the routine waits for it, and a path that left it
  // false would keep the carrier alive.
  bool done = false;
  const engine::Sprite* sprite = nullptr;
};

std::shared_ptr<Download> Start(const std::string& url, const std::string& name) {
  auto download = std::make_shared<Download>();
  if (!IsImageAddress(url)) {
    engine::LogWarning("achievements: icon address refused: " + url);
    download->done = true;
    return download;
  }
  // The routine owns the download and the callback only watches it. If the routine is gone when
  // the answer comes, the lock fails and the answer is dropped.
  std::weak_ptr<Download> weak = download;
  engine::net::Http().DownloadImage(url, [weak, name](const engine::net::HttpResponse& response) {
    auto d = weak.lock();
    if (!d) return;
    // Set ahead of the status check, so that the early return for a failed download ends the wait
    // too.
    d->done = true;
    if (!response.Finished() || response.status < 200 || response.status > 299) {
      engine::LogWarning(
          "achievements: icon " + response.url +
          " failed: " + (response.Finished() ? std::to_string(response.status) : response.message));
      return;
    }
    d->sprite = engine::SpriteLibrary::Instance().AddImage(name, response.body);
  });
  return download;
}

// The carrier of the downloads and how many of them are still running; it goes when the last
// one has ended.
struct Carrier {
  engine::Handle<engine::Object> object;
  int running = 0;
};
Carrier& CurrentCarrier() {
  static Carrier carrier;
  return carrier;
}

}  // namespace

// The first stored pair is what marks the icons as cached; a run that stored none leaves this
// empty, and CacheImages can then try again.
std::optional<std::vector<AchievementsRepository::IconPair>>
    AchievementsRepository::AchievementsIcons;

ObjAchievement AchievementsDone::FillAchievementDone(const Node& a) {
  ObjAchievement out;
  out.AchievementId = Text(a, "achievementId");
  out.AchievementFactor = Int(a, "achievementFactor");
  out.AchievementState = Text(a, "achievementState");
  out.CurrentSteps = Int(a, "currentSteps");
  out.TotalSteps = Int(a, "totalSteps");
  out.ExperiencePoints = Int(a, "experiencePoints");
  out.ExperiencePointsEarned = Int(a, "experiencePointsEarned");
  out.Name = Text(a, "name");
  out.Description = Text(a, "description");
  out.AchievementType = Text(JsonHelper::GetData(a, "reward"), "type");
  out.RevealedIconUrl = Text(a, "revealedIconUrl");
  out.UnlockedIconUrl = Text(a, "unlockedIconUrl");
  out.InitialState = Text(a, "initialState");
  return out;
}

std::vector<ObjAchievement> AchievementsDone::GetDoneAndCollected() {
  return Items(core::App::AchievementsDoneAndCollected, &FillAchievementDone);
}

// Builds on the filler of the done list, so a plain field added there reaches both kinds of
// record. The reward is read from the "reward" node, but the reward to collect from the
// achievement itself.
ObjAchievement AchievementsRepository::FillAchievement(const Node& a) {
  ObjAchievement out = AchievementsDone::FillAchievementDone(a);
  out.Reward = rewards::RewardsFiller::FillTaskReward(JsonHelper::GetData(a, "reward"));
  out.RewardToCollect = rewards::RewardsFiller::FillRewardToCollect(a);
  return out;
}

// Only the exact text "HIDDEN" hides an achievement; an empty or unknown state is shown.
bool AchievementsRepository::IsVisible(const ObjAchievement& a) {
  return a.AchievementState != AchievementStateHidden;
}

bool AchievementsRepository::HasReward(const ObjAchievement& a) {
  return a.RewardToCollect.has_value();
}

// Tests for equality: 3 of 5 steps is open, 5 of 5 is done. Counts of 0 and 0 are equal too, so
// GetToDo leaves such a record out.
bool AchievementsRepository::IsDone(const ObjAchievement& a) {
  return a.CurrentSteps == a.TotalSteps;
}

std::vector<ObjAchievement> AchievementsRepository::GetToCollect() {
  std::vector<ObjAchievement> out;
  for (ObjAchievement& a : Items(core::App::Achievements, &FillAchievement))
    if (IsVisible(a) && HasReward(a)) out.push_back(std::move(a));
  return out;
}

// A waiting reward plays no part here: a visible achievement at 2 of 5 steps with a reward to
// collect is in this list and in GetToCollect.
std::vector<ObjAchievement> AchievementsRepository::GetToDo() {
  std::vector<ObjAchievement> out;
  for (ObjAchievement& a : Items(core::App::Achievements, &FillAchievement))
    if (IsVisible(a) && !IsDone(a)) out.push_back(std::move(a));
  return out;
}

std::vector<ObjAchievement> AchievementsRepository::GetDoneAndCollected() {
  return AchievementsDone::Instance().GetDoneAndCollected();
}

objects::ObjAchievementsStatus AchievementsRepository::GetGeneralStatus() {
  objects::ObjAchievementsStatus status;
  const Node& slot = core::App::Achievements;
  if (!slot || !slot->IsObject() || slot->Count() == 0) return status;
  status.ItemsTotal = Int(slot, "itemsTotal");
  status.ItemsDone = Int(slot, "itemsDone");
  return status;
}

std::vector<objects::ObjAchievementIconInfo> AchievementsRepository::GetAchievementsIdAndUrls() {
  // CacheImages catches this and logs it, so a later call ends there without starting a download.
  if (AchievementsIcons) throw std::logic_error("achievement icons are already cached");
  std::vector<objects::ObjAchievementIconInfo> entries;
  for (const ObjAchievement& a : GetToCollect()) entries.push_back(IconInfo(a));
  for (const ObjAchievement& a : GetToDo()) entries.push_back(IconInfo(a));
  for (const ObjAchievement& a : GetDoneAndCollected()) entries.push_back(IconInfo(a));
  return entries;
}

void AchievementsRepository::CacheImages() {
  try {
    std::vector<objects::ObjAchievementIconInfo> entries = Instance().GetAchievementsIdAndUrls();
    // Checked before the carrier is made, so that an empty list leaves no object behind with no
    // routine to destroy it.
    if (entries.empty()) return;
    Carrier& carrier = CurrentCarrier();
    engine::Object* object = carrier.object.Get();
    // Also null when the object was destroyed elsewhere; the old count then means nothing, hence
    // the reset to 0.
    if (object == nullptr) {
      object = engine::Object::Create(std::string(ServerConexion::request::Request::GameObjName));
      object->AddBehaviour<ServerConexion::request::DontDestroyForRequest>();
      carrier.object = object;
      carrier.running = 0;
    }
    auto* keeper = object->GetBehaviour<ServerConexion::request::DontDestroyForRequest>();
    for (const objects::ObjAchievementIconInfo& e : entries) {
      // With 3 entries the count reaches 3, and the third routine to end brings it back to 0.
      ++carrier.running;
      keeper->CallCoroutine(
          StoreAchievementImage(e.RevealedIconUrl, e.UnlockedIconUrl, e.AchievementId));
    }
  } catch (const std::exception& e) {
    // Without icons the default one shows.
    engine::LogWarning(std::string("achievements: no icon download: ") + e.what());
  }
}

// The strings are taken by value because the routine outlives the list in CacheImages they come
// from.
engine::Routine AchievementsRepository::StoreAchievementImage(std::string revealedUrl,
                                                              std::string unlockedUrl,
                                                              std::string achievementId) {
  // Both downloads start at once, the revealed icon first.
  std::shared_ptr<Download> revealed = Start(revealedUrl, achievementId + "_revealed");
  // The suffixes keep the sprite names apart: id "7" gives "7_revealed" and "7_unlocked".
  std::shared_ptr<Download> unlocked = Start(unlockedUrl, achievementId + "_unlocked");
  Download* r = revealed.get();
  Download* u = unlocked.get();
  // Waiting in turn costs nothing extra, as both downloads already run: the total is the time of
  // the slower one.
  co_await engine::Until{[r] { return r->done; }};
  co_await engine::Until{[u] { return u->done; }};
  // Stored only when both sprites exist, since GetAchievementImage hands out a cached sprite
  // without a null check.
  if (r->sprite != nullptr && u->sprite != nullptr)
    AddToIconList(std::move(achievementId), {r->sprite, u->sprite});
  // Reached after failed downloads too; otherwise the count would never get to 0.
  Carrier& carrier = CurrentCarrier();
  if (--carrier.running <= 0) {
    carrier.running = 0;
    // Kept at the very end, because this destroys the object that carries the routine itself. The
    // cleared handle makes a later CacheImages create a new one.
    if (engine::Object* object = carrier.object.Get()) engine::Destroy(object);
    carrier.object = nullptr;
  }
}

void AchievementsRepository::AddToIconList(std::string achievementId,
                                           std::array<const engine::Sprite*, 2> icons) {
  if (!AchievementsIcons) AchievementsIcons.emplace();
  AchievementsIcons->emplace_back(std::move(achievementId), icons);
}

const engine::Sprite* AchievementsRepository::DefaultAchievement() {
  std::string_view ref = kDefaultAchievement;
  core::SystemReferences* refs = core::App::SystemReferences.Get();
  core::ObjViewPreloadImages* images = refs != nullptr ? refs->Images.Get() : nullptr;
  // The built-in name stands unless the system object, its images and a non-empty name are all
  // there.
  if (images != nullptr && !images->DefaultAchievement.empty()) ref = images->DefaultAchievement;
  return engine::SpriteLibrary::Instance().Find(ref);
}

const engine::Sprite* AchievementsRepository::GetAchievementImage(
    std::string_view achievementId, std::string_view achievementState) {
  if (!AchievementsIcons) return DefaultAchievement();
  for (const IconPair& pair : *AchievementsIcons) {
    // An id stored twice answers with the pair that was stored first.
    if (pair.first != achievementId) continue;
    return achievementState == AchievementStateRevealed ? pair.second[0] : pair.second[1];
  }
  return DefaultAchievement();
}

}  // namespace repositories::achievements
