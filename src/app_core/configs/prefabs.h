#pragma once

#include <string>
#include <string_view>

// Names of the object templates the game creates at run time and of the elements inside them
// that code finds by name. Templates made for the game must carry exactly these names.
namespace configs {

struct Prefabs {
  using Text = std::string_view;

  // Every sprite sheet lives under this resource folder.
  static constexpr Text SpritesPath = "sprites/";

  // The template registry: loaded from Path followed by Name.
  struct PreloadAssets {
    static constexpr Text Path = "";
    static constexpr Text Name = "PreloadAssets";
  };

  // Shared interface templates and pop-up contents

  struct PopUpGeneral {
    // Every general pop-up gets this name; an opener finds and replaces the open one by it.
    static constexpr Text Name = "GeneralPopUp";
  };

  struct EmptyTables {
    static constexpr Text Name = "ScrollsEmpty";
  };

  struct ScrollableTables {
    static constexpr Text Name = "DynamicScroll";
    static constexpr Text ColumnTitle = "ColumnTitle";
    static constexpr Text FixedColumn = "FixedColumn";
    static constexpr Text FixedContent = "FixedContent";
    static constexpr Text HorizontalContent = "HorizontalContent";
    static constexpr Text MultiScrollColumn = "MultiScrollColumn";
    static constexpr Text NewColumnElement0 = "ColumnElement";
    static constexpr Text RowColour1 = "RowColour1";
    static constexpr Text RowTitleColour = "TableTitlesColourBgd";
    static constexpr Text RowsColours = "RowsColours";
  };

  struct ScrollTables {
    static constexpr Text ScrollTableParent = "scrollTable";
    static constexpr Text RowColourName = "RowColour";
    // The background of row `row` (counted from 1): "RowColour1", "RowColour2", ...
    static std::string RowColourFor(int row);
  };

  struct MenuPrimary {
    static constexpr Text ButtonImage = "Button_Image";
  };

  struct SideMenu {
    static constexpr Text Name = "SideMenu";
  };

  struct CustomButton {
    // The image that takes the button's colour, and the element carrying the button behaviour.
    static constexpr Text BtnBackground = "Button";
    static constexpr Text BtnText = "Text";
  };

  struct CustomButtonIcon {
    static constexpr Text Icon = "Image";
  };

  struct Header {
    static constexpr Text Name = "Header";
  };

  struct Footer {
    static constexpr Text Name = "Footer";
  };

  struct AreYouSureCloseApp {
    static constexpr Text Name = "AreYouSureCloseApp";
    static constexpr Text MessageText = "MessageText";
  };

  struct PurchaseAlarmContent {
    static constexpr Text Name = "PurchaseAlarmContent";
  };

  // The message element of every text content is looked up through MessageText here.
  struct GameOrderForMatchInfoConent {
    static constexpr Text Name = "ForMatchInfoContent";
    static constexpr Text MessageText = "MessageText";
  };

  struct NoWarmUpsNeededBuy {
    static constexpr Text Name = "NoWarmUpsNeededBuy";
  };

  struct AreYouSureFirePlayer {
    static constexpr Text Name = "AreYouSureFirePlayer";
    static constexpr Text MessageText = "MessageText";
  };

  struct NoLevelToBuyThisPlayer {
    static constexpr Text Name = "NoLevelToBuyThisPlayer";
    static constexpr Text MessageText = "MessageText";
  };

  struct UserProfileDeleteAccount {
    static constexpr Text Name = "DeleteAccountWarningContent";
  };

  struct TutorialWarning {
    static constexpr Text Name = "TutorialWarning";
  };

  struct NotificationsContent {
    static constexpr Text Name = "Notification";
  };

  struct NotificationsSetupContent {
    static constexpr Text Name = "NotificationSetupOption";
  };

  // Season and matches

  struct HomeNextGame {
    static constexpr Text NameAdvanced = "HomeNextGameAdvanced";
    static constexpr Text NameNoMatches = "HomeNoMatchesEndSeason";
    static constexpr Text DateText = "DateText";
    static constexpr Text HomeTeamNameText = "HomeTeamNameText";
    static constexpr Text AwayTeamNameText = "AwayTeamNameText";
    static constexpr Text HomeStandingPosText = "HomeStandingPosText";
    static constexpr Text AwayStandingPosText = "AwayStandingPosText";
    static constexpr Text LocalBadge = "LocalBadge";
    static constexpr Text VisitorBadge = "VisitorBadge";
    static constexpr Text ResultText = "ResultText";
    static constexpr Text PreparationLevel = "PreparationText";
  };

  struct HomeGameResult {
    static constexpr Text NameAdvanced = "HomeGameResultAdvanced";
    static constexpr Text TextReview = "TextReview";
    static constexpr Text AtCharacter = "@Text";
    static constexpr Text DateText = "DateText";
    static constexpr Text HomeTeamNameText = "HomeTeamNameText";
    static constexpr Text AwayTeamNameText = "AwayTeamNameText";
    static constexpr Text HomeStandingPosText = "HomeStandingPosText";
    static constexpr Text AwayStandingPosText = "AwayStandingPosText";
    static constexpr Text HomeScore = "HomeScore";
    static constexpr Text AwayScore = "AwayScore";
    static constexpr Text LocalBadge = "LocalBadge";
    static constexpr Text VisitorBadge = "VisitorBadge";
    static constexpr Text ResultText = "ResultText";
    static constexpr Text ReviewInfo = "ReviewInfo";
  };

  struct RegularSeasonMyMatches {
    // Containers.
    static constexpr Text NextMatchInfo = "NextMatchInfo";
    static constexpr Text PlayedMatches = "PlayedMatches";
    static constexpr Text PendingMatchesStats = "PendingMatchesStats";
    static constexpr Text PlayedMatchesStats = "PlayedMatchesStats";
    static constexpr Text WarningText = "WarningText";
    // Row elements.
    static constexpr Text MatchStatus = "MatchStatus";
    static constexpr Text MatchDate = "MatchDate";
    static constexpr Text MatchTime = "MatchTime";
    static constexpr Text HomeName = "HomeName";
    static constexpr Text AwayName = "AwayName";
    static constexpr Text HomePosition = "HomePosition";
    static constexpr Text AwayPosition = "AwayPosition";
    static constexpr Text HomeScore = "HomeScore";
    static constexpr Text AwayScore = "AwayScore";
    // A played match's status, the same word in every language; the text key of a match still
    // to play; and the text key shown when there is no match.
    static constexpr Text Final = "Final";
    static constexpr Text PendingKey = "matchPending";
    static constexpr Text WarningKey = "noGamesToday";
  };

  struct RegularSeasonSchedule {
    static constexpr Text MatchesStatsPanel = "MatchesStats";
    static constexpr Text LeftArrow = "ArrowLeft";
    static constexpr Text RightArrow = "ArrowRight";
    static constexpr Text YesterdayDate = "Yesterday";
    static constexpr Text TodayDate = "Today";
    static constexpr Text TomorrowDate = "Tomorrow";
  };

  // The quarter tables of the registry ("prefabs/SummaryTable*"). Labels row: the column
  // titles; top row: local team; bottom row: visiting team; Q1 to Q4: quarters.
  struct SummaryTableNoOt {
    static constexpr Text LabelQ1 = "LabelQ1";
    static constexpr Text LabelQ2 = "LabelQ2";
    static constexpr Text LabelQ3 = "LabelQ3";
    static constexpr Text LabelQ4 = "LabelQ4";
    static constexpr Text LabelTotal = "LabelTotal";
    static constexpr Text TopTeam = "TopTeam";
    static constexpr Text TopQ1 = "TopQ1";
    static constexpr Text TopQ2 = "TopQ2";
    static constexpr Text TopQ3 = "TopQ3";
    static constexpr Text TopQ4 = "TopQ4";
    static constexpr Text TopTotal = "TopTotal";
    static constexpr Text BottomTeam = "BottomTeam";
    static constexpr Text BottomQ1 = "BottomQ1";
    static constexpr Text BottomQ2 = "BottomQ2";
    static constexpr Text BottomQ3 = "BottomQ3";
    static constexpr Text BottomQ4 = "BottomQ4";
    static constexpr Text BottomTotal = "BottomTotal";
  };

  // Each overtime table adds its own overtime to the one before.
  struct SummaryTableOt1 : SummaryTableNoOt {
    static constexpr Text LabelOt1 = "LabelOT1";
    static constexpr Text TopOt1 = "TopOT1";
    static constexpr Text BottomOt1 = "BottomOT1";
  };

  struct SummaryTableOt2 : SummaryTableOt1 {
    static constexpr Text LabelOt2 = "LabelOT2";
    static constexpr Text TopOt2 = "TopOT2";
    static constexpr Text BottomOt2 = "BottomOT2";
  };

  struct SummaryTableOt3 : SummaryTableOt2 {
    static constexpr Text LabelOt3 = "LabelOT3";
    static constexpr Text TopOt3 = "TopOT3";
    static constexpr Text BottomOt3 = "BottomOT3";
  };

  struct MarketingReport {
    static constexpr Text Name = "MarketingReport";
  };

  // JSON keys of one match in the season calendar's answer.
  struct MyMatchesStatsKeys {
    static constexpr Text SimulationId = "game_simulations_id";
    static constexpr Text SchedulerCentralId = "scheduler_central_id";
    static constexpr Text Home = "home";
    static constexpr Text HomeScore = "home_score";
    static constexpr Text HomeTeamId = "home_users_team_id";
    static constexpr Text Away = "away";
    static constexpr Text AwayScore = "away_score";
    static constexpr Text AwayTeamId = "away_users_team_id";
    static constexpr Text Date = "date";
  };

  // Game order

  struct GameOrderView {
    // The roster panel finds its view by searching upward for this name.
    static constexpr Text Name = "GameOrderView";
    static constexpr Text SaveDefaultLineUp = "SaveDefaultLineUp";
  };

  struct PlayerPrefab {
    // A line-up slot's player card is found below the slot by this name.
    static constexpr Text Name = "PlayerPrefab";
  };

  struct PlayerDataPrefab {
    static constexpr Text Name = "PlayerDataPrefab";
  };

  struct Tactics {
    struct Shooter {
      // The three shooter blocks are "Shooter1", "Shooter2" and "Shooter3".
      static constexpr Text Name = "Shooter";
      static std::string NameFor(int number);
    };
    struct ShooterSelectorContainer {
      static constexpr Text Name = "ShooterSelector";
    };
  };

  // Challenges, training, facilities and market

  struct AlarmsInfo {
    // An alarm's information button finds its row by searching upward for this name.
    static constexpr Text Name = "AlarmPrefab";
  };

  struct Challenges {
    struct CostsTitle {
      static constexpr Text Name = "ChallengeCostsTitle";
    };
    struct History {
      static constexpr Text Name = "EmptyChallengeHistory";
    };
    struct IntensifierWarmUp {
      static constexpr Text Name = "IntensifierWarmUp";
      static constexpr Text WarmUpUsed = "WarmUpUsed";
      static constexpr Text TextWarning = "NoIntensifierWarmUpText";
      static constexpr Text ComparisonPanel = "IntensifiersWarmUpsSelector";
    };
    struct MultiplayerSearch {
      static constexpr Text ChallengeTeamPanel = "ChallengeTeam";
    };
    struct OnePlayer {
      static constexpr Text OnePlayerTeamPanel = "OnePlayerPanel";
    };
    struct Revenge {
      static constexpr Text RevengeTeamPanel = "RevengeTeam";
    };
  };

  struct ComparisonPanels {
    static constexpr Text TeamsComparison = "TeamsComparison";
    static constexpr Text QuintetComparison = "QuintetComparison";
  };

  struct GoalResult {
    static constexpr Text Name = "GoalResult";
  };

  struct GoalToDo {
    static constexpr Text Name = "GoalToDo";
  };

  struct RewardGoals {
    static constexpr Text Name = "RewardGoals";
  };

  struct RewardToGet {
    static constexpr Text Name = "RewardToGet";
  };

  struct GymWarmUps {
    static constexpr Text WarmUpBeingCreated = "WarmUpBeingCreated";
    static constexpr Text WarmUpsBonus = "WarmUpBonus";
  };

  struct IntensifiersContent {
    static constexpr Text Name = "IntensifierPopUp";
  };

  struct PopUpFacilityPrincipal {
    static constexpr Text Name = "FacilitiesPrincipal";
  };

  struct PopUpFacilityInfoBlock {
    static constexpr Text Name = "FacilitiesInfoBlock";
  };

  struct PopUpFacilitiesUpgradeBlock {
    static constexpr Text Name = "FacilitiesUpgradeBlock";
  };

  struct PopUpFacilityMarketingInfoBlock {
    static constexpr Text Name = "WaitForMarketingReport";
  };

  struct PlayersMarketAuction {
    static constexpr Text Path = "prefabs/PlayersMarketAuction/";
    static constexpr Text PlayerSale = "PlayerSale";
    static constexpr Text NoPlayersFound = "NoPlayersFound";
    static constexpr Text PlayersSearchBox = "PlayersSearchBox";
    static constexpr Text Selector = "Selector";
    static constexpr Text InputMaxPrice = "InputMaxPrice";
    static constexpr Text MinMaxInputs = "MinMaxInputs";
    static constexpr Text PositionSearch = "PositionSearch";
    // The search reuses an existing sorter of this name before creating one.
    static constexpr Text SearchSorter = "SearchSorter";
  };
};

}  // namespace configs
