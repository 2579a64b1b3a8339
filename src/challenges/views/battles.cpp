/*
 * Draws the battles hub from a battle status, and the table of received battles from the battle
 * history. In the hub, OnEnableView sends a request, LoadStatus stores the answer, and the drawing
 * steps read that stored copy, so they must run after it is set. When a countdown ends, control
 * passes through the refetch pacer back to FetchStatus, whose answer redraws the hub without a new
 * loading step. The revenge screen works in one pass: CreateTable turns the history into text rows
 * and gives the table two hooks, one colouring cells and one placing buttons.
 */
#include "challenges/views/battles.h"

#include <exception>
#include <memory>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/tables.h"
#include "app_core/configs/texts.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "challenges/actions/battles_buttons.h"
#include "challenges/redirects/challenges_redirects.h"
#include "challenges/repositories/battle_repository.h"
#include "challenges/server/loaders.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "tutorial/tutorial_repository.h"
#include "tutorial/views/tutorial_base.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/tables/dynamic_scroll.h"
#include "ui_kit/ui_links.h"

namespace Views::battles {

using repositories::battles::BattleRepository;
using repositories::battles::objects::ObjBattleHistory;
using repositories::tutorial::TutorialRepository;
using StatusRecord = repositories::battles::objects::ObjBattleStatus;

namespace {

// Stored in MenuPrimarySelected beside the BattlePrimary menu in OnCreate; a change to that menu's
// entries means checking this value too.
constexpr int kRevengeEntry = 3;
// An opening colour tag alone: BagsValue adds the closing one, and the label must be written as
// rich text for the pair to act as markup.
constexpr const char* kValueColour = "<color=#68E5FFFF>";

// Sets richText on every call, so a label written without the flag goes back to plain text even if
// it was rich before. A handle that no longer resolves is skipped, which lets callers write to
// optional labels without a check.
void Write(const engine::Handle<engine::Label>& label, std::string text, bool rich = false) {
  if (engine::Label* l = label.Get()) {
    l->richText = rich;
    l->SetText(std::move(text));
  }
}

// Takes null so that LoadBlock can switch a block that the view does not have.
void Show(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

// Below level 1 the points count from zero. From level 1 on, LevelPoints is taken off both numbers
// so that the bar restarts with each level: with Points 250, LevelPoints 200 and PointsNeeded 300
// the result is 50 of 100, not 250 of 300.
std::pair<std::int32_t, std::int32_t> Battles::ProgressOf(const StatusRecord& status) {
  if (status.BagLevel <= 0) return {status.Points, status.PointsNeeded};
  return {status.Points - status.LevelPoints, status.PointsNeeded - status.LevelPoints};
}

// The second text is the factor one step up, so a multiplier of 1 gives x1 and x2.
std::pair<std::string, std::string> Battles::FactorTexts(std::int32_t multiplier) {
  return {"x" + std::to_string(multiplier), "x" + std::to_string(multiplier + 1)};
}

// Colours the level alone: level 2 of 5 bags reads as a coloured 2 and then /5 in the label's own
// colour. Both callers in this file pass rich as true to Write for this text.
std::string Battles::BagsValue(std::int32_t bagLevel, std::int32_t totalBags) {
  return kValueColour + std::to_string(bagLevel) + "</color>/" + std::to_string(totalBags);
}

// The step added here is the one that FetchStatus(true) completes when its answer comes. Changing
// one without the other would leave the count of loading steps uneven.
void Battles::OnEnableView() {
  ::core::Loading::AddSteps(1);
  ::core::Loading::Open(1);
  FetchStatus(true);
}

// Only the opening adds a loading step, so only its answer completes one. An answer older than
// the one shown changes nothing.
void Battles::FetchStatus(bool completesStep) {
  // Requests are numbered from 1, and _lastShown starts at 0, so the first answer passes. If
  // requests 1 and 2 are out and 2 answers first, _lastShown becomes 2 and the later answer 1
  // fails the test, as 1 is not above 2.
  const int asked = ++_statusRequests;
  _refetch.Sent();
  // The answer may come after the screen is gone, so the callback holds a handle and not the bare
  // this pointer.
  engine::Handle<Battles> self(this);
  BattleRepository::Instance().GetStatus([self, asked, completesStep](const StatusRecord& status) {
    Battles* screen = self.Get();
    if (screen != nullptr && asked > screen->_lastShown) {
      screen->_lastShown = asked;
      screen->LoadStatus(status);
    }
    // Stands outside the check above: the loading step must complete even when the screen is gone
    // or the answer is too old to show.
    if (completesStep) ::core::Loading::AddStepCompleted();
  });
}

// Stores the status and reports to the refetch pacer even when the view is missing; only the
// drawing depends on the view. The drawing steps dereference ObjViewBattles without a check of
// their own and rely on the one made here.
void Battles::LoadStatus(const StatusRecord& status) {
  ObjBattleStatus = status;
  // Collects the times that ArmCountdown will really arm, by the same test of above 0. With an end
  // in 3600 seconds and no multiplier running, the list is just 3600. If the two tests differed,
  // the pacer would be told of countdowns that never run.
  std::vector<std::int32_t> armed;
  for (const std::int32_t seconds : {status.TimeToEnd, MultiplierTimeToNext(status)})
    if (seconds > 0) armed.push_back(seconds);
  // The pacer gets the whole list at once, as either countdown can be the one that asks for the
  // next status.
  _refetch.Answered(armed);
  if (ObjViewBattles.Get() != nullptr) {
    Views::tutorial::TutorialBase::RunOn(ObjViewBattles->BattleTutorial.Get(),
                                         std::string(TutorialRepository::TypeBattles));
    LoadBlock();
    LoadProgressBar();
    TimeToEnd();
    NextMultiplier();
    Texts();
    LoadCurrentBagRewards();
  }
}

// Shows exactly one of two blocks: the bag to open when the status carries one, else the battle
// info. It runs again for each accepted status, so it must also undo what an earlier one set up.
void Battles::LoadBlock() {
  auto& view = *ObjViewBattles.Get();
  engine::Object* bagBlock = view.OpenBagBlock.Get();
  const auto& bag = ObjBattleStatus.RewardToCollect;
  Show(bagBlock, bag.has_value());
  Show(view.BattleInfoBlock.Get(), !bag.has_value());
  // Both blocks have been switched by now; the rest concerns only the contents of the bag block.
  if (bagBlock == nullptr) return;
  if (!bag) {
    // A redirect left from an earlier status still holds the id of a bag that this status no
    // longer offers, so it is taken off the block.
    if (auto* go = bagBlock->GetBehaviour<redirects::battles::GoBattlesRewardsCollect>())
      engine::DestroyImmediate(go);
    return;
  }
  // Reuses a redirect that is already there and overwrites its id, so repeated statuses do not
  // pile up redirects on one block.
  bagBlock->GetOrAddBehaviour<redirects::battles::GoBattlesRewardsCollect>()
      ->BattleRewardsCollectId = bag->RewardToCollectId;
  if (auto* open = view.ObjViewOpenReward.Get()) {
    Write(open->TextCumulatedBags, ::core::links::Translate("bagLevel"));
    Write(open->Title, ::core::links::Translate("openBag"));
    Write(open->CumulatedBagsValues, BagsValue(bag->BagLevel, bag->TotalBags), true);
  }
}

// The bar and its text come from the same ProgressOf pair, so they agree: 50 of 100 also reads
// 50/100. The bar behaviour is added on the first status and reused on later ones.
void Battles::LoadProgressBar() {
  auto* review = ObjViewBattles.Get()->ObjViewBattleReview.Get();
  engine::Object* host = review != nullptr ? review->ProgressBarV2.Get() : nullptr;
  if (host == nullptr) return;
  const auto [value, maximum] = ProgressOf(ObjBattleStatus);
  auto* bar = host->GetOrAddBehaviour<Views::ProgressBarV2>();
  bar->Load(value, maximum);
  bar->SetText(std::to_string(value) + "/" + std::to_string(maximum));
}

// A countdown armed with 0 or less would end at once and refetch, and each answer would arm it
// again; one of a second is paced by the refetch's wait.
void Battles::ArmCountdown(Views::core::RemainingTimeMinified* countdown, std::int32_t seconds) {
  // The same countdown is armed anew for each status. With 0 or less it shows zero, and the
  // finishing action of an earlier status is removed, so nothing is left to fire.
  if (countdown == nullptr) return;
  countdown->SetRemainingTime(seconds > 0 ? seconds : 0);
  if (seconds <= 0) {
    countdown->SetActionOnFinished(nullptr);
    return;
  }
  // A handle again, since the countdown keeps the callback and may run it when this screen no
  // longer exists.
  engine::Handle<Battles> self(this);
  countdown->SetActionOnFinished([self](engine::Object* o) {
    if (auto* screen = self.Get()) screen->LoadNextMultiplier(o);
  });
  countdown->EnableActionOnFinish();
}

// Counts down to the end of the battle. It ends in the same callback as the multiplier's
// countdown, so either one brings a new status for the whole hub.
void Battles::TimeToEnd() {
  auto* review = ObjViewBattles.Get()->ObjViewBattleReview.Get();
  if (review == nullptr) return;
  ArmCountdown(review->RemainingTimeMinifiedEndBattle.Get(), ObjBattleStatus.TimeToEnd);
}

// Returns the first multiplier of the challenged type, or null when there is none. The pointer
// leads into status.Multipliers, so it is valid only while that status lives and its list is
// unchanged; use it at once and do not store it.
const repositories::battles::objects::ObjBattleMultipliers* Battles::LostChallengeMultiplier(
    const StatusRecord& status) {
  for (const auto& m : status.Multipliers)
    if (m.Type == BattleRepository::MultiplierChallenged) return &m;
  return nullptr;
}

// Gives 0 when the multiplier is absent, which both LoadStatus and ArmCountdown take as no
// countdown.
std::int32_t Battles::MultiplierTimeToNext(const StatusRecord& status) {
  const auto* found = LostChallengeMultiplier(status);
  return found != nullptr ? found->TimeToNext : 0;
}

// Reads the multiplier for its factor and, through MultiplierTimeToNext, for its time. Both come
// from the stored status, so the factor and the countdown belong together.
void Battles::NextMultiplier() {
  auto* review = ObjViewBattles.Get()->ObjViewBattleReview.Get();
  if (review == nullptr) return;
  const auto* found = LostChallengeMultiplier(ObjBattleStatus);
  // Without the lost-challenge multiplier the factor is 1 and nothing counts down.
  const std::int32_t multiplier = found != nullptr ? found->Multiplier : 1;
  auto* countdown = review->RemainingTimeMinifiedNextMultiplier.Get();
  // ArmCountdown accepts a null countdown, but the SetTexts call after it needs its own check.
  ArmCountdown(countdown, MultiplierTimeToNext(ObjBattleStatus));
  if (countdown != nullptr) countdown->SetTexts("timeTo");
  const auto [factor, next] = FactorTexts(multiplier);
  Write(review->MultipliersFactor, factor);
  Write(review->MultipliersNextFactor, next);
}

// The finishing action of both countdowns. It does not fetch by itself but hands the fetch to the
// pacer, which decides when it runs. The false matters: no loading step was added for this
// request, so none may be completed.
void Battles::LoadNextMultiplier(engine::Object*) {
  _refetch.Ended(*this, [this] { FetchStatus(false); });
}

// Runs with every accepted status and not just once, because the bag level among these labels
// comes from the status. The review block is optional; the four labels after it belong to the hub
// itself and are written in either case.
void Battles::Texts() {
  auto& view = *ObjViewBattles.Get();
  using ::core::links::Translate;
  if (auto* review = view.ObjViewBattleReview.Get()) {
    if (auto* info = review->InfoButton.Get()) info->Load("battleInfo", std::nullopt, 0);
    Write(review->Title, Translate("battlePoints"));
    Write(review->CumulatedBagsValues,
          BagsValue(ObjBattleStatus.BagLevel, ObjBattleStatus.TotalBags), true);
    Write(review->TextCumulatedBags, Translate("bagLevel"));
    Write(review->TitleMultipliersInfo, Translate("battleMultiplier"));
    Write(review->TextMultipliers, Translate("battleMultiplierText"));
    Write(review->RewardsPopUpTitle, Translate("containsAtLeast"));
    Write(review->ButtonGoRewardsText, Translate("currentBagStatus") + ":");
  }
  Write(view.BattleTitle, Translate("battle") + "\n" + Translate("quickMatch"));
  Write(view.RewardsTitle, Translate("rewards"));
  Write(view.BattleRevengeTitle, Translate("battleRevenge"));
  Write(view.AlarmsTitle, Translate("alarms"));
}

// Wires the pop-up with the bag's contents and fills it. The two tap actions point at the same
// PopUpRewards node, one from the opener and one from the contents.
void Battles::LoadCurrentBagRewards() {
  auto* review = ObjViewBattles.Get()->ObjViewBattleReview.Get();
  if (review == nullptr) return;
  if (engine::Object* opener = review->ShowPopUpRewards.Get()) {
    opener->GetOrAddBehaviour<Actions::battles::ShowRewardInfo>()->RewardSceneNode =
        review->PopUpRewards;
  }
  // The contents are drawn over their opener: a tap on them closes them again.
  if (engine::Object* contents = review->PopUpRewards.Get()) {
    contents->GetOrAddBehaviour<Actions::battles::ShowRewardInfo>()->RewardSceneNode = contents;
  }
  // Without rewards in the status, the widgets are not touched and keep what they showed before.
  if (ObjBattleStatus.BattleRewards) {
    RewardWidgets{review->PlayerReward, review->CoinsReward, review->GemsReward,
                  review->IntensifiersReward, review->ProtectionReward}
        .Load(*ObjBattleStatus.BattleRewards);
  }
  if (auto* go = review->CustomButtonGoRewards.Get()) {
    go->Load("watchIt", configs::Colors::GreenBtn, true);
    go->SetAction<redirects::battles::GoBattleReward>();
  }
}

// Binds the button to this entry's challenger team, so the action carries the right team id
// whatever row the cell is in. Without the holder or the button, the cell stays as the template
// made it.
void BtnRevengePrefab::Load(const ObjBattleHistory& entry) {
  auto* view = ObjViewBtnRevenge.Get();
  auto* button = view != nullptr ? view->Revenge.Get() : nullptr;
  if (button == nullptr) return;
  button->Load("revenge", configs::Colors::GreenBtn, true);
  button->FitInSmallCell();
  auto* action = button->SetAction<Actions::battles::SearchTeamToBattleRevenge>();
  action->TeamIdToRevenge = entry.ChallengerUsersTeamsId;
  action->EnableLoading = true;
}

// The counterpart for a protected challenger: a grey button with an icon and no action set. The
// entry is unused, as nothing in this cell depends on it.
void BtnRevengeWithProtectionPrefab::Load(const ObjBattleHistory&) {
  auto* view = ObjViewBtnRevengeWithProtection.Get();
  auto* button = view != nullptr ? view->RevengeWithIcon.Get() : nullptr;
  if (button == nullptr) return;
  button->SetIcon("sprites/Sprite03", "Alarm24hIcon");
  button->Load("protected", configs::Colors::GrayBtn, true);
  button->CenterAndReduceText();
  button->FitInSmallCell();
}

// Called by the table for each text cell. The row is checked against the history before it is used
// as an index, and column 0 keeps its colour even for a lost battle.
void BattlesRevenge::CustomizeColor(const std::vector<ObjBattleHistory>& history, int column,
                                    int row, engine::Label& text) {
  if (column == 0 || row < 0 || row >= static_cast<int>(history.size())) return;
  if (!IsWon(history[row]))
    text.color = ::core::utilities::ColorHelper::ToColor(configs::Colors::Red);
}

// The table calls this for its columns in turn; cells other than Revenge are left alone. The row
// must index the same history that the table rows were built from, or the button would aim at
// another team.
void BattlesRevenge::CustomizeRowForColumn(const battles::ObjViewBattlesRevenge& view,
                                           const std::vector<ObjBattleHistory>& history, int row,
                                           const std::string& key, engine::Object& cell) {
  if (key != "Revenge" || row < 0 || row >= static_cast<int>(history.size())) return;
  const auto& entry = history[row];
  const bool isProtected = entry.HasChallengerAlarmActivated;
  // The template and the Load call below depend on the same flag, as each template carries its own
  // behaviour type.
  engine::Object* made = engine::Templates::Instantiate(
      isProtected ? view.RevengeWitProtectionBtnPrefab : view.RevengeBtnPrefab, &cell);
  if (made == nullptr) return;
  if (isProtected) {
    if (auto* p = made->GetBehaviour<BtnRevengeWithProtectionPrefab>()) p->Load(entry);
  } else if (auto* p = made->GetBehaviour<BtnRevengePrefab>()) {
    p->Load(entry);
  }
}

// The comparison is strict, so an equal score does not count as won: challenger 70 against local
// 82 is won, 82 against 82 is not. Both the text and the row colour come from here, so they cannot
// disagree.
bool BattlesRevenge::IsWon(const ObjBattleHistory& entry) {
  return entry.ChallengerScore < entry.LocalScore;
}

// Changes the entry in place. A challenger with 70 and a local side with 82 gives the result text
// 70 @ 82.
void BattlesRevenge::FillTexts(ObjBattleHistory& entry) {
  entry.Winner = ::core::links::Translate(IsWon(entry) ? "youWin" : "youLose");
  entry.Results = std::to_string(entry.ChallengerScore) + " @ " + std::to_string(entry.LocalScore);
}

void BattlesRevenge::OnCreate() {
  MenuTabPrimary = configs::Menu::BattlePrimary();
  MenuPrimarySelected = kRevengeEntry;
  // Refreshes the stored status for the hub's next visit.
  BattleRepository::Instance().GetStatus([](const StatusRecord&) {});
}

void BattlesRevenge::OnEnableView() {
  CreateTable();
}

// Builds the table from scratch at each showing. A missing view or table host skips the table, yet
// the loading step at the end is still completed, so the loading screen does not wait for a table
// that cannot come.
void BattlesRevenge::CreateTable() {
  try {
    _battleHistory = BattleRepository::Instance().GetBattleHistory();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("battles revenge: no history: ") + e.what());
    // A failed read leads to an empty table and not to rows left from an earlier showing.
    _battleHistory.clear();
  }
  ::core::DynamicScroll::Rows rows;
  for (auto& entry : _battleHistory) {
    // Comes before the row is made, so that ToKeyString sees Winner and Results already filled.
    FillTexts(entry);
    auto row = ::core::DynamicScroll::RowOf(entry.ToKeyString());
    // The day and time as the game writes dates for a player, not the record's raw text; the
    // month's short name keeps the last column on the screen.
    for (auto& [key, text] : row)
      if (key == "Date") text = ::core::utilities::DateHelper::DayShortMonthHour(entry.Date);
    // An empty text that only makes the column exist: CustomizeRowForColumn looks for this key and
    // puts the button into the cell.
    row.emplace_back("Revenge", "");
    rows.push_back(std::move(row));
  }
  auto* view = ObjViewBattlesRevenge.Get();
  engine::Object* host = view != nullptr ? view->DynamicTables.Get() : nullptr;
  if (host != nullptr) {
    auto* table = host->GetOrAddBehaviour<::core::DynamicScroll>();
    // Both hooks share one copy of the history. They can be called after CreateTable has returned,
    // and a later run replaces _battleHistory, so a reference to the member could index entries
    // that no longer match these rows.
    auto history = std::make_shared<std::vector<ObjBattleHistory>>(_battleHistory);
    table->SetCustomizeActionToText(
        [history](int column, int row, const std::string&, engine::Label& text) {
          CustomizeColor(*history, column, row, text);
        });
    // Held by handle because the hook stays with the table; once the view is gone, no button is
    // made.
    engine::Handle<battles::ObjViewBattlesRevenge> holder(view);
    table->SetCustomizeActionToRowForColumn(
        [history, holder](int, int row, const std::string& key, engine::Object& cell) {
          if (auto* v = holder.Get()) CustomizeRowForColumn(*v, *history, row, key, cell);
        });
    // The hooks are set before this call, so the cells it builds can pass through them.
    table->Load(::core::DynamicScroll::ColumnsOf(configs::Tables::BattleHistoryTitles), rows);
    // Titles a size below the cells, so that the five columns fit the screen in both languages
    // ("Resultados", "Revancha") and no date needs a sideways scroll to be seen.
    for (const auto& title : table->TitleCells())
      if (auto* cell = title.Get(); cell != nullptr && cell->Row)
        cell->Row->fontSize =
            static_cast<int>(configs::Texts::ScrollTables::ScrollingColumnsTextSize);
  }
  ::core::Loading::AddStepCompleted();
}

}  // namespace Views::battles

// Each name is a separate string that the compiler does not check against its class, so renaming a
// class means changing both. The lines stand outside the namespace, hence the full type names.
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBattleReview, "Views.battles.ObjViewBattleReview")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewOpenReward, "Views.battles.ObjViewOpenReward")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBattles, "Views.battles.ObjViewBattles")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::LoadBattlesReview, "Views.battles.LoadBattlesReview")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::Battles, "Views.battles.Battles")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBtnRevenge, "Views.battles.ObjViewBtnRevenge")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBtnRevengeWithProtection,
                          "Views.battles.ObjViewBtnRevengeWithProtection")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::BtnRevengePrefab, "Views.battles.BtnRevengePrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::BtnRevengeWithProtectionPrefab,
                          "Views.battles.BtnRevengeWithProtectionPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::ObjViewBattlesRevenge,
                          "Views.battles.ObjViewBattlesRevenge")
ENGINE_REGISTER_BEHAVIOUR(Views::battles::BattlesRevenge, "Views.battles.BattlesRevenge")
