/*
 * Declares the one-player country screen and the city entries inside it. The ObjView classes hold
 * the scene references, and the screen and city classes read them to fill and gate what is shown.
 * The country arrives through a static code set before the screen is enabled; a city receives its
 * match order first and its team after it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "challenges/actions/challenge_buttons.h"
#include "challenges/objects/obj_challenge_levels.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

namespace Views::challenges {

class ObjViewChallengesOnePlayerCountry : public ::core::ObjViewBase {
 public:
  // Sprite references searched by the name after their last '#'.
  std::vector<std::string> AvailableCountries;
  engine::Handle<engine::Label> LevelText, CountryName, CountryDescription;
  engine::Handle<engine::Image> CountryImage;
  engine::Handle<engine::Object> CitiesContainer;
  // The template's object needs a CityPrefab behaviour at its root; without one the city is
  // created but stays unfilled.
  engine::TemplateRef CityPrefab;
  ENGINE_FIELDS(AvailableCountries, LevelText, CountryName, CountryDescription, CountryImage,
                CitiesContainer, CityPrefab)
};

// One country of the one-player campaign; its opener sets the country first.
class ChallengesOnePlayerCountry : public ::core::AlwaysReloadingView {
 public:
  // One value for all instances, read when the view is enabled; a later change shows only at the
  // next enabling.
  static inline std::string LevelCode;

  engine::Handle<Views::challenges::ObjViewChallengesOnePlayerCountry>
      ObjViewChallengesOnePlayerCountry;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewChallengesOnePlayerCountry)

  // The country table: code to picture name, first match wins; empty for none.
  static std::string_view CountrySprite(std::string_view countryCode);

  void FillViewData();
  void FillCities(const repositories::challenges::objects::ObjChallengeLevel& level);

 protected:
  void OnEnableView() override;
};

class ObjViewCity : public ::core::PrefabBase {
 public:
  engine::Handle<Actions::challenge::GetConfigChallengeOnePlayer> GetConfigChallengeOnePlayer;
  // Has to offer the grey, orange and green buttons; a missing one gives an empty sprite.
  std::vector<std::string> AvailableButtons;
  engine::Handle<engine::Image> CityButton;
  engine::Handle<engine::Label> CityName, ChallengeNumber;
  std::int32_t TeamId = 0;
  ENGINE_FIELDS(GetConfigChallengeOnePlayer, AvailableButtons, CityButton, CityName,
                ChallengeNumber, TeamId)
};

// One city: a rival team of the country.
class CityPrefab : public ::core::PrefabBase {
 public:
  using ObjLevelChallengesTeam = repositories::challenges::objects::ObjLevelChallengesTeam;
  engine::Handle<Views::challenges::ObjViewCity> ObjViewCity;
  ENGINE_FIELDS(ObjViewCity)

  void SetMatchOrder(int order) { _matchOrder = order; }
  void FillCityPrefab(const ObjLevelChallengesTeam& city);
  // Call this rather than the two checks below: it tests the handles they dereference and catches
  // what they throw.
  void SetCountryAccess();
  void CheckWarmUps();
  void CheckLives();

 protected:
  void OnEnable() override { SetCountryAccess(); }

 private:
  void SetCityStatus(const ObjLevelChallengesTeam& city);
  void SetCityAction(const ObjLevelChallengesTeam& city);
  int _matchOrder = 0;
  // False until the city is filled, so an enabling before that does not disable the action.
  bool _locked = false;
};

}  // namespace Views::challenges
