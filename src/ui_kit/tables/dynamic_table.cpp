/*
 * Builds a statistics table in a single call, with a fixed first column beside columns that scroll
 * sideways. Load instantiates the container, and Build finds its named parts and runs BuildColumn
 * for each title in order. Column 0 also draws the row stripes, column 1 fills the template's
 * scrolling column, and later columns are copies of column 1, so the order matters. The width
 * gathered in _multiScrollFinalWidth is applied at the end. A missing part throws, and Load turns
 * that into a log line and the empty message.
 */
#include "ui_kit/tables/dynamic_table.h"

#include <algorithm>
#include <exception>

#include "app_core/configs/colors.h"
#include "app_core/configs/prefabs.h"
#include "app_core/configs/texts.h"
#include "app_core/exceptions/exceptions.h"
#include "app_core/language/lang_token_manager.h"
#include "app_core/utilities/color_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/scene_helper.h"
#include "ui_kit/ui_helper.h"
#include "ui_kit/ui_links.h"

namespace core {

namespace {

using configs::Texts;
using Names = configs::Prefabs::ScrollableTables;
using Rows = configs::Colors::ScrollTablesRows;

engine::Color C(configs::Rgba8 c) {
  return utilities::ColorHelper::ToColor(c);
}

// Counts UTF-8 characters rather than bytes by skipping continuation bytes, whose top bits are 10.
// "Año" has four bytes and counts as 3, so accents do not widen a column.
float Characters(std::string_view text) {
  float n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Throws instead of returning null, so Build can use each part directly and Load handles the
// failure in one place.
engine::Object& Require(engine::Object& root, std::string_view name) {
  engine::Object* o = engine::RequireDeepChild(root, name);
  if (o == nullptr)
    throw exceptions::MissingValueException("dynamic table: no " + std::string(name));
  return *o;
}

engine::Label& LabelOf(engine::Object& o) {
  auto* label = o.GetBehaviour<engine::Label>();
  if (label == nullptr)
    throw exceptions::MissingValueException("dynamic table: " + o.Name() + " has no text");
  return *label;
}

// Height 85 for a title and 100 otherwise, then lowered by n heights.
void RowPlace(engine::Object& o, int n, bool title) {
  const float height =
      title ? Texts::ScrollTables::RowsTitleHeight : Texts::ScrollTables::ScrollingRowsHeight;
  engine::RectTransform rt = engine::RectTransform::Of(o);
  rt.SetHeight(height);
  const engine::Vec2 at = rt.AnchoredPosition();
  // The shift is relative to the current position: n = 2 on a data row lowers it by 200, and a
  // second call would lower it again. Callers that repeat a placement reset the position first.
  rt.SetAnchoredPosition({at.x, at.y - n * height});
}

void PlaceUnder(engine::Object& o, engine::Object& title) {
  engine::RectTransform rt = engine::RectTransform::Of(o);
  engine::RectTransform t = engine::RectTransform::Of(title);
  rt.SetHeight(Texts::ScrollTables::ScrollingRowsHeight);
  // The top goes to the title's lower edge: a title at y 0 and 85 high puts the element at y -85.
  rt.SetAnchoredPosition({rt.AnchoredPosition().x, t.AnchoredPosition().y - t.Size().y});
}

// A copy of a laid-out element (its rectangle, texts and images), for the table's added cells
// and columns.
engine::Object* CopyElement(engine::Object& source, engine::Object& parent) {
  engine::Object* copy = engine::Object::Create(source.Name(), &parent);
  copy->transform.rect = source.transform.rect;
  engine::SyncRect(*copy, true);
  if (auto* label = source.GetBehaviour<engine::Label>())
    engine::CopyFields(*label, *copy->AddBehaviour<engine::Label>());
  if (auto* image = source.GetBehaviour<engine::Image>())
    engine::CopyFields(*image, *copy->AddBehaviour<engine::Image>());
  // Children are copied in order, so a child index means the same in the copy as in the source;
  // FillRows depends on this.
  for (int i = 0; i < source.ChildCount(); ++i) CopyElement(*source.GetChild(i), *copy);
  return copy;
}

}  // namespace

// The width grows with the number of characters plus a margin, and short titles still get the
// minimum width.
float DynamicTable::PreferredWidth(std::string_view title) {
  return std::max(
      Characters(title) * Texts::FixedCharsOffset + Texts::ScrollTables::ScrollingRowsMarginWidth,
      Texts::ScrollTables::ScrollingRowsMinWidth);
}

void DynamicTable::Load(const Columns& menuTitles, const std::vector<RowPairs>& values) {
  if (values.empty()) {
    UiHelper::ShowDefaultEmptyMessage(GetObject(), _emptyLanguageKey);
    return;
  }
  try {
    engine::TemplateRef source = links::RegistryTemplate("ScrollsContainer");
    engine::Object* container =
        source ? engine::Templates::Instantiate(source, &GetObject()) : nullptr;
    if (container == nullptr)
      throw exceptions::MissingValueException("dynamic table: no container");
    container->SetName(std::string(Names::Name));
    _prefabScrollsContainer = container;
    _boxScoreSections = menuTitles;
    _statsPairsList = menuTitles;
    _playerObjList = values;
    Build();
  } catch (const std::exception& e) {
    const auto* game = dynamic_cast<const exceptions::ExceptionBase*>(&e);
    engine::LogError(std::string("dynamic table: ") + (game ? game->Detail() : e.what()));
    UiHelper::ShowDefaultEmptyMessage(GetObject(), _emptyLanguageKey);
  }
}

void DynamicTable::Build() {
  engine::Object& root = *_prefabScrollsContainer.Get();
  // The scroll table's parts of the shared template stay hidden; this widget's are shown.
  if (engine::Object* table = root.Find("Table")) table->SetActive(true);
  if (engine::Object* viewport = root.Find("Viewport")) viewport->SetActive(false);
  _fixedScrollRectTransform = Require(root, Names::FixedContent).GetHandle();
  engine::Object& horizontal = Require(root, Names::HorizontalContent);
  _multiScrollRectTransform = horizontal.GetHandle();
  _multiScrollContentParent = horizontal.GetHandle();
  _rowsColoursParent = Require(root, Names::RowsColours).GetHandle();
  engine::Object& fixed = Require(root, Names::FixedColumn);
  _verticalFirstColumnParent = fixed.GetHandle();
  _fixedColumnTitle = &LabelOf(Require(fixed, Names::ColumnTitle));
  _fixedColumnElement0 = &LabelOf(Require(fixed, Names::NewColumnElement0));
  engine::Object& multi = Require(horizontal, Names::MultiScrollColumn);
  _multiFirstColumnParent = multi.GetHandle();
  _multiFirstColumnTitle = &LabelOf(Require(multi, Names::ColumnTitle));
  _multiFirstColumnElement0 = &LabelOf(Require(multi, Names::NewColumnElement0));
  engine::Object& first = Require(root, Names::RowColour1);
  _firstRowColourObject = first.GetHandle();
  _rowTitleColourRectTransform = Require(root, Names::RowTitleColour).GetHandle();
  // The steps below read the first and last column, so they need at least one.
  if (_statsPairsList.empty()) return;
  auto* stripe = first.GetOrAddBehaviour<engine::Image>();
  stripe->color = C(Rows::GreyRow);
  _firstRowColourSprite = stripe;
  _listItemsCount = static_cast<int>(_playerObjList.size());
  // The template's own stripe is row 1 in grey, and FillRows picks the next colour from the stripe
  // remembered here.
  _previousRowImage = stripe;
  _multiScrollFinalWidth = 0;
  for (size_t i = 0; i < _statsPairsList.size(); ++i) BuildColumn(i);
  const float rows = static_cast<float>(fixed.ChildCount());
  // Child 0 is the title and child 1 the first data cell, whose height stands for every row. One
  // title and 10 rows of 100 give 1100; a column with only a title gives 0.
  const float height =
      fixed.ChildCount() > 1 ? engine::RectTransform::Of(*fixed.GetChild(1)).Size().y : 0;
  engine::RectTransform::Of(*_fixedScrollRectTransform.Get()).SetHeight(rows * height);
  engine::RectTransform h = engine::RectTransform::Of(horizontal);
  h.SetHeight(rows * height);
  h.SetWidth(_multiScrollFinalWidth);
  horizontal.GetOrAddBehaviour<engine::LayoutElement>()->minWidth = _multiScrollFinalWidth;
}

// Fills, sizes and titles one column. It must be called with rising indexes, because index 2 and
// up copy the column that index 1 has filled.
void DynamicTable::BuildColumn(size_t index) {
  const auto& [titleKey, key] = _statsPairsList[index];
  const std::string title =
      engine::platform::Culture::Current().ToUpper(links::Translate(titleKey, true));
  engine::Object* column = nullptr;
  engine::Label* titleLabel = nullptr;
  if (index == 0) {
    column = _verticalFirstColumnParent.Get();
    titleLabel = _fixedColumnTitle.Get();
    RowPlace(titleLabel->GetObject(), 0, true);
    // The title is placed first because PlaceUnder reads its position and height.
    PlaceUnder(_fixedColumnElement0->GetObject(), titleLabel->GetObject());
    FillRows(*column, key, _fixedColumnElement0->GetObject(), true);
  } else {
    if (index == 1) {
      column = _multiFirstColumnParent.Get();
    } else {
      // The copy already holds a cell for each row, so FillRows only has to replace the texts in
      // it.
      column = CopyElement(*_multiFirstColumnParent.Get(), *_multiScrollContentParent.Get());
    }
    titleLabel = column->FindDeepChild(Names::ColumnTitle)->GetBehaviour<engine::Label>();
    FillRows(*column, key, _multiFirstColumnElement0->GetObject(), false);
    Widen(*titleLabel, key);
    // Later columns inherit these placements through the copy, and a second relative shift would
    // move them too far down.
    if (index == 1) {
      RowPlace(titleLabel->GetObject(), 0, true);
      PlaceUnder(_multiFirstColumnElement0->GetObject(), titleLabel->GetObject());
    }
    // Measured on the translated upper-case title, the text the column will show.
    const float width = PreferredWidth(title);
    _previousCharCount = Characters(title) * Texts::FixedCharsOffset;
    engine::RectTransform::Of(*column).SetWidth(width);
    column->GetOrAddBehaviour<engine::LayoutElement>()->preferredWidth = width;
    MatchChildrenWidths(*column);
    if (index >= 2) {
      const std::string last = engine::platform::Culture::Current().ToUpper(
          links::Translate(_statsPairsList.back().first, true));
      if (title != last) _multiScrollFinalWidth += width;
      if (SceneHelper::CurrentSceneName() == "regSeasonHistory")
        _multiScrollFinalWidth += _columnSize;
    }
  }
  titleLabel->fontSize = static_cast<int>(Texts::ScrollTables::ScrollingColumnsTextSize);
  titleLabel->color = C(Rows::WhiteNames);
  titleLabel->SetText(title);
  column->SetName(title);
}

// Writes row r into child r + 1, as child 0 is the title. Existing cells get a new text and
// missing ones are copied from cellTemplate. Only column 0 passes stripes, so the row backgrounds
// are made once for the whole table.
void DynamicTable::FillRows(engine::Object& column, const std::string& key,
                            engine::Object& cellTemplate, bool stripes) {
  const std::string team = Language::LangTokenManager::GetTeamName();
  for (int r = 0; r < _listItemsCount; ++r) {
    // Stays as the cell's text when the row has no pair with this key.
    std::string text = "-";
    for (const auto& [dataKey, value] : _playerObjList[r]) {
      if (dataKey == key) {
        text = value;
        break;
      }
    }
    if (r + 1 < column.ChildCount()) {
      LabelOf(*column.GetChild(r + 1)).SetText(text);
    } else {
      engine::Object* cell = CopyElement(cellTemplate, column);
      engine::Label& label = LabelOf(*cell);
      label.SetText(text);
      // The test for an empty name is needed because an empty string is found in any text, which
      // would colour every new cell.
      if (!team.empty() && text.find(team) != std::string::npos) label.color = C(Rows::WhiteNames);
      RowPlace(*cell, r, false);
    }
    if (!stripes) continue;
    engine::Object& titleStripe = *_rowTitleColourRectTransform.Get();
    engine::Object& first = *_firstRowColourObject.Get();
    // This block runs again for each row, and RowPlace shifts relative to the current position.
    // Starting from zero each time gives the same place on every pass.
    engine::RectTransform::Of(titleStripe).SetAnchoredPosition({0, 0});
    RowPlace(titleStripe, 0, true);
    engine::RectTransform::Of(first).SetAnchoredPosition({0, 0});
    RowPlace(first, 0, false);
    PlaceUnder(first, titleStripe);
    if (r + 1 < _listItemsCount) {
      // The copy starts at the first stripe, already under the title, and is lowered by r + 1
      // rows. With the first at y -85, r = 0 gives -185 and r = 1 gives -285.
      engine::Object* next = CopyElement(first, *_rowsColoursParent.Get());
      auto* image = next->GetBehaviour<engine::Image>();
      const bool wasBlack = _previousRowImage && _previousRowImage->color == C(Rows::BlackRow);
      // Alternates from the stripe before: grey for row 1, black for row 2, grey for row 3.
      image->color = C(wasBlack ? Rows::GreyRow : Rows::BlackRow);
      RowPlace(*next, r + 1, false);
      // The template's stripe counts as number 1, so the copy made at r = 0 ends in 2.
      next->SetName(std::string(configs::Prefabs::ScrollTables::RowColourName) +
                    std::to_string(r + 2));
      _previousRowImage = image;
    }
  }
}

void DynamicTable::Widen(engine::Label& title, const std::string& text) {
  const std::string& longer = Characters(text) > Characters(title.Text()) ? text : title.Text();
  // A rough estimate that takes each character as wide as the font size: 8 characters at size 30
  // give 240. A title 200 wide is widened to that, while one of 300 is left alone, since the width
  // only grows here.
  const float measured = Characters(longer) * static_cast<float>(title.fontSize);
  engine::RectTransform rt = engine::RectTransform::Of(title.GetObject());
  if (rt.Size().x < measured) {
    rt.SetWidth(measured);
    _columnSize = measured;
  }
}

// Gives the cells the width of child 0, the title, so it has to run after Widen.
void DynamicTable::MatchChildrenWidths(engine::Object& column) {
  if (column.ChildCount() == 0) return;
  const float width = engine::RectTransform::Of(*column.GetChild(0)).Size().x;
  for (int i = 1; i < column.ChildCount(); ++i)
    engine::RectTransform::Of(*column.GetChild(i)).SetWidth(width);
}

}  // namespace core

ENGINE_REGISTER_BEHAVIOUR(core::DynamicTable, "core.DynamicTable")
