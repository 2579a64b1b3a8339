/*
 * Builds the list of protections on offer and carries a purchase from the row to the server.
 * StartView clears the rows, and Fill reads the offers a frame later and makes a row for each. The
 * row's price button carries the offer's id and price into a pop-up, whose confirm button sends
 * the purchase through AlarmRepository. The answer comes back to Bought, which starts the list
 * again, or to Failed. The rows also hold the text key that the information button looks up.
 */
#include "challenges/views/alarms.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/menu.h"
#include "app_core/configs/prefabs.h"
#include "app_core/utilities/var_helper.h"
#include "challenges/repositories/alarm_repository.h"
#include "challenges/server/posts.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/loading.h"
#include "ui_kit/obj_view_alarm_content_pop_up.h"
#include "ui_kit/pop_ups.h"
#include "ui_kit/pop_ups_info.h"
#include "ui_kit/pop_ups_shop_gems.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::alarms {
namespace {

using configs::Colors;
using configs::Images;
using ::core::links::Translate;
using repositories::challenges::AlarmRepository;
using repositories::challenges::objects::ObjAlarmConfig;
using Times = Alarms::Times;

void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

}  // namespace

// Integer division drops the remainder: 100000 gives 1 "day" and 172800 gives 2 "days". The limits
// matter: exactly 86400 is not above a day and gives 24 "hours", while exactly 604800 is not below
// a week and gives 1 "week".
ScrollAlarms::Duration ScrollAlarms::DurationOf(std::int32_t t) {
  if (t > Times::Day) {
    if (t < Times::Week) {
      const std::int32_t n = t / Times::Day;
      return Duration{n, n < 2 ? "day" : "days"};
    }
    const std::int32_t n = t / Times::Week;
    return Duration{n, n < 2 ? "week" : "weeks"};
  }
  const std::int32_t n = t / Times::Hour;
  return Duration{n, n > 1 ? "hours" : "hour"};
}

std::string ScrollAlarms::DurationText(std::int32_t seconds) {
  const Duration d = DurationOf(seconds);
  return std::to_string(d.Count) + " " + Translate(d.UnitKey, false);
}

// A negative time counts as zero. 93784 is one day and 7384 seconds, which gives "1.02:03:04";
// 7384 alone gives "02:03:04".
std::string ScrollAlarms::TimeSpanText(std::int32_t seconds) {
  const std::int64_t t = seconds > 0 ? seconds : 0;
  const std::int64_t days = t / Times::Day;
  const std::int64_t rest = t % Times::Day;
  // The rest is below 86400, so the hours stay at two digits and the clock takes eight characters
  // and the terminator.
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return days > 0 ? std::to_string(days) + "." + clock : std::string(clock);
}

void ScrollAlarms::Start() {
  StartView();
}

void ScrollAlarms::StartView() {
  // Has to come before Fill, because FillRow takes its sprites from AvailableIcons.
  LoadIcons();
  if (engine::Object* content = Content.Get()) {
    // Counting down keeps the indices still to visit valid even if a destroyed child leaves the
    // list at once.
    for (int i = content->ChildCount() - 1; i >= 0; --i) engine::Destroy(content->GetChild(i));
  }
  StartRoutine(Fill());
}

void ScrollAlarms::LoadIcons() {
  for (std::size_t i = 0; i < AvailableIcons.size(); ++i) {
    // Slot i holds the sprite of AlarmsItems[i], so that table needs at least as many entries as
    // AvailableIcons; FillRow relies on the same order.
    AvailableIcons[i] = ::core::utilities::VarHelper::GetSpriteImage(
        Images::Sprites::Alarms::AlarmsSprites, Images::AlarmsItems[i].Name);
  }
}

engine::Routine ScrollAlarms::Fill() {
  co_await engine::NextFrame{};
  // Looked up after the wait, since the object may have gone in the meantime.
  engine::Object* content = Content.Get();
  if (content == nullptr || !AlarmPrefab) {
    engine::LogError("alarms: no row template or no content");
    co_return;
  }
  std::vector<ObjAlarmConfig> offers;
  bool protectionRuns = false;
  // One try for two reads: if GetAll raises, the list stays empty; if only GetSecondsToEnd raises,
  // the offers already read are still shown and protection counts as not running.
  try {
    offers = AlarmRepository::Instance().GetAll();
    protectionRuns = AlarmRepository::Instance().GetSecondsToEnd() >= 1;
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("alarms: offers not read: ") + e.what());
  }
  for (const ObjAlarmConfig& offer : offers) {
    engine::Object* made = engine::Templates::Instantiate(AlarmPrefab, content);
    if (made == nullptr) continue;
    // ShowAlarmInformation finds its row by this name, so both places must use the same constant.
    made->SetName(std::string(configs::Prefabs::AlarmsInfo::Name));
    if (auto* row = made->GetBehaviour<ObjViewAlarmPrefab>()) FillRow(*row, offer, protectionRuns);
  }
}

void ScrollAlarms::FillRow(ObjViewAlarmPrefab& row, const ObjAlarmConfig& offer,
                           bool protectionRuns) {
  const bool guard = offer.AlarmType == AlarmRepository::Securityguard;
  row.AlarmConfig = offer;
  row.AlarmInfo = guard ? "securityguardTextInfo" : "alarmTextInfo";
  Write(row.TypeText.Get(),
        Translate(guard ? "securityguard" : "alarm") + " " + DurationText(offer.Time));
  if (engine::Image* icon = row.IconImage.Get()) {
    // The position is used directly as an index and must lie within the five slots of
    // AvailableIcons.
    const int index = Images::AlarmPosition(Images::AlarmSprite(offer.Name));
    icon->SetSprite(AvailableIcons[static_cast<std::size_t>(index)]);
  }
  if (engine::Object* holder = row.ButtonContainer.Get()) {
    auto* button = holder->GetOrAddBehaviour<::core::buttons::CustomButtonIcon>();
    button->SetIcon(Images::Sprites::ButtonsSprites3, Images::Sprites::GemIcon);
    const std::string price = ::core::utilities::VarHelper::ToFormatNumber(offer.Amount);
    // The guard is sold only while no protection runs; the button still answers.
    button->Load(price, guard && protectionRuns ? Colors::GrayBtn : Colors::Blue, false);
    auto* buy = button->SetAction<Actions::alarms::ButtonBuyAlarm>();
    buy->ProductId = offer.ChallengeAlarmConfigId;
    // This is the formatted text, not a number; ButtonBuyAlarm shows it again and parses it back
    // to tell whether the offer is free.
    buy->Amount = price;
    buy->PaymentType = offer.PaymentType;
    buy->IsGuard = guard;
  }
  Write(row.AlarmTime.Get(), Translate("remainingTime") + ": " + TimeSpanText(offer.Time));
}

void Alarms::OnCreate() {
  MenuTabPrimary = configs::Menu::BattlePrimary();
  MenuPrimarySelected = 2;
}

}  // namespace Views::alarms

namespace Actions::alarms {

using configs::Colors;

void ButtonBuyAlarm::Bought() {
  // Without a screen the message, the header and the list are skipped, but the loading step at the
  // end is still completed.
  if (engine::Object* screen = core::SceneHelper::GetCurrentSceneView()) {
    screen->GetOrAddBehaviour<core::ShowPopUpInfo>()->Open("alarmAdded");
    if (auto* header = dynamic_cast<core::ReloadableHeader*>(core::links::CurrentHeader()))
      header->UpdateHeader();
    if (auto* list = screen->GetBehaviour<Views::alarms::Alarms>();
        list != nullptr && list->ScrollAlarms)
      list->ScrollAlarms->StartView();
  }
  core::Loading::AddStepCompleted();
}

void ButtonBuyAlarm::Failed() {
  core::Loading::AddStepCompleted();
}

void ButtonBuyAlarm::OnClickAction() {
  Views::challenges::ObjViewAlarmContentPopUp* holder = core::NewPurchaseAlarmContent();
  if (holder == nullptr) return;
  core::ShowPopUp* popUp = GetObject().GetOrAddBehaviour<core::ShowPopUp>();
  _showPopUp = popUp;
  if (engine::Label* message = holder->MessageText.Get())
    message->SetText(core::links::Translate(IsGuard ? "securityguardBuy" : "alarmBuy", true));
  if (engine::Object* host = holder->PurchaseBtn.Get()) {
    auto* button = host->GetOrAddBehaviour<core::buttons::CustomButtonIcon>();
    button->SetIcon(configs::Images::Sprites::ButtonsSprites3, configs::Images::Sprites::GemIcon);
    // A price that parses to 0 is replaced by the text key "free". The last argument of Load is
    // true only for that key and false for a price that is ready to show.
    const bool free = core::utilities::VarHelper::ToIntFormatNumber(Amount) == 0;
    button->Load(free ? "free" : Amount, Colors::GreenBtn, free);
    auto* confirm = button->SetAction<ConfirmBuyAlarm>();
    confirm->EnableLoading = true;
    confirm->AlarmId = ProductId;
    confirm->ShowPopUp = popUp;
    // Static functions hold no pointer to this button, which matters because Bought rebuilds the
    // list and so destroys the row it sits in.
    confirm->RequestOk = &ButtonBuyAlarm::Bought;
    confirm->RequestKo = &ButtonBuyAlarm::Failed;
  }
  popUp->Open(&holder->GetObject());
}

void ConfirmBuyAlarm::OnClickAction() {
  repositories::ServerConexion::request::posts::ObjPostBuyAlarms body;
  // The id began as the offer's ChallengeAlarmConfigId and came here through ProductId of the
  // row's button.
  body.AlarmId = AlarmId;
  repositories::challenges::AlarmRepository::Instance().BuyAlarm(body, RequestOk, RequestKo);
}

void ShowAlarmInformation::OnClickAction() {
  engine::Object* row = GetObject().FindAncestor(configs::Prefabs::AlarmsInfo::Name);
  auto* view = row != nullptr ? row->GetBehaviour<Views::alarms::ObjViewAlarmPrefab>() : nullptr;
  if (view == nullptr) {
    engine::LogError("alarms: information button outside a row");
    return;
  }
  auto* info = GetObject().GetOrAddBehaviour<core::ShowPopUpInfo>();
  // The title is the same for both kinds of protection; only the text taken from the row differs.
  info->RenamePopUpTitle("alarmTitleInfo");
  info->Open(view->AlarmInfo);
}

}  // namespace Actions::alarms

ENGINE_REGISTER_BEHAVIOUR(Views::alarms::ObjViewAlarmPrefab, "Views.alarms.ObjViewAlarmPrefab")
ENGINE_REGISTER_BEHAVIOUR(Views::alarms::ScrollAlarms, "Views.alarms.ScrollAlarms")
ENGINE_REGISTER_BEHAVIOUR(Views::alarms::Alarms, "Views.alarms.Alarms")
ENGINE_REGISTER_BEHAVIOUR(Actions::alarms::ButtonBuyAlarm, "Actions.alarms.ButtonBuyAlarm")
ENGINE_REGISTER_BEHAVIOUR(Actions::alarms::ConfirmBuyAlarm, "Actions.alarms.ConfirmBuyAlarm")
ENGINE_REGISTER_BEHAVIOUR(Actions::alarms::ShowAlarmInformation,
                          "Actions.alarms.ShowAlarmInformation")
