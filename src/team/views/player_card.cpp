/*
 * Fills a player's card and its four tabs: skills, stats, contracts and offers. SetOpening stores
 * the player, career and reload callback first; OnCreate then picks the menu, and PreOnEnable
 * fetches the player if none was handed over. Each LoadTab method passes the held player to its
 * tab's behaviour, which writes into a view of handles, where a missing label or block is skipped.
 * The stats tab alone may wait for a server reply. OnDestroy gives the screen back to the view
 * below, and the actions at the end switch tabs, close the card and fire the player.
 */
#include "team/views/player_card.h"

#include <charconv>
#include <span>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/players.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/tables.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/resource/template.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/views/load_player.h"
#include "market/repositories/players_market_repository.h"
#include "market/views/player_card_contracts.h"
#include "market/views/player_card_offers.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/player_repository.h"
#include "team/server/loaders.h"
#include "team/views/label_text.h"
#include "training/repositories/training_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::playerCard {

using core::links::Translate;
using core::utilities::ColorHelper;
using repositories::playersMarket::PlayersMarketAuctionRepository;
using repositories::playersMarket::PlayersMarketPaidRepository;
using repositories::playersMarket::PlayersMarketRepository;
using repositories::team::PlayerRepository;

namespace {

// The text key of a personality value, or none outside the table.
std::optional<std::string_view> ScaleKey(const configs::Players::Scale& scale, int value) {
  // The match is exact and the first one wins; a value lying between two levels gets no key, not
  // the nearest one.
  for (const auto& [level, key] : scale)
    if (level == value) return key;
  return std::nullopt;
}

// A tab hidden when the screen translated its labels is translated when it is first shown.
void TranslateTab(engine::Handle<engine::Object>& tab) {
  if (engine::Object* o = tab.Get()) core::links::TranslateLabels(*o);
}

// Closes a tab's part in the loading screen. With no loading screen open it does nothing, so a tab
// can also be loaded without one; otherwise the count is set to one step and that step is
// completed at once.
void LoadingStepDone() {
  if (!core::Loading::IsOpen()) return;
  core::Loading::SetSteps(1);
  core::Loading::AddStepCompleted();
}

void LoadHeaderOf(engine::Handle<PlayerCardInfoLoader>& loader, const ObjPlayer& player) {
  if (auto* l = loader.Get()) l->Load(player);
}

}  // namespace

// The player is stored before the view is looked up, so LoadPlayerCard can still draw it later
// into a header passed by a caller, even when this object has no ObjViewPlayerInfo of its own.
void PlayerCardInfoLoader::Load(const ObjPlayer& player) {
  _objPlayer = player;
  if (auto* view = GetBehaviour<ObjViewPlayerInfo>()) LoadPlayerCard(*view);
}

// Draws the stored player into the given header and does nothing until Load has stored one. Texts
// come first and the figure last, because a header without a figure container ends the method
// early with its texts already complete.
void PlayerCardInfoLoader::LoadPlayerCard(ObjViewPlayerInfo& header) {
  if (!_objPlayer) return;
  const ObjPlayer& player = *_objPlayer;
  ObjViewPlayerInfo* view = &header;
  const auto& c = player.PlayerCharacteristics;
  Views::team::WriteLabel(view->PlayerName, c.Name);
  Views::team::WriteLabel(view->PlayerPosition, c.Positions);
  // A player without position data gives an empty list. The local vector also keeps the numbers
  // alive for the span passed below, and with an empty list the image keeps the colour it had.
  const std::vector<std::int32_t> positions =
      player.PlayerPositions ? player.PlayerPositions->Positions : std::vector<std::int32_t>{};
  if (auto* image = view->PlayerPositionImage.Get(); image != nullptr && !positions.empty()) {
    image->color = ColorHelper::ToColor(
        repositories::gameOrder::GameRepository::Instance().GetPositionPositionBgColor(
            std::span<const int>(positions.data(), positions.size())));
  }
  Views::team::WriteLabel(view->AgeText, Translate("age"));
  Views::team::WriteLabel(view->HeightText, Translate("height"));
  Views::team::WriteLabel(view->WeightText, Translate("weight"));
  Views::team::WriteLabel(view->RatingText, Translate("rating"));
  Views::team::WriteLabel(view->OwnerText, Translate("owner"));
  Views::team::WriteLabel(view->AgeValue, std::to_string(c.Age));
  Views::team::WriteLabel(view->HeightValue, c.Height);
  Views::team::WriteLabel(view->WeightValue, c.Weight);
  // An owner record with an empty team name counts as no owner, so the label shows the "freeAgent"
  // text and not a blank.
  const bool owned = player.PlayerOwner && !player.PlayerOwner->TeamName.empty();
  Views::team::WriteLabel(view->OwnerTeam,
                          owned ? player.PlayerOwner->TeamName : Translate("freeAgent"));
  const std::int32_t rating = PlayerRepository::GetPlayerGeneralRating(player);
  Views::team::WriteLabel(view->RatingValue, std::to_string(rating));
  if (auto* stars = view->ProgressStarsScript.Get()) stars->Load(rating, true);
  engine::Object* container = view->PlayerContainer.Get();
  if (container == nullptr) return;
  auto* loader = GetObject().GetOrAddBehaviour<Views::gameOrder::LoadPlayer>();
  // The figure is searched by its prefab name inside the container, so a second load on the same
  // header redraws the figure already there and does not instantiate another on top of it.
  engine::Object* figure = container->FindDeepChild(configs::Prefabs::PlayerPrefab::Name);
  if (figure == nullptr) {
    Views::gameOrder::LoadPlayer::ObjInstantiatePlayer parameters;
    parameters.PlayerContent = container;
    // The instantiation gets its own copy of the player, held by a shared pointer, so it does not
    // depend on how long the stored player stays unchanged.
    parameters.ObjPlayer = std::make_shared<ObjPlayer>(player);
    parameters.WithParent = true;
    loader->InstantiatePlayer(parameters);
  } else {
    loader->Load(figure, player, -1, false);
  }
}

// Gathers the view's numbered fields into three rows of the same shape, so that SetStat can fill
// each in the same way. The stats are used in the order GetPlayerStatsOrdered returns them: the
// first goes to row 1, the second to row 2.
void StatsEvolution::Load(const ObjPlayer& player, ObjViewStatsEvolution& view) {
  _objPlayer = player;
  _objViewStatsEvolution = &view;
  const auto stats = repositories::gym::TrainingRepository::GetPlayerStatsOrdered(player);
  // The empty first member of each row is its Stat, filled in the loop below. The other members
  // follow the declaration order of ObjViewSkillProgress, so reordering that struct's fields would
  // put texts into the wrong labels.
  const ObjViewSkillProgress rows[] = {{{},
                                        view.EvolutionCharacteristic1,
                                        view.EvolutionInitial1Text,
                                        view.EvolutionCurrent1Text,
                                        view.EvolutionInitial1Value,
                                        view.EvolutionCurrent1Value,
                                        view.Evolution1DotLeft,
                                        view.Evolution1DotRight,
                                        view.Evolution1ConnectorLine},
                                       {{},
                                        view.EvolutionCharacteristic2,
                                        view.EvolutionInitial2Text,
                                        view.EvolutionCurrent2Text,
                                        view.EvolutionInitial2Value,
                                        view.EvolutionCurrent2Value,
                                        view.Evolution2DotLeft,
                                        view.Evolution2DotRight,
                                        view.Evolution2ConnectorLine},
                                       {{},
                                        view.EvolutionCharacteristic3,
                                        view.EvolutionInitial3Text,
                                        view.EvolutionCurrent3Text,
                                        view.EvolutionInitial3Value,
                                        view.EvolutionCurrent3Value,
                                        view.Evolution3DotLeft,
                                        view.Evolution3DotRight,
                                        view.Evolution3ConnectorLine}};
  // Stops at three rows or at the end of the stats, whichever comes first. With two stats the
  // third row is left untouched and keeps what the view already shows.
  for (std::size_t i = 0; i < 3 && i < stats.size(); ++i) {
    ObjViewSkillProgress row = rows[i];
    row.Stat = stats[i];
    SetStat(row);
  }
}

// One colour is chosen for the whole row and applied to its five labels, two dots and connector.
// With an initial level of 60, a current level of 55 gives red, 65 gives the green button colour
// and 60 gives white.
void StatsEvolution::SetStat(const ObjViewSkillProgress& row) {
  const auto& [key, stat] = row.Stat;
  const configs::Rgba8 color = stat.StatLevel < stat.StatLevelInitial   ? configs::Colors::Red
                               : stat.StatLevel > stat.StatLevelInitial ? configs::Colors::GreenBtn
                                                                        : configs::Colors::White;
  const std::pair<engine::Label*, std::string> texts[] = {
      {row.EvolutionCharacteristic.Get(), Translate(key)},
      {row.EvolutionInitialText.Get(), Translate("initial")},
      {row.EvolutionCurrentText.Get(), Translate("current")},
      {row.EvolutionInitialValue.Get(), std::to_string(stat.StatLevelInitial)},
      {row.EvolutionCurrentValue.Get(), std::to_string(stat.StatLevel)}};
  for (const auto& [label, text] : texts) {
    if (label == nullptr) continue;
    label->SetText(text);
    label->color = ColorHelper::ToColor(color);
  }
  for (engine::Image* image :
       {row.EvolutionDotLeft.Get(), row.EvolutionDotRight.Get(), row.EvolutionConnectorLine.Get()})
    if (image != nullptr) image->color = ColorHelper::ToColor(color);
}

// Builds one rich-text description from translated fragments, with the four personality words set
// in upper case inside colour tags. It needs no view, so the offers tab uses it too.
std::string PlayerCardSkills::LoadPlayerText(
    const repositories::players::objects::ObjPlayercCharacteristics& c) {
  const auto& culture = engine::platform::Culture::Current();
  // A value missing from its scale gives an empty word: the colour tags and the text around it
  // stay, and only the word is absent from the sentence.
  auto word = [&](const configs::Players::Scale& scale, int value) -> std::string {
    const auto key = ScaleKey(scale, value);
    return key ? culture.ToUpper(Translate(*key)) : std::string();
  };
  return Translate("textPersonality1") + " <#4068A3>" + word(configs::Players::Honesty, c.Honesty) +
         "</color> " + Translate("textPersonality2", false) + " <#4068A3>" +
         word(configs::Players::Agreeability, c.Agreeability) + "</color> " +
         Translate("textPersonality3", false) + " <#4068A3>" +
         word(configs::Players::Loyalty, c.Loyalty) + "</color>. " + Translate("textPersonality4") +
         " <#4068A3>" + word(configs::Players::TeamSpirit, c.TeamSpirit) + "</color>.";
}

// Turns each of the five abilities into a percentage and loads its bar against a maximum of 100.
// The bars show that percentage, while SetSkillsValues writes the raw ability numbers beside them,
// so the two can differ.
void PlayerCardSkills::LoadGeneralSkills(const ObjPlayer& player,
                                         playerCard::ObjViewPlayerCardSkills& view) {
  const auto& a = player.PlayerAbilities;
  // The array holds pointers to the handles so that each bar is paired with its ability on one
  // line; a new ability needs an entry here and a label in SetSkillsValues.
  const std::pair<engine::Handle<::Views::ProgressBar>*, std::int32_t> bars[] = {
      {&view.InsideProgressBar, a.Inside},
      {&view.OutsideProgressBar, a.Outside},
      {&view.HandleProgressBar, a.Handle},
      {&view.DefenseProgressBar, a.Defense},
      {&view.ReboundProgressBar, a.Rebound}};
  for (const auto& [bar, ability] : bars)
    if (auto* b = bar->Get())
      b->Load(PlayersMarketRepository::GetPlayersMarketAbilityPercent(ability, 0), 100, true);
}

void PlayerCardSkills::SetSkillsValues(const ObjPlayer& player,
                                       playerCard::ObjViewPlayerCardSkills& view) {
  const auto& a = player.PlayerAbilities;
  Views::team::WriteLabel(view.InsideValueText, std::to_string(a.Inside));
  Views::team::WriteLabel(view.OutsideValueText, std::to_string(a.Outside));
  Views::team::WriteLabel(view.HandleValueText, std::to_string(a.Handle));
  Views::team::WriteLabel(view.DefenseValueText, std::to_string(a.Defense));
  Views::team::WriteLabel(view.ReboundValueText, std::to_string(a.Rebound));
}

// Fills the skills tab from top to bottom: header, information button, description, bars, values
// and the conditions panel. Without a view it returns before storing anything, so the earlier load
// conditions remain.
void PlayerCardSkills::Load(const ObjPlayer& player) {
  auto* view = ObjViewPlayerCardSkills.Get();
  if (view == nullptr) return;
  helpers::ObjLoadConditions input;
  // This copy of the player is shared by both sets of conditions built here: the stored one, which
  // keeps the opener's callback as it is, and the panel's, which gets the wrapped callback below.
  input.ObjPlayer = std::make_shared<ObjPlayer>(player);
  input.ReloadPlayer = PlayerCard::ReloadPlayer;
  _objLoadConditions = input;
  LoadHeaderOf(view->PlayerCardLoader, player);
  if (engine::Object* info = view->InfoButton.Get())
    info->GetOrAddBehaviour<core::InfoButton>()->Load("generalSkillsInfo", "generalSkills",
                                                      core::InfoButton::TypePopup);
  Views::team::WriteLabel(view->PlayerDescription, LoadPlayerText(player.PlayerCharacteristics));
  Views::team::WriteLabel(view->PlayerChemistry, Translate("teamChemistry"));
  LoadGeneralSkills(player, *view);
  SetSkillsValues(player, *view);
  helpers::ObjLoadConditions conditions;
  conditions.ObjPlayer = input.ObjPlayer;
  // The panel keeps the callback and may run it after this tab is gone, so it captures a handle
  // and not a bare this. The opener's callback is copied now, so a later SetOpening does not
  // change what this panel calls.
  engine::Handle<PlayerCardSkills> self(this);
  auto opener = PlayerCard::ReloadPlayer;
  conditions.ReloadPlayer = [self, opener](ObjPlayerPtr fresh) {
    // A null player ends the callback before the opener hears of it. Otherwise the opener is told
    // first, and the tab's handle is resolved only afterwards, since the opener's code may have
    // closed the card in between. Of this tab only the header is redrawn.
    if (fresh == nullptr) return;
    if (opener) opener(fresh);
    PlayerCardSkills* tab = self.Get();
    auto* v = tab != nullptr ? tab->ObjViewPlayerCardSkills.Get() : nullptr;
    if (v != nullptr) LoadHeaderOf(v->PlayerCardLoader, *fresh);
  };
  if (auto* panel = view->Conditions.Get()) panel->Load(conditions);
  Views::team::WriteLabel(view->PlayerCondition, Translate("playerCondition"));
}

// Puts the visitors first, as in "Hawks 98 - 102 Bulls", where Bulls are the local team with 102
// points.
std::string PlayerCardStats::GameText(
    const repositories::regularSeason::objects::ObjGameSumary& g) {
  return g.VisitorTeamName + " " + std::to_string(g.VisitorScore) + " - " +
         std::to_string(g.LocalScore) + " " + g.LocalTeamName;
}

// Draws the header and then the three tables and the efficiency value, all from the one career
// passed in. PlayerCard calls this only once it has both a player and a career.
void PlayerCardStats::Load(const ObjPlayer& player,
                           const repositories::players::objects::ObjPlayerCareer& career) {
  auto* view = ObjViewPlayerCardStats.Get();
  if (view == nullptr) return;
  LoadHeaderOf(view->PlayerCardLoader, player);
  LoadMatchesStats(career, *view);
  LoadCurrentSeasonTable(career, *view);
  LoadCareerTable(career, *view);
  LoadPer(career, *view);
}

namespace {

// Reuses the scroll already on the holder, so loading again hands new rows to the same table and
// does not add a second one. A missing holder skips the table.
void LoadTable(engine::Handle<engine::Object>& holder, const core::DynamicScroll::Columns& columns,
               const core::DynamicScroll::Rows& rows) {
  if (engine::Object* o = holder.Get())
    o->GetOrAddBehaviour<core::DynamicScroll>()->Load(columns, rows);
}

}  // namespace

// Each row holds the game's player stats as key and text pairs, plus a "Game" pair with the score
// line. That key is added by hand because the score comes from GameSumary and not from the stats.
// No games gives a table with no rows.
void PlayerCardStats::LoadMatchesStats(
    const repositories::players::objects::ObjPlayerCareer& career,
    playerCard::ObjViewPlayerCardStats& view) {
  core::DynamicScroll::Rows games;
  for (const auto& game : career.GamesInfo) {
    core::DynamicScroll::RowPairs row = core::DynamicScroll::RowOf(game.PlayerStats.ToKeyString());
    row.emplace_back("Game", GameText(game.GameSumary));
    games.push_back(std::move(row));
  }
  LoadTable(view.MatchesStatsTableContainer,
            core::DynamicScroll::ColumnsOf(configs::Tables::PlayerCareerGame), games);
}

// The current season goes through the same columns and row builder as the career table, as a list
// of exactly one row, so the two tables stay alike when a column changes.
void PlayerCardStats::LoadCurrentSeasonTable(
    const repositories::players::objects::ObjPlayerCareer& career,
    playerCard::ObjViewPlayerCardStats& view) {
  LoadTable(view.SeasonStatsTableContainer,
            core::DynamicScroll::ColumnsOf(configs::Tables::CareerGames),
            {GetTableRow(career.CurrentSeason)});
}

void PlayerCardStats::LoadCareerTable(const repositories::players::objects::ObjPlayerCareer& career,
                                      playerCard::ObjViewPlayerCardStats& view) {
  core::DynamicScroll::Rows seasons;
  for (const auto& season : career.Career) seasons.push_back(GetTableRow(season));
  LoadTable(view.CareerStatsTableContainer,
            core::DynamicScroll::ColumnsOf(configs::Tables::CareerGames), seasons);
}

// Adds the season label to the stats pairs, so season 3 appears as "Nº 3" under the key
// "SeasonNumberText".
core::DynamicScroll::RowPairs PlayerCardStats::GetTableRow(
    const repositories::players::objects::ObjPlayerCareerStats& season) {
  core::DynamicScroll::RowPairs row = core::DynamicScroll::RowOf(season.ToKeyString());
  row.emplace_back("SeasonNumberText", "Nº " + std::to_string(season.SeasonNumber));
  return row;
}

// Writes the rating with at most seven significant digits and no trailing zeros: 18.25 stays
// "18.25" and 20.0 becomes "20". std::to_chars ignores the locale, so the decimal sign is a point
// everywhere.
void PlayerCardStats::LoadPer(const repositories::players::objects::ObjPlayerCareer& career,
                              playerCard::ObjViewPlayerCardStats& view) {
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the start and the returned
  // end. Should the conversion fail, the label shows "0".
  const auto [end, error] = std::to_chars(text, text + sizeof text, career.PlayerEfficiencyRating,
                                          std::chars_format::general, 7);
  Views::team::WriteLabel(view.LastMatchesValuationValue,
                          error != std::errc{} ? std::string("0") : std::string(text, end));
}

void PlayerCardContracts::Load(const ObjPlayer& player,
                               std::function<void(ObjPlayerPtr)> reloadPlayer) {
  _objPlayer = player;
  auto* view = ObjViewPlayerCardContracts.Get();
  if (view == nullptr) return;
  LoadHeaderOf(view->PlayerCardLoader, player);
  LoadSellBlocks(player, std::move(reloadPlayer));
}

// Adds a fresh part for selling and loads it, then does the same for the part about a listed
// player. Both write into the same view, with the listed part running second.
void PlayerCardContracts::LoadSellBlocks(const ObjPlayer& player,
                                         std::function<void(ObjPlayerPtr)> reloadPlayer) {
  namespace parts = tabs::PlayerContracts;
  auto* view = ObjViewPlayerCardContracts.Get();
  if (view == nullptr) return;
  // The parts of the load before go first, so that loads do not pile them up.
  for (auto* old : GetObject().GetBehaviours<parts::LoadPlayerNotIntTransferList>())
    engine::Destroy(old);
  auto* sell = GetObject().AddBehaviour<parts::LoadPlayerNotIntTransferList>();
  // The callback is set before Load, so that it is already in place while the part builds its
  // content.
  sell->ReloadPlayer = std::move(reloadPlayer);
  sell->Load(*view, player);
  GetObject().AddBehaviour<parts::LoadPlayerInTransferList>()->Load(*view, player);
}

// Names the kind of offers block for LoadOffersBlock. No selling data, or selling data that is not
// a running sale, gives "notInTransferList"; a running sale is then "gemsOrCoins" for a paid
// player and "auction" for the rest. The running check comes first, so a paid player whose sale is
// not running counts as not listed.
std::string PlayerCardOffers::SaleBlocks(const ObjPlayer& player) {
  if (!player.SellingInfo ||
      !PlayersMarketAuctionRepository::IsPlayerBeenSelling(*player.SellingInfo))
    return "notInTransferList";
  if (PlayersMarketPaidRepository::IsPaidPlayer(*player.SellingInfo)) return "gemsOrCoins";
  return "auction";
}

// Draws the whole offers tab: header, offer button, the block for the player's sale state and,
// where the tab has a skills view, the same description, bars and values as the skills tab.
void PlayerCardOffers::Load(const ObjPlayer& player) {
  _objPlayer = player;
  auto* view = ObjViewPlayerCardOffers.Get();
  if (view == nullptr) return;
  LoadHeaderOf(view->PlayerCardLoader, player);
  SetupOfferButton(player);
  LoadOffersBlock(player);
  if (auto* skills = ObjViewPlayerCardSkills.Get()) {
    Views::team::WriteLabel(skills->PlayerDescription,
                            PlayerCardSkills::LoadPlayerText(player.PlayerCharacteristics));
    PlayerCardSkills::LoadGeneralSkills(player, *skills);
    PlayerCardSkills::SetSkillsValues(player, *skills);
  }
}

// Builds the button on the first call only; later calls find it on the host and just change the
// player it acts on.
void PlayerCardOffers::SetupOfferButton(const ObjPlayer& player) {
  auto* view = ObjViewPlayerCardOffers.Get();
  engine::Object* host = view != nullptr ? view->OfferButtonContainer.Get() : nullptr;
  if (host == nullptr) return;
  if (host->GetBehaviour<core::buttons::CustomButton>() == nullptr) {
    auto* button = host->AddBehaviour<core::buttons::CustomButton>();
    button->Load("placeBid", configs::Colors::GreenBtn, true);
    button->SetAction<Actions::playerCard::MakeOffer>()->EnableLoading = true;
  }
  // These two are static and shared by every MakeOffer, so they hold the player and view of the
  // latest call. They are set outside the check above so that a redraw with fresh data also
  // reaches a button built earlier.
  Actions::playerCard::MakeOffer::ObjPlayer = std::make_shared<ObjPlayer>(player);
  Actions::playerCard::MakeOffer::ObjViewPlayerCardOffers = view;
}

// Chooses the block by the name SaleBlocks returns. The first two kinds load a single part and
// leave; an auction resets the visible blocks and then loads five parts. The parts are reused
// between redraws, so the method can be called again after an offer changes.
void PlayerCardOffers::LoadOffersBlock(const ObjPlayer& player) {
  namespace parts = tabs::playerOffers;
  auto* view = ObjViewPlayerCardOffers.Get();
  if (view == nullptr) return;
  engine::Object& tab = GetObject();
  const std::string blocks = SaleBlocks(player);
  if (blocks == "notInTransferList") {
    tab.GetOrAddBehaviour<parts::LoadPlayerNotIntTransferList>()->Load(*view, player);
    return;
  }
  if (blocks == "gemsOrCoins") {
    tab.GetOrAddBehaviour<parts::LoadGemsOrCoins>()->Load(*view, player);
    return;
  }
  // An auction uses neither of these blocks, and an earlier redraw of the same tab may have left
  // one visible.
  if (auto* top = view->TopPlayerBlock.Get()) top->GetObject().SetActive(false);
  if (auto* notListed = view->PlayerNotInTransferListBlock.Get())
    notListed->GetObject().SetActive(false);
  // The auction block and its information box start from the template's state on every redraw.
  if (engine::Object* bid = view->OfferPriceBlock.Get())
    if (engine::Object* block = bid->Parent()) block->SetActive(true);
  if (engine::Object* info = view->Information.Get()) info->SetActive(false);
  // The dereference relies on SaleBlocks: reaching this point means it returned "auction", which
  // it does only when SellingInfo is present. A new block name must keep that guarantee or return
  // before this line.
  const auto& selling = *player.SellingInfo;
  // The parts run after the visibility reset above, so whatever they show or hide is not undone by
  // it. They share one view, and a later part can overwrite what an earlier one wrote, so their
  // order matters.
  tab.GetOrAddBehaviour<parts::LoadSellingInfo>()->Load(*view, selling);
  tab.GetOrAddBehaviour<parts::LoadPlayerCardNoOffers>()->Load(*view, selling);
  tab.GetOrAddBehaviour<parts::LoadPlayerWithOffers>()->Load(*view, selling);
  tab.GetOrAddBehaviour<parts::LoadPlayerInMyTeam>()->Load(*view, player.PlayersId);
  tab.GetOrAddBehaviour<parts::LoadOfferIsYours>()->Load(*view, selling);
}

// Stores what the card is to show, and must run before OnCreate, which picks the menu by
// PlayersId. A given player's own id wins over the number: playersId 0 with a player whose id is
// 42 stores 42. With no player the number is kept for the later fetch.
void PlayerCard::SetOpening(std::int32_t playersId, ObjPlayerPtr player,
                            std::shared_ptr<repositories::players::objects::ObjPlayerCareer> career,
                            std::function<void(ObjPlayerPtr)> reloadPlayer) {
  // Read before the pointer is moved on the next line, which leaves the parameter empty.
  PlayersId = player != nullptr ? player->PlayersId : playersId;
  ObjPlayer = std::move(player);
  ObjPlayerCareer = std::move(career);
  ReloadPlayer = std::move(reloadPlayer);
}

// Finds the open card through the current view, and gives null when there is no current view or
// its object carries no PlayerCard. Callers must check the result.
PlayerCard* PlayerCard::Open() {
  core::ViewBase* view = core::links::CurrentView();
  return view != nullptr ? view->GetObject().GetBehaviour<PlayerCard>() : nullptr;
}

// The player's team decides the tabs: for a player outside the user's team the other menu is used
// and the contracts tab is hidden.
void PlayerCard::SetMenus() {
  if (PlayerRepository::Instance().IsPlayerInMyTeam(PlayersId)) {
    MenuTabSecundary = configs::Menu::PlayerCardInMyTeamSecundary();
    return;
  }
  MenuTabSecundary = configs::Menu::PlayerCardNotInMyTeamSecundary();
  if (engine::Object* contracts = TabContracts.Get()) contracts->SetActive(false);
}

void PlayerCard::OnCreate() {
  // Remembers the view that is current at creation, so that OnDestroy can make it current again.
  _viewBelow = core::links::CurrentView();
  SetMenus();
  Views::team::WriteLabel(Title, Translate("playerCard"));
  // The close button is given this card's object, so a click closes this very card without looking
  // for the current view.
  if (engine::Object* close = ClosePlayerCard.Get())
    close->GetOrAddBehaviour<Actions::playerCard::ClosePlayerCard>()->PlayerCardView = &GetObject();
}

// Redirects the back action to closing the card, which OnDestroy reverts, and makes sure a player
// is held. The lambda captures nothing; Close looks up the card at the moment it runs.
void PlayerCard::PreOnEnable() {
  core::GoBack::StopGoAndRunAction([] { Actions::playerCard::ClosePlayerCard::Close(); });
  GetPlayerInfoToLoadView();
}

// A player handed to SetOpening is used as it is, without a fetch. If the repository finds none,
// ObjPlayer stays null and the tab methods skip drawing.
void PlayerCard::GetPlayerInfoToLoadView() {
  if (ObjPlayer != nullptr) return;
  auto fetched = PlayerRepository::Instance().GetPlayer(PlayersId, true);
  if (fetched) ObjPlayer = std::make_shared<repositories::players::objects::ObjPlayer>(*fetched);
}

// Swaps in fresh data without redrawing. A null player keeps the old id but clears the object, so
// GetPlayerInfoToLoadView fetches it again by that id; a null career makes the next LoadTabStats
// ask the repository again.
void PlayerCard::ResetPlayerObj(
    ObjPlayerPtr player, std::shared_ptr<repositories::players::objects::ObjPlayerCareer> career) {
  if (player != nullptr) PlayersId = player->PlayersId;
  ObjPlayer = std::move(player);
  ObjPlayerCareer = std::move(career);
}

// Redraws only the sale block of the offers tab; the header, offer button and skills there keep
// their contents.
void PlayerCard::LoadOffersBlock() {
  auto* tab =
      TabOffers.Get() != nullptr ? TabOffers.Get()->GetBehaviour<PlayerCardOffers>() : nullptr;
  if (tab != nullptr && ObjPlayer != nullptr) tab->LoadOffersBlock(*ObjPlayer);
}

// Hands the screen back in a fixed order: the view below becomes current, the back action is
// restored, and only then do the close callbacks run, so they find the screen already returned to
// the view below.
void PlayerCard::OnDestroy() {
  core::ViewBase::OnDestroy();
  core::ViewBase* below = _viewBelow.Get();
  // The remembered view may have been destroyed while the card was open, so the current scene's
  // view is tried instead. That can also be missing, so close callbacks must accept null.
  if (below == nullptr) {
    engine::Object* scene = core::SceneHelper::GetCurrentSceneView();
    below = scene != nullptr ? scene->GetBehaviour<core::ViewBase>() : nullptr;
  }
  // If another view has become current in the meantime, it stays so.
  if (core::links::CurrentView() == this) core::links::SetCurrentView(below);
  core::GoBack::EnableGoAndoRemoveCustomAction();
  // The list is moved out before the loop, so each callback runs once, and one that calls OnClose
  // again does not change the list being walked.
  auto actions = std::move(_onClose);
  _onClose.clear();
  for (auto& action : actions) action(below);
}

// Empty functions are dropped here because OnDestroy calls each entry unchecked, and calling an
// empty std::function throws.
void PlayerCard::OnClose(std::function<void(core::ViewBase* below)> action) {
  if (action) _onClose.push_back(std::move(action));
}

// Translates the tab, draws it if there is a player, and reports the loading step either way, so a
// missing player or tab behaviour does not leave the loading screen waiting. The contracts and
// offers tabs follow the same pattern.
void PlayerCard::LoadTabSkills() {
  TranslateTab(TabSkills);
  auto* tab =
      TabSkills.Get() != nullptr ? TabSkills.Get()->GetBehaviour<PlayerCardSkills>() : nullptr;
  if (tab != nullptr && ObjPlayer != nullptr) tab->Load(*ObjPlayer);
  LoadingStepDone();
}

// Opens the loading screen itself, with one step that LoadPlayerCareer completes. A career already
// held is drawn at once; otherwise it is requested and drawn when the reply arrives.
void PlayerCard::LoadTabStats() {
  TranslateTab(TabStats);
  core::Loading::Open(2);
  core::Loading::SetSteps(1);
  if (ObjPlayerCareer != nullptr) {
    LoadPlayerCareer(*ObjPlayerCareer);
    return;
  }
  // The reply can arrive after the card was closed, so the callback holds a handle and does
  // nothing once the card is gone.
  engine::Handle<PlayerCard> self(this);
  PlayerRepository::Instance().Career(
      PlayersId, [self](const repositories::players::objects::ObjPlayerCareer& career) {
        if (PlayerCard* card = self.Get()) card->LoadPlayerCareer(career);
      });
}

// Keeps the career so that opening the stats tab again needs no new request, draws it and
// completes the step opened by LoadTabStats.
void PlayerCard::LoadPlayerCareer(const repositories::players::objects::ObjPlayerCareer& career) {
  // The argument may be the very object ObjPlayerCareer points to, as when LoadTabStats passes the
  // held career. The copy is made before the assignment releases the old object, after which the
  // argument must not be read; the call below therefore uses the new copy.
  ObjPlayerCareer = std::make_shared<repositories::players::objects::ObjPlayerCareer>(career);
  auto* tab = TabStats.Get() != nullptr ? TabStats.Get()->GetBehaviour<PlayerCardStats>() : nullptr;
  if (tab != nullptr && ObjPlayer != nullptr) tab->Load(*ObjPlayer, *ObjPlayerCareer);
  core::Loading::AddStepCompleted();
}

void PlayerCard::LoadTabContracts() {
  TranslateTab(TabContracts);
  auto* tab = TabContracts.Get() != nullptr
                  ? TabContracts.Get()->GetBehaviour<PlayerCardContracts>()
                  : nullptr;
  // The contracts tab is the only one handed the opener's reload callback as an argument; the
  // skills tab reads it from PlayerCard.
  if (tab != nullptr && ObjPlayer != nullptr) tab->Load(*ObjPlayer, ReloadPlayer);
  LoadingStepDone();
}

void PlayerCard::LoadTabOffers() {
  TranslateTab(TabOffers);
  auto* tab =
      TabOffers.Get() != nullptr ? TabOffers.Get()->GetBehaviour<PlayerCardOffers>() : nullptr;
  if (tab != nullptr && ObjPlayer != nullptr) tab->Load(*ObjPlayer);
  LoadingStepDone();
}

}  // namespace Views::playerCard

namespace Actions::playerCard {

using Views::playerCard::PlayerCard;

// The chosen button and tab index are recorded before the tab is loaded, and they are recorded
// even when no card is open. LoadTab then gets the open card and fills the tab this action stands
// for.
void ShowPlayerCardTab::ChangeTabAction(const std::string& highlightedButton) {
  HighlightedButton = highlightedButton;
  UpdateCurrentTabStatus();
  if (PlayerCard* card = PlayerCard::Open()) LoadTab(*card);
}

void ShowPlayerCardTab::UpdateCurrentTabStatus() {
  RecordTabIndex();
}

// Destroys the open card's object, or does nothing when there is none. The back action set in
// PreOnEnable ends here.
void ClosePlayerCard::Close() {
  if (PlayerCard* card = PlayerCard::Open()) engine::DestroyImmediate(&card->GetObject());
}

void ClosePlayerCard::OnClickAction() {
  // The handle set in OnCreate is preferred; the search through the current view serves only when
  // it is empty.
  if (engine::Object* card = PlayerCardView.Get()) {
    engine::DestroyImmediate(card);
  } else {
    Close();
  }
}

// Builds the confirmation dialog from its template and opens it; the player is not fired here. The
// content is filled before Open, so the dialog appears with its message and button ready. A
// missing template is logged and no dialog opens.
void ButtonFirePlayer::OnClickAction() {
  auto* popUp = GetObject().GetOrAddBehaviour<core::ShowPopUp>();
  engine::Object* content = engine::Templates::Instantiate(
      core::links::RegistryTemplate("AreYouSureFirePlayer"), nullptr);
  if (content == nullptr) {
    engine::LogError("fire: no AreYouSureFirePlayer template");
    return;
  }
  if (engine::Object* message = content->FindDeepChild("MessageText"))
    if (auto* label = message->GetBehaviour<engine::Label>())
      label->SetText(core::links::Translate("doYouWantToFire") + " " + PlayerName);
  if (engine::Object* button = content->FindDeepChild("Button")) {
    auto* custom = button->GetOrAddBehaviour<core::buttons::CustomButton>();
    custom->Load("fire", configs::Colors::GreenBtn, true);
    // The confirm action gets its own copy of the player id and the pop-up it belongs to, as it
    // sits on a button inside the dialog and not on this object.
    auto* confirm = custom->SetAction<ConfirmFirePlayer>();
    confirm->EnableLoading = true;
    confirm->ShowPopUp = popUp;
    confirm->PlayerId = PlayerId;
  }
  popUp->Open(content);
}

// Sends the player's id to the repository, and moves on to the reloads in GoRoster from the
// callback passed to Fire.
void ConfirmFirePlayer::OnClickAction() {
  repositories::team::PlayerRepository::ObjPostFirePlayer body;
  body.PlayersId = PlayerId;
  repositories::team::PlayerRepository::Instance().Fire(body, [] { GoRoster(); });
}

// Firing changes more than the roster, so the team history and team data are requested again too.
// Only the roster request has handlers, so leaving the screen and completing the loading step
// depend on its result alone.
void ConfirmFirePlayer::GoRoster() {
  using namespace repositories::ServerConexion;
  ServerDataRepository::Make<ServerDataTeamHistoryRepository>()->GetFromServer(false);
  ServerDataRepository::Make<ServerDataTeamRepository>()->GetFromServer(false);
  auto roster = ServerDataRepository::Make<ServerDataRosterRepository>();
  // Both handlers are attached before the request starts, so they are in place whenever the answer
  // comes.
  roster->SetActionOnOk([] { RosterReloaded(); });
  roster->SetActionOnKo([] { RosterReloadedError(); });
  roster->GetFromServer(false);
}

// Goes back first and completes the loading step afterwards, so the loading screen is still up
// while the screen changes.
void ConfirmFirePlayer::RosterReloaded() {
  core::GoBack::Go();
  core::Loading::AddStepCompleted();
}

// Completes the step without going back, so the user stays on the present screen when the roster
// could not be reloaded.
void ConfirmFirePlayer::RosterReloadedError() {
  core::Loading::AddStepCompleted();
}

void ConfirmFirePlayer::CloseLoading() {
  core::Loading::AddStepCompleted();
}

}  // namespace Actions::playerCard

// Each class is registered under a dotted text name, separate from its C++ name. Code or data that
// looks a class up by that text needs the exact spelling, so renaming a class should leave its
// string alone. ShowPlayerCardTab has no entry; the four ShowPlayerCard_ actions do.
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewPlayerInfo,
                          "Views.playerCard.ObjViewPlayerInfo")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::PlayerCardInfoLoader,
                          "Views.playerCard.PlayerCardInfoLoader")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewStatsEvolution,
                          "Views.playerCard.ObjViewStatsEvolution")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::StatsEvolution, "Views.playerCard.StatsEvolution")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewPlayerCardSkills,
                          "Views.playerCard.ObjViewPlayerCardSkills")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewPlayerCardStats,
                          "Views.playerCard.ObjViewPlayerCardStats")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewContractsSellPlayer,
                          "Views.playerCard.ObjViewContractsSellPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewContractsIsTransferList,
                          "Views.playerCard.ObjViewContractsIsTransferList")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewContractsFirePlayer,
                          "Views.playerCard.ObjViewContractsFirePlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewPlayerCardContracts,
                          "Views.playerCard.ObjViewPlayerCardContracts")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewTopPlayerBlock,
                          "Views.playerCard.ObjViewTopPlayerBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewPlayerNotInTransferList,
                          "Views.playerCard.ObjViewPlayerNotInTransferList")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::ObjViewPlayerCardOffers,
                          "Views.playerCard.ObjViewPlayerCardOffers")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::PlayerCardSkills, "Views.playerCard.PlayerCardSkills")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::PlayerCardStats, "Views.playerCard.PlayerCardStats")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::PlayerCardContracts,
                          "Views.playerCard.PlayerCardContracts")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::PlayerCardOffers, "Views.playerCard.PlayerCardOffers")
ENGINE_REGISTER_BEHAVIOUR(Views::playerCard::PlayerCard, "Views.playerCard.PlayerCard")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ShowPlayerCard_Skills,
                          "Actions.playerCard.ShowPlayerCard_Skills")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ShowPlayerCard_Stats,
                          "Actions.playerCard.ShowPlayerCard_Stats")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ShowPlayerCard_Contracts,
                          "Actions.playerCard.ShowPlayerCard_Contracts")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ShowPlayerCard_Offers,
                          "Actions.playerCard.ShowPlayerCard_Offers")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ClosePlayerCard,
                          "Actions.playerCard.ClosePlayerCard")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ButtonFirePlayer,
                          "Actions.playerCard.ButtonFirePlayer")
ENGINE_REGISTER_BEHAVIOUR(Actions::playerCard::ConfirmFirePlayer,
                          "Actions.playerCard.ConfirmFirePlayer")
