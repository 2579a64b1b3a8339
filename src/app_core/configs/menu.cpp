/*
 * Supplies the fixed rows of navigation options, one accessor per row, as references to
 * function-local statics. Repeated calls return the same vector, so a caller can hold the
 * reference until the statics are destroyed at program exit. In these tables primary actions start
 * with "redirects." and secondary ones with "Actions."; all are plain strings, so a misspelt name
 * still compiles.
 */
#include "app_core/configs/menu.h"

namespace configs {

using P = Menu::MenuOptions;
using S = Menu::MenuOptionSecundary;

const Menu::Primary& Menu::TeamCardPrimary() {
  // C++ initialises a function-local static once, even when several threads make the first call
  // together; the same holds for each table below.
  static const Primary t{P("teamCard", "redirects.team.GoTeamCard", "EquipmentSheetIcon"),
                         P("roster", "redirects.team.GoRoster", "TemplateIcon"),
                         P("lineUp", "redirects.team.GoGameOrderDefault", "LineupIcon"),
                         P("history", "redirects.team.GoRegSeasonHistory", "HictoricIcon")};
  return t;
}

const Menu::Primary& Menu::BoxScorePrimary() {
  static const Primary t{P("myMatches", "redirects.regularSeason.GoMyMatches", "MatchesIcon"),
                         P("scheduler", "redirects.regularSeason.GoSchedule", "ScheduleIcon"),
                         P("standing", "redirects.regularSeason.GoStanding", "TemplateIcon"),
                         P("stats", "redirects.regularSeason.GoStatsSelector", "StatisticsIcon")};
  return t;
}

const Menu::Primary& Menu::ShopPrimary() {
  static const Primary t{P("shop", "redirects.shop.GoShopGems", "BuyPlayersIcon"),
                         P("regularItems", "redirects.shop.GoShop", "IntensifiersIcon"),
                         P("videos", "redirects.shop.GoShopVideos", "video")};
  return t;
}

const Menu::Primary& Menu::ChallengesPrimary() {
  static const Primary t{
      P("tourneys", "redirects.challenges.GoChallenges", "ChallengeFacilitiesIcon"),
      P("alarm", "redirects.challenges.GoAlarms", "AlarmIcon")};
  return t;
}

// The alarm entry repeats the one in ChallengesPrimary value for value, so a change to its target
// belongs in both tables.
const Menu::Primary& Menu::BattlePrimary() {
  static const Primary t{P("battle", "redirects.battles.GoBattles", "ChallengeFacilitiesIcon"),
                         P("alarm", "redirects.challenges.GoAlarms", "AlarmIcon"),
                         P("revenges", "redirects.battles.GoBattlesRevenge", "StatisticsIcon")};
  return t;
}

const Menu::Primary& Menu::PlayersMarketAuctionPrimary() {
  static const Primary t{
      P("auctions", "redirects.playersMarket.GoPlayersMarketAuction", "SaleIcon"),
      P("activeOffers", "redirects.GoPlayersMarketOffers", "ActiveOfferIcon"),
      P("customSearch", "redirects.playersMarket.GoPlayersMarketSearch", "SearchIcon")};
  return t;
}

const Menu::Secondary& Menu::TeamCardSecondary() {
  // S takes a tab panel name where P takes a picture name; both are strings, so mixing them up
  // still compiles.
  static const Secondary t{S("dashboard", "Actions.team.ShowTeamCard", "ScrollView_TeamCard"),
                           S("dailyTasks", "Actions.team.ShowMyDailyTasks", "ScrollView_Tasks")};
  return t;
}

const Menu::Secondary& Menu::PlayerCardInMyTeamSecundary() {
  static const Secondary t{
      S("general", "Actions.playerCard.ShowPlayerCard_Skills", "ScrollView_Skills"),
      S("stats", "Actions.playerCard.ShowPlayerCard_Stats", "ScrollView_Stats"),
      S("contracts", "Actions.playerCard.ShowPlayerCard_Contracts", "ScrollView_Contracts"),
      S("offers", "Actions.playerCard.ShowPlayerCard_Offers", "ScrollView_Offers")};
  return t;
}

// Same entries as PlayerCardInMyTeamSecundary without contracts, so offers sits at index 2 here
// but at index 3 there; an index is not interchangeable between the two.
const Menu::Secondary& Menu::PlayerCardNotInMyTeamSecundary() {
  static const Secondary t{
      S("general", "Actions.playerCard.ShowPlayerCard_Skills", "ScrollView_Skills"),
      S("stats", "Actions.playerCard.ShowPlayerCard_Stats", "ScrollView_Stats"),
      S("offers", "Actions.playerCard.ShowPlayerCard_Offers", "ScrollView_Offers")};
  return t;
}

const Menu::Secondary& Menu::GameOrderSecundary() {
  static const Secondary t{
      S("lineUp", "Actions.gameOrder.ShowGameOrder_LineUp", "ScrollView_Lineup"),
      S("tactics", "Actions.gameOrder.ShowGameOrder_Tactics", "ScrollView_Tactics")};
  return t;
}

const Menu::Secondary& Menu::BoxScoreSecundary() {
  static const Secondary t{
      S("dashboard", "Actions.regularSeason.ShowDashboard", "ScrollView_dashboard"),
      S("stats", "Actions.regularSeason.ShowStats", "ScrollView_boxScore")};
  return t;
}

// The result and dashboard entries carry the same Action and differ in Key and TabName, so the
// action alone can't tell them apart. The extra first entry moves stats from index 1 in
// BoxScoreSecundary to index 2.
const Menu::Secondary& Menu::BoxScoreChallengeSecundary() {
  static const Secondary t{
      S("result", "Actions.regularSeason.ShowDashboard", "ScrollView_result"),
      S("dashboard", "Actions.regularSeason.ShowDashboard", "ScrollView_dashboard"),
      S("stats", "Actions.regularSeason.ShowStats", "ScrollView_boxScore")};
  return t;
}

// The customSearch key also appears in PlayersMarketAuctionPrimary, where its action is a
// redirect; here it goes with a tab panel.
const Menu::Secondary& Menu::PlayersMarketAuctionSecundary() {
  static const Secondary t{
      S("recommendedPlayers", "Actions.playersMarket.ShowPlayersRecommended",
        "ScrollView_PlayersRecommended"),
      S("customSearch", "Actions.playersMarket.ShowCustomSearch", "ScrollView_CustomSearch")};
  return t;
}

}  // namespace configs
