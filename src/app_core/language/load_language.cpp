/*
 * Collects labels from the scene roots or from this behaviour's own object, then sets the text of
 * those whose tag carries a language key. Plain labels are done before the public call returns.
 * Rich-text ones are picked at the same moment but handed to a routine that resumes a frame later.
 * Both ways end in TranslateGuarded, and the text comes from Language, whose access may first
 * reload its table.
 */
#include "app_core/language/load_language.h"

#include <exception>
#include <string>

#include "app_core/language/language.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/components.h"

ENGINE_REGISTER_BEHAVIOUR(core::LoadLanguage, "core.LoadLanguage")

namespace core {

namespace {

using engine::Handle;
using engine::Label;

// Labels of one kind under `root`; `hiddenOnly` keeps those not shown now.
void LabelsUnder(const engine::Object& root, bool rich, bool hiddenOnly, std::vector<Label*>& out) {
  for (Label* l : root.GetBehavioursInChildren<Label>(true)) {
    if (l->richText != rich) continue;
    // The view's shown labels already come from SceneLabels, so this keeps them from being
    // translated twice.
    if (hiddenOnly && l->GetObject().ActiveInHierarchy()) continue;
    out.push_back(l);
  }
}

// Shown labels of every root (the loaded scenes and the persistent objects) of one kind. Parked
// screens are left as they were.
std::vector<Label*> SceneLabels(bool rich) {
  std::vector<Label*> out;
  for (engine::Object* root : engine::Roots()) {
    for (Label* l : root->GetBehavioursInChildren<Label>(false)) {
      if (l->richText == rich) out.push_back(l);
    }
  }
  return out;
}

// Gives at least one piece, even for an empty tag, so the caller may read front() unchecked.
// "lan-level" gives "lan" and "level"; only the second piece is used as the key, so a key in a tag
// cannot contain a dash.
std::vector<std::string> SplitTag(const std::string& tag) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t dash = tag.find('-', start);
    pieces.push_back(
        tag.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) return pieces;
    start = dash + 1;
  }
}

// Catches per label, so one failure does not stop the loop over the others.
void TranslateGuarded(Label& label) {
  try {
    LoadLanguage::TranslateLabel(label);
  } catch (const std::exception& e) {
    engine::LogWarning("label " + label.GetObject().Path() + " tagged \"" +
                       label.GetObject().Tag() + "\" not translated: " + e.what());
  }
}

}  // namespace

void LoadLanguage::TranslateLabel(Label& label) {
  const std::vector<std::string> pieces = SplitTag(label.GetObject().Tag());
  if (pieces.front() != LanguageTagIdentifier) return;
  // A bare "lan" has no second piece, so at() throws; direct callers get that exception,
  // TranslateGuarded logs it.
  label.SetText(Language::Language::Instance().GetTranslate(pieces.at(1), true));
}

void LoadLanguage::LoadViewLanguage() {
  // The screen's hidden labels too: a panel shown later must not show its keys.
  std::vector<Label*> rich = SceneLabels(true);
  LabelsUnder(GetObject(), true, true, rich);
  // Handles replace the raw pointers because a label may be destroyed before the routine resumes.
  if (!rich.empty()) StartRoutine(TranslateArray({rich.begin(), rich.end()}));
  ReviewTextTypes();
  std::vector<Label*> hiddenPlain;
  LabelsUnder(GetObject(), false, true, hiddenPlain);
  for (Label* l : hiddenPlain) TranslateGuarded(*l);
}

void LoadLanguage::LoadChildrenLanguage(engine::Object* /*object*/) {
  std::vector<Label*> plain;
  LabelsUnder(GetObject(), false, false, plain);
  for (Label* l : plain) TranslateGuarded(*l);
  std::vector<Label*> rich;
  LabelsUnder(GetObject(), true, false, rich);
  if (!rich.empty()) StartRoutine(TranslateArray({rich.begin(), rich.end()}));
}

void LoadLanguage::ReviewTextTypes() {
  for (Label* l : SceneLabels(false)) TranslateGuarded(*l);
}

// The list is taken by value so that the routine owns it across the wait; a reference could dangle
// once the caller returned.
engine::Routine LoadLanguage::TranslateArray(std::vector<Handle<Label>> labels) {
  co_await engine::NextFrame{};
  for (const Handle<Label>& h : labels) {
    if (Label* l = h.Get()) TranslateGuarded(*l);
  }
}

}  // namespace core
