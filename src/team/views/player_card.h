#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "team/objects/obj_player.h"
#include "team/objects/obj_player_career.h"
#include "team/views/conditions.h"
#include "training/repositories/training_repository.h"
#include "ui_kit/action_base.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/view_base.h"

// The player card, laid over the screen that opened it and destroyed when closed: a header on
// each tab and the tabs general, stats, contracts (own players only) and offers.
namespace Views::playerCard {

using repositories::players::objects::ObjPlayer;
using repositories::players::objects::ObjPlayerCareer;
using ObjPlayerPtr = std::shared_ptr<ObjPlayer>;

class ObjViewPlayerInfo : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> PlayerContainer;
  engine::Handle<engine::Label> PlayerName, PlayerPosition;
  engine::Handle<engine::Image> PlayerPositionImage;
  engine::Handle<engine::Label> OwnerText, OwnerTeam, AgeText, AgeValue, HeightText, HeightValue,
      WeightText, WeightValue, RatingText, RatingValue;
  engine::Handle<::Views::ProgressStars2> ProgressStarsScript;
  ENGINE_FIELDS(PlayerContainer, PlayerName, PlayerPosition, PlayerPositionImage, OwnerText,
                OwnerTeam, AgeText, AgeValue, HeightText, HeightValue, WeightText, WeightValue,
                RatingText, RatingValue, ProgressStarsScript)
};

// The header of a tab.
class PlayerCardInfoLoader : public ::core::SceneAgentBase {
 public:
  bool AdvancedCard = false;
  ENGINE_FIELDS(AdvancedCard)
  // Stores the player and fills the header on the loader's own object.
  void Load(const ObjPlayer& player);
  // Fills a given header with the player stored by the last Load; nothing before one.
  void LoadPlayerCard(ObjViewPlayerInfo& view);

 private:
  std::optional<ObjPlayer> _objPlayer;
};

class ObjViewStatsEvolution : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> PlayerEvolutionTitle, EvolutionCharacteristic1,
      EvolutionInitial1Text, EvolutionCurrent1Text, EvolutionInitial1Value, EvolutionCurrent1Value,
      EvolutionCharacteristic2, EvolutionCharacteristic3, EvolutionInitial2Text,
      EvolutionCurrent2Text, EvolutionInitial3Text, EvolutionCurrent3Text, EvolutionInitial2Value,
      EvolutionCurrent2Value, EvolutionInitial3Value, EvolutionCurrent3Value;
  engine::Handle<engine::Image> Evolution1DotLeft, Evolution1DotRight, Evolution1ConnectorLine,
      Evolution2DotLeft, Evolution2DotRight, Evolution2ConnectorLine, Evolution3DotLeft,
      Evolution3DotRight, Evolution3ConnectorLine;
  ENGINE_FIELDS(PlayerEvolutionTitle, EvolutionCharacteristic1, EvolutionInitial1Text,
                EvolutionCurrent1Text, EvolutionInitial1Value, EvolutionCurrent1Value,
                EvolutionCharacteristic2, EvolutionCharacteristic3, EvolutionInitial2Text,
                EvolutionCurrent2Text, EvolutionInitial3Text, EvolutionCurrent3Text,
                EvolutionInitial2Value, EvolutionCurrent2Value, EvolutionInitial3Value,
                EvolutionCurrent3Value, Evolution1DotLeft, Evolution1DotRight,
                Evolution1ConnectorLine, Evolution2DotLeft, Evolution2DotRight,
                Evolution2ConnectorLine, Evolution3DotLeft, Evolution3DotRight,
                Evolution3ConnectorLine)
};

// One row of the evolution block: a statistic and the elements that show it.
struct ObjViewSkillProgress {
  repositories::gym::TrainingRepository::StatPair Stat;
  engine::Handle<engine::Label> EvolutionCharacteristic, EvolutionInitialText, EvolutionCurrentText,
      EvolutionInitialValue, EvolutionCurrentValue;
  engine::Handle<engine::Image> EvolutionDotLeft, EvolutionDotRight, EvolutionConnectorLine;
};

// The training evolution: the three most trained statistics.
class StatsEvolution : public ::core::SceneAgentBase {
 public:
  void Load(const ObjPlayer& player, ObjViewStatsEvolution& view);
  // Red when the statistic fell since the start, green when it rose, white when even: the
  // values, dots, line, labels and name alike.
  static void SetStat(const ObjViewSkillProgress& row);

 private:
  std::optional<ObjPlayer> _objPlayer;
  engine::Handle<ObjViewStatsEvolution> _objViewStatsEvolution;
};

class ObjViewPlayerCardSkills : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> PlayerChemistry, PlayerDescription;
  engine::Handle<engine::Object> InfoButton;
  engine::Handle<playerCard::ObjViewStatsEvolution> ObjViewStatsEvolution;
  engine::Handle<::Views::playerCard::helpers::Conditions> Conditions;
  engine::Handle<engine::Label> PlayerCondition;
  engine::Handle<playerCard::PlayerCardInfoLoader> PlayerCardLoader;
  engine::Handle<::Views::ProgressBar> InsideProgressBar;
  engine::Handle<engine::Label> InsidePercentText, InsideValueText;
  engine::Handle<::Views::ProgressBar> OutsideProgressBar;
  engine::Handle<engine::Label> OutsidePercentText, OutsideValueText;
  engine::Handle<::Views::ProgressBar> HandleProgressBar;
  engine::Handle<engine::Label> HandlePercentText, HandleValueText;
  engine::Handle<::Views::ProgressBar> DefenseProgressBar;
  engine::Handle<engine::Label> DefensePercentText, DefenseValueText;
  engine::Handle<::Views::ProgressBar> ReboundProgressBar;
  engine::Handle<engine::Label> ReboundPercentText, ReboundValueText;
  ENGINE_FIELDS(PlayerChemistry, PlayerDescription, InfoButton, ObjViewStatsEvolution, Conditions,
                PlayerCondition, PlayerCardLoader, InsideProgressBar, InsidePercentText,
                InsideValueText, OutsideProgressBar, OutsidePercentText, OutsideValueText,
                HandleProgressBar, HandlePercentText, HandleValueText, DefenseProgressBar,
                DefensePercentText, DefenseValueText, ReboundProgressBar, ReboundPercentText,
                ReboundValueText)
};

class ObjViewPlayerCardStats : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> MatchesStatsTableContainer, SeasonStatsTableContainer,
      CareerStatsTableContainer;
  engine::Handle<playerCard::PlayerCardInfoLoader> PlayerCardLoader;
  engine::Handle<engine::Object> SeasonInfoButton, CareerInfoButton;
  engine::Handle<engine::Label> LastMatchesValuationValue;
  ENGINE_FIELDS(MatchesStatsTableContainer, SeasonStatsTableContainer, CareerStatsTableContainer,
                PlayerCardLoader, SeasonInfoButton, CareerInfoButton, LastMatchesValuationValue)
};

class ObjViewContractsSellPlayer : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> SimilarPlayersInfo;
  engine::Handle<engine::Label> PlayerValue;
  engine::Handle<engine::Object> AskedPrice;
  engine::Handle<engine::Label> SellSimilarPlayerPrice1, SellSimilarPlayerPrice2,
      SellSimilarPlayerPrice3, SellSimilarPlayerName1, SellSimilarPlayerName2,
      SellSimilarPlayerName3;
  engine::Handle<engine::Object> NoSimilarPlayers, SellButtonContainer;
  ENGINE_FIELDS(SimilarPlayersInfo, PlayerValue, AskedPrice, SellSimilarPlayerPrice1,
                SellSimilarPlayerPrice2, SellSimilarPlayerPrice3, SellSimilarPlayerName1,
                SellSimilarPlayerName2, SellSimilarPlayerName3, NoSimilarPlayers,
                SellButtonContainer)
};

class ObjViewContractsIsTransferList : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> SimilarPlayersInfo;
  engine::Handle<engine::Label> PlayerValue, SellSimilarPlayerPrice1, SellSimilarPlayerPrice2,
      SellSimilarPlayerPrice3, SellSimilarPlayerName1, SellSimilarPlayerName2,
      SellSimilarPlayerName3;
  engine::Handle<engine::Object> NoSimilarPlayers, RemainingTime;
  ENGINE_FIELDS(SimilarPlayersInfo, PlayerValue, SellSimilarPlayerPrice1, SellSimilarPlayerPrice2,
                SellSimilarPlayerPrice3, SellSimilarPlayerName1, SellSimilarPlayerName2,
                SellSimilarPlayerName3, NoSimilarPlayers, RemainingTime)
};

class ObjViewContractsFirePlayer : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> FireText;
  engine::Handle<engine::Object> FireButtonContainer;
  ENGINE_FIELDS(FireText, FireButtonContainer)
};

class ObjViewPlayerCardContracts : public ::core::ObjViewBase {
 public:
  engine::Handle<playerCard::PlayerCardInfoLoader> PlayerCardLoader;
  engine::Handle<playerCard::ObjViewContractsSellPlayer> ObjViewContractsSellPlayer;
  engine::Handle<playerCard::ObjViewContractsIsTransferList> ObjViewContractsIsTransferList;
  engine::Handle<playerCard::ObjViewContractsFirePlayer> ObjViewContractsFirePlayer;
  ENGINE_FIELDS(PlayerCardLoader, ObjViewContractsSellPlayer, ObjViewContractsIsTransferList,
                ObjViewContractsFirePlayer)
};

class ObjViewTopPlayerBlock : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> GemsAmount;
  // The superstar's countdown (a RemainingTimeMinified).
  engine::Handle<engine::Object> EvolutionCharacteristic, ButtonContainer;
  ENGINE_FIELDS(GemsAmount, EvolutionCharacteristic, ButtonContainer)
};
class ObjViewPlayerNotInTransferList : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Text)
};

class ObjViewPlayerCardOffers : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> LastBidsInfoButton;
  engine::Handle<playerCard::PlayerCardInfoLoader> PlayerCardLoader;
  engine::Handle<engine::Label> StartingPriceText, StartingPriceAmountInTitle,
      StartingPriceAmountYellow;
  engine::Handle<engine::Object> OfferPriceAmount;
  engine::Handle<engine::Label> BestOfferText, OffererNameText, NoOffersText;
  engine::Handle<engine::Object> RemainingTime, TitleCoinIcon, OfferPriceBlock, Information;
  engine::Handle<engine::Label> InformationContent;
  engine::Handle<engine::Object> OfferButtonContainer, LastBidsTableContainer;
  engine::Handle<playerCard::ObjViewTopPlayerBlock> TopPlayerBlock;
  engine::Handle<playerCard::ObjViewPlayerNotInTransferList> PlayerNotInTransferListBlock;
  ENGINE_FIELDS(LastBidsInfoButton, PlayerCardLoader, StartingPriceText, StartingPriceAmountInTitle,
                StartingPriceAmountYellow, OfferPriceAmount, BestOfferText, OffererNameText,
                NoOffersText, RemainingTime, TitleCoinIcon, OfferPriceBlock, Information,
                InformationContent, OfferButtonContainer, LastBidsTableContainer, TopPlayerBlock,
                PlayerNotInTransferListBlock)
};

class PlayerCardSkills : public ::core::SceneAgentBase {
 public:
  engine::Handle<playerCard::ObjViewPlayerCardSkills> ObjViewPlayerCardSkills;
  ENGINE_FIELDS(ObjViewPlayerCardSkills)
  void Load(const ObjPlayer& player);

  // "textPersonality1" <honesty> "textPersonality2" <agreeability> "textPersonality3" <loyalty>
  // "textPersonality4" <team spirit>, each word upper-cased and coloured; a value outside its
  // table leaves its word out.
  static std::string LoadPlayerText(
      const repositories::players::objects::ObjPlayercCharacteristics& characteristics);
  static void LoadGeneralSkills(const ObjPlayer& player, playerCard::ObjViewPlayerCardSkills& view);
  static void SetSkillsValues(const ObjPlayer& player, playerCard::ObjViewPlayerCardSkills& view);

 private:
  std::optional<helpers::ObjLoadConditions> _objLoadConditions;
};

class PlayerCardStats : public ::core::SceneAgentBase {
 public:
  engine::Handle<playerCard::ObjViewPlayerCardStats> ObjViewPlayerCardStats;
  ENGINE_FIELDS(ObjViewPlayerCardStats)
  void Load(const ObjPlayer& player, const repositories::players::objects::ObjPlayerCareer& career);
  // The last games, one row each, with their score line as "Game".
  static void LoadMatchesStats(const repositories::players::objects::ObjPlayerCareer& career,
                               playerCard::ObjViewPlayerCardStats& view);
  static void LoadCurrentSeasonTable(const repositories::players::objects::ObjPlayerCareer& career,
                                     playerCard::ObjViewPlayerCardStats& view);
  static void LoadCareerTable(const repositories::players::objects::ObjPlayerCareer& career,
                              playerCard::ObjViewPlayerCardStats& view);
  // A season's figures plus "SeasonNumberText" ("Nº " and the season's number).
  static core::DynamicScroll::RowPairs GetTableRow(
      const repositories::players::objects::ObjPlayerCareerStats& season);
  // visitor name, visitor score - local score, local name
  static std::string GameText(const repositories::regularSeason::objects::ObjGameSumary& game);
  // The efficiency rating in the invariant general form: at most seven significant digits, a
  // decimal point.
  static void LoadPer(const repositories::players::objects::ObjPlayerCareer& career,
                      playerCard::ObjViewPlayerCardStats& view);
};

class PlayerCardContracts : public ::core::SceneAgentBase {
 public:
  engine::Handle<playerCard::ObjViewPlayerCardContracts> ObjViewPlayerCardContracts;
  ENGINE_FIELDS(ObjViewPlayerCardContracts)
  void Load(const ObjPlayer& player, std::function<void(ObjPlayerPtr)> reloadPlayer);
  // The market's sell and on-sale parts, made anew on every load: exactly one of them goes on.
  void LoadSellBlocks(const ObjPlayer& player, std::function<void(ObjPlayerPtr)> reloadPlayer);

 private:
  std::optional<ObjPlayer> _objPlayer;
};

class PlayerCardOffers : public ::core::PrefabBase {
 public:
  engine::Handle<playerCard::ObjViewPlayerCardOffers> ObjViewPlayerCardOffers;
  engine::Handle<playerCard::ObjViewPlayerCardSkills> ObjViewPlayerCardSkills;
  ENGINE_FIELDS(ObjViewPlayerCardOffers, ObjViewPlayerCardSkills)
  void Load(const ObjPlayer& player);
  // The bid button, made once per card; every call points the bid at this player and tab.
  void SetupOfferButton(const ObjPlayer& player);
  // Which blocks the sale state asks for: "notInTransferList", "gemsOrCoins" or "auction".
  static std::string SaleBlocks(const ObjPlayer& player);
  // The market's parts for the player's sale state, each found on or added to the tab.
  void LoadOffersBlock(const ObjPlayer& player);

 private:
  std::optional<ObjPlayer> _objPlayer;
};

class PlayerCard : public ::core::ViewBase {
 public:
  static inline ObjPlayerPtr ObjPlayer;
  static inline std::shared_ptr<repositories::players::objects::ObjPlayerCareer> ObjPlayerCareer;
  static inline std::int32_t PlayersId = 0;
  static inline std::function<void(ObjPlayerPtr)> ReloadPlayer;

  // The one way to set what the next card shows: all four at once; the id comes from the
  // record when there is one, and there is no reload callback unless one is given.
  static void SetOpening(std::int32_t playersId, ObjPlayerPtr player,
                         std::shared_ptr<repositories::players::objects::ObjPlayerCareer> career,
                         std::function<void(ObjPlayerPtr)> reloadPlayer);

  engine::Handle<engine::Object> TabSkills, TabStats, TabContracts, TabOffers;
  engine::Handle<engine::Object> ClosePlayerCard;
  engine::Handle<engine::Label> Title;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, TabSkills, TabStats, TabContracts, TabOffers,
                          ClosePlayerCard, Title)

  void LoadTabSkills();
  void LoadTabStats();
  void LoadTabContracts();
  void LoadTabOffers();
  void LoadPlayerCareer(const repositories::players::objects::ObjPlayerCareer& career);
  // The offers tab's market block redrawn for the card's player.
  void LoadOffersBlock();
  // Without a player record the card fetches it from the server by its id.
  void GetPlayerInfoToLoadView();
  static void ResetPlayerObj(
      ObjPlayerPtr player, std::shared_ptr<repositories::players::objects::ObjPlayerCareer> career);
  // The card opened at the top of the screen canvas, or none.
  static PlayerCard* Open();
  // Runs once when this card closes, with the screen under it (current again), or none.
  void OnClose(std::function<void(::core::ViewBase* below)> action);

 protected:
  void OnCreate() override;
  void PreOnEnable() override;
  void OnDestroy() override;

 private:
  void SetMenus();
  engine::Handle<::core::ViewBase> _viewBelow;
  std::vector<std::function<void(::core::ViewBase*)>> _onClose;
};

}  // namespace Views::playerCard

namespace Actions::playerCard {

// The card's tab buttons: each records its tab and loads it.
class ShowPlayerCardTab : public core::ActionBase {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
  void UpdateCurrentTabStatus() override;

 protected:
  virtual void LoadTab(Views::playerCard::PlayerCard& card) = 0;
};

class ShowPlayerCard_Skills : public ShowPlayerCardTab {
 protected:
  void LoadTab(Views::playerCard::PlayerCard& card) override { card.LoadTabSkills(); }
};
class ShowPlayerCard_Stats : public ShowPlayerCardTab {
 protected:
  void LoadTab(Views::playerCard::PlayerCard& card) override { card.LoadTabStats(); }
};
class ShowPlayerCard_Contracts : public ShowPlayerCardTab {
 protected:
  void LoadTab(Views::playerCard::PlayerCard& card) override { card.LoadTabContracts(); }
};
class ShowPlayerCard_Offers : public ShowPlayerCardTab {
 protected:
  void LoadTab(Views::playerCard::PlayerCard& card) override { card.LoadTabOffers(); }
};

class ClosePlayerCard : public core::ActionBase {
 public:
  // The card's root object, given by the card; without it the open card is closed.
  engine::Handle<engine::Object> PlayerCardView;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, PlayerCardView)

  // Destroys the open card at once.
  static void Close();

 protected:
  void OnClickAction() override;
};

class ButtonFirePlayer : public core::ActionBase {
 public:
  static inline std::int32_t PlayerId = 0;
  static inline std::string PlayerName;

 protected:
  void OnClickAction() override;
};

class ConfirmFirePlayer : public core::ActionBase {
 public:
  ConfirmFirePlayer() { SingleFlight = true; }
  std::int32_t PlayerId = 0;
  static void GoRoster();
  static void RosterReloaded();
  static void RosterReloadedError();
  static void CloseLoading();

 protected:
  void OnClickAction() override;
};

}  // namespace Actions::playerCard
