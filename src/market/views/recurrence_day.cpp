/*
 * Shows the daily reward pop-up when one is due, draws its five day cards from the visit
 * repository and runs the collection. The launcher, listed during static initialisation, checks
 * the state, opens the pop-up and lets the body load its cards and wire the collect button. A tap
 * locks the action, greys the button and asks the repository to collect; the callback passed along
 * starts the flights from the marked card, and the closing routine follows them. The day count
 * read in Load is kept, so the marking and the flights agree on the card. Callbacks and coroutines
 * hold handles, not pointers, because their objects may be gone by the time they run.
 */
#include "market/views/recurrence_day.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "training/views/header_collect_items.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/ui_links.h"

namespace Views::recurrence {
namespace {

using repositories::recurrence::RecurrenceRepository;
using WarmUps = configs::Images::Sprites::WarmUps;

// Write and Paint accept a null label, so a card template may leave some of its labels out.
void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void Paint(engine::Label* label, configs::Rgba8 colour) {
  if (label != nullptr) label->color = ::core::utilities::ColorHelper::ToColor(colour);
}

// Card pictures by day (names in the card's own Icons).
constexpr std::string_view kDayPictures[] = {"coin1", "Coin2", "Coin3", "Coin4", "Gem"};

// Plain coroutines, so the handles live in their frames: the body may go before they resume.
engine::Routine GreyAfterAFrame(engine::Handle<::core::buttons::CustomButton> button) {
  co_await engine::NextFrame{};
  // The handle is resolved after the wait, not before it, since the button can be destroyed during
  // that frame.
  if (auto* b = button.Get()) b->SetColor(configs::Colors::GrayBtn);
}

// Ends the pop-up's life: it waits CloseSeconds, reloads the header, then destroys the pop-up. If
// the body was destroyed during the wait, it stops without touching the header.
engine::Routine CloseAfterTheWait(engine::Handle<RecurrenceDay> body) {
  co_await engine::Seconds{RecurrenceDay::CloseSeconds};
  RecurrenceDay* self = body.Get();
  if (self == nullptr) co_return;
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->LoadHeader();
  // InstantiateRecurrenceContainer sets ShowPopUp. A body hosted without a pop-up has an empty
  // handle, and then its own object is destroyed instead.
  if (::core::ShowPopUp* popUp = self->ShowPopUp.Get()) {
    engine::Destroy(popUp);
  } else {
    engine::Destroy(&self->GetObject());
  }
}

}  // namespace

// Compares just the name part, case included, but returns the whole reference, which is what
// SetSprite needs: asking for "Coin2" finds "sheet#Coin2" and not "sheet#coin2".
std::string ObjViewRecurrenceDay::FindIcon(std::string_view name) const {
  for (const std::string& icon : Icons) {
    const engine::SpriteRef ref = engine::SpriteRef::Parse(icon);
    if (ref.name == name) return icon;
  }
  return {};
}

void ObjViewRecurrenceDay::SetPrizeImage(std::string_view name) {
  engine::Image* image = PrizeImage.Get();
  if (image == nullptr) return;
  const std::string icon = FindIcon(name);
  // Disabling the image keeps the template's own sprite from showing as if it were the prize; a
  // later match enables it again.
  image->SetEnabled(!icon.empty());
  if (!icon.empty()) image->SetSprite(icon);
}

::core::ObjRecurrenceRewardCollectAnimation CardOrigins(const ObjViewRecurrenceDay* card) {
  ::core::ObjRecurrenceRewardCollectAnimation origins;
  if (card == nullptr) return origins;
  // The two pictures are checked separately, so a card lacking one still gives the origins that
  // belong to the other.
  if (engine::Image* prize = card->PrizeImage.Get())
    origins.ItemInitCoins = origins.ItemInitGems = prize->GetObject().GetHandle();
  if (engine::Image* plus = card->PlusImage.Get())
    origins.ItemInitMorale = origins.ItemInitInjuries = origins.ItemInitRests =
        plus->GetObject().GetHandle();
  return origins;
}

std::string RecurrenceDay::GetConditionIcon(std::string_view conditionsType) {
  return std::string(WarmUps::ConditionRewardIcon(conditionsType));
}

bool RecurrenceDay::IsCondition(std::string_view type) {
  return type == "injuries" || type == "morales" || type == "rests";
}

// Gathers a card's texts and picture names without touching the scene; SetDay draws them. For a
// day missing from the state, PlusText and PlusImage stay empty, which SetDay turns into a hidden
// bonus icon. A quantity of 2 reads "+2".
RecurrenceRewardData RecurrenceDay::GetRewardData(int day, std::string imageName, bool selected) {
  using ::core::utilities::VarHelper;
  RecurrenceRewardData data;
  data.Day = day;
  data.Title = ::core::links::Translate("day", true) + " " + std::to_string(day);
  data.ImageName = std::move(imageName);
  data.Selected = selected;
  auto& repository = RecurrenceRepository::Instance();
  const repositories::recurrence::ObjRecurrenceReward prize = repository.GetDayReward(day);
  data.PrizeValue = VarHelper::ToFormatNumber(prize.Reward);
  data.PrizeText = ::core::links::Translate(prize.Type, true);
  // A day the state lacks shows its 0 and no bonus.
  if (repository.HasDay(day)) {
    data.PlusText = "+" + std::to_string(prize.ConditionsQty);
    data.PlusImage = GetConditionIcon(prize.ConditionsType);
  }
  return data;
}

// Despite the name, SetDay1 to SetDay5 draw nothing: each returns the data of its day, which the
// caller hands to SetDay. The pictures are indexed from 0, so day 1 takes entry 0. Selected
// depends on _recurrenceDays, so Load has to read the count first.
RecurrenceRewardData RecurrenceDay::SetDay1() {
  return GetRewardData(1, std::string(kDayPictures[0]), CurrentDay(_recurrenceDays) == 1);
}
RecurrenceRewardData RecurrenceDay::SetDay2() {
  return GetRewardData(2, std::string(kDayPictures[1]), CurrentDay(_recurrenceDays) == 2);
}
RecurrenceRewardData RecurrenceDay::SetDay3() {
  return GetRewardData(3, std::string(kDayPictures[2]), CurrentDay(_recurrenceDays) == 3);
}
RecurrenceRewardData RecurrenceDay::SetDay4() {
  return GetRewardData(4, std::string(kDayPictures[3]), CurrentDay(_recurrenceDays) == 4);
}
RecurrenceRewardData RecurrenceDay::SetDay5() {
  return GetRewardData(5, std::string(kDayPictures[4]), CurrentDay(_recurrenceDays) == 5);
}

void RecurrenceDay::SetImage(ObjViewRecurrenceDay& card, const RecurrenceRewardData& data) {
  card.SetPrizeImage(data.ImageName);
}

// Recolours the current day's card; other cards keep their template's colours. Nothing here undoes
// the marking, so it suits a freshly made card.
void RecurrenceDay::SetDaySelectedColors(ObjViewRecurrenceDay& card) {
  if (engine::Image* background = card.Background.Get())
    background->color = ::core::utilities::ColorHelper::ToColor(configs::Colors::White);
  Paint(card.Title.Get(), configs::Colors::Yellow);
  Paint(card.PrizeValue.Get(), configs::Colors::Yellow);
  Paint(card.PrizeText.Get(), configs::Colors::Yellow);
  Paint(card.PlusText.Get(), configs::Colors::Black);
}

// Makes one card from the DayReward template, fills it and records it by day. Each call
// instantiates another card, so calling it twice for a day leaves two on screen, with the later
// one in _cards.
void RecurrenceDay::SetDay(const RecurrenceRewardData& data) {
  Views::recurrence::ObjViewRecurrenceContainer* view = ObjViewRecurrenceContainer.Get();
  engine::TemplateRef source = ::core::links::RegistryTemplate("DayReward");
  engine::Object* parent = view != nullptr ? view->WhiteContainer.Get() : nullptr;
  if (parent == nullptr || !source) {
    engine::LogError("daily reward: no DayReward template or no WhiteContainer");
    return;
  }
  engine::Object* made = engine::Templates::Instantiate(source, parent);
  auto* card = made != nullptr ? made->GetBehaviour<ObjViewRecurrenceDay>() : nullptr;
  if (card == nullptr) return;
  made->SetName("Day" + std::to_string(data.Day));
  Write(card->Title.Get(), data.Title);
  Write(card->PrizeValue.Get(), data.PrizeValue);
  Write(card->PrizeText.Get(), data.PrizeText);
  SetImage(*card, data);
  Write(card->PlusText.Get(), data.PlusText);
  if (engine::Image* plus = card->PlusImage.Get()) {
    // An empty name would give a reference with nothing after the "#", so the icon is hidden and
    // no sprite is set.
    plus->SetEnabled(!data.PlusImage.empty());
    if (!data.PlusImage.empty())
      plus->SetSprite(std::string(WarmUps::WarmUpsSprites) + "#" + data.PlusImage);
  }
  // Reload finds the flights' starting card through this entry, by way of GetObjView.
  _cards[data.Day] = card;
  if (data.Selected) SetDaySelectedColors(*card);
}

// Draws the cards, then wires the collect button. The two parts are independent: a state that
// fails to read is logged, and the button is still set up.
void RecurrenceDay::Load() {
  Views::recurrence::ObjViewRecurrenceContainer* view = ObjViewRecurrenceContainer.Get();
  if (view == nullptr) {
    engine::LogError("daily reward: the body has no ObjViewRecurrenceContainer");
    return;
  }
  try {
    // Read before the cards are built, because each SetDayN compares its day with this count. An
    // exception part way leaves the cards already made in place.
    _recurrenceDays = RecurrenceRepository::Instance().GetRecurrenceDays();
    SetDay(SetDay1());
    SetDay(SetDay2());
    SetDay(SetDay3());
    SetDay(SetDay4());
    SetDay(SetDay5());
  } catch (const std::exception& e) {
    engine::LogError(std::string("daily reward: the visit state does not read: ") + e.what());
  }
  engine::Object* host = view->ButtonContainer.Get();
  if (host == nullptr) return;
  auto* button = host->GetOrAddBehaviour<::core::buttons::CustomButton>();
  button->Load("collect", configs::Colors::GreenBtn, true);
  auto* collect = GetObject().GetOrAddBehaviour<Views::assistant::HeaderCollectItems>();
  collect->Prepare();
  auto* action = button->SetAction<Actions::recurrence::CollectRecurrencyReward>();
  engine::Handle<::core::buttons::CustomButton> drawn(button);
  // Captures a handle by value, so the factory stays usable after this method returns and does
  // nothing to a button that no longer exists.
  action->DisableButton = [drawn] { return GreyAfterAFrame(drawn); };
  engine::Handle<Views::assistant::HeaderCollectItems> animator(collect);
  action->CallbackPreCollect = [animator] {
    if (auto* a = animator.Get()) a->FreezeStatus();
  };
  // The answer to the collection may arrive after the body has been destroyed; the handle then
  // resolves to null and Reload is skipped.
  engine::Handle<RecurrenceDay> self(this);
  action->CallbackOk = [self] {
    if (RecurrenceDay* body = self.Get()) body->Reload();
  };
}

// Null means either that no card was made for the day or that the card has since been destroyed.
ObjViewRecurrenceDay* RecurrenceDay::GetObjView(int day) const {
  auto at = _cards.find(day);
  return at != _cards.end() ? at->second.Get() : nullptr;
}

// Turns the count of days into the card to mark: 2 gives min(3, 5) = 3, and 7 gives min(8, 5) = 5.
// The 0 returned for a negative count equals none of the days 1 to 5, so no card is marked and
// GetObjView finds none.
int RecurrenceDay::CurrentDay(int recurrenceDays) {
  // A negative count names no card.
  return recurrenceDays < 0 ? 0 : std::min(recurrenceDays + 1, 5);
}

void RecurrenceDay::Reload() {
  // The day collected is the one marked when the pop-up was built (the new state holds the
  // same count); without one the counters are set without flights.
  const ObjViewRecurrenceDay* card = GetObjView(CurrentDay(_recurrenceDays));
  auto* collect = GetObject().GetOrAddBehaviour<Views::assistant::HeaderCollectItems>();
  Views::recurrence::ObjViewRecurrenceContainer* view = ObjViewRecurrenceContainer.Get();
  engine::Handle<RecurrenceDay> self(this);
  // The closing routine goes in as a factory, so its wait begins when the factory is called and
  // not while the flights are being set up.
  collect->RunAnimations(CardOrigins(card), view != nullptr ? view->ButtonContainer.Get() : nullptr,
                         ::core::RoutineFactory([self] { return CloseAfterTheWait(self); }));
  ::core::Loading::AddStepCompleted();
}

// Looks the button up afresh instead of using the handle captured in Load. If the view, host or
// button is missing, the routine gets an empty handle and ends after its frame without effect.
engine::Routine RecurrenceDay::DisableButton() {
  Views::recurrence::ObjViewRecurrenceContainer* view = ObjViewRecurrenceContainer.Get();
  engine::Object* host = view != nullptr ? view->ButtonContainer.Get() : nullptr;
  return GreyAfterAFrame(host != nullptr ? host->GetBehaviour<::core::buttons::CustomButton>()
                                         : nullptr);
}

engine::Routine RecurrenceDay::RunOnAnimationEnd() {
  return CloseAfterTheWait(engine::Handle<RecurrenceDay>(this));
}

// The reward is due when the repository allows display and today's has not been collected. A state
// that cannot be read counts as not due, so the launcher gives up its turn instead of throwing.
bool LoadRecurrenceDay::HasToBeShown() {
  try {
    auto& repository = RecurrenceRepository::Instance();
    return repository.GetDisplayInfo() && !repository.IsRewardCollectedToday();
  } catch (const std::exception& e) {
    engine::LogError(std::string("daily reward: the visit state does not read: ") + e.what());
    return false;
  }
}

engine::Object* LoadRecurrenceDay::InstantiateRecurrenceContainer() {
  engine::TemplateRef source = ::core::links::RegistryTemplate("RecurrenceContainer");
  engine::Object* content = source ? engine::Templates::Instantiate(source, nullptr) : nullptr;
  auto* body = content != nullptr ? content->GetBehaviour<RecurrenceDay>() : nullptr;
  if (body == nullptr) {
    engine::LogError("daily reward: the RecurrenceContainer template has no RecurrenceDay");
    // The object was made without a parent and is not handed to the caller on this path, so it has
    // to be destroyed here.
    if (content != nullptr) engine::Destroy(content);
    return nullptr;
  }
  // Gives the body its pop-up, so that CloseAfterTheWait removes the whole pop-up and not just the
  // content.
  body->ShowPopUp = ShowPopUp;
  body->Load();
  return content;
}

// Both early exits go through DestroyCreatePopUp, the second one after the pop-up has already been
// opened. The body is fully loaded before Open receives it.
void LoadRecurrenceDay::Load() {
  if (!HasToBeShown()) {
    DestroyCreatePopUp();
    return;
  }
  ::core::ShowPopUp* popUp = OpenShowPopUp();
  popUp->RenamePopUpTitle("dailyReward");
  popUp->SetPadding(configs::RecurrencePopUpPadding::PopupPadding);
  engine::Object* content = InstantiateRecurrenceContainer();
  if (content == nullptr) {
    DestroyCreatePopUp();
    return;
  }
  popUp->Open(content);
}

namespace {

// The constant exists for its initialiser, which runs during static initialisation and adds the
// launcher to the queue. The queue therefore has to be usable before main starts.
const bool kListed = [] {
  ::core::PopUpLauncherQueue::AddLauncher({std::string(LoadRecurrenceDay::FullName),
                                           [](engine::Object& o) -> ::core::PopUpLauncherBase* {
                                             return o.AddBehaviour<LoadRecurrenceDay>();
                                           }});
  return true;
}();

}  // namespace

}  // namespace Views::recurrence

namespace Actions::recurrence {

void CollectRecurrencyReward::OnClickAction() {
  if (_locked) return;
  // Set before anything else, because the grey colour comes a frame later; until then the lock
  // alone stops a second tap from collecting again.
  _locked = true;
  // The factory is optional: without one the tap still collects, and the button keeps its colour.
  if (DisableButton) StartRoutine(DisableButton());
  CollectAction();
}

void CollectRecurrencyReward::CollectAction() {
  // If the request throws, the loading overlay is closed here so that it does not stay over the
  // screen. The lock remains set, so this action does not try again.
  try {
    repositories::recurrence::RecurrenceRepository::Instance().CollectReward(CallbackOk);
  } catch (const std::exception& e) {
    engine::LogError(std::string("daily reward: cannot collect: ") + e.what());
    ::core::LoadingOverlayPrefab::Close();
  }
}

}  // namespace Actions::recurrence

// Behaviours are registered under these strings. LoadRecurrenceDay's string is the same as its
// FullName, which the queue entry carries, so the two have to change together.
ENGINE_REGISTER_BEHAVIOUR(Views::recurrence::ObjViewRecurrenceDay,
                          "Views.recurrence.ObjViewRecurrenceDay")
ENGINE_REGISTER_BEHAVIOUR(Views::recurrence::ObjViewRecurrenceContainer,
                          "Views.recurrence.ObjViewRecurrenceContainer")
ENGINE_REGISTER_BEHAVIOUR(Views::recurrence::RecurrenceDay, "Views.recurrence.RecurrenceDay")
ENGINE_REGISTER_BEHAVIOUR(Views::recurrence::LoadRecurrenceDay, "Views.home.LoadRecurrenceDay")
ENGINE_REGISTER_BEHAVIOUR(Actions::recurrence::CollectRecurrencyReward,
                          "Actions.recurrence.CollectRecurrencyReward")
