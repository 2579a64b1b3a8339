#pragma once

#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "ui_kit/view_base.h"

// The market's search screen: its own list, so a search that clears every market row of the scene
// takes nothing from another list. Two tabs: the recommended players (an empty holder) and the
// custom search block, which it opens on.
namespace Views::playersMarket {

class PlayersMarketSearch : public ::core::ViewBase {
 public:
  // The blocks' layout container: the search box first, then the results.
  engine::Handle<engine::Object> BlocksContainer;
  engine::Handle<engine::Object> ContentParent;
  ENGINE_FIELDS_WITH_BASE(::core::ViewBase, BlocksContainer, ContentParent)

  // Shows the search box again, filters kept.
  void ShowSearchBox();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void PreOnEnable() override;
  void OnEnableView() override;

 private:
  void BuildSearchBlock();
  void TabChanged(const std::string& tab);
  engine::Handle<engine::Object> _searchBox;
  bool _listening = false;
};

}  // namespace Views::playersMarket
