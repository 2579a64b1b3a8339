/*
 * Fills the screen of one country in the one-player campaign and the entries of its rival teams.
 * Each time the view is enabled, the old cities are removed, the level is looked up by the static
 * LevelCode, and one city is instantiated per team. A city is given its order, then its team data,
 * which decide its button and its action. Separately, enabling a city gates its button on warm-ups
 * and lives. Both paths share the _locked flag, so a locked city stays disabled when the gating
 * runs again.
 */
#include "challenges/views/challenges_one_player_country.h"

#include <exception>
#include <string>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "challenges/repositories/challenge_repository.h"
#include "challenges/views/challenges_lives.h"
#include "challenges/views/challenges_one_player_map.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

namespace {

// A label left unset in the view is skipped, so the rest of the screen still fills.
void Write(const engine::Handle<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

std::string_view ChallengesOnePlayerCountry::CountrySprite(std::string_view countryCode) {
  return configs::Images::Challenges::CountryImage(countryCode);
}

void ChallengesOnePlayerCountry::OnEnableView() {
  if (!ObjViewChallengesOnePlayerCountry) return;
  // Without this the new cities would be added after those of the previous opening. The forward
  // index counts on Destroy leaving the child list as it is for now; if children left at once,
  // index 1 would already be the former third child.
  if (engine::Object* cities = ObjViewChallengesOnePlayerCountry->CitiesContainer.Get())
    for (int i = 0; i < cities->ChildCount(); ++i) engine::Destroy(cities->GetChild(i));
  FillViewData();
}

void ChallengesOnePlayerCountry::FillViewData() {
  repositories::challenges::objects::ObjChallengeLevel level;
  try {
    level =
        repositories::challenges::ChallengeOnePlayerRepository::Instance().GetChallengeLevelByCode(
            LevelCode);
  } catch (const std::exception& e) {
    // By now the old cities are already marked for removal, so an unknown code leaves the earlier
    // texts and picture with no cities under them.
    engine::LogError("one-player country: no level " + LevelCode + ": " + e.what());
    return;
  }
  // Not tested here: OnEnableView has already returned if the view handle is empty.
  auto& view = *ObjViewChallengesOnePlayerCountry;
  if (view.CountryImage) {
    // A country without a picture name and a name missing from AvailableCountries both end as an
    // empty sprite reference.
    const std::string_view sprite = CountrySprite(level.CountryCode);
    view.CountryImage->SetSprite(
        sprite.empty() ? std::string() : OnePlayerSprites::ByName(view.AvailableCountries, sprite));
  }
  Write(view.LevelText, ::core::links::Translate("level") + " " + std::to_string(level.Level));
  Write(view.CountryName, ::core::links::Translate(level.CountryCode));
  // The description's translation key is the country code with "Description" appended, so a new
  // country needs both keys.
  Write(view.CountryDescription, ::core::links::Translate(level.CountryCode + "Description"));
  FillCities(level);
}

void ChallengesOnePlayerCountry::FillCities(
    const repositories::challenges::objects::ObjChallengeLevel& level) {
  auto& view = *ObjViewChallengesOnePlayerCountry;
  if (!view.CityPrefab || !view.CitiesContainer) return;
  const auto& teams = level.Challenges.TeamsToChallenge;
  // The order is the team's index, counted from 0. A city that fails to instantiate is skipped
  // without shifting the others: if index 1 fails, the next team still gets 2.
  for (int p = 0; p < static_cast<int>(teams.size()); ++p) {
    engine::Object* city =
        engine::Templates::Instantiate(view.CityPrefab, view.CitiesContainer.Get());
    if (city == nullptr) continue;
    if (auto* prefab = city->GetBehaviour<CityPrefab>()) {
      // Must precede the filling, which writes the order into the label and hands it to the
      // action; the other way round both would get the initial 0.
      prefab->SetMatchOrder(p);
      prefab->FillCityPrefab(teams[p]);
    }
  }
}

void CityPrefab::FillCityPrefab(const ObjLevelChallengesTeam& city) {
  if (!ObjViewCity) return;
  auto& view = *ObjViewCity;
  Write(view.CityName, city.TeamName);
  Write(view.ChallengeNumber, std::to_string(_matchOrder));
  view.TeamId = city.TeamId;
  SetCityStatus(city);
}

void CityPrefab::SetCityStatus(const ObjLevelChallengesTeam& city) {
  auto& view = *ObjViewCity;
  // Kept for SetCountryAccess, which runs again whenever the city is enabled. The lock also wins
  // over IsWon: a city that is both shows the grey button.
  _locked = !city.IsUnlocked;
  if (_locked) {
    if (view.CityButton)
      view.CityButton->SetSprite(
          OnePlayerSprites::ByName(view.AvailableButtons, configs::Images::Challenges::GreyButton));
    // A locked city asks for nothing: its action would name no team.
    if (view.GetConfigChallengeOnePlayer) view.GetConfigChallengeOnePlayer->SetEnabled(false);
    return;
  }
  if (view.CityButton)
    view.CityButton->SetSprite(OnePlayerSprites::ByName(
        view.AvailableButtons, city.IsWon ? configs::Images::Challenges::GreenButton
                                          : configs::Images::Challenges::OrangeButton));
  // Only an open city not yet won gets the white number; a won one keeps the colour its label had.
  if (!city.IsWon && view.ChallengeNumber)
    view.ChallengeNumber->color = ::core::utilities::ColorHelper::ToColor(configs::Colors::White);
  SetCityAction(city);
}

void CityPrefab::SetCityAction(const ObjLevelChallengesTeam& city) {
  if (auto* action = ObjViewCity->GetConfigChallengeOnePlayer.Get()) {
    action->SetTeamId(city.TeamId);
    action->SetMatchOrder(_matchOrder);
  }
}

// Can run before the city is filled, while _locked is still false; SetCityStatus then disables a
// locked city itself.
void CityPrefab::SetCountryAccess() {
  if (!ObjViewCity || !ObjViewCity->GetConfigChallengeOnePlayer) return;
  auto& action = *ObjViewCity->GetConfigChallengeOnePlayer;
  action.EnableLoading = true;
  try {
    CheckWarmUps();
    CheckLives();
  } catch (const ::core::exceptions::NoButtonAccessException&) {
  }
  // Comes last, so the lock holds whatever state the two checks left the action in.
  if (_locked) action.SetEnabled(false);
}

// Each raises when it closes the way: a missing warm-up is offered before the lives.
void CityPrefab::CheckWarmUps() {
  ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyWarmUps>(
      *ObjViewCity->GetConfigChallengeOnePlayer, ChallengesHelper::WarmupsOk(), true);
}

// Reached from SetCountryAccess only when the warm-ups check did not throw.
void CityPrefab::CheckLives() {
  ::core::UiHelper::ConfigButtonAccess<Actions::challenge::OpenPopUpBuyLives>(
      *ObjViewCity->GetConfigChallengeOnePlayer, ChallengesHelper::LivesOk(), true);
}

}  // namespace Views::challenges

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ChallengesOnePlayerCountry,
                          "Views.challenges.ChallengesOnePlayerCountry")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewChallengesOnePlayerCountry,
                          "Views.challenges.ObjViewChallengesOnePlayerCountry")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ObjViewCity, "Views.challenges.ObjViewCity")
ENGINE_REGISTER_BEHAVIOUR(Views::challenges::CityPrefab, "Views.challenges.CityPrefab")
