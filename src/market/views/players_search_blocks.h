#pragma once

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/components.h"
#include "engine/ui/widgets.h"
#include "ui_kit/view_base.h"

// The element holders and template controllers of the market's player search block.
namespace Views::playersMarket {

// The sort bar's button images, tinted to show the current order.
class ObjViewSearchSorter : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Image> SortRating, SortPrice, SortAge, SortDate;
  ENGINE_FIELDS(SortRating, SortPrice, SortAge, SortDate)
};

class ObjViewPlayersSearchBox : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> ButtonContainer;
  ENGINE_FIELDS(ButtonContainer)
};

// The recommended players' tab: nothing fills its content.
class ObjViewLoadPlayersRecommended : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Object> ContentParent;
  ENGINE_FIELDS(ContentParent)
};

// One folding block of filters: its inputs show when the block is opened.
class ObjViewSelector : public ::core::ObjViewBase {
 public:
  engine::Handle<engine::Label> Title;
  engine::Handle<engine::Object> Arrow;
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Object> Content, SearchInputs;
  engine::Handle<engine::Label> EmptyText;
  ENGINE_FIELDS(Title, Arrow, Background, Content, SearchInputs, EmptyText)
};

class InputMaxPrice : public ::core::PrefabBase {
 public:
  engine::Handle<engine::InputField> MaxField;
  ENGINE_FIELDS(MaxField)
};

class MinMaxInputs : public ::core::PrefabBase {
 public:
  engine::Handle<engine::InputField> MinField, MaxField;
  ENGINE_FIELDS(MinField, MaxField)
};

class PositionSearch : public ::core::PrefabBase {};
class SearchSorter : public ::core::PrefabBase {};
class NoPlayersFound : public ::core::PrefabBase {};

}  // namespace Views::playersMarket
