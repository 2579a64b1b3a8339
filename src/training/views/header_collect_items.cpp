/*
 * Makes the gains of a collected reward fly from their origins to the header's icons and then runs
 * one end step. RunAnimations stores that step, reads the counters again and compares them with
 * the frozen ones, kind by kind. A kind settles at once or through the callback of its flight, one
 * frame later, and Update fires the end step when the count reaches Kinds. Prepare has to run
 * before each new collection: it clears the count and raises the run number that tells late
 * callbacks of an earlier run apart.
 */
#include "training/views/header_collect_items.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app_core/configs/images.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/economy_repository.h"
#include "training/repositories/condition_items_repository.h"
#include "ui_kit/header.h"
#include "ui_kit/ui_links.h"

namespace Views::assistant {
namespace {

using Sprites = configs::Images::Sprites;

::core::ObjViewHeader* HeaderView() {
  // dynamic_cast gives null for a null pointer as well as for a header of another class, so both
  // cases end as no view and the lookups below return null.
  auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader());
  return header != nullptr ? header->ObjViewHeader.Get() : nullptr;
}

template <class T>
engine::Object* ObjectOf(const engine::Handle<T>& h) {
  T* element = h.Get();
  return element != nullptr ? &element->GetObject() : nullptr;
}

}  // namespace

// A plain coroutine, so the handle lives in its frame: the component may go before it resumes.
engine::Routine CountSettled(engine::Handle<HeaderCollectItems> self, int run) {
  // The handle is read after the wait, so a component destroyed during that frame gives null and
  // nothing is counted.
  co_await engine::NextFrame{};
  if (HeaderCollectItems* collect = self.Get()) collect->CountSettled(run);
}

void HeaderCollectItems::Prepare() {
  // Flights still in the air carry the old number: once _run goes from 3 to 4, a callback made
  // with 3 no longer reaches Settled.
  ++_run;
  _collected = 0;
  _endAnimationsExecuted = false;
  ResumeUpdate();
  _endAnimations = nullptr;
  _endRoutine = nullptr;
  // Their icons go on flying; only a tap on the re-armed button must not start them again.
  for (auto& flight : _flights)
    if (::core::CollectItem* item = flight.Get()) item->SetEnabled(false);
  _flights.clear();
}

bool HeaderCollectItems::ReadCounters(ObjHeaderItemsValues& into) {
  // A throw can come after some fields are already written, so callers use the values only when
  // the result is true.
  try {
    auto& economy = repositories::economy::EconomyRepository::Instance();
    auto& items = repositories::conditionItems::ConditionItemsRepository::Instance();
    // The coins the header shows: those not locked in bids, or the count would jump.
    into.Coins = economy.GetAvailableCoins();
    into.Gems = economy.GetGems();
    into.Morale = items.GetMorale().TotalItems;
    into.Injuries = items.GetInjuries().TotalItems;
    into.Rests = items.GetRests().TotalItems;
    return true;
  } catch (const std::exception& e) {
    engine::LogError(std::string("header collect: the counters do not read: ") + e.what());
    return false;
  }
}

void HeaderCollectItems::FreezeStatus() {
  ObjHeaderItemsValues now;
  // A failed read leaves the earlier snapshot whole, since the values are read into a local first.
  if (ReadCounters(now)) _oldValues = now;
}

void HeaderCollectItems::GetCurrentStatus() {
  ObjHeaderItemsValues now;
  // Unread, the snapshot stands: nothing flies, the end step still runs.
  _newValues = ReadCounters(now) ? now : _oldValues;
}

void HeaderCollectItems::RunAnimations(const ::core::ObjRecurrenceRewardCollectAnimation& origins,
                                       engine::Object* buttonContainer,
                                       std::function<void()> endAction) {
  // Stored before Run, because all five kinds may settle inside it, and Update pauses again when
  // it finds no end step.
  _endAnimations = std::move(endAction);
  Run(origins, buttonContainer);
}

void HeaderCollectItems::RunAnimations(const ::core::ObjRecurrenceRewardCollectAnimation& origins,
                                       engine::Object* buttonContainer,
                                       ::core::RoutineFactory endRoutine) {
  _endRoutine = std::move(endRoutine);
  Run(origins, buttonContainer);
}

void HeaderCollectItems::Run(const ::core::ObjRecurrenceRewardCollectAnimation& origins,
                             engine::Object* buttonContainer) {
  _buttonContainer =
      buttonContainer != nullptr ? buttonContainer->GetHandle() : engine::Handle<engine::Object>();
  GetCurrentStatus();
  // These five calls match Kinds: each has to lead to one Settled, or the end step would not fire.
  // The strings are the keys compared in the three lookups further down, where "gem" is singular
  // and "morales" plural.
  CheckStatusChanges(origins.ItemInitCoins, _oldValues.Coins, _newValues.Coins, "coins");
  CheckStatusChanges(origins.ItemInitGems, _oldValues.Gems, _newValues.Gems, "gem");
  CheckStatusChanges(origins.ItemInitInjuries, _oldValues.Injuries, _newValues.Injuries,
                     "injuries");
  CheckStatusChanges(origins.ItemInitMorale, _oldValues.Morale, _newValues.Morale, "morales");
  CheckStatusChanges(origins.ItemInitRests, _oldValues.Rests, _newValues.Rests, "rests");
}

void HeaderCollectItems::CheckStatusChanges(engine::Handle<engine::Object> origin, int oldValue,
                                            int newValue, const std::string& kind) {
  if (oldValue == newValue) {
    Settled();
    return;
  }
  engine::Object* container = _buttonContainer.Get();
  if (newValue < oldValue || !origin || container == nullptr) {
    // Fewer than before (spent meanwhile), or nowhere to fly from: no flights, which would
    // count down by a negative step; the counter shows the new value now.
    if (engine::Object* counter = GetMoneyCollectAndAnimate(kind)) {
      if (engine::Label* text = ::core::LabelOf(counter))
        text->SetText(::core::utilities::VarHelper::ToFormatNumber(newValue));
    }
    Settled();
    return;
  }
  // One new CollectItem for each rising kind, since several kinds can rise in one run and share
  // this container. The handles in _flights let Prepare switch them off later.
  auto* item = container->AddBehaviour<::core::CollectItem>();
  _flights.emplace_back(item);
  ::core::ObjCollectItem flight;
  flight.ItemInit = origin;
  if (engine::Object* end = GetItemEnd(kind)) flight.ItemEnd = end->GetHandle();
  if (engine::Object* counter = GetMoneyCollectAndAnimate(kind))
    flight.MoneyCollectAndAnimate = counter->GetHandle();
  const int difference = newValue - oldValue;
  // A rise from 100 to 103 gives three flights and a rise from 100 to 150 gives seven, while
  // ItemsToAdd keeps the full 50.
  flight.ItemsAnimationExecutions = GetAnimationExecutions(difference);
  flight.ItemsBefore = oldValue;
  flight.ItemsToAdd = difference;
  flight.ItemPrefab = ::core::links::RegistryTemplate("CoinsAnimated");
  flight.PrefabImage = GetRewardItemPrefabImage(kind);
  engine::Handle<HeaderCollectItems> self(this);
  // The handle and the run number are captured by value, as the flight may end after this
  // component is gone or prepared again.
  flight.CallbackEndAnimation = [self, run = _run] { return assistant::CountSettled(self, run); };
  flight.CollectItem = item;
  GetObject().AddBehaviour<::core::CollectItemsAnimate>()->Load(flight);
  // The click is made from code once the flight is loaded, so the icons start without another tap
  // by the user.
  item->OnClickAction();
}

engine::Routine HeaderCollectItems::ItemAnimationEnded(int run) {
  return assistant::CountSettled(engine::Handle<HeaderCollectItems>(this), run);
}

void HeaderCollectItems::CountSettled(int run) {
  // A flight of an earlier run, re-armed meanwhile, counts nothing in this one.
  if (run == _run) Settled();
}

void HeaderCollectItems::Settled() {
  ++_collected;
  // Update may have paused itself, so a settled kind wakes it to compare the count again.
  ResumeUpdate();
}

void HeaderCollectItems::Update() {
  if (!_endAnimationsExecuted && _collected >= Kinds) {
    if (_endAnimations) {
      // The flag is set before the call, so an action that calls Prepare keeps the cleared flag.
      // The action is called through a copy, because Prepare would otherwise empty the function
      // while it runs.
      _endAnimationsExecuted = true;
      auto action = _endAnimations;
      action();
      return;
    }
    if (_endRoutine) {
      _endAnimationsExecuted = true;
      StartRoutine(_endRoutine());
      return;
    }
  }
  // Nothing to do until a kind settles or the count starts again (both resume it).
  PauseUpdate();
}

engine::Object* HeaderCollectItems::GetItemEnd(std::string_view kind) {
  ::core::ObjViewHeader* view = HeaderView();
  if (view == nullptr) return nullptr;
  if (kind == "injuries") return ObjectOf(view->InjuryIcon);
  if (kind == "morales") return ObjectOf(view->MoraleIcon);
  if (kind == "rests") return ObjectOf(view->RestsIcon);
  if (kind == "gem") return ObjectOf(view->GemsIcon);
  // Coins have no test of their own, so a key that matches none of the above also ends here.
  return ObjectOf(view->CoinsIcon);
}

engine::Object* HeaderCollectItems::GetMoneyCollectAndAnimate(std::string_view kind) {
  ::core::ObjViewHeader* view = HeaderView();
  if (view == nullptr) return nullptr;
  if (kind == "injuries") return ObjectOf(view->NumInjuries);
  if (kind == "morales") return ObjectOf(view->NumMorale);
  if (kind == "rests") return ObjectOf(view->NumRests);
  if (kind == "gem") return ObjectOf(view->NumGems);
  return ObjectOf(view->NumCoins);
}

std::string HeaderCollectItems::GetRewardItemPrefabImage(std::string_view kind) {
  using WarmUps = Sprites::WarmUps;
  auto in = [](std::string_view sheet, std::string_view name) {
    return std::string(sheet) + "#" + std::string(name);
  };
  if (kind == "injuries") return in(WarmUps::WarmUpsSprites, WarmUps::InjuriesIcon);
  if (kind == "morales") return in(WarmUps::WarmUpsSprites, WarmUps::MoralesIcon);
  if (kind == "rests") return in(WarmUps::WarmUpsSprites, WarmUps::RestsIcon);
  if (kind == "gem") return in(Sprites::ButtonsSprites3, Sprites::GemIcon);
  return in(Sprites::ButtonsSprites3, Sprites::CoinIcon);
}

int HeaderCollectItems::GetAnimationExecutions(int difference) {
  // The difference is positive here, since CheckStatusChanges has already dealt with equal and
  // lower counters.
  return std::min(difference, MaxFlights);
}

}  // namespace Views::assistant

ENGINE_REGISTER_BEHAVIOUR(Views::assistant::HeaderCollectItems,
                          "Views.assistant.HeaderCollectItems")
