#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/obj_base.h"
#include "app_core/repository_base.h"
#include "engine/json/json.h"
#include "tutorial/server/posts.h"

namespace repositories::tutorial {

// One entry of the tutorial status ("tutorialByType").
class ObjTutorialStatus : public core::ObjBase {
 public:
  std::string Type;
  std::int32_t Step = 0;
  std::int32_t StepsTotal = 0;
  bool Done = false;
  OBJ_FIELDS(core::ObjBase, Type, Step, StepsTotal, Done)
};

class TutorialFiller {
 public:
  // One status per element of "tutorialByType", in the server's order; a missing or null key
  // reads as its default (empty type, 0, 0, not done). A status without the list raises
  // InvalidConversionException.
  static std::vector<ObjTutorialStatus> FillTypesStatuses(const engine::json::Node& status);
};

// The tutorials' progress, read afresh from App::Tutorial on every call, and the step post.
class TutorialRepository : public RepositoryBase<TutorialRepository> {
 public:
  using Callback = std::function<void()>;
  using ObjPostTutorialStep = ServerConexion::request::posts::ObjPostTutorialStep;

  // The types the server may list; the client runs the tutorials of four of them.
  static constexpr std::string_view TypeAlarms = "ALARMS";
  static constexpr std::string_view TypeApplyTrainings = "APPLYTRAININGS";
  static constexpr std::string_view TypeAssistant = "ASSISTANT";
  static constexpr std::string_view TypeBattleResult = "BATTLERESULT";
  static constexpr std::string_view TypeBattleRewards = "BATTLEREWARDS";
  static constexpr std::string_view TypeBattleRewardsCollect = "BATTLEREWARDSCOLLECT";
  static constexpr std::string_view TypeBattles = "BATTLES";
  static constexpr std::string_view TypeBattlesRevenge = "BATTLESREVENGE";
  static constexpr std::string_view TypeBoxScore = "BOXSCORE";
  static constexpr std::string_view TypeChallenges = "CHALLENGES";
  static constexpr std::string_view TypeChallengesOnePlayer = "CHALLENGESONEPLAYER";
  static constexpr std::string_view TypeChallengesOnePlayerCountry = "CHALLENGESONEPLAYERCOUNTRY";
  static constexpr std::string_view TypeChallengesOnePlayerMap = "CHALLENGESONEPLAYERMAP";
  static constexpr std::string_view TypeDailyTrainings = "DAILYTRAININGS";
  static constexpr std::string_view TypeFacilities = "FACILITIES";
  static constexpr std::string_view TypeGameBoxScore = "GAMEBOXSCORE";
  static constexpr std::string_view TypeGameOrder = "GAMEORDER";
  static constexpr std::string_view TypeGameOrderRegSeason = "GAMEORDERREGSEASON";
  static constexpr std::string_view TypeGym = "GYM";
  static constexpr std::string_view TypeHome = "HOME";
  static constexpr std::string_view TypeIntensifiers = "INTENSIFIERS";
  static constexpr std::string_view TypeMarketActiveOffers = "MARKETACTIVEOFFERS";
  static constexpr std::string_view TypeMatchSettings = "MATCHSETTINGS";
  static constexpr std::string_view TypeMyMatches = "MYMATCHES";
  static constexpr std::string_view TypeNotifications = "NOTIFICATIONS";
  static constexpr std::string_view TypePlayerCard = "PLAYERCARD";
  static constexpr std::string_view TypePlayersMarket = "PLAYERSMARKET";
  static constexpr std::string_view TypePlayersMarketAuction = "PLAYERSMARKETAUCTION";
  static constexpr std::string_view TypePlayersMarketBuyNow = "PLAYERSMARKETBUYNOW";
  static constexpr std::string_view TypeRegSeasonHistory = "REGSEASONHISTORY";
  static constexpr std::string_view TypeRegularSeason = "REGULARSEASON";
  static constexpr std::string_view TypeRoster = "ROSTER";
  static constexpr std::string_view TypeSchedule = "SCHEDULE";
  static constexpr std::string_view TypeShop = "SHOP";
  static constexpr std::string_view TypeSignup = "SIGNUP";
  static constexpr std::string_view TypeStanding = "STANDING";
  static constexpr std::string_view TypeStandingHistorical = "STANDINGHISTORICAL";
  static constexpr std::string_view TypeStats = "STATS";
  static constexpr std::string_view TypeStatsPlayers = "STATSPLAYERS";
  static constexpr std::string_view TypeStatsSelector = "STATSSELECTOR";
  static constexpr std::string_view TypeTeam = "TEAM";
  static constexpr std::string_view TypeWarmups = "WARMUPS";

  TutorialRepository() { DependsOn({"Tutorial"}); }

  std::vector<ObjTutorialStatus> GetAll() const;
  // The first status of that type (exact, case-sensitive); raises MissingValueException when
  // the status lists none.
  ObjTutorialStatus GetByType(std::string_view type) const;
  bool IsTutorialDone(std::string_view type) const { return GetByType(type).Done; }
  std::int32_t GetLastStepDone(std::string_view type) const { return GetByType(type).Step; }

  // Records a step on the server (never answered from the cache). Its answer replaces the whole
  // status, then `callback` runs: each post keeps its own callback, so a later post never takes
  // over an earlier one's. A failed post changes nothing and runs no callback.
  void PostStepToLoad(const ObjPostTutorialStep& body, Callback callback);
  // The success handler of one post: the answer's "result" into App::Tutorial, then `callback`.
  // An answer without a status raises, so it takes the failure road and the slot keeps its value.
  static void RequestOk(const engine::json::Node& answer, const Callback& callback);
};

// For callers that must go on (start-up, the pop-up gates): a type the status does not list
// reads as done, with one log line naming `who`, so nothing waits on a tutorial the server does
// not run. The repository itself keeps raising.
bool IsTutorialDoneOrUnlisted(std::string_view type, std::string_view who);

}  // namespace repositories::tutorial
