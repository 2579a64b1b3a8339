/*
 * Builds the tactics tab: five effect bars, four tactic rows with three boxes each, and the
 * shooter panels. The tables TacticBars, TacticRows and TacticEffects drive the first two, using
 * member pointers to find the container and the totals for each entry. Tactics::Load builds the
 * bars and rows once and fills the bars from the game order; after a pick, only the rows are
 * rebuilt and the bars get new values. The view's game order is the shared state: the rows and
 * panels are drawn from it, and the click actions placed on them write back to it.
 */
#include "game_order/views/tactics.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "app_core/configs/prefabs.h"
#include "app_core/configs/progress_bar.h"
#include "app_core/language/language.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/game_repository.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "game_order/views/tactic_actions.h"
#include "team/repositories/player_repository.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/ui_links.h"

namespace Views::gameOrder {

using ::core::utilities::ColorHelper;
using repositories::gameOrder::GameOrderRepository;
using repositories::gameOrder::GameRepository;
using repositories::team::PlayerRepository;

// Adds field by field, so a new effect field has to be added here too or it never reaches the
// totals. Negative shares would simply subtract.
TacticStats& TacticStats::operator+=(const TacticStats& o) {
  DefensiveExtra += o.DefensiveExtra;
  OffensiveExtra += o.OffensiveExtra;
  ExteriorExtra += o.ExteriorExtra;
  InteriorExtra += o.InteriorExtra;
  LowIntensityExtra += o.LowIntensityExtra;
  HighIntensityExtra += o.HighIntensityExtra;
  LowFatigueExtra += o.LowFatigueExtra;
  HighFatigueExtra += o.HighFatigueExtra;
  ShortPossessionExtra += o.ShortPossessionExtra;
  LongPossessionExtra += o.LongPossessionExtra;
  return *this;
}

// Both the tactic and its value must match, and the first match wins. A pair that is not in the
// table gives all zeros, so callers can add the result without a check.
TacticStats TacticEffectOf(std::string_view tactic, std::string_view value) {
  for (const TacticEffect& e : TacticEffects)
    if (e.Tactic == tactic && e.Value == value) return e.Adds;
  return {};
}

// Gives a pointer into the order itself: the rows read the current value through it and
// SaveTacticSelected writes the new one. It is valid only as long as that order object, and null
// for an unknown code, so another tactic needs its own branch here.
std::string* TacticField(repositories::gameOrder::objects::ObjTactics& tactics,
                         std::string_view code) {
  if (code == GameOrderRepository::TacticOffensive) return &tactics.Offensive;
  if (code == GameOrderRepository::TacticTrap) return &tactics.Trap;
  if (code == GameOrderRepository::TacticPressure) return &tactics.Pressure;
  if (code == GameOrderRepository::TacticSpeed) return &tactics.Speed;
  return nullptr;
}

// Keys run from 1 to 3. Any other key, including the 0 a fresh ShowShooterSelector starts with,
// gives null, which callers must check before they read or write.
int* ShooterField(repositories::gameOrder::objects::ObjTactics& tactics, int key) {
  switch (key) {
    case 1:
      return &tactics.Shooter1PlayersId;
    case 2:
      return &tactics.Shooter2PlayersId;
    case 3:
      return &tactics.Shooter3PlayersId;
    default:
      return nullptr;
  }
}

ObjLoadTacticsConfig DescriptionOf(const TacticConfigRow& row) {
  ObjLoadTacticsConfig d;
  d.Title = row.Title;
  d.InfoText = row.InfoText;
  d.Tactic = row.Tactic;
  // One table entry serves as both text and key: the text goes through Translate for display,
  // while the key is stored in the order untranslated. The saved value therefore does not depend
  // on the language.
  d.Box1Text = d.Box1Key = row.Boxes[0];
  d.Box2Text = d.Box2Key = row.Boxes[1];
  d.Box3Text = d.Box3Key = row.Boxes[2];
  return d;
}

namespace {

void SetLabel(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}

// A fresh registry template in the container; none (logged) when the registry lacks it.
engine::Object* Build(std::string_view name, engine::Object* container) {
  // A missing container is passed over without a log entry, unlike a missing template. Callers
  // have to expect null in both cases.
  if (container == nullptr) return nullptr;
  engine::TemplateRef source = ::core::links::RegistryTemplate(name);
  if (!source) {
    engine::LogError("tactics: no " + std::string(name) + " template in the registry");
    return nullptr;
  }
  return engine::Templates::Instantiate(source, container);
}

}  // namespace

// Bars

void StatsUpdater::UpdateBarsStatus() {
  ::Views::gameOrder::ObjViewTacticsBlock* block = ObjViewTacticsBlock.Get();
  // Each table entry names a container in the block and the two totals of this object that compete
  // on that bar, so another bar needs a table entry and no code here.
  if (block == nullptr) return;
  for (const TacticBarRow& bar : TacticBars)
    ApplyNewBarsValues((block->*bar.Container).Get(), this->*bar.Left, this->*bar.Right,
                       bar.Maximum);
}

// Shows only the lead of the stronger side. With left 5 and right 2 the left bar loads 3 and the
// right bar 0; with equal totals both load 0.
void StatsUpdater::ApplyNewBarsValues(engine::Object* container, int left, int right, int maximum) {
  if (container == nullptr) return;
  // SetTacticBar builds the bar inside the container, so it is looked for among the children.
  // Before that build there is none and the values are dropped.
  auto holders = container->GetBehavioursInChildren<ObjViewTeamTacticsBar>();
  if (holders.empty()) return;
  ObjViewTeamTacticsBar& view = *holders.front();
  const int lead = std::abs(right - left);
  if (::Views::ProgressBar* bar = view.LeftBar.Get())
    bar->Load(left > right ? lead : 0, maximum, true);
  if (::Views::ProgressBar* bar = view.RightBar.Get())
    bar->Load(right > left ? lead : 0, maximum, true);
}

void TeamTacticsBarPrefab::Load(const ObjLoadTacticsBar& bar) {
  // The view holder has to come with the template, since it is only looked up here and not added.
  auto* view = GetBehaviour<ObjViewTeamTacticsBar>();
  if (view == nullptr) return;
  SetLabel(view->Title, ::core::links::Translate(bar.Title, true));
  SetLabel(view->LeftLabel, ::core::links::Translate(bar.LeftLabel, true));
  SetLabel(view->RightLabel, ::core::links::Translate(bar.RightLabel, true));
  if (::Views::ProgressBar* left = view->LeftBar.Get())
    left->SetSceneNode(&left->Bar(), configs::ProgressBar::BarYellow,
                       configs::ProgressBar::BackgroundGray);
}

// Rows

void TeamTacticsConfigPrefab::Load(const ObjLoadTacticsConfig& row,
                                   std::optional<std::string_view> selected, GameOrderView* view) {
  // Must precede the SetBox calls, because SetAction copies this handle into each box's click
  // action.
  _gameOrderView = engine::Handle<GameOrderView>(view);
  // SetActive only ever sets the selected box, so a choice from an earlier load has to be cleared
  // first.
  SelectedBox.Reset();
  if (ObjViewTacticsConfig* holder = View())
    SetLabel(holder->Title, ::core::links::Translate(row.Title, true));
  SetBox1(row, selected);
  SetBox2(row, selected);
  SetBox3(row, selected);
  SetInfoButton(row.InfoText, std::nullopt);
}

void TeamTacticsConfigPrefab::SetBox(const engine::Handle<ObjViewTacticsConfigBox>& box,
                                     std::string_view text, std::string_view value,
                                     std::string_view code,
                                     std::optional<std::string_view> selected, bool force) {
  // A row may lack a box: an unset handle is skipped and the other boxes still load.
  ObjViewTacticsConfigBox* b = box.Get();
  if (b == nullptr) return;
  SetLabel(b->Text, ::core::links::Translate(text, true));
  SetAction(b, value, code);
  SetActive(b, value, selected, force);
}

void TeamTacticsConfigPrefab::SetBox1(const ObjLoadTacticsConfig& row,
                                      std::optional<std::string_view> selected) {
  if (ObjViewTacticsConfig* h = View())
    SetBox(h->Box1, row.Box1Text, row.Box1Key, row.Tactic, selected, false);
}

// The middle box is the fallback. Its force flag counts only when no selected value is passed in,
// which SetRow does when the order has no field for the tactic.
void TeamTacticsConfigPrefab::SetBox2(const ObjLoadTacticsConfig& row,
                                      std::optional<std::string_view> selected) {
  if (ObjViewTacticsConfig* h = View())
    SetBox(h->Box2, row.Box2Text, row.Box2Key, row.Tactic, selected, true);
}

void TeamTacticsConfigPrefab::SetBox3(const ObjLoadTacticsConfig& row,
                                      std::optional<std::string_view> selected) {
  if (ObjViewTacticsConfig* h = View())
    SetBox(h->Box3, row.Box3Text, row.Box3Key, row.Tactic, selected, false);
}

// Gives the box what a click needs: the view, the tactic's code and the value to write. Whether
// the box is selected is not set here but in SetActiveColor.
void TeamTacticsConfigPrefab::SetAction(ObjViewTacticsConfigBox* box, std::string_view value,
                                        std::string_view code) {
  auto* action = box->GetObject().GetOrAddBehaviour<SaveTacticSelected>();
  action->GameOrderView = _gameOrderView;
  action->TacticCode = std::string(code);
  action->TypeChoosen = std::string(value);
}

void TeamTacticsConfigPrefab::SetActive(ObjViewTacticsConfigBox* box, std::string_view value,
                                        std::optional<std::string_view> selected, bool force) {
  // With a value given, only an exact match selects and force is ignored, so a value that fits
  // none of the boxes leaves the row without a selection. If two boxes match, the later one wins,
  // as they load in order 1, 2, 3.
  if (selected ? *selected == value : force)
    SelectedBox = engine::Handle<ObjViewTacticsConfigBox>(box);
}

void TeamTacticsConfigPrefab::SetInfoButton(std::string_view text,
                                            std::optional<std::string_view> title) {
  ObjViewTacticsConfig* holder = View();
  engine::Object* infobox = holder ? holder->Infobox.Get() : nullptr;
  if (infobox == nullptr) return;
  infobox->GetOrAddBehaviour<::core::InfoButton>()->Load(text, title,
                                                         ::core::InfoButton::TypePopup);
}

void TeamTacticsConfigPrefab::SetTitleColor(configs::Rgba8 colour) {
  if (ObjViewTacticsConfig* holder = View())
    if (engine::Label* title = holder->Title.Get()) title->color = ColorHelper::ToColor(colour);
}

// Does more than colour: it also sets Selected on the box's action. The rows are rebuilt after
// each pick, and without this flag the new box would add nothing when the next select-tactic event
// sums the effects. Load has to run first, as it picks SelectedBox.
void TeamTacticsConfigPrefab::SetActiveColor(configs::Rgba8 colour) {
  ObjViewTacticsConfigBox* box = SelectedBox.Get();
  if (box == nullptr) return;
  if (engine::Image* background = box->Background.Get())
    background->color = ColorHelper::ToColor(colour);
  if (auto* action = box->GetBehaviour<SaveTacticSelected>()) action->Selected = true;
}

// The tab

void Tactics::Load(GameOrderView* view) {
  // Stored before the early return, so a later Load still switches to the new view even though it
  // builds nothing.
  _gameOrderView = engine::Handle<GameOrderView>(view);
  if (_initializeOnce) return;
  // Finds the block that the steps below draw into. If it is missing, _initializeOnce stays false
  // and a later Load tries again.
  GetTactics();
  ObjViewTacticsBlock* block = _objViewTactics.Get();
  if (block == nullptr || view == nullptr) {
    engine::LogError("tactics: the tab has no tactics block or view");
    return;
  }
  SetMentality();
  SetShot();
  SetIntensity();
  SetFatigue();
  SetTimeSpentInPossession();
  RefreshTacticsConfig();
  UpdateTacticsView();
}

void Tactics::SetBar(const TacticBarRow& row) {
  ObjViewTacticsBlock* block = _objViewTactics.Get();
  if (block == nullptr) return;
  ObjLoadTacticsBar bar;
  bar.Title = row.Title;
  bar.LeftLabel = row.LeftLabel;
  bar.RightLabel = row.RightLabel;
  // The container is read from the same table entry that UpdateBarsStatus uses later, so the
  // labels and the values end up on the same bar.
  SetTacticBar(bar, (block->*row.Container).Get());
}

// This setter and the four after it pick their entry by position, so reordering TacticBars changes
// which bar each of them builds.
void Tactics::SetMentality() {
  SetBar(TacticBars[0]);
}
void Tactics::SetShot() {
  SetBar(TacticBars[1]);
}
void Tactics::SetIntensity() {
  SetBar(TacticBars[2]);
}
void Tactics::SetFatigue() {
  SetBar(TacticBars[3]);
}
void Tactics::SetTimeSpentInPossession() {
  SetBar(TacticBars[4]);
}

// Copies the block's handle from the tab's holder. Without a holder the handle is emptied, which
// Load reports and the other methods treat as nothing to do.
void Tactics::GetTactics() {
  auto* holder = ObjViewScrollViewTactics.Get();
  _objViewTactics = holder ? holder->TacticsBlock : engine::Handle<ObjViewTacticsBlock>();
}

void Tactics::UpdateTacticsView() {
  ObjViewTacticsBlock* block = _objViewTactics.Get();
  if (StatsUpdater* stats = block ? block->StatsUpdater.Get() : nullptr) {
    // The totals only accumulate, so they start from zero here; otherwise effects already counted
    // would be added twice.
    stats->ResetStatsValues();
    // The bars open filled from the tactics already set: empty bars beside set tactics read as
    // broken.
    if (GameOrderView* view = _gameOrderView.Get())
      for (const TacticConfigRow& row : TacticRows)
        if (const std::string* value = TacticField(view->ObjGameOrder.Tactics, row.Tactic))
          *stats += TacticEffectOf(row.Tactic, *value);
    stats->UpdateBarsStatus();
  }
  RefreshTacticsConfig();
  // Set last, once the bars and rows are drawn; from then on Load only swaps the view.
  _initializeOnce = true;
}

// Also called by SaveTacticSelected after a pick. It replaces the rows, so handles to the old
// boxes must not be expected to survive it.
void Tactics::RefreshTacticsConfig() {
  if (_objViewTactics.Get() == nullptr || _gameOrderView.Get() == nullptr) return;
  SetSpeed();
  SetPressure();
  SetTrap();
  SetOffensive();
}

void Tactics::SetRow(const TacticConfigRow& row) {
  ObjViewTacticsBlock* block = _objViewTactics.Get();
  GameOrderView* view = _gameOrderView.Get();
  if (block == nullptr || view == nullptr) return;
  // The optional passed on refers to the order's own string without copying it. That holds because
  // the value is only compared while the row is built and is not kept.
  std::string* value = TacticField(view->ObjGameOrder.Tactics, row.Tactic);
  SetTacticConfig(DescriptionOf(row), (block->*row.Container).Get(), row.Colour,
                  value ? std::optional<std::string_view>(*value) : std::nullopt);
}

// The four row setters index TacticRows by position, as the bar setters do with their table.
void Tactics::SetSpeed() {
  SetRow(TacticRows[0]);
}
void Tactics::SetPressure() {
  SetRow(TacticRows[1]);
}
void Tactics::SetTrap() {
  SetRow(TacticRows[2]);
}
void Tactics::SetOffensive() {
  SetRow(TacticRows[3]);
}

void Tactics::SetTacticBar(const ObjLoadTacticsBar& bar, engine::Object* container) {
  // Clears the container first, so a repeated call replaces the bar instead of stacking a second
  // one. Anything else placed in the container goes too.
  DestroyChildren(container);
  engine::Object* made = Build("TeamTacticsBar", container);
  if (made == nullptr) return;
  if (auto* prefab = made->GetOrAddBehaviour<TeamTacticsBarPrefab>()) prefab->Load(bar);
}

void Tactics::SetTacticConfig(const ObjLoadTacticsConfig& row, engine::Object* container,
                              configs::Rgba8 colour, std::optional<std::string_view> selected) {
  DestroyChildren(container);
  engine::Object* made = Build("TeamTacticsConfig", container);
  if (made == nullptr) return;
  auto* prefab = made->GetOrAddBehaviour<TeamTacticsConfigPrefab>();
  // Load chooses the selected box, so it must come before SetActiveColor, which has nothing to
  // colour or mark without it.
  prefab->Load(row, selected, _gameOrderView.Get());
  prefab->SetTitleColor(colour);
  prefab->SetActiveColor(colour);
}

// Shooters

void Shooters::Load(GameOrderView* view) {
  auto* block = ObjViewShootersBlock.Get();
  // Both handles are set before LoadShooters, which hands them on to the selector of each panel.
  _shootersContent = block ? block->ShootersContent : engine::Handle<engine::Object>();
  _gameOrderView = engine::Handle<GameOrderView>(view);
  LoadShooters();
}

void Shooters::LoadShooters() {
  engine::Object* content = _shootersContent.Get();
  if (content == nullptr) {
    engine::LogError("shooters: the tab has no shooters block");
    return;
  }
  // Removes the old panels together with any selector still open in one of them.
  DestroyChildren(content);
  for (int key = 1; key <= ShootersCount; ++key) {
    engine::Object* panel = Build("Shooter", content);
    // Every key uses the same template, so once a build fails the rest would fail too. Build has
    // already logged a missing template.
    if (panel == nullptr) return;
    panel->SetName(configs::Prefabs::Tactics::Shooter::NameFor(key));
    auto* view = panel->GetBehaviour<ObjViewShooterPrefab>();
    _objViewShooterPrefab = engine::Handle<ObjViewShooterPrefab>(view);
    // The title is the key, its order string, a space and the translated word: for key 2, "2"
    // followed directly by GetOrderString(2).
    if (view != nullptr)
      SetLabel(view->Title, std::to_string(key) +
                                ::core::Language::Language::Instance().GetOrderString(key) + " " +
                                ::core::links::Translate("shooter", false));
    SetShooterInfo(panel, key);
  }
}

void Shooters::SetShooterInfo(engine::Object* panel, int key) {
  if (panel == nullptr) return;
  // The opener is wired before any check on the shooter, so an empty panel can still open its
  // selector and be given a player.
  auto selectors = panel->GetBehavioursInChildren<ShowShooterSelector>();
  if (!selectors.empty()) {
    selectors.front()->GameOrderView = _gameOrderView;
    selectors.front()->ShootersContent = _shootersContent;
    selectors.front()->ShooterKeyNumber = key;
  }
  GameOrderView* view = _gameOrderView.Get();
  Views::gameOrder::LineUp* lineUp = view ? view->GetLineUp() : nullptr;
  const int id = ShooterId(key);
  // An id of 0 means nobody holds the key; the panel then keeps its empty look.
  if (id <= 0 || lineUp == nullptr) return;
  GameOrderRepository& orders = GameOrderRepository::Instance();
  const auto starters = lineUp->GetLineUpStarters();
  // A shooter who is no longer among the starters is not shown, though the order still holds the
  // id. Nothing is cleared here.
  if (!orders.IsPlayerStarter(id, starters)) return;
  auto* holder = panel->GetBehaviour<ObjViewShooterPrefab>();
  if (holder == nullptr) return;
  // A failure is logged for this key only, and LoadShooters goes on with the next panel.
  try {
    const auto player = PlayerRepository::Instance().GetPlayer(id, false);
    if (!player) return;
    engine::Object* strip = Build("ShooterMinData", holder->Content.Get());
    auto* data = strip ? strip->GetBehaviour<ObjShooterMinData>() : nullptr;
    // Returning here leaves the empty mark visible, so it is hidden only when there is a strip to
    // take its place.
    if (data == nullptr) return;
    // The slot's empty mark gives way to the shooter who fills it.
    if (engine::Object* empty = panel->FindDeepChild("Empty")) empty->SetActive(false);
    // The position comes from the current line-up, and the rating is the player's for that
    // position, so moving the player to another slot can change the number shown.
    const int position = orders.GetStarterPosition(id, starters);
    GameRepository& game = GameRepository::Instance();
    SetLabel(data->PlayerName, player->PlayerCharacteristics.Name);
    SetLabel(data->PositionText, game.GetPositionText(position));
    SetLabel(data->StandingText,
             std::to_string(PlayerRepository::GetPlayerRatingForThisPosition(*player, position)));
    if (engine::Image* bg = data->PositionBg.Get())
      bg->color = ColorHelper::ToColor(game.GetPositionPositionBgColor(position));
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("shooters: key ") + std::to_string(key) + ": " + e.what());
  }
}

// Returns 0 without a view, for an unknown key and for a key nobody holds, so callers need a
// single test for all three.
int Shooters::ShooterId(int key) const {
  GameOrderView* view = _gameOrderView.Get();
  const int* id = view ? ShooterField(view->ObjGameOrder.Tactics, key) : nullptr;
  return id ? *id : 0;
}

}  // namespace Views::gameOrder

// The plain view holders are registered along with the classes that have logic, as the code above
// looks up both kinds on the built templates.
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewTeamTacticsBar,
                          "Views.gameOrder.ObjViewTeamTacticsBar")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewTacticsConfigBox,
                          "Views.gameOrder.ObjViewTacticsConfigBox")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewTacticsConfig,
                          "Views.gameOrder.ObjViewTacticsConfig")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewTacticsBlock,
                          "Views.gameOrder.ObjViewTacticsBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewShootersBlock,
                          "Views.gameOrder.ObjViewShootersBlock")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewShooterPrefab,
                          "Views.gameOrder.ObjViewShooterPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjShooterMinData, "Views.gameOrder.ObjShooterMinData")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewScrollViewTactics,
                          "Views.gameOrder.ObjViewScrollViewTactics")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::StatsUpdater, "Views.gameOrder.StatsUpdater")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::TeamTacticsBarPrefab,
                          "Views.gameOrder.TeamTacticsBarPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::TeamTacticsConfigPrefab,
                          "Views.gameOrder.TeamTacticsConfigPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::TeamTacticsConfig, "Views.gameOrder.TeamTacticsConfig")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::Tactics, "Views.gameOrder.Tactics")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::Shooters, "Views.gameOrder.Shooters")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShootersPrefab, "Views.gameOrder.ShootersPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShootersPositionSelectorPrefab,
                          "Views.gameOrder.ShootersPositionSelectorPrefab")
