/*
 * Drives the pre-match wizard, from filling its steps to giving the last button its action. On
 * creation the builder instantiates the shared templates and wires them to the step loaders. Each
 * loader then sets up its tab action on start, and one frame later the first step opens. Enabling
 * the view pushes the static match configuration into the rival, line-up and match loaders, so
 * those statics must be set beforehand. In the match step, a changed selection count leads to a
 * new look and action for the final button, which either plays the match or opens a warm-up
 * pop-up.
 */
#include "game_order/views/match_settings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/views/challenges_lives.h"
#include "challenges/views/comparison_bars.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game_order/views/game_order_actions.h"
#include "game_order/views/load_match_line_up.h"
#include "game_order/views/load_rival_data.h"
#include "season/repositories/scheduler_repository.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/ui_links.h"

namespace Views::matchSettings {

namespace {

using repositories::challenges::objects::ObjChallengeConfig;

// Pairs a match type with the registered name of its action class. Both views point at string
// literals, so a view returned from the table stays valid for the whole run.
struct PlayActionRow {
  std::string_view SimulateType;
  std::string_view ClassName;
};

// The league's action also takes the scheduler id; all four share the battle action's fields.
constexpr std::array<PlayActionRow, 4> kPlayActions{{
    {"BATTLE", "Actions.challenge.SimulateMatchBattle"},
    {"BATTLEREVENGE", "Actions.challenge.SimulateMatchBattleRevenge"},
    {"ONEPLAYER", "Actions.challenge.SimulateMatchOnePlayer"},
    {"REGULARSEASON", "Actions.challenge.SaveToSimulateMatchRegularSeason"},
}};

// The object that carries the button's actions: the linked Btn when there is one, otherwise the
// button's own object. SetPlayAction and ClearActions must agree on this host, or an old action
// would be left behind on the other object.
engine::Object& HostOf(core::buttons::CustomButton& button) {
  return button.Btn ? *button.Btn.Get() : button.GetObject();
}

// Sets the fields the play actions share, whichever form the configuration field takes.
class PlayFieldsWriter : public engine::FieldVisitor {
 public:
  PlayFieldsWriter(std::shared_ptr<ObjChallengeConfig> config, bool withScheduler)
      : config_(std::move(config)), withScheduler_(withScheduler) {}
  // Called with one field at a time and ignores names it does not know. A shared_ptr field ends up
  // sharing the wizard's configuration, while a plain value field gets a copy taken now, or a
  // default-constructed one when the configuration is null.
  void Visit(std::string_view name, const engine::FieldRef& field) override {
    if (name == "ObjChallengeConfig") {
      if (auto* shared = field.As<std::shared_ptr<ObjChallengeConfig>>()) {
        *shared = config_;
      } else if (auto* value = field.As<ObjChallengeConfig>()) {
        *value = config_ ? *config_ : ObjChallengeConfig{};
      }
    } else if (name == "SchedulerCentralId" && withScheduler_ && field.setInt != nullptr) {
      // Written only for the league match, and only when the field has an integer setter.
      field.setInt(field.ptr, MatchSettings::SchedulerCentralId);
    }
  }

 private:
  std::shared_ptr<ObjChallengeConfig> config_;
  bool withScheduler_;
};

}  // namespace

std::string_view MatchSettings::PlayActionClass(std::string_view simulateType) {
  // The match is exact and case-sensitive: "ONEPLAYER" gives the SimulateMatchOnePlayer class,
  // while an unknown or empty type falls through to the empty view.
  for (const PlayActionRow& row : kPlayActions)
    if (row.SimulateType == simulateType) return row.ClassName;
  return {};
}

// Looks the class up by name, reuses an action of that type already on the host or adds one, links
// it to the button and then fills its fields. Each early return leaves button.Action as it was.
void MatchSettings::SetPlayAction(core::buttons::CustomButton& button) {
  const std::string_view className = PlayActionClass(SimulateType);
  if (className.empty()) return;
  const engine::BehaviourType* type = engine::TypeRegistry::Find(className);
  if (type == nullptr) {
    engine::LogError("match settings: no play action " + std::string(className));
    return;
  }
  engine::Object& host = HostOf(button);
  engine::Behaviour* action = nullptr;
  for (int i = 0; i < host.BehaviourCount() && action == nullptr; ++i) {
    engine::Behaviour* b = host.GetBehaviourAt(i);
    // typeid compares the exact dynamic type, so a behaviour derived from the play action does not
    // count as a match.
    if (std::type_index(typeid(*b)) == type->type) action = b;
  }
  if (action == nullptr) action = host.AddBehaviour(className);
  if (action == nullptr) return;
  button.Action = engine::Handle<engine::Behaviour>(action);
  if (type->visitFields != nullptr) {
    // The configuration and scheduler id are read at this moment from the statics of
    // MatchSettings. A reused action therefore gets its fields written again on every call.
    PlayFieldsWriter writer(ObjChallengeConfig, SimulateType == "REGULARSEASON");
    type->visitFields(*action, writer);
  }
}

void MatchSettings::OnEnableView() {
  SetRivalData();
  SetLineUp();
  SetWarmUpsAndRun();
  ConfigureSimulationType();
}

void MatchSettings::OnDisable() {
  // The id is static and outlives the view. Resetting it keeps the next opening from picking up
  // the committed warm-ups of the previous match.
  SchedulerCentralId = -1;
  core::ViewBase::OnDisable();
}

void MatchSettings::SetRivalData() {
  if (!ObjViewMatchSettings || !ObjChallengeConfig) return;
  if (LoadRivalData* rival = ObjViewMatchSettings->LoadRivalData.Get())
    rival->Run(ObjChallengeConfig);
}

void MatchSettings::SetLineUp() {
  if (!ObjViewMatchSettings || !ObjChallengeConfig) return;
  if (LoadMatchLineUp* lineUp = ObjViewMatchSettings->LoadMatchLineUp.Get())
    lineUp->Load(ObjChallengeConfig);
}

void MatchSettings::SetWarmUpsAndRun() {
  if (!ObjViewMatchSettings || !ObjChallengeConfig) return;
  LoadMatchConfig* match = ObjViewMatchSettings->LoadMatchConfig.Get();
  if (match == nullptr) return;
  // The callback goes in before anything can report a selection count, because UpdateCountStatus
  // calls it to put the play action on the final button.
  match->SetPlayAction([](core::buttons::CustomButton& button) { SetPlayAction(button); });
  // Load empties both selectors, so it has to come before the committed warm-ups are selected. The
  // other way round, that selection would be lost.
  match->Load(ObjChallengeConfig);
  match->SetWarmUpsAsSelected(SchedulerCentralId);
  match->ConfigureWarmUpsTab();
}

void MatchSettings::ConfigureSimulationType() {
  if (SimulateType != "ONEPLAYER" || !ObjViewMatchSettings) return;
  if (LoadRivalData* rival = ObjViewMatchSettings->LoadRivalData.Get())
    if (engine::Object* strip = rival->RecentResultsStrip()) strip->SetActive(false);
}

// The shared start sequence for every step: the subclass supplies the tab action through LoadTab,
// and this method fills in the switching data, copies the action and sets the tab's label.
void LoadMatchBase::Start() {
  LoadTabMatchSettingsBase* action = LoadTab();
  if (action == nullptr) return;
  // The callback holds a handle instead of a raw this pointer, so a click that comes after the
  // loader is destroyed does nothing.
  engine::Handle<LoadMatchBase> self(this);
  action->SetTabAsActive = [self] {
    if (self) self->SetTabActive();
  };
  ConfigComponent(*action);
  // The copy is taken from the action as it stands, so SetTabAsActive and the lists from
  // ConfigComponent must already be in place. The second object then switches to the same step.
  if (engine::Object* other = CustomButtonAction.Get()) engine::CopyBehaviour(*action, *other);
  // TabText is read only now, after LoadTab, which lets a subclass set it there.
  if (engine::Object* tab = TabToEnable.Get())
    if (auto* holder = tab->GetBehaviour<ObjViewTab>())
      if (engine::Label* text = holder->TabText.Get())
        text->SetText(core::links::Translate(TabText));
}

// Gives the action the objects to turn off and the ones to turn on. With steps A, B and C and own
// step B, the list to disable becomes A and C.
void LoadMatchBase::ConfigComponent(LoadTabMatchSettingsBase& action) {
  const auto others = [](const std::vector<engine::Handle<engine::Object>>& all,
                         const engine::Handle<engine::Object>& own) {
    std::vector<engine::Handle<engine::Object>> kept;
    for (const auto& o : all)
      if (o && !(own && o->Name() == own->Name())) kept.push_back(o);
    return kept;
  };
  action.StepsToDisableList = others(StepsList, StepToEnable);
  action.ScrollToDisableList = others(ScrollsList, ScrollToEnable);
  action.TabToEnable = TabToEnable;
  action.StepToEnable = StepToEnable;
  action.ScrollToEnable = ScrollToEnable;
}

ObjViewStepSelector* LoadMatchBase::StepSelector() const {
  engine::Object* step = StepToEnable.Get();
  return step != nullptr ? step->GetBehaviour<ObjViewStepSelector>() : nullptr;
}

// The sprite names are this loader's own fields, not those of the same name on the bar. All images
// get the disabled sprite first and TabEnabled comes last, so the highlight survives even if that
// image is also in TabImages.
void LoadMatchBase::SetTabActive() {
  ObjViewStepSelector* bar = StepSelector();
  if (bar == nullptr) return;
  for (auto& image : bar->TabImages)
    if (image) image->SetSprite(TabDisableSprite);
  if (bar->TabEnabled) bar->TabEnabled->SetSprite(TabToEnableSprite);
}

// Reuses the button already in the container if there is one, so calling this again does not stack
// up buttons.
void LoadMatchBase::ConfigureNextStep(std::string_view stepText) {
  ObjViewStepSelector* bar = StepSelector();
  if (bar == nullptr) return;
  if (bar->StepText) bar->StepText->SetText(core::links::Translate(stepText));
  if (engine::Object* container = bar->ButtonContainer.Get())
    container->GetOrAddBehaviour<core::buttons::CustomButton>()->Load(
        "next2", configs::Colors::GreenBtn, true);
}

// Any type outside these three gives "save", including "REGULARSEASON" and an empty string.
std::string_view LoadMatchConfig::GetButtonText(std::string_view simulateType) {
  return simulateType == "BATTLE" || simulateType == "BATTLEREVENGE" || simulateType == "ONEPLAYER"
             ? "play"
             : "save";
}

std::string_view LoadMatchConfig::GetButtonText() {
  return GetButtonText(MatchSettings::SimulateType);
}

// A league match can go ahead with nothing selected; the other types need at least one selection.
// For example, "REGULARSEASON" with 0 gives a yellow "save" that plays, while "BATTLE" with 0
// gives a grey "play" that opens the selection pop-up if something is held and the buying pop-up
// if not.
LoadMatchConfig::FinalButton LoadMatchConfig::GetFinalButton(std::int32_t count,
                                                             std::string_view simulateType,
                                                             bool holdsAny) {
  const std::string_view text = GetButtonText(simulateType);
  if (count > 0 || simulateType == "REGULARSEASON")
    return {configs::Colors::YellowBtn, text, FinalAction::Play};
  return {configs::Colors::GrayBtn, text,
          holdsAny ? FinalAction::SelectWarmUps : FinalAction::BuyWarmUps};
}

void LoadMatchConfig::ClearActions(core::buttons::CustomButton& button) {
  button.RemoveAction<Actions::challenge::OpenPopUpSelecWarmups>();
  button.RemoveAction<Actions::challenge::OpenPopUpBuyWarmUps>();
  engine::Object& host = HostOf(button);
  // The actions are collected first and destroyed after the loop, so the index loop never walks a
  // list that is being changed.
  std::vector<engine::Behaviour*> plays;
  for (int i = 0; i < host.BehaviourCount(); ++i) {
    engine::Behaviour* b = host.GetBehaviourAt(i);
    const engine::BehaviourType* type = engine::TypeRegistry::Find(typeid(*b));
    if (type == nullptr) continue;
    // Checks against every row, not just the current match type, so an action left from another
    // type goes too.
    for (const PlayActionRow& row : kPlayActions)
      if (type->fullName == row.ClassName) plays.push_back(b);
  }
  for (engine::Behaviour* b : plays) engine::DestroyImmediate(b);
}

LoadTabMatchSettingsBase* LoadMatchConfig::LoadTab() {
  TabText = "match";
  // This look is provisional: UpdateCountStatus replaces the text, colour and action once the
  // selection is counted.
  if (core::buttons::CustomButton* button = TakeButton())
    button->Load(GetButtonText(), configs::Colors::OrangeBtn, true);
  auto* action = TabAction<Actions::matchSettings::LoadTabMatchWarmUps>();
  // Lets a click on the tab call back into this loader to recount the selection.
  action->LoadMatchConfig = engine::Handle<LoadMatchConfig>(this);
  return action;
}

// Finds the final button on first use and keeps a handle to it. If the button has been destroyed
// the handle is empty and the lookup runs again. Returns null when the step, its selector or the
// container is missing, so callers must check.
core::buttons::CustomButton* LoadMatchConfig::TakeButton() {
  if (!_button) {
    ObjViewStepSelector* bar = StepSelector();
    engine::Object* container = bar != nullptr ? bar->ButtonContainer.Get() : nullptr;
    if (container == nullptr) return nullptr;
    _button = engine::Handle<core::buttons::CustomButton>(
        container->GetOrAddBehaviour<core::buttons::CustomButton>());
  }
  return _button.Get();
}

void LoadMatchConfig::Load(std::shared_ptr<ObjChallengeConfig> config) {
  if (ObjViewStepSelector* bar = StepSelector())
    if (bar->StepText) bar->StepText->SetText(core::links::Translate("configureWarmups"));
  TakeButton();
  _objChallengeConfig = std::move(config);
  for (auto* selector : {LoadWarmUps.Get(), LoadIntensifiers.Get()})
    if (selector != nullptr) selector->CleanItems();
  engine::Handle<LoadMatchConfig> self(this);
  // There is a single static callback, so the loader that ran Load last is the one that receives
  // the counts. It can outlive this loader, which is why it captures a handle and tests it.
  Actions::challenge::SelectedIntensifierWarmUp::WizardCountChanged = [self](std::int32_t count) {
    if (self) self->UpdateCountStatus(count);
  };
  SetComparisonBars();
}

void LoadMatchConfig::SetComparisonBars() {
  if (!ObjViewMatchSettingsWarmups || !_objChallengeConfig) return;
  ::Views::challenges::ManageComparisonBars* bars =
      ObjViewMatchSettingsWarmups->TeamsComparison.Get();
  if (bars == nullptr) return;
  // Clears the warm-up bonus of every row before the teams are compared, so that values from an
  // earlier match or selection do not carry over.
  for (auto* row :
       bars->GetObject().GetBehavioursInChildren<::Views::challenges::ObjViewTeamComparison>(
           true)) {
    row->WarmUpEnhance = 0;
    if (row->WarmUpEnhanceText) row->WarmUpEnhanceText->SetText("");
  }
  bars->InitComparison(_objChallengeConfig->UserTeam, _objChallengeConfig->OpponentTeam);
}

// Restores the warm-ups already committed to this match: their amounts are added back to what each
// item offers, and then they are selected again through the normal click path.
void LoadMatchConfig::SetWarmUpsAsSelected(std::int32_t schedulerCentralId) {
  using Views::challenges::LoadIntensifiersWarmUps;
  std::vector<repositories::scheduler::objects::ObjWarmUpForMatch> committed;
  try {
    committed = repositories::scheduler::SchedulerRepository::Instance().GetMyPendingMatchWarmUps(
        schedulerCentralId);
  } catch (const std::exception& e) {
    // A failed lookup is not fatal: the list stays empty and the step opens with nothing selected
    // in advance.
    engine::LogWarning(std::string("match settings: no committed warm-ups: ") + e.what());
  }
  std::array<LoadIntensifiersWarmUps*, 2> selectors{LoadWarmUps.Get(), LoadIntensifiers.Get()};
  // Load emptied the selectors, so they are run here before their items are read.
  for (LoadIntensifiersWarmUps* selector : selectors)
    if (selector != nullptr) selector->Run();
  std::array<std::int32_t, 2> totals{0, 0};
  for (size_t k = 0; k < selectors.size(); ++k) {
    LoadIntensifiersWarmUps* selector = selectors[k];
    if (selector == nullptr) continue;
    for (auto& handle : selector->GetAddSelectedIntensifierWarmUpObj()) {
      auto* item = handle.Get();
      auto* add = item != nullptr ? item->AddIntensifierWarmUpButton.Get() : nullptr;
      if (add == nullptr) continue;
      for (const auto& entry : committed) {
        if (add->GetObjWarmUp().Code != entry.Code) continue;
        auto record = add->GetObjWarmUp();
        // The committed units go back into the total before the clicks select them. With a total
        // of 3 and a committed number of 2, the item shows 5 and is then clicked twice.
        record.WarmUpCumulative.Total += entry.Number;
        add->SetObjWarmUp(record);
        add->UpdateAmount(record.WarmUpCumulative.Total);
        selector->LoadButton(*item, record);
        for (std::int32_t n = 0; n < entry.Number; ++n) add->OnClickAction();
      }
      // Read from the action again, not from the local record, because the clicks have run in
      // between. Items without a committed entry add their own total too.
      totals[k] += add->GetObjWarmUp().WarmUpCumulative.Total;
    }
  }
  // Done last because each selector needs the sum over all its items.
  for (size_t k = 0; k < selectors.size(); ++k)
    if (selectors[k] != nullptr) selectors[k]->SetButtonActions(totals[k]);
}

LoadMatchConfig::Panel LoadMatchConfig::ChoosePanel(std::int32_t warmUpsHeld,
                                                    std::int32_t intensifiersHeld) {
  // Warm-ups take precedence, and they are also the fallback when nothing is held: (2, 5) and (0,
  // 0) open warm-ups, (0, 2) opens intensifiers. Negative amounts count as none.
  if (warmUpsHeld > 0) return Panel::WarmUps;
  return intensifiersHeld > 0 ? Panel::Intensifiers : Panel::WarmUps;
}

// Works out what is still free by taking the units reserved for all pending matches off the totals
// held, then opens the matching panel. With 5 warm-ups held and 5 reserved, plus 2 free
// intensifiers, the intensifier panel opens.
void LoadMatchConfig::ConfigureWarmUpsTab() {
  std::int32_t warmUps = 0;
  std::int32_t intensifiers = 0;
  try {
    auto& warmUpsRepository = repositories::trainings::WarmUpsRepository::Instance();
    auto& intensifiersRepository = repositories::trainings::IntensifiersRepository::Instance();
    warmUps = warmUpsRepository.WarmUpsAcumulated();
    intensifiers = intensifiersRepository.TotalIntensifiersCount();
    for (const auto& entry :
         repositories::scheduler::SchedulerRepository::Instance().GetMyPendingMatchesWarmUps()) {
      if (warmUpsRepository.IsCodeWarmUp(entry.Code)) {
        warmUps -= entry.Number;
      } else if (intensifiersRepository.IsCodeIntensifier(entry.Code)) {
        intensifiers -= entry.Number;
      }
    }
  } catch (const std::exception& e) {
    // The counts keep whatever was reached before the failure. If the totals could not be read,
    // both are 0 and the warm-up panel opens; if only the pending matches failed, the totals are
    // used without the deduction.
    engine::LogWarning(std::string("match settings: no holdings: ") + e.what());
  }
  auto* selector = LoadWarmUps.Get();
  auto* container = selector != nullptr ? selector->ObjViewWarmUpsContainer.Get() : nullptr;
  if (container == nullptr) return;
  auto* button =
      (ChoosePanel(warmUps, intensifiers) == Panel::Intensifiers ? container->ShowIntensifierPanel
                                                                 : container->ShowWarmUpPanel)
          .Get();
  if (button == nullptr) return;
  if (auto* show =
          button->GetObject().GetBehaviour<Actions::challenge::ShowIntensifierWarmUpPanel>())
    show->OnClickAction();
}

// Counts the entries in the selection. A missing selector or an empty result counts as 0, so
// SetButtonStatus can add both selectors without checks.
std::int32_t LoadMatchConfig::GetCount(const Views::challenges::LoadIntensifiersWarmUps* selector) {
  if (selector == nullptr) return 0;
  const auto selected = selector->GetAndCheckWarmUpsSelected();
  return selected ? static_cast<std::int32_t>(selected->size()) : 0;
}

// Recounts from the selectors themselves, for moments when no count arrives through
// WizardCountChanged, such as a click on the tab.
void LoadMatchConfig::SetButtonStatus() {
  UpdateCountStatus(GetCount(LoadWarmUps.Get()) + GetCount(LoadIntensifiers.Get()));
}

void LoadMatchConfig::UpdateCountStatus(std::int32_t count) {
  core::buttons::CustomButton* button = TakeButton();
  if (button == nullptr) return;
  const FinalButton look = GetFinalButton(count, MatchSettings::SimulateType,
                                          Views::challenges::ChallengesHelper::WarmupsOk());
  button->Load(look.Text, look.Colour, true);
  // Old actions must go before the new one is set. When the count moves from 0 to 1, the pop-up
  // action would otherwise remain on the button next to the play action.
  ClearActions(*button);
  switch (look.Action) {
    case FinalAction::Play:
      // This is the loader's own overload, which forwards to the callback from MatchSettings and
      // does nothing if none was set.
      SetPlayAction(*button);
      break;
    case FinalAction::SelectWarmUps:
      button->SetAction<Actions::challenge::OpenPopUpSelecWarmups>();
      break;
    case FinalAction::BuyWarmUps:
      button->SetAction<Actions::challenge::OpenPopUpBuyWarmUps>();
      break;
  }
}

namespace {

// Returns null after logging when the template or the parent is missing, so each caller can skip
// its part of the wiring.
engine::Object* BuildInto(std::string_view entry, engine::Object* parent) {
  engine::TemplateRef source = core::links::RegistryTemplate(entry);
  if (!source || parent == nullptr) {
    engine::LogError("match settings: no " + std::string(entry) + " template or no place for it");
    return nullptr;
  }
  return engine::Templates::Instantiate(source, parent);
}

}  // namespace

namespace {

// The game-order view's own menus stay empty in the wizard, whose tabs lead the steps: the
// tactics list takes their room. The line-up list keeps it for the roster button and, beside
// it, the step's rival line-up toggle.
void CompactTacticsTab(Views::gameOrder::GameOrderView& view) {
  engine::Object* tab = view.TabTactics.Get();
  engine::Object* viewport = tab != nullptr ? tab->FindDeepChild("Viewport") : nullptr;
  if (viewport == nullptr) return;
  engine::RectTransform rt = engine::RectTransform::Of(*viewport);
  // Only the vertical offset changes; the horizontal one is written back as it was.
  rt.SetOffsetMax({rt.OffsetMax().x, 0});
}

}  // namespace

// The line-up and match areas are built independently, so a failure in the first does not stop the
// second. Within the match area, nothing is wired unless the warm-up selector was built.
void MatchSettingsBuilder::OnCreate() {
  Views::matchSettings::ObjViewMatchSettings* holder = ObjViewMatchSettings.Get();
  if (holder == nullptr) return;
  if (engine::Object* made = BuildInto(configs::Prefabs::GameOrderView::Name, LineUpArea.Get())) {
    if (auto* view = made->GetBehaviour<Views::gameOrder::GameOrderView>()) {
      CompactTacticsTab(*view);
      const engine::Handle<Views::gameOrder::GameOrderView> handle(view);
      if (Views::matchSettings::LoadMatchLineUp* lineUp = holder->LoadMatchLineUp.Get()) {
        lineUp->GameOrderView = handle;
        lineUp->ObjViewGameOrder = view->ObjViewGameOrder;
        // Both rival-panel toggles close the view's substitutes panel.
        const auto rosters = made->GetBehavioursInChildren<Views::gameOrder::ShowRoster>(true);
        // The first ShowRoster found in the view serves both toggles.
        if (auto* toggles = lineUp->ObjViewLoadMatchLineUp.Get(); toggles && !rosters.empty()) {
          const engine::Handle<Views::gameOrder::ShowRoster> roster(rosters.front());
          if (auto* show = toggles->ShowRivalLineUp.Get()) show->ShowRoster = roster;
          if (auto* close = toggles->CloseRivalLineUp.Get()) close->ShowRoster = roster;
        }
      }
      if (auto* tactics = LoadMatchTactics.Get()) tactics->GameOrderView = handle;
      if (Views::matchSettings::LoadRivalData* rival = holder->LoadRivalData.Get())
        if (auto* rivalView = rival->ObjViewMatchSettingsRival.Get())
          if (auto* block = rivalView->ObjViewConditionsRival.Get()) block->GameOrderView = handle;
    }
  }
  // Built before the comparison block, because the order of children in the vertical list decides
  // which one stands on top.
  engine::Object* selector =
      BuildInto(configs::Prefabs::Challenges::IntensifierWarmUp::ComparisonPanel, MatchArea.Get());
  auto* warmUps = selector != nullptr
                      ? selector->GetBehaviour<Views::matchSettings::ObjViewMatchSettingsWarmups>()
                      : nullptr;
  if (warmUps == nullptr) return;
  if (engine::Object* bars =
          BuildInto(configs::Prefabs::ComparisonPanels::TeamsComparison, MatchArea.Get())) {
    // The match area is a vertical list: the block keeps the height its template gives it.
    bars->GetOrAddBehaviour<engine::LayoutElement>()->preferredHeight =
        engine::RectTransform::Of(*bars).SizeDelta().y;
    // If the template has no such behaviour the handle is empty, and SetComparisonBars then
    // returns early.
    warmUps->TeamsComparison = engine::Handle<::Views::challenges::ManageComparisonBars>(
        bars->GetBehaviour<::Views::challenges::ManageComparisonBars>());
  }
  holder->ObjViewMatchSettingsWarmups =
      engine::Handle<Views::matchSettings::ObjViewMatchSettingsWarmups>(warmUps);
  if (Views::matchSettings::LoadMatchConfig* match = holder->LoadMatchConfig.Get()) {
    // The holder and the loader each keep the handle: OpenFirstStep reads the holder's,
    // SetComparisonBars the loader's.
    match->ObjViewMatchSettingsWarmups = holder->ObjViewMatchSettingsWarmups;
    match->LoadWarmUps = warmUps->WarmUpsLoader;
    match->LoadIntensifiers = warmUps->IntensifiersLoader;
  }
}

void MatchSettingsBuilder::Start() {
  StartRoutine(OpenFirstStep());
}

namespace {

// The selector's template has room for three rows of items; in the match area's vertical list it
// takes the height its longest grid needs, so the comparison block below never covers an item.
void FitSelector(engine::Object& selector) {
  auto* element = selector.GetBehaviour<engine::LayoutElement>();
  if (element == nullptr) return;
  // Everything in the selector apart from one grid takes total minus that grid's height. Adding
  // the height the grid needs gives the full height.
  const float total = engine::RectTransform::Of(selector).Size().y;
  float height = element->preferredHeight;
  for (auto* grid : selector.GetBehavioursInChildren<engine::GridLayoutGroup>(true)) {
    engine::Object& items = grid->GetObject();
    const engine::Vec2 size = engine::RectTransform::Of(items).Size();
    // n columns need n cells but only n - 1 gaps, so one gap is added to make the division exact.
    // With a width of 320, no padding, cells of 100 and gaps of 10, 330 / 110 gives 3 columns.
    const float across = size.x - grid->padding->left - grid->padding->right + grid->spacing->x;
    const int columns =
        std::max(1, static_cast<int>(across / (grid->cellSize->x + grid->spacing->x)));
    int count = 0;
    // Inactive items take no place in the grid, so they are not counted.
    for (int i = 0; i < items.ChildCount(); ++i) count += items.GetChild(i)->ActiveSelf() ? 1 : 0;
    // Rounds up: 7 items in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    // Without this an empty grid would subtract a gap, because rows - 1 is negative.
    if (rows == 0) continue;
    const float needed = grid->padding->top + grid->padding->bottom + rows * grid->cellSize->y +
                         (rows - 1) * grid->spacing->y;
    // Starting from the preferred height, the result can only grow. With a total of 500, a grid of
    // 300 and 430 needed, the selector asks for 630.
    height = std::max(height, total - size.y + needed);
  }
  element->preferredHeight = height;
}

}  // namespace

engine::Routine MatchSettingsBuilder::OpenFirstStep() {
  // FitSelector needs the items and laid-out sizes, and the switch needs the tab's action, which
  // the loader adds in its own Start.
  co_await engine::NextFrame{};
  if (auto* holder = ObjViewMatchSettings.Get())
    if (auto* warmUps = holder->ObjViewMatchSettingsWarmups.Get())
      FitSelector(warmUps->GetObject());
  engine::Object* tab = FirstTab.Get();
  // Calls SwitchStep directly instead of the click handler, so extra work in a derived
  // OnClickAction does not run here.
  if (auto* action = tab != nullptr ? tab->GetBehaviour<LoadTabMatchSettingsBase>() : nullptr)
    action->SwitchStep();
}

}  // namespace Views::matchSettings

namespace Actions::matchSettings {

// Turns the other steps off before turning its own objects on, so an object that is in both groups
// ends up active. The indicator is updated last, and only if a loader has set the callback.
void LoadTabMatchSettingsBase::SwitchStep() {
  for (auto& o : StepsToDisableList)
    if (o) o->SetActive(false);
  for (auto& o : ScrollToDisableList)
    if (o) o->SetActive(false);
  for (auto* o : {TabToEnable.Get(), StepToEnable.Get(), ScrollToEnable.Get()})
    if (o != nullptr) o->SetActive(true);
  if (SetTabAsActive) SetTabAsActive();
}

void LoadTabMatchTactics::OnClickAction() {
  SwitchStep();
  // The reload is optional and runs after the switch, when the step is already active.
  if (ActionReload) ActionReload();
}

void LoadTabMatchWarmUps::OnClickAction() {
  SwitchStep();
  // The button is recounted on each visit, so it fits the current selection and match type even if
  // no count was reported meanwhile.
  if (auto* loader = LoadMatchConfig.Get()) loader->SetButtonStatus();
}

void ShowMatchSettingsTab::OnClickAction() {
  if (TabToEnable) TabToEnable->SetActive(true);
  if (TabToDisable) TabToDisable->SetActive(false);
}

// Fills the panel first, then shows it, and only then resets the scrolling, since the scroll views
// are looked up in the activated panel. Position 1 is the top.
void ShowRivalLineUp::OnClickAction() {
  if (LoadView) LoadView();
  if (engine::Object* panel = LineUpRival.Get()) {
    panel->SetActive(true);
    for (auto* scroll : panel->GetBehavioursInChildren<engine::ScrollView>(false))
      scroll->SetVerticalNormalizedPosition(1);
  }
  // The handle is set by MatchSettingsBuilder and stays empty if the game-order view could not be
  // built.
  if (auto* roster = ShowRoster.Get()) roster->ShowPannel(false);
}

void CloseRivalLineUp::OnClickAction() {
  if (LineUpRival) LineUpRival->SetActive(false);
  if (auto* roster = ShowRoster.Get()) roster->ShowPannel(false);
}

}  // namespace Actions::matchSettings

// The string is the key under which TypeRegistry::Find knows a class, so it has to change together
// with any place that names the class by string. The macro is undefined again after the last
// registration.
#define HOOPREIGN_REGISTER_WIZARD(Class, Name) ENGINE_REGISTER_BEHAVIOUR(Class, Name)
HOOPREIGN_REGISTER_WIZARD(Views::matchSettings::MatchSettings, "Views.matchSettings.MatchSettings")
HOOPREIGN_REGISTER_WIZARD(Views::matchSettings::ObjViewMatchSettings,
                          "Views.matchSettings.ObjViewMatchSettings")
HOOPREIGN_REGISTER_WIZARD(Views::matchSettings::ObjViewStepSelector,
                          "Views.matchSettings.ObjViewStepSelector")
HOOPREIGN_REGISTER_WIZARD(Views::matchSettings::ObjViewTab, "Views.matchSettings.ObjViewTab")
HOOPREIGN_REGISTER_WIZARD(Views::matchSettings::MatchSettingsBuilder,
                          "Views.matchSettings.MatchSettingsBuilder")
HOOPREIGN_REGISTER_WIZARD(Views::matchSettings::LoadMatchConfig,
                          "Views.matchSettings.LoadMatchConfig")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::LoadTabMatchRival,
                          "Actions.matchSettings.LoadTabMatchRival")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::LoadTabMatchLineUp,
                          "Actions.matchSettings.LoadTabMatchLineUp")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::LoadTabMatchTactics,
                          "Actions.matchSettings.LoadTabMatchTactics")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::LoadTabMatchWarmUps,
                          "Actions.matchSettings.LoadTabMatchWarmUps")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::ShowMatchSettingsTab,
                          "Actions.matchSettings.ShowMatchSettingsTab")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::ShowMatchRival,
                          "Actions.matchSettings.ShowMatchRival")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::ShowRivalLineUp,
                          "Actions.matchSettings.ShowRivalLineUp")
HOOPREIGN_REGISTER_WIZARD(Actions::matchSettings::CloseRivalLineUp,
                          "Actions.matchSettings.CloseRivalLineUp")
#undef HOOPREIGN_REGISTER_WIZARD
