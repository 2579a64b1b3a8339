#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "market/objects/obj_store.h"
#include "ui_kit/pop_up_launcher.h"

namespace Views::shop {
class OfferPrefabBase;
}

namespace Views::home {

// The offer pop-ups of the start-up queue, once per run of the app: one stacked pop-up per
// offer, each with its own owner; the launcher ends when the last of them closes.
class ShowOffersPopUp : public ::core::PopUpLauncherBase {
 public:
  static constexpr std::string_view FullName = "Views.home.ShowOffersPopUp";
  static inline bool _popUpShownThisSeason = false;

  void Load() override;
  void LoadFromServer();
  void CreateShopOffers(const std::vector<repositories::shop::ObjOffer>& offers);
  Views::shop::OfferPrefabBase* GetPrefab(const repositories::shop::ObjOffer& offer);

 private:
  std::string _title;
};

}  // namespace Views::home
