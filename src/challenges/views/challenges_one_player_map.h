#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "challenges/objects/obj_challenge_levels.h"
#include "challenges/redirects/challenges_redirects.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The one-player campaign: the map of countries and the locked-country pop-up.
namespace core {
class ShowPopUp;
}  // namespace core

namespace Views::challenges {

// The campaign's button sprites (configs::Images::Challenges), by name in a holder's sprite list.
struct OnePlayerSprites {
  // The first reference ("sheet#name") of that name; empty for none.
  static std::string ByName(const std::vector<std::string>& sprites, std::string_view name);
};

class ScrollChallengesOnePlayerMap;

class ObjViewMap : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> AvailableChallengesNumber;
  engine::Handle<Views::challenges::ScrollChallengesOnePlayerMap> ScrollChallengesOnePlayerMap;
  engine::Handle<engine::Object> InfoContainer;
  ENGINE_FIELDS(AvailableChallengesNumber, ScrollChallengesOnePlayerMap, InfoContainer)
};

class ChallengesOnePlayerMap : public ::core::AlwaysReloadingView {
 public:
  engine::Handle<Views::challenges::ObjViewMap> ObjViewMap;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewMap)

  void FillAvailableChallenges();
  void SetInfoButton();

 protected:
  void OnEnableView() override;
};

class ScrollChallengesOnePlayerMap : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::ScrollView> ScrollView;
  engine::Handle<engine::Object> Content;
  engine::TemplateRef PrefabLeftCountry;
  engine::TemplateRef PrefabRightCountry;
  ENGINE_FIELDS(ScrollView, Content, PrefabLeftCountry, PrefabRightCountry)

  void UpdateItems();
  void OnReceivedNewModels(
      const std::vector<repositories::challenges::objects::ObjChallengeLevel>& levels);
  void FillCountryPrefab(const engine::TemplateRef& source,
                         const repositories::challenges::objects::ObjChallengeLevel& level, int i);

 protected:
  void OnEnable() override { UpdateItems(); }

 private:
  engine::Routine FetchItemModelsFromServer();
};

class ObjViewCountry : public ::core::ObjViewBase {
 public:
  std::vector<std::string> AvailableImages;
  engine::Handle<engine::Image> ButtonImage;
  engine::Handle<engine::Image> BarConnector;
  engine::Handle<engine::Object> GreenCheck;
  engine::Handle<redirects::challenges::GoChallengesOnePlayerCountry> GoCountry;
  engine::Handle<engine::Label> CircleNumber, CountryName, MatchesValue, LevelValue, RatingValue;
  ENGINE_FIELDS(AvailableImages, ButtonImage, BarConnector, GreenCheck, GoCountry, CircleNumber,
                CountryName, MatchesValue, LevelValue, RatingValue)
};

// One country card of the map.
class CountryPrefab : public ::core::PrefabBase {
 public:
  using ObjChallengeLevel = repositories::challenges::objects::ObjChallengeLevel;
  engine::Handle<Views::challenges::ObjViewCountry> ObjViewCountry;
  ENGINE_FIELDS(ObjViewCountry)

  void FillCountryPrefab(const ObjChallengeLevel& level, int i);
  void SetCountryAccess();
  void SetCountryStatus(const ObjChallengeLevel& level);

 protected:
  void OnEnable() override;

 private:
  // The way in is gated by the warm-ups, then by the lives; raises when one closes it.
  void CheckWarmUps();
  void CheckLives();
  void SetLockedAccess(const ObjChallengeLevel& level);
  void SetLockedColor(const ObjChallengeLevel& level);
  void SetUnlockedNotCompletedActions(const ObjChallengeLevel& level);
  void SetLevelCompletedActions(const ObjChallengeLevel& level);
  std::optional<ObjChallengeLevel> _objChallengeLevel;
};

// A locked country's button: the pop-up comparing its requirements with the club.
class ShowCountryLockedInfo : public ::core::ActionBase {
 public:
  repositories::challenges::objects::ObjChallengeLevel ObjChallengeLevel;

  engine::Object* LoadInfo();
  // The pop-up behaviour on the button, titled "upgradeYourTeam".
  ::core::ShowPopUp* InstantiatePopUp();

 protected:
  void OnClickAction() override;
};

}  // namespace Views::challenges
