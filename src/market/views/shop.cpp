/*
 * Fills two shop screens: a grid of four navigation tiles, and a list of rows that each offer a
 * free item for a rewarded video. Shop empties its grid whenever it is enabled and builds the
 * tiles one by one: a static function gives the text keys and picture name, SetSection makes and
 * fills the tile, and Navigate attaches the redirect. ScrollVideo reads two flags from the video
 * repository, sets the rows from them, and is run again by the reward action's callback. Tile and
 * row data hold translation keys, which become text only when they are written to a label.
 */
#include "market/views/shop.h"

#include <exception>
#include <string_view>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/video_reward_repository.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::shop {
namespace {

using ::configs::Colors;
using Sprites = ::configs::Images::Sprites;

// Skips a null label, so callers can pass the result of Handle::Get() unchecked.
void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

ObjShopItemPrefab Tile(const char* title, const char* description, const char* image) {
  ObjShopItemPrefab item;
  item.Title = title;
  item.ItemDescription = description;
  item.ImgName = image;
  return item;
}

// Adds the tile's navigation button unless it has one.
template <class Go>
void Navigate(engine::Object* tile) {
  // The null test lets the Show methods pass on SetSection's result directly, even when no tile
  // could be made.
  if (tile != nullptr && tile->GetBehaviour<Go>() == nullptr) tile->AddBehaviour<Go>();
}

}  // namespace

ObjShopItemPrefab Shop::Intensifiers() {
  return Tile("intensifiers", "intensifiersDescription", "ImgIntensifiers");
}
ObjShopItemPrefab Shop::Moral() {
  return Tile("morale", "moraleDescription", "ImgMoral");
}
ObjShopItemPrefab Shop::Rest() {
  return Tile("rests", "restDescription", "ImgDescansos");
}
ObjShopItemPrefab Shop::Treatments() {
  return Tile("treatments", "treatmentsDescription", "ImgTratamientos");
}

void Shop::OnCreate() {
  MenuTabPrimary = configs::Menu::ShopPrimary();
  // The shop's screens share one menu and differ in the selected entry: 2 here, 3 in ShopVideos.
  MenuPrimarySelected = 2;
}

void Shop::OnEnableView() {
  if (Views::shop::ObjViewScrollShop* view = ObjViewScrollShop.Get()) {
    if (engine::Object* grid = view->Grid.Get()) {
      // Counts down so that the indices still to visit stay valid even if a destroyed child leaves
      // the list at once.
      for (int i = grid->ChildCount() - 1; i >= 0; --i) {
        engine::Object* old = grid->GetChild(i);
        // Hidden before it is destroyed, so an old tile cannot show beside the new ones should it
        // outlive this call.
        old->SetActive(false);
        engine::Destroy(old);
      }
    }
  }
  // The order of these calls is the order in which the tiles are created under the grid.
  ShowIntensifiers();
  ShowMoral();
  ShowRest();
  ShowTreatments();
}

void Shop::ShowIntensifiers() {
  Navigate<redirects::intensifiers::GoIntensifiers>(SetSection(Intensifiers()));
}
void Shop::ShowMoral() {
  Navigate<redirects::shop::GoShopMoral>(SetSection(Moral()));
}
void Shop::ShowRest() {
  Navigate<redirects::shop::GoShopRests>(SetSection(Rest()));
}
void Shop::ShowTreatments() {
  Navigate<redirects::shop::GoShopInjuries>(SetSection(Treatments()));
}

engine::Object* Shop::InstantiateShopPrefab() {
  Views::shop::ObjViewScrollShop* view = ObjViewScrollShop.Get();
  engine::Object* grid = view != nullptr ? view->Grid.Get() : nullptr;
  // A null view has already given a null grid, so the first test also guards the use of view in
  // the second.
  if (grid == nullptr || !view->ShopItemPrefab) {
    engine::LogError("shop: no tile template or no grid");
    return nullptr;
  }
  return engine::Templates::Instantiate(view->ShopItemPrefab, grid);
}

engine::Object* Shop::SetSection(const ObjShopItemPrefab& item) {
  engine::Object* made = InstantiateShopPrefab();
  if (made == nullptr) return nullptr;
  made->SetName(item.Title);
  auto* tile = made->GetBehaviour<ObjViewShopItemPrefab>();
  // A template without this behaviour still gives a named tile, and the caller still attaches its
  // navigation; only the texts and the picture are left alone.
  if (tile == nullptr) return made;
  Write(tile->TypeText.Get(), ::core::links::Translate(item.Title));
  // An empty key reads as empty text.
  Write(tile->DescriptionText.Get(), item.ItemDescription.empty()
                                         ? std::string()
                                         : ::core::links::Translate(item.ItemDescription));
  if (engine::Image* picture = tile->Picture.Get()) {
    std::string found;
    // Only the name part is compared, and the first match wins, but the whole entry is kept
    // because SetSprite needs the sheet too: "ImgMoral" would match "someSheet#ImgMoral". The
    // handle needs no test here, since a tile exists only if InstantiateShopPrefab found the view.
    for (const std::string& p : ObjViewScrollShop->Pictures)
      if (engine::SpriteRef::Parse(p).name == item.ImgName) {
        found = p;
        break;
      }
    // Without a match the image is switched off instead of showing whatever sprite the template
    // carries.
    picture->SetEnabled(!found.empty());
    if (!found.empty()) picture->SetSprite(found);
  }
  return made;
}

void ScrollVideo::OnEnable() {
  UpdateItems();
}

void ScrollVideo::UpdateItems() {
  using repositories::videoReward::VideoRewardRepository;
  using WarmUps = Sprites::WarmUps;
  struct Row {
    Views::shop::ObjViewVideoConditionPrefab* view;
    const char* title;
    std::string_view sheet, sprite;
    const char* type;
    // Chooses the flag that opens the row: true follows the daily video reward, false follows
    // whether a video is ready.
    bool gem;
  };
  Views::shop::ObjViewShopVideos* videos = ObjViewShopVideos.Get();
  if (videos == nullptr) {
    // Each call completes one loading step, so this early return has to report it as well.
    engine::LogError("shop videos: no ObjViewShopVideos");
    ::core::Loading::AddStepCompleted();
    return;
  }
  // Both start false, so a repository that throws leaves the rows gray. If only the second read
  // throws, ready keeps its value and just the gem row is closed.
  bool ready = false, gem = false;
  try {
    auto& repository = VideoRewardRepository::Instance();
    ready = repository.IsReadyToShow();
    gem = repository.IsActiveDailyVideoReward();
  } catch (const std::exception& e) {
    engine::LogError(std::string("shop videos: the video state does not read: ") + e.what());
  }
  // The title key and the reward type are separate values that need not match: the row titled
  // "treatments" asks for "injuries", and "morale" asks for "morales".
  const Row rows[] = {
      {videos->Gems.Get(), "gems", Sprites::ButtonsSprites3, Sprites::GemIcon, "gem", true},
      {videos->Morale.Get(), "morale", WarmUps::WarmUpsSprites, WarmUps::MoralesIcon, "morales",
       false},
      {videos->Rests.Get(), "rests", WarmUps::WarmUpsSprites, WarmUps::RestsIcon, "rests", false},
      {videos->Injuries.Get(), "treatments", WarmUps::WarmUpsSprites, WarmUps::InjuriesIcon,
       "injuries", false}};
  // The callback runs later, when this list may be gone, so it captures a handle and tests it
  // instead of holding a bare pointer.
  engine::Handle<ScrollVideo> self(this);
  for (const Row& row : rows) {
    if (row.view == nullptr) continue;
    Write(row.view->Title.Get(), ::core::links::Translate(row.title));
    Write(row.view->Description.Get(), ::core::links::Translate("getOneFree"));
    engine::Object* host = row.view->ButtonContainer.Get();
    if (host == nullptr) continue;
    // UpdateItems runs repeatedly over the same rows, so an existing button is reused instead of
    // adding a second.
    auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
    button->SetIcon(row.sheet, row.sprite);
    // With gem true and ready false, the gem row turns green and the other three turn gray.
    if (row.gem ? gem : ready) {
      button->Load("free", Colors::GreenBtn, true);
      auto* action = button->SetAction<Actions::rewards::ShowVideoForReward>();
      action->Type = row.type;
      action->EnableLoading = true;
      action->CallbackOk = [self] {
        // Redraws all the rows, not just the one used, because a watched video can change both
        // flags.
        if (ScrollVideo* list = self.Get()) list->UpdateItems();
      };
    } else {
      button->Load("noVideosAvailable", Colors::GrayBtn, true);
      // A row that was open on an earlier pass still carries its reward action, which the gray
      // button would otherwise keep.
      button->RemoveAction<Actions::rewards::ShowVideoForReward>();
    }
  }
  // Caught here so that a header that fails to redraw cannot keep the loading step below from
  // completing. The cast gives null for a missing header or one of another type, and the redraw is
  // then skipped.
  try {
    if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
      header->LoadHeader();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("shop videos: the header does not redraw: ") + e.what());
  }
  ::core::Loading::AddStepCompleted();
}

void ShopVideos::OnCreate() {
  MenuTabPrimary = configs::Menu::ShopPrimary();
  MenuPrimarySelected = 3;
}

}  // namespace Views::shop

ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewShopItemPrefab, "Views.shop.ObjViewShopItemPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewScrollShop, "Views.shop.ObjViewScrollShop")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::Shop, "Views.shop.Shop")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewVideoConditionPrefab,
                          "Views.shop.ObjViewVideoConditionPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ObjViewShopVideos, "Views.shop.ObjViewShopVideos")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ScrollVideo, "Views.shop.ScrollVideo")
ENGINE_REGISTER_BEHAVIOUR(Views::shop::ShopVideos, "Views.shop.ShopVideos")
ENGINE_REGISTER_BEHAVIOUR(Actions::shop::ShowNotifications, "Actions.shop.ShowNotifications")
