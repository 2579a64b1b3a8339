/*
 * Builds the lists behind the achievement and daily-task sections. A load takes a new number,
 * clears the old cards and starts routines that wait a frame before making one card each; a card
 * routine whose number is no longer current makes none. Daily tasks are first fetched from the
 * server, and the loading overlay's steps must be completed on success, failure and supersession
 * alike. Section buttons switch between the panels, and their badges are refreshed as lists are
 * read.
 */
#include "market/views/achievement_tabs.h"

#include <exception>
#include <set>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "market/repositories/rewards_repository.h"
#include "market/server/loaders.h"
#include "market/views/achievement_cards.h"
#include "team/views/team_card.h"
#include "ui_kit/action_base.h"
#include "ui_kit/go_back.h"
#include "ui_kit/loading.h"
#include "ui_kit/menus/button_loaders.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::team::tabs {

namespace {

using ::core::links::Translate;
using repositories::achievements::AchievementsRepository;
using repositories::achievements::objects::ObjAchievement;
using repositories::tasks::TasksRepository;
using repositories::tasks::objects::ObjTask;

void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void Destroy(std::vector<engine::Handle<engine::Object>>& cards) {
  // A card may already be gone, in which case its handle gives null and is just dropped.
  for (auto& card : cards)
    if (engine::Object* o = card.Get()) engine::Destroy(o);
  cards.clear();
}

void FillBadge(engine::Label* label, std::int32_t amount) {
  if (label == nullptr) return;
  label->SetText(std::to_string(amount));
  // The label's parent is the badge itself, so hiding it hides the number and its background
  // together.
  if (engine::Object* badge = label->GetObject().Parent()) badge->SetActive(amount > 0);
}

viewsObj::ObjViewSectionButtons* SectionButtonsOf(engine::Object* tab) {
  if (tab == nullptr) return nullptr;
  // The buttons are searched below the tab, so callers pass the tab object and not the section
  // that is loading.
  auto holders = tab->GetBehavioursInChildren<viewsObj::ObjViewSectionButtons>();
  return holders.empty() ? nullptr : holders.front();
}

// The section buttons' badges count the claims the tabs offer of each kind, hidden at 0 (a
// hidden achievement's reward offers none, an achievement in two lists one). The achievements
// are read only once loaded (their section loads them; no blocking reload for a badge); until
// then the rewards waiting count. A claim counts its badge down until the next load.
std::int32_t DistinctClaims(const std::vector<ObjAchievement>& toCollect) {
  // The set counts reward ids, not achievements: ids 7, 7 and 9 give 2. Entries must have
  // RewardToCollect set, as it is read without a test.
  std::set<std::int32_t> claims;
  for (const ObjAchievement& a : toCollect) claims.insert(a.RewardToCollect->UsersRewardsId);
  return static_cast<std::int32_t>(claims.size());
}

// `toCollect`: the claims of the list just read, when the caller has it.
void FillAchievementsBadge(engine::Object* tab,
                           const std::vector<ObjAchievement>* toCollect = nullptr) {
  viewsObj::ObjViewSectionButtons* buttons = SectionButtonsOf(tab);
  if (buttons == nullptr) return;
  std::int32_t waiting = 0;
  // If the count cannot be read it stays 0, which hides the badge, and the load that asked for it
  // carries on.
  try {
    if (toCollect != nullptr) {
      waiting = DistinctClaims(*toCollect);
    } else if (::core::App::Achievements != nullptr) {
      waiting = DistinctClaims(AchievementsRepository::Instance().GetToCollect());
    } else {
      waiting = repositories::rewards::RewardsRepository::Instance().CountAchievementsRewards();
    }
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("achievements: rewards not read: ") + e.what());
  }
  FillBadge(buttons->AchievementsAlertsAmount.Get(), waiting);
}

void FillBadges(engine::Object* tab, std::int32_t tasksWaiting) {
  FillAchievementsBadge(tab);
  if (viewsObj::ObjViewSectionButtons* buttons = SectionButtonsOf(tab))
    FillBadge(buttons->TasksAlertsAmount.Get(), tasksWaiting);
}

}  // namespace

// The single loading step opened here is completed in StartCards, so each path through the fetch
// has to reach that method.
void AchievementsTabBase::Load() {
  ::core::Loading::Open(1);
  ::core::Loading::SetSteps(1);
  CleanScroll();
  // The header has its own catch, so a failed status read costs only the header and the list still
  // loads.
  try {
    SetHeader();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("achievements: no header: ") + e.what());
  }
  // The number is raised before the routine starts and is passed by value. Routines of an earlier
  // load keep their old number and can tell that they are outdated.
  StartRoutine(FetchItemModelsFromServer(++_load));
}

void AchievementsTabBase::CleanScroll() {
  Destroy(_cards);
}

void AchievementsTabBase::SetHeader() {
  ObjViewScrollViewAllAchievements* holder = Holder();
  viewsObj::ObjViewAchievementsHeaderPrefab* header =
      holder != nullptr ? holder->AchievementsHeader.Get() : nullptr;
  if (header == nullptr) return;
  Write(header->TitleText.Get(), Translate(TitleKey(), true));
  const auto status = AchievementsRepository::Instance().GetGeneralStatus();
  // Done over total, so 4 done out of 20 reads "4/20".
  Write(header->AmountText.Get(),
        std::to_string(status.ItemsDone) + "/" + std::to_string(status.ItemsTotal));
}

engine::Routine AchievementsTabBase::FetchItemModelsFromServer(std::uint64_t load) {
  co_await engine::NextFrame{};
  std::vector<ObjAchievement> list;
  // A failed read leaves the list empty and still goes on to StartCards; returning here would
  // leave the loading step open.
  try {
    list = Items();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("achievements: list not read: ") + e.what());
  }
  StartCards(std::move(list), load);
}

void AchievementsTabBase::StartCards(std::vector<ObjAchievement> list, std::uint64_t load) {
  // This only forgets the handles; the card objects were destroyed by CleanScroll when the load
  // began.
  _cards.clear();
  // Each routine takes its achievement by value, because this list is gone by the time they resume
  // a frame later. The loading step ends once the routines are started, not when the cards are
  // visible.
  for (ObjAchievement& achievement : list)
    StartRoutine(ShowAchievement(std::move(achievement), load));
  ::core::Loading::AddStepCompleted();
}

engine::Routine AchievementsTabBase::ShowAchievement(ObjAchievement achievement,
                                                     std::uint64_t load) {
  co_await engine::NextFrame{};
  // A later load has taken over: its own routines make the cards.
  if (load != _load || !Shows(achievement)) co_return;
  // The holder is resolved after the wait, since it may have gone in the meantime.
  ObjViewScrollViewAllAchievements* holder = Holder();
  engine::Object* container = holder != nullptr ? holder->AchievementsContainer.Get() : nullptr;
  if (container == nullptr || !holder->AchievementPrefab) co_return;
  engine::Object* card = engine::Templates::Instantiate(holder->AchievementPrefab, container);
  if (card == nullptr) co_return;
  // A card that fails to fill is logged and kept. It must still be recorded in _cards, or the next
  // CleanScroll would not destroy it.
  try {
    FillCard(*card, achievement);
  } catch (const std::exception& e) {
    engine::LogWarning("achievements: card " + achievement.AchievementId + ": " + e.what());
  }
  _cards.emplace_back(card);
}

std::vector<ObjAchievement> ShowTabAllAchievements::Items() {
  auto& repository = AchievementsRepository::Instance();
  // Achievements with a reward to collect come first in the list, followed by those still to do.
  std::vector<ObjAchievement> list = repository.GetToCollect();
  // Loaded now: the badge counts the claims this list offers.
  FillAchievementsBadge(GetObject().Parent(), &list);
  for (ObjAchievement& a : repository.GetToDo()) list.push_back(std::move(a));
  return list;
}

bool ShowTabAllAchievements::Shows(const ObjAchievement& achievement) const {
  return AchievementsRepository::IsVisible(achievement);
}

void ShowTabAllAchievements::FillCard(engine::Object& card, const ObjAchievement& achievement) {
  if (auto* prefab = card.GetBehaviour<AchievementPrefab>()) prefab->Load(achievement);
}

std::vector<ObjAchievement> ShowTabMyAchievements::Items() {
  return AchievementsRepository::GetDoneAndCollected();
}

// Items supplies the done and collected achievements; this narrows them to the unlocked state just
// before a card is made.
bool ShowTabMyAchievements::Shows(const ObjAchievement& achievement) const {
  return achievement.AchievementState == AchievementsRepository::AchievementStateUnlocked;
}

void ShowTabMyAchievements::FillCard(engine::Object& card, const ObjAchievement& achievement) {
  if (auto* prefab = card.GetBehaviour<MyAchievementPrefab>()) prefab->Load(achievement);
}

// Enabling the tab loads it afresh, which also makes up for a Load that was skipped while it was
// hidden.
void ShowTabMyDailyTasks::OnEnable() {
  Load();
}

void ShowTabMyDailyTasks::Load() {
  // Not shown (a task claim answered while another section shows): it loads when it is shown
  // again, and the caller's loading step ends here, as its routines would not run.
  if (!GetObject().ActiveInHierarchy()) {
    ::core::Loading::AddStepCompleted();
    return;
  }
  Destroy(_cards);
  ::core::Loading::Open(1);
  ::core::Loading::SetSteps(1);
  // Both answer handlers capture this number, so an answer that arrives after a newer load has
  // begun can be recognised.
  const std::uint64_t load = ++_load;
  _loadFrame = engine::Time::Frame();
  // Pairs with Answered, which the current load's LoadTasks or the failure handler calls.
  _refetch.Sent();
  auto loader = repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataTasks>();
  loader->SetActionOnOk(this, [this, load] { StartRoutine(LoadTasks(load)); });
  // The loader has left an empty list: the tab shows no card, and its steps end as for one.
  loader->SetActionOnKo(this, [this, load] {
    _refetch.Answered({});
    ::core::Loading::AddStepCompleted();
    if (load == _load) ::core::Loading::AddStepCompleted();
  });
  loader->GetFromServer(false);
}

engine::Routine ShowTabMyDailyTasks::LoadTasks(std::uint64_t load) {
  co_await engine::NextFrame{};
  // Checked after the wait, as a new load may have started during that frame. The outdated one
  // completes its one step and leaves badges and cards alone.
  if (load != _load) {
    ::core::Loading::AddStepCompleted();
    co_return;
  }
  std::vector<ObjTask> list;
  try {
    list = TasksRepository::Instance().GetAll();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("tasks: list not read: ") + e.what());
  }
  std::int32_t waiting = 0;
  std::vector<std::int32_t> armed;
  // A task either counts down or is ready. With remaining times 0 (reward waiting), 0 (failed) and
  // 3600, waiting becomes 1 and armed holds just 3600.
  for (const ObjTask& task : list) {
    waiting += task.RemainingTime <= 0 && TaskBlockPrefab::OffersClaim(task) ? 1 : 0;
    if (task.RemainingTime > 0) armed.push_back(task.RemainingTime);
  }
  // Passed on before the cards exist, so _refetch knows the running countdowns before one of them
  // can end.
  _refetch.Answered(armed);
  FillBadges(GetObject().Parent(), waiting);
  GetTasks(std::move(list), load);
  ::core::Loading::AddStepCompleted();
}

void ShowTabMyDailyTasks::GetTasks(std::vector<ObjTask> list, std::uint64_t load) {
  // Only the handles are dropped; Load destroyed the objects before sending the request.
  _cards.clear();
  ::core::Loading::AddSteps(static_cast<int>(list.size()));
  // One step per task was added above and each ShowTask completes its own. For three tasks that
  // makes three steps, besides the one completed below and the one in LoadTasks.
  for (ObjTask& task : list) StartRoutine(ShowTask(std::move(task), load));
  ::core::Loading::AddStepCompleted();
}

engine::Routine ShowTabMyDailyTasks::ShowTask(ObjTask task, std::uint64_t load) {
  co_await engine::NextFrame{};
  // Leaves without completing a step, because the newer load has set the step count anew.
  if (load != _load) co_return;
  tabs::ObjViewScrollViewTasks* holder = ObjViewScrollViewTasks.Get();
  engine::Object* container = holder != nullptr ? holder->TasksContainer.Get() : nullptr;
  engine::Object* card = nullptr;
  // A missing container skips the card but not the step at the end, so the loading overlay can
  // still finish.
  if (container != nullptr) {
    try {
      // Zero or less means the task is open and gets the full card; a positive time gets the
      // countdown card.
      if (task.RemainingTime <= 0) {
        card = engine::Templates::Instantiate(holder->TaskBlockPrefab, container);
        if (auto* prefab = card != nullptr ? card->GetBehaviour<TaskBlockPrefab>() : nullptr)
          prefab->Load(task);
      } else {
        card = engine::Templates::Instantiate(holder->TaskCreatingPrefab, container);
        if (auto* prefab = card != nullptr ? card->GetBehaviour<TaskCreatingPrefab>() : nullptr) {
          // The callback keeps a handle rather than a plain pointer: the countdown can end after
          // this tab is gone, and the handle then gives null. It is set before prefab->Load, which
          // starts the countdown.
          engine::Handle<ShowTabMyDailyTasks> self(this);
          prefab->RefreshView = [self] {
            if (ShowTabMyDailyTasks* tab = self.Get()) tab->CountdownEnded();
          };
          prefab->Load(task);
        }
      }
    } catch (const std::exception& e) {
      engine::LogWarning("tasks: card " + std::to_string(task.UsersTasksId) + ": " + e.what());
    }
  }
  // The pointer is assigned before filling, so a card whose Load threw is recorded too and gets
  // destroyed with the others.
  if (card != nullptr) _cards.emplace_back(card);
  ::core::Loading::AddStepCompleted();
}

void ShowTabMyDailyTasks::CountdownEnded() {
  // Every countdown card of the tab reports to this one _refetch and hands it the reload to run.
  // The reload goes through the team card open at that time, and does nothing if another view is
  // showing.
  _refetch.Ended(*this, [] {
    ::core::ViewBase* view = ::core::links::CurrentView();
    if (auto* teamCard = view != nullptr ? view->GetObject().GetBehaviour<TeamCard>() : nullptr)
      teamCard->LoadTasks();
  });
}

// These are the names of the panel objects under the tab. A button's Section has to equal one of
// them exactly, since ShowSection compares the strings.
const std::vector<std::string>& SectionButton::Sections() {
  static const std::vector<std::string> sections{"ScrollView_AllAchievements",
                                                 "ScrollView_MyAchievements", "TasksContent"};
  return sections;
}

void SectionButton::OnCreate() {
  engine::Button* button = GetOrAddBehaviour<engine::Button>();
  // The listener is kept so that OnDestroy can remove exactly this one.
  _listener = button->onClick.Add([this] { OnClickAction(); });
}

void SectionButton::OnDestroy() {
  // A plain lookup, not get-or-add: tearing down must not create a button just to remove a
  // listener from it.
  if (engine::Button* button = GetObject().GetBehaviour<engine::Button>())
    button->onClick.Remove(_listener);
}

void SectionButton::ShowSection(engine::Object* tab, std::string_view section) {
  if (tab == nullptr) return;
  // Exactly the panel with the given name is switched on and the other ones off. An unknown name
  // therefore hides all three and leaves no button in gold. A panel missing from the tab is passed
  // over.
  for (const std::string& name : Sections())
    if (engine::Object* panel = tab->FindDeepChild(name)) panel->SetActive(name == section);
  for (SectionButton* button : tab->GetBehavioursInChildren<SectionButton>()) {
    ::core::ButtonBase::HighlightButton(
        &button->GetObject(),
        button->Section == section ? configs::Colors::Gold : configs::Colors::GreyMenuButton);
  }
}

void SectionButton::OnClickAction() {
  // The button sits two levels below the tab: button, bar, tab. Moving it in the hierarchy would
  // make this method pick the wrong object or stop here.
  engine::Object* bar = GetObject().Parent();
  engine::Object* tab = bar != nullptr ? bar->Parent() : nullptr;
  if (tab == nullptr) return;
  ShowSection(tab, Section);
  // The action exists only for this click: it is added by class name, told the section, and
  // destroyed at once, so repeated clicks do not pile up components. A class that is not an
  // ActionBase is removed without being called.
  if (engine::Behaviour* added = AddComponent(&GetObject(), ActionClassName)) {
    if (auto* action = dynamic_cast<::core::ActionBase*>(added)) action->ChangeTabAction(Section);
    engine::DestroyImmediate(added);
  }
  // The sections are parts of the daily-tasks tab: that stays the tab to come back to.
  const auto& tabs = configs::Menu::TeamCardSecondary();
  // The tab's index is found by its object name. If no configured tab has that name, the current
  // and last tab stay as they were.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i].TabName != tab->Name()) continue;
    ::core::SceneHelper::CurrentTab = static_cast<int>(i);
    ::core::GoBack::SetLastTab(static_cast<int>(i));
  }
}

void AchievementsTaskFillerBase::Load() {
  LoadAchievementsAndTasks();
}

void AchievementsTaskFillerBase::LoadAchievementsAndTasks() {
  // Clears the amount left in the header from an earlier load.
  SetAchievementsHeaderAmount("");
  LoadEmptyMessage();
}

void AchievementsTaskFillerBase::CreateAchievementsBlock(const std::vector<ObjAchievement>&) {}

engine::Routine AchievementsTaskFillerBase::FillAchievementInfo(ObjAchievement,
                                                                engine::Object* card) {
  // The card may be destroyed during the frame of waiting, so it is held by handle and looked up
  // again.
  engine::Handle<engine::Object> handle(card);
  co_await engine::NextFrame{};
  if (engine::Object* o = handle.Get())
    o->SetSiblingIndex(o->Parent() ? o->Parent()->ChildCount() - 1 : 0);
}

void AchievementsTaskFillerBase::SetAchievementsHeaderAmount(const std::string& text) {
  if (auto* header = ObjViewAchievementsHeaderPrefab.Get()) Write(header->AmountText.Get(), text);
}

void AchievementsTaskFillerBase::ShowRewardsAlertSticker(engine::Object* badge,
                                                         engine::Label* amountText,
                                                         std::int32_t amount) {
  Write(amountText, std::to_string(amount));
  // Shown for whatever amount is passed, 0 included, whereas FillBadge hides its badge at 0.
  if (badge != nullptr) badge->SetActive(true);
}

void AchievementsTaskFillerBase::SetAchievementsTexts(const ObjAchievement& achievement,
                                                      engine::Object* card) {
  // Asks for the base view, as the texts written here are fields that achievement and task cards
  // share.
  auto* view = card != nullptr ? card->GetBehaviour<viewsObj::ObjViewRewardBase>() : nullptr;
  if (view == nullptr) return;
  Write(view->Title.Get(), achievement.Name);
  Write(view->Description.Get(), achievement.Description);
  Write(view->RewardText.Get(), Translate("reward", true) + ":");
}

engine::Object* AchievementsTaskFillerBase::InstantiateAchievementOrTask() {
  // Gives null without a template or container, so callers must test the result. The new object is
  // not recorded here; keeping track of it is up to the caller.
  if (!AchievementPrefab || ItemsContainer.Get() == nullptr) return nullptr;
  return engine::Templates::Instantiate(AchievementPrefab, ItemsContainer.Get());
}

// The layout groups lay their children out again every frame: nothing to refresh by hand.
void AchievementsTaskFillerBase::LoadEmptyMessage() {}

}  // namespace Views::team::tabs

ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewAchievementsHeaderPrefab,
                          "Views.team.viewsObj.ObjViewAchievementsHeaderPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ObjViewScrollViewAllAchievements,
                          "Views.team.tabs.ObjViewScrollViewAllAchievements")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ObjViewScrollViewMyAchievements,
                          "Views.team.tabs.ObjViewScrollViewMyAchievements")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ObjViewScrollViewTasks,
                          "Views.team.tabs.ObjViewScrollViewTasks")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ShowTabAllAchievements,
                          "Views.team.tabs.ShowTabAllAchievements")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ShowTabMyAchievements,
                          "Views.team.tabs.ShowTabMyAchievements")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::ShowTabMyDailyTasks,
                          "Views.team.tabs.ShowTabMyDailyTasks")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::SectionButton, "Views.team.tabs.SectionButton")
ENGINE_REGISTER_BEHAVIOUR(Views::team::viewsObj::ObjViewSectionButtons,
                          "Views.team.viewsObj.ObjViewSectionButtons")
ENGINE_REGISTER_BEHAVIOUR(Views::team::tabs::AchievementsTaskFillerBase,
                          "Views.team.tabs.AchievementsTaskFillerBase")
