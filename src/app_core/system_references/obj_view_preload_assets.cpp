/*
 * Turns the declared template fields of the registry into a name-to-template list and works from
 * that list: lookup by name, registration for template data, and two levels of checking. Entries()
 * walks the field list and is the source for the other methods, so a new template field takes part
 * once it is in ENGINE_FIELDS. The deeper check also uses a table of element names that each
 * template has to contain, built once on first use. That table has to follow the templates and the
 * code that looks elements up by name.
 */
#include "app_core/system_references/obj_view_preload_assets.h"

#include <type_traits>

#include "app_core/configs/prefabs.h"
#include "app_core/configs/view_names.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"

ENGINE_REGISTER_BEHAVIOUR(core::ObjViewPreloadAssets, "core.ObjViewPreloadAssets")
ENGINE_REGISTER_BEHAVIOUR(core::ObjViewPreloadImages, "core.ObjViewPreloadImages")

namespace core {

namespace {

using Names = std::vector<std::string_view>;
using P = configs::Prefabs;

// The first list is taken by value and extended, so the caller's list stays as it was and can be
// the base of several others.
Names Join(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A message and a button: the text contents of the pop-ups.
Names MessageAndButton() {
  return {P::GameOrderForMatchInfoConent::MessageText, P::CustomButton::BtnBackground};
}

Names SummaryElements() {
  using S = P::SummaryTableNoOt;
  return {S::LabelQ1,  S::LabelQ2,  S::LabelQ3,  S::LabelQ4,  S::LabelTotal, S::TopTeam,
          S::TopQ1,    S::TopQ2,    S::TopQ3,    S::TopQ4,    S::TopTotal,   S::BottomTeam,
          S::BottomQ1, S::BottomQ2, S::BottomQ3, S::BottomQ4, S::BottomTotal};
}

Names MatchRowElements() {
  using M = P::RegularSeasonMyMatches;
  return {M::MatchStatus,  M::MatchDate,    M::MatchTime, M::HomeName, M::AwayName,
          M::HomePosition, M::AwayPosition, M::HomeScore, M::AwayScore};
}

std::vector<ObjViewPreloadAssets::Requirement> BuildRequirements() {
  using T = P::ScrollableTables;
  using N = P::HomeNextGame;
  using R = P::HomeGameResult;
  // The overtime tables grow step by step: 17 elements without overtime, then three more for each
  // period, giving 20, 23 and 26. An element added to SummaryElements() is therefore required of
  // all four summary tables.
  const Names ot1 = Join(
      SummaryElements(),
      {P::SummaryTableOt1::LabelOt1, P::SummaryTableOt1::TopOt1, P::SummaryTableOt1::BottomOt1});
  const Names ot2 = Join(ot1, {P::SummaryTableOt2::LabelOt2, P::SummaryTableOt2::TopOt2,
                               P::SummaryTableOt2::BottomOt2});
  const Names ot3 = Join(ot2, {P::SummaryTableOt3::LabelOt3, P::SummaryTableOt3::TopOt3,
                               P::SummaryTableOt3::BottomOt3});
  return {
      {"ScrollsContainer",
       {T::ColumnTitle, T::FixedColumn, T::FixedContent, T::HorizontalContent, T::MultiScrollColumn,
        T::NewColumnElement0, T::RowColour1, T::RowTitleColour, T::RowsColours}},
      {"CustomButton", {P::CustomButton::BtnBackground, P::CustomButton::BtnText}},
      {"CustomButtonIcon",
       {P::CustomButton::BtnBackground, P::CustomButton::BtnText, P::CustomButtonIcon::Icon}},
      {"AreYouSureCloseApp", {P::AreYouSureCloseApp::MessageText, P::CustomButton::BtnBackground}},
      {"GameOrderForMatchInfoConent", {P::GameOrderForMatchInfoConent::MessageText}},
      {"NoWarmUpsNeededBuy", MessageAndButton()},
      {"AreYouSureFirePlayer", MessageAndButton()},
      {"NoLevelToBuyThisPlayer", MessageAndButton()},
      {"DeleteAccountWarningContent", MessageAndButton()},
      {"HomeNextGameAdvanced",
       {N::DateText, N::HomeTeamNameText, N::AwayTeamNameText, N::HomeStandingPosText,
        N::AwayStandingPosText, N::LocalBadge, N::VisitorBadge, N::ResultText,
        N::PreparationLevel}},
      {"HomeNoMatchesEndSeason", {N::HomeTeamNameText}},
      {"HomeGameResultAdvanced",
       {R::AtCharacter, R::DateText, R::HomeTeamNameText, R::AwayTeamNameText,
        R::HomeStandingPosText, R::AwayStandingPosText, R::HomeScore, R::AwayScore, R::LocalBadge,
        R::VisitorBadge, R::ResultText, R::ReviewInfo}},
      {"MatchToPlay", MatchRowElements()},
      {"MatchPlayed", MatchRowElements()},
      {"SummaryTableNoOt", SummaryElements()},
      {"SummaryTableOt1", ot1},
      {"SummaryTableOt2", ot2},
      {"SummaryTableOt3", ot3},
      {"TeamsComparison", {configs::ViewNames::TeamsComparison::ComparisonParent}},
  };
}

}  // namespace

const std::vector<ObjViewPreloadAssets::Requirement>& ObjViewPreloadAssets::Requirements() {
  // Built on the first call and kept until the process ends, so callers may hold the reference.
  // The table stores string views, so the names put into it must live as long, as literals and
  // constants do.
  static const std::vector<Requirement> requirements = BuildRequirements();
  return requirements;
}

std::vector<std::pair<std::string_view, engine::TemplateRef>> ObjViewPreloadAssets::Entries()
    const {
  std::vector<std::pair<std::string_view, TemplateRef>> out;
  VisitFields([&](std::string_view name, const auto& field) {
    // The type test is made at compile time, since the visitor also meets the screen list and the
    // animation name, which do not fit into a pair with a TemplateRef. Unset templates are kept in
    // the list, which lets CheckEntries find them.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, TemplateRef>)
      out.emplace_back(name, field);
  });
  return out;
}

// Builds the full list on each call and searches it in order. An unknown name and a declared but
// unset entry both give nullptr, so the result does not tell them apart.
engine::TemplateRef ObjViewPreloadAssets::Entry(std::string_view name) const {
  for (const auto& [entry, ref] : Entries()) {
    if (entry == name) return ref;
  }
  return nullptr;
}

void ObjViewPreloadAssets::RegisterTemplates() const {
  for (const auto& [entry, ref] : Entries()) {
    // Unset entries are passed over quietly here; CheckEntries reports them.
    if (ref) engine::Templates::Register(std::string(entry), ref);
  }
}

int ObjViewPreloadAssets::CheckEntries() const {
  int problems = 0;
  for (const auto& [entry, ref] : Entries()) {
    if (!ref) {
      engine::LogError("template registry: entry " + std::string(entry) + " is not set");
      ++problems;
    }
  }
  return problems;
}

int ObjViewPreloadAssets::CheckTemplates() const {
  // Unset entries are counted here first, which is why the loop below can skip them without
  // counting them twice.
  int problems = CheckEntries();
  // Instantiated under an inactive holder: no behaviour of the copies is created or run.
  engine::Object* holder = engine::Object::Create("TemplateCheck");
  // Must come before the first Instantiate, as the copies are to be born under an inactive parent.
  holder->SetActive(false);
  for (const Requirement& r : Requirements()) {
    const TemplateRef ref = Entry(r.Entry);
    if (!ref) continue;
    engine::Object* copy = engine::Templates::Instantiate(ref, holder);
    if (copy == nullptr) {
      // A template that cannot be instantiated counts as one problem, however many elements it
      // should have. One that is instantiated adds one for each missing element: an unset entry
      // plus two missing elements elsewhere gives 3.
      ++problems;
      continue;
    }
    for (std::string_view element : r.Elements) {
      if (engine::RequireDeepChild(*copy, element) == nullptr) ++problems;
    }
  }
  // Removes the holder with the copies under it before returning, so the check leaves no objects
  // in the scene.
  engine::DestroyImmediate(holder);
  return problems;
}

}  // namespace core
