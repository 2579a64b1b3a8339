/*
 * Requests a multiplayer challenge configuration whenever the panel is enabled and shows both
 * teams side by side. OnEnable sends the request, then finds the comparison block in the current
 * scene view and keeps a handle to it. The answer is stored, given to the starters' comparison and
 * passed to InitComparison, which writes through that handle.
 */
#include "game_order/views/comparison_panel.h"

#include <string>

#include "app_core/exceptions/exceptions.h"
#include "challenges/repositories/challenge_match_repository.h"
#include "engine/behaviour/registry.h"
#include "engine/ui/components.h"
#include "ui_kit/scene_helper.h"

namespace Views::gameOrder {

using repositories::challenges::ChallengeMatchConfigRepository;
using repositories::challenges::objects::ObjChallengeConfig;
using Views::challenges::ObjViewTeamComparisonPrefab;

namespace {
constexpr std::string_view kComparisonParent = "Comparison";
}

void ComparisonPanel::OnEnable() {
  repositories::ServerConexion::request::posts::ObjPostChallengeMatchConfig body;
  body.Type = std::string(ChallengeMatchConfigRepository::Multiplayer);
  // The answer may arrive after the panel is gone, so the callback holds a handle and does nothing
  // once it is empty.
  engine::Handle<ComparisonPanel> self(this);
  ChallengeMatchConfigRepository::Instance().GetMatchConfig(
      body,
      [self](const ObjChallengeConfig& config) {
        if (auto* panel = self.Get()) panel->GetChallengeMultiplayerConfig(config);
      },
      CallbackKo);
  engine::Object* screen = core::SceneHelper::GetCurrentSceneView();
  // With no current scene view the search falls back to the panel's own children.
  if (screen == nullptr) screen = &GetObject();
  const auto blocks = screen->GetBehavioursInChildren<ObjViewTeamComparisonPrefab>();
  // Only the first block found is used. With none the handle is cleared, and InitComparison then
  // returns without drawing.
  _objViewTeamComparisonPrefab = blocks.empty() ? nullptr : blocks.front();
  if (auto* block = _objViewTeamComparisonPrefab.Get()) {
    if (engine::Object* parent = block->GetObject().FindDeepChild(kComparisonParent)) {
      if (auto* canvas = parent->GetBehaviour<engine::Canvas>()) canvas->SetEnabled(true);
    }
  }
}

void ComparisonPanel::GetChallengeMultiplayerConfig(const ObjChallengeConfig& config) {
  // Keeps its own copy, since the callback only lends the configuration by reference.
  _objChallengeConfig = std::make_shared<ObjChallengeConfig>(config);
  // Searches below the panel itself, whereas OnEnable looks for the same child name below the
  // comparison block.
  if (engine::Object* parent = GetObject().FindDeepChild(kComparisonParent)) {
    if (auto* starters = parent->GetBehaviour<Views::challenges::LoadStartersComparison>())
      starters->HandleStarters(config);
  }
  InitComparison(config.UserTeam, config.OpponentTeam);
}

void ComparisonPanel::InitComparison(const repositories::team::objects::ObjTeamInfo& user,
                                     const repositories::team::objects::ObjTeamInfo& opponent) {
  auto* block = _objViewTeamComparisonPrefab.Get();
  if (block == nullptr) return;
  for (auto* label : {block->UserTeamName.Get(), block->UserTeamNameQuintet.Get()})
    if (label != nullptr) label->SetText(user.TeamName);
  for (auto* label : {block->OpponentTeamName.Get(), block->OpponentTeamNameQuintet.Get()})
    if (label != nullptr) label->SetText(opponent.TeamName);
  // Each entry holds member pointers, one to the block's row and one to the statistic, so one loop
  // reads the same figure from both teams.
  for (const auto& r : Views::challenges::ManageComparisonBars::Rows()) {
    if (r.Row == &ObjViewTeamComparisonPrefab::DefRebounds ||
        r.Row == &ObjViewTeamComparisonPrefab::PowerFaults)
      continue;
    if (auto* row = (block->*r.Row).Get())
      row->Load(user.GeneralStats.*r.Stat, opponent.GeneralStats.*r.Stat, r.TitleKey);
  }
}

// Static, so it can serve as the failure callback without a live panel.
void ComparisonPanel::CallbackKo() {
  throw core::exceptions::ChallengeCoundntBeSimulatedException();
}

}  // namespace Views::gameOrder

ENGINE_REGISTER_BEHAVIOUR(Views::gameOrder::ComparisonPanel, "Views.gameOrder.ComparisonPanel")
