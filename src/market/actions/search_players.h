#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "market/objects/obj_players_market.h"
#include "market/server/posts.h"
#include "market/views/players_search_blocks.h"
#include "ui_kit/action_base.h"
#include "ui_kit/view_base.h"

// The market's player search: one search form kept by the search action for its life, filled by
// the position toggles and the filter inputs, sorted by the sort bar's buttons; every search or
// sort sends the whole form and replaces the results shown.
namespace Actions::playersMarket {

using repositories::playersMarket::objects::ObjPlayersMarket;
using repositories::ServerConexion::request::posts::ObjPostSearchPlayersFaMarket;

class ActionSearchPlayer : public core::ActionBase {
 public:
  // Where the sort bar and the results go.
  engine::Handle<engine::Object> ContentParent;
  // Hidden once results are shown.
  engine::Handle<engine::Object> PlayersSearchBox;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ContentParent, PlayersSearchBox)

  ObjPostSearchPlayersFaMarket& Form() { return _form; }
  const ObjPostSearchPlayersFaMarket& Form() const { return _form; }

  // Sends the form; the answer goes to RequestOk.
  void ClickAction();
  void RequestOk(const std::vector<ObjPlayersMarket>& list);
  // Marks the sort button of the form's field.
  void SetSearchButton();

  // The field and direction the form sorts by; "end_date" and none while unsorted.
  std::string SortField() const;
  std::string SortDirection() const;
  void SetSort(std::string field, std::string direction);

  // The search action of the current scene, when it is shown.
  static ActionSearchPlayer* InScene();

 protected:
  void OnClickAction() override { ClickAction(); }

 private:
  ObjPostSearchPlayersFaMarket _form;
};

namespace sort {

// A sort button: sets the form's order and searches again under overlay 1.
class SortBy : public core::ActionBase {
 public:
  engine::Handle<playersMarket::ActionSearchPlayer> ActionSearchPlayer;

 protected:
  void OnEnable() override;
  void OnClickAction() override;
  // The order this button asks for, from the form as it is.
  virtual std::string Field() const = 0;
  virtual std::string Direction() const = 0;
  virtual void BeforeSearch() {}
};

// The four fixed orders.
#define HOOPREIGN_SORT_BUTTON(Class, SortField, SortDirection)       \
  class Class : public SortBy {                                      \
   protected:                                                        \
    std::string Field() const override { return SortField; }         \
    std::string Direction() const override { return SortDirection; } \
  };
HOOPREIGN_SORT_BUTTON(SortByDate, "end_date", "asc")
HOOPREIGN_SORT_BUTTON(SortByPrice, "price", "asc")
HOOPREIGN_SORT_BUTTON(SortByAge, "age", "asc")
HOOPREIGN_SORT_BUTTON(SortByRating, "rating", "desc")
#undef HOOPREIGN_SORT_BUTTON

// Flips the direction of the current field and turns its arrow.
class ToggleSort : public SortBy {
 public:
  engine::Handle<engine::Image> Image;
  ENGINE_FIELDS_WITH_BASE(SortBy, Image)

  void ResetRotation();

 protected:
  std::string Field() const override;
  std::string Direction() const override;
  void BeforeSearch() override;
};

}  // namespace sort

// A position toggle: choosing one switches the others off and sets the five position values.
class ToggleSearchPlayer : public engine::Toggle {
 public:
  std::string Position;
  ENGINE_FIELDS_WITH_BASE(engine::Toggle, Position)

  void OnPointerClick(engine::PointerEvent& event) override;

 protected:
  virtual void SetPosition() = 0;
};

#define HOOPREIGN_POSITION_TOGGLE(Class, Name)       \
  class Class : public ToggleSearchPlayer {          \
   protected:                                        \
    void SetPosition() override { Position = Name; } \
  };
HOOPREIGN_POSITION_TOGGLE(ToggleSearchPlayerPositionAll, "All")
HOOPREIGN_POSITION_TOGGLE(ToggleSearchPlayerPositionC, "C")
HOOPREIGN_POSITION_TOGGLE(ToggleSearchPlayerPositionPf, "Pf")
HOOPREIGN_POSITION_TOGGLE(ToggleSearchPlayerPositionSf, "Sf")
HOOPREIGN_POSITION_TOGGLE(ToggleSearchPlayerPositionSg, "Sg")
HOOPREIGN_POSITION_TOGGLE(ToggleSearchPlayerPositionPg, "Pg")
#undef HOOPREIGN_POSITION_TOGGLE

// A filter input: its end-of-edit text, read as a whole number, becomes a value of the form.
class InputSearchPlayersBase : public core::SceneAgentBase {
 public:
  // The scene's search action's form; none when the scene has no search action.
  ObjPostSearchPlayersFaMarket* Form() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Stores each edit of `input` as the form's value `value`.
  using Value = std::optional<std::int32_t> ObjPostSearchPlayersFaMarket::*;
  void Listen(const engine::Handle<engine::InputField>& input, Value value);

 private:
  mutable engine::Handle<ActionSearchPlayer> _action;
  std::vector<std::pair<engine::Handle<engine::InputField>, int>> _listeners;
};

class SetPlayerAge : public InputSearchPlayersBase {
 public:
  engine::Handle<engine::InputField> MaxAge, MinAge;
  ENGINE_FIELDS(MaxAge, MinAge)

 protected:
  void Start() override;
};

class SetPlayerRating : public InputSearchPlayersBase {
 public:
  engine::Handle<engine::InputField> MaxRating, MinRating;
  ENGINE_FIELDS(MaxRating, MinRating)

 protected:
  void Start() override;
};

class SetPlayerMaxPrice : public InputSearchPlayersBase {
 public:
  engine::Handle<engine::InputField> MaxPrice;
  ENGINE_FIELDS(MaxPrice)

 protected:
  void Start() override;
};

// Opens a filter block once: its inputs show and the blocks are laid out again at once.
class ShowInputToSearch : public core::ActionBase {
 public:
  engine::Handle<Views::playersMarket::ObjViewSelector> ObjViewSelector;
  engine::Handle<engine::Object> BlocksContainer;
  ENGINE_FIELDS_WITH_BASE(core::ActionBase, ObjViewSelector, BlocksContainer)

 protected:
  void OnClickAction() override;
};

// The tab actions of the search screen's two tabs.
class ShowCustomSearch : public core::ActionBase {
 public:
  void ChangeTabAction(const std::string& highlightedButton) override;
  void UpdateCurrentTabStatus() override { RecordTabIndex(); }
};

class ShowPlayersRecommended : public ShowCustomSearch {};

}  // namespace Actions::playersMarket
