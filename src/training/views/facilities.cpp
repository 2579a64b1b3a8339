/*
 * Redraws the facility tiles from server data each time the view is enabled, and again when a
 * countdown's end leads to a new request. Control runs from RefreshStatus through the server's
 * answer to LoadAll, which draws one tile after another through LoadFacility and its helpers.
 * LoadAll stores the sports centre's status and availability first, because each tile's background
 * is judged against them. During that pass _armed gathers the running countdowns for _refetch,
 * which is told of each request, each drawn answer and each countdown that ends.
 */
#include "training/views/facilities.h"

#include <string>

#include "app_core/configs/images.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "server/loaders/server_data_repository.h"
#include "training/configs/facilities.h"
#include "training/repositories/facilities_repository.h"
#include "training/server/loaders.h"
#include "training/views/facility_pop_ups.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/remaining_time.h"
#include "ui_kit/ui_links.h"

namespace Views::Facilities {
namespace {

using repositories::facilities::FacilitiesRepository;
using repositories::facilities::UserFacilitiesRepository;

std::string SpriteRef(std::string_view sheet, std::string_view name) {
  return std::string(sheet) + "#" + std::string(name);
}

}  // namespace

std::string_view Facilities::TileBackground(const ObjFacilityStatus& s, bool sAvailable,
                                            const ObjFacilityStatus& c, bool cAvailable) {
  using Backgrounds = configs::Images::Facilities;
  // The sports centre first: while it can grow, every other facility waits for it.
  if (cAvailable)
    return s.LevelCode == FacilitiesRepository::SportsCenter ? Backgrounds::OrangeBackgroundIcon
                                                             : Backgrounds::GrayBackgroundIcon;
  if (sAvailable) return Backgrounds::OrangeBackgroundIcon;
  // Reached only when neither facility can be upgraded. With the centre at level 3, a tile at
  // level 3 is green and one at level 2 is grey; the centre itself, compared with its own level,
  // is green.
  return s.Level >= c.Level ? Backgrounds::GreenBackgroundIcon : Backgrounds::GrayBackgroundIcon;
}

std::string Facilities::LevelText(std::int32_t level) {
  return ::core::links::Translate("level", true) + " " + std::to_string(level);
}

ObjFacitlity Facilities::TileFigures(const ObjFacilityStatus& status, std::string_view icon) {
  ObjFacitlity figures;
  figures.Icon = std::string(icon);
  figures.Level = status.Level;
  figures.RemainingTime = status.RemainingTime;
  figures.TimeNeededToUpgrade = status.TimeToUpgrade;
  return figures;
}

// The cast gives null both when there is no current view and when it is of another type, so
// callers must check the result.
Facilities* Facilities::Current() {
  return dynamic_cast<Facilities*>(::core::links::CurrentView());
}

void Facilities::OnCreate() {
  ViewBase::OnCreate();
  _objViewFacilities = GetObject().GetBehaviour<ObjViewFacilities>();
}

void Facilities::OnEnableView() {
  // The footer's selection bar comes with the screen's template (its facilities button).
  RefreshStatus();
}

void Facilities::RefreshStatus() {
  auto status = repositories::ServerConexion::ServerDataRepository::Make<
      repositories::ServerConexion::ServerDataFacilitiesRefreshStatus>();
  // The callback is set before the request goes out, so the answer cannot arrive without it.
  status->SetActionOnOk(this, [this] { LoadAll(); });
  // Noted before the request starts, so that Answered in LoadAll follows it even if the answer
  // comes at once.
  _refetch.Sent();
  status->GetFromServer(false);
}

void Facilities::LoadAll() {
  ObjViewFacilities* view = _objViewFacilities.Get();
  if (view == nullptr) {
    engine::LogError("facilities: the screen has no ObjViewFacilities");
    return;
  }
  auto& facilities = UserFacilitiesRepository::Instance();
  // These two members must be set before the first tile is loaded: SetUpdateColor reads them, and
  // would otherwise colour the tiles by the previous load.
  _sportsCenter = facilities.GetFacilityStatus(FacilitiesRepository::SportsCenter);
  _sportsCenterAvailable = facilities.IsAvailableToUpgrade(_sportsCenter);
  // Without this, countdowns of earlier loads would be reported again below.
  _armed.clear();
  LoadFacility(view->SportsCenter.Get(), FacilitiesRepository::SportsCenter);
  LoadFacility(view->TrainingOffice.Get(), FacilitiesRepository::Coach);
  LoadFacility(view->Bank.Get(), FacilitiesRepository::Bank);
  LoadFacility(view->Marketing.Get(), FacilitiesRepository::Marketing);
  LoadFacility(view->PlayerAgency.Get(), FacilitiesRepository::PlayersMarket);
  // Comes after the last tile, when the list is complete. If only the coach has 120 seconds left
  // and the players' market 45, it holds 120, 45.
  _refetch.Answered(_armed);
}

void Facilities::LoadFacility(ObjViewSectionManager* tile, std::string_view code) {
  // A missing tile is logged and skipped; the other tiles still load.
  if (tile == nullptr) {
    engine::LogError("facilities: no tile for \"" + std::string(code) + "\"");
    return;
  }
  tile->GetObject().SetActive(true);
  LoadFacilityBlock(*tile, code,
                    ::core::utilities::VarHelper::FindTextValue(code, configs::Facilities::Icons));
}

void Facilities::LoadFacilityBlock(ObjViewSectionManager& tile, std::string_view code,
                                   std::string_view icon) {
  auto& facilities = UserFacilitiesRepository::Instance();
  // Read once per tile, so its figures, pop-up and colour all come from the same status.
  const ObjFacilityStatus status = facilities.GetFacilityStatus(code);
  const bool available = facilities.IsAvailableToUpgrade(status);
  SetFacility(tile, TileFigures(status, icon));
  AddShowPopUpAction(tile, status, available);
  SetUpdateColor(tile, status, available);
}

void Facilities::SetFacility(ObjViewSectionManager& tile, const ObjFacitlity& figures) {
  if (engine::Image* icon = tile.SectionIcon.Get())
    icon->SetSprite(SpriteRef(configs::Facilities::IconsSheet, figures.Icon));
  if (engine::Label* level = tile.LevelValue.Get()) level->SetText(LevelText(figures.Level));
  SetProgressBar(tile.ProgressBar.Get(), figures);
  SetRemainingTime(tile, figures);
}

void Facilities::AddShowPopUpAction(ObjViewSectionManager& tile, const ObjFacilityStatus& status,
                                    bool available) {
  // An opener already on the tile is reused, so a reload overwrites its data instead of adding a
  // second one.
  auto* opener = tile.GetObject().GetOrAddBehaviour<ShowPopUpFacilitiesPrincipal>();
  opener->ObjViewSectionManager = &tile;
  opener->ObjFacitlityStatus = status;
  opener->IsAvailableToUpgrade = available;
}

// The bar shows elapsed time: 3600 seconds needed with 900 remaining loads 2700 of 3600. With
// nothing remaining it is hidden and its values are left alone.
void Facilities::SetProgressBar(::Views::ProgressBar* bar, const ObjFacitlity& figures) {
  if (bar == nullptr) return;
  const bool running = figures.RemainingTime > 0;
  bar->Bar().SetActive(running);
  if (running)
    bar->Load(figures.TimeNeededToUpgrade - figures.RemainingTime, figures.TimeNeededToUpgrade,
              true);
}

void Facilities::SetRemainingTime(ObjViewSectionManager& tile, const ObjFacitlity& figures) {
  engine::Object* holder = tile.RemainingTime.Get();
  if (holder == nullptr) return;
  holder->SetActive(figures.RemainingTime > 0);
  // A hidden countdown does not tick: only a running upgrade's can end.
  if (figures.RemainingTime > 0) _armed.push_back(figures.RemainingTime);
  auto* countdown = holder->GetOrAddBehaviour<Views::core::RemainingTimeMinified>();
  engine::Label* text = ::core::LabelOf(holder);
  countdown->TimeContainer = text;
  // Set even at zero, so that a reused countdown does not keep the seconds of an earlier load.
  countdown->SetRemainingTime(figures.RemainingTime);
  // Shown at once; the countdown rewrites it at each tick.
  if (text != nullptr && figures.RemainingTime > 0)
    text->SetText(::core::utilities::DateHelper::SecsToHumanText(figures.RemainingTime));
  countdown->SetActionOnUpdate(&Facilities::UpdateTimeProgressBar);
  // The callback holds a handle instead of a bare pointer, so a countdown that ends after the
  // screen is gone does nothing.
  engine::Handle<Facilities> self(this);
  countdown->SetActionOnFinished([self](engine::Object* finished) {
    if (Facilities* screen = self.Get()) screen->TimerEndAction(finished);
  });
  countdown->EnableActionOnFinish();
}

void Facilities::UpdateTimeProgressBar(engine::Object* countdown, std::int32_t secondsLeft) {
  // The tile is found from the countdown alone, so the countdown's object must stay a direct child
  // of the tile, and the first progress bar below the tile must be the upgrade's.
  engine::Object* tile = countdown != nullptr ? countdown->Parent() : nullptr;
  if (tile == nullptr) return;
  auto bars = tile->GetBehavioursInChildren<::Views::ProgressBar>();
  if (bars.empty()) return;
  ::Views::ProgressBar* bar = bars.front();
  // The total is taken from the bar, since the callback receives only the seconds left: with a
  // maximum of 3600 and 899 left, it loads 2701.
  bar->Load(bar->MaxWidth - secondsLeft, bar->MaxWidth, true);
}

// Which countdown ended does not matter, because a refresh redraws all the tiles. The request is
// left to _refetch, which receives it as a callback.
void Facilities::TimerEndAction(engine::Object*) {
  _refetch.Ended(*this, [this] { RefreshStatus(); });
}

void Facilities::SetUpdateColor(ObjViewSectionManager& tile, const ObjFacilityStatus& status,
                                bool available) {
  engine::Image* background = tile.LevelImageBackground.Get();
  if (background == nullptr) return;
  background->SetSprite(
      std::string(configs::Images::Facilities::Path) +
      std::string(TileBackground(status, available, _sportsCenter, _sportsCenterAvailable)));
}

}  // namespace Views::Facilities

ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewSectionManager,
                          "Views.Facilities.ObjViewSectionManager")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::ObjViewFacilities,
                          "Views.Facilities.ObjViewFacilities")
ENGINE_REGISTER_BEHAVIOUR(Views::Facilities::Facilities, "Views.Facilities.Facilities")
