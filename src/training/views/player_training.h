#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/time/timers.h"
#include "engine/ui/components.h"
#include "team/objects/obj_player.h"
#include "team/views/player_data_prefab.h"
#include "training/objects/obj_training_players.h"
#include "ui_kit/action_base.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// The player training screen: every roster player as a card with a skill polygon and five
// training buttons, each buying the block of the coach's level that raises its skill most.
namespace Views::dailyTraining::objects {

using repositories::players::objects::ObjPlayer;

// One list entry.
struct ObjPlayerToTrain {
  ::repositories::players::objects::ObjPlayer ObjPlayer;
  // The answer of a purchase made on this screen.
  std::shared_ptr<repositories::players::objects::ObjPlayer> ObjPlayerTrained;
  // A purchase has been sent for this entry (cleared again when it fails).
  bool WasSentToTrain = false;
};

}  // namespace Views::dailyTraining::objects

namespace Views::dailyTraining {

using objects::ObjPlayerToTrain;
using repositories::gym::objects::ObjTrainingBlocks;
using repositories::players::objects::ObjPlayer;
using Entry = std::shared_ptr<ObjPlayerToTrain>;
// ("ApplyTraining", none) when the purchase goes out, ("TrainingApplied", player) on success.
using TrainingOk = std::function<void(const std::string& state, const ObjPlayer* player)>;
using TrainingKo = std::function<void()>;

// One vertex of the polygon: its label, its increment and the arrow shown with it.
class ObjViewPolygonSkill : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Skill;
  engine::Handle<engine::Label> SkillIncrement;
  engine::Handle<engine::Object> Arrow;
  ENGINE_FIELDS(Skill, SkillIncrement, Arrow)
};

class ObjViewPolygon : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::RadialPolygon> Polygon;
  // One per vertex, in vertex order (the holders under this object, in tree order).
  std::vector<engine::Handle<ObjViewPolygonSkill>> SkillsPolygon;
  ENGINE_FIELDS(Polygon)

 protected:
  void OnCreate() override;
};

class ObjPrefabTrainingBlock : public ::core::ObjViewBase {
 public:
  std::string Inside, Outside, Handle, Defense, Rebound;  // sprites
  engine::Handle<engine::Object> TrainingInfo;
  engine::Handle<engine::Image> TrainingImage;
  engine::Handle<engine::Label> TrainingText;
  // The coins this button's block costs.
  engine::Handle<engine::Label> TrainingPrice;
  ENGINE_FIELDS(Inside, Outside, Handle, Defense, Rebound, TrainingInfo, TrainingImage,
                TrainingText, TrainingPrice)
};

// One training button.
class TrainingBlockPrefab : public ::core::PrefabBase {
 public:
  engine::Handle<::Views::dailyTraining::ObjPrefabTrainingBlock> ObjPrefabTrainingBlock;
  TrainingOk CallbackOk;
  TrainingKo CallbackKo;
  ENGINE_FIELDS(ObjPrefabTrainingBlock)

  void SetInside(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player);
  void SetOutside(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player);
  void SetHandle(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player);
  void SetDefense(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player);
  void SetRebound(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player);
  void SetAction(const ObjTrainingBlocks& block, const ObjPlayer& player);
  // No block to buy: the button shows its skill and does nothing.
  void SetDisabled(bool disabled);
  // While its player's purchase is under way the button sends nothing.
  void SetLocked(bool locked);

  // The block with the highest `gain`; the first in server order among equals; none for none.
  static const ObjTrainingBlocks* BestBlock(const std::vector<ObjTrainingBlocks>& blocks,
                                            std::int32_t ObjTrainingBlocks::*gain);

 private:
  void Set(const std::vector<ObjTrainingBlocks>& blocks, const ObjPlayer& player,
           const char* infoKey, const std::string& sprite, const char* labelKey,
           std::int32_t ObjTrainingBlocks::*gain);
};

// The card's animation button and its animator.
class ShowTrainingsAnimation : public ::core::ActionBase {
 public:
  static constexpr const char* ApplyTraining = "ApplyTraining";
  static constexpr const char* TrainingApplied = "TrainingApplied";
  static constexpr const char* HideTrigger = "ToHide";
  static constexpr const char* InitialState = "Reset";
  engine::Handle<engine::Animator> HidePlayerAnimator;
  ENGINE_FIELDS_WITH_BASE(::core::ActionBase, HidePlayerAnimator)

  // Fires the trigger while the animator is active and enabled.
  void ApplyState(const std::string& state);
  virtual void ShowPlayers() {}

 protected:
  void OnClickAction() override { ApplyState(HideTrigger); }
};

class ObjPrefabPlayerTraining : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> ShowWarningContainer;
  engine::Handle<::Views::dailyTraining::ShowTrainingsAnimation> ShowTrainingsAnimation;
  engine::Handle<engine::Object> PlayerContainer;
  // No price of the card's own: each training button shows what it charges.
  engine::Handle<engine::Label> PlayerName, AgeValue, CurrentPosition, CurrentRating, Potential;
  engine::Handle<Views::team::PlayersPositionColor> CurrentPositionLabel;
  engine::Handle<::Views::ProgressStars2> ProgressStarsScript;
  engine::Handle<Views::team::PlayerDataPrefab> PlayerDataPrefab;
  engine::Handle<TrainingBlockPrefab> Inside, Outside, Handle, Defense, Rebound;
  engine::Handle<::Views::dailyTraining::ObjViewPolygon> ObjViewPolygon;
  engine::Handle<engine::Object> InfoButton;
  // Static labels the code leaves alone.
  engine::Handle<engine::Label> PlayerAge, RatingTag;
  engine::Handle<engine::Object> PositionColorTag, HideApplyTrainingSecure;
  ENGINE_FIELDS(ShowWarningContainer, ShowTrainingsAnimation, PlayerContainer, PlayerName, AgeValue,
                CurrentPosition, CurrentRating, Potential, CurrentPositionLabel,
                ProgressStarsScript, PlayerDataPrefab, Inside, Outside, Handle, Defense, Rebound,
                ObjViewPolygon, InfoButton, PlayerAge, RatingTag, PositionColorTag,
                HideApplyTrainingSecure)

 protected:
  // The registry's badge in "Badge"; the elements are found by their names.
  void OnCreate() override;
};

// The controller of one card.
class PlayerTrainingScroll;

class PlayerTrainingPrefab : public ::core::PrefabBase {
 public:
  static constexpr int InsideVertice = 0;
  static constexpr int DefenseVertice = 1;
  static constexpr int ReboundsVertice = 2;
  static constexpr int HandleVertice = 3;
  static constexpr int OutsideVertice = 4;
  static constexpr int OutsideEffVertice = 5;
  static constexpr double GrowthPeriod = 0.1;
  using Vertices = std::array<float, 6>;

  engine::Handle<::Views::dailyTraining::ObjPrefabPlayerTraining> ObjPrefabPlayerTraining;
  ENGINE_FIELDS(ObjPrefabPlayerTraining)

  void SetPlayerInfo(const Entry& entry);
  // The list whose purchases under way the card follows (set by the list before binding).
  void SetList(PlayerTrainingScroll* list);
  const Entry& Bound() const { return _entry; }
  bool PolygonLoaded() const { return _polygonLoaded; }

  // The polygon's values of a player, uncapped, in vertex order.
  static Vertices GetValues(const ObjPlayer& player);
  // One growth tick over the distances: the step rises by 0.01 first, then each vertex (in the
  // order 0, 5, 4, 3, 1, 2) below 1 and below its target grows by it. False when none grew.
  static bool GrowTick(std::vector<float>& distances, const Vertices& targets, float& step);
  // The increment text of one skill: none unless before < after, else at least "1%".
  static std::optional<std::string> ArrowText(std::int32_t before, std::int32_t after);
  static bool ShowsPotential(std::int32_t age) { return age <= 24; }

 protected:
  void OnDestroy() override;

 private:
  void ConfigureAtStart();
  void ConfiguraAnimationStatus();
  const ObjPlayer& GetPlayerToLoad() const;
  void FillPlayer(const ObjPlayer& player);
  void SetupPlayerRating(const ObjPlayer& player);
  void InsertPlayerCopy(const ObjPlayer& player);
  void SetTrainings(const ObjPlayer& player);
  void SetPlayerAsTrained();
  void SetPolygonArrowInfo(int vertex, std::int32_t before, std::int32_t after);
  void InitPolygon();
  void LaunchProjectile();
  void ApplyState(const char* state);
  // A purchase for the bound player is under way: the card is covered and its buttons locked.
  bool UnderWay() const;
  void ShowUnderWay(bool underWay);

  std::optional<ObjPlayer> _player;
  float _growthStep = 0.01f;
  bool _polygonLoaded = false;
  Entry _entry;
  bool _configured = false;
  engine::TimerId _growth{};
  engine::Handle<PlayerTrainingScroll> _list;
};

// The recycling list of cards over Parameters.Data.
class PlayerTrainingScroll : public ::core::SceneAgentBase {
 public:
  struct MyParams {
    engine::TemplateRef ItemPrefab;
    std::vector<Entry> Data;
  };
  MyParams Parameters;

  void OnReceivedNewModels(std::vector<Entry> entries);
  const std::vector<Entry>& GetPlayers() const { return Parameters.Data; }
  engine::ListAdapter* Adapter() const;
  // The card showing a list index, or none when it is out of view.
  PlayerTrainingPrefab* CardFor(int index) const;

  // Purchases, each bound at its tap to the entry it was made for. Under way: sent, not yet
  // answered; a re-sort keeps it (it belongs to the player, not to the entry).
  bool UnderWay(std::int32_t playersId) const { return _underWay.contains(playersId); }
  void PurchaseSent(const Entry& entry);
  // The answer (`trained`, none for a refusal) goes into the purchase's entry and into this
  // list's entries of the same player; the cards that show him now are drawn again.
  void PurchaseAnswered(const Entry& entry, const std::shared_ptr<ObjPlayer>& trained);

 protected:
  void Start() override;

 private:
  engine::Routine FirstList();
  void UpdateViewsHolder(engine::Object& row, int index);
  void Redraw(std::int32_t playersId, bool reset);

  std::set<std::int32_t> _underWay;
};

class ObjViewPlayerTraining : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> SortMenu;
  engine::Handle<::Views::dailyTraining::PlayerTrainingScroll> PlayerTrainingScroll;
  ENGINE_FIELDS(SortMenu, PlayerTrainingScroll)
};

class PlayerTraining : public ::core::ViewBase {
 public:
  engine::Handle<::Views::dailyTraining::ObjViewPlayerTraining> ObjViewPlayerTraining;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, ObjViewPlayerTraining)

  // New entries for the sorted players; each keeps the trained answer of its player's entry.
  void OnReceiveNewModels(std::vector<ObjPlayer> players);
  static std::vector<Entry> NewEntries(std::vector<ObjPlayer> players,
                                       const std::vector<Entry>& old);

 protected:
  void OnCreate() override;
};

}  // namespace Views::dailyTraining

namespace Actions::trainings {

using repositories::players::objects::ObjPlayer;

// The purchase on a training button's image; no loading overlay.
class ApplyTraining : public ::core::ActionBase {
 public:
  std::optional<::repositories::players::objects::ObjPlayer> ObjPlayer;
  std::int32_t TrainigsId = 0;
  Views::dailyTraining::TrainingOk CallbackOk;
  Views::dailyTraining::TrainingKo CallbackKo;
  bool Locked() const { return _locked; }
  // Set by the card: locked while a purchase for the bound player is under way.
  void SetLocked(bool locked) { _locked = locked; }

 protected:
  // Only unlocks: it does not turn into the tutorial's warning button.
  void OnEnable() override { _locked = false; }
  void OnDisable() override {}
  // The callbacks are taken at the tap: the answer goes to the entry the purchase was made for,
  // whatever the button shows by then.
  void OnClickAction() override;

 private:
  bool _locked = false;
};

}  // namespace Actions::trainings
