/*
 * Builds the map of one-player countries and the pop-up that explains why a country is locked. The
 * scroll list clears its cards, waits a frame, reads the levels and instantiates one card per
 * level, on alternating sides. A card first gates its button on warm-ups and lives, then paints
 * its status; the locked status looks at what the gating left on the button, so that order
 * matters. Clicking a locked country opens a pop-up whose body compares the level's requirements
 * with the team's values and lists those not met.
 */
#include "challenges/views/challenges_one_player_map.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/actions/challenge_buttons.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/show_pop_up_required_actual_values.h"
#include "challenges/views/challenges_lives.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/ui/rect_transform.h"
#include "team/repositories/team_repository.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/buttons/info_button.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

// Last: its namespace hides ::core below it.
#include "challenges/views/country_locked.h"

namespace Views::challenges {

using repositories::challenges::objects::ObjChallengeLevel;

// Compares only the part after the last '#', or the whole reference if it has none, and returns
// the full reference. For "buttons#Green" the name "Green" matches and "buttons#Green" comes back.
// The first match wins; no match gives an empty string.
std::string OnePlayerSprites::ByName(const std::vector<std::string>& sprites,
                                     std::string_view name) {
  for (const std::string& ref : sprites) {
    const size_t hash = ref.rfind('#');
    const std::string_view own =
        hash == std::string::npos ? std::string_view(ref) : std::string_view(ref).substr(hash + 1);
    if (own == name) return ref;
  }
  return {};
}

void ChallengesOnePlayerMap::OnEnableView() {
  FillAvailableChallenges();
  SetInfoButton();
}

void ChallengesOnePlayerMap::FillAvailableChallenges() {
  if (!ObjViewMap) return;
  engine::Object* holder = ObjViewMap->AvailableChallengesNumber.Get();
  if (holder == nullptr) return;
  auto* lives = GetObject().GetOrAddBehaviour<LoadChallengesLives>();
  // Has to be set before SetCircle, which draws nothing without a view. Only the circle is drawn
  // here: SetCounter is not called, so the map starts no countdown and offers no life for sale.
  lives->ObjViewLives = engine::Handle<ObjViewLives>(holder->GetBehaviour<ObjViewLives>());
  lives->SetCircle();
}

void ChallengesOnePlayerMap::SetInfoButton() {
  if (!ObjViewMap || !ObjViewMap->InfoContainer) return;
  ObjViewMap->InfoContainer->GetOrAddBehaviour<::core::InfoButton>()->Load("challengeOnePlayerInfo",
                                                                           std::nullopt, 0);
}

// Clears first and fills later: the routine waits one frame before it adds cards, so the removed
// ones are not mixed with the new.
void ScrollChallengesOnePlayerMap::UpdateItems() {
  if (engine::Object* content = Content.Get())
    for (int i = 0; i < content->ChildCount(); ++i) engine::Destroy(content->GetChild(i));
  StartRoutine(FetchItemModelsFromServer());
}

engine::Routine ScrollChallengesOnePlayerMap::FetchItemModelsFromServer() {
  co_await engine::NextFrame{};
  std::vector<ObjChallengeLevel> levels;
  try {
    levels = repositories::challenges::ChallengeOnePlayerRepository::Instance().GetAllLevels();
  } catch (const std::exception& e) {
    // The error stays inside the routine. The list is then empty, and the map is left without
    // cards.
    engine::LogError(std::string("one-player map: no levels: ") + e.what());
  }
  OnReceivedNewModels(levels);
}

void ScrollChallengesOnePlayerMap::OnReceivedNewModels(
    const std::vector<ObjChallengeLevel>& levels) {
  // Even indexes take the left template and odd ones the right: 0, 2 and 4 left, 1 and 3 right.
  // The side follows the index, so a card that fails to instantiate does not flip those after it.
  for (int i = 0; i < static_cast<int>(levels.size()); ++i)
    FillCountryPrefab(i % 2 == 0 ? PrefabLeftCountry : PrefabRightCountry, levels[i], i);
}

void ScrollChallengesOnePlayerMap::FillCountryPrefab(const engine::TemplateRef& source,
                                                     const ObjChallengeLevel& level, int i) {
  if (!source || !Content) return;
  engine::Object* card = engine::Templates::Instantiate(source, Content.Get());
  if (card == nullptr) return;
  if (auto* country = card->GetBehaviour<CountryPrefab>()) country->FillCountryPrefab(level, i);
}

void CountryPrefab::OnEnable() {
  PrefabBase::OnEnable();
  // Access comes before status, because SetLockedAccess looks for the pop-up actions the access
  // checks may have put on the button. At the first enabling the level may not be there yet;
  // FillCountryPrefab then paints the status itself.
  SetCountryAccess();
  if (_objChallengeLevel) SetCountryStatus(*_objChallengeLevel);
}

void CountryPrefab::FillCountryPrefab(const ObjChallengeLevel& level, int i) {
  // Stored even before the view is tested, so a later OnEnable can paint the status again without
  // a new fill.
  _objChallengeLevel = level;
  if (!ObjViewCountry) return;
  auto& view = *ObjViewCountry;
  const auto write = [](const engine::Handle<engine::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
  };
  // The number in the circle is the list index, so the first country shows 0.
  write(view.CircleNumber, std::to_string(i));
  write(view.CountryName,
        engine::platform::Culture::Current().ToUpper(::core::links::Translate(level.CountryCode)));
  write(view.LevelValue, std::to_string(level.MinUserLevel));
  write(view.RatingValue, std::to_string(level.MinTeamRating));
  // Reads as done over total, for example "3/10".
  write(view.MatchesValue, std::to_string(level.Challenges.ChallengesDone) + "/" +
                               std::to_string(level.Challenges.NumberOfChallenges));
  if (view.GoCountry) view.GoCountry->LevelCode = level.LevelCode;
  SetCountryStatus(level);
}

// The exception serves only to leave the sequence: after a refused warm-up check, CheckLives is
// not run and its pop-up does not replace the first.
void CountryPrefab::SetCountryAccess() {
  if (!ObjViewCountry || !ObjViewCountry->GoCountry) return;
  try {
    CheckWarmUps();
    CheckLives();
  } catch (const ::core::exceptions::ButtonDontHaveAccessException&) {
  }
}

// A missing warm-up closes the way first; the lives are not looked at then.
void CountryPrefab::CheckWarmUps() {
  auto& go = *ObjViewCountry->GoCountry;
  ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyWarmUps>(
      go, ChallengesHelper::WarmupsOk(), false);
  // Unlike the city's checks, this one passes false and reads the refusal off the button, then
  // throws its own exception type, the one SetCountryAccess catches.
  if (!go.Enabled()) throw ::core::exceptions::ButtonDontHaveAccessException();
}

void CountryPrefab::CheckLives() {
  auto& go = *ObjViewCountry->GoCountry;
  ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyLives>(
      go, ChallengesHelper::LivesOk(), false);
  if (!go.Enabled()) throw ::core::exceptions::ButtonDontHaveAccessException();
}

void CountryPrefab::SetCountryStatus(const ObjChallengeLevel& level) {
  if (!ObjViewCountry) return;
  // Hidden on each pass, so a card filled again with an unfinished level does not keep the check
  // mark.
  if (ObjViewCountry->GreenCheck) ObjViewCountry->GreenCheck->SetActive(false);
  const auto& challenges = level.Challenges;
  if (!level.IsUnlock) SetLockedAccess(level);
  // A finished level passes this test too. With 3 of 5 done the card ends orange; with 5 of 5 it
  // turns orange here and green in the next step, keeping the white name. An unlocked level with
  // no challenges matches neither and keeps the look it had.
  if (level.IsUnlock && challenges.NumberOfChallenges > 0 &&
      challenges.ChallengesDone <= challenges.NumberOfChallenges)
    SetUnlockedNotCompletedActions(level);
  // Must stay after the step above, or the orange button would cover the green one.
  if (level.IsUnlock && challenges.NumberOfChallenges > 0 &&
      challenges.ChallengesDone == challenges.NumberOfChallenges)
    SetLevelCompletedActions(level);
}

// Depends on SetCountryAccess having run: the pop-up actions it may have added decide whether a
// click offers a purchase or explains the lock.
void CountryPrefab::SetLockedAccess(const ObjChallengeLevel& level) {
  auto& view = *ObjViewCountry;
  if (view.GoCountry) view.GoCountry->SetEnabled(false);
  if (engine::Image* button = view.ButtonImage.Get()) {
    // A missing warm-up or life is offered first; the requirements come once it is there.
    engine::Object& o = button->GetObject();
    const bool blocked = o.GetBehaviour<Actions::challenge::OpenPopUpBuyWarmUps>() != nullptr ||
                         o.GetBehaviour<Actions::challenge::OpenPopUpBuyLives>() != nullptr;
    // Removed at once rather than later, so that the purchase offer and the lock explanation do
    // not both sit on the button.
    if (auto* info = o.GetBehaviour<ShowCountryLockedInfo>(); info != nullptr && blocked)
      engine::DestroyImmediate(info);
    // Reuses the behaviour if it is already there and gives it the current level, from which the
    // pop-up's rows are worked out.
    if (!blocked) o.GetOrAddBehaviour<ShowCountryLockedInfo>()->ObjChallengeLevel = level;
  }
  SetLockedColor(level);
}

void CountryPrefab::SetLockedColor(const ObjChallengeLevel&) {
  auto& view = *ObjViewCountry;
  if (view.ButtonImage)
    view.ButtonImage->SetSprite(
        OnePlayerSprites::ByName(view.AvailableImages, configs::Images::Challenges::GreyButton));
}

void CountryPrefab::SetUnlockedNotCompletedActions(const ObjChallengeLevel&) {
  auto& view = *ObjViewCountry;
  if (view.ButtonImage)
    view.ButtonImage->SetSprite(
        OnePlayerSprites::ByName(view.AvailableImages, configs::Images::Challenges::OrangeButton));
  if (view.CountryName)
    view.CountryName->color = ::core::utilities::ColorHelper::ToColor(configs::Colors::White);
}

void CountryPrefab::SetLevelCompletedActions(const ObjChallengeLevel&) {
  auto& view = *ObjViewCountry;
  if (view.ButtonImage)
    view.ButtonImage->SetSprite(
        OnePlayerSprites::ByName(view.AvailableImages, configs::Images::Challenges::GreenButton));
  // The only place that shows the check mark; SetCountryStatus has hidden it just before.
  if (view.GreenCheck) view.GreenCheck->SetActive(true);
}

::core::ShowPopUp* ShowCountryLockedInfo::InstantiatePopUp() {
  // Reused on a second click, so pop-up behaviours do not pile up on the button.
  auto* popUp = GetObject().GetOrAddBehaviour<::core::ShowPopUp>();
  popUp->RenamePopUpTitle("upgradeYourTeam");
  return popUp;
}

void ShowCountryLockedInfo::OnClickAction() {
  ::core::ShowPopUp* popUp = InstantiatePopUp();
  engine::Object* body = LoadInfo();
  if (body == nullptr) {
    // Without a body there is nothing to open, so the pop-up behaviour just obtained is taken off
    // again.
    engine::Destroy(popUp);
    return;
  }
  popUp->Open(body);
}

engine::Object* ShowCountryLockedInfo::LoadInfo() {
  engine::TemplateRef source = ::core::links::RegistryTemplate("CountryLocked");
  if (!source) {
    engine::LogError("locked country: no CountryLocked template");
    return nullptr;
  }
  // Created without a parent; OnClickAction hands the finished body to the pop-up.
  engine::Object* body = engine::Templates::Instantiate(source, nullptr);
  if (body == nullptr) return nullptr;
  auto* locked = body->GetOrAddBehaviour<Views::core::PopUps::CountryLocked>();
  // Must be set before Load, which builds the rows from it.
  locked->ObjChallengeLevel = ObjChallengeLevel;
  locked->Load();
  return body;
}

}  // namespace Views::challenges

namespace Views::core::PopUps {

// Works from its arguments alone, with the level row before the rating row. A level asking for 5
// and 60, against a team at 4.5 and 70, gives one row: required 5, current 4.5. An empty result
// means both requirements are met.
std::vector<CountryLocked::Row> CountryLocked::MissingRows(
    const repositories::challenges::objects::ObjChallengeLevel& level, float teamLevel,
    std::int32_t teamRating) {
  std::vector<Row> rows;
  if (auto row = LevelRow(level, teamLevel)) rows.push_back(*row);
  if (auto row = RatingRow(level, teamRating)) rows.push_back(*row);
  return rows;
}

std::optional<CountryLocked::Row> CountryLocked::LevelRow(
    const repositories::challenges::objects::ObjChallengeLevel& level, float teamLevel) {
  // Reaching the requirement exactly is enough. The team's level may have a fraction and is not
  // rounded: 4.9 against 5 still gives a row.
  if (teamLevel >= static_cast<float>(level.MinUserLevel)) return std::nullopt;
  return Row{"RequiredLevel", "requiredLevel", "currentLevel",
             static_cast<float>(level.MinUserLevel), teamLevel};
}

std::optional<CountryLocked::Row> CountryLocked::RatingRow(
    const repositories::challenges::objects::ObjChallengeLevel& level, std::int32_t teamRating) {
  // Compared as whole numbers and turned into floats only for the row: 60 against 60 gives none,
  // 59 against 60 gives one.
  if (teamRating >= level.MinTeamRating) return std::nullopt;
  return Row{"RequiredRating", "requiredRating", "currentRating",
             static_cast<float>(level.MinTeamRating), static_cast<float>(teamRating)};
}

void CountryLocked::ShowLevel() {
  if (auto row = LevelRow(ObjChallengeLevel, _teamLevel)) AddRow(*row);
}

void CountryLocked::ShowRating() {
  if (auto row = RatingRow(ObjChallengeLevel, _teamRating)) AddRow(*row);
}

// The team is read first because the rows compare against it. The children are then added in
// reading order: description, level, rating. The canvases are updated before Resize, which
// measures rectangles that the new children have only after layout.
void CountryLocked::Load() {
  LoadTeam();
  LoadDescription();
  ShowLevel();
  ShowRating();
  engine::Canvas::ForceUpdateCanvases();
  Resize();
}

void CountryLocked::LoadTeam() {
  try {
    auto& team = repositories::team::TeamRepository::Instance();
    _teamLevel = team.GetTeamLevel();
    _teamRating = team.GetTeamRatingAverage();
  } catch (const std::exception& e) {
    // A failed read does not stop the pop-up: the rows compare against the values the members
    // hold. If only the rating fails, the level has already been taken over.
    engine::LogWarning(std::string("locked country: no team: ") + e.what());
  }
}

void CountryLocked::LoadDescription() {
  engine::TemplateRef source = ::core::links::RegistryTemplate("GeneralDescription");
  // A missing template costs only the sentence; the rows are still added.
  if (!source) return;
  engine::Object* description = engine::Templates::Instantiate(source, &GetObject());
  if (description == nullptr) return;
  if (engine::Label* text = ::core::LabelOf(description))
    text->SetText(::core::links::Translate("countryNotAvailable"));
}

void CountryLocked::AddRow(const Row& row) {
  engine::TemplateRef source = ::core::links::RegistryTemplate("RequiredActualValues");
  if (!source) return;
  engine::Object* o = engine::Templates::Instantiate(source, &GetObject());
  if (o == nullptr) return;
  // Named after the requirement, which tells the two rows apart in the scene though they share a
  // template.
  o->SetName(std::string(row.Name));
  auto* values = o->GetOrAddBehaviour<Views::challenges::ShowPopUpRequiredActualValues>();
  // Labels and values go in before Load, the step that follows once the row's data is complete.
  values->ObjRequiredActualValues.RequiredLabel = std::string(row.RequiredLabel);
  values->ObjRequiredActualValues.CurrentLabel = std::string(row.CurrentLabel);
  values->ObjRequiredActualValues.RequiredValue = row.Required;
  values->ObjRequiredActualValues.CurrentValue = row.Current;
  values->Load();
}

// Fits the body's height to its last child, which is taken to be the lowest. With no children, or
// without a rectangle on either object, the height stays as it was.
void CountryLocked::Resize() {
  engine::Object& body = GetObject();
  if (body.ChildCount() == 0 || !body.transform.rect) return;
  engine::Object* last = body.GetChild(body.ChildCount() - 1);
  if (!last->transform.rect) return;
  const engine::Rect own = engine::RectTransform::Of(body).WorldRect();
  const engine::Rect child = engine::RectTransform::Of(*last).WorldRect();
  // The distance from the body's top edge down to the child's top edge, with y growing upwards.
  // Tops at 500 and 300 give 200; a child 40 high then makes the body 200 + 40 + 15 = 255.
  const float top = own.YMax() - child.YMax();
  engine::RectTransform::Of(body).SetHeight(top + child.h + 15);
}

}  // namespace Views::core::PopUps

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesOnePlayerMap,
                          "Views.challenges.ChallengesOnePlayerMap")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewMap, "Views.challenges.ObjViewMap")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ScrollChallengesOnePlayerMap,
                          "Views.challenges.ScrollChallengesOnePlayerMap")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewCountry, "Views.challenges.ObjViewCountry")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::CountryPrefab, "Views.challenges.CountryPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ShowCountryLockedInfo,
                          "Views.challenges.ShowCountryLockedInfo")
ENGINE_REGISTER_BEHAVIOUR(Views::core::PopUps::CountryLocked, "Views.core.PopUps.CountryLocked")
