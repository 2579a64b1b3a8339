/*
 * Pays out the periodic coin reward and holds the button back until the next one is due. A tap
 * notes the current balance and asks the economy repository to collect; the answer starts the
 * wait, swaps the button for a countdown and opens a report pop-up. The report animates coins from
 * the old balance, then closes itself and updates the header. The end of the wait is static state,
 * so it outlives any single button, and it must be set before a countdown is started from it.
 */
#include "season/marketing/collect_coins.h"

#include <algorithm>

#include "app_core/configs/collect_coins.h"
#include "app_core/configs/colors.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "market/repositories/economy_repository.h"
#include "ui_kit/animations/collect_item.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace Views::home {

namespace {

// A plain coroutine, so the handle lives in its frame rather than in a lambda's captures.
engine::Routine CollectRewardAfterWait(engine::Handle<ViewObjectsMarketingReportPrefab> report) {
  co_await engine::Seconds{2.0};
  // Resolved only after the pause, since the pop-up may have been closed during those two seconds.
  if (ViewObjectsMarketingReportPrefab* body = report.Get()) body->CollectReward();
}

}  // namespace

// TimeToWait must be set beforehand. Without a countdown element there is nothing to wait on, so
// the button is shown at once.
void ObjViewGeneratingIncome::Run() {
  auto* countdown = Countdown.Get();
  if (countdown == nullptr) {
    EnableCollectCoins(nullptr);
    return;
  }
  // The update below counts one second down as it writes the time: the countdown starts one
  // above, so it shows the wait and ends with it rather than a second before the button is due.
  countdown->SetRemainingTime(TimeToWait + 1);
  countdown->EnableActionOnFinish();
  engine::Handle<ObjViewGeneratingIncome> self(this);
  countdown->SetActionOnFinished([self](engine::Object* finished) {
    if (ObjViewGeneratingIncome* block = self.Get()) block->EnableCollectCoins(finished);
  });
  // With a TimeToWait of 30 the countdown was set to 31, and this call brings it to 30. It comes
  // last so that the finish action is in place before the count moves.
  countdown->UpdateCounter();
}

// The argument is ignored, which lets Run call this directly with null as well as from the
// countdown.
void ObjViewGeneratingIncome::EnableCollectCoins(engine::Object*) {
  // Hidden first: the countdown may end before the wall clock's wait does, and the button shown
  // then brings this block back with the seconds still left; hiding it after would show neither.
  GetObject().SetActive(false);
  if (engine::Object* collect = CollectMarketingBlock.Get()) collect->SetActive(true);
}

void ObjViewCollectCoins::Start() {
  engine::Object* container = ButtonContainer.Get();
  if (container == nullptr) return;
  container->GetOrAddBehaviour<::core::buttons::CustomButton>()->Load(
      "collect", configs::Colors::GreenBtn, true);
}

void ViewObjectsMarketingReportPrefab::Open(const std::string& money, int oldItems) {
  // Stored first because SetCollectAnimation reads it as the balance the animation starts from.
  _oldItems = oldItems;
  ::core::links::TranslateLabels(GetObject());
  engine::Behaviour* action = nullptr;
  if (engine::Object* exit = ExitButtonContainer.Get()) {
    auto* button = exit->GetOrAddBehaviour<::core::buttons::CustomButton>();
    action = button->SetAction<::core::CollectItem>();
    button->Load("ok", configs::Colors::GreenBtn, true);
  }
  if (auto* amount = MoneyAmount.Get()) amount->SetText(money);
  // The amount arrives as display text and is parsed back into a number for the animation. The
  // action is null when there is no exit container.
  SetCollectAnimation(::core::utilities::VarHelper::ToIntFormatNumber(money), action);
}

void ViewObjectsMarketingReportPrefab::SetCollectAnimation(int amount,
                                                           engine::Behaviour* collectAction) {
  ::core::ObjCollectItem flight;
  flight.ItemInit = CoinIcon;
  // Without a header of this type the end point and the coin counter stay unset, but the animation
  // is still loaded.
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader())) {
    if (auto* view = header->ObjViewHeader.Get()) {
      if (auto* icon = view->CoinsIcon.Get()) flight.ItemEnd = icon->GetObject().GetHandle();
      if (auto* coins = view->NumCoins.Get())
        flight.MoneyCollectAndAnimate = coins->GetObject().GetHandle();
    }
  }
  flight.ItemPrefab = ::core::links::RegistryTemplate("CoinsAnimated");
  flight.ItemsAnimationExecutions = 7;
  // With 1000 coins before and 250 collected, these two fields get 1000 and 250; the old balance
  // was read before the request was sent.
  flight.ItemsBefore = _oldItems;
  flight.ItemsToAdd = amount;
  engine::Handle<ViewObjectsMarketingReportPrefab> self(this);
  flight.CallbackEndAnimation = [self] { return CollectRewardAfterWait(self); };
  flight.CollectItem = dynamic_cast<::core::CollectItem*>(collectAction);
  GetObject().GetOrAddBehaviour<::core::CollectItemsAnimate>()->Load(flight);
}

// Grants nothing, as the coins were paid by the time the report opened. The ancestor is found by
// the name given at instantiation; if it is not found, only this object is destroyed. Nothing of
// this object is used after Destroy.
void ViewObjectsMarketingReportPrefab::CollectReward() {
  engine::Object* popUp = GetObject().FindAncestor("MarketingReport");
  engine::Destroy(popUp != nullptr ? popUp : &GetObject());
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->UpdateHeader();
}

}  // namespace Views::home

namespace Actions::home {

using repositories::economy::EconomyRepository;

// Whole seconds, rounded down: 12,900 ms left gives 12, and 999 ms gives 0, which counts as
// finished. A time already past clamps to 0, and a clock set back cannot stretch the wait beyond
// WaitingSeconds.
int CollectCoins::GetSecondsToFinishCounter() {
  if (!_dateTimeToActiveButton) return 0;
  const std::int64_t millis =
      _dateTimeToActiveButton->Millis - ::core::utilities::DateHelper::Now().Millis;
  return static_cast<int>(
      std::clamp<std::int64_t>(millis / 1000, 0, configs::CollectCoins::WaitingSeconds));
}

void CollectCoins::SetTimeToFinish() {
  _dateTimeToActiveButton =
      ::core::utilities::DateHelper::Now().AddSeconds(configs::CollectCoins::WaitingSeconds);
}

// A button shown again in mid-wait swaps itself for the countdown, with the seconds still left.
void CollectCoins::OnEnable() {
  ActionBase::OnEnable();
  if (GetSecondsToFinishCounter() > 0) SetCounter();
}

// The block needs its time before Run reads it, and the button hides itself last. If there is no
// waiting block the button stays visible.
void CollectCoins::SetCounter() {
  auto* block = WaitToCollectBlock.Get();
  if (block == nullptr) return;
  block->TimeToWait = GetSecondsToFinishCounter();
  block->GetObject().SetActive(true);
  block->Run();
  GetObject().SetActive(false);
}

void CollectCoins::Collect() {
  try {
    // Read before the request, since the report needs the balance without the reward. If it cannot
    // be read, no request is sent and the loading overlay is closed.
    _oldEconomy = EconomyRepository::Instance().GetCoins();
  } catch (const ::core::exceptions::ExceptionBase& e) {
    engine::LogError(std::string("collect coins: ") + e.what());
    ::core::LoadingOverlayPrefab::Close();
    return;
  }
  engine::Handle<CollectCoins> self(this);
  // The old balance is also captured by value, because the member is out of reach once the button
  // is destroyed.
  EconomyRepository::Instance().CollectCoins([self, before = _oldEconomy](std::int32_t coins) {
    if (CollectCoins* action = self.Get()) {
      action->CallOnCollected(coins);
    } else {
      // The button went meanwhile (a pop-up it sat in closed on the tap): the server has paid
      // out, so the wait still starts and the report still shows the gain.
      SetTimeToFinish();
      CreateMarketingReportPopUp(coins, before);
      ::core::Loading::AddStepCompleted();
    }
  });
}

void CollectCoins::CallOnCollected(std::int32_t coins) {
  // Must precede SetCounter, which derives its seconds from this time; the other way round it
  // would use the previous wait, or 0 on the first collection.
  SetTimeToFinish();
  if (RunCounterAfterOnClick) SetCounter();
  CreateMarketingReportPopUp(coins, _oldEconomy);
  ::core::Loading::AddStepCompleted();
}

// With no current view the report is skipped, though the wait has already started.
void CollectCoins::CreateMarketingReportPopUp(std::int32_t coins, std::int32_t oldEconomy) {
  ::core::ViewBase* view = ::core::links::CurrentView();
  if (view == nullptr) return;
  auto* show = view->GetObject().GetOrAddBehaviour<ShowMarketingReportInfo>();
  show->InstantiateMarketingReportPrefab(::core::utilities::VarHelper::ToFormatNumber(coins),
                                         oldEconomy);
}

void ShowMarketingReportInfo::InstantiateMarketingReportPrefab(const std::string& money,
                                                               int oldItems) {
  ::core::ViewBase* view = ::core::links::CurrentView();
  engine::TemplateRef source = ::core::links::RegistryTemplate("MarketingReport");
  // Giving up here loses only the report, not the coins.
  if (view == nullptr || !source) {
    engine::LogError("marketing report: no MarketingReport template or no screen");
    return;
  }
  engine::Object* popUp = engine::Templates::Instantiate(source, &view->GetObject());
  if (popUp == nullptr) return;
  // CollectReward looks for this exact name to close the whole pop-up, so the two must stay the
  // same.
  popUp->SetName("MarketingReport");
  popUp->SetAsLastSibling();
  ::core::StretchOverParent(*popUp);
  // Only the first report body is opened; a second would start another animation for the same
  // reward.
  for (auto* body :
       popUp->GetBehavioursInChildren<Views::home::ViewObjectsMarketingReportPrefab>()) {
    body->Open(money, oldItems);
    break;
  }
}

}  // namespace Actions::home

ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewGeneratingIncome,
                          "Views.home.ObjViewGeneratingIncome")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ObjViewCollectCoins, "Views.home.ObjViewCollectCoins")
ENGINE_REGISTER_BEHAVIOUR(Views::home::ViewObjectsMarketingReportPrefab,
                          "Views.home.ViewObjectsMarketingReportPrefab")
ENGINE_REGISTER_BEHAVIOUR(Actions::home::ShowMarketingReportInfo,
                          "Actions.home.ShowMarketingReportInfo")
ENGINE_REGISTER_BEHAVIOUR(Actions::home::CollectCoins, "Actions.home.CollectCoins")
