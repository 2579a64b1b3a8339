/*
 * Builds the screen shown before a challenge match, in three forms: multiplayer search, revenge
 * and one player. OnEnableView clears the content, fetches warm-ups and intensifiers, then calls
 * CreateScene of the concrete form. That calls CreateScenePanels first, which makes the team
 * panel, the selector and the comparison bars, and afterwards fills its own labels and buttons.
 * The shared ObjChallengeConfig feeds every step, and the play buttons pass it on to a simulate
 * action found by type name. The holders found on the panel are optional, so most steps return
 * quietly when one is missing.
 */
#include "challenges/views/challenges_config_base.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/load_language.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/views/challenges_lives.h"
#include "challenges/views/intensifiers_warm_ups.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "server/loaders/server_data_repository.h"
#include "team/repositories/team_repository.h"
#include "training/server/loaders.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/errors/errors_manager.h"
#include "ui_kit/go_back.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

using configs::Colors;
using ::core::UiHelper;
using ::core::buttons::CustomButton;
using ::core::buttons::CustomButtonIcon;
using ::core::links::Translate;
using ::core::utilities::VarHelper;
using Sprites = configs::Images::Sprites;
using Prefabs = configs::Prefabs;
namespace objects = repositories::challenges::objects;

namespace {

engine::Color Colour(configs::Rgba8 c) {
  return ::core::utilities::ColorHelper::ToColor(c);
}

// Skips a null label, so callers can pass the result of Get() directly for parts that a panel may
// lack.
void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

// Looks the name up in ButtonsSprites3 only; an icon from another sheet needs a different call.
void SetIcon(engine::Image* image, std::string_view name) {
  if (image != nullptr) image->SetSprite(VarHelper::GetSpriteImage(Sprites::ButtonsSprites3, name));
}

void Paint(engine::Label* label, configs::Rgba8 colour) {
  if (label != nullptr) label->color = Colour(colour);
}

// Copies a registered template under the parent and names the copy. A template missing from the
// registry and a failed copy both end in one logged error and null, so each caller has to test the
// result.
engine::Object* Instantiate(std::string_view entry, engine::Object& parent, std::string_view name) {
  engine::TemplateRef source = ::core::links::RegistryTemplate(entry);
  engine::Object* made = source ? engine::Templates::Instantiate(source, &parent) : nullptr;
  if (made == nullptr) {
    engine::LogError("challenge set-up: no " + std::string(entry) + " template");
    return nullptr;
  }
  made->SetName(std::string(name));
  return made;
}

// The selector places its parts itself, with no layout group: the comparison block goes under
// its panels, which keep their height, and the selector grows by the block.
void PlaceBelowPanels(engine::Object& selector, engine::Object& block) {
  // Kept below the block and counted in the height added. A block 100 high gives a height of 120:
  // the block's bottom sits 20 above the selector's bottom edge, the panels' lower edges rise by
  // 120, and the selector grows by the same 120.
  constexpr float kGap = 20;
  engine::RectTransform rect = engine::RectTransform::Of(block);
  const float height = rect.Size().y + kGap;
  // Anchor and pivot both go to the middle of the bottom edge, so the position set next is simply
  // the distance from the selector's bottom.
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetAnchoredPosition({0, kGap});
  if (auto* view = selector.GetBehaviour<ObjViewWarmUpsSelector>()) {
    for (engine::Object* panel : {view->WarmUpsPanel.Get(), view->IntensifiersPanel.Get()}) {
      if (panel == nullptr) continue;
      engine::RectTransform panelRect = engine::RectTransform::Of(*panel);
      // Moves only the lower edge and keeps x. For a panel stretched with the selector, this
      // cancels the growth made below, which would otherwise make the panel 120 taller in the
      // example.
      panelRect.SetOffsetMin({panelRect.OffsetMin().x, panelRect.OffsetMin().y + height});
    }
  }
  // The preferred height is what a layout group around the selector reads, and the rect's own
  // height is what its children are placed in. Both must grow by the same amount.
  if (auto* element = selector.GetBehaviour<engine::LayoutElement>())
    element->preferredHeight = element->preferredHeight + height;
  engine::RectTransform own = engine::RectTransform::Of(selector);
  own.SetHeight(own.Size().y + height);
}

// Compares the exact runtime type, so a behaviour of a derived class is not a match. Needed
// because the type is known here only as a registry entry, not as a template argument.
engine::Behaviour* FindByType(engine::Object& host, const engine::BehaviourType& type) {
  for (int i = 0; i < host.BehaviourCount(); ++i) {
    engine::Behaviour* b = host.GetBehaviourAt(i);
    if (std::type_index(typeid(*b)) == type.type) return b;
  }
  return nullptr;
}

// Runs a button action's click operation at once, without the button framework's frame.
struct ClickNow : ::core::ActionBase {
  // Naming the member through ClickNow satisfies the access rule for protected members, while the
  // pointer's type remains that of the base that declares it. It can therefore be applied to an
  // action that is not a ClickNow, and a virtual OnClickAction still reaches the override.
  static void Run(::core::ActionBase& action) { (action.*(&ClickNow::OnClickAction))(); }
};

}  // namespace

// The panel and configuration must be stored before Run, which takes no arguments and reads both
// fields. Run adds a title and rows without clearing the list, so loading the same panel twice
// shows them twice.
void LoadCostBlockBase::Load(Views::challenges::ObjViewTeamPanelBase& panel,
                             ChallengeConfigPtr config) {
  ObjViewTeamPanelBase = &panel;
  ObjChallengeConfig = std::move(config);
  Run();
}

// Adds the heading as another child of the list, so it has to be called before the rows to stand
// above them.
void LoadCostBlockBase::SetTitle(engine::Object& parent, std::string_view key,
                                 configs::Rgba8 colour) {
  engine::Object* title = Instantiate(Prefabs::Challenges::CostsTitle::Name, parent,
                                      Prefabs::Challenges::CostsTitle::Name);
  engine::Label* text = title ? title->GetBehaviour<engine::Label>() : nullptr;
  // The template may carry its label on the root or on a descendant called Text; the root is tried
  // first. If neither has one, the title stays as instantiated, because Write and Paint accept
  // null.
  if (text == nullptr && title != nullptr) {
    engine::Object* child = title->FindDeepChild("Text");
    text = child ? child->GetBehaviour<engine::Label>() : nullptr;
  }
  Write(text, Translate(key) + ":");
  Paint(text, colour);
}

engine::Object* LoadCostBlockBase::AddRow(engine::Object& parent, std::string_view templateName) {
  return Instantiate(templateName, parent, templateName);
}

// Goals go to the left list, while LoadCosts and LoadRewards share the right one.
void LoadGoals::Run() {
  auto* panel = ObjViewTeamPanelBase.Get();
  engine::Object* list = panel ? panel->LeftList.Get() : nullptr;
  if (list == nullptr || !ObjChallengeConfig) return;
  SetTitle(*list, "goals", Colors::GreenTexts);
  SetGoal(ObjChallengeConfig->Goals, *list, Prefabs::GoalToDo::Name);
}

// Adds one row per goal, in the order of the configuration. Whatever template is passed, the new
// object is named after GoalToDo.
void LoadGoals::SetGoal(const std::vector<objects::ObjGoal>& goals, engine::Object& parent,
                        std::string_view rowTemplate) {
  for (const auto& goal : goals) {
    engine::Object* made = Instantiate(rowTemplate, parent, Prefabs::GoalToDo::Name);
    auto* row = made ? made->GetBehaviour<ObjViewGoalToDo>() : nullptr;
    // A template without the row holder stays in the list unfilled, and the loop goes on to the
    // next goal.
    if (row == nullptr) continue;
    // Only a PPP goal with OpponentRestriction equal to 1 gets the fixed sentence. Others are put
    // together from their parts: operation >, value 20 and type REB read as >20 REB.
    Write(row->GoaText.Get(), goal.Type == "PPP" && goal.OpponentRestriction == 1
                                  ? Translate("winChallenge")
                                  : goal.Operation + std::to_string(goal.Value) + " " + goal.Type);
    LoadWonOrLostIcon(*row, goal.Done);
  }
}

// Shows the cross for a goal not done yet as well as for one missed, since done is the only state
// it gets.
void LoadGoals::LoadWonOrLostIcon(ObjViewGoalToDo& row, bool done) {
  SetIcon(row.Icon.Get(), done ? Sprites::CheckIcon : Sprites::CrossIcon);
}

// The title is added even when no cost produces a row.
void LoadCosts::Run() {
  auto* panel = ObjViewTeamPanelBase.Get();
  engine::Object* list = panel ? panel->RightList.Get() : nullptr;
  if (list == nullptr || !ObjChallengeConfig) return;
  SetTitle(*list, "cost", Colors::Red);
  SetCosts(ObjChallengeConfig->Costs, *list);
}

void LoadCosts::SetCosts(const std::vector<objects::ObjCosts>& costs, engine::Object& parent) {
  for (const auto& cost : costs) AddCostByType(cost, parent);
}

// Chooses text and row template together, then makes the row once at the end. A cost that matches
// no case, such as 0 coins, 0 lives or an unknown type, returns before a row is made, so no empty
// line appears.
void LoadCosts::AddCostByType(const objects::ObjCosts& cost, engine::Object& parent) {
  std::string text;
  std::string_view rowTemplate = Prefabs::RewardToGet::Name;
  bool coinIcon = false;
  // Coins alone switch to the RewardGoals template and ask for the coin icon; hours and lives keep
  // the default template and show text only.
  if (cost.Type == "COINS" && cost.Cost != 0) {
    rowTemplate = Prefabs::RewardGoals::Name;
    text = std::to_string(cost.Cost);
    coinIcon = true;
  } else if (cost.Type == "HOURS" && cost.Cost != 0) {
    text = std::to_string(cost.Cost) + " " + Translate("hours");
  } else if (cost.Type == "LIVES" && cost.Cost == 1) {
    // One life needs the singular word, and from 2 on the plural is used. A cost of 1 gives 1 and
    // the singular, 3 gives 3 and the plural.
    text = "1 " + Translate("challengeSingular");
  } else if (cost.Type == "LIVES" && cost.Cost >= 2) {
    text = std::to_string(cost.Cost) + " " + Translate("challenges", false);
  } else {
    return;
  }
  engine::Object* made = AddRow(parent, rowTemplate);
  auto* row = made ? made->GetBehaviour<ObjViewGoalToDo>() : nullptr;
  if (row == nullptr) return;
  Write(row->GoaText.Get(), text);
  if (coinIcon) SetIcon(row->Icon.Get(), Sprites::CoinIcon);
}

// Adds to the same right list as LoadCosts, so its place under the costs comes from AddGoalsBlock
// running it second.
void LoadRewards::Run() {
  auto* panel = ObjViewTeamPanelBase.Get();
  engine::Object* list = panel ? panel->RightList.Get() : nullptr;
  if (list == nullptr || !ObjChallengeConfig) return;
  SetTitle(*list, "reward", Colors::YellowAwayTeam);
  // A configuration without rewards keeps the title alone.
  if (!ObjChallengeConfig->Rewards.empty()) SetReward(ObjChallengeConfig->Rewards.front(), *list);
}

// Only the first reward of the configuration reaches this call; further entries are not shown.
void LoadRewards::SetReward(const objects::ObjReward& reward, engine::Object& parent) {
  ConfigRewardPrefab(reward, parent);
}

// The template depends on the type: STOLEN takes RewardToGet, all others RewardGoals. The text
// depends on it too: coins and gems show a formatted amount, while STOLEN shows the word for coins
// with no number, whatever Reward holds.
void LoadRewards::ConfigRewardPrefab(const objects::ObjReward& reward, engine::Object& parent) {
  const bool stolen = reward.Type == "STOLEN";
  engine::Object* made =
      AddRow(parent, stolen ? Prefabs::RewardToGet::Name : Prefabs::RewardGoals::Name);
  auto* row = made ? made->GetBehaviour<ObjViewGoalToDo>() : nullptr;
  if (row == nullptr) return;
  engine::Image* icon = row->Icon.Get();
  // Deactivates the icon's whole object, not just the image. Used for an empty or unknown type,
  // where the row's text also stays as the template has it.
  auto hideIcon = [icon] {
    if (icon != nullptr) icon->GetObject().SetActive(false);
  };
  if (reward.Type.empty()) {
    hideIcon();
  } else if (reward.Type == "COINS" || reward.Type == "GEMS") {
    Write(row->GoaText.Get(), VarHelper::ToFormatNumber(reward.Reward));
    SetIcon(icon, reward.Type == "COINS" ? Sprites::CoinIcon : Sprites::GemIcon);
  } else if (stolen) {
    Write(row->GoaText.Get(), Translate("coins"));
  } else {
    hideIcon();
  }
}

// Puts a simulate action on the host without this code naming its class: the type is found in the
// registry by name, and its fields are set through their registered names. Returns null when the
// type is unknown or cannot be added, and then callers leave the button's Action as it was.
engine::Behaviour* ChallengesConfigBase::AttachSimulateAction(engine::Object& host,
                                                              std::string_view typeName,
                                                              std::string_view typeToSend,
                                                              bool warmUpsNeeded) {
  const engine::BehaviourType* type = engine::TypeRegistry::Find(typeName);
  if (type == nullptr) {
    engine::LogError("challenge set-up: no " + std::string(typeName) + " registered");
    return nullptr;
  }
  // Looks for an action already on the host, so a second call updates it and does not add another
  // that would also react.
  engine::Behaviour* action = FindByType(host, *type);
  if (action == nullptr) action = host.AddBehaviour(typeName);
  if (action == nullptr) return nullptr;
  // Each field is optional: an action that does not register one of these names is still returned,
  // just without that value.
  if (auto* text = RegisteredField<std::string>(*action, "TypeToSend"))
    *text = std::string(typeToSend);
  if (auto* needed = RegisteredField<bool>(*action, "AreWarmUpsNeeded")) *needed = warmUpsNeeded;
  // An action can hold the configuration in two ways. With a pointer field it shares the object
  // with this screen and sees later changes; with a value field it gets a copy as of now, and a
  // null configuration leaves that copy untouched.
  if (auto* config = RegisteredField<ChallengeConfigPtr>(*action, "ObjChallengeConfig"))
    *config = ObjChallengeConfig;
  else if (auto* copy = RegisteredField<objects::ObjChallengeConfig>(*action, "ObjChallengeConfig"))
    if (ObjChallengeConfig) *copy = *ObjChallengeConfig;
  return action;
}

// Rebuilds the whole content at each showing. The order matters: old children go first, then the
// overlay closes, then the configuration is checked, and only after that are data fetched and
// panels made.
void ChallengesConfigBase::OnEnableView() {
  auto* holder = ObjViewChallengesConfig.Get();
  engine::Object* content = holder ? holder->Content.Get() : nullptr;
  // Goes from the last child to the first, so that the remaining indexes stay valid whether or not
  // a destroyed child leaves the list at once.
  if (content != nullptr)
    for (int i = content->ChildCount() - 1; i >= 0; --i) engine::Destroy(content->GetChild(i));
  // Done before the check below, so the overlay also closes when the screen can only show an
  // error.
  CloseLoadPopUp();
  // A link naming the scene opens it without a configuration: nothing here can be shown.
  if (!ObjChallengeConfig || content == nullptr) {
    // Built only to describe the problem: it is passed to the pop-up for its message and type,
    // never thrown.
    const ::core::exceptions::MissingValueException missing("challenge configuration");
    repositories::ServerConexion::ErrorPopUpLauncher::Open(
        repositories::ServerConexion::ObjError{0, missing.what(), ""}, missing);
    // Going back is left to a routine, so the screen is not left from inside its own enabling.
    StartRoutine(GoBackNextFrame());
    return;
  }
  // Must come before CreateScene, which runs the warm-up and intensifier loaders as part of
  // building the panels.
  UpdateWarmUpsStatus();
  CreateScene();
  // Forces the layout now, so the new panels are measured without waiting for the next canvas
  // update.
  engine::Canvas::ForceUpdateCanvases();
}

// Suspends until the next frame, and only then navigates back.
engine::Routine ChallengesConfigBase::GoBackNextFrame() {
  co_await engine::NextFrame{};
  ::core::GoBack::Go();
}

void ChallengesConfigBase::CloseLoadPopUp() {
  ::core::LoadingOverlayPrefab::Close();
}

// Both calls are synchronous, so the code after this method runs once they have returned; the
// screen does nothing else meanwhile.
void ChallengesConfigBase::UpdateWarmUpsStatus() {
  using repositories::ServerConexion::ServerDataRepository;
  ServerDataRepository::Make<repositories::ServerConexion::ServerDataWarmsUpRepository>()
      ->GetFromServerSync();
  ServerDataRepository::Make<repositories::ServerConexion::ServerDataIntensifiersRepository>()
      ->GetFromServerSync();
}

// Makes the parts shared by all three forms, in an order that later steps rely on: the panel's
// holder, then the comparison bars, then the loaders, and last the two calls that use them. An
// empty name means that the object is named after its template.
void ChallengesConfigBase::CreateScenePanels(std::string_view panelTemplate,
                                             std::string_view name) {
  auto* holder = ObjViewChallengesConfig.Get();
  engine::Object* content = holder ? holder->Content.Get() : nullptr;
  if (content == nullptr) return;
  engine::Object* panel = Instantiate(panelTemplate, *content, name.empty() ? panelTemplate : name);
  if (panel == nullptr) return;
  // Kept so that the concrete form can look up its own holder type on the same object once this
  // method returns.
  TeamPanel = panel;
  // The panel comes after the screen translated its labels.
  for (engine::Label* label : panel->GetBehavioursInChildren<engine::Label>(false))
    ::core::LoadLanguage::TranslateLabel(*label);
  ObjViewTeamPanelBase = panel->GetBehaviour<Views::challenges::ObjViewTeamPanelBase>();

  const auto& selectorName = Prefabs::Challenges::IntensifierWarmUp::ComparisonPanel;
  // The selector is a sibling of the team panel under the content, and the comparison is a child
  // of the selector. Without a selector there is no comparison either, but the goals block is
  // still filled.
  engine::Object* selector = Instantiate(selectorName, *content, selectorName);
  const auto& comparisonName = Prefabs::ComparisonPanels::TeamsComparison;
  engine::Object* comparison =
      selector ? Instantiate(comparisonName, *selector, comparisonName) : nullptr;
  if (comparison != nullptr) {
    // The new block is the last child, so this puts it one place earlier. With 3 children before
    // it, the count is now 4 and the index becomes 2, just ahead of the child that used to be
    // last. The lower bound of 0 covers a selector with no other children.
    comparison->SetSiblingIndex(std::max(0, selector->ChildCount() - 2));
    PlaceBelowPanels(*selector, *comparison);
    // Has to exist before AddGoalsBlock below, which ends by passing both teams to these bars.
    auto* bars = comparison->GetOrAddBehaviour<ManageComparisonBars>();
    bars->ObjViewTeamComparisonPrefab = comparison->GetBehaviour<ObjViewTeamComparisonPrefab>();
    _manageComparisonBars = bars;
  }
  // The selector's own holder names its two loaders (they sit on the panels' item grids).
  auto* loaders = selector
                      ? selector->GetBehaviour<Views::matchSettings::ObjViewMatchSettingsWarmups>()
                      : nullptr;
  // The loaders sit in the selector but are reached through the team panel, so they are copied
  // over before LoadWarmUpsAndIntensifiers looks for them there.
  if (auto* teamPanel = ObjViewTeamPanelBase.Get(); teamPanel != nullptr && loaders != nullptr) {
    teamPanel->WarmUpsLoader = loaders->WarmUpsLoader;
    teamPanel->IntensifiersLoader = loaders->IntensifiersLoader;
  }
  LoadWarmUpsAndIntensifiers();
  AddGoalsBlock();
}

void ChallengesConfigBase::LoadWarmUpsAndIntensifiers() {
  auto* panel = ObjViewTeamPanelBase.Get();
  if (panel == nullptr) return;
  if (auto* warmUps = panel->WarmUpsLoader.Get()) warmUps->Run();
  if (auto* intensifiers = panel->IntensifiersLoader.Get()) intensifiers->Run();
}

// The three loaders live on the screen's own object and are reused, each with the same panel and
// configuration. Costs must come before rewards, as both add to the right list and the order of
// calls is the order on the screen.
void ChallengesConfigBase::AddGoalsBlock() {
  auto* panel = ObjViewTeamPanelBase.Get();
  if (panel == nullptr || !ObjChallengeConfig) return;
  GetObject().GetOrAddBehaviour<LoadGoals>()->Load(*panel, ObjChallengeConfig);
  GetObject().GetOrAddBehaviour<LoadCosts>()->Load(*panel, ObjChallengeConfig);
  GetObject().GetOrAddBehaviour<LoadRewards>()->Load(*panel, ObjChallengeConfig);
  InitComparison(ObjChallengeConfig->UserTeam, ObjChallengeConfig->OpponentTeam);
}

// Does nothing when the comparison template could not be made, since the handle then has nothing
// to give.
void ChallengesConfigBase::InitComparison(
    const repositories::team::objects::ObjTeamInfo& user,
    const repositories::team::objects::ObjTeamInfo& opponent) {
  if (auto* bars = _manageComparisonBars.Get()) bars->InitComparison(user, opponent);
}

// Runs the same two steps that end CreateScenePanels. AddGoalsBlock appends to the lists, so call
// this only on a panel whose lists are empty.
void ChallengesConfigBase::LoadCommonInformation() {
  LoadWarmUpsAndIntensifiers();
  AddGoalsBlock();
}

void ChallengesConfigBase::FillChallengeBoxValues() {
  FillHomeValues();
  FillAwayValues();
}

// The user's team is always the home side here and the opponent the away side, each in its own
// colour.
void ChallengesConfigBase::FillChallengeBoxNames() {
  auto* panel = ObjViewTeamPanelBase.Get();
  if (panel == nullptr || !ObjChallengeConfig) return;
  Write(panel->HomeTeamName.Get(), ObjChallengeConfig->UserTeam.TeamName);
  Paint(panel->HomeTeamName.Get(), Colors::BlueLocalTeam);
  Write(panel->AwayTeamName.Get(), ObjChallengeConfig->OpponentTeam.TeamName);
  Paint(panel->AwayTeamName.Get(), Colors::Yellow);
}

// Gives the cost area the height of its taller list: with 200 on the left and 260 on the right it
// becomes 260. The value is kept in NewHeight, which FitPanelToInfo compares against later. If any
// of the three parts is missing, NewHeight keeps its earlier value.
void ChallengesConfigBase::ReSize() {
  auto* panel = ObjViewTeamPanelBase.Get();
  if (panel == nullptr || !panel->LeftList || !panel->RightList || !panel->ChallengeCost) return;
  NewHeight = std::max(UiHelper::GetParentMinHeight(*panel->LeftList),
                       UiHelper::GetParentMinHeight(*panel->RightList));
  UiHelper::ChangeHeight(*panel->ChallengeCost, NewHeight);
}

std::string ChallengesConfigBase::LevelText(float level) {
  // As many decimals as the shortest text that reads back as the same float.
  char buffer[64];
  // The fixed format avoids an exponent, which would spoil the count of digits after the point.
  // Called without a precision, it writes the shortest form: 3.5 gives one decimal, 4 gives no
  // point and so none, and 2.75 gives two.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, level, std::chars_format::fixed);
  int decimals = 0;
  // If the conversion failed, decimals stays 0 and the level is shown as a whole number.
  if (ec == std::errc()) {
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos) decimals = static_cast<int>(text.size() - point - 1);
  }
  // The digits in the buffer only served for counting; the shown text is formatted by the current
  // culture, which can use another decimal sign.
  return engine::platform::Culture::Current().FormatReal(level, decimals);
}

// Call it after ReSize of the base, which sets NewHeight and the height of the cost area. The
// whole panel is resized only when the info block needs less than NewHeight: 180 against 260
// resizes it, 300 against 260 leaves it alone.
void ChallengesConfigBase::FitPanelToInfo(engine::Object* challengeInfo) {
  auto* panel = ObjViewTeamPanelBase.Get();
  if (panel == nullptr || challengeInfo == nullptr || !panel->ChallengeCost) return;
  if (UiHelper::GetParentMinHeight(*challengeInfo) < NewHeight)
    UiHelper::ChangeHeight(panel->GetObject(), UiHelper::GetParentMinHeight(*panel->ChallengeCost));
}

namespace {

// Shared by the multiplayer and revenge forms, whose panel holders both convert to
// ObjViewTeamPanelVersus. The user's rating comes from the team repository, whereas the opponent's
// is read from the configuration in FillVersusAway.
void FillVersusHome(ObjViewTeamPanelVersus* panel, const objects::ObjChallengeConfig& config) {
  if (panel == nullptr) return;
  Write(panel->HomeLevel.Get(), ChallengesConfigBase::LevelText(config.UserTeam.UserGeneralLevel));
  Write(panel->HomeRating.Get(),
        std::to_string(repositories::team::TeamRepository::Instance().GetTeamRatingAverage()));
  Paint(panel->HomeLevelText.Get(), Colors::BlueLocalTeam);
  Paint(panel->HomeRatingText.Get(), Colors::BlueLocalTeam);
}

void FillVersusAway(ObjViewTeamPanelVersus* panel, const objects::ObjChallengeConfig& config) {
  if (panel == nullptr) return;
  Write(panel->AwayLevel.Get(),
        ChallengesConfigBase::LevelText(config.OpponentTeam.UserGeneralLevel));
  Write(panel->AwayRating.Get(), std::to_string(config.OpponentTeam.TeamRatingAvg));
  Paint(panel->AwayLevelText.Get(), Colors::Yellow);
  Paint(panel->AwayRatingText.Get(), Colors::Yellow);
}

// The loot shown is the number of coins that the opponent's owner has according to the
// configuration.
void FillVersusLoot(ObjViewTeamPanelVersus* panel, const objects::ObjChallengeConfig& config) {
  if (panel != nullptr)
    Write(panel->Loot.Get(), VarHelper::ToFormatNumber(config.OpponentOwnerCoins));
}

// Prepares look and text but sets no action; the caller attaches that. Returns null without a
// host, so callers can test the button and skip the action with it.
CustomButton* PlayButton(engine::Object* host, std::string_view key) {
  if (host == nullptr) return nullptr;
  auto* button = host->GetOrAddBehaviour<CustomButton>();
  button->Load(key, Colors::OrangeBtn, true);
  return button;
}

// Looked up at run time by AttachSimulateAction, so they must match the registered names letter
// for letter; a mismatch is logged and the button gets no action.
constexpr std::string_view kSimulateMultiplayer = "Actions.challenge.SimulateMatchMultiplayer";
constexpr std::string_view kSimulateOnePlayer = "Actions.challenge.SimulateMatchOnePlayer";

}  // namespace

void ChallengesConfigMultiPlayer::CreateScene() {
  // Here the template's name and the name given to the object are passed separately, unlike in the
  // other two forms, where the template's name serves for both.
  CreateScenePanels("ChallengeTeamPanel",
                    Prefabs::Challenges::MultiplayerSearch::ChallengeTeamPanel);
  if (TeamPanel)
    ObjViewTeamPanelMultiplayer =
        TeamPanel->GetBehaviour<Views::challenges::ObjViewTeamPanelMultiplayer>();
  LoadSearchScene();
}

// Fills the panel that CreateScene made, and finally asks the current header to refresh the
// economy. The cast skips that step when there is no header or it is of another type.
void ChallengesConfigMultiPlayer::LoadSearchScene() {
  LoadChallenge();
  SetFlaggedCounter();
  LoadSearchButtons();
  SetTimeRemaining();
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->UpdateEconomy();
}

// Checks the configuration once for the group, though each fill method repeats the check, since it
// can also be called by itself.
void ChallengesConfigMultiPlayer::LoadChallenge() {
  if (!ObjChallengeConfig) return;
  FillChallengeBoxNames();
  FillHomeValues();
  FillAwayValues();
  FillLoot();
}

void ChallengesConfigMultiPlayer::FillChallengeBoxNames() {
  ChallengesConfigBase::FillChallengeBoxNames();
}

void ChallengesConfigMultiPlayer::FillHomeValues() {
  if (ObjChallengeConfig) FillVersusHome(ObjViewTeamPanelMultiplayer.Get(), *ObjChallengeConfig);
}

void ChallengesConfigMultiPlayer::FillAwayValues() {
  if (ObjChallengeConfig) FillVersusAway(ObjViewTeamPanelMultiplayer.Get(), *ObjChallengeConfig);
}

void ChallengesConfigMultiPlayer::FillLoot() {
  if (ObjChallengeConfig) FillVersusLoot(ObjViewTeamPanelMultiplayer.Get(), *ObjChallengeConfig);
}

// The base call has to come first, as it works out the NewHeight that FitPanelToInfo compares
// with.
void ChallengesConfigMultiPlayer::ReSize() {
  ChallengesConfigBase::ReSize();
  if (auto* panel = ObjViewTeamPanelMultiplayer.Get()) FitPanelToInfo(panel->ChallengeInfo.Get());
}

void ChallengesConfigMultiPlayer::SetFlaggedCounter() {
  auto* panel = ObjViewTeamPanelMultiplayer.Get();
  if (panel == nullptr) return;
  Write(panel->BigText.Get(), Translate("warmUpNotSelectedForChallenge"));
  Write(panel->SmallText.Get(), Translate("warmUpSelectedAleatory"));
}

void ChallengesConfigMultiPlayer::LoadSearchButtons() {
  auto* panel = ObjViewTeamPanelMultiplayer.Get();
  if (panel == nullptr) return;
  if (engine::Object* holder = panel->ButtonSearch.Get()) {
    // The search price is read from the repository while the button is built, so the label shows
    // the cost as of now. The text is already translated and put together, and goes in with false,
    // where PlayButton passes a bare key with true.
    auto* button = holder->GetOrAddBehaviour<CustomButtonIcon>();
    button->SetIcon(Sprites::ButtonsSprites3, Sprites::CoinIcon);
    const auto cost = repositories::challenges::ChallengeRepository::Instance().GetChallengeCost();
    button->Load(Translate("searchTeam") + ": " + VarHelper::ToFormatNumber(cost.Coins),
                 Colors::GrayBtn, false);
    auto* search = button->SetAction<Actions::challenge::SearchTeamToChallenge>();
    search->EnableLoading = true;
    search->SetSceneToLoad("challengesMultiplayerSearch");
  }
  // The action is stored on the button's own object and also set as its Action. The true marks a
  // start by hand as needing warm-ups, in contrast to the automatic start in CallbackTimeEnd.
  if (auto* button = PlayButton(panel->ButtonChallenge.Get(), "challengeTeam"))
    if (engine::Behaviour* action = AttachSimulateAction(*panel->ButtonChallenge,
                                                         kSimulateMultiplayer, "MULTIPLAYER", true))
      button->Action = action;
}

// Sets a countdown from the configured length, with one callback for its end and one for the
// notice flag on the way. Without a Counter object nothing is timed, and the match starts only by
// the button.
void ChallengesConfigMultiPlayer::SetTimeRemaining() {
  auto* panel = ObjViewTeamPanelMultiplayer.Get();
  engine::Object* counter = panel ? panel->Counter.Get() : nullptr;
  if (counter == nullptr) return;
  auto* countdown = counter->GetOrAddBehaviour<Views::core::RemainingTimeMinified>();
  // Saved here for CallbackFlag, which shows this object in place of the normal counter.
  _flaggedCounter = panel->FlaggedCounter;
  countdown->SetRemainingTime(configs::Challenges::Multiplayer::Countdown);
  // Both callbacks stay with the countdown, so they reach the screen through a handle and do
  // nothing once it is gone.
  engine::Handle<ChallengesConfigMultiPlayer> self(this);
  countdown->SetActionOnFinished([self](engine::Object*) {
    if (auto* screen = self.Get()) screen->CallbackTimeEnd();
  });
  countdown->SetActionOnFlag(
      [self](engine::Object*) {
        if (auto* screen = self.Get()) screen->CallbackFlag();
      },
      configs::Challenges::Multiplayer::NoticeFlag);
}

// Switches the counter to its warning form. The running time label is moved into CounterContainer
// and turned red before NormalCounter is hidden, so the same label goes on showing the time.
// Swapping the two counters does not depend on that label being found.
void ChallengesConfigMultiPlayer::CallbackFlag() {
  auto* panel = ObjViewTeamPanelMultiplayer.Get();
  engine::Object* counter = panel ? panel->Counter.Get() : nullptr;
  auto* countdown = counter ? counter->GetBehaviour<Views::core::RemainingTimeMinified>() : nullptr;
  engine::Label* time = countdown ? countdown->TimeContainer.Get() : nullptr;
  if (time != nullptr && panel->CounterContainer) {
    engine::Object& text = time->GetObject();
    text.SetParent(panel->CounterContainer.Get(), false);
    engine::RectTransform rt = engine::RectTransform::Of(text);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({5, 5});
    rt.SetOffsetMax({5, 5});
    time->color = Colour(Colors::Red);
  }
  if (panel != nullptr && panel->NormalCounter) panel->NormalCounter->SetActive(false);
  if (engine::Object* flagged = _flaggedCounter.Get()) flagged->SetActive(true);
}

// Starts the match with no tap when the time is up. The action goes on the screen's own object,
// apart from the one on the button, and gets false for warm-ups so that a missing choice need not
// hold it up. If it cannot be attached, the cast gives null and nothing is started.
void ChallengesConfigMultiPlayer::CallbackTimeEnd() {
  engine::Behaviour* action =
      AttachSimulateAction(GetObject(), kSimulateMultiplayer, "MULTIPLAYER", false);
  if (auto* click = dynamic_cast<::core::ActionBase*>(action)) ClickNow::Run(*click);
}

// The panel's specific holder is looked up after CreateScenePanels, because that call is what sets
// TeamPanel. The same order holds in the other two forms.
void ChallengesConfigRevenge::CreateScene() {
  CreateScenePanels(Prefabs::Challenges::Revenge::RevengeTeamPanel);
  if (TeamPanel)
    ObjViewTeamPanelRevenge = TeamPanel->GetBehaviour<Views::challenges::ObjViewTeamPanelRevenge>();
  LoadRevengeScene();
}

void ChallengesConfigRevenge::LoadRevengeScene() {
  LoadRevenge();
  LoadPlayRevengeButton();
}

// Fills what the multiplayer form fills, plus the lives.
void ChallengesConfigRevenge::LoadRevenge() {
  if (!ObjChallengeConfig) return;
  FillChallengeBoxNames();
  FillHomeValues();
  FillAwayValues();
  FillLoot();
  FillLives();
}

void ChallengesConfigRevenge::FillChallengeBoxNames() {
  ChallengesConfigBase::FillChallengeBoxNames();
}

void ChallengesConfigRevenge::FillHomeValues() {
  if (ObjChallengeConfig) FillVersusHome(ObjViewTeamPanelRevenge.Get(), *ObjChallengeConfig);
}

void ChallengesConfigRevenge::FillAwayValues() {
  if (ObjChallengeConfig) FillVersusAway(ObjViewTeamPanelRevenge.Get(), *ObjChallengeConfig);
}

void ChallengesConfigRevenge::FillLoot() {
  if (ObjChallengeConfig) FillVersusLoot(ObjViewTeamPanelRevenge.Get(), *ObjChallengeConfig);
}

// The holder must be handed over before Run, which has no parameters. The loader sits on the
// screen's object and is reused if already there.
void ChallengesConfigRevenge::FillLives() {
  auto* panel = ObjViewTeamPanelRevenge.Get();
  if (panel == nullptr) return;
  auto* lives = GetObject().GetOrAddBehaviour<LoadChallengesLives>();
  lives->ObjViewLives = panel->AvailableLives;
  lives->Run();
}

void ChallengesConfigRevenge::ReSize() {
  ChallengesConfigBase::ReSize();
  if (auto* panel = ObjViewTeamPanelRevenge.Get()) FitPanelToInfo(panel->ChallengeInfo.Get());
}

// Uses the same action type as a multiplayer match; only the REVENGE text sent with it tells the
// two apart.
void ChallengesConfigRevenge::LoadPlayRevengeButton() {
  auto* panel = ObjViewTeamPanelRevenge.Get();
  if (panel == nullptr) return;
  if (auto* button = PlayButton(panel->ButtonChallenge.Get(), "play"))
    if (engine::Behaviour* action =
            AttachSimulateAction(*panel->ButtonChallenge, kSimulateMultiplayer, "REVENGE", true))
      button->Action = action;
}

void ChallengesConfigOnePlayer::CreateScene() {
  CreateScenePanels(Prefabs::Challenges::OnePlayer::OnePlayerTeamPanel);
  if (TeamPanel)
    ObjViewTeamPanelOnePlayer =
        TeamPanel->GetBehaviour<Views::challenges::ObjViewTeamPanelOnePlayer>();
  LoadOnePlayer();
}

// Shows names, level, game number and lives, but no levels or ratings of the teams and no loot,
// unlike the other two forms.
void ChallengesConfigOnePlayer::LoadOnePlayer() {
  FillChallengeBoxNames();
  FillHeaderTexts();
  FillLives();
  LoadOnePlayerButtons();
}

void ChallengesConfigOnePlayer::FillChallengeBoxNames() {
  ChallengesConfigBase::FillChallengeBoxNames();
}

// The game number comes from the screen's MatchOrder and the total from the configuration: with
// MatchOrder 2 and TotalGames 5 the counter ends in 2/5.
void ChallengesConfigOnePlayer::FillHeaderTexts() {
  auto* panel = ObjViewTeamPanelOnePlayer.Get();
  if (panel == nullptr || !ObjChallengeConfig) return;
  Write(panel->LevelText.Get(),
        Translate("level") + " " + std::to_string(ObjChallengeConfig->Level));
  Write(panel->MatchCounter.Get(), Translate("game") + " " + std::to_string(MatchOrder) + "/" +
                                       std::to_string(ObjChallengeConfig->TotalGames));
}

// Like the revenge form, but it calls SetCircle on the loader where that one calls Run.
void ChallengesConfigOnePlayer::FillLives() {
  auto* panel = ObjViewTeamPanelOnePlayer.Get();
  if (panel == nullptr) return;
  auto* lives = GetObject().GetOrAddBehaviour<LoadChallengesLives>();
  lives->ObjViewLives = panel->AvailableLives;
  lives->SetCircle();
}

// The only form that uses the one-player action type; the type sent and the action type have to be
// changed together.
void ChallengesConfigOnePlayer::LoadOnePlayerButtons() {
  auto* panel = ObjViewTeamPanelOnePlayer.Get();
  if (panel == nullptr) return;
  if (auto* button = PlayButton(panel->ButtonChallenge.Get(), "play"))
    if (engine::Behaviour* action =
            AttachSimulateAction(*panel->ButtonChallenge, kSimulateOnePlayer, "ONEPLAYER", true))
      button->Action = action;
}

}  // namespace Views::challenges

// The concrete types are registered under the names given as text, the same kind of name that
// AttachSimulateAction passes to the registry. ChallengesConfigBase and LoadCostBlockBase are not
// in the list, as they serve only as bases for the types that are.
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewChallengesConfig,
                          "Views.challenges.ObjViewChallengesConfig")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTeamPanelBase,
                          "Views.challenges.ObjViewTeamPanelBase")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTeamPanelMultiplayer,
                          "Views.challenges.ObjViewTeamPanelMultiplayer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTeamPanelRevenge,
                          "Views.challenges.ObjViewTeamPanelRevenge")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewTeamPanelOnePlayer,
                          "Views.challenges.ObjViewTeamPanelOnePlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewGoalToDo, "Views.challenges.ObjViewGoalToDo")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadGoals, "Views.challenges.LoadGoals")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadCosts, "Views.challenges.LoadCosts")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadRewards, "Views.challenges.LoadRewards")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesConfigMultiPlayer,
                          "Views.challenges.ChallengesConfigMultiPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesConfigRevenge,
                          "Views.challenges.ChallengesConfigRevenge")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesConfigOnePlayer,
                          "Views.challenges.ChallengesConfigOnePlayer")
