#pragma once

#include <array>
#include <string>
#include <string_view>

// Every screen's scene name. The same name is the name of the screen's template. Code compares
// the value, not the field name; the public-scene test and the template look-up ignore case.
namespace configs {

struct Scenes {
  using Text = std::string_view;

  // Start, account and general screens
  static constexpr Text LoadGame = "loadGame";
  static constexpr Text SignUp = "signUp";
  static constexpr Text SignUpLogIn = "signUpLogIn";
  static constexpr Text SignUpSelect = "signUpSelect";
  static constexpr Text CreatingUser = "creatingUser";
  static constexpr Text Login = "login";
  static constexpr Text Home = "home";
  static constexpr Text StepX = "step";  // the sign-up tutorial's scenes are "step" + number
  static constexpr Text Settings = "settings";
  static constexpr Text Profile = "userProfile";
  static constexpr Text Notifications = "notifications";
  static constexpr Text NotificationsSetup = "notificationsSetup";
  static constexpr Text Assistant = "assistant";

  // Team, game order and matches
  static constexpr Text Team = "team";
  static constexpr Text Roster = "roster";
  static constexpr Text PlayerCard = "playerCard";
  static constexpr Text GameOrder = "gameOrder";
  static constexpr Text GameOrderRegSeason = "gameOrderRegSeason";
  static constexpr Text MatchSettings = "matchSettings";
  static constexpr Text MatchSimulation = "matchSimulation";

  // Season
  static constexpr Text RegularSeason = "regularSeason";
  static constexpr Text MyMatches = "myMatches";
  static constexpr Text Schedule = "schedule";
  static constexpr Text Standing = "standing";
  static constexpr Text StandingHistorical = "standingHistorical";
  static constexpr Text Stats = "stats";
  static constexpr Text StatsPlayers = "statsPlayers";
  static constexpr Text StatsSelector = "statsSelector";
  static constexpr Text MyPlayersStats = "myPlayersStats";
  static constexpr Text GameBoxScore = "gameBoxScore";
  static constexpr Text BoxScore = "boxScore";
  static constexpr Text History = "regSeasonHistory";

  // Challenges and battles
  static constexpr Text Challenges = "challenges";
  static constexpr Text ChallengesMultipSearch = "challengesMultiplayerSearch";
  static constexpr Text ChallengesOnePlayer = "challengesOnePlayer";
  static constexpr Text ChallengesOnePlayerMap = "challengesOnePlayerMap";
  static constexpr Text ChallengesOnePlayerCountry = "challengesOnePlayerCountry";
  static constexpr Text ChallengesGameSimulation = "challengesGameSimulation";
  static constexpr Text ChallengesGameSimulationOnePlayer = "challengesGameSimulationOnePlayer";
  static constexpr Text ChallengesResult = "challengesResult";
  static constexpr Text ChallengesHistory = "challengesHistory";
  static constexpr Text ChallengesRevenge = "challengesRevenge";
  static constexpr Text Alarms = "alarms";
  static constexpr Text Battles = "battles";
  static constexpr Text BattleRewards = "battleRewards";
  static constexpr Text BattleRewardCollect = "battleRewardsCollect";
  static constexpr Text BattleResult = "battleResult";
  static constexpr Text BattlesRevenge = "battlesRevenge";

  // Training, facilities, market and shop
  static constexpr Text Gym = "gym";
  static constexpr Text DailyTrainings = "dailyTrainings";
  // The training-block grid, reached from the daily trainings.
  static constexpr Text TrainingBlocks = "trainingBlocks";
  static constexpr Text ApplyTrainings = "applyTrainings";
  static constexpr Text WarmUps = "warmUps";
  static constexpr Text Intensifiers = "intensifiers";
  static constexpr Text Facilities = "facilities";
  static constexpr Text PlayersMarket = "playersMarket";
  static constexpr Text PlayersMarketAuction = "playersMarketAuction";
  static constexpr Text PlayersMarketBuyNow = "playersMarketBuyNow";
  static constexpr Text PlayersMarketOffers = "marketActiveOffers";
  static constexpr Text Shop = "shop";
  static constexpr Text ShopGems = "shopGems";
  static constexpr Text ShopMoral = "shopMoral";
  static constexpr Text ShopRests = "shopRests";
  static constexpr Text ShopInjuries = "shopTreatments";
  static constexpr Text ShopVideos = "shopVideos";

  // The scenes shown before the player is logged in.
  static constexpr std::array<Text, 6> PublicList{
      LoadGame, SignUp, SignUpLogIn, SignUpSelect, CreatingUser, Login,
  };

  // True when `scene` equals a public scene, ignoring letter case.
  static bool IsPublic(std::string_view scene);
  // Scene names compare ordinally without regard to letter case (ASCII).
  static bool SameName(std::string_view a, std::string_view b);
  // The scene of a sign-up tutorial step: "step" followed by the number.
  static std::string StepScene(int step);
};

}  // namespace configs
