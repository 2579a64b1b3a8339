/*
 * Builds the game-order screen, its per-match variant, the save-as-default box and the roster
 * table. Opening the screen creates the view and reads the order first, then loads the line-up,
 * while header, footer, chemistry and the hidden comparison section follow in routines a frame
 * later. Progress is reported step by step to the loading overlay, so every path must either
 * complete its steps or close the overlay. The two screens share this sequence and differ in how
 * the view is set up, which order it reads and how it saves.
 */
#include "game_order/views/game_order.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/progress_bar.h"
#include "app_core/configs/tables.h"
#include "app_core/configs/view_names.h"
#include "app_core/exceptions/exceptions.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "game_order/views/line_up.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/footer.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/scrolls/scroll_helpers.h"
#include "ui_kit/ui_links.h"

namespace Views::gameOrder {

using repositories::gameOrder::GameOrderRepository;

namespace {

// A registry template under `parent`, named; none (logged) when it cannot be had.
engine::Object* Build(std::string_view entry, engine::Object* parent, std::string_view name) {
  // A missing template or parent gives null instead of an exception, so one absent piece does not
  // stop the rest of the screen; callers must test the result.
  engine::TemplateRef source = ::core::links::RegistryTemplate(entry);
  if (!source || parent == nullptr) {
    engine::LogError("game order: no " + std::string(entry) + " template or no place for it");
    return nullptr;
  }
  engine::Object* made = engine::Templates::Instantiate(source, parent);
  if (made != nullptr) made->SetName(std::string(name));
  return made;
}

// The auto-scroll area built under a bar; its trigger waits for a drag to enable it.
::core::AutoScrollArea* BuildArea(std::string_view entry, engine::Object* bar,
                                  std::string_view name,
                                  engine::Handle<engine::TriggerArea>& trigger) {
  engine::Object* area = Build(entry, bar, name);
  if (area == nullptr) return nullptr;
  // The trigger handle is written only when the area has a collider; otherwise the caller's handle
  // stays empty.
  if (auto* collider = area->GetBehaviour<engine::TriggerArea>()) {
    collider->SetEnabled(false);
    trigger = engine::Handle<engine::TriggerArea>(collider);
  }
  return area->GetBehaviour<::core::AutoScrollArea>();
}

// Prefers a label on the object itself and falls back to the first one among its children. An
// empty handle or an object without a label is passed over silently.
void SetLabelOf(const engine::Handle<engine::Object>& o, std::string_view key) {
  engine::Object* object = o.Get();
  engine::Label* label = object ? object->GetBehaviour<engine::Label>() : nullptr;
  if (label == nullptr && object != nullptr) {
    auto inside = object->GetBehavioursInChildren<engine::Label>();
    if (!inside.empty()) label = inside.front();
  }
  if (label != nullptr) label->SetText(::core::links::Translate(key, true));
}

}  // namespace

// The overlay is opened and given its step count before loading starts, because LoadTabLineUp
// completes steps as it runs. A full load here completes five: the view, the line-up and one in
// each of the three routines. LoadingSteps has to follow when a step is added or removed.
void GameOrder::OnCreate() {
  ::core::Loading::Open(1);
  ::core::Loading::SetSteps(LoadingSteps);
  MenuTabPrimary = configs::Menu::TeamCardPrimary();
  MenuPrimarySelected = 3;
  MenuTabSecundary = configs::Menu::GameOrderSecundary();
  LoadTabLineUp();
}

void GameOrder::AddStepCompleted() {
  ::core::Loading::AddStepCompleted();
}

void GameOrder::LoadTabLineUp() {
  LoadViewGameOrder();
  // An empty handle means the view could not be built or, on the per-match screen, that no match
  // was given. Nothing further is started, as the overlay is already closed.
  if (!GameOrderView) return;
  StartRoutine(LoadHeaderAndFooter());
  LoadLineUp();
  AddStepCompleted();
  StartRoutine(LoadChemistryInfo());
  StartRoutine(DisableTeamsComparisonSection());
  engine::RunLayoutPass();
}

// Common start of both screens: places the view under Body, or under this object when there is no
// Body, and stores the handles that the later steps read.
Views::gameOrder::GameOrderView* GameOrder::InstantiateView() {
  engine::Object* parent = Body ? Body.Get() : &GetObject();
  engine::Object* made =
      Build(configs::Prefabs::GameOrderView::Name, parent, configs::Prefabs::GameOrderView::Name);
  auto* view = made ? made->GetBehaviour<Views::gameOrder::GameOrderView>() : nullptr;
  if (view == nullptr) {
    // Without a view no step would ever complete: the overlay must not stay.
    ::core::LoadingOverlayPrefab::Close();
    return nullptr;
  }
  GameOrderView = engine::Handle<Views::gameOrder::GameOrderView>(view);
  ObjViewGameOrder = view->ObjViewGameOrder;
  return view;
}

void GameOrder::LoadViewGameOrder() {
  Views::gameOrder::GameOrderView* view = InstantiateView();
  if (view == nullptr) return;
  view->UseDefaultPaths();
  // The view keeps this callback, so it captures a handle instead of `this`; once the screen is
  // gone it returns an empty body.
  engine::Handle<GameOrder> self(this);
  view->SetGetObjPost(
      [self]() -> ObjPost { return self ? self->GetGameOrderObjToPost() : ObjPost{}; });
  view->ReadGameOrder();
  AddStepCompleted();
}

void GameOrder::LoadLineUp() {
  if (Views::gameOrder::GameOrderView* view = GameOrderView.Get()) view->LoadLineUp();
}

void GameOrder::LoadTabTactics() {
  if (Views::gameOrder::GameOrderView* view = GameOrderView.Get()) view->LoadTabTactics();
}

// Builds the body from the view's working order at the moment of the call, so it carries the edits
// made so far.
GameOrder::ObjPost GameOrder::GetGameOrderObjToPost() {
  Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  return view ? GameOrderRepository::GetObjToPost(view->WorkingOrder()) : ObjPost{};
}

engine::Routine GameOrder::LoadHeaderAndFooter() {
  // Other work may run during the wait, so the handles are resolved after it and not before.
  co_await engine::NextFrame{};
  Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get();
  engine::Object* headerParent = HeaderParent ? HeaderParent.Get() : &GetObject();
  engine::Object* footerParent = FooterParent ? FooterParent.Get() : &GetObject();
  ::core::AutoScrollArea* headerArea = nullptr;
  ::core::AutoScrollArea* footerArea = nullptr;
  // These stay empty if a bar or its scroll area cannot be built, and the holder then receives
  // empty handles.
  engine::Handle<engine::TriggerArea> headerTrigger, footerTrigger;
  if (engine::Object* bar =
          Build(configs::Prefabs::Header::Name, headerParent, configs::Prefabs::Header::Name)) {
    ::core::StretchOverParent(*bar);
    Header = bar->GetBehaviour<::core::Header>();
    headerArea = BuildArea("AutoScrollAreaHeader", bar,
                           configs::ViewNames::MultiScroll::HeaderAutoScroll, headerTrigger);
  }
  ::core::Footer* footer = nullptr;
  if (engine::Object* bar =
          Build(configs::Prefabs::Footer::Name, footerParent, configs::Prefabs::Footer::Name)) {
    ::core::StretchOverParent(*bar);
    footer = bar->GetBehaviour<::core::Footer>();
    Footer = footer;
    footerArea = BuildArea("AutoScrollAreaFooter", bar,
                           configs::ViewNames::MultiScroll::FooterAutoScroll, footerTrigger);
  }
  if (holder != nullptr) {
    holder->HeaderScrollTrigger = headerTrigger;
    holder->FooterScrollTrigger = footerTrigger;
    holder->HeaderAutoScrollScript = engine::Handle<::core::AutoScrollArea>(headerArea);
    holder->FooterAutoScrollScript = engine::Handle<::core::AutoScrollArea>(footerArea);
  }
  ::core::links::SetHeaderFooter(Header.Get(), Footer.Get());
  // The line-up entry in the footer is marked only on the plain screen, not when editing a single
  // match.
  if (!GameOrderForMatch && footer != nullptr) {
    FooterCanvas = footer;
    footer->AddSelectedBar(footer->ButtonLineUp.Get());
  }
  // Reached even when a bar is missing, so a failed template does not hold up the overlay.
  AddStepCompleted();
}

engine::Routine GameOrder::LoadChemistryInfo() {
  co_await engine::NextFrame{};
  Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get();
  Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  ::Views::ProgressBar* bar = holder ? holder->ChemistryInfoProgressBar.Get() : nullptr;
  if (bar != nullptr && view != nullptr) {
    bar->SetSceneNode(&bar->Bar(), configs::ProgressBar::BarGreen,
                      configs::ProgressBar::BackgroundGray);
    // Chemistry is an extra: a failure is logged and the bar left unloaded, but the step below
    // still completes. Letting the exception out would skip that step.
    try {
      bar->Load(repositories::team::TeamRepository::Instance().GetStartersChemistry(
                    view->ObjGameOrder.Starters),
                100, true);
    } catch (const std::exception& e) {
      engine::LogWarning(std::string("game order: no chemistry: ") + e.what());
    }
  }
  AddStepCompleted();
}

// Hides the section on each load; a missing holder or section still counts as a completed step.
engine::Routine GameOrder::DisableTeamsComparisonSection() {
  co_await engine::NextFrame{};
  if (Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get())
    if (engine::Object* section = holder->TeamsComparison.Get()) section->SetActive(false);
  AddStepCompleted();
}

void GameOrder::LoadSaveDefaultLineUpBox(bool gameOrderSet) {
  Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get();
  // Without a holder the parent is null, so Build logs it and the box is left out.
  engine::Object* box = Build("SaveDefaultLineUp", holder ? holder->LineUpContent.Get() : nullptr,
                              configs::Prefabs::GameOrderView::SaveDefaultLineUp);
  if (box == nullptr) return;
  auto* prefab = box->GetOrAddBehaviour<DefaultLineUpSaveButtonPrefab>();
  prefab->Setup();
  // Must follow Setup, which creates the save action that this call works through.
  if (gameOrderSet) prefab->DisableSaveButton();
}

// The per-match screen

void GameOrderForMatch::CheckNotNull() {
  // Both 0 and -1 count as no match chosen.
  if (SchedulerCentralId == 0 || SchedulerCentralId == -1)
    throw ::core::exceptions::SchedulerCentralIdNotSetException();
}

// Checks the match id before anything is sent, then asks for the order of the user's own team in
// that match. Throws when no order comes back, so callers never receive an empty one from here.
repositories::gameOrder::objects::ObjGameOrder GameOrderForMatch::GetGameOrder() {
  CheckNotNull();
  repositories::gameOrder::GameOrderForMatchRepository::ObjPostGetGameOrderForMatch body;
  body.SchedulerCentral = SchedulerCentralId;
  body.TeamId = repositories::team::TeamRepository::Instance().GetTeamId();
  auto order = _gameOrderForMatch.GetGameOrderForMatch(body);
  // An empty record saved back would wipe the match's line-up.
  if (!order) throw ::core::exceptions::MissingValueException("the match's game order");
  return *order;
}

// Differs from GetGameOrderObjToPost in passing the match id along, which ties the save to this
// match.
GameOrder::ObjPost GameOrderForMatch::GetGameOrderObject() {
  Views::gameOrder::GameOrderView* view = GameOrderView.Get();
  return view ? GameOrderRepository::GetObjToPost(view->WorkingOrder(), SchedulerCentralId)
              : ObjPost{};
}

void GameOrderForMatch::LoadViewGameOrder() {
  Views::gameOrder::GameOrderView* view = InstantiateView();
  if (view == nullptr) return;
  // Set on the class and not on this view instance, so it captures nothing from the screen and
  // stays valid without it.
  Views::gameOrder::GameOrderView::SetSaveAction([](const ObjPost& body, auto done) {
    GameOrderRepository::Instance().SaveGameOrderForMatch(body, std::move(done));
  });
  engine::Handle<GameOrderForMatch> self(this);
  view->SetGetObjPost(
      [self]() -> ObjPost { return self ? self->GetGameOrderObject() : ObjPost{}; });
  // Installed before ReadGameOrder so that the read can fetch the match's order. If the screen is
  // gone it gives an empty order instead of touching a dead object.
  view->SetGetGameOrder([self] {
    return self ? self->GetGameOrder() : repositories::gameOrder::objects::ObjGameOrder{};
  });
  _objViewGameOrder = view->ObjViewGameOrder;
  // Tested here, ahead of ReadGameOrder, so that a missing id ends in a closed overlay and not in
  // an exception leaving the load.
  try {
    CheckNotNull();
  } catch (const ::core::exceptions::SchedulerCentralIdNotSetException& e) {
    // Opened without a match: nothing to edit, and nothing may wait for the overlay.
    engine::LogError(std::string("game order for a match: ") + e.what());
    ::core::LoadingOverlayPrefab::Close();
    // LoadTabLineUp tests this handle on return, so clearing it stops the line-up and the three
    // routines from starting.
    GameOrderView.Reset();
    return;
  }
  view->ReadGameOrder();
  ObjViewGameOrder = _objViewGameOrder;
  LoadSaveDefaultLineUpBox(IsGameOrderSet);
  DisablePrimaryMenus();
  AddStepCompleted();
}

void GameOrderForMatch::DisablePrimaryMenus() {
  Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get();
  if (holder == nullptr) return;
  for (const auto* tab :
       {&holder->MenuPrimaryTab1, &holder->MenuPrimaryTab2, &holder->MenuPrimaryTab3})
    if (engine::Object* o = tab->Get()) o->SetActive(false);
}

// The save-as-default box

void DefaultLineUpSaveButtonPrefab::Setup() {
  GetObject().SetSiblingIndex(2);
  GetObject().SetName(std::string(configs::Prefabs::GameOrderView::SaveDefaultLineUp));
  auto* view = GetBehaviour<ObjViewSaveDefaultButton>();
  if (view == nullptr) {
    engine::LogError("save-as-default box: no ObjViewSaveDefaultButton");
    return;
  }
  SetLabelOf(view->SaveDefaultMessage, "saveDefaultLineUp");
  SetLabelOf(view->LineupSavedMessage, "lineUpSaved");
  engine::Object* host = view->SaveActionButton.Get();
  // Without a button host SaveDefaultLineUp stays empty, and DisableSaveButton then does nothing.
  if (host == nullptr) return;
  auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("saveOrder", configs::Colors::GreenBtn, true);
  // The action is kept because DisableSaveButton later uses it to change the texts and hide the
  // button.
  SaveDefaultLineUp = engine::Handle<Views::gameOrder::SaveDefaultLineUp>(
      button->SetAction<Views::gameOrder::SaveDefaultLineUp>());
}

void DefaultLineUpSaveButtonPrefab::DisableSaveButton() {
  if (Views::gameOrder::SaveDefaultLineUp* action = SaveDefaultLineUp.Get())
    action->UpdateTextsAndHideButton();
}

// The roster table

::core::DynamicScroll::Rows RosterPanel::RosterRows() {
  ::core::DynamicScroll::Rows rows;
  // One row per player: the characteristics pairs come first and the abilities pairs are appended,
  // so both sets sit in a single table row.
  for (const auto& player : repositories::team::TeamRepository::Instance().GetRoster()) {
    ::core::DynamicScroll::RowPairs row =
        ::core::DynamicScroll::RowOf(player.PlayerCharacteristics.ToKeyString());
    const auto abilities = ::core::DynamicScroll::RowOf(player.PlayerAbilities.ToKeyString());
    row.insert(row.end(), abilities.begin(), abilities.end());
    rows.push_back(std::move(row));
  }
  return rows;
}

void RosterPanel::OnCreate() {
  ::core::DynamicScroll::Rows rows;
  // The rows are assigned only if the whole roster was read. On failure they stay empty, and the
  // table is still loaded with its columns but no players.
  try {
    rows = RosterRows();
  } catch (const std::exception& e) {
    engine::LogError(std::string("roster panel: ") + e.what());
  }
  // A holder already set is kept; otherwise it is taken from the ancestor carrying the view's
  // name, so the panel has to sit somewhere below that view.
  if (!ObjViewGameOrder) {
    engine::Object* view = GetObject().FindAncestor(configs::Prefabs::GameOrderView::Name);
    ObjViewGameOrder = engine::Handle<Views::gameOrder::ObjViewGameOrder>(
        view ? view->GetBehaviour<Views::gameOrder::ObjViewGameOrder>() : nullptr);
  }
  Views::gameOrder::ObjViewGameOrder* holder = ObjViewGameOrder.Get();
  LoadRosterTableInfo(holder ? holder->RosterContainer.Get() : nullptr, rows);
  // Comes after the table is loaded, so the rows are already in place when the panel is sent
  // forward.
  if (Views::tutorial::SendToFront* front = SendToFront.Get()) front->Send(nullptr);
}

void RosterPanel::LoadRosterTableInfo(engine::Object* table,
                                      const ::core::DynamicScroll::Rows& rows) {
  if (table == nullptr) {
    engine::LogError("roster panel: no roster container");
    return;
  }
  // Reuses a scroll already on the container, so loading again does not add a second one.
  table->GetOrAddBehaviour<::core::DynamicScroll>()->Load(
      ::core::DynamicScroll::ColumnsOf(configs::Tables::Roster), rows);
}

}  // namespace Views::gameOrder

ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::GameOrder, "Views.gameOrder.GameOrder")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::GameOrderForMatch, "Views.gameOrder.GameOrderForMatch")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::DefaultLineUpSaveButtonPrefab,
                          "Views.gameOrder.DefaultLineUpSaveButtonPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::RosterPanel, "Views.gameOrder.RosterPanel")
