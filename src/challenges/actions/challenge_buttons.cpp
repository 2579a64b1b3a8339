/*
 * Handles the challenge screens' clicks in three ways: opening a scene, fetching a match
 * configuration first, or showing a pop-up about what is missing. A configuration request goes
 * through AskConfig, and its success handler, wrapped by WhileAlive, stores the reply in the next
 * view's statics before loading the scene. Buying a life redraws the counters, then reloads the
 * lives and redraws again. The shortage pop-ups share one builder that takes the text, the
 * template and the action of the green button.
 */
#include "challenges/actions/challenge_buttons.h"

#include <memory>
#include <string>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/event_dispatcher.h"
#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/server/loaders.h"
#include "challenges/views/challenges_config_base.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "game_order/views/match_settings.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Actions::challenge {

using repositories::challenges::ChallengeMatchConfigRepository;
using repositories::challenges::objects::ObjChallengeConfig;
using repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig;
using Views::challenges::ChallengesConfigBase;

namespace {

// An empty `teamId` means that the request names no team, as in the multiplayer search; the
// revenge and one-player buttons pass theirs.
void AskConfig(std::string_view type, std::optional<std::int32_t> teamId,
               ChallengeMatchConfigRepository::Ok ok, ChallengeMatchConfigRepository::Ko ko) {
  ObjPostChallengeMatchConfig body;
  body.Type = std::string(type);
  body.TeamId = teamId;
  ChallengeMatchConfigRepository::Instance().GetMatchConfig(body, std::move(ok), std::move(ko));
}

// The cast gives null both when there is no header and when the current one is of another type, so
// callers must test the result.
core::Header* CurrentHeader() {
  return dynamic_cast<core::Header*>(core::links::CurrentHeader());
}

// The success callbacks run only while the button lives.
template <class T>
ChallengeMatchConfigRepository::Ok WhileAlive(T* button,
                                              void (T::*onOk)(const ObjChallengeConfig&)) {
  // The handle is captured instead of the raw pointer, since the button may be destroyed before
  // the server answers.
  engine::Handle<T> handle(button);
  return [handle, onOk](const ObjChallengeConfig& config) {
    if (T* b = handle.Get()) {
      (b->*onOk)(config);
    } else {
      // With the button gone the configuration is dropped and no scene opens, but one loading step
      // is still completed.
      core::Loading::AddStepCompleted();
    }
  };
}

}  // namespace

void ButtonGoChallenges::OnClickAction() {
  core::SceneHelper::LoadScene("challenges");
}

void ButtonGoWarmUps::OnClickAction() {
  core::SceneHelper::LoadScene("warmUps");
}

void ButtonGoIntensifiers::OnClickAction() {
  // The scene name is read from the redirect behaviour, so it is not repeated here as it is in the
  // two buttons above.
  auto* go = GetObject().GetOrAddBehaviour<redirects::intensifiers::GoIntensifiers>();
  core::SceneHelper::LoadScene(go->Scene);
}

void SearchTeamToChallenge::OnClickAction() {
  // Raised before the request goes out, so the counter is told to stop even if the configuration
  // then fails to arrive.
  core::EventDispatcher::OnStopCounterAction();
  core::Loading::Open(1);
  core::Loading::SetSteps(1);
  AskConfig(ChallengeMatchConfigRepository::Multiplayer, std::nullopt,
            WhileAlive(this, &SearchTeamToChallenge::GoToChallengeMultiplayerView), CallbackKo);
}

void SearchTeamToChallenge::GoToChallengeMultiplayerView(const ObjChallengeConfig& config) {
  // The statics must be set before LoadScene, as the view has no other input from here. SceneType
  // tells a search from a revenge, which share the same configuration static.
  ChallengesConfigBase::ObjChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
  ChallengesConfigBase::SceneType = ChallengesConfigBase::MultiplayerType::Search;
  if (auto* header = CurrentHeader()) header->UpdateHeader();
  core::Loading::AddStepCompleted();
  core::SceneHelper::LoadScene(_sceneToLoad, true);
  core::Loading::AddStepCompleted();
}

void SearchTeamToChallenge::CallbackKo() {
  core::Loading::AddStepCompleted();
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

void ButtonRevenge::TaskOnClick() {
  core::Loading::AddSteps(2);
  AskConfig(repositories::challenges::SimulateChallengeRepository::ChallengeTypeRevenge, TeamId,
            WhileAlive(this, &ButtonRevenge::GoToChallengeRevengeView), CallbackKo);
}

void ButtonRevenge::GoToChallengeRevengeView(const ObjChallengeConfig& config) {
  ChallengesConfigBase::ObjChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
  // The scene comes from the inherited Scene field, which the constructor sets to
  // "challengesRevenge" and which can be changed without touching this method.
  ChallengesConfigBase::SceneType = ChallengesConfigBase::MultiplayerType::Revenge;
  core::SceneHelper::LoadScene(Scene);
}

void ButtonRevenge::CallbackKo() {
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

void GetConfigChallengeOnePlayer::OnClickAction() {
  core::Loading::AddSteps(1);
  AskConfig(ChallengeMatchConfigRepository::Oneplayer, _teamId,
            WhileAlive(this, &GetConfigChallengeOnePlayer::GoToChallengeConfigView), CallbackKo);
}

void GetConfigChallengeOnePlayer::GoToChallengeConfigView(const ObjChallengeConfig& config) {
  using Views::matchSettings::MatchSettings;
  MatchSettings::SimulateType = std::string(ChallengeMatchConfigRepository::Oneplayer);
  MatchSettings::ObjChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
  // The button's order is raised by one for the view: the default 0 becomes 1, and 4 becomes 5.
  Views::challenges::ChallengesConfigOnePlayer::MatchOrder = _matchOrder + 1;
  core::SceneHelper::LoadScene("matchSettings", true);
  core::Loading::AddStepCompleted();
}

void GetConfigChallengeOnePlayer::CallbackKo() {
  // The step is completed first because the throw ends the function.
  core::Loading::AddStepCompleted();
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

void EndChallengeCreatingWithGems::OnClickAction() {
  // The purchase may finish after the button is destroyed; the handle then yields null and BuyOk
  // is skipped.
  engine::Handle<EndChallengeCreatingWithGems> self(this);
  repositories::challenges::ChallengeRepository::Instance().BuyLive([self] {
    if (auto* b = self.Get()) b->BuyOk();
  });
}

// First half of the refresh: the header and the lives widget are redrawn at once, then the lives
// are fetched and ReloadLives redraws both again. ReloadCounter is optional, so it is tested
// before each call.
void EndChallengeCreatingWithGems::BuyOk() {
  if (auto* header = CurrentHeader()) header->UpdateEconomy();
  if (ReloadCounter) ReloadCounter();
  auto loader = repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataChallengeLives>();
  loader->SetActionOnOk(this, [this] { ReloadLives(); });
  loader->GetFromServer(false);
}

void EndChallengeCreatingWithGems::ReloadLives() {
  if (auto* header = CurrentHeader()) header->UpdateEconomy();
  if (ReloadCounter) ReloadCounter();
  // The loading step is completed here and not in BuyOk, so it stays open until the lives have
  // been reloaded.
  core::Loading::AddStepCompleted();
}

namespace {

// Holds views, not strings, so the text must outlive it; the constants below point at literals,
// which live as long as the program. Message is a translation key, while Title and Button are
// handed on as they are.
struct ShortageText {
  std::string_view Title;
  std::string_view Message;
  std::string_view Button;
};

// The content of a shortage pop-up: its message and its one green button, whose action closes
// the pop-up first. None (logged) when the template is missing or lacks its elements.
template <class Action>
engine::Object* ShortageContent(core::ShowPopUp* popUp, std::string_view templateName,
                                const ShortageText& text) {
  engine::TemplateRef source = core::links::RegistryTemplate(templateName);
  if (!source) {
    engine::LogError("shortage pop-up: no " + std::string(templateName) + " template");
    return nullptr;
  }
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (content == nullptr) return nullptr;
  content->SetName(std::string(templateName));
  engine::Label* message = nullptr;
  engine::Object* button = nullptr;
  // Two template layouts are accepted. One with the holder behaviour names its elements through
  // handles; one without it is searched for children called "MessageText" and "Button".
  if (auto* holder = content->GetBehaviour<core::ObjViewLivesNeededBuy>()) {
    message = holder->MessageText.Get();
    button = holder->ButtonContainer.Get();
  } else {
    message = core::LabelOf(content->FindDeepChild("MessageText"));
    button = content->FindDeepChild("Button");
  }
  if (message == nullptr || button == nullptr) {
    engine::LogError("shortage pop-up: " + std::string(templateName) + " lacks its elements");
    // The content was instantiated without a parent and is not returned, so it has to be destroyed
    // here or it would be left over.
    engine::DestroyImmediate(content);
    return nullptr;
  }
  message->SetText(core::links::Translate(text.Message, true));
  auto* custom = button->GetOrAddBehaviour<core::buttons::CustomButton>();
  custom->Load(text.Button, configs::Colors::GreenBtn, true);
  // Action must have a ShowPopUp member, as core::ActionBase does for the buttons used here; it
  // links the click to the pop-up it has to close.
  custom->SetAction<Action>()->ShowPopUp = popUp;
  return content;
}

// Creates the pop-up before its content, because the content's button needs the pointer. Each call
// adds a new ShowPopUp to the owner, and if the content cannot be built that component is removed
// again, so a failed click opens nothing and leaves nothing behind.
template <class Action>
void OpenShortage(engine::Object& owner, std::string_view templateName, const ShortageText& text) {
  auto* popUp = owner.AddBehaviour<core::ShowPopUp>();
  popUp->RenamePopUpTitle(std::string(text.Title));
  engine::Object* content = ShortageContent<Action>(popUp, templateName, text);
  if (content == nullptr) {
    engine::Destroy(popUp);
    return;
  }
  popUp->Open(content);
}

constexpr ShortageText kNoWarmUps{"noWarmUps", "WarmUpNeeded", "warmUps"};
constexpr ShortageText kNoIntensifiers{"noIntensifiers", "noIntensifiersGetIt", "intensifiers"};
constexpr ShortageText kNoLives{"cantChallenge", "notChallengeAllowed", "ok"};
constexpr ShortageText kNoCoins{"noCoins", "noCoinsToDoAction", "ok"};
// Shared by the warm-up, intensifier and coin pop-ups, which differ only in their text and button
// action; a change to this template's elements affects all three.
constexpr std::string_view kNoWarmUpsTemplate = "NoWarmUpsNeededBuy";
constexpr std::string_view kNoLivesTemplate = "NoLivesNeededBuy";

}  // namespace

// Builds the content alone, for a pop-up that the caller owns and opens; the click below creates
// its own pop-up. Null means that the template could not be used.
engine::Object* OpenPopUpBuyWarmUps::InstantiateTextPrefab(core::ShowPopUp* popUp) {
  return ShortageContent<ButtonGoWarmUps>(popUp, kNoWarmUpsTemplate, kNoWarmUps);
}
void OpenPopUpBuyWarmUps::OnClickAction() {
  OpenShortage<ButtonGoWarmUps>(GetObject(), kNoWarmUpsTemplate, kNoWarmUps);
}

engine::Object* OpenPopUpBuyIntensifiers::InstantiateTextPrefab(core::ShowPopUp* popUp) {
  return ShortageContent<ButtonGoIntensifiers>(popUp, kNoWarmUpsTemplate, kNoIntensifiers);
}
void OpenPopUpBuyIntensifiers::OnClickAction() {
  OpenShortage<ButtonGoIntensifiers>(GetObject(), kNoWarmUpsTemplate, kNoIntensifiers);
}

// The button is labelled "ok" but does more than close: its action opens the challenges scene.
engine::Object* OpenPopUpBuyLives::InstantiateTextPrefab(core::ShowPopUp* popUp) {
  return ShortageContent<ButtonGoChallenges>(popUp, kNoLivesTemplate, kNoLives);
}
void OpenPopUpBuyLives::OnClickAction() {
  OpenShortage<ButtonGoChallenges>(GetObject(), kNoLivesTemplate, kNoLives);
}

// The button carries a plain ActionBase instead of one of the navigation classes, so this pop-up
// names no scene to go to.
engine::Object* OpenPopUpNoCoins::InstantiateTextPrefab(core::ShowPopUp* popUp) {
  return ShortageContent<core::ActionBase>(popUp, kNoWarmUpsTemplate, kNoCoins);
}
void OpenPopUpNoCoins::OnClickAction() {
  // With no current screen the pop-up falls back to the button's own object, and then lasts only
  // as long as the button does.
  engine::Object* screen = core::SceneHelper::GetCurrentSceneView();
  OpenShortage<core::ActionBase>(screen != nullptr ? *screen : GetObject(), kNoWarmUpsTemplate,
                                 kNoCoins);
}

void OpenPopUpSelecWarmups::OnClickAction() {
  // The behaviour is reused on later clicks instead of adding another one each time.
  GetObject().GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("warmUpNotSelectedForChallenge");
}

}  // namespace Actions::challenge

// #Class turns the class name into text, so ButtonRevenge is registered as
// "Actions.challenge.ButtonRevenge". Renaming a class therefore also changes its registered name.
#define HOOPREIGN_REGISTER_CHALLENGE_ACTION(Class) \
  ENGINE_REGISTER_BEHAVIOUR(Actions::challenge::Class, "Actions.challenge." #Class)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(ButtonGoChallenges)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(ButtonGoWarmUps)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(ButtonGoIntensifiers)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(SearchTeamToChallenge)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(ButtonRevenge)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(GetConfigChallengeOnePlayer)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(EndChallengeCreatingWithGems)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(OpenPopUpBuyWarmUps)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(OpenPopUpBuyIntensifiers)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(OpenPopUpBuyLives)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(OpenPopUpNoCoins)
HOOPREIGN_REGISTER_CHALLENGE_ACTION(OpenPopUpSelecWarmups)
#undef HOOPREIGN_REGISTER_CHALLENGE_ACTION
