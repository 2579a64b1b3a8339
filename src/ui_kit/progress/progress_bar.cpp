/*
 * Shows values as horizontal fills and as rows of stars. ProgressBar turns a value and its maximum
 * into a whole percentage and writes it to child elements found by name. ProgressBarV2 clones such
 * a bar from a template when first loaded and forwards later calls to it. ProgressStars2 splits a
 * rating into whole stars and a rest, and rebuilds its row each time it loads. The templates are
 * looked up among the registered ones first, then loaded by path.
 */
#include "ui_kit/progress/progress_bar.h"

#include <cmath>
#include <string>

#include "app_core/app.h"
#include "app_core/utilities/color_helper.h"
#include "app_core/utilities/json_helper.h"
#include "app_core/utilities/var_helper.h"
#include "engine/behaviour/registry.h"
#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Views {

namespace {

// Accepts null so that the result of a child search can be passed straight in.
engine::Image* ImageOf(engine::Object* o) {
  return o != nullptr ? o->GetBehaviour<engine::Image>() : nullptr;
}

}  // namespace

std::int64_t ProgressBar::Percentage(std::int64_t value, std::int64_t maximum) {
  // Nothing to measure against: an empty bar, never a division by zero.
  if (value <= 0 || maximum <= 0) return 0;
  // Rounds up, so a small positive value still shows: 1 of 300 gives 1, and 2 of 3 gives 67. There
  // is no upper limit: 150 of 100 gives 150. The multiplication is done in 64-bit integers, so
  // value must stay below about 9.2e16.
  return static_cast<std::int64_t>(
      std::ceil(static_cast<double>(value * 100) / static_cast<double>(maximum)));
}

engine::Object& ProgressBar::Bar() const {
  // Without a linked bar the behaviour's own object serves as the bar, and the named children are
  // searched under it.
  return ProgressBarObj ? *ProgressBarObj.Get() : GetObject();
}

engine::Image* ProgressBar::FilledImage() const {
  // Searched anew on each call, so a bar exchanged through SetSceneNode is picked up at once. Null
  // when the child or its image is missing.
  return ImageOf(Bar().FindDeepChild("Filled"));
}
engine::Image* ProgressBar::BackgroundImage() const {
  return ImageOf(Bar().FindDeepChild("Background"));
}
engine::Label* ProgressBar::PercentLabel() const {
  engine::Object* o = Bar().FindDeepChild("PercentText");
  return o != nullptr ? o->GetBehaviour<engine::Label>() : nullptr;
}

void ProgressBar::Load(std::int64_t value, std::int64_t maximum, bool withPercent) {
  // Keeps the maximum as given, not a width in pixels; ProgressBarV2::GetMaxWidth returns it.
  MaxWidth = maximum;
  const std::int64_t percentage = Percentage(value, maximum);
  SetWidth(percentage, FilledImage());
  SetPercentText(std::to_string(percentage), withPercent);
}

void ProgressBar::LoadWithGradient(std::int64_t value,
                                   std::span<const configs::ColorThreshold> colors,
                                   std::int64_t maximum, bool withPercent) {
  Load(value, maximum, withPercent);
  SetBarColor(colors, value);
}

void ProgressBar::LoadOver(std::int64_t value, std::int64_t maximum) {
  engine::Image* over = FilledOver.Get();
  if (over == nullptr) return;
  // The second fill may be inactive in the scene, so it is switched on here. Without a FilledOver
  // link the call has no effect.
  over->GetObject().SetActive(true);
  SetWidth(Percentage(value, maximum), over);
}

void ProgressBar::SetSceneNode(engine::Object* progressBar, configs::Rgba8 color, int background) {
  // Set before the two calls below, because both find their image through Bar(). Null returns the
  // behaviour to its own object.
  ProgressBarObj =
      progressBar != nullptr ? progressBar->GetHandle() : engine::Handle<engine::Object>();
  SetBackground(background);
  SetBarColor(color);
}

void ProgressBar::SetBackground(int index) {
  engine::Image* image = BackgroundImage();
  // An index outside the list keeps the present sprite; with three sprites, 0 to 2 are accepted.
  if (image == nullptr || index < 0 || index >= static_cast<int>(BackgroundImg.size())) return;
  image->SetSprite(BackgroundImg[index]);
}

void ProgressBar::SetFilled(int index) {
  engine::Image* image = FilledImage();
  if (image == nullptr || index < 0 || index >= static_cast<int>(FilledImg.size())) return;
  image->SetSprite(FilledImg[index]);
}

void ProgressBar::SetBarColor(configs::Rgba8 color) {
  if (engine::Image* image = FilledImage())
    image->color = core::utilities::ColorHelper::ToColor(color);
}

void ProgressBar::SetBarColor(std::span<const configs::ColorThreshold> colors, std::int64_t value) {
  // Reduces the thresholds to one colour, then uses the overload above.
  SetBarColor(core::utilities::VarHelper::GetColorFromPercentage(colors, value));
}

void ProgressBar::SetBarOverColor(configs::Rgba8 color) {
  if (engine::Image* over = FilledOver.Get())
    over->color = core::utilities::ColorHelper::ToColor(color);
}

void ProgressBar::SetBarOverColor(std::span<const configs::ColorThreshold> colors,
                                  std::int64_t value) {
  SetBarOverColor(core::utilities::VarHelper::GetColorFromPercentage(colors, value));
}

void ProgressBar::SetText(std::string_view text) {
  if (engine::Label* label = PercentLabel()) label->SetText(std::string(text));
}

void ProgressBar::SetPercentText(std::string_view text, bool withPercent) {
  std::string shown(text);
  if (withPercent) shown += "%";
  SetText(shown);
}

void ProgressBar::SetWidth(std::int64_t percentage, engine::Image* image) {
  if (image == nullptr) return;
  // The fill mode is set each time, because the amount has a horizontal meaning only in this mode.
  // 67 becomes 0.67; a percentage above 100 is passed on as more than 1.
  image->fill = engine::Image::Fill::Horizontal;
  image->fillAmount = percentage <= 0 ? 0.0f : static_cast<float>(percentage) / 100.0f;
}

ProgressBar* ProgressBarV2::Ensure() {
  // One clone serves all later calls. If that bar is destroyed its handle goes empty, and the next
  // load makes another.
  if (ProgressBar* bar = _progressBar.Get()) return bar;
  engine::TemplateRef source = ProgressTemplates::Find(ProgressTemplates::ProgressBar);
  if (!source) return nullptr;
  engine::Object* clone = engine::Templates::Instantiate(source, &GetObject());
  ProgressBar* bar = clone != nullptr ? clone->GetBehaviour<ProgressBar>() : nullptr;
  if (bar == nullptr) {
    engine::LogError("ProgressBarV2: the ProgressBar template has no ProgressBar behaviour");
    return nullptr;
  }
  _progressBar = engine::Handle<ProgressBar>(bar);
  return bar;
}

ProgressBar* ProgressBarV2::Existing() const {
  ProgressBar* bar = _progressBar.Get();
  // Setters do not create the bar themselves; the warning points to a call made before Load or
  // LoadWithGradient.
  if (bar == nullptr) engine::LogWarning("ProgressBarV2: used before its first Load");
  return bar;
}

void ProgressBarV2::Load(std::int64_t value, std::int64_t maximum) {
  if (ProgressBar* bar = Ensure()) bar->Load(value, maximum, true);
}

void ProgressBarV2::LoadWithGradient(std::int64_t value,
                                     std::span<const configs::ColorThreshold> colors,
                                     std::int64_t maximum, bool withPercent) {
  if (ProgressBar* bar = Ensure()) {
    bar->Load(value, maximum, withPercent);
    bar->SetBarColor(colors, value);
  }
}

void ProgressBarV2::LoadOver(std::int64_t value, std::int64_t maximum) {
  if (ProgressBar* bar = Existing()) bar->LoadOver(value, maximum);
}
void ProgressBarV2::SetText(std::string_view text) {
  if (ProgressBar* bar = Existing()) bar->SetText(text);
}
void ProgressBarV2::SetBackground(int index) {
  if (ProgressBar* bar = Existing()) bar->SetBackground(index);
}
void ProgressBarV2::SetFilled(int index) {
  if (ProgressBar* bar = Existing()) bar->SetFilled(index);
}
void ProgressBarV2::SetBarColor(configs::Rgba8 color) {
  if (ProgressBar* bar = Existing()) bar->SetBarColor(color);
}
void ProgressBarV2::SetBarOverColor(configs::Rgba8 color) {
  if (ProgressBar* bar = Existing()) bar->SetBarOverColor(color);
}
void ProgressBarV2::SetPercentText(int percentage) {
  // Changes the text alone: 45 shows "45%" while the fill keeps its width.
  if (ProgressBar* bar = Existing()) bar->SetText(std::to_string(percentage) + "%");
}
void ProgressBarV2::HidePercent() {
  ProgressBar* bar = Existing();
  if (bar == nullptr) return;
  // Deactivates the label's object. Later loads still set its text but do not switch it on again.
  if (engine::Object* text = bar->Bar().FindDeepChild("PercentText")) text->SetActive(false);
}
std::int64_t ProgressBarV2::GetMaxWidth() const {
  ProgressBar* bar = Existing();
  // A result of 0 can also mean that no bar exists yet.
  return bar != nullptr ? bar->MaxWidth : 0;
}

void ProgressStars::Load(int yellowStars, int redStars, int maximum) {
  auto fill = [maximum](int count) {
    if (count <= 0 || maximum <= 0) return 0.0f;
    // Integer division rounds down, unlike ProgressBar::Percentage: 1 of 3 gives 33 and a fill of
    // 0.33. Zero or negative input has already returned an empty fill, so there is no division by
    // zero.
    return static_cast<float>(count * 100 / maximum) / 100.0f;
  };
  if (engine::Image* yellow = YellowFilled.Get()) {
    yellow->fill = engine::Image::Fill::Horizontal;
    yellow->fillAmount = fill(yellowStars);
  }
  if (engine::Image* red = RedFilled.Get()) {
    red->fill = engine::Image::Fill::Horizontal;
    red->fillAmount = fill(redStars);
  }
}

void StarRow::SetWidth(int width) {
  engine::LayoutElement* element = LayoutElement.Get();
  // A linked element is preferred; otherwise one is taken from the star's own object, or added to
  // it.
  if (element == nullptr) element = GetObject().GetOrAddBehaviour<engine::LayoutElement>();
  element->preferredWidth = static_cast<float>(width);
}

void IncompleteStar::SetSpace(int x) {
  engine::RectTransform rect = engine::RectTransform::Of(GetObject());
  // Reads the position first so that x changes and y stays as the template has it.
  engine::Vec2 p = rect.AnchoredPosition();
  p.x = static_cast<float>(x);
  rect.SetAnchoredPosition(p);
}

void IncompleteStar::SetWidth(int width, float max) {
  engine::Image* image = FilledStar.Get();
  if (image == nullptr) return;
  image->fill = engine::Image::Fill::Horizontal;
  // The share of one star that is filled: 30 of 200 gives 0.15. A width or maximum of zero or less
  // leaves it empty.
  image->fillAmount = width <= 0 || max <= 0 ? 0.0f : static_cast<float>(width) / max;
}

void ProgressStars2::Load(const ObjProgressStars2& settings) {
  // The old row goes before any of the early returns below, so a repeated load never shows two
  // rows and a failed one shows none.
  if (engine::Object* old = _starsBlock.Get()) engine::Destroy(old);
  _starsBlock = {};
  _objProgressStars2 = settings;

  // Counted from the lower bound: a value of 1250 with a minimum of 1000 and 100 per star leaves
  // 250, which is 2 stars and a rest of 50.
  _valueRelatedToStar = settings.ValueToFill - settings.BoundMin;
  if (settings.StarValue > 0) {
    _stars = _valueRelatedToStar / settings.StarValue;
    _rest = _valueRelatedToStar % settings.StarValue;
  } else {
    _stars = 0;  // no scale: shown as the one star of the minimum
    _rest = 0;
  }
  // At least one star is shown. With 50 of 100 points the count is 0, so it becomes 1 and the rest
  // is dropped, or a partial star would follow one that was not earned. A value below the minimum
  // ends here too.
  if (_stars <= 0) {
    _stars = 1;
    _rest = 0;
  } else if (_stars > Max) {
    // Beyond the limit the rest is dropped along with the surplus stars.
    _stars = Max;
    _rest = 0;
  }

  const Views::ObjViewLoaderStars2* view = ObjViewLoaderStars2.Get();
  if (view == nullptr) view = GetObject().GetBehaviour<Views::ObjViewLoaderStars2>();
  if (view == nullptr) {
    engine::LogError("ProgressStars2: no ObjViewLoaderStars2 on " + GetObject().Path());
    return;
  }
  engine::TemplateRef blockSource = ProgressTemplates::Find(
      settings.AlignLeft ? ProgressTemplates::StarBlockLeft : ProgressTemplates::StarBlockRight);
  if (!blockSource) return;
  engine::Object* block = engine::Templates::Instantiate(blockSource, &GetObject());
  if (block == nullptr) return;
  // Stored before the stars are made, so the next load can remove the row even if this one stops
  // early.
  _starsBlock = block->GetHandle();

  for (int i = 0; i < _stars; ++i) {
    engine::Object* star =
        view->StarRow ? engine::Templates::Instantiate(view->StarRow, block) : nullptr;
    if (star == nullptr) break;
    if (auto* row = star->GetBehaviour<Views::StarRow>()) {
      row->SetWidth(settings.StarWidth);
      engine::Image* image = row->Image.Get();
      if (image == nullptr) image = star->GetBehaviour<engine::Image>();
      // Counting from 0, the fifth star is orange and those after it red: a row of 7 has four in
      // the template's sprite, one orange and two red.
      if (image != nullptr && i == 4) image->SetSprite(view->StarOrange);
      if (image != nullptr && i >= 5) image->SetSprite(view->StarRed);
    }
  }

  if (!settings.DisplayIncompleteStar) return;
  engine::RectTransform blockRect = engine::RectTransform::Of(*block);
  engine::Vec2 blockPos = blockRect.AnchoredPosition();
  // No partial star is needed without a rest or with a full row. A right-hand block then moves to
  // x = -10.
  if (_rest == 0 || _stars == Max) {
    if (!settings.AlignLeft) blockRect.SetAnchoredPosition({-10, blockPos.y});
    return;
  }
  if (!settings.AlignLeft) {
    // Moves the block further left to make room for the partial star: a star width of 20 gives -50
    // instead of -10.
    blockRect.SetAnchoredPosition({static_cast<float>(-(2 * settings.StarWidth) - 10), blockPos.y});
  }
  engine::Object* partial =
      view->IncompleteStar ? engine::Templates::Instantiate(view->IncompleteStar, block) : nullptr;
  if (partial == nullptr) return;
  if (auto* star = partial->GetBehaviour<Views::IncompleteStar>()) {
    star->SetSpace(settings.IncompleteStarSpace);
    // As large as the whole stars and laid out in their row, right after the last of them.
    const auto side = static_cast<float>(settings.StarWidth);
    engine::RectTransform::Of(*partial).SetSize({side, side});
    auto* element = partial->GetOrAddBehaviour<engine::LayoutElement>();
    // The row's layout must count the partial star, or it would not be placed after the whole
    // ones.
    element->ignoreLayout = false;
    element->preferredWidth = side;
    element->preferredHeight = side;
    // The rest is measured against one star: 50 of 100 fills half.
    star->SetWidth(_rest, static_cast<float>(settings.StarValue));
    if (engine::Image* image = star->FilledStar.Get()) {
      // The partial star is the one after the whole stars, so four whole ones make it the fifth
      // and orange. This keeps the colours in step with the loop above.
      if (_stars == 4) image->SetSprite(view->StarOrange);
      if (_stars > 4) image->SetSprite(view->StarRed);
    }
  }
}

void ProgressStars2::Load(int playerRating, bool alignLeft) {
  using core::utilities::JsonHelper;
  Scale scale;
  // A scale source, when set, takes precedence over the market configuration. Keys missing there
  // read as 0, and a star value of 0 leads to the single minimum star.
  if (ScaleSource != nullptr) {
    scale = ScaleSource();
  } else {
    const engine::json::Node& config = core::App::MarketConfiguration;
    scale = {JsonHelper::GetInt(config, "minRating", 0), JsonHelper::GetInt(config, "maxRating", 0),
             JsonHelper::GetInt(config, "starValue", 0)};
  }
  ObjProgressStars2 settings;
  settings.BoundMin = scale.MinRating;
  settings.BoundMax = scale.MaxRating;
  settings.StarValue = scale.StarValue;
  // With this width a right-hand block is placed at x = -50 when a partial star is shown.
  settings.StarWidth = 20;
  settings.IncompleteStarSpace = 15;
  settings.DisplayIncompleteStar = true;
  settings.AlignLeft = alignLeft;
  settings.ValueToFill = playerRating;
  Load(settings);
}

engine::TemplateRef ProgressTemplates::Find(std::string_view name) {
  // The registry registers its entries by name; without the system object the file serves.
  if (engine::TemplateRef t = engine::Templates::Find(name)) return t;
  return engine::Templates::Load("prefabs/" + std::string(name));
}

}  // namespace Views

ENGINE_REGISTER_BEHAVIOUR(Views::ProgressBar, "Views.ProgressBar")
ENGINE_REGISTER_BEHAVIOUR(Views::ProgressBarV2, "Views.ProgressBarV2")
ENGINE_REGISTER_BEHAVIOUR(Views::ProgressStars, "Views.ProgressStars")
ENGINE_REGISTER_BEHAVIOUR(Views::ProgressStars2, "Views.ProgressStars2")
ENGINE_REGISTER_BEHAVIOUR(Views::ObjViewLoaderStars2, "Views.ObjViewLoaderStars2")
ENGINE_REGISTER_BEHAVIOUR(Views::StarRow, "Views.StarRow")
ENGINE_REGISTER_BEHAVIOUR(Views::IncompleteStar, "Views.IncompleteStar")
