/*
 * Fills a player badge with a name, position tag, morale arrow, rest bar and rating stars, each
 * requested by its own flag. Load stores the request and runs the part loaders in turn; they share
 * the view's handles but no results. A loader throws when an element or a needed record is missing
 * and catches that itself, so one failing part is logged and hidden while the others still load. A
 * part whose flag is off is left as it was.
 */
#include "team/views/player_data_prefab.h"

#include <algorithm>
#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/game_repository.h"
#include "market/repositories/players_market_repository.h"
#include "team/repositories/player_filled.h"
#include "team/repositories/player_repository.h"
#include "team/views/label_text.h"
#include "team/views/morale_arrow.h"

namespace Views::team {
namespace {

using repositories::players::objects::ObjPlayer;

// A null object is skipped, so a catch block can hide an element even when its absence was the
// failure.
void Show(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}
// Switches the whole object that carries the component, not the component alone.
template <class T>
void Show(const engine::Handle<T>& h, bool shown) {
  if (T* t = h.Get()) Show(&t->GetObject(), shown);
}
// For an object handle this non-template overload wins over the template, so the object is
// switched directly instead of through GetObject.
void Show(const engine::Handle<engine::Object>& h, bool shown) {
  Show(h.Get(), shown);
}

// Turns an empty handle into an exception naming the element, so a loader can use the reference
// unchecked and its catch block logs what was missing.
template <class T>
T& Require(const engine::Handle<T>& h, const char* element) {
  if (T* t = h.Get()) return *t;
  throw ::core::exceptions::MissingValueException(std::string("player badge has no ") + element);
}

const ObjPlayer& RequirePlayer(const PlayerDataPrefab::Request& request) {
  if (!request.ObjPlayer)
    throw ::core::exceptions::MissingValueException("player badge without a player");
  return *request.ObjPlayer;
}

// The morale and rest loaders turn away a player without conditions before calling this, so a
// throw here means a new caller skipped that check.
const repositories::playersMarket::objects::ObjPlayerConditions& RequireConditions(
    const ObjPlayer& player) {
  if (!player.Condition)
    throw ::core::exceptions::MissingValueException("player without conditions");
  return *player.Condition;
}

void Failed(const char* part, const std::exception& e) {
  // The pointer cast gives null for exceptions from outside the game's own hierarchy; those are
  // logged with what() alone. A failing rest bar logs a line starting "player badge: rest hidden:
  // ".
  const auto* game = dynamic_cast<const ::core::exceptions::ExceptionBase*>(&e);
  const std::string detail =
      game != nullptr && !game->Detail().empty() ? ": " + game->Detail() : "";
  engine::LogWarning(std::string("player badge: ") + part + " hidden: " + e.what() + detail);
}

// The shared bar template has its own size; in the badge it fills its place.
void FitToParent(engine::Object& o) {
  engine::RectTransform rt = engine::RectTransform::Of(o);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetOffsetMin({0, 0});
  rt.SetOffsetMax({0, 0});
}

// An object without an image keeps its look, and nothing is reported.
void Paint(engine::Object& o, configs::Rgba8 color) {
  if (auto* image = o.GetBehaviour<engine::Image>())
    image->color = ::core::utilities::ColorHelper::ToColor(color);
}

}  // namespace

void PlayersPositionColor::SelectColorByPlayerPositions(
    const repositories::players::objects::ObjPlayerPositions& positions) {
  Paint(GetObject(),
        repositories::gameOrder::GameRepository::Instance().GetPositionPositionBgColor(
            std::span<const int>(positions.Positions.data(), positions.Positions.size())));
}

void PlayersPositionColor::SelectColorByPositionNumber(int position) {
  Paint(GetObject(),
        repositories::gameOrder::GameRepository::Instance().GetPositionPositionBgColor(position));
}

// The tag may be null, and the label is written either way. Its text comes from the
// characteristics, not from the position list that decides the tag's colour and visibility.
void ShowPositionTag(PlayersPositionColor* tag, const engine::Handle<engine::Label>& text,
                     const repositories::players::objects::ObjPlayer& player) {
  const bool any = player.PlayerPositions && !player.PlayerPositions->Positions.empty();
  if (tag != nullptr) {
    tag->GetObject().SetActive(any);
    if (any) tag->SelectColorByPlayerPositions(*player.PlayerPositions);
  }
  WriteLabel(text, player.PlayerCharacteristics.Positions);
}

void PlayerDataPrefab::Load(const Request& request) {
  _objInstantiatePlayerData = request;
  if (request.ShowName) LoadName(request);
  if (request.ShowPosition) LoadPosition(request);
  if (request.ShowMorale) LoadMorale(request);
  if (request.ShowRest) LoadRest(request);
  if (request.ShowStars) LoadStars(request);
  if (Views::team::ObjViewPlayerDataPrefab* view = ObjViewPlayerDataPrefab.Get()) {
    // Runs on the flags, not on the outcome: with only ShowRest set the container is shown, even
    // if the rest bar inside ended up hidden.
    Show(view->Conditions, request.ShowMorale || request.ShowRest);
  }
}

void PlayerDataPrefab::LoadName(const Request& request) {
  Views::team::ObjViewPlayerDataPrefab* view = ObjViewPlayerDataPrefab.Get();
  if (view == nullptr) return;
  try {
    engine::Label& name = Require(view->PlayerName, "PlayerName");
    // Without a player this throws before the text changes, and the catch block hides the label,
    // so a reused badge does not keep the previous name on view.
    name.SetText(repositories::team::PlayerRepository::GetShortStringToDisplay(
        RequirePlayer(request).PlayerCharacteristics.Name));
    Show(&name.GetObject(), true);
  } catch (const std::exception& e) {
    Failed("name", e);
    Show(view->PlayerName, false);
  }
}

void PlayerDataPrefab::LoadPosition(const Request& request) {
  Views::team::ObjViewPlayerDataPrefab* view = ObjViewPlayerDataPrefab.Get();
  if (view == nullptr) return;
  try {
    const ObjPlayer& player = RequirePlayer(request);
    // A player the server gives no position has no tag to show: nothing went wrong.
    if (!player.PlayerPositions || player.PlayerPositions->Positions.empty()) {
      Show(view->PositionsText, false);
      Show(view->PlayersPositionColor, false);
      return;
    }
    // Both elements are resolved before either is changed. If one is missing, the catch block
    // hides the other too, so text and colour never appear apart.
    engine::Label& text = Require(view->PositionsText, "PositionsText");
    Views::team::PlayersPositionColor& color =
        Require(view->PlayersPositionColor, "PlayersPositionColor");
    text.SetText(repositories::players::PlayerFilled::PlayerPosition(*player.PlayerPositions));
    color.SelectColorByPlayerPositions(*player.PlayerPositions);
    Show(&text.GetObject(), true);
    Show(&color.GetObject(), true);
  } catch (const std::exception& e) {
    Failed("position", e);
    Show(view->PositionsText, false);
    Show(view->PlayersPositionColor, false);
  }
}

void PlayerDataPrefab::LoadMorale(const Request& request) {
  Views::team::ObjViewPlayerDataPrefab* view = ObjViewPlayerDataPrefab.Get();
  if (view == nullptr) return;
  try {
    // A player without conditions is hidden quietly, whereas a request without a player passes
    // this test and fails in RequirePlayer, which logs it.
    if (request.ObjPlayer && !request.ObjPlayer->Condition) {
      Show(view->MoraleArrow, false);  // no condition known, none to show
      return;
    }
    engine::Image& arrow = Require(view->MoraleArrow, "MoraleArrow");
    // Empty handles go in as null entries, so each arrow keeps its index from the view's list.
    std::vector<engine::Image*> arrows;
    for (const auto& a : view->Arrows) arrows.push_back(a.Get());
    const engine::Image* chosen =
        MoraleArrow::SetArrow(RequireConditions(RequirePlayer(request)).Morales, arrows);
    // The view's arrows serve as patterns: the chosen one's sprite and colour are copied onto the
    // single arrow the badge shows.
    arrow.SetSprite(*chosen->sprite);
    arrow.color = chosen->color;
    Show(&arrow.GetObject(), true);
  } catch (const std::exception& e) {
    Failed("morale", e);
    Show(view->MoraleArrow, false);
  }
}

void PlayerDataPrefab::LoadRest(const Request& request) {
  Views::team::ObjViewPlayerDataPrefab* view = ObjViewPlayerDataPrefab.Get();
  if (view == nullptr) return;
  try {
    if (request.ObjPlayer && !request.ObjPlayer->Condition) {
      Show(view->RestBar, false);  // no condition known, none to show
      return;
    }
    ::Views::ProgressBarV2& bar = Require(view->RestBar, "RestBar");
    // Caps the value at the bar's maximum of 100: 130 becomes 100, 64 stays 64.
    const int rest = std::min(RequireConditions(RequirePlayer(request)).Rests.Quantity, 100);
    bar.LoadWithGradient(rest, configs::Colors::ProgressBarsColors::ConditionBarColors, 100, true);
    if (::Views::ProgressBar* inner = bar.Inner()) FitToParent(inner->Bar());
    // Both branches set the percent text explicitly, so a reused bar does not keep the visibility
    // of an earlier request.
    if (request.ShowRestText) {
      if (::Views::ProgressBar* inner = bar.Inner())
        Show(inner->Bar().FindDeepChild("PercentText"), true);
    } else {
      bar.HidePercent();
    }
    Show(&bar.GetObject(), true);
  } catch (const std::exception& e) {
    Failed("rest", e);
    Show(view->RestBar, false);
  }
}

void PlayerDataPrefab::LoadStars(const Request& request) {
  Views::team::ObjViewPlayerDataPrefab* view = ObjViewPlayerDataPrefab.Get();
  if (view == nullptr) return;
  try {
    using repositories::team::PlayerRepository;
    ::Views::ProgressStars2& stars = Require(view->ProgressStars2, "ProgressStars2");
    const ObjPlayer& player = RequirePlayer(request);
    // A negative position means no slot, and the short circuit keeps it from reaching the
    // repository. Position -1 therefore gets the general rating, while a slot in the line-up gets
    // the rating for that very position.
    const bool inLineUp =
        request.Position >= 0 &&
        repositories::gameOrder::GameOrderRepository::Instance().IsInLineUp(request.Position);
    const int rating =
        inLineUp ? PlayerRepository::GetPlayerRatingForThisPosition(player, request.Position)
                 : PlayerRepository::GetPlayerGeneralRating(player);
    const auto config = repositories::playersMarket::PlayersMarketRepository::GetMarketConfig();
    // A scale without a star value has no stars to show.
    if (config.StarValue <= 0)
      throw ::core::exceptions::MissingValueException("market configuration without a star value");
    ::Views::ObjProgressStars2 settings;
    settings.StarWidth = 15;
    settings.IncompleteStarSpace = 10;
    // Bounds and star value come from the same configuration object, so the rating is measured on
    // one consistent scale.
    settings.BoundMin = config.MinRating;
    settings.BoundMax = config.MaxRating;
    settings.StarValue = config.StarValue;
    settings.AlignLeft = true;
    settings.DisplayIncompleteStar = true;
    settings.ValueToFill = rating;
    stars.Load(settings);
    Show(&stars.GetObject(), true);
  } catch (const std::exception& e) {
    // Hidden, so that a reused badge never shows the previous player's stars.
    Failed("stars", e);
    Show(view->ProgressStars2, false);
  }
}

}  // namespace Views::team

// The registered name is a separate string, not derived from the type, so renaming a class does
// not change it.
ENGINE_REGISTER_BEHAVIOUR(Views::team::PlayersPositionColor, "Views.team.PlayersPositionColor")
ENGINE_REGISTER_BEHAVIOUR(Views::team::ObjViewPlayerDataPrefab,
                          "Views.team.ObjViewPlayerDataPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::PlayerDataPrefab, "Views.team.PlayerDataPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::team::ObjViewPlayer, "Views.team.ObjViewPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::team::Player, "Views.team.Player")
