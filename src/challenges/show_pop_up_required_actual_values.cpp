/*
 * Writes a required and a current value into four labels, titles through translation and numbers
 * through a formatter that ignores the user's locale; a label that is not there is skipped.
 */
#include "challenges/show_pop_up_required_actual_values.h"

#include <locale>
#include <sstream>

#include "engine/behaviour/registry.h"
#include "ui_kit/ui_links.h"

namespace Views::challenges {

std::string ShowPopUpRequiredActualValues::InvariantNumber(float value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Seven significant digits in the default notation, so trailing zeros drop out: 3.50 gives
  // "3.5", while 12345678 no longer fits and gives "1.234568e+07".
  out.precision(7);
  out << value;
  return out.str();
}

void ShowPopUpRequiredActualValues::Load() {
  auto& view = ObjViewRequiredActualValues;
  const auto& values = ObjRequiredActualValues;
  if (auto* l = view.RequiredLabel.Get())
    l->SetText(core::links::Translate(values.RequiredLabel, true));
  if (auto* l = view.CurrentLabel.Get())
    l->SetText(core::links::Translate(values.CurrentLabel, true));
  if (auto* l = view.RequiredValue.Get()) l->SetText(InvariantNumber(values.RequiredValue));
  if (auto* l = view.CurrentValue.Get()) l->SetText(InvariantNumber(values.CurrentValue));
}

}  // namespace Views::challenges

ENGINE_REGISTER_BEHAVIOUR(Views::challenges::ShowPopUpRequiredActualValues,
                          "Views.challenges.ShowPopUpRequiredActualValues")
