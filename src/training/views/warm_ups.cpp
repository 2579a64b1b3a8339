/*
 * Drives the warm-ups screen: it brings the server state up to date, then builds one tile per kind
 * and the list of units in production. Opening the screen fetches the kinds and then sends a
 * status refresh, whose answer starts two more fetches, kinds and queue; the build waits for both.
 * Orders, a finish-all and countdowns that run out come back to that same refresh. After a
 * countdown the tiles are kept if nothing they are built from has changed, while the queue is
 * filled again either way. The last part scrolls the list towards its start for as long as an
 * arrow is held.
 */
#include "training/views/warm_ups.h"

#include <exception>
#include <memory>
#include <string>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scrolls_and_drags.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "server/configs/urls.h"
#include "server/loaders/server_data_repository.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/facilities_repository.h"
#include "training/repositories/user_facilities_repository.h"
#include "training/repositories/warm_up_filled.h"
#include "training/repositories/warm_ups_repository.h"
#include "training/server/loaders.h"
#include "training/views/warm_up_creation.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/loading.h"
#include "ui_kit/reload_data.h"
#include "ui_kit/ui_links.h"

namespace Views::warmUps {
namespace {

using configs::IntensifiersWarmUps;
using ::core::utilities::VarHelper;
using repositories::ServerConexion::CustomServerData;
using repositories::ServerConexion::ServerDataRepository;
using repositories::ServerConexion::ServerDataWarmsUpCreatingRepository;
using repositories::ServerConexion::ServerDataWarmsUpRepository;
using repositories::trainings::WarmUpsRepository;

void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void Show(engine::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

std::string Sprite(const std::string& code) {
  // Sheet and icon name are joined with "#" into one sprite name.
  return std::string(configs::Images::Sprites::WarmUps::WarmUpsSprites) + "#" +
         VarHelper::FindTextValue(code, IntensifiersWarmUps::IconsNames);
}

std::string NameOf(const std::string& code) {
  return ::core::links::Translate(
      VarHelper::FindTextValue(code, IntensifiersWarmUps::LanguageKeys));
}

engine::Object* Instantiate(std::string_view registryName, engine::Object* parent) {
  engine::TemplateRef ref = ::core::links::RegistryTemplate(registryName);
  // A missing parent ends here too, with the same message, so callers need only test the result
  // for null.
  if (!ref || parent == nullptr) {
    engine::LogError("warm-ups: no template " + std::string(registryName));
    return nullptr;
  }
  engine::Object* made = engine::Templates::Instantiate(ref, parent);
  if (made != nullptr) made->SetName(std::string(registryName));
  return made;
}

}  // namespace

// --- the queue -------------------------------------------------------------------------------

std::vector<FillCreatingWarmUpsGrid::Group> FillCreatingWarmUpsGrid::Groups(
    const std::vector<ObjWarmUpCreating>& queue) {
  std::vector<Group> groups;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    // Only neighbours are joined, which keeps the production order: A, A, B, A gives A with 2
    // units, B with 1 and A with 1.
    if (i > 0 && queue[i].Code == queue[i - 1].Code) {
      ++groups.back().Units;
      continue;
    }
    // A group carries the finish time of its first unit; units added later don't change it.
    groups.push_back(Group{queue[i].Code, 1, queue[i].TimeToFinish});
  }
  return groups;
}

void FillCreatingWarmUpsGrid::LoadGrid(ObjViewWarmUpsShop& shop,
                                       std::vector<ObjWarmUpCreating> queue) {
  // The state of the previous build is dropped first, since _lastGroup would otherwise still refer
  // to a group that is destroyed below.
  _lastGroup.Reset();
  _previousCode.clear();
  _lastGroupUnits = 0;
  engine::Object* grid = shop.CreatingWarmUpsGrid.Get();
  DestroyChildren(grid);
  repositories::trainings::objects::ObjWarmUpCreatingStatus status;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    ObjWarmUpCreating& entry = queue[i];
    // The status comes from the app-wide production state, not from the entry itself.
    entry.CreatingStatus = repositories::trainings::WarmUpFilled::FillWarmUpsCreatingStatus(
        ::core::App::WarmsUpCreating);
    // Kept beyond the loop: the gem price and the total time below are read from it.
    status = entry.CreatingStatus;
    // The same rule as in Groups, whose times LoadWarmUpsAll hands to _refetch. The two must
    // agree, as each group built here runs one countdown.
    if (i > 0 && entry.Code == _previousCode && _lastGroup) {
      ++_lastGroupUnits;
      Write(_lastGroup->Amount.Get(), std::to_string(_lastGroupUnits));
      continue;
    }
    _previousCode = entry.Code;
    engine::Object* made = Instantiate(configs::Prefabs::GymWarmUps::WarmUpBeingCreated, grid);
    auto* group = made != nullptr ? made->GetBehaviour<ObjViewGymWarmUpCreating>() : nullptr;
    // Null if the template failed. The next unit of the same code then tries to build a group
    // again instead of counting up one that isn't there.
    _lastGroup = group;
    _lastGroupUnits = 1;
    if (group == nullptr) continue;
    Write(group->Amount.Get(), "1");
    if (WarmUpCreatingTimer* timer = group->Timer.Get()) timer->SetWarmUpCountdown(entry);
    // Only the group at the front of the queue shows progress. This must follow
    // SetWarmUpCountdown, which looks up the unit time that HasUnitTime asks about.
    const bool bar = i == 0 && group->Timer && group->Timer->HasUnitTime();
    if (::Views::ProgressBar* progress = group->ProgressBar.Get()) progress->Bar().SetActive(bar);
    Write(group->Name.Get(), NameOf(entry.Code));
    if (engine::Image* icon = group->IconImage.Get()) icon->SetSprite(Sprite(entry.Code));
  }
  if (engine::Object* holder = shop.EndGemsButtonContainer.Get()) {
    auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
    button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    // The button's text is the number of gems that finishes the whole queue.
    button->Load(std::to_string(status.GemsToEndAll), configs::Colors::GreenBtn, false);
    button->SetAction<Actions::gym::warmUps::EndWarmUpsCreatingWithGems>()->EnableLoading = true;
  }
  if (Views::core::RemainingTimeMinified* countdown = CountdownTimer.Get()) {
    // The counter-stop event of a finish-all froze it; this build's time runs.
    countdown->Resume();
    countdown->SetRemainingTime(status.TimeToEndAll);
    // Written here so that the label is right before the countdown's next update.
    if (engine::Label* text = countdown->TimeContainer.Get())
      text->SetText(::core::utilities::DateHelper::SecsToHumanText(status.TimeToEndAll));
  }
}

void WarmUpCreatingTimer::SetWarmUpCountdown(const ObjWarmUpCreating& entry) {
  // Cleared first, so a kind that can't be found doesn't keep the time of an earlier one. The
  // countdown is set up in that case too; only the progress bar is left alone.
  _unitTime = 0;
  try {
    _unitTime = WarmUpsRepository::Instance().GetWarmUpByCode(entry.Code).WarmUpConfig.Time;
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("warm-ups: no unit time: ") + e.what());
  }
  Views::core::RemainingTimeMinified* countdown = CountdownTimer.Get();
  if (countdown == nullptr) return;
  countdown->SetRemainingTime(entry.TimeToFinish);
  if (engine::Label* text = countdown->TimeContainer.Get())
    text->SetText(::core::utilities::DateHelper::SecsToHumanText(entry.TimeToFinish));
  // The countdown holds on to the callback, and a rebuilt grid may have destroyed this timer by
  // the time it is called; the handle then yields null.
  engine::Handle<WarmUpCreatingTimer> self(this);
  countdown->SetActionOnUpdate([self](engine::Object*, std::int32_t remaining) {
    if (WarmUpCreatingTimer* timer = self.Get()) timer->UpdateTimeProgressBar(remaining);
  });
  // Captures nothing and goes through the current screen, so it doesn't depend on this group still
  // existing.
  countdown->SetActionOnFinished([](engine::Object*) { WarmUps::CountdownEnded(); });
  countdown->EnableActionOnFinish();
  // Draws the first state of the bar without waiting for an update.
  UpdateTimeProgressBar(entry.TimeToFinish);
}

void WarmUpCreatingTimer::UpdateTimeProgressBar(std::int32_t remaining) {
  // Without a unit time there is no share to show (and no division by it).
  if (!HasUnitTime()) return;
  // The bar shows the time that is left: with 30 of 120 seconds remaining it is loaded with 30 of
  // 120, so it shrinks towards the end.
  if (::Views::ProgressBar* bar = ProgressBar.Get()) bar->Load(remaining, _unitTime, true);
}

// --- the screen ------------------------------------------------------------------------------

WarmUps* WarmUps::Current() {
  // Null when another kind of view is shown, or none; callers have to check.
  return dynamic_cast<WarmUps*>(::core::links::CurrentView());
}

void WarmUps::RefreshShown() {
  if (WarmUps* screen = Current()) screen->InstantiateWarmUpsInPanel();
}

void WarmUps::CountdownEnded() {
  WarmUps* screen = Current();
  if (screen == nullptr) return;
  // The refresh may run later than this call, when the screen could be destroyed or no longer the
  // current one; both are tested before it starts.
  engine::Handle<WarmUps> self(screen);
  // _refetch is given the refresh to run. It learns of a request from Sent in
  // InstantiateWarmUpsInPanel and of the new finish times from Answered in LoadWarmUpsAll.
  screen->_refetch.Ended(*screen, [self] {
    if (WarmUps* s = self.Get(); s != nullptr && s == Current()) s->InstantiateWarmUpsInPanel(true);
  });
}

std::int32_t WarmUps::CoachLevel() {
  try {
    return repositories::facilities::UserFacilitiesRepository::Instance().GetFacilityLevel(
        repositories::facilities::FacilitiesRepository::Coach);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("warm-ups: no coach level: ") + e.what());
    // A level that can't be read counts as 0, so the tiles are still built and are judged as for a
    // coach of level 0.
    return 0;
  }
}

std::string WarmUps::LevelText(std::int32_t level) {
  return ::core::links::Translate("level", true) + " " + std::to_string(level);
}

void WarmUps::OnCreate() {
  ViewBase::OnCreate();
  // A field that is already set wins; the lookup only fills a gap.
  if (!ObjViewWarmUpsShop)
    ObjViewWarmUpsShop = GetObject().GetBehaviour<Views::warmUps::ObjViewWarmUpsShop>();
  // Depends on the shop found just above, so the order of the two steps matters.
  if (!ObjViewWarmUpInfo && ObjViewWarmUpsShop)
    ObjViewWarmUpInfo = ObjViewWarmUpsShop->ObjViewWarmUpInfo;
}

void WarmUps::OnEnableView() {
  ::core::Loading::Open(1);
  ::core::Loading::SetSteps(2);
  RefreshWarmUpsState();
}

void WarmUps::RefreshWarmUpsState() {
  // These kinds are fetched before the status refresh. RequestOk fetches them again afterwards,
  // because the refresh can change what is in production.
  auto configs = ServerDataRepository::Make<ServerDataWarmsUpRepository>();
  configs->SetActionOnOk(this, [this] { InstantiateWarmUpsInPanel(); });
  configs->GetFromServer(false);
}

void WarmUps::InstantiateWarmUpsInPanel(bool keepSameTiles) {
  auto refresh = ServerDataRepository::Make<CustomServerData>();
  refresh->SetUrlName(configs::Urls::WarmUpRefreshStatus());
  // The content of the answer isn't used; its arrival is the signal to fetch kinds and queue.
  refresh->SetRequestOk(
      this, [this, keepSameTiles](const engine::json::Node&) { RequestOk(keepSameTiles); });
  // Noted before the request goes out, so that Answered can't come ahead of it.
  _refetch.Sent();
  refresh->GetFromServer(false);
}

void WarmUps::RequestOk(bool keepSameTiles) {
  // The build reads the kinds and the queue, so it waits for both answers: kinds older than the
  // production update would show finished units as still in production.
  const int run = ++_chainRun;
  // Shared by both callbacks, which may come in either order; the second to arrive finds 2 and
  // starts the build.
  auto arrived = std::make_shared<int>(0);
  // If a new refresh starts while run 1 still waits for its queue, _chainRun becomes 2. The late
  // answer of run 1 then brings its own counter to 2 but fails the run test, so just the newer run
  // builds.
  auto both = [this, run, arrived, keepSameTiles] {
    if (++*arrived == 2 && run == _chainRun) LoadWarmUpsAll(keepSameTiles);
  };
  auto configs = ServerDataRepository::Make<ServerDataWarmsUpRepository>();
  configs->SetActionOnOk(this, both);
  configs->GetFromServer(false);
  auto queue = ServerDataRepository::Make<ServerDataWarmsUpCreatingRepository>();
  queue->SetActionOnOk(this, both);
  queue->GetFromServer(false);
}

void WarmUps::LoadWarmUpsAll(bool keepSameTiles) {
  Views::warmUps::ObjViewWarmUpsShop* shop = ObjViewWarmUpsShop.Get();
  if (shop == nullptr) {
    engine::LogError("warm-ups: the screen has no ObjViewWarmUpsShop");
    ::core::Loading::AddStepCompleted();
    return;
  }
  std::vector<ObjWarmUpCreating> queue;
  std::vector<ObjWarmUp> kinds;
  try {
    auto& repository = WarmUpsRepository::Instance();
    // Read before the kinds: if this throws, both lists stay empty, and if only GetAll throws, the
    // queue is still shown.
    queue = repository.GetAllCreating();
    kinds = repository.GetAll();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("warm-ups: not read: ") + e.what());
  }
  // One time per group and not per unit: a queue of A, A, B gives two.
  std::vector<std::int32_t> armed;
  for (const auto& group : FillCreatingWarmUpsGrid::Groups(queue))
    armed.push_back(group.TimeToFinish);
  _refetch.Answered(armed);
  if (auto* header = dynamic_cast<::core::ReloadableHeader*>(::core::links::CurrentHeader()))
    header->UpdateHeader();
  // A countdown's refresh that finds the tiles as they are keeps them, and with them the
  // creation box the player has open.
  std::string tilesFrom = TilesSource(kinds);
  // The panel must also hold tiles already; an equal source text alone would leave an empty panel
  // empty.
  if (keepSameTiles && tilesFrom == _tilesFrom && shop->WarmUpsPanel.Get() != nullptr &&
      shop->WarmUpsPanel->ChildCount() > 0) {
    ::core::Loading::AddStepCompleted();
  } else {
    // Comes before the new tiles are created, as it empties the panel they go into.
    DestroyOldWarmUps(*shop);
    CreateWarmUps(*shop, kinds);
    // Stored only after a rebuild, so it describes the tiles that are on the screen.
    _tilesFrom = std::move(tilesFrom);
  }
  // Runs for kept tiles as well, since the queue and its times have moved on.
  CheckCreatingWarmUps(*shop, queue);
  ::core::Loading::AddStepCompleted();
}

std::string WarmUps::TilesSource(const std::vector<ObjWarmUp>& kinds) {
  std::string source;
  // Any change in a kind's text makes the result differ and forces a rebuild. Two kinds and a
  // coach level of 3 give "k1|k2|3".
  for (const ObjWarmUp& kind : kinds) source += kind.ToString() + "|";
  // The coach level decides which tiles are locked, so a new level has to change the text even if
  // the kinds are the same.
  return source + std::to_string(CoachLevel());
}

void WarmUps::DestroyOldWarmUps(Views::warmUps::ObjViewWarmUpsShop& shop) {
  if (ObjViewWarmUpInfoPanel* info = ObjViewWarmUpInfo.Get()) {
    // Cleared because the tiles are about to go: the next one opened would otherwise call
    // HideCreationPanel on an action of the old set.
    info->ShowWarmUpDescriptionAction.Reset();
    info->GetObject().SetActive(false);
  }
  DestroyChildren(shop.WarmUpsPanel.Get());
}

void WarmUps::CreateWarmUps(Views::warmUps::ObjViewWarmUpsShop& shop,
                            const std::vector<ObjWarmUp>& kinds) {
  ::core::Loading::AddSteps(static_cast<int>(kinds.size()));
  for (const ObjWarmUp& kind : kinds) {
    const std::int32_t coachLevel = CoachLevel();
    // Decides both the template and which of the tile's labels are filled, so the two must use the
    // same value.
    const bool available = IsAvailable(kind, coachLevel);
    engine::Object* made =
        Instantiate(available ? "WarmUpToPurchase" : "WarmUpLocked", shop.WarmUpsPanel.Get());
    // A tile that couldn't be made is passed over, yet its loading step still counts as done, so
    // the total added before the loop is reached.
    if (auto* tile = made != nullptr ? made->GetBehaviour<ObjViewGymWarmUp>() : nullptr)
      WarmUpInfoSetup(*tile, kind, available);
    ::core::Loading::AddStepCompleted();
  }
  ::core::Loading::AddStepCompleted();
}

void WarmUps::WarmUpInfoSetup(ObjViewGymWarmUp& tile, const ObjWarmUp& kind, bool available) {
  // Must happen before the action loads, because its effects and owned count are derived from this
  // kind.
  if (auto* action = tile.ButtonAction.Get()) action->ObjWarmUp = kind;
  if (available) {
    Write(tile.PriceAmount.Get(), VarHelper::ToFormatNumber(kind.WarmUpConfig.Price));
    Write(tile.Name.Get(), NameOf(kind.Code));
  } else {
    Write(tile.UnlockTag.Get(), ::core::links::Translate("unlocks", true));
    Write(tile.LevelTag.Get(), LevelText(kind.WarmUpConfig.MinLevel));
    // A locked tile shows the level that unlocks it in place of its name.
    if (engine::Label* name = tile.Name.Get()) name->GetObject().SetActive(false);
  }
  if (engine::Image* icon = tile.IconImage.Get()) icon->SetSprite(Sprite(kind.Code));
}

void WarmUps::CheckCreatingWarmUps(Views::warmUps::ObjViewWarmUpsShop& shop,
                                   const std::vector<ObjWarmUpCreating>& queue) {
  const bool producing = !queue.empty();
  // Exactly one of the two places is shown: the text for an empty queue, the production block
  // otherwise.
  Show(shop.TextBlock.Get(), !producing);
  Show(shop.WarmUpsCreatingBlock.Get(), producing);
  if (producing) {
    if (FillCreatingWarmUpsGrid* grid = shop.FillCreatingWarmUps.Get()) grid->LoadGrid(shop, queue);
  }
  ::core::Loading::AddStepCompleted();
}

}  // namespace Views::warmUps

namespace Actions::gym::warmUps {

// Stops the running countdowns before the request goes out. On success the screen is refreshed,
// and LoadGrid sets the total countdown going again.
void EndWarmUpsCreatingWithGems::OnClickAction() {
  ::core::EventDispatcher::OnStopCounterAction();
  // Refused, nothing was bought: the countdowns the event stopped go on.
  repositories::trainings::WarmUpsRepository::Instance().FinishAllCreatingWarmUps(
      [] { Views::warmUps::WarmUps::RefreshShown(); },
      [] {
        if (auto* screen = Views::warmUps::WarmUps::Current()) screen->ResumeCountdowns();
      });
}

void ShowNextWarmUpHorizontal::OnPointerDown(engine::PointerEvent&) {
  _held = true;
  // Update pauses itself while the arrow isn't held, so a press has to wake it.
  ResumeUpdate();
}

void ShowNextWarmUpHorizontal::OnPointerUp(engine::PointerEvent&) {
  // Only the flag is cleared; the next Update sees it and pauses.
  _held = false;
}

// Only a held arrow has work each frame: a released one waits for the next press.
void ShowNextWarmUpHorizontal::Update() {
  if (_held)
    Step(engine::Time::ScaledDelta());
  else
    PauseUpdate();
}

void ShowNextWarmUpHorizontal::Step(double seconds) {
  engine::ScrollView* panel = HorizontalPanel.Get();
  if (panel == nullptr) {
    // Without a panel there is nothing to move; dropping the hold lets the next Update pause.
    _held = false;
    return;
  }
  const float position = panel->HorizontalNormalizedPosition();
  // 0 is the start of the list. Reaching it ends the hold, so scrolling needs a new press even if
  // the finger is still down.
  if (position <= 0) {
    _held = false;
    return;
  }
  // Scaled by the frame time, so the speed doesn't depend on the frame rate: at 0.4 per second, a
  // frame of 0.05 seconds moves the position by 0.02.
  panel->SetHorizontalNormalizedPosition(
      position - static_cast<float>(seconds) * configs::ScrollsAndDrags::AutoScrollConstantHSpeed);
  panel->SetVerticalNormalizedPosition(0);
}

}  // namespace Actions::gym::warmUps

ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::ObjViewGymWarmUp, "Views.warmUps.ObjViewGymWarmUp")
ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::ObjViewGymWarmUpCreating,
                          "Views.warmUps.ObjViewGymWarmUpCreating")
ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::WarmUpCreatingTimer, "Views.warmUps.WarmUpCreatingTimer")
ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::FillCreatingWarmUpsGrid,
                          "Views.warmUps.FillCreatingWarmUpsGrid")
ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::ObjViewWarmUpsShop, "Views.warmUps.ObjViewWarmUpsShop")
ENGINE_REGISTER_BEHAVIOUR(Views::warmUps::WarmUps, "Views.warmUps.WarmUps")
ENGINE_REGISTER_BEHAVIOUR(Actions::gym::warmUps::EndWarmUpsCreatingWithGems,
                          "Actions.gym.warmUps.EndWarmUpsCreatingWithGems")
ENGINE_REGISTER_BEHAVIOUR(Actions::gym::warmUps::ShowNextWarmUpHorizontal,
                          "Actions.gym.warmUps.ShowNextWarmUpHorizontal")
