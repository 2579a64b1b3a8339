/*
 * Fills two training screens and carries out the purchase between them. DailyTrainings makes one
 * card per training block and gives each a redirect with the block's id and payment type;
 * ApplyTrainings shows the chosen block, builds the sort buttons and knows how to draw a player's
 * row. ApplyTrainingsScroll owns the sorted players and binds them to reusable rows, whether they
 * come from its first fill or from a sort button. A click on a row's ApplyTraining action reports
 * to the scroll, posts the purchase and reports again with the answer, and the scroll's set of
 * players under way keeps buttons locked in between, even when rows are rebound.
 */
#include "training/views/daily_trainings.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "team/server/loaders.h"
#include "team/views/label_text.h"
#include "team/views/roster.h"
#include "training/redirects/go_apply_trainings.h"
#include "training/repositories/training_repository.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/scrolls/scroll_helpers.h"
#include "ui_kit/ui_links.h"

namespace Views::dailyTrainings {

using ::core::utilities::ColorHelper;
using ::core::utilities::VarHelper;
using repositories::gym::TrainingRepository;
using Views::team::WriteLabel;

namespace {

// A null label is skipped, so a card lacking one of its labels still gets the rest of its texts.
void Write(engine::Label* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

// The first label of a value's row (its caption), or none.
engine::Label* RowCaption(engine::Label* value) {
  // Relies on the layout: value and caption must be children of the same row, with the caption
  // before the value. If the value came first, the search would return the value itself.
  engine::Object* row = value != nullptr ? value->GetObject().Parent() : nullptr;
  if (row == nullptr) return nullptr;
  for (int i = 0; i < row->ChildCount(); ++i)
    if (auto* label = row->GetChild(i)->GetBehaviour<engine::Label>()) return label;
  return nullptr;
}

}  // namespace

void ObjViewApplyTrainingCardPlayer::OnCreate() {
  engine::BindElements(*this);
}

// ---------------------------------------------------------------- block cards

int DailyTrainings::HighlightedGain(const ObjTrainingBlocks& block) {
  // The order inside, outside, handle, defense, rebound is a contract: the index returned here
  // picks the label in BlockCardTexts::Values, so this array, the one in FillBlockTexts and the
  // label lists of both callers must agree.
  const std::int32_t gains[] = {block.Inside, block.Outside, block.Handle, block.Defense,
                                block.Rebound};
  int best = 0;
  // With >= the later of two equal gains wins. For 3, 5, 2, 5, 1 best goes 0, 1, then 3, so
  // defense is highlighted, not outside; if all five are equal the answer is 4, rebound.
  for (int i = 1; i < 5; ++i)
    if (gains[i] >= gains[best]) best = i;
  return best;
}

// Shared by the grid cards and the card on the apply screen, which have different view types; each
// caller passes its labels in BlockCardTexts.
void DailyTrainings::FillBlockTexts(const BlockCardTexts& texts, const ObjTrainingBlocks& block) {
  Write(texts.Level, ::core::links::Translate("level", true) + " " + std::to_string(block.Level));
  const std::int32_t gains[] = {block.Inside, block.Outside, block.Handle, block.Defense,
                                block.Rebound};
  for (int i = 0; i < 5; ++i) Write(texts.Values[i], "+" + std::to_string(gains[i]));
  SetHighlighted(texts, block);
}

// Colours the winning value and its caption yellow and touches no other label, so it expects a
// card whose labels still have their normal colours.
void DailyTrainings::SetHighlighted(const BlockCardTexts& texts, const ObjTrainingBlocks& block) {
  engine::Label* value = texts.Values[HighlightedGain(block)];
  if (value == nullptr) return;
  const auto yellow = ColorHelper::ToColor(configs::Colors::Yellow);
  value->color = yellow;
  if (engine::Label* caption = RowCaption(value)) caption->color = yellow;
}

std::vector<ObjTrainingBlocks> DailyTrainings::GetBlocks() {
  return TrainingRepository::Instance().GetCoachLevelBlocks();
}

void DailyTrainings::FillBlock(engine::Object& card, const ObjTrainingBlocks& block) {
  auto* view = card.GetBehaviour<ObjViewDailyTraining>();
  // A card without the view gets neither texts nor a redirect.
  if (view == nullptr) return;
  FillBlockTexts({view->TrainingLevel.Get(),
                  {view->InsideValue.Get(), view->OutsideValue.Get(), view->HandleValue.Get(),
                   view->DefenseValue.Get(), view->ReboundsValue.Get()}},
                 block);
  // The price in coins is shown because SetAction below sends the player on with the coin payment
  // type; the two must change together.
  WriteLabel(view->Price, VarHelper::ToFormatNumber(block.Coins));
  SetAction(card, block);
}

void DailyTrainings::SetAction(engine::Object& card, const ObjTrainingBlocks& block) {
  // Reuses a redirect already on the card, so filling a card again changes its target instead of
  // adding a second one.
  auto* go = card.GetOrAddBehaviour<redirects::dailyTrainings::GoApplyTrainings>();
  go->TrainingId = block.TrainingId;
  go->Type = TrainingRepository::TrainingBuyTypeCoins;
}

void DailyTrainings::OnCreate() {
  auto* view = ObjViewDailyTrainingBlocks.Get();
  engine::Object* grid = view != nullptr ? view->TrainingsGrid.Get() : nullptr;
  if (grid == nullptr) return;
  const engine::TemplateRef source = ::core::links::RegistryTemplate("TrainingCard");
  for (const auto& block : GetBlocks()) {
    engine::Object* card = engine::Templates::Instantiate(source, grid);
    if (card == nullptr) {
      engine::LogError("training grid: no TrainingCard template");
      // The template is the same for each block, so after one failure the remaining blocks would
      // fail too; one log line is enough.
      return;
    }
    FillBlock(*card, block);
  }
}

// ---------------------------------------------------------------- apply-training screen

std::optional<ObjTrainingBlocks> ApplyTrainings::GetTrainingBlock() {
  // Empty when the repository knows no block with this id; OnCreate then leaves the card alone but
  // still builds the sort buttons.
  return TrainingRepository::Instance().GetTraining(TrainingId);
}

void ApplyTrainings::FillBlock(ObjViewApplyTrainingCardStats& card,
                               const ObjTrainingBlocks& block) {
  DailyTrainings::FillBlockTexts(
      {card.TrainingLevelText.Get(),
       {card.InsideValue.Get(), card.OutsideValue.Get(), card.HandleValue.Get(),
        card.DefenseValue.Get(), card.ReboundsValue.Get()}},
      block);
  if (engine::Object* container = card.PurchaseButtonContainer.Get()) LoadButton(*container, block);
  ::core::Loading::AddStepCompleted();
}

void ApplyTrainings::LoadButton(engine::Object& container, const ObjTrainingBlocks& block) {
  using Sprites = configs::Images::Sprites;
  auto* button = container.GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
  // Any type other than coins is treated as payment in gems: the price is then block.Ingots, with
  // the gem icon on a green button. A block with Coins 5000 and Ingots 3 shows the formatted 5000
  // on blue for coins, and 3 on green otherwise.
  const bool coins = Type == TrainingRepository::TrainingBuyTypeCoins;
  button->SetIcon(Sprites::ButtonsSprites3, coins ? Sprites::CoinIcon : Sprites::GemIcon);
  // The last argument is false for a number already formatted, while the word keys "apply" and
  // "trainedToday" further down are passed with true.
  button->Load(VarHelper::ToFormatNumber(coins ? block.Coins : block.Ingots),
               coins ? configs::Colors::Blue : configs::Colors::GreenBtn, false);
}

void ApplyTrainings::LoadSortButtons() {
  auto* view = ObjViewApplyTrainings.Get();
  engine::Object* menu = view != nullptr ? view->SortMenu.Get() : nullptr;
  // A menu that already has children counts as built, so a second call cannot double the buttons.
  if (menu == nullptr || menu->ChildCount() > 0) return;
  // The receiver holds a handle, not the view's pointer: a sort that arrives after the list is
  // gone finds null and is dropped.
  engine::Handle<ApplyTrainingsScroll> list = view->ApplyTrainingsScroll;
  auto receiver = [list](std::vector<ObjPlayer> players) {
    if (ApplyTrainingsScroll* s = list.Get()) s->OnReceivedNewModels(std::move(players));
  };
  using namespace Actions::applyTrainings;
  struct Row {
    const char* key;
    // A plain function pointer is enough because the lambdas capture nothing, which also lets the
    // table be constexpr. Each lambda turns its own action type into the common base pointer, so
    // the loop can treat all rows alike.
    Actions::sortPlayers::SortPlayersBase* (*add)(engine::Object&);
  };
  // Buttons appear in this order, and the key serves both as object name and as translation key.
  // The first row has a special role: it starts yellow, so it must stay the order that FirstList
  // uses for the opening list.
  static constexpr Row kRows[] = {
      {"rating",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderLevel>();
       }},
      {"age",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderAge>();
       }},
      {"inside",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderInside>();
       }},
      {"outside",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderOutside>();
       }},
      {"handle",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderHandle>();
       }},
      {"defense",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderDefense>();
       }},
      {"rebounds",
       [](engine::Object& o) -> Actions::sortPlayers::SortPlayersBase* {
         return o.AddBehaviour<ApplyTrainingsOrderRebounds>();
       }},
  };
  const engine::TemplateRef source = ::core::links::RegistryTemplate("SortButton");
  for (const Row& row : kRows) {
    engine::Object* button = engine::Templates::Instantiate(source, menu);
    if (button == nullptr) {
      engine::LogError("apply-training sort buttons: no SortButton template");
      // Leaves the loop rather than the method, so the loading step after it is still reported.
      break;
    }
    button->SetName(row.key);
    if (auto* sort = button->GetBehaviour<::core::SortButton>())
      if (auto* label = sort->Text.Get()) label->SetText(::core::links::Translate(row.key, true));
    Actions::sortPlayers::SortPlayersBase* action = row.add(*button);
    // Each action gets its own copy of the receiver; without it GetPlayersSort would have nobody
    // to hand the sorted players to.
    action->OnReceivedNewModels = receiver;
    // Comparing the function pointers singles out the first row, the rating order, which the list
    // already shows before any click.
    if (row.add == kRows[0].add) action->SetYellow();
  }
  ::core::Loading::AddStepCompleted();
}

void ApplyTrainings::OnCreate() {
  auto* view = ObjViewApplyTrainings.Get();
  if (view == nullptr) return;
  const auto block = GetTrainingBlock();
  if (auto* card = view->TrainingCardStats.Get(); card != nullptr && block)
    FillBlock(*card, *block);
  LoadSortButtons();
}

// Merges two related statistics, such as shots made and attempted, into one bar. The level is the
// average in whole numbers, so 4 and 7 give 5. Points and needs are added up: 30 of 100 and 50 of
// 150 become 80 of 250, which BarValue turns into 32, a share weighted by need rather than the
// mean of the two percentages.
ObjStatsStatus ApplyTrainings::JoinPlayerStats(const ObjStatsStatus& a, const ObjStatsStatus& b) {
  ObjStatsStatus joined;
  joined.StatLevelInitial = 0;
  joined.StatLevel = (a.StatLevel + b.StatLevel) / 2;
  joined.CurrentStatPoints = a.CurrentStatPoints + b.CurrentStatPoints;
  joined.PointsNeededToImprove = a.PointsNeededToImprove + b.PointsNeededToImprove;
  return joined;
}

std::int64_t ApplyTrainings::BarValue(const ObjStatsStatus& stat) {
  // Default statistics have nothing to improve towards; returning 0 here avoids a division by
  // zero.
  if (stat.PointsNeededToImprove <= 0) return 0;
  // The multiplication by 100 is done in 64 bits, so large point counts do not overflow, and the
  // division drops the fraction. Points beyond the need stop at a full bar: 120 of 100 would be
  // 120 and becomes 100.
  return std::min<std::int64_t>(
      100, static_cast<std::int64_t>(stat.CurrentStatPoints) * 100 / stat.PointsNeededToImprove);
}

void ApplyTrainings::FillProgressBar(engine::Label* level, engine::Label* points,
                                     ::Views::ProgressBar* bar, const ObjStatsStatus& stat) {
  Write(level, std::to_string(stat.StatLevel));
  // The text shows the raw points, so it can read "120 / 100" while the bar beside it stays at
  // 100.
  Write(points, std::to_string(stat.CurrentStatPoints) + " / " +
                    std::to_string(stat.PointsNeededToImprove));
  if (bar != nullptr) bar->Load(BarValue(stat), 100, true);
}

void ApplyTrainings::FillProgressBars(const ObjPlayer& player,
                                      ObjViewApplyTrainingCardPlayer& row) {
  // A player without training statistics shows every bar empty.
  const auto s = player.PlayerTrainings.TrainingStats.value_or(
      repositories::gym::objects::ObjTrainingsStats{});
  // Field goals, three-pointers, free throws and rebounds are each stored as a pair and need
  // joining before they fit one bar.
  FillProgressBar(row.FgLevel.Get(), row.FgPercentage.Get(), row.FgProgresBar.Get(),
                  JoinPlayerStats(s.Fgm, s.Fga));
  FillProgressBar(row.Fg3PLevel.Get(), row.Fg3PPercentage.Get(), row.Fg3PProgresBar.Get(),
                  JoinPlayerStats(s.Fg3Pm, s.Fg3Pa));
  FillProgressBar(row.FtLevel.Get(), row.FtPercentage.Get(), row.FtProgresBar.Get(),
                  JoinPlayerStats(s.Ftm, s.Fta));
  FillProgressBar(row.RebLevel.Get(), row.RebPercentage.Get(), row.RebProgresBar.Get(),
                  JoinPlayerStats(s.Defreb, s.Ofreb));
  // Assists, steals and blocks are single statistics and go to their bars as they are.
  FillProgressBar(row.AstLevel.Get(), row.AstPercentage.Get(), row.AstProgresBar.Get(), s.Ast);
  FillProgressBar(row.StlLevel.Get(), row.StlPercentage.Get(), row.StlProgresBar.Get(), s.Stl);
  FillProgressBar(row.BlkLevel.Get(), row.BlkPercentage.Get(), row.BlkProgresBar.Get(), s.Blk);
}

// Draws the whole row from the player given, so it serves both a first binding and a redraw after
// training. The scroll calls it by class name with no ApplyTrainings object, so the Type and
// TrainingId read by LoadApplyButton belong to the class and not to one screen.
void ApplyTrainings::FillPlayerTrainingCard(const ObjPlayer& player,
                                            ObjViewApplyTrainingCardPlayer& row) {
  const auto& c = player.PlayerCharacteristics;
  WriteLabel(row.PlayerName, c.Name);
  WriteLabel(row.PlayerPosition, c.Positions);
  WriteLabel(row.PlayerAge, std::to_string(c.Age));
  WriteLabel(row.PlayerHeightWeight, c.Height + " / " + c.Weight);
  WriteLabel(row.PlayerRatingValue, std::to_string(player.PlayerAbilities.General));
  Views::roster::LoadRosterPlayers::DrawFigure(row.PlayerContainer.Get(), player);
  FillProgressBars(player, row);
  LoadApplyButton(row, player);
}

void ApplyTrainings::LoadApplyButton(ObjViewApplyTrainingCardPlayer& row, const ObjPlayer& player) {
  engine::Object* container = row.ApplyButtonContainer.Get();
  if (container == nullptr) return;
  auto* button = container->GetOrAddBehaviour<::core::buttons::CustomButton>();
  using Action = Actions::applyTrainings::ApplyTraining;
  // Rows are reused for other players, so each branch has to undo the other: an available player
  // gets the action with all its fields set anew, and a trained one has it removed. The lock is
  // not decided here; the scroll calls LockRow right after drawing.
  if (player.PlayerTrainings.IsAvailableToTrain) {
    button->Load("apply", configs::Colors::GreenBtn, true);
    auto* action = button->SetAction<Action>();
    action->EnableLoading = true;
    // The action keeps this player as of the moment of binding, which is why CheckContinue asks
    // the repository again at the click.
    action->ObjPlayer = player;
    action->Type = Type;
    action->CustomButton = button;
    action->TrainigsId = TrainingId;
    action->PlayerTrainingCard = &row;
  } else {
    button->RemoveAction<Action>();
    button->Load("trainedToday", configs::Colors::GrayBtn, true);
  }
}

engine::ListAdapter* ApplyTrainingsScroll::Adapter() const {
  return GetBehaviour<engine::ListAdapter>();
}

// Null when the player at this index has no row at the moment, which is normal for a long list;
// callers update the data and skip the drawing.
ObjViewApplyTrainingCardPlayer* ApplyTrainingsScroll::RowFor(int index) const {
  engine::ListAdapter* adapter = Adapter();
  engine::Object* row = adapter != nullptr ? adapter->RowFor(index) : nullptr;
  if (row == nullptr) return nullptr;
  auto rows = row->GetBehavioursInChildren<ObjViewApplyTrainingCardPlayer>();
  return rows.empty() ? nullptr : rows.front();
}

void ApplyTrainingsScroll::PurchaseSent(std::int32_t playersId) {
  // Tracked by player id in the list, not in the row: a row may be bound to someone else while the
  // request runs, and the player may return in another row.
  _underWay.insert(playersId);
}

// Called for both outcomes: a player means the training was bought, null means the purchase failed
// and only the lock is lifted.
void ApplyTrainingsScroll::PurchaseAnswered(
    std::int32_t playersId, const ::repositories::players::objects::ObjPlayer* trained) {
  // Must come before LockRow at the end of the loop, which reads this set; otherwise the button
  // would be locked again.
  _underWay.erase(playersId);
  // Searches by id because a sort may have moved the player since the click, so an index
  // remembered from then could point at someone else.
  for (int i = 0; i < static_cast<int>(Parameters.Data.size()); ++i) {
    ObjPlayer& record = Parameters.Data[i];
    if (record.PlayersId != playersId) continue;
    if (trained != nullptr) {
      // Only the parts that training changes are taken over, and this happens whether or not the
      // player has a row. A row bound later, after scrolling back, therefore shows the new state.
      record.PlayerTrainings = trained->PlayerTrainings;
      record.PlayerStats = trained->PlayerStats;
      record.PlayerAbilities = trained->PlayerAbilities;
    }
    ObjViewApplyTrainingCardPlayer* row = RowFor(i);
    if (row == nullptr) continue;
    // Trained: the button turns grey and its action goes.
    if (trained != nullptr) ApplyTrainings::FillPlayerTrainingCard(*trained, *row);
    LockRow(*row, playersId);
  }
}

void ApplyTrainingsScroll::LockRow(ObjViewApplyTrainingCardPlayer& row,
                                   std::int32_t playersId) const {
  engine::Object* container = row.ApplyButtonContainer.Get();
  if (container == nullptr) return;
  // A player already trained has no action on the button, and the loop then does nothing.
  for (auto* action : container->GetBehavioursInChildren<Actions::applyTrainings::ApplyTraining>())
    action->SetLocked(UnderWay(playersId));
}

void ApplyTrainingsScroll::Start() {
  if (auto* adapter = Adapter()) {
    Parameters.ItemPrefab = adapter->rowTemplate;
    // Set before the routine starts, since ResetItems in the first fill needs it to get rows
    // filled.
    adapter->bind = [this](engine::Object& row, int index) { UpdateViewsHolder(row, index); };
  }
  StartRoutine(FirstList());
}

engine::Routine ApplyTrainingsScroll::FirstList() {
  co_await engine::NextFrame{};
  // Opens with the level order over the whole roster, matching the sort button that
  // LoadSortButtons marks yellow.
  OnReceivedNewModels(Actions::applyTrainings::ApplyTrainingsOrderLevel::Sorted(
      repositories::team::TeamRepository::Instance().GetRoster()));
}

void ApplyTrainingsScroll::OnReceivedNewModels(std::vector<ObjPlayer> players) {
  // The data is replaced before the adapter is reset, because binding a row reads Parameters.Data
  // by index; the other way round, rows would be filled from the old order.
  Parameters.Data = std::move(players);
  if (auto* adapter = Adapter()) adapter->ResetItems(static_cast<int>(Parameters.Data.size()));
}

void ApplyTrainingsScroll::UpdateViewsHolder(engine::Object& row, int index) {
  // Guards against an index from before the list became shorter.
  if (index < 0 || index >= static_cast<int>(Parameters.Data.size())) return;
  auto rows = row.GetBehavioursInChildren<ObjViewApplyTrainingCardPlayer>();
  if (rows.empty()) return;
  ObjViewApplyTrainingCardPlayer* r = rows.front();
  // A row is made after the screen has translated its labels, and shown only once bound.
  if (!r->Translated) {
    ::core::links::TranslateLabels(r->GetObject());
    // Remembered on the row itself, so a row reused for many players has its fixed labels
    // translated once.
    r->Translated = true;
  }
  ApplyTrainings::FillPlayerTrainingCard(Parameters.Data[index], *r);
  // Has to follow the drawing, which may have just added the action. It also restores the lock: if
  // player 7 is being trained and the list is sorted anew, the row now showing 7 is locked and the
  // row that showed him before follows its new player.
  LockRow(*r, Parameters.Data[index].PlayersId);
  // The heavy parts go while the row is out of view.
  if (auto* visibility = row.GetBehaviour<::core::ManageScrollItemsVisibility>()) {
    visibility->ApplyTrainingCard = {r->PlayerInfo, r->ApplyButtonContainer,
                                     r->TrainingStatsPercentage, r->Border};
  }
}

}  // namespace Views::dailyTrainings

namespace Actions::applyTrainings {

using Views::dailyTrainings::ApplyTrainings;
using Views::dailyTrainings::ApplyTrainingsScroll;

// Decides on the repository's current record rather than the copy taken at binding, so a player
// trained in the meantime is refused. A player the repository no longer has is refused as well.
bool ApplyTraining::CheckContinue() const {
  if (_locked || !ObjPlayer) return false;
  const auto fresh =
      repositories::team::PlayerRepository::Instance().GetPlayer(ObjPlayer->PlayersId, false);
  return fresh && fresh->PlayerTrainings.IsAvailableToTrain;
}

void ApplyTraining::OnClickAction() {
  if (!CheckContinue()) {
    // The click opened the overlay with one step.
    ::core::Loading::AddStepCompleted();
    return;
  }
  // Locked before the request goes out, so a second click while it runs fails in CheckContinue and
  // sends nothing.
  _locked = true;
  // Copied now because the row, and ObjPlayer with it, may belong to another player by the time
  // the answer arrives.
  const std::int32_t id = ObjPlayer->PlayersId;
  ApplyTrainingsScroll* found = nullptr;
  Views::dailyTrainings::ObjViewApplyTrainingCardPlayer* row = PlayerTrainingCard.Get();
  // Climbs from the row's card through its parents to the nearest scroll. Without one the purchase
  // still goes ahead, only without updating the list.
  for (engine::Object* o = row != nullptr ? &row->GetObject() : nullptr; o != nullptr && !found;
       o = o->Parent())
    found = o->GetBehaviour<ApplyTrainingsScroll>();
  // The callbacks may run after the screen has closed, so they hold handles and check them instead
  // of keeping pointers.
  engine::Handle<ApplyTrainingsScroll> list(found);
  // Noted before the request is sent, so the answer, however quickly it comes, finds the player in
  // the set and can take him out.
  if (found != nullptr) found->PurchaseSent(id);
  repositories::gym::ObjPostApplyTraining body;
  body.TrainingsId = TrainigsId;
  body.Type = Type;
  body.PlayersId = id;
  engine::Handle<ApplyTraining> self(this);
  repositories::gym::TrainingRepository::Instance().BuyPlayerTraining(
      body,
      [list, id](const ::repositories::players::objects::ObjPlayer& player) {
        ::core::Loading::AddStepCompleted();
        using namespace repositories::ServerConexion;
        // Fetches the team data again after the purchase; the list does not wait for this, since
        // it is updated from the player in the answer.
        ServerDataRepository::Make<ServerDataTeamRepository>()->GetFromServer(false);
        // The current header may be of a kind that cannot reload, or there may be none; the cast
        // then gives null and the update is skipped.
        if (auto* header = dynamic_cast<::core::ReloadableHeader*>(::core::links::CurrentHeader()))
          header->UpdateHeader();
        // Last: the row's button turns grey and its action goes with it.
        if (ApplyTrainingsScroll* l = list.Get()) l->PurchaseAnswered(id, &player);
      },
      [self, list, id] {
        // The request layer has closed the overlay and shown the error; the row can try again.
        if (ApplyTrainingsScroll* l = list.Get()) l->PurchaseAnswered(id, nullptr);
        // The action may have been rebound to another player while the request ran, and that
        // player's lock is not for this answer to lift. Only an action still holding the same id
        // is unlocked.
        if (ApplyTraining* action = self.Get())
          if (action->ObjPlayer && action->ObjPlayer->PlayersId == id) action->_locked = false;
      });
}

// Defines the two methods of a sort action, with the ordering itself borrowed from the sortPlayers
// class given as Same. A click sorts the repository's full roster, not the list on screen, hands
// it to the receiver when one is set, and then runs the base method for the common part of the
// click.
#define HOOPREIGN_APPLY_SORT(Name, Same)                                                       \
  std::vector<ObjPlayer> Name::Sorted(std::vector<ObjPlayer> ps) {                             \
    return Actions::sortPlayers::Same::Sorted(std::move(ps));                                  \
  }                                                                                            \
  void Name::GetPlayersSort() {                                                                \
    if (OnReceivedNewModels)                                                                   \
      OnReceivedNewModels(Sorted(repositories::team::TeamRepository::Instance().GetRoster())); \
    SortPlayersBase::GetPlayersSort();                                                         \
  }
// The first line defines the methods on the Base name, whereas the sort button, FirstList and the
// registration below use ApplyTrainingsOrderLevel.
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderLevelBase, SortPlayersByLevel)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderAge, SortPlayersByAge)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderInside, SortPlayersByInside)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderOutside, SortPlayersByOutside)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderHandle, SortPlayersByHandle)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderDefense, SortPlayersByDefense)
HOOPREIGN_APPLY_SORT(ApplyTrainingsOrderRebounds, SortPlayersByRebounds)
#undef HOOPREIGN_APPLY_SORT

}  // namespace Actions::applyTrainings

// The string is the class's full name with dots in place of the colons. It does not follow a
// rename of the class by itself, so both must be changed with care.
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ObjViewDailyTrainingBlocks,
                          "Views.dailyTrainings.ObjViewDailyTrainingBlocks")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ObjViewDailyTraining,
                          "Views.dailyTrainings.ObjViewDailyTraining")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ObjViewApplyTrainingCardStats,
                          "Views.dailyTrainings.ObjViewApplyTrainingCardStats")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ObjViewApplyTrainingCardPlayer,
                          "Views.dailyTrainings.ObjViewApplyTrainingCardPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ObjViewApplyTrainings,
                          "Views.dailyTrainings.ObjViewApplyTrainings")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::DailyTrainings,
                          "Views.dailyTrainings.DailyTrainings")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ApplyTrainingsScroll,
                          "Views.dailyTrainings.ApplyTrainingsScroll")
ENGINE_REGISTER_BEHAVIOUR(Views::dailyTrainings::ApplyTrainings,
                          "Views.dailyTrainings.ApplyTrainings")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTraining,
                          "Actions.applyTrainings.ApplyTraining")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderLevel,
                          "Actions.applyTrainings.ApplyTrainingsOrderLevel")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderAge,
                          "Actions.applyTrainings.ApplyTrainingsOrderAge")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderInside,
                          "Actions.applyTrainings.ApplyTrainingsOrderInside")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderOutside,
                          "Actions.applyTrainings.ApplyTrainingsOrderOutside")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderHandle,
                          "Actions.applyTrainings.ApplyTrainingsOrderHandle")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderDefense,
                          "Actions.applyTrainings.ApplyTrainingsOrderDefense")
ENGINE_REGISTER_BEHAVIOUR(Actions::applyTrainings::ApplyTrainingsOrderRebounds,
                          "Actions.applyTrainings.ApplyTrainingsOrderRebounds")
