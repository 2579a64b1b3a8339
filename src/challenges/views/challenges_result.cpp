/*
 * Fills the result screen of a played challenge from the two static fields its openers set,
 * ObjChallengeSimulated and ObjGameBoxScore. Enabling the view rebuilds the warm-ups panel, fills
 * the result tab through Load, then hands the summary and, if present, the box score to their own
 * loaders. Three small behaviours on the same object draw the goals, costs and reward into two
 * lists, each from its own copy of the result. The match type picks the continue button, and a
 * failed lookup of a price or an item kind is logged while the screen goes on filling.
 */
#include "challenges/views/challenges_result.h"

#include <exception>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/language/load_language.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/server/loaders.h"
#include "challenges/server/reloads.h"
#include "challenges/views/challenges_lives.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "season/views/game_box_score_loaders.h"
#include "training/configs/intensifiers_warm_ups.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/header.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

using repositories::challenges::ChallengeRepository;

namespace {

using ::core::utilities::ColorHelper;
using ::core::utilities::VarHelper;

// Takes the text by value so that it can be moved into the label. A handle with no label behind it
// is skipped, so callers need not check each one.
void Write(const engine::Handle<engine::Label>& label, std::string text) {
  if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

void Paint(const engine::Handle<engine::Label>& label, configs::Rgba8 colour) {
  if (engine::Label* l = label.Get()) l->color = ColorHelper::ToColor(colour);
}

// Maps an item code to its sprite name inside a sheet. The sheet itself is chosen separately by
// SelectSpriteToLoad.
std::string IconName(const std::string& code) {
  return VarHelper::FindTextValue(code, configs::IntensifiersWarmUps::IconsNames);
}

}  // namespace

void LoadGoalsResult::Setup(const repositories::challenges::objects::ObjChallengeSimulated& result,
                            engine::Object& parent) {
  // The block keeps its own copy, because the source is a static that the next opened result
  // overwrites.
  _objChallengeSimulated = result;
  SetTitle(parent, "goals", configs::Colors::GreenTexts);
  SetGoal(_objChallengeSimulated.Goals, parent, configs::Prefabs::GoalResult::Name);
}

void LoadCostsResult::Setup(const repositories::challenges::objects::ObjChallengeSimulated& result,
                            engine::Object& parent) {
  // Costs go into whatever parent the caller gives. Here that is the right-hand list, which the
  // reward block also uses.
  _objChallengeSimulated = result;
  SetTitle(parent, "cost", configs::Colors::Red);
  SetCosts(_objChallengeSimulated.Costs, parent);
}

void LoadRewardsResult::Setup(
    const repositories::challenges::objects::ObjChallengeSimulated& result,
    engine::Object& parent) {
  _objChallengeSimulated = result;
  SetTitle(parent, "reward", configs::Colors::YellowAwayTeam);
  // A result without rewards keeps the title alone, as a configuration without them does.
  if (!_objChallengeSimulated.Rewards.empty())
    SetReward(_objChallengeSimulated.Rewards.front(), parent);
}

// Any type other than the two named ones falls through to the priced search, including an empty or
// unknown type. For example, "REVENGE" gives the key "goChallengesHistory" with WithPrice false,
// while "ABC" gives "searchTeam" with WithPrice true. Scene is read only for the priced button, as
// the other two get redirect actions of their own.
ChallengesResult::ContinueShown ChallengesResult::ContinueOf(const std::string& type) {
  if (type == "ONEPLAYER") return {"challengeAgain", "challengesOnePlayerMap", false};
  if (type == "REVENGE") return {"goChallengesHistory", "challengesHistory", false};
  return {"searchTeam", "challengesMultiplayerSearch", true};
}

// An item is an intensifier exactly when the warm-ups sheet lacks its sprite.
bool ChallengesResult::IsIntensifier(const std::string& code) {
  // By the kinds the server lists, not by the sheets: a sheet that lacks an icon says nothing
  // of what the item is.
  try {
    if (repositories::trainings::IntensifiersRepository::Instance().IsCodeIntensifier(code))
      return true;
  } catch (const std::exception& e) {
    // When the list cannot be read the item counts as a warm-up, so it gets the warm-ups sheet and
    // the grey background instead of stopping the screen.
    engine::LogWarning(std::string("challenge result: no intensifier list: ") + e.what());
  }
  return false;
}

// The tabs are set at creation because TranslateDashboardTitles later looks up the dashboard panel
// through MenuTabSecundary.
void ChallengesResult::OnCreate() {
  MenuTabPrimary = configs::Menu::ChallengesPrimary();
  MenuTabSecundary = configs::Menu::BoxScoreChallengeSecundary();
}

// Checks the view holder once for the whole chain: Load and the methods below it dereference
// ObjViewChallengeResult without testing it again. Calling them from elsewhere needs the same
// check first.
void ChallengesResult::OnEnableView() {
  auto* view = ObjViewChallengeResult.Get();
  if (view == nullptr) return;
  // LoadWarmUps only appends rows and DisableWarmUpsPanel may have switched the panel off, so each
  // enabling starts with a new panel. Reusing the old one would repeat its rows or keep it hidden.
  // The new panel must exist before Load runs.
  if (engine::Object* old = view->WarmUpsPanel.Get()) engine::Destroy(old);
  view->WarmUpsPanel =
      engine::Templates::Instantiate(view->WarmUpsPanelResult, view->Content.Get());
  Load();
  LoadBoxScoreTabs();
  // The cast also yields null when there is no current header, so that case is skipped together
  // with a header of another type.
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->UpdateEconomy();
}

// The dashboard draws the result's own summary. Without a box score (its request failed) the
// statistics tab stays empty rather than asking again behind the result.
void ChallengesResult::LoadBoxScoreTabs() {
  using namespace Views::regularSeason::boxScore;
  // Both sources carry the simulation id. The box score's is preferred, and the summary's stands
  // in when there is no box score.
  const std::int32_t id = ObjGameBoxScore ? ObjGameBoxScore->GameSimulationId
                                          : ObjChallengeSimulated.GameSumary.GameSimulationId;
  GetObject().GetOrAddBehaviour<LoadSummary>()->Load(id, ObjChallengeSimulated.GameSumary);
  // Runs after the summary loader has been called, and before the box score is configured, so it
  // covers the labels standing under the dashboard panel at that moment.
  TranslateDashboardTitles();
  if (ObjGameBoxScore)
    GetObject().GetOrAddBehaviour<LoadBoxScore>()->Configure(id, ObjGameBoxScore);
}

// The dashboard tab is hidden when the screen's texts are translated, so its row titles
// would keep their template text.
void ChallengesResult::TranslateDashboardTitles() {
  // Without secondary tabs there is no way to find the panel by name, so the titles are left
  // alone.
  if (!MenuTabSecundary) return;
  for (const auto& option : *MenuTabSecundary) {
    if (option.Key != "dashboard") continue;
    engine::Object* panel = GetObject().FindDeepChild(option.TabName);
    if (panel == nullptr) continue;
    for (engine::Label* label : panel->GetBehavioursInChildren<engine::Label>(true)) {
      // The try block sits inside the loop, so one label that cannot be translated is logged with
      // its path and the remaining ones are still handled.
      try {
        ::core::LoadLanguage::TranslateLabel(*label);
      } catch (const std::exception& e) {
        engine::LogWarning("result dashboard: " + label->GetObject().Path() +
                           " not translated: " + e.what());
      }
    }
  }
}

// The steps read the static result and write to separate parts of the view. The panel with the
// score comes first, and the history reload is started last, once the screen has been filled from
// data already at hand.
void ChallengesResult::Load() {
  SetResultPanelState();
  SetupGoalsBlock();
  ShowWarmUpsUsed();
  SetupContinueButton();
  SetInfoButton();
  using namespace repositories::ServerConexion;
  StartReloads<ServerDataChallengeHistory>();
}

void ChallengesResult::SetResultPanelState() {
  auto& view = *ObjViewChallengeResult.Get();
  const bool won = ChallengeRepository::IsGameWon(ObjChallengeSimulated);
  // The user's side is the visitor in the summary and the opponent is the local team. With
  // VisitorScore 80 and LocalScore 75, the screen shows 80 as the user's score and 75 as the
  // enemy's. Swapping the two fields would show the scores on the wrong sides.
  Write(view.MyTeamScore, std::to_string(ObjChallengeSimulated.GameSumary.VisitorScore));
  Write(view.EnemyTeamScore, std::to_string(ObjChallengeSimulated.GameSumary.LocalScore));
  Write(view.ChallengeResultText, ::core::links::Translate(won ? "challengeWon" : "challengeLost"));
  SetResultColors(won);
}

// One colour, chosen by the outcome, is shared by both scores, the text between them and the
// border, so the loser's score is not painted differently from the winner's.
void ChallengesResult::SetResultColors(bool won) {
  auto& view = *ObjViewChallengeResult.Get();
  const configs::Rgba8 colour = won ? configs::Colors::GreenGameWon : configs::Colors::Red;
  Paint(view.MyTeamScore, colour);
  Paint(view.EnemyTeamScore, colour);
  Paint(view.VersusText, colour);
  if (auto* border = view.ResultPanelCustomBorder.Get()) {
    border->BorderColor = colour;
    // BorderColor is a plain field, so this call has to follow the assignment to bring the new
    // value to the border.
    border->UpdateBorderColor();
  }
}

// Both lists must exist or none of the three blocks is drawn.
void ChallengesResult::SetupGoalsBlock() {
  auto& view = *ObjViewChallengeResult.Get();
  engine::Object* left = view.LeftListRectTransform.Get();
  engine::Object* right = view.RightListRectTransform.Get();
  if (left == nullptr || right == nullptr) return;
  // The lists are emptied first because the view can be enabled more than once and the blocks add
  // to their parent. Without this, titles and entries would pile up.
  DestroyChildren(left);
  DestroyChildren(right);
  GetObject().GetOrAddBehaviour<LoadGoalsResult>()->Setup(ObjChallengeSimulated, *left);
  // Costs and reward share the right list, so the order of these two calls puts the costs in
  // before the reward.
  GetObject().GetOrAddBehaviour<LoadCostsResult>()->Setup(ObjChallengeSimulated, *right);
  GetObject().GetOrAddBehaviour<LoadRewardsResult>()->Setup(ObjChallengeSimulated, *right);
}

// With nothing spent, the whole panel is hidden rather than shown empty.
void ChallengesResult::ShowWarmUpsUsed() {
  if (ObjChallengeSimulated.ItemsSpents.empty()) {
    DisableWarmUpsPanel();
    return;
  }
  LoadWarmUps();
}

void ChallengesResult::DisableWarmUpsPanel() {
  auto& view = *ObjViewChallengeResult.Get();
  if (engine::Object* panel = view.WarmUpsPanel.Get()) panel->SetActive(false);
}

// Returns the sheet only. LoadWarmUps adds "#" and the icon name to form the full "sheet#name"
// reference.
std::string ChallengesResult::SelectSpriteToLoad(const std::string& code) {
  using Sheets = configs::Images::Sprites;
  return std::string(IsIntensifier(code) ? Sheets::Intensifiers::IntensifiersSprites
                                         : Sheets::WarmUps::WarmUpsSprites);
}

void ChallengesResult::SetButtonBackground(ObjViewUsedWarmUp& used, bool intensifier) {
  auto* background = used.BackgroundColorImage.Get();
  if (background == nullptr) return;
  if (intensifier) {
    background->SetSprite(std::string(configs::Images::Sprites::Intensifiers::IntensifierBgdImg));
    background->color = ColorHelper::ToColor(configs::Colors::White);
  } else {
    // A warm-up keeps the background sprite of the row template and takes only the tint, whereas
    // an intensifier replaces both. This relies on the row being newly made, with no intensifier
    // sprite left from earlier use.
    background->color = ColorHelper::ToColor(configs::Colors::GreyLight);
  }
}

// Makes one row for each spent item, in the order of the result. The amount shown is the item's
// ConsumeNumber, so an item used three times is one row reading "3".
void ChallengesResult::LoadWarmUps() {
  auto& view = *ObjViewChallengeResult.Get();
  engine::Object* panel = view.WarmUpsPanel.Get();
  if (panel == nullptr) return;
  for (const auto& item : ObjChallengeSimulated.ItemsSpents) {
    engine::Object* row =
        engine::Templates::Instantiate(::core::links::RegistryTemplate("WarmUpUsed"), panel);
    if (row == nullptr) continue;
    row->SetName("IntensifierWarmUp");
    auto* used = row->GetBehaviour<ObjViewUsedWarmUp>();
    if (used == nullptr) continue;
    // Asked once here for the background; SelectSpriteToLoad asks again for the icon, so both
    // follow the same rule.
    const bool intensifier = IsIntensifier(item.Code);
    if (auto* icon = used->IconImage.Get())
      icon->SetSprite(SelectSpriteToLoad(item.Code) + "#" + IconName(item.Code));
    Write(used->Name, ::core::links::Translate(VarHelper::FindTextValue(
                          item.Code, configs::IntensifiersWarmUps::LanguageKeys)));
    Write(used->UsedAmount, std::to_string(item.ConsumeNumber));
    SetButtonBackground(*used, intensifier);
  }
}

// Chooses between an unpriced button with a redirect and the priced search. The text key tells the
// one-player case from the revenge case, so changing "challengeAgain" in ContinueOf means changing
// the comparison here too.
void ChallengesResult::SetupContinueButton() {
  auto& view = *ObjViewChallengeResult.Get();
  engine::Object* host = view.ContinueButtonContainer.Get();
  if (host == nullptr) return;
  const ContinueShown shown = ContinueOf(ObjChallengeSimulated.Type);
  if (!shown.WithPrice) {
    auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
    button->Load(shown.TextKey, configs::Colors::OrangeBtn, true);
    if (shown.TextKey == "challengeAgain") {
      SetOnePlayerButton(*button);
    } else {
      SetRevengeButton(*button);
    }
    return;
  }
  // Stays empty if the cost cannot be read. The button is still made, and its text then ends after
  // the colon: a translation "Search" with a price of 500 gives "Search: 500", without one
  // "Search: ".
  std::string price;
  try {
    price = engine::platform::Culture::Current().FormatInteger(
        ChallengeRepository::Instance().GetChallengeCost().Coins);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("challenge result: no search price: ") + e.what());
  }
  SetChallengeSearchButton(*host, ::core::links::Translate(shown.TextKey) + ": " + price,
                           shown.Scene);
}

void ChallengesResult::SetChallengeSearchButton(engine::Object& host, const std::string& text,
                                                const std::string& scene) {
  auto* button = host.GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
  button->SetIcon("sprites/Sprite03", "CoinIcon");
  button->Load(text, configs::Colors::OrangeBtn, false);
  auto* search = button->SetAction<Actions::challenge::SearchTeamToChallenge>();
  search->EnableLoading = true;
  // The destination comes from ContinueOf, through the caller, and is handed to the action
  // together with the loading flag before the access check is configured.
  search->SetSceneToLoad(scene);
  ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyWarmUps>(
      *search, ChallengesHelper::WarmupsOk(), false);
  // The colour given for the disabled state is the same orange the button was loaded with.
  button->SetColorIfDisabled(search, configs::Colors::OrangeBtn);
}

// The way back to the map goes through the shared gate, which takes the warm-ups first and the
// lives second.
void ChallengesResult::SetOnePlayerButton(::core::buttons::CustomButton& button) {
  auto* go = button.SetAction<redirects::challenges::GoChallengesOnePlayerMap>();
  ChallengesHelper::GateWarmUpsThenLives(*go);
  button.SetColorIfDisabled(go, configs::Colors::OrangeBtn);
}

// Unlike the other two continue buttons, this one sets no gate, since it only opens the history.
void ChallengesResult::SetRevengeButton(::core::buttons::CustomButton& button) {
  button.SetAction<redirects::challenges::GoChallengesHistory>();
}

void ChallengesResult::SetInfoButton() {
  auto& view = *ObjViewChallengeResult.Get();
  if (engine::Object* host = view.InfoContainer.Get())
    host->GetOrAddBehaviour<::core::InfoButton>()->Load("endedChallengeInfo", std::nullopt, 0);
}

}  // namespace Views::challenges

// The string is the key under which the registry holds the class. It is separate from the C++
// name, so renaming a class does not change it.
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewChallengeResult,
                          "Views.challenges.ObjViewChallengeResult")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewUsedWarmUp,
                          "Views.challenges.ObjViewUsedWarmUp")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadGoalsResult, "Views.challenges.LoadGoalsResult")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadCostsResult, "Views.challenges.LoadCostsResult")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::LoadRewardsResult,
                          "Views.challenges.LoadRewardsResult")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesResult, "Views.challenges.ChallengesResult")
