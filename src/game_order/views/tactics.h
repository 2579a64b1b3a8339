/*
 * Drives the tactics tab from constexpr tables: one holds what a tactic value adds to ten totals,
 * one the five bars and one the four rows of boxes. A choice is looked up as a pair of tactic and
 * value, its gains are summed in StatsUpdater, and each bar then compares two of those totals.
 * Tactics fills the block, while Shooters handles its own panels by keys 1 to 3. The tables are
 * joined by their strings: a box value spelled differently from the effect table adds nothing.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app_core/configs/colors.h"
#include "app_core/configs/config_types.h"
#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "game_order/objects/obj_game_order.h"
#include "ui_kit/progress/progress_bar.h"
#include "ui_kit/view_base.h"

// The tactics tab of the game-order view: three shooter panels, four rows of three tactic boxes
// and five effect bars. Each bar shows only the lead of one side over the other.
namespace Views::gameOrder {

// The holders below name controllers that are defined after them, and the controllers name the
// view. Handles and pointers to these types need no more than a declaration, which breaks the
// cycle.
class GameOrderView;
class StatsUpdater;
class Tactics;
class Shooters;
class SaveTacticSelected;

// The ten bar totals; also what one tactic value adds to them.
struct TacticStats {
  // The totals form five opposing pairs, and both sides of a pair can grow. "outside" with speed
  // "normal" gives OffensiveExtra 2 and DefensiveExtra 1; the difference is taken only when a bar
  // is shown.
  int DefensiveExtra = 0;
  int OffensiveExtra = 0;
  int ExteriorExtra = 0;
  int InteriorExtra = 0;
  int LowIntensityExtra = 0;
  int HighIntensityExtra = 0;
  int LowFatigueExtra = 0;
  int HighFatigueExtra = 0;
  int ShortPossessionExtra = 0;
  int LongPossessionExtra = 0;

  // Accumulates, so a fresh sum has to start from zeroed totals or the previous choice is counted
  // again. A new field must be added here by hand, whereas the defaulted comparison picks it up by
  // itself.
  TacticStats& operator+=(const TacticStats& other);
  bool operator==(const TacticStats&) const = default;
};

// Tactic and Value form the key together, because values repeat between tactics: "often" adds 1 to
// HighFatigueExtra under "trap" but 2 under "pressure". The views don't own their text, so entries
// need strings that outlive them, such as literals.
struct TacticEffect {
  std::string_view Tactic;
  std::string_view Value;
  TacticStats Adds;
};

// What each tactic value adds to the bars; "balanced" and pressure "normal" add nothing.
inline constexpr std::array<TacticEffect, 10> TacticEffects{{
    {"offensive",
     "inside",
     {.OffensiveExtra = 1,
      .InteriorExtra = 2,
      .LowIntensityExtra = 1,
      .LowFatigueExtra = 1,
      .ShortPossessionExtra = 1}},
    {"offensive",
     "outside",
     {.OffensiveExtra = 2, .ExteriorExtra = 3, .HighIntensityExtra = 1, .LongPossessionExtra = 1}},
    {"trap", "sometimes", {.DefensiveExtra = 2, .LowIntensityExtra = 1, .LowFatigueExtra = 1}},
    {"trap", "normal", {.DefensiveExtra = 1}},
    {"trap",
     "often",
     {.OffensiveExtra = 1, .InteriorExtra = 1, .HighIntensityExtra = 1, .HighFatigueExtra = 1}},
    {"pressure",
     "sometimes",
     {.DefensiveExtra = 1,
      .ExteriorExtra = 1,
      .LowIntensityExtra = 1,
      .LowFatigueExtra = 2,
      .LongPossessionExtra = 2}},
    {"pressure",
     "often",
     {.OffensiveExtra = 1,
      .HighIntensityExtra = 2,
      .HighFatigueExtra = 2,
      .ShortPossessionExtra = 2}},
    {"speed",
     "slow",
     {.DefensiveExtra = 2, .LowIntensityExtra = 2, .LowFatigueExtra = 1, .LongPossessionExtra = 3}},
    {"speed",
     "normal",
     {.DefensiveExtra = 1, .ExteriorExtra = 1, .HighFatigueExtra = 1, .LongPossessionExtra = 1}},
    {"speed",
     "fast",
     {.OffensiveExtra = 1,
      .InteriorExtra = 2,
      .HighIntensityExtra = 1,
      .HighFatigueExtra = 2,
      .ShortPossessionExtra = 2}},
}};

// Nothing for an unknown tactic or value.
TacticStats TacticEffectOf(std::string_view tactic, std::string_view value);

// The tactic record's field for a tactic code, or none for an unknown code.
std::string* TacticField(repositories::gameOrder::objects::ObjTactics& tactics,
                         std::string_view code);

// The shooter field of a key (1 to 3), or none for another key.
int* ShooterField(repositories::gameOrder::objects::ObjTactics& tactics, int key);

// Holders

class ObjViewTeamTacticsBar : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Label> LeftLabel;
  engine::Handle<engine::Label> RightLabel;
  // Two separate bars, one for each side, so a lead can be shown on its own side while the other
  // stays at 0.
  engine::Handle<::Views::ProgressBar> LeftBar;
  engine::Handle<::Views::ProgressBar> RightBar;
  ENGINE_FIELDS(Title, LeftLabel, RightLabel, LeftBar, RightBar)
};

class ObjViewTacticsConfigBox : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Background, Text)
};

class ObjViewTacticsConfig : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Object> Infobox;
  // Boxes are numbered in the order of the row's texts and keys; box 2 is the one marked when no
  // value is given.
  engine::Handle<ObjViewTacticsConfigBox> Box1;
  engine::Handle<ObjViewTacticsConfigBox> Box2;
  engine::Handle<ObjViewTacticsConfigBox> Box3;
  ENGINE_FIELDS(Title, Infobox, Box1, Box2, Box3)
};

class ObjViewTacticsBlock : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Title;
  // This container and the next four are reached through the member pointers in TacticBars, so
  // renaming or removing one means changing that table too.
  engine::Handle<engine::Object> Mentality;
  engine::Handle<engine::Object> Shot;
  engine::Handle<engine::Object> Intensity;
  engine::Handle<engine::Object> Fatigue;
  engine::Handle<engine::Object> TimeSpentInPossession;
  // The four row containers, picked by TacticRows in the same way as the bar containers are by
  // TacticBars.
  engine::Handle<engine::Object> Offensive;
  engine::Handle<engine::Object> Speed;
  engine::Handle<engine::Object> Trap;
  engine::Handle<engine::Object> Pressure;
  // The type is written with its namespace because the member has the same name as the class and
  // hides it inside this scope.
  engine::Handle<Views::gameOrder::StatsUpdater> StatsUpdater;
  ENGINE_FIELDS(Title, Mentality, Shot, Intensity, Fatigue, TimeSpentInPossession, Offensive, Speed,
                Trap, Pressure, StatsUpdater)
};

class ObjViewShootersBlock : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ShootersContent;
  engine::Handle<engine::Label> Title;
  ENGINE_FIELDS(ShootersContent, Title)
};

class ObjViewShooterPrefab : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Object> OpenButton;
  engine::Handle<engine::Object> Content;
  engine::Handle<engine::Object> Empty;
  ENGINE_FIELDS(Title, OpenButton, Content, Empty)
};

class ObjShooterMinData : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> DataTransform;
  engine::Handle<engine::Image> PositionBg;
  engine::Handle<engine::Label> PositionText;
  engine::Handle<engine::Label> StandingText;
  engine::Handle<engine::Label> PlayerName;
  ENGINE_FIELDS(DataTransform, PositionBg, PositionText, StandingText, PlayerName)
};

// On the view's tactics tab.
class ObjViewScrollViewTactics : public ::core::SceneAgentBase {
 public:
  engine::Handle<ObjViewShootersBlock> ShootersBlock;
  engine::Handle<ObjViewTacticsBlock> TacticsBlock;
  engine::Handle<Views::gameOrder::Shooters> Shooters;
  engine::Handle<Views::gameOrder::Tactics> Tactics;
  ENGINE_FIELDS(ShootersBlock, TacticsBlock, Shooters, Tactics)
};

// Row descriptions

class ObjLoadTacticsBar : public ::core::ObjBase {
 public:
  // Owns its strings, unlike the string views of TacticBarRow, and carries the values of the two
  // sides as plain numbers rather than member pointers.
  std::string Title;
  std::string LeftLabel;
  std::string RightLabel;
  int LeftValue = 0;
  int RightValue = 0;
  OBJ_FIELDS(::core::ObjBase, Title, LeftLabel, RightLabel, LeftValue, RightValue)
};

class ObjLoadTacticsConfig : public ::core::ObjBase {
 public:
  std::string Title;
  std::string InfoText;
  std::string Tactic;
  std::string Box1Text, Box2Text, Box3Text;
  // The value each box stands for, kept apart from the text it shows, so that the wording can
  // differ without changing what is compared with the selection.
  std::string Box1Key, Box2Key, Box3Key;
  OBJ_FIELDS(::core::ObjBase, Title, InfoText, Tactic, Box1Text, Box2Text, Box3Text, Box1Key,
             Box2Key, Box3Key)
};

// One bar: its container in the block, its texts, the totals of its two sides and its maximum.
struct TacticBarRow {
  // A pointer to member, applied to a block as block->*Container, lets one routine serve every bar
  // without a switch on its name.
  engine::Handle<engine::Object> ObjViewTacticsBlock::*Container;
  std::string_view Title;
  std::string_view LeftLabel;
  // Applied to a TacticStats, or to StatsUpdater, which derives from it. Left and LeftLabel have
  // to be swapped together, or the lead appears under the wrong word.
  int TacticStats::*Left;
  std::string_view RightLabel;
  int TacticStats::*Right;
  // The full length of the bar. With "inside", trap "often", pressure "often" and speed "fast",
  // InteriorExtra is 2 + 1 + 0 + 2 = 5 and ExteriorExtra 0, so the shot bar shows 5 of 5. Raising
  // a gain in TacticEffects can push a lead past this number.
  int Maximum;
};

// The array size is fixed by hand: an entry too many doesn't compile, but a missing one leaves a
// row whose member pointers are null and must not be applied.
inline constexpr std::array<TacticBarRow, 5> TacticBars{{
    {&ObjViewTacticsBlock::Mentality, "mentality", "defense", &TacticStats::DefensiveExtra,
     "offensive", &TacticStats::OffensiveExtra, 7},
    {&ObjViewTacticsBlock::Shot, "fieldGoalsTitle", "inside", &TacticStats::InteriorExtra,
     "outside", &TacticStats::ExteriorExtra, 5},
    {&ObjViewTacticsBlock::Intensity, "intensity", "low-a", &TacticStats::LowIntensityExtra,
     "high-a", &TacticStats::HighIntensityExtra, 5},
    {&ObjViewTacticsBlock::Fatigue, "fatigue", "low", &TacticStats::LowFatigueExtra, "high",
     &TacticStats::HighFatigueExtra, 6},
    {&ObjViewTacticsBlock::TimeSpentInPossession, "timeSpentInPossession", "short",
     &TacticStats::ShortPossessionExtra, "long", &TacticStats::LongPossessionExtra, 7},
}};

// One row of boxes; each box's text key is the value it stands for.
struct TacticConfigRow {
  engine::Handle<engine::Object> ObjViewTacticsBlock::*Container;
  std::string_view Title;
  std::string_view InfoText;
  std::string_view Tactic;
  // In each row of TacticRows the middle entry is the neutral one, "normal" or "balanced", which
  // is what makes box 2 a fitting mark for a null selection.
  std::array<std::string_view, 3> Boxes;
  configs::Rgba8 Colour;
};

// The strings in Boxes double as lookup values for TacticEffectOf. Pressure "normal" and offensive
// "balanced" have no entry there and count as zero, while speed "normal" and trap "normal" do add
// to the totals.
inline constexpr std::array<TacticConfigRow, 4> TacticRows{{
    {&ObjViewTacticsBlock::Speed,
     "speed",
     "speedInfo",
     "speed",
     {"fast", "normal", "slow"},
     configs::Colors::Tactics::Speed},
    {&ObjViewTacticsBlock::Pressure,
     "pressure",
     "pressureInfo",
     "pressure",
     {"often", "normal", "sometimes"},
     configs::Colors::Tactics::Pressure},
    {&ObjViewTacticsBlock::Trap,
     "trap",
     "trapInfo",
     "trap",
     {"often", "normal", "sometimes"},
     configs::Colors::Tactics::Trap},
    {&ObjViewTacticsBlock::Offensive,
     "offensive",
     "offensiveInfo",
     "offensive",
     {"outside", "balanced", "inside"},
     configs::Colors::Tactics::Offensive},
}};

// The result has no place for the row's container or colour, so SetTacticConfig takes those two as
// separate arguments.
ObjLoadTacticsConfig DescriptionOf(const TacticConfigRow& row);

// Controllers

class StatsUpdater : public ::core::SceneAgentBase, public TacticStats {
 public:
  // The totals themselves are inherited from TacticStats, so resetting assigns only that base part
  // and leaves this handle as it is. For a bar with left 4, right 1 and maximum 7, the left side
  // shows 3 of 7 and the right 0; equal totals show 0 on both.
  engine::Handle<Views::gameOrder::ObjViewTacticsBlock> ObjViewTacticsBlock;
  ENGINE_FIELDS(ObjViewTacticsBlock)

  void ResetStatsValues() { static_cast<TacticStats&>(*this) = TacticStats{}; }
  void UpdateBarsStatus();
  // The side that is ahead shows its lead out of the maximum; the other side shows 0.
  static void ApplyNewBarsValues(engine::Object* container, int left, int right, int maximum);
};

class TeamTacticsBarPrefab : public ::core::PrefabBase {
 public:
  void Load(const ObjLoadTacticsBar& bar);
};

class TeamTacticsConfigPrefab : public ::core::PrefabBase {
 public:
  // Remembers which box is marked; it stays unset when the selection is the empty text.
  engine::Handle<ObjViewTacticsConfigBox> SelectedBox;

  // A null selected value marks box 2; the empty text marks none.
  void Load(const ObjLoadTacticsConfig& row, std::optional<std::string_view> selected,
            GameOrderView* view);
  void SetBox1(const ObjLoadTacticsConfig& row, std::optional<std::string_view> selected);
  // The one box with a special case: a missing selection marks it, whereas an empty text matches
  // none of the row's keys. Passing an empty string in place of a null optional therefore changes
  // what the player sees.
  void SetBox2(const ObjLoadTacticsConfig& row, std::optional<std::string_view> selected);
  void SetBox3(const ObjLoadTacticsConfig& row, std::optional<std::string_view> selected);
  void SetAction(ObjViewTacticsConfigBox* box, std::string_view value, std::string_view code);
  void SetActive(ObjViewTacticsConfigBox* box, std::string_view value,
                 std::optional<std::string_view> selected, bool force);
  void SetInfoButton(std::string_view text, std::optional<std::string_view> title);
  void SetTitleColor(configs::Rgba8 colour);
  void SetActiveColor(configs::Rgba8 colour);

  // Looks the holder up on every call instead of caching it, and gives null when the object has no
  // such behaviour.
  ObjViewTacticsConfig* View() const { return GetBehaviour<ObjViewTacticsConfig>(); }

 private:
  void SetBox(const engine::Handle<ObjViewTacticsConfigBox>& box, std::string_view text,
              std::string_view value, std::string_view code,
              std::optional<std::string_view> selected, bool force);

  engine::Handle<Views::gameOrder::GameOrderView> _gameOrderView;
};

class TeamTacticsConfig : public ::core::SceneAgentBase {};

class Tactics : public ::core::SceneAgentBase {
 public:
  engine::Handle<Views::gameOrder::ObjViewScrollViewTactics> ObjViewScrollViewTactics;
  ENGINE_FIELDS(ObjViewScrollViewTactics)

  // Builds the bars and rows once; later calls only remember the view.
  void Load(GameOrderView* view);
  void RefreshTacticsConfig();
  void GetTactics();
  void UpdateTacticsView();
  // The five bars, each into its container of the block.
  void SetMentality();
  // The left side of this bar is "inside" with InteriorExtra and the right is "outside" with
  // ExteriorExtra.
  void SetShot();
  void SetIntensity();
  void SetFatigue();
  void SetTimeSpentInPossession();
  // The four rows, each with the view's current value of its tactic.
  void SetSpeed();
  void SetPressure();
  void SetTrap();
  void SetOffensive();
  void SetTacticBar(const ObjLoadTacticsBar& bar, engine::Object* container);
  // The optional is passed on as it is, since null and empty text lead to different marks.
  void SetTacticConfig(const ObjLoadTacticsConfig& row, engine::Object* container,
                       configs::Rgba8 colour, std::optional<std::string_view> selected);

  // True once the bars and rows have been built, after which Load leaves them alone.
  bool Initialized() const { return _initializeOnce; }
  ObjViewTacticsBlock* Block() const { return _objViewTactics.Get(); }

 private:
  engine::Handle<ObjViewTacticsBlock> _objViewTactics;
  engine::Handle<Views::gameOrder::GameOrderView> _gameOrderView;
  bool _initializeOnce = false;

  // Takes a whole table row, so container, labels, totals and maximum can't come from different
  // bars.
  void SetBar(const TacticBarRow& row);
  void SetRow(const TacticConfigRow& row);
};

class Shooters : public ::core::SceneAgentBase {
 public:
  // Matches the keys 1 to 3 that ShooterField accepts; raising it alone would give a panel whose
  // key has no field.
  static constexpr int ShootersCount = 3;

  engine::Handle<Views::gameOrder::ObjViewShootersBlock> ObjViewShootersBlock;
  ENGINE_FIELDS(ObjViewShootersBlock)

  // Rebuilds the three panels every time.
  void Load(GameOrderView* view);
  void LoadShooters();
  // The key counts from 1, so a loop index that starts at 0 has to be shifted before the call.
  void SetShooterInfo(engine::Object* panel, int key);
  // The id on that key of the view's tactics; 0 for another key.
  int ShooterId(int key) const;

 private:
  engine::Handle<engine::Object> _shootersContent;
  engine::Handle<ObjViewShooterPrefab> _objViewShooterPrefab;
  engine::Handle<Views::gameOrder::GameOrderView> _gameOrderView;
};

class ShootersPrefab : public ::core::PrefabBase {
 public:
  int ShooterCount = 0;
};

class ShootersPositionSelectorPrefab : public ::core::PrefabBase {};

// The nearest T on the object or above it.
template <class T>
T* InAncestors(engine::Object* object) {
  // Starts at the object itself, so its own T wins over one further up, and a null object skips
  // the loop.
  for (engine::Object* o = object; o != nullptr; o = o->Parent())
    if (T* t = o->GetBehaviour<T>()) return t;
  // Reached when the root has been passed without a match; callers have to check for null.
  return nullptr;
}

}  // namespace Views::gameOrder
