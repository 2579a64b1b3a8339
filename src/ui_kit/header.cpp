/*
 * Draws the header from HeaderSources and starts the server loads that refresh it. Enabling a
 * header puts it on a shared list, fills its icons and draws it. A load's success callback calls
 * RedrawAll, so one answer updates every active header on that list. The protection countdown
 * closes a loop: its end asks CountdownRefetch for a reload, the answer redraws and arms the
 * countdown again, and the armed seconds set the next wait. The last protection answer is shared
 * too, so a new header continues the count where it stands.
 */
#include "ui_kit/header.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "app_core/app.h"
#include "app_core/configs/colors.h"
#include "app_core/configs/images.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/scenes.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "engine/time/time.h"
#include "server/loaders/loaders.h"
#include "ui_kit/header_sources.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace core {
namespace {

using configs::Images;
using utilities::ColorHelper;
using utilities::VarHelper;
using Sources = HeaderSources;

// These names are the keys given to FindLoader. Load also compares against this one to decide
// whether the fetch takes part in the countdown's pacing.
constexpr std::string_view kAlarmLoader = "ServerDataAlarmRepository";
constexpr std::string_view kEconomyLoader = "ServerDataEconomyRepository";
constexpr std::string_view kConditionsLoader = "ServerDataConditionItemsRepository";

// The last protection answer this client has seen, and the game time it first saw it: a later
// header counts down what is left of it, not the seconds the answer stated.
struct ProtectionAnswer {
  // Kept so that ProtectionLeft can tell a new answer from the one it is already counting down.
  engine::json::Node answer;
  double seenAt = 0;
  std::int32_t seconds = 0;
};
ProtectionAnswer& LastProtection() {
  static ProtectionAnswer last;
  return last;
}

void Write(engine::Label* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

void Show(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void Show(engine::Behaviour* b, bool shown) {
  if (b != nullptr) b->GetObject().SetActive(shown);
}

// The enabled headers, in the order they were enabled.
std::vector<engine::Handle<Header>>& EnabledHeaders() {
  // Holds handles, not pointers: a header destroyed in the meantime reads as null and is skipped.
  static std::vector<engine::Handle<Header>> headers;
  return headers;
}

}  // namespace

std::int64_t Header::LevelPercent(float level) {
  const double l = static_cast<double>(level);
  const double hundredths = std::round((l - std::floor(l)) * 100.0 * 100.0) / 100.0;
  return static_cast<std::int64_t>(std::trunc(hundredths));
}

// The shortest text that reads back as the same float, whatever the locale: 7.5f gives "7.5" and
// 7.0f gives "7". to_chars writes no terminator, hence the string built from the end pointer.
std::string Header::LevelText(float level) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, level);
  if (error != std::errc{}) return "0";
  return std::string(buffer, end);
}

// Without time left the name is ignored and the AlarmError icon is chosen.
int Header::AlarmIconIndex(std::int32_t secondsToEnd, std::string_view alarmName) {
  if (secondsToEnd <= 0) return Images::AlarmPosition(Images::Sprites::Alarms::AlarmError);
  return Images::AlarmPosition(Images::AlarmSprite(alarmName));
}

// Without this, the next ProtectionLeft could go on counting from an answer seen before the reset.
void Header::ResetState() {
  LastProtection() = {};
}

void Header::OnCreate() {
  PrefabBase::OnCreate();
  if (ObjViewHeader.Get() == nullptr) ObjViewHeader = GetBehaviour<core::ObjViewHeader>();
  if (auto* view = ObjViewHeader.Get(); view && view->NumCoins.Get()) {
    // SetCoins may later paint the label red, so its own colour is saved here. If there is no
    // label, _coinsColorKept stays false and no colour is restored.
    _coinsColor = view->NumCoins.Get()->color;
    _coinsColorKept = true;
  }
}

void Header::OnEnable() {
  EnabledHeaders().emplace_back(this);
  // Must come before SetData, which ends up in SetAlarmIcon and takes its sprite from this array.
  SetAvailableIcons();
  SetBackground();
  SetData();
  SetMenuIcon();
}

void Header::OnDisable() {
  auto& headers = EnabledHeaders();
  // Also drops entries whose header no longer exists.
  std::erase_if(headers, [this](const engine::Handle<Header>& h) {
    return h.Get() == nullptr || h.Get() == this;
  });
}

void Header::SetAvailableIcons() {
  auto* view = ObjViewHeader.Get();
  if (view == nullptr) return;
  for (std::size_t i = 0; i < view->AvailableIcons.size(); ++i) {
    // Slot i holds the sprite of AlarmsItems[i]. SetAlarmIcon indexes the array with a position
    // from Images, so both must keep the same order and the array must be long enough for every
    // position.
    view->AvailableIcons[i] = VarHelper::GetSpriteImage(Images::Sprites::Alarms::AlarmsSprites,
                                                        Images::AlarmsItems[i].Name);
  }
}

void Header::SetBackground() {
  if (auto* image = GetBehaviour<engine::Image>())
    image->color = ColorHelper::ToColor(configs::Colors::HeaderBackground);
}

void Header::LoadHeader() {
  RedrawAll();
}

void Header::RedrawAll() {
  // A copy: a redraw may enable or disable a header.
  const std::vector<engine::Handle<Header>> headers = EnabledHeaders();
  for (const engine::Handle<Header>& h : headers) {
    // Checked again for each entry, because an earlier redraw in this loop may have destroyed or
    // disabled this header.
    if (Header* header = h.Get(); header != nullptr && header->IsActiveAndEnabled())
      header->Redraw();
  }
}

// Leaves out the icons and the menu or back button, which are set when the header is enabled.
void Header::Redraw() {
  SetBackground();
  SetData();
}

void Header::SetData() {
  if (ObjViewHeader.Get() == nullptr) {
    engine::LogError("header: no ObjViewHeader");
    return;
  }
  SetTeam();
  SetCoins();
  auto* view = ObjViewHeader.Get();
  Write(view->NumGems.Get(),
        VarHelper::ToFormatNumber(Sources::Read(Sources::Current().Gems, "gems")));
  SetProtection();
  Write(view->MaxCoins.Get(),
        VarHelper::ShortNumber(Sources::Read(Sources::Current().BankCapacity, "bank")));
  const HeaderSources& s = Sources::Current();
  Write(view->NumMorale.Get(), std::to_string(Sources::Read(s.MoraleItems, "morale items")));
  Write(view->NumRests.Get(), std::to_string(Sources::Read(s.RestItems, "rest items")));
  Write(view->NumInjuries.Get(), std::to_string(Sources::Read(s.InjuryItems, "injury items")));
}

void Header::SetTeam() {
  auto* view = ObjViewHeader.Get();
  const HeaderSources& s = Sources::Current();
  const float level = Sources::Read(s.TeamLevel, "team level");
  if (auto* bar = view->ProgressBarV2.Get()) {
    bar->Load(LevelPercent(level), 100);
    bar->SetText(links::Translate("level", true) + ": " + LevelText(level));
    // The bar made from the registry fills the slot the header gives it.
    if (Views::ProgressBar* inner = bar->Inner()) StretchOverParent(inner->GetObject());
  }
  const std::string name = Sources::Read(s.TeamName, "team name");
  Write(view->TeamNameText.Get(), name);
  if (auto* shields = view->ShieldLoader.Get()) {
    ObjTeamShield request;
    request.Shields = TeamShield::Shields::UserDefaultShield;
    request.TeamName =
        Sources::Read<std::string, std::string_view>(s.ShortTeamName, "short team name", name);
    shields->Load(request);
  }
}

void Header::SetCoins() {
  engine::Label* coins = ObjViewHeader.Get()->NumCoins.Get();
  const HeaderSources& s = Sources::Current();
  Write(coins, VarHelper::ToFormatNumber(Sources::Read(s.AvailableCoins, "available coins")));
  // Write accepts a null label, but the colour changes below do not.
  if (coins == nullptr) return;
  // Red while coins are locked, the template's colour again once none are.
  if (Sources::Read(s.LockedCoins, "locked coins") > 0) {
    coins->color = ColorHelper::ToColor(configs::Colors::Red);
  } else if (_coinsColorKept) {
    coins->color = _coinsColor;
  }
}

// Seconds of protection left now. With 600 stated and first seen at game time 100, the first call
// returns 600; at 130.7 the elapsed time is floored to 30 and 570 is returned; at 800 the result
// would be -100 and is held at 0.
std::int32_t Header::ProtectionLeft() {
  const std::int32_t stated = Sources::Read(Sources::Current().AlarmSecondsToEnd, "alarm seconds");
  ProtectionAnswer& last = LastProtection();
  const double now = engine::Time::GameTime();
  // The count restarts when no answer is held yet, when the answer differs, or when the stated
  // seconds differ. Otherwise a redraw caused by another loader would set the countdown back to
  // its full length.
  if (!last.answer || last.answer != App::ChallengeAlarm || last.seconds != stated) {
    last = {App::ChallengeAlarm, now, stated};
    return stated;
  }
  // Worked out in 64 bits, so a long session cannot overflow the subtraction.
  const auto elapsed = static_cast<std::int64_t>(std::floor(now - last.seenAt));
  const std::int64_t left = static_cast<std::int64_t>(stated) - elapsed;
  return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

void Header::SetProtection() {
  auto* view = ObjViewHeader.Get();
  const std::int32_t left = ProtectionLeft();
  // Load passes this to CountdownRefetch::Answered. It stays 0 when the view has no countdown,
  // since nothing would then run out and ask again.
  _protectionArmed = left > 0 && view->AlarmTimeToEnd.Get() != nullptr ? left : 0;
  if (left <= 0) {
    SetAlarmTexts(false);
  } else {
    if (auto* countdown = view->AlarmTimeToEnd.Get()) {
      // A counter-stop event may have frozen it; a fresh answer arms it again.
      countdown->Resume();
      countdown->SetRemainingTime(left);
      // The countdown's end may come after this header is gone, so the callbacks hold a handle and
      // look the header up each time.
      engine::Handle<Header> self(this);
      // Paced: a protection the server keeps a second from its end is not asked for in a loop.
      countdown->SetActionOnFinished([self](engine::Object*) {
        if (Header* header = self.Get())
          header->_alarmRefetch.Ended(*header, [self] {
            if (Header* h = self.Get()) h->ReloadHeader();
          });
      });
      countdown->EnableActionOnFinish();
      Write(countdown->TimeContainer.Get(), utilities::DateHelper::SecsToHumanText(left));
    }
    SetAlarmTexts(true);
  }
  SetAlarmIcon(left);
}

// The countdown with its caption and the "no alarms" text exclude each other; one call switches
// both sides.
void Header::SetAlarmTexts(bool on) {
  auto* view = ObjViewHeader.Get();
  Show(view->AlarmText.Get(), on);
  Show(view->AlarmTimeToEnd.Get(), on);
  Show(view->NoAlarmsTexts.Get(), !on);
  if (!on) Write(view->NoAlarmsTexts.Get(), links::Translate("noAlarms", true));
}

void Header::SetAlarmIcon(std::int32_t secondsToEnd) {
  auto* view = ObjViewHeader.Get();
  const std::string name = Sources::Read(Sources::Current().ActiveAlarmName, "active alarm");
  const int index = AlarmIconIndex(secondsToEnd, name);
  if (engine::Image* icon = view->AlarmIcon.Get())
    icon->SetSprite(view->AvailableIcons[static_cast<std::size_t>(index)]);
}

void Header::SetMenuIcon() {
  auto* view = ObjViewHeader.Get();
  if (view == nullptr) return;
  const std::string scene = SceneHelper::CurrentSceneName();
  const bool menu = scene == configs::Scenes::Home || scene == configs::Scenes::LoadGame;
  engine::Object* icon = view->MenuIcon.Get();
  if (menu && icon != nullptr) {
    // Closes the side menu before its icon is shown, so a header enabled again starts with the
    // menu shut.
    if (auto* panel = icon->GetBehaviour<ShowMenuPanel>()) panel->Close();
  }
  Show(icon, menu);
  Show(view->GoBack.Get(), !menu);
}

// Changes the name label alone; the shield keeps its short name until the next redraw. A failed
// read is logged and the old text stays.
void Header::UpdateTeamName() {
  try {
    if (auto* view = ObjViewHeader.Get())
      Write(view->TeamNameText.Get(), Sources::Read(Sources::Current().TeamName, "team name"));
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("header: team name not updated: ") + e.what());
  }
}

// Shows the "no alarms" text while the fetch is under way; the answer's redraw brings the
// countdown back if protection remains.
void Header::ReloadHeader() {
  if (ObjViewHeader.Get() != nullptr) SetAlarmTexts(false);
  UpdateAlarms();
}

// Three independent loads. Each redraws on its own success, so their answers may come in any order
// and one failing does not hold back the others.
void Header::UpdateHeader() {
  Load(kAlarmLoader);
  Load(kEconomyLoader);
  Load(kConditionsLoader);
}

void Header::UpdateEconomy() {
  Load(kEconomyLoader);
}

void Header::UpdateAlarms() {
  Load(kAlarmLoader);
}

void Header::UpdateConditions() {
  Load(kConditionsLoader);
}

// Makes a loader by name, attaches the redraw and starts it. An unknown name or an exception while
// starting is logged and not passed on, so callers need no guard of their own.
void Header::Load(std::string_view loaderName) {
  using repositories::ServerConexion::FindLoader;
  using repositories::ServerConexion::LoaderInfo;
  try {
    const LoaderInfo* info = FindLoader(loaderName);
    auto loader = info != nullptr ? info->Make() : nullptr;
    if (loader == nullptr) {
      engine::LogError("header: no loader " + std::string(loaderName));
      return;
    }
    const bool alarm = loaderName == kAlarmLoader;
    engine::Handle<Header> self(this);
    // The redraw is not tied to this header: the screen that asked may be gone when the answer
    // comes, and every header shown draws the answer.
    loader->SetActionOnOk([self, alarm] {
      RedrawAll();
      Header* header = self.Get();
      // Comes after RedrawAll because SetProtection, called from there, sets the _protectionArmed
      // value reported here. An empty list, meaning nothing was armed, brings the wait back to
      // FirstWait.
      if (alarm && header != nullptr) {
        header->_alarmRefetch.Answered(header->_protectionArmed > 0
                                           ? std::vector<std::int32_t>{header->_protectionArmed}
                                           : std::vector<std::int32_t>{});
      }
    });
    // Stamped before the request leaves, so the pacing also holds if the answer comes back during
    // the call, and it counts alarm loads that no countdown asked for.
    if (alarm) _alarmRefetch.Sent();
    loader->GetFromServer(false);
  } catch (const std::exception& e) {
    engine::LogWarning("header: " + std::string(loaderName) + " not started: " + e.what());
  }
}

void ShowMenuPanel::OnClickAction() {
  if (auto* menu = ShowSideMenu.Get()) menu->ToggleMenu();
}

void ShowMenuPanel::Close() {
  if (auto* menu = ShowSideMenu.Get()) menu->Close();
}

void ShowEconomyPopUp::OnClickAction() {
  engine::TemplateRef source = links::RegistryTemplate("EconomyInfoContent");
  if (!source) {
    engine::LogError("economy pop-up: no EconomyInfoContent template");
    return;
  }
  const HeaderSources& s = Sources::Current();
  // The amounts are read before the content is created, so a read that throws leaves no unowned
  // object behind.
  const std::int32_t available = Sources::Read(s.AvailableCoins, "available coins");
  const std::int32_t locked = Sources::Read(s.LockedCoins, "locked coins");
  const std::int32_t total = Sources::Read(s.Coins, "coins");
  engine::Object* content = engine::Templates::Instantiate(source, nullptr);
  if (content == nullptr) return;
  content->SetName("EconomyInfoContent");
  if (auto* texts = content->GetBehaviour<ViewObjectEconomyInfoContent>()) {
    Write(texts->AvailableCoinsAmount.Get(), VarHelper::ToFormatNumber(available));
    Write(texts->LockedCoinsAmount.Get(), VarHelper::ToFormatNumber(locked));
    Write(texts->TotalCoinsAmount.Get(), VarHelper::ToFormatNumber(total));
  }
  GetObject().AddBehaviour<core::ShowPopUp>()->Open(content);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ObjViewHeader, "core.ObjViewHeader")
ENGINE_REGISTER_BEHAVIOUR(core::Header, "core.Header")
ENGINE_REGISTER_BEHAVIOUR(core::ShowMenuPanel, "core.ShowMenuPanel")
ENGINE_REGISTER_BEHAVIOUR(core::ObjViewLivesNeededBuy, "core.ObjViewLivesNeededBuy")
ENGINE_REGISTER_BEHAVIOUR(core::ViewObjectEconomyInfoContent, "core.ViewObjectEconomyInfoContent")
ENGINE_REGISTER_BEHAVIOUR(core::ShowEconomyPopUp, "core.ShowEconomyPopUp")
