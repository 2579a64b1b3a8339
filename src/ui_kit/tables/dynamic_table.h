#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The kit's second table: one fixed left column and columns that scroll sideways, laid out by
// position arithmetic on the named children of the container template, with row stripes grey,
// black, grey from the first row, upper-case titles and the club's own name in white. No screen
// uses it; every table the player sees is a DynamicScroll.
namespace core {

class DynamicTable : public SceneAgentBase {
 public:
  using Columns = std::vector<std::pair<std::string, std::string>>;
  using RowPairs = std::vector<std::pair<std::string, std::string>>;

  // Builds under this object; no rows, or any failure, show the empty-table message instead.
  void Load(const Columns& menuTitles, const std::vector<RowPairs>& values);
  void SetEmptyLanguageKey(std::string_view key) { _emptyLanguageKey = std::string(key); }

  // Characters x 15 + 60, at least 95.
  static float PreferredWidth(std::string_view title);

  engine::Object* Container() const { return _prefabScrollsContainer.Get(); }
  engine::Object* RowsColours() const { return _rowsColoursParent.Get(); }
  engine::Object* FixedColumn() const { return _verticalFirstColumnParent.Get(); }
  engine::Object* SideColumns() const { return _multiScrollContentParent.Get(); }

 private:
  void Build();
  void BuildColumn(size_t index);
  void FillRows(engine::Object& column, const std::string& key, engine::Object& cellTemplate,
                bool stripes);
  void Widen(engine::Label& title, const std::string& text);
  void MatchChildrenWidths(engine::Object& column);

  Columns _boxScoreSections;
  engine::Handle<engine::Object> _prefabScrollsContainer;
  engine::Handle<engine::Object> _fixedScrollRectTransform;
  engine::Handle<engine::Object> _multiScrollRectTransform;
  engine::Handle<engine::Object> _multiScrollContentParent;
  engine::Handle<engine::Object> _rowsColoursParent;
  engine::Handle<engine::Label> _fixedColumnTitle, _fixedColumnElement0;
  engine::Handle<engine::Label> _multiFirstColumnTitle, _multiFirstColumnElement0;
  engine::Handle<engine::Object> _verticalFirstColumnParent;
  engine::Handle<engine::Object> _multiFirstColumnParent;
  engine::Handle<engine::Object> _firstRowColourObject;
  engine::Handle<engine::Image> _firstRowColourSprite;
  engine::Handle<engine::Object> _rowTitleColourRectTransform;
  int _listItemsCount = 0;
  float _columnSize = 0;
  float _multiScrollFinalWidth = 0;
  float _previousCharCount = 0;
  engine::Handle<engine::Image> _previousRowImage;
  std::vector<RowPairs> _playerObjList;
  Columns _statsPairsList;
  std::string _emptyLanguageKey = "noDataToShow";
};

}  // namespace core
