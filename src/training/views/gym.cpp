/*
 * Fills four labels of the gym screen with translated texts. Each time the view is enabled, the
 * text loader is fetched from the screen's object, or added there, and told to look the labels up
 * by name and write them.
 */
#include "training/views/gym.h"

#include <string>
#include <string_view>

#include "app_core/configs/view_names.h"
#include "engine/behaviour/registry.h"
#include "team/views/label_text.h"
#include "ui_kit/ui_links.h"

namespace Views::regularSeason {

namespace {

engine::Label* TextNamed(engine::Object& root, std::string_view name) {
  // A missing child and a child without a Label both give null, and that result goes into the
  // handle as it is.
  engine::Object* o = root.FindDeepChild(name);
  return o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
}

}  // namespace

void LoadGymTexts::GetTextComponents() {
  using Names = configs::ViewNames::Gym;
  TrainingsTitle = TextNamed(GetObject(), Names::TrainingsTitle);
  TrainingsText = TextNamed(GetObject(), Names::TrainingsText);
  WarmUpsTitle = TextNamed(GetObject(), Names::WarmUpsTitle);
  WarmUpsText = TextNamed(GetObject(), Names::WarmUpsText);
}

void LoadGymTexts::LoadMessagesTexts() {
  // The lookup must come first, because the writes below go through the handles it fills.
  GetTextComponents();
  using ::core::links::Translate;
  using Views::team::WriteLabel;
  WriteLabel(TrainingsText, Translate("dailyTraining", true));
  WriteLabel(WarmUpsText, Translate("wamUpsTraining", true));
  WriteLabel(TrainingsTitle, Translate("trainings", true));
  WriteLabel(WarmUpsTitle, Translate("warmUps", true));
}

}  // namespace Views::regularSeason

namespace Views::gym {

void Gym::OnEnableView() {
  GetObject().GetOrAddBehaviour<Views::regularSeason::LoadGymTexts>()->LoadMessagesTexts();
}

}  // namespace Views::gym

ENGINE_REGISTER_BEHAVIOUR(Views::regularSeason::LoadGymTexts, "Views.regularSeason.LoadGymTexts")
ENGINE_REGISTER_BEHAVIOUR(Views::gym::Gym, "Views.gym.Gym")
