#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "engine/time/routine.h"

namespace repositories::achievements {

struct ObjAchievementIconInfo {
  std::string AchievementId;
  std::string RevealedIconUrl;
  std::string UnlockedIconUrl;
};

// One downloaded icon: the image file's bytes as they arrived; empty when the download failed.
struct AchievementIcon {
  std::string Url;
  std::string Bytes;
};

class AchievementsRepository : public RepositoryBase<AchievementsRepository> {
 public:
  static constexpr std::string_view AchievementStateUnlocked = "UNLOCKED";
  static constexpr std::string_view AchievementStateRevealed = "REVEALED";
  static constexpr std::string_view AchievementStateHidden = "HIDDEN";

  using IconPair = std::pair<std::string, std::array<AchievementIcon, 2>>;

  AchievementsRepository() { DependsOn({"Achievements"}); }

  // Tests on one achievement object of an answer.
  static bool IsVisible(const engine::json::Node& achievement);
  static bool HasReward(const engine::json::Node& achievement);
  static bool IsDone(const engine::json::Node& achievement);

  // The icon entries of the achievements to collect, to do, and done and collected, each list
  // in its own order. Raises when the icon cache already exists.
  std::vector<ObjAchievementIconInfo> GetAchievementsIdAndUrls();

  // Downloads every entry's two icons once per run of the app; every failure is swallowed.
  static void CacheImages();
  static engine::Routine StoreAchievementImage(std::string revealedUrl, std::string unlockedUrl,
                                               std::string achievementId);
  static void AddToIconList(std::string achievementId, std::array<AchievementIcon, 2> icons);

  // Pairs in the order their downloads finished; none until the first pair is stored.
  static std::optional<std::vector<IconPair>> AchievementsIcons;
};

// The achievements reached and collected (App::AchievementsDoneAndCollected).
class AchievementsDone : public RepositoryBase<AchievementsDone> {
 public:
  AchievementsDone() { DependsOn({"AchievementsDoneAndCollected"}); }
  // The slot's "items"; none when the slot holds no such list.
  std::vector<engine::json::Node> GetDoneAndCollectedItems();
};

}  // namespace repositories::achievements
