#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app_core/configs/config_types.h"
#include "app_core/obj_base.h"
#include "app_core/scene_agent_base.h"
#include "engine/resource/template.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "engine/ui/layout.h"

// Percent bars and star ratings, drawn from object templates.
//
// A bar's object has the deep children "Background" (image), "Filled" (image whose fill amount
// shows the percentage) and optionally "PercentText" (label).
//
//   bar->Load(2, 3, true);   // "67%", filled to 0.67
namespace Views {

class ProgressBar : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ProgressBarObj;  // the bar; this object when unset
  std::vector<std::string> FilledImg;             // sprites for "Filled"
  std::vector<std::string> BackgroundImg;         // sprites for "Background"
  engine::Handle<engine::Image> FilledOver;       // a second fill over the first, hidden until used
  std::int64_t MaxWidth = 100;                    // the maximum of the last Load
  ENGINE_FIELDS(ProgressBarObj, FilledImg, BackgroundImg, FilledOver, MaxWidth)

  // 0 for a value or a maximum of 0 or below, else value * 100 / maximum rounded up; not capped.
  static std::int64_t Percentage(std::int64_t value, std::int64_t maximum);

  void Load(std::int64_t value, std::int64_t maximum, bool withPercent);
  void LoadWithGradient(std::int64_t value, std::span<const configs::ColorThreshold> colors,
                        std::int64_t maximum, bool withPercent);
  void LoadOver(std::int64_t value, std::int64_t maximum);
  void SetSceneNode(engine::Object* progressBar, configs::Rgba8 color, int background);
  void SetBackground(int index);
  void SetFilled(int index);
  void SetBarColor(configs::Rgba8 color);
  void SetBarColor(std::span<const configs::ColorThreshold> colors, std::int64_t value);
  void SetBarOverColor(configs::Rgba8 color);
  void SetBarOverColor(std::span<const configs::ColorThreshold> colors, std::int64_t value);
  void SetText(std::string_view text);
  void SetPercentText(std::string_view text, bool withPercent);
  static void SetWidth(std::int64_t percentage, engine::Image* image);

  engine::Object& Bar() const;
  engine::Image* FilledImage() const;
  engine::Image* BackgroundImage() const;
  engine::Label* PercentLabel() const;
};

// A bar made on demand from the registry's "ProgressBar" template, under this object.
class ProgressBarV2 : public ::core::SceneAgentBase {
 public:
  void Load(std::int64_t value, std::int64_t maximum);
  void LoadWithGradient(std::int64_t value, std::span<const configs::ColorThreshold> colors,
                        std::int64_t maximum, bool withPercent);
  // These need a bar made by a Load first; without one they do nothing (logged).
  void LoadOver(std::int64_t value, std::int64_t maximum);
  void SetText(std::string_view text);
  void SetBackground(int index);
  void SetFilled(int index);
  void SetBarColor(configs::Rgba8 color);
  void SetBarOverColor(configs::Rgba8 color);
  void SetPercentText(int percentage);
  void HidePercent();
  std::int64_t GetMaxWidth() const;
  ProgressBar* Inner() const { return _progressBar.Get(); }

 private:
  ProgressBar* Ensure();
  ProgressBar* Existing() const;
  engine::Handle<ProgressBar> _progressBar;
};

// A two-layer star bar: yellow stars over red ones.
class ProgressStars : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Object> ProgressBarObj;
  engine::Handle<engine::Image> RedFilled;
  engine::Handle<engine::Image> YellowFilled;
  ENGINE_FIELDS(ProgressBarObj, RedFilled, YellowFilled)

  void Load(int yellowStars, int redStars, int maximum);
};

struct ObjProgressStars2 : ::core::ObjBase {
  std::int32_t StarWidth = 25;
  std::int32_t IncompleteStarSpace = 15;
  std::int32_t StarValue = 0;
  std::int32_t ValueToFill = 0;
  std::int32_t BoundMin = 0;
  std::int32_t BoundMax = 100;
  bool AlignLeft = false;
  bool DisplayIncompleteStar = true;
  OBJ_FIELDS(::core::ObjBase, StarWidth, IncompleteStarSpace, StarValue, ValueToFill, BoundMin,
             BoundMax, AlignLeft, DisplayIncompleteStar)
};

// The element holder of a star widget: its star templates and sprites.
class ObjViewLoaderStars2 : public ::core::SceneAgentBase {
 public:
  engine::TemplateRef StarRow;
  engine::TemplateRef IncompleteStar;
  std::string StarRed;
  std::string StarOrange;
  std::string StarYellow;
  std::string StarWhite;
  ENGINE_FIELDS(StarRow, IncompleteStar, StarRed, StarOrange, StarYellow, StarWhite)
};

class StarRow : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::LayoutElement> LayoutElement;
  engine::Handle<engine::Image> Image;
  ENGINE_FIELDS(LayoutElement, Image)
  void SetWidth(int width);
};

class IncompleteStar : public ::core::SceneAgentBase {
 public:
  engine::Handle<engine::Image> FilledStar;
  ENGINE_FIELDS(FilledStar)
  void SetSpace(int x);
  void SetWidth(int width, float max);
};

// Stars for a value: one per StarValue above the minimum, at least one and at most Max, the
// fifth orange and the sixth and seventh red, with a partial star for the remainder.
class ProgressStars2 : public ::core::SceneAgentBase {
 public:
  static constexpr int Max = 7;

  engine::Handle<::Views::ObjViewLoaderStars2> ObjViewLoaderStars2;
  ENGINE_FIELDS(ObjViewLoaderStars2)

  void Load(const ObjProgressStars2& settings);
  // Settings from the market configuration's rating scale.
  void Load(int playerRating, bool alignLeft);

  // The rating scale as the market reads it (minimum, maximum, star value); the market registers
  // it at start-up, since the kit may not include a feature. None: the stored slot as it is.
  struct Scale {
    int MinRating = 0;
    int MaxRating = 0;
    int StarValue = 0;
  };
  static inline Scale (*ScaleSource)() = nullptr;

  int Stars() const { return _stars; }
  int Rest() const { return _rest; }
  engine::Object* StarsBlock() const { return _starsBlock.Get(); }

 private:
  engine::Handle<engine::Object> _starsBlock;
  ObjProgressStars2 _objProgressStars2;
  int _valueRelatedToStar = 0;
  int _stars = 0;
  int _rest = 0;
};

// Registry names of the shared templates the widgets instantiate.
struct ProgressTemplates {
  static constexpr std::string_view ProgressBar = "ProgressBar";
  static constexpr std::string_view StarBlockLeft = "StarBlockLeft";
  static constexpr std::string_view StarBlockRight = "StarBlockRight";
  // The registry entry, else the template file under "prefabs/".
  static engine::TemplateRef Find(std::string_view name);
};

}  // namespace Views
