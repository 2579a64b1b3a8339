#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "engine/render/sprites.h"
#include "engine/time/routine.h"
#include "market/repositories/rewards_repository.h"

namespace repositories::achievements {

namespace objects {

struct ObjAchievement {
  std::string AchievementId;
  std::int32_t AchievementFactor = 0;
  std::string AchievementState;
  std::int32_t CurrentSteps = 0;
  std::int32_t TotalSteps = 0;
  std::int32_t ExperiencePoints = 0;
  std::int32_t ExperiencePointsEarned = 0;
  // Shown as the server sends them; they are not text keys.
  std::string Name;
  std::string Description;
  // The "type" of the achievement's "reward" object.
  std::string AchievementType;
  std::string RevealedIconUrl;
  std::string UnlockedIconUrl;
  std::string InitialState;
  // Absent in the records of the done-and-collected list.
  std::optional<rewards::objects::ObjRewardToCollect> RewardToCollect;
  std::optional<rewards::objects::ObjReward> Reward;
};

struct ObjAchievementIconInfo {
  std::string AchievementId;
  std::string RevealedIconUrl;
  std::string UnlockedIconUrl;
};

struct ObjAchievementsStatus {
  std::int32_t ItemsTotal = 0;
  std::int32_t ItemsDone = 0;
};

}  // namespace objects

class AchievementsRepository : public RepositoryBase<AchievementsRepository> {
 public:
  static constexpr std::string_view AchievementStateUnlocked = "UNLOCKED";
  static constexpr std::string_view AchievementStateRevealed = "REVEALED";
  static constexpr std::string_view AchievementStateHidden = "HIDDEN";

  // [revealed icon, unlocked icon].
  using IconPair = std::pair<std::string, std::array<const engine::Sprite*, 2>>;

  AchievementsRepository() { DependsOn({"Achievements"}); }

  static objects::ObjAchievement FillAchievement(const engine::json::Node& achievement);
  static bool IsVisible(const objects::ObjAchievement& achievement);
  static bool HasReward(const objects::ObjAchievement& achievement);
  static bool IsDone(const objects::ObjAchievement& achievement);

  // Visible with a reward waiting, in "items" order.
  std::vector<objects::ObjAchievement> GetToCollect();
  // Visible with steps still to go, in "items" order.
  std::vector<objects::ObjAchievement> GetToDo();
  static std::vector<objects::ObjAchievement> GetDoneAndCollected();
  // 0 and 0 for an empty slot.
  objects::ObjAchievementsStatus GetGeneralStatus();

  // The icon entries of the achievements to collect, to do, and done and collected, each list
  // in its own order (an achievement in two lists gives two entries). Raises when the icon
  // cache already exists, so icons are downloaded once per run of the app.
  std::vector<objects::ObjAchievementIconInfo> GetAchievementsIdAndUrls();

  // Starts every entry's two downloads at once on one persistent carrier, destroyed when the
  // last download has ended; every failure before the downloads is swallowed.
  static void CacheImages();
  static engine::Routine StoreAchievementImage(std::string revealedUrl, std::string unlockedUrl,
                                               std::string achievementId);
  static void AddToIconList(std::string achievementId, std::array<const engine::Sprite*, 2> icons);
  // The default icon while the id has no cached pair (no cache yet, a download that failed or
  // is still running, an achievement added later); else the revealed icon for "REVEALED" and
  // the unlocked one for any other state.
  static const engine::Sprite* GetAchievementImage(std::string_view achievementId,
                                                   std::string_view achievementState);
  // The preloaded default achievement image.
  static const engine::Sprite* DefaultAchievement();

  // Pairs in the order their downloads finished; none until the first pair is stored. A
  // failed download stores no pair.
  static std::optional<std::vector<IconPair>> AchievementsIcons;
};

// The achievements reached and collected (App::AchievementsDoneAndCollected).
class AchievementsDone : public RepositoryBase<AchievementsDone> {
 public:
  AchievementsDone() { DependsOn({"AchievementsDoneAndCollected"}); }
  // Every field but the reward and the reward to collect.
  static objects::ObjAchievement FillAchievementDone(const engine::json::Node& achievement);
  // The slot's "items", in order; none when the slot holds no such list.
  std::vector<objects::ObjAchievement> GetDoneAndCollected();
};

}  // namespace repositories::achievements
