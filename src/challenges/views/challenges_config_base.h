#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/config_types.h"
#include "app_core/scene_agent_base.h"
#include "challenges/objects/obj_challenge_config.h"
#include "challenges/views/comparison_bars.h"
#include "engine/behaviour/fields.h"
#include "engine/behaviour/registry.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "training/objects/warm_up_objects.h"
#include "ui_kit/view_base.h"

// The set-up screens of a multiplayer, revenge or one-player challenge: both teams, the goals,
// costs and first reward of the configuration, the warm-up and intensifier selectors with the
// comparison of both teams, and the play button. Each opening builds the screen anew from the
// static configuration the opener set.
namespace Views::challenges {

class LoadIntensifiersWarmUps;
class ObjViewLives;
using ChallengeConfigPtr = std::shared_ptr<repositories::challenges::objects::ObjChallengeConfig>;

// A field of a behaviour found by name through its registered type; none when absent or of
// another type.
template <class F>
F* RegisteredField(engine::Behaviour& behaviour, std::string_view name) {
  struct Finder : engine::FieldVisitor {
    std::string_view wanted;
    F* found = nullptr;
    void Visit(std::string_view n, const engine::FieldRef& field) override {
      if (n == wanted && found == nullptr) found = field.As<F>();
    }
  } finder;
  finder.wanted = name;
  const engine::BehaviourType* type = engine::TypeRegistry::Find(typeid(behaviour));
  if (type == nullptr || type->visitFields == nullptr) return nullptr;
  type->visitFields(behaviour, finder);
  return finder.found;
}

class ObjViewChallengesConfig : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> Content, TeamPanel, ComparisonsPanel;
  ENGINE_FIELDS(Content, TeamPanel, ComparisonsPanel)
};

class ObjViewTeamPanelBase : public ::core::PrefabBase {
 public:
  engine::Handle<engine::Label> HomeTeamName, AwayTeamName;
  engine::Handle<engine::Object> ChallengeCost, LeftList, RightList;
  engine::Handle<Views::challenges::LoadIntensifiersWarmUps> WarmUpsLoader, IntensifiersLoader;
  engine::Handle<engine::Object> ButtonChallenge;
  ENGINE_FIELDS(HomeTeamName, AwayTeamName, ChallengeCost, LeftList, RightList, ButtonChallenge)
};

// Both teams' level and rating texts and the loot, shared by the multiplayer and revenge panels.
class ObjViewTeamPanelVersus : public ObjViewTeamPanelBase {
 public:
  engine::Handle<engine::Object> ChallengeInfo;
  engine::Handle<engine::Label> AwayLevelText, AwayLevel, AwayRatingText, AwayRating, HomeLevelText,
      HomeLevel, HomeRatingText, HomeRating, AvailableLoot, Loot;
  ENGINE_FIELDS_WITH_BASE(ObjViewTeamPanelBase, ChallengeInfo, AwayLevelText, AwayLevel,
                          AwayRatingText, AwayRating, HomeLevelText, HomeLevel, HomeRatingText,
                          HomeRating, AvailableLoot, Loot)
};

class ObjViewTeamPanelMultiplayer : public ObjViewTeamPanelVersus {
 public:
  engine::Handle<engine::Object> Counter, NormalCounter, FlaggedCounter;
  engine::Handle<engine::Label> BigText, SmallText;
  engine::Handle<engine::Object> CounterContainer, ButtonSearch;
  ENGINE_FIELDS_WITH_BASE(ObjViewTeamPanelVersus, Counter, NormalCounter, FlaggedCounter, BigText,
                          SmallText, CounterContainer, ButtonSearch)
};

class ObjViewTeamPanelRevenge : public ObjViewTeamPanelVersus {
 public:
  engine::Handle<Views::challenges::ObjViewLives> AvailableLives;
  ENGINE_FIELDS_WITH_BASE(ObjViewTeamPanelVersus, AvailableLives)
};

class ObjViewTeamPanelOnePlayer : public ObjViewTeamPanelBase {
 public:
  engine::Handle<engine::Label> LevelText, MatchCounter;
  engine::Handle<Views::challenges::ObjViewLives> AvailableLives;
  ENGINE_FIELDS_WITH_BASE(ObjViewTeamPanelBase, LevelText, MatchCounter, AvailableLives)
};

class ObjViewGoalToDo : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> GoaText;
  engine::Handle<engine::Image> Icon;
  ENGINE_FIELDS(GoaText, Icon)
};

class LoadCostBlockBase : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::challenges::ObjViewTeamPanelBase> ObjViewTeamPanelBase;
  ChallengeConfigPtr ObjChallengeConfig;
  std::shared_ptr<repositories::challenges::objects::ObjChallengeSimulated> ObjChallengeSimulated;

  void Load(Views::challenges::ObjViewTeamPanelBase& panel, ChallengeConfigPtr config);
  virtual void Run() {}
  static void SetTitle(engine::Object& parent, std::string_view key, configs::Rgba8 colour);
  // A registry row under `parent` with the given name; none (logged) without the template.
  static engine::Object* AddRow(engine::Object& parent, std::string_view templateName);
};

class LoadGoals : public LoadCostBlockBase {
 public:
  void Run() override;
  static void SetGoal(const std::vector<repositories::challenges::objects::ObjGoal>& goals,
                      engine::Object& parent, std::string_view rowTemplate);
  static void LoadWonOrLostIcon(ObjViewGoalToDo& row, bool done);
};

class LoadCosts : public LoadCostBlockBase {
 public:
  void Run() override;
  static void SetCosts(const std::vector<repositories::challenges::objects::ObjCosts>& costs,
                       engine::Object& parent);
  static void AddCostByType(const repositories::challenges::objects::ObjCosts& cost,
                            engine::Object& parent);
};

class LoadRewards : public LoadCostBlockBase {
 public:
  void Run() override;
  static void SetReward(const repositories::challenges::objects::ObjReward& reward,
                        engine::Object& parent);
  static void ConfigRewardPrefab(const repositories::challenges::objects::ObjReward& reward,
                                 engine::Object& parent);
};

// The common screen; its openers set the kind and the configuration first.
class ChallengesConfigBase : public ::core::ViewBase {
 public:
  enum class MultiplayerType { Search = 0, OnePlayer = 1, Revenge = 2 };
  // The name the openers and their tests were written against.
  using SetUpKind = MultiplayerType;
  static inline ChallengeConfigPtr ObjChallengeConfig;
  static inline MultiplayerType SceneType = MultiplayerType::Search;
  static inline std::int32_t TeamId = 0;

  engine::Handle<Views::challenges::ObjViewChallengesConfig> ObjViewChallengesConfig;
  engine::Handle<Views::challenges::ObjViewTeamPanelBase> ObjViewTeamPanelBase;
  float NewHeight = 0;
  engine::Handle<engine::Object> TeamPanel;
  engine::Handle<ManageComparisonBars> _manageComparisonBars;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewChallengesConfig)

  // A team's level in the device's number format, with no more decimals than the number has
  // ("7,5" on a Spanish device, "5" for 5.0).
  static std::string LevelText(float level);

  virtual void CreateScene() {}
  // The registry's panel template, and the name it takes when that differs from the entry's.
  virtual void CreateScenePanels(std::string_view panelTemplate, std::string_view name = {});
  virtual void FillChallengeBoxNames();
  virtual void FillHomeValues() {}
  virtual void FillAwayValues() {}
  virtual void FillLives() {}
  virtual void FillLoot() {}
  virtual void ReSize();

  void CloseLoadPopUp();
  void UpdateWarmUpsStatus();
  void LoadWarmUpsAndIntensifiers();
  void AddGoalsBlock();
  void InitComparison(const repositories::team::objects::ObjTeamInfo& user,
                      const repositories::team::objects::ObjTeamInfo& opponent);
  void LoadCommonInformation();
  void FillChallengeBoxValues();

  // The selector's change × the item's effect on the user's side of this screen's block.
  template <class Record>
  void AddWarmUp(const Record& record, std::int32_t multiplier) {
    if (auto* block = _manageComparisonBars.Get()) block->AddWarmUp(record, multiplier);
  }
  template <class Record>
  void RemoveWarmUp(const Record& record) {
    AddWarmUp(record, -1);
  }

  // The simulate action of the match flows, attached by its registered name; none when that
  // type is not registered. `typeToSend` and `warmUpsNeeded` go into its fields of those names.
  static engine::Behaviour* AttachSimulateAction(engine::Object& host, std::string_view typeName,
                                                 std::string_view typeToSend, bool warmUpsNeeded);

 protected:
  void OnEnableView() override;
  void Start() override { ReSize(); }
  // Multiplayer and revenge: the team panel grows to the blocks when its information is shorter.
  void FitPanelToInfo(engine::Object* challengeInfo);

 private:
  // Leaves a set-up that has nothing to show, once the screen's own opening has finished.
  engine::Routine GoBackNextFrame();
};

class ChallengesConfigMultiPlayer : public ChallengesConfigBase {
 public:
  engine::Handle<Views::challenges::ObjViewTeamPanelMultiplayer> ObjViewTeamPanelMultiplayer;
  engine::Handle<engine::Object> _flaggedCounter;

  void CreateScene() override;
  void FillChallengeBoxNames() override;
  void FillHomeValues() override;
  void FillAwayValues() override;
  void FillLoot() override;
  void ReSize() override;
  void LoadSearchScene();
  void LoadChallenge();
  void SetFlaggedCounter();
  void LoadSearchButtons();
  void SetTimeRemaining();
  void CallbackFlag();
  void CallbackTimeEnd();
};

class ChallengesConfigRevenge : public ChallengesConfigBase {
 public:
  engine::Handle<Views::challenges::ObjViewTeamPanelRevenge> ObjViewTeamPanelRevenge;

  void CreateScene() override;
  void FillChallengeBoxNames() override;
  void FillHomeValues() override;
  void FillAwayValues() override;
  void FillLives() override;
  void FillLoot() override;
  void ReSize() override;
  void LoadRevengeScene();
  void LoadRevenge();
  void LoadPlayRevengeButton();
};

// The one-player set-up: the match number, counted from 1. No screen opens it.
class ChallengesConfigOnePlayer : public ChallengesConfigBase {
 public:
  static inline std::int32_t MatchOrder = 0;
  engine::Handle<Views::challenges::ObjViewTeamPanelOnePlayer> ObjViewTeamPanelOnePlayer;

  void CreateScene() override;
  void FillChallengeBoxNames() override;
  void FillLives() override;
  void LoadOnePlayer();
  void FillHeaderTexts();
  void LoadOnePlayerButtons();
};

}  // namespace Views::challenges
