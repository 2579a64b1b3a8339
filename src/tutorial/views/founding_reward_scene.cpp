/*
 * Plays the last sign-up lesson, in which the club's gems fly into the header and the home screen
 * opens. LoadSteps prepares five bubbles, and steps 3 to 5 carry the work in their callbacks. Step
 * 3 swaps the banner for the club's figures with the gem counter at 0, and step 4 starts the
 * flight that counts it up. The counter label itself holds the running count between ticks. A
 * timed routine then moves on to bubble 5 and writes the exact balance, and completing that bubble
 * loads the home scene.
 */
#include "tutorial/views/founding_reward_scene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app_core/configs/colors.h"
#include "app_core/utilities/date_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/resource/template.h"
#include "market/repositories/economy_repository.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/buttons/custom_button.h"
#include "ui_kit/header.h"
#include "ui_kit/header_sources.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_links.h"

namespace Views::tutorial {

namespace {

using ::core::utilities::VarHelper;
using scenes::Write;

}  // namespace

// The inherited home screen is set up first, then the season block and the round are added to it.
void GetTeam1HomeAdaptor::OnEnableView() {
  BattleForTeam1HomeAdaptor::OnEnableView();
  SeasonCardTexts();
  RegularSeason();
  RoundInfo();
}

std::int32_t GetTeam1Tutorial::NextGemsShown(std::int32_t balance, std::int32_t shown) {
  // Integer division drops the remainder. With a balance of 50 each tick adds 7, so seven ticks
  // show 49, and CollectReward writes the full 50 at the end. A balance below 7 adds 0 per tick.
  if (balance > 0) shown += balance / FlyingGems;
  // The cap keeps extra ticks from passing the balance: with 50 gems and 49 shown, the next tick
  // gives 50 and not 56.
  return std::min(balance, shown);
}

std::int32_t GetTeam1Tutorial::Balance() {
  try {
    return repositories::economy::EconomyRepository::Instance().GetGems();
  } catch (const std::exception& e) {
    engine::LogWarning(std::string("founding reward: no gem balance: ") + e.what());
    // With no balance to read the lesson still runs: the reward line says +0 and the counter stays
    // at 0.
    return 0;
  }
}

void GetTeam1Tutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

void GetTeam1Tutorial::LoadSteps() {
  // Builds the part the five steps share. The dim flag chooses between the tutorial's background
  // colour and a clear one; step 4 is clear so that the gem flight can be seen.
  auto bubble = [this](TutorialSteps step, const char* button, const char* text, bool dim) {
    ObjLoadStep d;
    d.Step = step;
    d.ButtonText = button;
    d.KeyLanguage = text;
    d.BackgroundColor32 = dim ? configs::Colors::TutorialBackground : configs::Colors::Clear;
    return d;
  };
  scenes::LoadLessonBubble(*this, bubble(TutorialSteps::Step1, "great", "uoFoundTeam", true));
  scenes::LoadLessonBubble(*this, bubble(TutorialSteps::Step2, "ok", "uoTeamName", true));
  ObjLoadStep third = bubble(TutorialSteps::Step3, "collect", "uoReward", true);
  third.ExecOnLoad = [this] { SubStep3(); };
  scenes::LoadLessonBubble(*this, third);
  ObjLoadStep fourth = bubble(TutorialSteps::Step4, "ok", "", false);
  fourth.HideAdvisor = true;
  fourth.ExecOnLoad = [this] { SubStep4(); };
  scenes::LoadLessonBubble(*this, fourth);
  ObjLoadStep fifth = bubble(TutorialSteps::Step5, "thanks", "uoWorkHard", true);
  fifth.ExecOnComplete = [this] { FinishTutorial(); };
  scenes::LoadLessonBubble(*this, fifth);
}

void GetTeam1Tutorial::SubStep3() {
  auto* view = ObjViewGetTeam1Home.Get();
  if (view == nullptr) return;
  // The banner gives way to the club's own figures, as the screens' header shows them.
  if (std::optional<TutorialHeaderObj> header = ClubHeader()) {
    // The banner is hidden only after the header has been filled, so the player does not see an
    // empty header behind it.
    SetHeader(*view, *header);
    if (engine::Object* banner = view->HeaderTutorial.Get()) banner->SetActive(false);
  }
  // The counter has to start at 0 because AddGemsToHeaderNumeric reads its text back and adds to
  // it.
  Write(view->HeaderGems, "0");
  Write(view->GemsReward, "+" + std::to_string(Balance()));
}

std::optional<TutorialHeaderObj> GetTeam1Tutorial::ClubHeader() {
  using Sources = ::core::HeaderSources;
  try {
    // The figures are taken all or none: the first read that throws drops the whole header, so a
    // half-filled one is not shown.
    const Sources& s = Sources::Current();
    TutorialHeaderObj header;
    header.HeaderTeamName = Sources::Read(s.TeamName, "team name");
    header.HeaderTeamLevel = ::core::links::Translate("level", true) + ": " +
                             ::core::Header::LevelText(Sources::Read(s.TeamLevel, "team level"));
    header.HeaderCoins = VarHelper::ToFormatNumber(Sources::Read(s.AvailableCoins, "coins"));
    header.HeaderBankCapacity = VarHelper::ShortNumber(Sources::Read(s.BankCapacity, "bank"));
    header.HeaderGems = "0";
    const std::int32_t protection = Sources::Read(s.AlarmSecondsToEnd, "alarm seconds");
    // One of the two alarm texts is set, never both: the remaining time when seconds are left,
    // otherwise the no-alarm text.
    if (protection > 0) {
      header.HeaderAlarmRemaining = ::core::utilities::DateHelper::SecsToHumanText(protection);
    } else {
      header.HeaderNoAlarmText = ::core::links::Translate("noAlarms", true);
    }
    return header;
  } catch (const std::exception& e) {
    // Without the club's figures the banner stays over the header.
    engine::LogWarning(std::string("founding reward: no header figures: ") + e.what());
    return std::nullopt;
  }
}

void GetTeam1Tutorial::SubStep4() {
  auto* view = ObjViewGetTeam1Home.Get();
  if (view == nullptr) return;
  if (::core::CollectItem* collect = view->CollectGems.Get()) {
    {
      // The lesson's own: the lock leaves it.
      LessonArming arming;
      // The inner braces end the LessonArming scope right after the activation, so it covers this
      // object's enabling and nothing further down.
      collect->GetObject().SetActive(true);
    }
    // The spots, the count, the prefab and the callback are all set before OnClickAction, which is
    // called here in place of a player's click.
    collect->AppearSpot = view->GemsInit;
    collect->DestinySpot = view->GemsEnd;
    collect->ItemsToCreate = FlyingGems;
    // A prefab already set on the component is kept, and the template is loaded just when there is
    // none.
    if (!collect->ItemPrefab) collect->ItemPrefab = engine::Templates::Load(GemTemplate);
    engine::Handle<GetTeam1Tutorial> self(this);
    collect->CallEveryAnimation = [self] {
      if (GetTeam1Tutorial* scene = self.Get()) scene->AddGemsToHeaderNumeric();
    };
    collect->OnClickAction();
  }
  CompleteStep* step3 = GetStepAction(static_cast<int>(TutorialSteps::Step3));
  CompleteStep* step4 = GetStepAction(static_cast<int>(TutorialSteps::Step4));
  TutorialBlock* block3 = step3 ? step3->TutorialBlock.Get() : nullptr;
  TutorialBlock* block4 = step4 ? step4->TutorialBlock.Get() : nullptr;
  // The advisor with the reward line stays on screen while bubble 3's block is hidden.
  if (block3 && block4 && block3->Advicer && block4->Advicer)
    block3->Advicer->SetParent(block4->Advicer.Get(), true);
  if (step3 != nullptr) {
    // The host object is fetched first because step3 must not be used after DestroyImmediate. Its
    // button stays on screen, greyed and without the step action.
    engine::Object& host = step3->GetObject();
    engine::DestroyImmediate(step3);
    if (auto* button = host.GetBehaviour<::core::buttons::CustomButton>())
      button->SetColor(configs::Colors::GrayBtn);
  }
  // The routine gets a handle, not a pointer, because step 4 may be gone by the time its wait is
  // over.
  if (step4 != nullptr) StartRoutine(CollectReward(engine::Handle<CompleteStep>(step4)));
}

void GetTeam1Tutorial::AddGemsToHeaderNumeric() {
  auto* view = ObjViewGetTeam1Home.Get();
  if (view == nullptr) return;
  if (::core::MoneyCollectAndAnimate* pulse = view->GemsAnimate.Get()) pulse->CollectMoney();
  engine::Label* counter = view->HeaderGems.Get();
  if (counter == nullptr) return;
  // The label's text is the only record of the running count, so it is parsed back into a number
  // on each tick.
  const std::int32_t shown = VarHelper::ToIntFormatNumber(counter->Text());
  counter->SetText(std::to_string(NextGemsShown(Balance(), shown)));
}

engine::Routine GetTeam1Tutorial::CollectReward(engine::Handle<CompleteStep> step4) {
  co_await engine::Seconds{SecondsToLastBubble};
  // Bubble 4's button is hidden with its bubble, so its click road would stop there: what its
  // action does, done here.
  if (step4) {
    // Does the step change directly and then loads the next bubble. If step 4 has gone during the
    // wait, the lesson is not advanced a second time.
    AddStep();
    Load();
  }
  if (auto* view = ObjViewGetTeam1Home.Get())
    Write(view->HeaderGems, VarHelper::ToFormatNumber(Balance()));
}

void GetTeam1Tutorial::FinishTutorial() {
  ::core::SceneHelper::LoadScene("home");
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::GetTeam1HomeAdaptor,
                          "Views.tutorial.GetTeam1HomeAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewGetTeam1Home,
                          "Views.tutorial.ObjViewGetTeam1Home")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::GetTeam1Tutorial, "Views.tutorial.GetTeam1Tutorial")
