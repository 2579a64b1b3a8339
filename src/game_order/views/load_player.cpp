/*
 * Builds player figures from a template and dresses them with layered sprites, a data strip and
 * the bandage and sale marks. InstantiatePlayer() covers the whole path: it notes the container,
 * creates the figure and passes it to Load(), which turns the player's characteristics into sprite
 * indexes and applies them. The setters work on the remembered figure and its view, so Load()
 * stores both before it calls them. LoadPlayerEmpty dresses the same template for a slot without a
 * player. Chemistry is separate from the figure and colours the shade of a court slot.
 */
#include "game_order/views/load_player.h"

#include <set>
#include <string>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/color_helper.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/components.h"
#include "engine/ui/rect_transform.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/repositories/players_market_auction_repository.h"
#include "team/redirects/go_player_card.h"
#include "team/repositories/player_repository.h"
#include "ui_kit/ui_links.h"

namespace Views::gameOrder {

using repositories::players::objects::ObjPlayer;
using repositories::players::objects::ObjPlayercCharacteristics;
using repositories::team::PlayerRepository;

namespace {

// The sprite of a set at a code. The codes are the server's and the sets are ours, so any code
// can come: one past the set draws the set's first sprite, as the empty figure does, and is
// logged once per layer and code.
const std::string& SpriteAt(const std::vector<std::string>& list, int index, const char* layer) {
  // The sign is tested before the cast, which would turn a negative code into a huge unsigned
  // number.
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return list[static_cast<std::size_t>(index)];
  // Shared by all figures for the life of the program. The insertion reports true only the first
  // time, so skin code 9 on ten cards gives one warning. No lock guards the set, so figures must
  // be drawn from one thread.
  static std::set<std::pair<std::string, int>> logged;
  if (logged.emplace(layer, index).second)
    engine::LogWarning(std::string("player figure: no ") + layer + " sprite " +
                       std::to_string(index) + ", drawn with the first");
  // The function returns a reference, so the fallback text has to be static; a local one would
  // dangle.
  static const std::string none;
  return list.empty() ? none : list.front();
}

// A figure without this layer is left alone.
void SetSprite(const engine::Handle<engine::Image>& image, const std::string& sprite) {
  if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

// Acts on the object that carries the image, not on its sprite or colour.
void ShowImage(const engine::Handle<engine::Image>& image, bool show) {
  if (engine::Image* i = image.Get()) i->GetObject().SetActive(show);
}

}  // namespace

// The match is exact, so "White" with a capital gives 3, as any unknown text does. That is also
// the index LoadEmpty() uses for its skin.
int LoadPlayer::SkinIndex(const std::string& skin) {
  if (skin == "white") return 0;
  if (skin == "black") return 1;
  return 3;
}

// Known shirts start at 1 and anything else gives 4. The result is never 0, the entry SpriteAt()
// falls back to when the set is too short.
int LoadPlayer::TshirtIndex(const std::string& tshirt) {
  if (tshirt == "TShirtWhite") return 1;
  if (tshirt == "TShirtRed") return 2;
  if (tshirt == "TShirtYellow") return 3;
  return 4;
}

// Returns the figure even when no player was given; it then keeps the template's look. Null means
// that no figure could be made. With WithParent false the figure has no parent and the caller has
// to place it.
engine::Object* LoadPlayer::InstantiatePlayer(const ObjInstantiatePlayer& parameters) {
  _objInstantiatePlayer = parameters;
  SetPlayerSceneNode(parameters.PlayerContent.Get());
  engine::Object* figure = GetPlayerPrefab(parameters.WithParent);
  if (figure == nullptr) return nullptr;
  if (parameters.ObjPlayer)
    Load(figure, *parameters.ObjPlayer, parameters.Position, parameters.ShowData);
  return figure;
}

// The container must be stored first: SetImageToTransparent() and later GetPlayerPrefab() both
// read it.
void LoadPlayer::SetPlayerSceneNode(engine::Object* holder) {
  PlayerContainer = engine::Handle<engine::Object>(holder);
  SetImageToTransparent();
}

// Clears the colour of the container's own image, so it does not show behind the figure. A
// container without an image is accepted.
void LoadPlayer::SetImageToTransparent() {
  engine::Object* holder = PlayerContainer.Get();
  if (holder == nullptr) return;
  if (auto* image = holder->GetBehaviour<engine::Image>())
    image->color = core::utilities::ColorHelper::ToColor(configs::Colors::Clear);
}

engine::Object* LoadPlayer::GetPlayerPrefab(bool withParent) {
  engine::TemplateRef source = core::links::RegistryTemplate(configs::Prefabs::PlayerPrefab::Name);
  if (!source) {
    engine::LogError("player figure: no PlayerPrefab template");
    return nullptr;
  }
  // With no container set, the figure is created without a parent even when one was asked for.
  engine::Object* parent = withParent ? PlayerContainer.Get() : nullptr;
  engine::Object* figure = engine::Templates::Instantiate(source, parent);
  if (figure == nullptr) return nullptr;
  figure->SetName(std::string(configs::Prefabs::PlayerPrefab::Name));
  _playerPrefab = engine::Handle<engine::Object>(figure);
  return figure;
}

// Also serves a figure that already exists, which is why it stores the figure again instead of
// relying on GetPlayerPrefab().
void LoadPlayer::Load(engine::Object* figure, const ObjPlayer& player, int position,
                      bool showData) {
  if (figure == nullptr) return;
  _playerPrefab = engine::Handle<engine::Object>(figure);
  // The view may sit on the figure or on a child; the figure's own one wins. If there is none, the
  // handle stays empty and the setters below return without drawing.
  auto* view = figure->GetBehaviour<Views::team::ObjViewPlayer>();
  if (view == nullptr) {
    auto inside = figure->GetBehavioursInChildren<Views::team::ObjViewPlayer>();
    if (!inside.empty()) view = inside.front();
  }
  _objViewPlayer = engine::Handle<Views::team::ObjViewPlayer>(view);
  ObjLoadPlayer looks;
  GetPlayerModel(looks, player.PlayerCharacteristics);
  GetPlayerStats(looks, player.PlayerCharacteristics);
  // Has to follow GetPlayerModel(), which fills the id from the characteristics; the player's own
  // id replaces it here.
  looks.PlayersId = player.PlayersId;
  SetPlayer(looks);
  ObjInstantiatePlayer data;
  // PlayerContent now means the figure itself, not the container that InstantiatePlayer() was
  // given.
  data.PlayerContent = engine::Handle<engine::Object>(figure);
  data.ObjPlayer = std::make_shared<ObjPlayer>(player);
  data.Position = position;
  data.ShowData = showData;
  SetPlayerData(data);
  SetPlayerBandage(player);
  SetPlayerOnSale(player);
}

// Only skin and shirt come as text and need translating. The other codes pass unchecked, because
// SpriteAt() tests the range when they are used.
void LoadPlayer::GetPlayerModel(ObjLoadPlayer& looks, const ObjPlayercCharacteristics& c) {
  looks.Skin = SkinIndex(c.Skin);
  looks.Tshirt = TshirtIndex(c.Tshirt);
  looks.Hair = c.Hair;
  looks.Eyes = c.Eyes;
  looks.Beard = c.Beard;
  looks.Mouth = c.Mouth;
  looks.PlayersId = c.PlayersId;
}

void LoadPlayer::GetPlayerStats(ObjLoadPlayer& looks, const ObjPlayercCharacteristics& c) {
  looks.Name = PlayerRepository::GetShortStringToDisplay(c.Name);
  looks.Positions = c.Positions;
}

// Needs two behaviours on one figure: Player has the sprite sets and ObjViewPlayer the images that
// show them. If either is missing, neither the sprites nor the id are set.
void LoadPlayer::SetPlayer(const ObjLoadPlayer& looks) {
  engine::Object* figure = _playerPrefab.Get();
  if (figure == nullptr) return;
  auto* player = figure->GetBehaviour<Views::team::Player>();
  Views::team::ObjViewPlayer* view = _objViewPlayer.Get();
  if (player == nullptr || view == nullptr) return;
  SetSprite(view->Skin, SpriteAt(player->Skin, looks.Skin, "skin"));
  SetSprite(view->Hair, SpriteAt(player->Hair, looks.Hair, "hair"));
  SetSprite(view->Eyes, SpriteAt(player->Eyes, looks.Eyes, "eyes"));
  SetSprite(view->Beard, SpriteAt(player->Beard, looks.Beard, "beard"));
  SetSprite(view->Mouth, SpriteAt(player->Mouth, looks.Mouth, "mouth"));
  SetSprite(view->Tshirt, SpriteAt(player->Tshirt, looks.Tshirt, "tshirt"));
  player->PlayerId = looks.PlayersId;
}

void LoadPlayer::SetPlayerData(const ObjInstantiatePlayer& parameters) {
  Views::team::ObjViewPlayer* view = _objViewPlayer.Get();
  engine::Object* holder = view ? view->PlayerData.Get() : nullptr;
  if (holder == nullptr) return;
  // LoadEmpty() switches this holder off, so a figure that is used again needs it switched on.
  holder->SetActive(true);
  // Goes from the last child to the first, since each detached child shortens the list: with three
  // children the indexes are 2, 1, 0. Detaching before the destruction leaves the holder empty at
  // once.
  for (int i = holder->ChildCount(); i-- > 0;) {
    engine::Object* old = holder->GetChild(i);
    old->SetParent(nullptr, false);
    engine::Destroy(old);
  }
  // Tested after the clearing, so a figure loaded without data does not keep an earlier strip.
  if (!parameters.ShowData) return;
  engine::TemplateRef source =
      core::links::RegistryTemplate(configs::Prefabs::PlayerDataPrefab::Name);
  if (!source) {
    engine::LogError("player figure: no PlayerDataPrefab template");
    return;
  }
  engine::Object* strip = engine::Templates::Instantiate(source, holder);
  if (strip == nullptr) return;
  auto* badge = strip->GetBehaviour<Views::team::PlayerDataPrefab>();
  if (badge == nullptr) return;
  repositories::gameOrder::objects::ObjInstantiatePlayerData data;
  data.PlayerContent = parameters.PlayerContent;
  data.ObjPlayer = parameters.ObjPlayer;
  data.Position = parameters.Position;
  data.ShowName = data.ShowPosition = data.ShowStars = true;
  data.ShowMorale = data.ShowRest = data.ShowRestText = true;
  badge->Load(data);
}

// Sets the mark either way, so a figure that is loaded again for a fit player loses its bandage.
void LoadPlayer::SetPlayerBandage(const ObjPlayer& player) {
  if (Views::team::ObjViewPlayer* view = _objViewPlayer.Get())
    ShowImage(view->Bandage, PlayerRepository::IsPlayerInjured(player));
}

void LoadPlayer::SetPlayerOnSale(const ObjPlayer& player) {
  Views::team::ObjViewPlayer* view = _objViewPlayer.Get();
  if (view == nullptr) return;
  // The order of the two tests matters: the selling info is optional, and reading it while empty
  // is undefined behaviour.
  ShowImage(view->OnSale,
            player.SellingInfo.has_value() &&
                repositories::playersMarket::PlayersMarketAuctionRepository::IsPlayerBeenSelling(
                    *player.SellingInfo));
}

// A second call on the same object updates the existing behaviour instead of adding another. It
// gets its own copy of the player, so later changes to the caller's object do not reach it.
void LoadPlayer::SetOpenPlayerCard(engine::Object* object, const ObjPlayer& player,
                                   ReloadAction reload) {
  if (object == nullptr) return;
  auto* go = object->GetOrAddBehaviour<redirects::playerCard::GoPlayerCard>();
  go->ObjPlayer = std::make_shared<ObjPlayer>(player);
  go->PlayersId = player.PlayersId;
  go->ReloadPlayer = std::move(reload);
}

// The holder is ignored and the figure has no parent, so the caller must place it. A figure that
// could not be made comes back as null, which LoadEmpty() accepts.
engine::Object* LoadPlayerEmpty::InstantiateEmptyPlayer(engine::Object* /*holder*/) {
  engine::Object* figure = GetPlayerPrefab(false);
  _playerPrefab = engine::Handle<engine::Object>(figure);
  LoadEmpty(figure);
  return figure;
}

void LoadPlayerEmpty::LoadEmpty(engine::Object* figure) {
  if (figure == nullptr) return;
  auto* player = figure->GetBehaviour<Views::team::Player>();
  auto* view = figure->GetBehaviour<Views::team::ObjViewPlayer>();
  if (player == nullptr || view == nullptr) return;
  // An id of 0 stands for no player, in line with the slots, where 0 or less means empty.
  player->PlayerId = 0;
  // Index 3 needs a set of at least four skins; with a shorter one the skin image is left
  // unchanged.
  if (player->Skin.size() > 3) SetSprite(view->Skin, player->Skin[3]);
  // The five other layers all take the first hair sprite; their own sets are not used here.
  if (!player->Hair.empty()) {
    for (auto* layer : {&view->Hair, &view->Eyes, &view->Beard, &view->Mouth, &view->Tshirt})
      SetSprite(*layer, player->Hair.front());
  }
  if (engine::Object* data = view->PlayerData.Get()) data->SetActive(false);
  ShowImage(view->Bandage, false);
  ShowImage(view->OnSale, false);
}

bool Chemistry::IsOnCourt(int position) {
  return repositories::gameOrder::GameOrderRepository::Instance().IsOnCourt(position);
}

engine::Object* Chemistry::GetContent(engine::Object* slot) {
  return slot ? slot->FindAncestor("Content") : nullptr;
}

// Finds the shade by its name, so position 3 looks for "Shade-3". Whatever creates the shades must
// keep to this pattern.
engine::Object* Chemistry::GetShadeObject(engine::Object* content, int position) {
  return content ? content->FindDeepChild("Shade-" + std::to_string(position)) : nullptr;
}

void Chemistry::SetChemistry(engine::Object* shade, int playerId) {
  if (shade == nullptr) return;
  auto* image = shade->GetBehaviour<engine::Image>();
  if (image == nullptr) return;
  // The chemistry number is an index into the shadow colours. A missing number, a negative one or
  // one past the table leaves the shade's colour unchanged; in a table of four, 3 would be the
  // last one accepted.
  const auto spirit = PlayerRepository::Instance().GetPlayerChemistryNumBase(playerId);
  if (!spirit || *spirit < 0 ||
      *spirit >= static_cast<int>(configs::Colors::GameOrderShadows.size()))
    return;
  image->color = core::utilities::ColorHelper::ToColor(
      configs::Colors::GameOrderShadows[static_cast<std::size_t>(*spirit)]);
}

// Goes from the slot up to its "Content" ancestor and down again to the shade. A null at any step
// is passed along and ends in SetChemistry() without effect. Empty slots and positions off the
// court are turned away first.
void Chemistry::Load(engine::Object* slot, int playerId, int position) {
  if (playerId <= 0 || !IsOnCourt(position)) return;
  SetChemistry(GetShadeObject(GetContent(slot), position), playerId);
}

}  // namespace Views::gameOrder

ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::LoadPlayer, "Views.gameOrder.LoadPlayer")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::LoadPlayerEmpty, "Views.gameOrder.LoadPlayerEmpty")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::Chemistry, "Views.gameOrder.Chemistry")
