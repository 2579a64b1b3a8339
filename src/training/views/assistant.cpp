/*
 * Fills the assistant screen. When it is enabled, Assistant::OnEnableView writes the title and
 * calls SafeLoad on the sections present; each Load writes its texts and counters, then gives its
 * button a colour and an action. The daily reward and daily gem sections go further: their action
 * freezes the HeaderCollectItems animator before collecting, success leads to Reload, which runs
 * the animations, and the end of those sets the button again and redraws the header. These
 * callbacks hold handles instead of pointers, since a section may be gone by the time they run.
 */
#include "training/views/assistant.h"

#include <exception>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/repositories/battle_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "market/repositories/recurrence_repository.h"
#include "market/repositories/video_reward_repository.h"
#include "server/notifications/notifications_repository.h"
#include "training/repositories/user_facilities_repository.h"
#include "training/repositories/warm_ups_repository.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/redirects/redirects.h"
#include "ui_kit/ui_links.h"

namespace Views::assistant {
namespace {

using ::configs::Colors;
using repositories::recurrence::RecurrenceRepository;
using Sprites = ::configs::Images::Sprites;

// A cast of a null pointer gives null, so a screen without a header, or with one of another type,
// is simply skipped.
void RedrawHeader() {
  if (auto* header = dynamic_cast<::core::Header*>(::core::links::CurrentHeader()))
    header->LoadHeader();
}

// Takes a handle by value because the button may be destroyed during the frame it waits; it is
// looked up again only after the wait.
engine::Routine GreyAfterAFrame(engine::Handle<::core::buttons::CustomButton> button) {
  co_await engine::NextFrame{};
  if (auto* b = button.Get()) b->SetColor(Colors::GrayBtn);
}

}  // namespace

// --- The section base --------------------------------------------------------------------------

void AssistantSection::SafeLoad() {
  // Keeps a failing section from stopping the ones after it. What the section wrote before the
  // exception stays on screen, while the steps after it, often the button, are not done.
  try {
    Load();
  } catch (const std::exception& e) {
    engine::LogError(std::string("assistant: a section does not read: ") + e.what());
  }
}

void AssistantSection::SetTitle(std::string_view key) {
  // The view and its label are separate handles and either may be unset, so both are tested; a
  // section without a title simply shows none.
  if (auto* view = ObjViewAssistantSection.Get())
    if (engine::Label* title = view->Title.Get()) title->SetText(::core::links::Translate(key));
}

void AssistantSection::SetText(std::string_view key) {
  if (auto* view = ObjViewAssistantSection.Get())
    if (engine::Label* text = view->SectionText.Get()) text->SetText(::core::links::Translate(key));
}

engine::Object* AssistantSection::ButtonContainer() const {
  auto* view = ObjViewAssistantSection.Get();
  return view != nullptr ? view->ButtonContainer.Get() : nullptr;
}

void AssistantSection::Write(const engine::Handle<engine::Label>& label, int number) {
  if (engine::Label* text = label.Get()) text->SetText(std::to_string(number));
}

// --- Daily reward ------------------------------------------------------------------------------

int AssistantRecurrence::GetRecurrenceDaysForReward() {
  // The repository's count is one behind the day on offer: a count of 2 makes day 3 the day to
  // reward.
  return RecurrenceRepository::Instance().GetRecurrenceDays() + 1;
}

std::string AssistantRecurrence::PrizeValueText(int day, int reward) {
  // On day 2 a reward of 3000 is divided to 3 and reads "3K", while 1500 is below the limit and is
  // shown whole. The division is between integers, so 2500 also becomes 2. On day 5 a divided
  // amount goes through the number format and gets no "K".
  const bool divided = reward >= 2000;
  const int amount = divided ? reward / 1000 : reward;
  // Only a divided amount is in thousands; a whole one groups its digits as the pop-up does.
  if (day >= 5 || !divided) return ::core::utilities::VarHelper::ToFormatNumber(amount);
  return std::to_string(amount) + "K";
}

ObjViewAssistantRecurrence* AssistantRecurrence::View() const {
  // The section holds its view as the base type, and only the derived one has the day cards. The
  // result is null when no view is set or it is of another type, and GetObjView then returns null
  // as well.
  return dynamic_cast<ObjViewAssistantRecurrence*>(ObjViewAssistantSection.Get());
}

Views::recurrence::ObjViewRecurrenceDay* AssistantRecurrence::GetObjView(int day) const {
  ObjViewAssistantRecurrence* view = View();
  if (view == nullptr) return nullptr;
  switch (day) {
    case 1:
      return view->Day1.Get();
    case 2:
      return view->Day2.Get();
    case 3:
      return view->Day3.Get();
    case 4:
      return view->Day4.Get();
    // Takes day 5 and any number outside 1 to 4, so a count that runs past the last card still
    // finds one.
    default:
      return view->Day5.Get();
  }
}

std::string AssistantRecurrence::SetImage(const Views::recurrence::ObjViewRecurrenceDay& card,
                                          std::string_view type) {
  // Anything other than "gems" gets the coin icon, an empty or unknown type included.
  return card.FindIcon(type == "gems" ? Sprites::GemIcon : Sprites::CoinIcon);
}

void AssistantRecurrence::Load() {
  SetTitle("assistantDailyReward");
  FillDays();
  SetRewards();
  SetButton();
}

void AssistantRecurrence::FillDays() {
  for (int day = 1; day <= RecurrenceRepository::Days; ++day) FillDay(day);
}

void AssistantRecurrence::FillDay(int day) {
  Views::recurrence::ObjViewRecurrenceDay* card = GetObjView(day);
  if (card == nullptr) return;
  auto& repository = RecurrenceRepository::Instance();
  const repositories::recurrence::ObjRecurrenceReward prize = repository.GetDayReward(day);
  if (engine::Label* title = card->Title.Get())
    title->SetText(::core::links::Translate("day") + " " + std::to_string(day));
  if (engine::Label* value = card->PrizeValue.Get())
    value->SetText(PrizeValueText(day, prize.Reward));
  // SetImage returns a whole sprite reference as text; the card wants only the name part, so it is
  // parsed first.
  card->SetPrizeImage(engine::SpriteRef::Parse(SetImage(*card, prize.Type)).name);
  // A day the repository does not know shows neither the extra amount nor its icon. The text is
  // blanked and the image disabled explicitly, so nothing from an earlier fill remains.
  const bool known = repository.HasDay(day);
  if (engine::Label* plus = card->PlusText.Get())
    plus->SetText(known ? "+" + std::to_string(prize.ConditionsQty) : "");
  if (engine::Image* plus = card->PlusImage.Get()) {
    plus->SetEnabled(known);
    plus->SetSprite(std::string(Sprites::WarmUps::WarmUpsSprites) + "#" +
                    Views::recurrence::RecurrenceDay::GetConditionIcon(prize.ConditionsType));
  }
}

// At most one day is due, and none once today's reward has been collected.
bool AssistantRecurrence::IsDayToReward(int day) {
  return !RecurrenceRepository::Instance().IsRewardCollectedToday() &&
         day == GetRecurrenceDaysForReward();
}

// Stops at the day on offer; later cards keep the look they have. With a count of 2 and nothing
// collected today, days 1 and 2 turn blue with a check mark and day 3 turns orange.
void AssistantRecurrence::SetRewards() {
  const int last = GetRecurrenceDaysForReward();
  for (int day = 1; day <= last; ++day) SetRewardDay(day);
}

void AssistantRecurrence::SetRewardDay(int day) {
  Views::recurrence::ObjViewRecurrenceDay* card = GetObjView(day);
  if (card == nullptr) return;
  const bool due = IsDayToReward(day);
  if (engine::Image* background = card->Background.Get())
    background->color =
        ::core::utilities::ColorHelper::ToColor(due ? Colors::Orange : Colors::Blue);
  if (!due)
    if (engine::Object* check = card->Check.Get()) check->SetActive(true);
}

void AssistantRecurrence::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  // Remembered before the early return, so DisableButton has its button in both states.
  _button = button;
  if (RecurrenceRepository::Instance().IsRewardCollectedToday()) {
    button->Load("collect", Colors::GrayBtn, true);
    return;
  }
  // The animator is prepared before the action exists, because the action's callbacks use it.
  auto* collect = GetObject().GetOrAddBehaviour<HeaderCollectItems>();
  collect->Prepare();
  _headerCollectItems = collect;
  button->Load("collect", Colors::OrangeBtn, true);
  // A fresh action: one locked by an earlier, failed collection stays behind no more.
  button->RemoveAction<Actions::recurrence::CollectRecurrencyReward>();
  auto* action = button->SetAction<Actions::recurrence::CollectRecurrencyReward>();
  // Makes the button respond to presses again in case an earlier collection left it switched off.
  if (auto* host = button->GetBehaviour<engine::Button>()) host->interactable = true;
  engine::Handle<AssistantRecurrence> self(this);
  // The section is looked up when the routine is asked for, not now. If it is gone,
  // GreyAfterAFrame gets an empty handle, waits its frame and changes nothing.
  action->DisableButton = [self]() -> engine::Routine {
    AssistantRecurrence* section = self.Get();
    return GreyAfterAFrame(section != nullptr ? section->_button
                                              : engine::Handle<::core::buttons::CustomButton>());
  };
  action->EnableLoading = true;
  engine::Handle<HeaderCollectItems> animator(collect);
  action->CallbackPreCollect = [animator] {
    if (auto* a = animator.Get()) a->FreezeStatus();
  };
  // Success does not touch the cards directly: Reload starts the animations, and the cards and
  // button change when they end.
  action->CallbackOk = [self] {
    if (AssistantRecurrence* section = self.Get()) section->Reload();
  };
}

engine::Routine AssistantRecurrence::DisableButton() {
  // The same greying that the action's DisableButton hook performs, offered on the section itself.
  return GreyAfterAFrame(_button);
}

void AssistantRecurrence::Reload() {
  Views::recurrence::ObjViewRecurrenceDay* card = nullptr;
  // The card only tells the animations where to start. If the visit state cannot be read, the card
  // stays null and the animations are still started, so the end callback can bring the section and
  // header up to date.
  try {
    card = GetObjView(GetRecurrenceDaysForReward());
  } catch (const std::exception& e) {
    engine::LogError(std::string("assistant: the new visit state does not read: ") + e.what());
  }
  auto* collect = _headerCollectItems.Get();
  // The remembered animator may be gone or never set, so one is fetched or added before use.
  if (collect == nullptr) collect = GetObject().GetOrAddBehaviour<HeaderCollectItems>();
  engine::Handle<AssistantRecurrence> self(this);
  collect->RunAnimations(Views::recurrence::CardOrigins(card), ButtonContainer(),
                         std::function<void()>([self] {
                           if (AssistantRecurrence* section = self.Get())
                             section->RunOnAnimationEnd();
                         }));
  ::core::Loading::AddStepCompleted();
}

void AssistantRecurrence::RunOnAnimationEnd() {
  // The header is redrawn outside the try block, so it is brought up to date even when the visit
  // state does not read.
  try {
    SetRewards();
    SetButton();
  } catch (const std::exception& e) {
    engine::LogError(std::string("assistant: the visit state does not read: ") + e.what());
  }
  RedrawHeader();
}

// --- Daily gem ---------------------------------------------------------------------------------

void DailyGem::Load() {
  SetTitle("assistantDailyGift");
  SetText("assistantDailyGem");
  SetButton();
}

void DailyGem::SetButton() {
  // Asks for the icon variety of button, since SetIcon and Reload need it; without one the section
  // has no button to set up.
  auto* button = GetButton<::core::buttons::CustomButtonIcon>();
  if (button == nullptr) return;
  _button = button;
  button->SetIcon(Sprites::ButtonsSprites3, Sprites::GemIcon);
  if (!repositories::videoReward::VideoRewardRepository::Instance().IsActiveDailyVideoReward()) {
    button->Load("free", Colors::GrayBtn, true);
    // Takes away the action that an earlier load may have attached, so the grey button does not
    // start another video.
    button->RemoveAction<Actions::rewards::ShowVideoForReward>();
    return;
  }
  auto* collect = GetObject().GetOrAddBehaviour<HeaderCollectItems>();
  collect->Prepare();
  _headerCollectItems = collect;
  button->Load("free", Colors::OrangeBtn, true);
  if (auto* host = button->GetBehaviour<engine::Button>()) host->interactable = true;
  auto* action = button->SetAction<Actions::rewards::ShowVideoForReward>();
  engine::Handle<HeaderCollectItems> animator(collect);
  action->CallbackPreCollect = [animator] {
    if (auto* a = animator.Get()) a->FreezeStatus();
  };
  // Success comes back through the handle, as in the daily reward; a section destroyed while the
  // video was showing is left out.
  engine::Handle<DailyGem> self(this);
  action->CallbackOk = [self] {
    if (DailyGem* section = self.Get()) section->Reload();
  };
  action->Type = "gem";
}

void DailyGem::Reload() {
  ::core::buttons::CustomButtonIcon* button = _button.Get();
  // A video can end after the section has been hidden. Nothing is animated then, and the button is
  // set again by the next Load.
  if (button == nullptr || !button->IsActiveAndEnabled()) return;
  ::core::ObjRecurrenceRewardCollectAnimation origins;
  if (engine::Image* icon = button->GetIcon()) {
    const engine::Handle<engine::Object> from = icon->GetObject().GetHandle();
    // All five kinds of item start from the button's icon, so whichever the reward contains
    // appears to leave the button. Without an icon the origins stay empty.
    origins.ItemInitCoins = origins.ItemInitGems = origins.ItemInitMorale =
        origins.ItemInitInjuries = origins.ItemInitRests = from;
  }
  auto* collect = _headerCollectItems.Get();
  if (collect == nullptr) collect = GetObject().GetOrAddBehaviour<HeaderCollectItems>();
  engine::Handle<DailyGem> self(this);
  collect->RunAnimations(origins, ButtonContainer(), std::function<void()>([self] {
                           if (DailyGem* section = self.Get()) section->RunOnAnimationEnd();
                         }));
}

void DailyGem::RunOnAnimationEnd() {
  try {
    // Asks again whether the daily video is still active, which turns the button grey once it has
    // been used up.
    SetButton();
  } catch (const std::exception& e) {
    engine::LogError(std::string("assistant: the video state does not read: ") + e.what());
  }
  RedrawHeader();
}

// --- The other sections ------------------------------------------------------------------------

void DailyVideos::Load() {
  SetTitle("assistantDailyVideosTitle");
  SetText("assistantDailyVideosText");
  SetButton();
}

void DailyVideos::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  // Readiness is read once per load; a video that becomes ready later shows on the button only
  // after the next Load.
  if (library::EmberAds::IsReadyToShow()) {
    button->Load("free", Colors::GreenBtn, true);
    button->SetAction<redirects::shop::GoShopVideos>();
  } else {
    button->Load("free", Colors::GrayBtn, true);
    button->RemoveAction<redirects::shop::GoShopVideos>();
  }
}

void MarketingReport::Load() {
  SetTitle("marketingReport");
  SetText("assistantMarketingReport");
  SetButton();
}

void MarketingReport::SetButton() {
  auto* button = GetButton<::core::buttons::CustomButtonIcon>();
  if (button == nullptr) return;
  button->SetIcon(Sprites::ButtonsSprites3, Sprites::CoinIcon);
  button->Load("collect", Colors::OrangeBtn, true);
  // The waiting block first: an action enabled while the income is not ready shows it at once.
  auto* collect = button->SetAction<Actions::home::CollectCoins>();
  collect->WaitToCollectBlock = WaitToCollectBlock;
  collect->EnableLoading = true;
  // The button looks the same whether or not the income is ready; the counter is started only
  // while it is not.
  if (!Actions::home::CollectCoins::IsReadyToCollect()) collect->SetCounter();
}

void DailyTasks::Load() {
  SetTitle("dailyTasks");
  SetText("assistantAvailableTasks");
  SetAvailableTasks();
  SetButton();
}

void DailyTasks::SetAvailableTasks() {
  if (Views::home::SetTasks* tasks = SetTasks.Get()) tasks->Load();
}

void DailyTasks::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  const Views::home::AssistantTerms t = Views::home::AssistantTerms::Read();
  // Adds tasks to do, rewards to fetch and failed tasks: 1, 2 and 0 give 3 and an orange button,
  // and a sum of 0 gives a green one.
  const int pending = t.ToDoTasks + t.TasksRewards + t.FailedTasks;
  button->Load("go", pending <= 0 ? Colors::GreenBtn : Colors::OrangeBtn, true);
  button->SetAction<redirects::team::GoTasks>()->TabNumberToShow = 1;
}

void AssistantNotifications::Load() {
  SetTitle("notifications");
  SetText("assistantUnreadNotifications");
  // Stored before SetButton, which picks its colour from this count. It is read even when the view
  // has no counter to show it.
  _unread = repositories::notifications::NotificationsRepository::Instance().CountUnread();
  if (auto* view = dynamic_cast<ObjViewAssistantNotifications*>(ObjViewAssistantSection.Get()))
    Write(view->UnreadCounter, _unread);
  SetButton();
}

void AssistantNotifications::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  button->Load("watchIt", _unread > 0 ? Colors::OrangeBtn : Colors::GreenBtn, true);
  button->SetAction<redirects::notifications::GoNotifications>();
}

void AssistantWarmups::Load() {
  SetTitle("warmUps");
  SetText("availableWarmUps");
  auto& warmUps = repositories::trainings::WarmUpsRepository::Instance();
  if (auto* view = dynamic_cast<ObjViewAssistantWarmUps*>(ObjViewAssistantSection.Get())) {
    // Shows owned units beside the capacity. The first figure counts every kind, the second only
    // those the coach level unlocks, so they need not cover the same kinds. The second also reads
    // the coach facility; if that raises, the button below is not set.
    Write(view->AvailableWarmups, warmUps.WarmUpsAcumulated());
    Write(view->TotalWarmups, warmUps.MaxWarmUpsToHave());
  }
  SetButton();
}

void AssistantWarmups::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  button->Load("watchIt", Colors::GreenBtn, true);
  button->SetAction<redirects::warmUps::GoWarmUps>();
}

void AssistantFacilities::Load() {
  using repositories::facilities::UserFacilitiesRepository;
  SetTitle("facilities");
  bool improving = false;
  // One improving facility is enough to change the text. GetAll raises if any facility does not
  // read, and then neither the text nor the button is set.
  for (const auto& status : UserFacilitiesRepository::Instance().GetAll())
    improving = improving || UserFacilitiesRepository::IsLevelImproving(status);
  SetText(improving ? "assistantFacilitiesGrowingUp" : "assistantFacilitiesToGrow");
  SetButton();
}

void AssistantFacilities::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  button->Load("go", Colors::GreenBtn, true);
  button->SetAction<redirects::facilities::GoFacilities>();
}

void AssistantRevenges::Load() {
  SetTitle("revenge");
  SetText("availableRevenges");
  auto& battles = repositories::battles::BattleRepository::Instance();
  // Kept in a member for SetButton, which runs last and turns the button orange when the count is
  // not 0.
  _availableRevenges = battles.GetRevengesAvailable();
  if (auto* view = dynamic_cast<ObjViewAssistantRevenges*>(ObjViewAssistantSection.Get())) {
    Write(view->AvailableRevenges, _availableRevenges);
    // The total is the length of the battle history.
    Write(view->TotalRevenges, static_cast<int>(battles.GetBattleHistory().size()));
  }
  SetButton();
}

void AssistantRevenges::SetButton() {
  auto* button = GetButton();
  if (button == nullptr) return;
  button->Load("go", _availableRevenges != 0 ? Colors::OrangeBtn : Colors::GreenBtn, true);
  button->SetAction<redirects::battles::GoBattlesRevenge>();
}

// --- The screen --------------------------------------------------------------------------------

void Assistant::OnEnableView() {
  Views::assistant::ObjViewAssistant* view = ObjViewAssistant.Get();
  // Everything on the screen is reached through this view, so without it no section is loaded.
  if (view == nullptr) {
    engine::LogError("assistant: the screen has no ObjViewAssistant");
    return;
  }
  if (engine::Label* title = view->Title.Get())
    title->SetText(::core::links::Translate("assistantTitle"));
  // The sections are collected as base pointers so that one loop can load them in this order. A
  // section whose handle is unset gives null and is skipped.
  AssistantSection* sections[] = {
      view->AssistantRecurrence.Get(), view->DailyGem.Get(),
      view->DailyVideos.Get(),         view->MarketingReport.Get(),
      view->DailyTasks.Get(),          view->AssistantNotifications.Get(),
      view->AssistantWarmups.Get(),    view->AssistantFacilities.Get(),
      view->AssistantRevenges.Get()};
  for (AssistantSection* section : sections)
    if (section != nullptr) section->SafeLoad();
}

}  // namespace Views::assistant

// Registers the views and sections under their text names. A new section class and its view need
// entries here too; AssistantSection, the shared base, has none.
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::ObjViewAssistantSection,
                          "Views.assistant.ObjViewAssistantSection")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::ObjViewAssistantRecurrence,
                          "Views.assistant.ObjViewAssistantRecurrence")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::ObjViewAssistantNotifications,
                          "Views.assistant.ObjViewAssistantNotifications")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::ObjViewAssistantWarmUps,
                          "Views.assistant.ObjViewAssistantWarmUps")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::ObjViewAssistantRevenges,
                          "Views.assistant.ObjViewAssistantRevenges")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::AssistantRecurrence,
                          "Views.assistant.AssistantRecurrence")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::DailyGem, "Views.assistant.DailyGem")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::DailyVideos, "Views.assistant.DailyVideos")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::MarketingReport, "Views.assistant.MarketingReport")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::DailyTasks, "Views.assistant.DailyTasks")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::AssistantNotifications,
                          "Views.assistant.AssistantNotifications")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::AssistantWarmups, "Views.assistant.AssistantWarmups")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::AssistantFacilities,
                          "Views.assistant.AssistantFacilities")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::AssistantRevenges, "Views.assistant.AssistantRevenges")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::ObjViewAssistant, "Views.assistant.ObjViewAssistant")
ENGINE_REGISTER_BEHAVIOUR(Views::assistant::Assistant, "Views.assistant.Assistant")
