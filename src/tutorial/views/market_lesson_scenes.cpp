#include "tutorial/views/market_lesson_scenes.h"

#include "engine/behaviour/registry.h"
#include "engine/resource/template.h"
#include "market/actions/get_agency_player.h"
#include "market/repositories/players_market_repository.h"
#include "tutorial/repositories/canned_answers.h"
#include "tutorial/views/sign_up_scene.h"
#include "ui_kit/loading.h"

namespace Views::tutorial {

using repositories::playersMarket::PlayersMarketRepository;
using repositories::playersMarket::objects::ObjPlayersMarket;

std::vector<ObjPlayersMarket> PlayersMarketAdaptor::GetPlayersMarket() {
  // The configuration is read once, before the abilities are made of it.
  return repositories::tutorial::CannedAnswers::PreparedMarketList(
      PlayersMarketRepository::GetMarketConfig());
}

void PlayersMarketAdaptor::LoadPlayers() {
  SetType();
  RequestOk(GetPlayersMarket());
  if (auto* view = ObjViewPlayersMarketTutorial.Get()) scenes::Lift(view->Hand.Get());
}

void PlayersMarketAdaptor::CreatePlayerSales(const std::vector<ObjPlayersMarket>& list) {
  if (list.empty()) {
    ShowEmpty();
    return;
  }
  ::core::Loading::AddSteps(static_cast<int>(list.size()));
  std::vector<ObjPlayersMarket> entries = list;
  repositories::tutorial::CannedAnswers::FreeOfGems(entries.front());
  for (std::size_t i = 0; i < entries.size(); ++i) StartRoutine(FillBySaleType(entries[i], i));
}

engine::Routine PlayersMarketAdaptor::FillBySaleType(ObjPlayersMarket entry, std::size_t index) {
  co_await engine::NextFrame{};
  auto* view = ObjViewPlayersMarketPlayers.Get();
  engine::Object* content = view != nullptr ? view->ContentParent.Get() : nullptr;
  engine::Object* row =
      content != nullptr ? engine::Templates::Instantiate(view->PlayerSale, content) : nullptr;
  if (row != nullptr) {
    PlayerList.emplace_back(row);
    if (auto* sale = row->GetBehaviour<Views::playersMarket::PlayerSale>()) sale->LoadPlayer(entry);
    // A tap never opens the real agency card.
    if (auto* go = row->GetBehaviour<Actions::playersMarket::GetAgencyPlayer>())
      engine::DestroyImmediate(go);
    PreparePlayerToNextStep(*row, index, entry.ObjPlayer);
  }
  ::core::Loading::AddStepCompleted();
}

void PlayersMarketAdaptor::PreparePlayerToNextStep(
    engine::Object& row, std::size_t index,
    const repositories::players::objects::ObjPlayer& player) {
  if (index != 0) return;
  scenes::Lift(row.GetOrAddBehaviour<Views::tutorial::SendToFront>());
  auto* view = ObjViewPlayersMarketTutorial.Get();
  if (PlayersMarketTutorial* scene = view ? view->PlayersMarketTutorial.Get() : nullptr) {
    scene->GoNextStep(row, player);
  } else {
    scenes::AddGoNextStep(row, PlayersMarketTutorial::StepOrder + 1);
  }
}

void PlayersMarketTutorial::Init() {
  Step = StepOrder;
  StepTutorialBase::Init();
  InitializeSubSteps(StepOrder);
  scenes::CompleteLoadingStep();
}

void PlayersMarketTutorial::LoadSteps() {
  ObjLoadStep d;
  d.Step = TutorialSteps::Step1;
  d.ButtonText = "next";
  d.KeyLanguage = "uoPerfectPlayer";
  d.BackgroundColor32 = configs::Colors::Clear;
  d.AvoidUserInteraction = false;
  scenes::LoadLessonBubble(*this, d);
}

void PlayersMarketTutorial::GoNextStep(engine::Object& row,
                                       const repositories::players::objects::ObjPlayer&) {
  scenes::AddGoNextStep(row, StepOrder + 1);
}

}  // namespace Views::tutorial

ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::ObjViewPlayersMarketTutorial,
                          "Views.tutorial.ObjViewPlayersMarketTutorial")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PlayersMarketAdaptor,
                          "Views.tutorial.PlayersMarketAdaptor")
ENGINE_REGISTER_BEHAVIOUR(Views::tutorial::PlayersMarketTutorial,
                          "Views.tutorial.PlayersMarketTutorial")
