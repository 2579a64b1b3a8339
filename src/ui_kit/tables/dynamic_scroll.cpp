/*
 * Builds a scrolling table from column definitions and row data, and keeps its first column and
 * title row in view. Load stores its input, clears the previous table, and builds columns and then
 * titles in the same call. FillColumn routines add the data cells later, and FreezeHeader takes
 * the title cells out of the layout so that Pin can move them against the scroll. The routines and
 * Pin reach scene objects through handles and test them, since an object may be gone by a later
 * frame.
 */
#include "ui_kit/tables/dynamic_scroll.h"

#include <algorithm>
#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/loading.h"
#include "ui_kit/ui_links.h"

namespace core {

namespace {

using configs::Colors;
using utilities::ColorHelper;

// Cells and backgrounds are parented to this object: the linked one if the template sets it,
// otherwise the column itself.
engine::Object& RectOf(ObjViewColumn& column) {
  return column.RectTransform ? *column.RectTransform.Get() : column.GetObject();
}

// The result can be null when the cell has neither a linked label nor one of its own, so callers
// test it.
engine::Label* TextOf(ObjViewRow& cell) {
  if (cell.Row) return cell.Row.Get();
  return cell.GetObject().GetBehaviour<engine::Label>();
}

// Null is accepted, so callers can pass a parent or a handle's content without testing it first.
void DropFitter(engine::Object* o) {
  if (o == nullptr) return;
  if (auto* fitter = o->GetBehaviour<engine::ContentSizeFitter>()) engine::DestroyImmediate(fitter);
}

// The layout pass sets what the heights say only from the next frame on; the table writes them
// itself rather than force a pass over every canvas per column.
void SetHeight(engine::Object& o, float height) {
  engine::RectTransform rt = engine::RectTransform::Of(o);
  rt.SetSizeDelta({rt.SizeDelta().x, height});
}

}  // namespace

DynamicScroll::RowPairs DynamicScroll::RowOf(const std::vector<KeyText>& pairs) {
  RowPairs row;
  row.reserve(pairs.size());
  for (const auto& [key, value] : pairs) row.emplace_back(key, value.value_or(""));
  return row;
}

int DynamicScroll::StepsOf() const {
  // Titles count as one more row: 4 columns and 10 rows give 4 * (10 + 1) = 44 steps.
  return static_cast<int>(_tables.size() * (_tablesData.size() + 1));
}

void DynamicScroll::Clean() {
  // The routines stop first because they index _columnsInstantiated, which is cleared below.
  StopAllRoutines();
  if (engine::Object* empty = _empty.Get()) engine::Destroy(empty);
  // The old container goes at once, so it does not sit beside the new one that Load builds under
  // the same parent in this call.
  if (engine::Object* container = _dynamycScroll.Get()) engine::DestroyImmediate(container);
  _empty = {};
  _dynamycScroll = {};
  _objViewDynamicScroll = {};
  _firstRowConfigured = false;
  _fixedColumn = {};
  _columnsInstantiated.clear();
  _fixedFirstRow.clear();
}

engine::Object* DynamicScroll::Load(const Columns& tables, const Rows& tablesData) {
  // Copies are kept because the routines read the rows in later frames, when the caller's vectors
  // may no longer exist.
  _tables = tables;
  _tablesData = tablesData;
  Clean();
  // Having no rows is a normal result; it returns before the overlay opens, so there are no steps
  // to complete.
  if (_tablesData.empty()) return MakeEmpty();
  // Tells the catch block whether this call opened the overlay, so a failure before that point
  // does not close one it did not open.
  bool opened = false;
  try {
    if (_tables.empty()) throw exceptions::MissingValueException("scroll table: no columns");
    // The overlay is opened before the steps are announced: a new overlay starts its count
    // when it opens. One step per cell, titles included.
    if (OpenLoading) {
      Loading::Open(1);
      Loading::SetSteps(StepsOf());
      opened = true;
    }
    engine::TemplateRef source = links::RegistryTemplate("ScrollsContainer");
    if (!source) throw exceptions::MissingValueException("scroll table: no ScrollsContainer");
    engine::Object* container = engine::Templates::Instantiate(source, &GetObject());
    if (container == nullptr)
      throw exceptions::MissingValueException("scroll table: ScrollsContainer not built");
    container->SetName(std::string(configs::Prefabs::ScrollableTables::Name));
    _dynamycScroll = container;
    auto* view = container->GetBehaviour<ObjViewDynamicScroll>();
    if (view == nullptr || !view->Content || !view->Column || !view->Row ||
        !view->BackgroundColumn || !view->BackgroundRow)
      throw exceptions::MissingValueException("scroll table: " + source->Path() +
                                              " lacks ObjViewDynamicScroll elements");
    _objViewDynamicScroll = view;
    // Leaves 275 units free on the left for the first column, which MakeColumns takes out of this
    // group.
    if (auto* row = view->HorizontalLayoutGroup.Get())
      row->padding.Set(&engine::Padding::left, FixedColumnWidth);
    if (auto* bg = view->BackgroundDefaultColor.Get())
      bg->color = ColorHelper::ToColor(Colors::ScrollOddRow);
    MakeColumns();
    MakeTitleRow();
    // Started after MakeTitleRow, and each routine waits a frame, so the title cell is made before
    // any data cell of its column.
    for (size_t c = 0; c < _columnsInstantiated.size(); ++c)
      StartRoutine(FillColumn(static_cast<int>(c), _columnsInstantiated[c].key));
    // The fitter covers only the width; the height of the content is written by FillColumn.
    view->Content->GetOrAddBehaviour<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::Fit::PreferredSize;
    StartRoutine(FreezeHeader());
    return container;
  } catch (const std::exception& e) {
    const auto* game = dynamic_cast<const exceptions::ExceptionBase*>(&e);
    engine::LogError(std::string("scroll table: load failed: ") +
                     (game ? game->Detail() : e.what()));
    // Some column routines may already be started; they must not go on adding cells after the load
    // has reported failure.
    StopAllRoutines();
    if (opened) LoadingOverlayPrefab::Close();
    return nullptr;
  }
}

engine::Object* DynamicScroll::MakeEmpty() {
  engine::TemplateRef source = links::RegistryTemplate(configs::Prefabs::EmptyTables::Name);
  engine::Object* empty = source ? engine::Templates::Instantiate(source, &GetObject()) : nullptr;
  if (empty == nullptr) {
    engine::LogError("scroll table: no ScrollsEmpty template");
    return nullptr;
  }
  empty->SetName(std::string(configs::Prefabs::EmptyTables::Name));
  auto labels = empty->GetBehavioursInChildren<engine::Label>();
  // The first label found takes the message; a placeholder without labels keeps its template look.
  if (!labels.empty()) labels.front()->SetText(links::Translate(_noDataToShow, true));
  _empty = empty;
  return empty;
}

// Builds every column the same way, then turns column 0 into the fixed one. It needs at least one
// entry in _tables, which Load checks, because it reads the front of the list afterwards.
void DynamicScroll::MakeColumns() {
  ObjViewDynamicScroll& view = *_objViewDynamicScroll.Get();
  for (size_t i = 0; i < _tables.size(); ++i) {
    const auto& [title, key] = _tables[i];
    engine::Object* column = engine::Templates::Instantiate(view.Column, view.Content.Get());
    auto* holder = column ? column->GetBehaviour<ObjViewColumn>() : nullptr;
    if (holder == nullptr) throw exceptions::MissingValueException("scroll table: no column");
    column->SetName(title);
    // Column 0 is left out because it gets a fixed width below instead of one that follows its
    // text.
    if (i > 0 && holder->ContentSizeFitter)
      holder->ContentSizeFitter->horizontalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    engine::Object* background =
        engine::Templates::Instantiate(view.BackgroundColumn, &RectOf(*holder));
    if (background == nullptr)
      throw exceptions::MissingValueException("scroll table: no column background");
    holder->BackgroundColumn = background;
    // Reserves the height of the title row in the column and in its background. Once the title
    // cells ignore the layout, this padding keeps the first data row from moving up under them.
    if (auto* group = holder->VerticalLayoutGroup.Get())
      group->padding.Set(&engine::Padding::top, RowHeight);
    if (auto* group = background->GetBehaviour<engine::VerticalLayoutGroup>())
      group->padding.Set(&engine::Padding::top, RowHeight);
    // The data key is stored with the column because FillColumn finds its values by key, not by
    // position.
    _columnsInstantiated.push_back({key, column->GetHandle()});
  }
  auto* first = _columnsInstantiated.front().column->GetBehaviour<ObjViewColumn>();
  engine::Object& rect = RectOf(*first);
  // The fitter is removed before the width is set, since it could otherwise resize the column to
  // its content again.
  if (first->ContentSizeFitter) engine::DestroyImmediate(first->ContentSizeFitter.Get());
  _fixedColumn = rect.GetHandle();
  engine::LayoutElement* element = first->LayoutElement
                                       ? first->LayoutElement.Get()
                                       : rect.GetOrAddBehaviour<engine::LayoutElement>();
  // Outside the layout the column stays where Pin puts it; the horizontal group would otherwise
  // place it again.
  element->ignoreLayout = true;
  engine::RectTransform rt = engine::RectTransform::Of(rect);
  rt.SetWidth(FixedColumnWidth);
  rt.SetPivot({0, 1});
  // As last sibling the column is drawn over the others when they slide beneath it. From here the
  // child order differs from the column order, which _columnsInstantiated keeps.
  first->GetObject().SetAsLastSibling();
  if (auto* group = first->VerticalLayoutGroup.Get()) {
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
  }
}

void DynamicScroll::MakeTitleRow() {
  for (const Built& built : _columnsInstantiated) {
    std::string title = built.key;
    // Finds the title key again through the data key. The first match wins, so columns sharing a
    // data key show the same title.
    for (const auto& [titleKey, dataKey] : _tables) {
      if (dataKey == built.key) {
        title = titleKey;
        break;
      }
    }
    MakeCell(*built.column.Get(), links::Translate(title, true), 0, Colors::Black);
  }
}

// Makes one cell as two objects, the text under the column and its background under the column's
// background, linked through RowBackground. Position 0 is the title and data row i is position i +
// 1. It throws if a template part is missing, so the returned pointer is not null.
ObjViewRow* DynamicScroll::MakeCell(engine::Object& column, const std::string& text, int position,
                                    configs::Rgba8 textColor) {
  ObjViewDynamicScroll& view = *_objViewDynamicScroll.Get();
  auto* holder = column.GetBehaviour<ObjViewColumn>();
  engine::Object* cell = engine::Templates::Instantiate(view.Row, &RectOf(*holder));
  auto* row = cell ? cell->GetBehaviour<ObjViewRow>() : nullptr;
  if (row == nullptr) throw exceptions::MissingValueException("scroll table: no cell");
  cell->SetName(column.Name());
  if (engine::Label* label = TextOf(*row)) {
    label->SetText(text);
    label->color = ColorHelper::ToColor(textColor);
  }
  engine::Object* background =
      engine::Templates::Instantiate(view.BackgroundRow, holder->BackgroundColumn.Get());
  if (background == nullptr)
    throw exceptions::MissingValueException("scroll table: no cell background");
  if (auto* image = background->GetBehaviour<engine::Image>()) {
    configs::Rgba8 colour = Colors::ScrollTitle;
    // Data row 0 is position 1 and takes the odd colour, data row 1 is position 2 and takes the
    // even one.
    if (position > 0)
      colour =
          utilities::VarHelper::isEven(position) ? Colors::ScrollEvenRow : Colors::ScrollOddRow;
    image->color = ColorHelper::ToColor(colour);
  }
  row->RowBackground = background;
  // Titles are made in column order, so the index in this list is the column index; Cells relies
  // on that.
  if (position == 0) _fixedFirstRow.emplace_back(row);
  AddStepCompleted();
  return row;
}

void DynamicScroll::StyleFirstColumnCell(ObjViewRow& cell, engine::Object& column) {
  engine::Label* label = TextOf(cell);
  if (label != nullptr) {
    if (HighlightedFirstColumn) label->color = ColorHelper::ToColor(Colors::ScrollHiglightedRow);
    // With its fitter gone, the label can wrap and shrink inside the column's width instead of
    // growing with its text.
    DropFitter(&label->GetObject());
    label->wrap = true;
    // A long first cell (a game's two teams and score) shrinks to fit its row instead of being
    // cut at its third line.
    label->autoSize = true;
    label->maxFontSize = label->fontSize;
    // The template's size is the upper limit and 18 the usual lower one. A label of 30 may shrink
    // to 18, while one of 14 keeps 14 for both, so the minimum does not exceed the maximum.
    label->minFontSize = std::min(*label->fontSize, 18);
    label->alignment = engine::Alignment::MiddleLeft;
  }
  if (auto* holder = column.GetBehaviour<ObjViewColumn>())
    if (auto* group = holder->VerticalLayoutGroup.Get()) {
      group->childControlWidth = true;
      group->childForceExpandWidth = true;
    }
}

// Adds one column's data cells from top to bottom. Values are looked up by key, so the pairs of a
// row may come in any order. A present but empty value makes an empty cell, while a missing key
// ends the column.
engine::Routine DynamicScroll::FillColumn(int column, std::string key) {
  co_await engine::NextFrame{};
  engine::Object* object = _columnsInstantiated[column].column.Get();
  if (object == nullptr) co_return;
  const int rows = static_cast<int>(_tablesData.size());
  engine::Handle<ObjViewRow> remembered;
  for (int i = 0; i < rows; ++i) {
    const std::string* text = nullptr;
    for (const auto& [dataKey, value] : _tablesData[i]) {
      if (dataKey == key) {
        text = &value;
        break;
      }
    }
    if (text == nullptr) {
      engine::LogError("scroll table: row " + std::to_string(i) + " has no \"" + key +
                       "\"; column " + std::to_string(column) + " stops there");
      // The cells never made still count, so an overlay this load opened can close.
      for (int rest = i; rest < rows; ++rest) AddStepCompleted();
      // With 10 rows and the key missing in row 3, seven steps are reported for rows 3 to 9, and
      // the heights below are not written by this column.
      co_return;
    }
    ObjViewRow* cell = MakeCell(*object, *text, i + 1, Colors::White);
    if (column == 0) StyleFirstColumnCell(*cell, *object);
    // The callbacks get live objects and may destroy the cell, so a handle is tested before the
    // text callback uses it.
    engine::Handle<ObjViewRow> guard(cell);
    if (_customizeRowForColumn && cell->RowBackground)
      _customizeRowForColumn(column, i, key, *cell->RowBackground.Get());
    if (guard && _customizeText)
      if (engine::Label* label = TextOf(*cell)) _customizeText(column, i, key, *label);
    if (i == rows - 2) remembered = guard;
  }
  ObjViewRow* last = remembered.Get();
  if (last == nullptr) co_return;
  auto* holder = object->GetBehaviour<ObjViewColumn>();
  engine::Object& rect = RectOf(*holder);
  // The cells were added in this frame, so their positions are not known until a layout pass has
  // run over this column. The title cell is still part of the layout here, below the padding
  // reserved for it, and leaves it in FreezeHeader.
  engine::RunLayoutPass(rect);
  engine::RectTransform cell = engine::RectTransform::Of(last->GetObject());
  // Positions go down as negative y, so subtracting adds the depth: a cell 100 high at y -900
  // gives 1000.
  const float height = cell.Size().y - cell.AnchoredPosition().y;
  SetHeight(rect, height);
  // The columns share this height, so the last one to reach this line decides it.
  if (auto* view = _objViewDynamicScroll.Get())
    if (view->Content) SetHeight(*view->Content.Get(), height);
}

// Takes the title cells out of the layout once the columns have had frames to fill and settle.
// Cells destroyed in the meantime are skipped.
engine::Routine DynamicScroll::FreezeHeader() {
  co_await engine::Frames{3};
  for (const auto& handle : _fixedFirstRow) {
    ObjViewRow* cell = handle.Get();
    if (cell == nullptr) continue;
    engine::Object& object = cell->GetObject();
    engine::Object* column = object.Parent();
    engine::Object* background = cell->RowBackground.Get();
    // The fitters go before the elements leave the layout, so that column, cell and background
    // keep the sizes they have now.
    DropFitter(column);
    DropFitter(&object);
    DropFitter(background);
    engine::LayoutElement* element = cell->LayoutElement
                                         ? cell->LayoutElement.Get()
                                         : object.GetOrAddBehaviour<engine::LayoutElement>();
    element->ignoreLayout = true;
    if (background != nullptr) {
      background->GetOrAddBehaviour<engine::LayoutElement>()->ignoreLayout = true;
      background->SetParent(column, true);
      // The background is moved to the end first and the cell after it, so the text is drawn over
      // its background and both over the data cells.
      background->SetAsLastSibling();
    }
    object.SetAsLastSibling();
  }
  // Set only when the title cells are out of the layout; before that, the layout would undo the
  // positions Pin writes.
  _firstRowConfigured = true;
}

// Cancels the scroll for the frozen parts, which move with the content, by giving them the
// opposite offset. With the content at (-120, 40), the fixed column goes to x 120 and the title
// cells to y -40, and each keeps its other coordinate. Before a table is built, or after its view
// is gone, it does nothing.
void DynamicScroll::Pin() {
  ObjViewDynamicScroll* view = _objViewDynamicScroll.Get();
  if (view == nullptr || !view->Content) return;
  const engine::Vec2 content = engine::RectTransform::Of(*view->Content.Get()).AnchoredPosition();
  if (engine::Object* fixed = _fixedColumn.Get()) {
    engine::RectTransform rt = engine::RectTransform::Of(*fixed);
    const engine::Vec2 at = rt.AnchoredPosition();
    // Written only on a change, so a table at rest does not touch its rectangles every frame.
    if (at.x != -content.x) rt.SetAnchoredPosition({-content.x, at.y});
  }
  if (!_firstRowConfigured) return;
  for (const auto& handle : _fixedFirstRow) {
    ObjViewRow* cell = handle.Get();
    if (cell == nullptr) continue;
    engine::RectTransform rt = engine::RectTransform::Of(cell->GetObject());
    const engine::Vec2 at = rt.AnchoredPosition();
    if (at.y != -content.y) rt.SetAnchoredPosition({at.x, -content.y});
    if (engine::Object* background = cell->RowBackground.Get()) {
      engine::RectTransform bg = engine::RectTransform::Of(*background);
      const engine::Vec2 was = bg.AnchoredPosition();
      // FreezeHeader put the background under the same parent as the cell, so it can take the
      // cell's x directly.
      if (was.x != at.x || was.y != -content.y) bg.SetAnchoredPosition({at.x, -content.y});
    }
  }
}

void DynamicScroll::AddStepCompleted() const {
  if (OpenLoading) Loading::AddStepCompleted();
}

std::vector<ObjViewRow*> DynamicScroll::Cells(int column) const {
  std::vector<ObjViewRow*> out;
  if (column < 0 || column >= static_cast<int>(_columnsInstantiated.size())) return out;
  engine::Object* object = _columnsInstantiated[column].column.Get();
  if (object == nullptr) return out;
  // The title comes from its own list because FreezeHeader makes it the last child. The loop below
  // then skips it by comparing with the front of the result, so it is not listed twice.
  if (column < static_cast<int>(_fixedFirstRow.size()))
    if (ObjViewRow* title = _fixedFirstRow[column].Get()) out.push_back(title);
  for (int i = 0; i < object->ChildCount(); ++i) {
    auto* cell = object->GetChild(i)->GetBehaviour<ObjViewRow>();
    if (cell != nullptr && (out.empty() || cell != out.front())) out.push_back(cell);
  }
  return out;
}

void DynamicScroll::OnDestroy() {
  if (engine::Object* container = _dynamycScroll.Get()) engine::Destroy(container);
  if (engine::Object* empty = _empty.Get()) engine::Destroy(empty);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::ObjViewDynamicScroll, "core.ObjViewDynamicScroll")
ENGINE_REGISTER_BEHAVIOUR(core::ObjViewColumn, "core.ObjViewColumn")
ENGINE_REGISTER_BEHAVIOUR(core::ObjViewRow, "core.ObjViewRow")
ENGINE_REGISTER_BEHAVIOUR(core::DynamicScroll, "core.DynamicScroll")
