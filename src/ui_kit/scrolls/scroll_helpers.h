#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app_core/configs/scrolls_and_drags.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/events.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

// Behaviours that move or trim scroll views. Positions are the view's normalized ones: vertical
// 0 is the bottom, 1 the top. The movements step by the frame's unscaled time: they follow the
// player's drag (and the tutorial's pointer), which go on while game time is held at 0.
namespace core {

// A trigger area at the top (HEADER) or bottom (FOOTER) edge of a scroll view: while a dragged
// card stays inside it the view scrolls that way; the other edge's area is off meanwhile.
class AutoScrollArea : public SceneAgentBase, public engine::TriggerHandler {
 public:
  enum class myType { HEADER = 0, FOOTER = 1 };

  engine::Handle<engine::TriggerArea> scrollTrigger;
  engine::Handle<engine::TriggerArea> opposingScrollTrigger;
  engine::Handle<AutoScrollArea> opposingScrollScript;
  engine::Handle<engine::Object> contentRect;
  float autoScrolltime = 1.5f;
  float extraFooterOffset = 0;
  myType scrollType = myType::HEADER;
  ENGINE_FIELDS(scrollTrigger, opposingScrollTrigger, opposingScrollScript, autoScrolltime,
                extraFooterOffset, scrollType)

  // Where the areas look for their view before the first one of the scene: the game order's
  // line-up list, registered by that feature.
  static void SetPreferredScrollView(std::function<engine::ScrollView*()> source);

  void BeginAutoScroll();
  void ActivateScroll() { BeginAutoScroll(); }
  void StopLerping();
  void LerpScrollArea();
  bool IsLerping() const { return _isLerping; }
  engine::ScrollView* View() const { return _scrollRect.Get(); }

  void OnTriggerStay(engine::TriggerArea& other) override;
  void OnTriggerExit(engine::TriggerArea& other) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetOpposing(bool on);
  engine::Handle<engine::ScrollView> _scrollRect;
  bool _isLerping = false;
};

// A smooth scroll to the top ("TOP", exact) or, for any other destination, to the bottom.
class ScrollToPosition : public SceneAgentBase {
 public:
  static constexpr std::string_view Top = "TOP";
  static constexpr std::string_view Bottom = "BOTTOM";

  void Run(engine::ScrollView& scrollRect, std::string_view scrollTo);
  void SetSpeed(float speed) { _speed = speed; }
  // Only the first action set on an object counts.
  void SetOnStopAction(std::function<void(engine::Object&)> onStop);
  void Stop();
  bool IsLerping() const { return _isLerping; }

 protected:
  void Update() override;

 private:
  bool _isLerping = false;
  engine::Handle<engine::ScrollView> _scrollRect;
  std::string _scrollTo;
  std::function<void(engine::Object&)> _onStop;
  float _speed = configs::ScrollsAndDrags::AutoScrollConstantVSpeed;
  bool _isExec = false;
};

class InsertPrefabInScroll : public SceneAgentBase {
 public:
  // The grid's top padding: the inserted template's height plus the grid's spacing, truncated.
  static void FixGridTop(engine::GridLayoutGroup& grid, engine::Object& rect);
};

// Holder of a training card's heavy parts (the training feature's card fills it).
struct ApplyTrainingCardParts {
  engine::Handle<engine::Object> PlayerInfo, ApplyButtonContainer, TrainingStatsPercentage, Border;
};

// Switches a training card's heavy parts off while the card is out of sight.
class ManageScrollItemsVisibility : public SceneAgentBase, public engine::VisibilityHandler {
 public:
  ApplyTrainingCardParts ApplyTrainingCard;

  void OnBecameVisible() override { Show(true); }
  void OnBecameInvisible() override { Show(false); }

 private:
  void Show(bool visible);
};

}  // namespace core
