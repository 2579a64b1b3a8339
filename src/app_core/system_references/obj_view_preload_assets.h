#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"

// The registry of shared object templates, filled from the template "PreloadAssets"
// (resources/PreloadAssets.json), which lives under the persistent system object. Features
// instantiate the entries they name: App::SystemReferences->Assets->GeneralPopUp.
namespace core {

class ObjViewPreloadAssets : public SceneAgentBase {
 public:
  using TemplateRef = engine::TemplateRef;

  // Screen templates; the screen loader adds those it loads by path.
  std::vector<TemplateRef> ScenesPrefab;
  TemplateRef Header, Footer, Loading, LoadingActions, ScrollsContainer, CustomButton,
      CustomButtonIcon, InfoButton, AreYouSureCloseApp, ProgressBar, DeleteAccountWarningContent,
      GeneralPopUp, GeneralTextContent, GeneralDescription, ScrollsEmpty, VotePopUp,
      GeneralPopUpOffer, PopUpContentOfferDay0, PopUpContentOfferDay1, PopUpContentOfferDay2,
      PopUpContentOfferDay3, PopUpContentOfferRecurrent, StarBlockLeft, StarBlockRight,
      EconomyInfoContent, HomeNextGameAdvanced, HomeGameResultAdvanced, HomeNoMatchesEndSeason,
      TextReview, MarketingReport, SideMenu, SectionTitle, SectionBody, PlayerPrefab,
      PlayerDataPrefab, AreYouSureFirePlayer, GameOrderView, SaveDefaultLineUp,
      AutoScrollAreaHeader, AutoScrollAreaFooter, SlotReserve, GameOrderForMatchInfoConent, Shooter,
      ShooterMinData, ShooterSelector, ShooterPositionSelector, TeamTacticsConfig, TeamTacticsBar,
      NoPlayersFound, SearchSorter, NoLevelToBuyThisPlayer, SortButton, ApplyTrainingCard,
      ChallengeTeamPanel, OnePlayerPanel, RevengeTeam, IntensifiersWarmUpsSelector, TeamsComparison,
      QuintetComparison, VersusPanel, RowFinalScore, RowMatchesScores, EmptyChallengeHistory,
      ChallengeCostsTitle, RewardGoals, RewardToGet, GoalToDo, NoIntensifierWarmUpText,
      IntensifierWarmUp, GoalResult, City, NoLivesNeededBuy, RequiredActualValues, CountryLocked,
      WarmUpToPurchase, WarmUpLocked, WarmUpBeingCreated, WarmUpUsed, NoWarmUpsNeededBuy,
      IntensifierPopUp, WarmUpBonus, PurchaseAlarmContent, TutorialWarning, NoPendingWarningText,
      MatchToPlay, SummaryTableOt3, SummaryTableOt2, SummaryTableOt1, SummaryTableNoOt, Award,
      MatchPlayed, Notification, NotificationSetupOption, RecurrenceContainer, DayReward,
      FacilitiesInfoBlock, InfluenceEvolutionBar, FacilitiesPrincipal, WaitForMarketingReport,
      FacilitiesUpgradeBlock, UnLocksBlock, TrainingCard, ResultDayPrefab;
  // The press animation's controller: a name, not a template.
  std::string ButtonPresserAnimation;
  TemplateRef CoinsAnimated, GemsAnimated;

  ENGINE_FIELDS(ScenesPrefab, Header, Footer, Loading, LoadingActions, ScrollsContainer,
                CustomButton, CustomButtonIcon, InfoButton, AreYouSureCloseApp, ProgressBar,
                DeleteAccountWarningContent, GeneralPopUp, GeneralTextContent, GeneralDescription,
                ScrollsEmpty, VotePopUp, GeneralPopUpOffer, PopUpContentOfferDay0,
                PopUpContentOfferDay1, PopUpContentOfferDay2, PopUpContentOfferDay3,
                PopUpContentOfferRecurrent, StarBlockLeft, StarBlockRight, EconomyInfoContent,
                HomeNextGameAdvanced, HomeGameResultAdvanced, HomeNoMatchesEndSeason, TextReview,
                MarketingReport, SideMenu, SectionTitle, SectionBody, PlayerPrefab,
                PlayerDataPrefab, AreYouSureFirePlayer, GameOrderView, SaveDefaultLineUp,
                AutoScrollAreaHeader, AutoScrollAreaFooter, SlotReserve,
                GameOrderForMatchInfoConent, Shooter, ShooterMinData, ShooterSelector,
                ShooterPositionSelector, TeamTacticsConfig, TeamTacticsBar, NoPlayersFound,
                SearchSorter, NoLevelToBuyThisPlayer, SortButton, ApplyTrainingCard,
                ChallengeTeamPanel, OnePlayerPanel, RevengeTeam, IntensifiersWarmUpsSelector,
                TeamsComparison, QuintetComparison, VersusPanel, RowFinalScore, RowMatchesScores,
                EmptyChallengeHistory, ChallengeCostsTitle, RewardGoals, RewardToGet, GoalToDo,
                NoIntensifierWarmUpText, IntensifierWarmUp, GoalResult, City, NoLivesNeededBuy,
                RequiredActualValues, CountryLocked, WarmUpToPurchase, WarmUpLocked,
                WarmUpBeingCreated, WarmUpUsed, NoWarmUpsNeededBuy, IntensifierPopUp, WarmUpBonus,
                PurchaseAlarmContent, TutorialWarning, NoPendingWarningText, MatchToPlay,
                SummaryTableOt3, SummaryTableOt2, SummaryTableOt1, SummaryTableNoOt, Award,
                MatchPlayed, Notification, NotificationSetupOption, RecurrenceContainer, DayReward,
                FacilitiesInfoBlock, InfluenceEvolutionBar, FacilitiesPrincipal,
                WaitForMarketingReport, FacilitiesUpgradeBlock, UnLocksBlock, TrainingCard,
                ResultDayPrefab, ButtonPresserAnimation, CoinsAnimated, GemsAnimated)

  // The entry of that field name (exact), or none.
  TemplateRef Entry(std::string_view name) const;
  // Every named entry in declared order (the screen list and the animation excluded).
  std::vector<std::pair<std::string_view, TemplateRef>> Entries() const;

  // Makes every set entry available to template data by registry name ({"registry": "Header"}).
  void RegisterTemplates() const;

  // The elements that code finds by name inside each entry's template.
  struct Requirement {
    std::string_view Entry;
    std::vector<std::string_view> Elements;
  };
  static const std::vector<Requirement>& Requirements();

  // Logs every entry that is not set; returns how many.
  int CheckEntries() const;
  // Logs every entry that is not set and every element of Requirements() that its template
  // lacks; returns how many problems it found. It reads and instantiates the templates it
  // checks, so start-up leaves it to the tests and checks the entries only.
  int CheckTemplates() const;
};

// The images preloaded with the registry.
class ObjViewPreloadImages : public SceneAgentBase {
 public:
  // Shown for an achievement while no achievement icons are loaded.
  std::string DefaultAchievement;
  ENGINE_FIELDS(DefaultAchievement)
};

}  // namespace core
