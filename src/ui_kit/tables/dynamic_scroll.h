#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_core/configs/config_types.h"
#include "app_core/obj_base.h"
#include "engine/behaviour/fields.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/components.h"
#include "engine/ui/layout.h"
#include "ui_kit/view_base.h"

// The frozen-header table: text cells in a scroll view that scrolls both ways, whose first
// column stays in view sideways and whose title row stays in view up and down.
//
//   auto* table = container.GetOrAddBehaviour<core::DynamicScroll>();
//   table->SetCustomizeActionToText([](int column, int row, const std::string& key,
//                                      engine::Label& text) { ... });
//   table->Load(core::DynamicScroll::ColumnsOf(configs::Tables::Standing), rows);
//
// Load builds the container, the columns and the title row at once; every column fills its data
// cells in the next frame (one routine per column, in column order); the title row leaves the
// layout three frames after Load, and from then on the pinning runs every frame. A new Load
// stops the routines of the one before and replaces its objects at once.
namespace core {

class ObjViewDynamicScroll : public ObjViewBase {
 public:
  engine::Handle<engine::HorizontalLayoutGroup> HorizontalLayoutGroup;
  engine::Handle<engine::Object> Content;
  engine::Handle<engine::Image> BackgroundDefaultColor;
  engine::TemplateRef BackgroundColumn, BackgroundColumnLastColumn, BackgroundRow, Column, Row;
  ENGINE_FIELDS(HorizontalLayoutGroup, Content, BackgroundDefaultColor, BackgroundColumn,
                BackgroundColumnLastColumn, BackgroundRow, Column, Row)
};

class ObjViewColumn : public ObjViewBase {
 public:
  engine::Handle<engine::VerticalLayoutGroup> VerticalLayoutGroup;
  engine::Handle<engine::Object> RectTransform;
  engine::Handle<engine::LayoutElement> LayoutElement;
  engine::Handle<engine::ContentSizeFitter> ContentSizeFitter;
  engine::Handle<engine::Object> BackgroundColumn;
  ENGINE_FIELDS(VerticalLayoutGroup, RectTransform, LayoutElement, ContentSizeFitter,
                BackgroundColumn)
};

class ObjViewRow : public ObjViewBase {
 public:
  engine::Handle<engine::Object> RowBackground;
  engine::Handle<engine::Label> Row;
  engine::Handle<engine::Object> RectTransform;
  engine::Handle<engine::LayoutElement> LayoutElement;
  ENGINE_FIELDS(RowBackground, Row, RectTransform, LayoutElement)
};

class DynamicScroll : public SceneAgentBase {
 public:
  // (title key, data key), column 0 first.
  using Columns = std::vector<std::pair<std::string, std::string>>;
  // (data key, cell text) pairs of one row.
  using RowPairs = std::vector<std::pair<std::string, std::string>>;
  using Rows = std::vector<RowPairs>;
  using TextCallback = std::function<void(int, int, const std::string&, engine::Label&)>;
  using RowCallback = std::function<void(int, int, const std::string&, engine::Object&)>;

  static constexpr float FixedColumnWidth = 275;
  static constexpr float RowHeight = 100;

  bool HighlightedFirstColumn = false;
  bool OpenLoading = false;
  ENGINE_FIELDS(HighlightedFirstColumn, OpenLoading)

  template <size_t N>
  static Columns ColumnsOf(const std::array<configs::TextPair, N>& list) {
    Columns out;
    out.reserve(N);
    for (const auto& [title, key] : list) out.emplace_back(title, key);
    return out;
  }
  // A record's pairs as a row (ObjBase::ToKeyString); an unset value is the empty text.
  static RowPairs RowOf(const std::vector<KeyText>& pairs);

  // The new container, or the empty-table placeholder when there are no rows; none when the
  // build fails (logged; an overlay it opened is closed).
  engine::Object* Load(const Columns& tables, const Rows& tablesData);
  void SetEmptyText(std::string_view textEmpty) { _noDataToShow = std::string(textEmpty); }
  void SetCustomizeActionToText(TextCallback callback) { _customizeText = std::move(callback); }
  void SetCustomizeActionToRowForColumn(RowCallback callback) {
    _customizeRowForColumn = std::move(callback);
  }
  void AddStepCompleted() const;

  // What the last Load built, for its screen and tests.
  engine::Object* Container() const { return _dynamycScroll.Get(); }
  engine::Object* Empty() const { return _empty.Get(); }
  ObjViewDynamicScroll* View() const { return _objViewDynamicScroll.Get(); }
  engine::Object* FixedColumn() const { return _fixedColumn.Get(); }
  const std::vector<engine::Handle<ObjViewRow>>& TitleCells() const { return _fixedFirstRow; }
  bool FirstRowConfigured() const { return _firstRowConfigured; }
  // The column's data cells, title cell first; none for a column index out of range.
  std::vector<ObjViewRow*> Cells(int column) const;

  // The pinning, also run by LateUpdate.
  void Pin();

 protected:
  void LateUpdate() override { Pin(); }
  void OnDestroy() override;

 private:
  struct Built {
    std::string key;
    engine::Handle<engine::Object> column;
  };
  void Clean();
  engine::Object* MakeEmpty();
  void MakeColumns();
  void MakeTitleRow();
  ObjViewRow* MakeCell(engine::Object& column, const std::string& text, int position,
                       configs::Rgba8 textColor);
  void StyleFirstColumnCell(ObjViewRow& cell, engine::Object& column);
  engine::Routine FillColumn(int column, std::string key);
  engine::Routine FreezeHeader();
  int StepsOf() const;

  engine::Handle<ObjViewDynamicScroll> _objViewDynamicScroll;
  engine::Handle<engine::Object> _fixedColumn;
  std::vector<Built> _columnsInstantiated;
  std::vector<engine::Handle<ObjViewRow>> _fixedFirstRow;
  TextCallback _customizeText;
  RowCallback _customizeRowForColumn;
  engine::Handle<engine::Object> _dynamycScroll;
  engine::Handle<engine::Object> _empty;
  Columns _tables;
  Rows _tablesData;
  bool _firstRowConfigured = false;
  std::string _noDataToShow = "noDataToShow";
};

}  // namespace core
