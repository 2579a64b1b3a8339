/*
 * Turns a change in the line-up into a save and a redraw, and handles the buttons around the
 * game-order view. The central path is SwapPlayersDone::Run: it finds the view on screen, builds
 * the post from it, hands the post back to the view to save, then refreshes chemistry and rating
 * from the working list on screen. The save-as-default button goes through the same path, so its
 * click and a drop send the same kind of body. The remaining code redraws one slot, records or
 * loads tabs, toggles the roster panel and opens the information pop-up; missing scene objects
 * mostly lead to a skipped step or a log line.
 */
#include "game_order/views/game_order_actions.h"

#include <string>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/view_names.h"
#include "app_core/event_dispatcher.h"
#include "app_core/utilities/color_helper.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/ui/widgets.h"
#include "game_order/repositories/game_order_repository.h"
#include "game_order/views/game_order_view.h"
#include "game_order/views/line_up.h"
#include "game_order/views/load_player.h"
#include "season/next_match/for_match_info_content.h"
#include "team/repositories/player_repository.h"
#include "team/repositories/team_repository.h"
#include "ui_kit/ui_links.h"

namespace Views::gameOrder {

using core::utilities::ColorHelper;
using repositories::gameOrder::GameOrderRepository;

namespace {
// The registry entry; the content object is named after the template itself.
constexpr std::string_view kInfoContentEntry = "GameOrderForMatchInfoConent";
}  // namespace

// Looks the view and line-up up afresh on each run, so nothing has to be wired beforehand. The
// line-up the view holds is preferred and a scene search is the fallback; without both, nothing is
// saved or refreshed.
void SwapPlayersDone::Run() {
  auto* view = engine::FindBehaviour<Views::gameOrder::GameOrderView>();
  Views::gameOrder::LineUp* lineUp = view ? view->GetLineUp() : nullptr;
  if (lineUp == nullptr) lineUp = engine::FindBehaviour<Views::gameOrder::LineUp>();
  if (view == nullptr || lineUp == nullptr) {
    engine::LogError("swap done: no game-order view or line-up on screen");
    return;
  }
  GameOrderView = engine::Handle<Views::gameOrder::GameOrderView>(view);
  _lineUp = engine::Handle<Views::gameOrder::LineUp>(lineUp);
  _objViewGameOrder = view->ObjViewGameOrder;
  // The view's body builder supplies the players. Team id and tactics are then written over
  // whatever it put in those fields, so the tactics sent are the ones the view currently holds.
  ObjPostSaveGameOrder = view->GetObjToPost();
  ObjPostSaveGameOrder.TeamId = repositories::team::TeamRepository::Instance().GetTeamId();
  const auto& tactics = view->ObjGameOrder.Tactics;
  ObjPostSaveGameOrder.Ofensive = tactics.Offensive;
  ObjPostSaveGameOrder.Trap = tactics.Trap;
  ObjPostSaveGameOrder.Presure = tactics.Pressure;
  ObjPostSaveGameOrder.Speed = tactics.Speed;
  ObjPostSaveGameOrder.Shooter1 = tactics.Shooter1PlayersId;
  ObjPostSaveGameOrder.Shooter2 = tactics.Shooter2PlayersId;
  ObjPostSaveGameOrder.Shooter3 = tactics.Shooter3PlayersId;
  SaveGameOrder();
  // Chemistry is worked out from the starters in the line-up's current list, not from the save's
  // answer. A throw here is only logged, so the rating below still starts.
  try {
    std::vector<std::int32_t> ids;
    for (const auto& e : GameOrderRepository::Instance().GetStarters(lineUp->SlotLineUList))
      ids.push_back(e.PlayerId);
    const int chemistry = repositories::team::TeamRepository::Instance().CalcChemistryBetween(ids);
    if (Views::gameOrder::ObjViewGameOrder* holder = _objViewGameOrder.Get())
      if (::Views::ProgressBar* bar = holder->ChemistryInfoProgressBar.Get())
        bar->Load(chemistry, 100, true);
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("swap done: no chemistry: ") + e.what());
  }
  lineUp->StartTeamRating();
  // A drop passes no match: no league match is marked as having its game order set.
}

// Sends through the view, which refuses the save when its game order did not read. The null
// completion means nothing extra runs after the answer.
void SwapPlayersDone::SaveGameOrder() {
  if (Views::gameOrder::GameOrderView* view = GameOrderView.Get())
    view->SaveGameOrder(ObjPostSaveGameOrder, nullptr);
}

// The match is by substring of the slot's name. A slot that does not match leaves playerId
// untouched, while a matching slot without a card or player figure sets it to 0, so a caller can
// try several slots with the same variable.
void SwapPlayersDone::IfContainsSet(engine::Object* slot, const std::string& position,
                                    int& playerId) {
  if (slot == nullptr || slot->Name().find(position) == std::string::npos) return;
  // Only the first drag handler found under the slot is considered.
  auto cards = slot->GetBehavioursInChildren<DragHandler>();
  engine::Object* figure =
      cards.empty()
          ? nullptr
          : cards.front()->GetObject().FindDeepChild(configs::Prefabs::PlayerPrefab::Name);
  auto* player = figure ? figure->GetBehaviour<Views::team::Player>() : nullptr;
  playerId = player ? player->PlayerId : 0;
}

// Adds the save behaviour to the button's own object on the first click and reuses it after that.
// The texts change at once, without waiting for the server's answer.
void SaveDefaultLineUp::OnClickAction() {
  GetObject().GetOrAddBehaviour<SwapPlayersDone>()->Run();
  UpdateTextsAndHideButton();
}

// Also the handler for slot changes, so the button gives way to the saved message after a change
// as well as after a click. The messages belong to the parent object; if it has no holder, the
// button is still hidden.
void SaveDefaultLineUp::UpdateTextsAndHideButton() {
  engine::Object* parent = GetObject().Parent();
  auto* view = parent ? parent->GetBehaviour<ObjViewSaveDefaultButton>() : nullptr;
  if (view != nullptr) {
    if (view->SaveDefaultMessage) view->SaveDefaultMessage->SetActive(false);
    if (view->LineupSavedMessage) view->LineupSavedMessage->SetActive(true);
  }
  GetObject().SetActive(false);
}

// Subscribed only while enabled. OnDisable must remove a delegate made from the same method and
// object, or the event would keep calling a disabled button.
void SaveDefaultLineUp::OnEnable() {
  ActionBase::OnEnable();
  core::EventDispatcher::SlotChangeEvent.Add(
      core::SlotChangedDelegate::Of<&SaveDefaultLineUp::UpdateTextsAndHideButton>(this));
}

void SaveDefaultLineUp::OnDisable() {
  core::EventDispatcher::SlotChangeEvent.Remove(
      core::SlotChangedDelegate::Of<&SaveDefaultLineUp::UpdateTextsAndHideButton>(this));
  ActionBase::OnDisable();
}

// Brings a slot in line with playerId, where 0 or less means an empty slot. A slot without
// ObjViewSlot gets position number -1.
void SwapPlayers::Swap(engine::Object* slot, int playerId) {
  if (slot == nullptr) return;
  auto* view = slot->GetBehaviour<ObjViewSlot>();
  const int number = view ? view->SlotPosition : -1;
  slot->AddBehaviour<Chemistry>()->Load(slot, playerId, number);
  engine::Object* figure = slot->FindDeepChild(configs::Prefabs::PlayerPrefab::Name);
  try {
    if (figure != nullptr && playerId <= 0) {
      slot->GetOrAddBehaviour<LoadPlayerEmpty>()->LoadEmpty(figure);
    } else if (figure != nullptr) {
      // If the repository has no such player, the figure is left as it was.
      const auto player =
          repositories::team::PlayerRepository::Instance().GetPlayer(playerId, false);
      if (player) slot->GetOrAddBehaviour<LoadPlayer>()->Load(figure, *player, number, true);
    }
  } catch (const std::exception& e) {
    // The failure stops here so that the handler below still receives the new id: the slot's
    // record of its player changes even when the drawing did not.
    engine::LogError(std::string("slot redraw: ") + e.what());
  }
  if (auto* handler = slot->GetBehaviour<SlotHandler>()) handler->currentPlayerID = playerId;
}

void ShowGameOrder_LineUp::ChangeTabAction(const std::string& highlightedButton) {
  HighlightedButton = highlightedButton;
  UpdateCurrentTabStatus();
}

void ShowGameOrder_LineUp::UpdateCurrentTabStatus() {
  RecordTabIndex();
}

// The base call records the tab first, then the view fills the tactics tab. With no view on screen
// only the recording happens.
void ShowGameOrder_Tactics::ChangeTabAction(const std::string& highlightedButton) {
  ShowGameOrder_LineUp::ChangeTabAction(highlightedButton);
  if (auto* view = engine::FindBehaviour<Views::gameOrder::GameOrderView>()) view->LoadTabTactics();
}

void ShowRoster::OnCreate() {
  // The click handler holds a handle instead of a raw pointer, so a click arriving after this
  // behaviour is gone does nothing.
  engine::Handle<ShowRoster> self(this);
  GetObject().GetOrAddBehaviour<engine::Button>()->onClick.Add([self] {
    if (self) self->HandlePanel();
  });
}

// A panel left open when the button was disabled is closed on return. On a first enable the state
// is false and nothing is touched.
void ShowRoster::OnEnable() {
  if (_buttonState) ShowPannel(false);
}

// The toggle relies on UpdateButtonVisuals storing the state: from false, one click shows the
// panel and stores true, and the next hides it and stores false.
void ShowRoster::HandlePanel() {
  ShowPannel(!_buttonState);
}

void ShowRoster::ShowPannel(bool show) {
  if (PanelToShow) PanelToShow->SetActive(show);
  UpdateButtonVisuals(show);
}

// The state is stored before any lookup, so the toggle keeps working when the image, arrow or text
// is missing. The parts are looked up on every call, and each one not found is skipped.
void ShowRoster::UpdateButtonVisuals(bool state) {
  using configs::Colors;
  _buttonState = state;
  _buttonImage = engine::Handle<engine::Image>(GetObject().GetBehaviour<engine::Image>());
  engine::Object* arrow = GetObject().Find(configs::ViewNames::GameOrder::RosterButtonArrow);
  engine::Object* text = GetObject().Find(configs::ViewNames::GameOrder::RosterButtonText);
  _arrowImage =
      engine::Handle<engine::Image>(arrow ? arrow->GetBehaviour<engine::Image>() : nullptr);
  _buttonText = engine::Handle<engine::Label>(text ? text->GetBehaviour<engine::Label>() : nullptr);
  if (_buttonImage)
    _buttonImage->color = ColorHelper::ToColor(state ? Colors::White : Colors::GreyLight);
  if (_buttonText) _buttonText->color = ColorHelper::ToColor(state ? Colors::Black : Colors::White);
  if (_arrowImage) {
    _arrowImage->color = ColorHelper::ToColor(state ? Colors::Black : Colors::White);
    const auto sprite =
        state ? configs::Images::Sprites::ArrowOpen : configs::Images::Sprites::ArrowClose;
    // The sprite is addressed as sheet name, "#", then sprite name.
    _arrowImage->SetSprite(std::string(configs::Images::Sprites::ButtonsSprites2) + "#" +
                           std::string(sprite));
  }
}

// The content is built without a parent and then handed to the pop-up. Nothing opens if the
// template is missing.
void SetGameOrderForMatchInfo::OnClickAction() {
  engine::TemplateRef source = core::links::RegistryTemplate(kInfoContentEntry);
  if (!source) {
    engine::LogError("team-ready information: no GameOrderForMatchInfoConent template");
    return;
  }
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (content == nullptr) return;
  content->SetName(std::string(configs::Prefabs::GameOrderForMatchInfoConent::Name));
  auto* popUp = GetObject().AddBehaviour<core::ShowPopUp>();
  _showPopUp = engine::Handle<core::ShowPopUp>(popUp);
  popUp->RenamePopUpTitle("getYourTeamReady");
  try {
    popUp->Open(content);
    // Loaded only after the pop-up has opened. The panel is given a null loader when LoadNextGame
    // is unset or lacks the behaviour, and an exception from opening or loading is logged.
    if (auto* panel = content->GetBehaviour<Views::regularSeason::ForMatchInfoContent>()) {
      engine::Object* loader = LoadNextGame.Get();
      panel->Load(popUp, loader != nullptr
                             ? loader->GetBehaviour<Views::regularSeason::LoadNextGame>()
                             : nullptr);
    }
  } catch (const std::exception& e) {
    engine::LogError(std::string("team-ready information: ") + e.what());
  }
}

}  // namespace Views::gameOrder

// The registered names are strings independent of the C++ names: the three tab classes sit in
// Views::gameOrder but register under Actions.gameOrder. Renaming a class does not change its
// string.
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SwapPlayersDone, "Views.gameOrder.SwapPlayersDone")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ObjViewSaveDefaultButton,
                          "Views.gameOrder.ObjViewSaveDefaultButton")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SaveDefaultLineUp, "Views.gameOrder.SaveDefaultLineUp")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SwapPlayers, "Views.gameOrder.SwapPlayers")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShowGameOrder_LineUp,
                          "Actions.gameOrder.ShowGameOrder_LineUp")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShowGameOrder_Tactics,
                          "Actions.gameOrder.ShowGameOrder_Tactics")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShowGameOrder_WarmUps,
                          "Actions.gameOrder.ShowGameOrder_WarmUps")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ShowRoster, "Views.gameOrder.ShowRoster")
ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::SetGameOrderForMatchInfo,
                          "Views.gameOrder.SetGameOrderForMatchInfo")
