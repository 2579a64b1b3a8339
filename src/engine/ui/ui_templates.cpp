/*
 * Turns the UI data in object templates into field values and rectangle settings.
 * InstallUiTemplateReaders registers two readers: ReadUiField for single fields, which picks the
 * conversion by the field's C++ type, and ReadRect for an object's "rect" entry. Both report bad
 * names through the context's Error and carry on, so one mistake does not stop the rest of the
 * template.
 */
#include "engine/ui/ui_templates.h"

#include <string>
#include <string_view>

#include "engine/resource/template.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Succeeds only for an array of exactly n numbers. The count is checked before anything is
// written, but a non-number part way through leaves the earlier elements of out changed, so
// callers read into a local array first.
bool ReadFloats(const json::Node& v, float* out, int n) {
  if (!v || !v->IsArray() || static_cast<int>(v->Count()) != n) return false;
  for (int i = 0; i < n; ++i) {
    json::Node e = v->At(static_cast<size_t>(i));
    if (!e || !e->IsNumber()) return false;
    out[i] = static_cast<float>(e->AsReal());
  }
  return true;
}

// False means the field is not an E or the value is not text, and the caller goes on to the next
// type. An unknown name for a matching type is reported and still returns true: the field has been
// dealt with, and trying other types would be pointless.
template <class E>
bool ReadEnum(const FieldRef& f, const json::Node& v, TemplateFieldContext& ctx,
              std::initializer_list<std::pair<std::string_view, E>> names) {
  E* e = f.As<E>();
  if (!e || !v || !v->IsText()) return false;
  for (auto& [name, value] : names) {
    if (name == v->AsText()) {
      *e = value;
      return true;
    }
  }
  ctx.Error("unknown value \"" + v->AsText() + "\" for " + ctx.element);
  return true;
}

bool ReadUiField(const FieldRef& f, const json::Node& v, TemplateFieldContext& ctx) {
  if (!v) return false;
  if (auto* c = f.As<Color>()) {
    if (v->IsText()) {
      if (auto parsed = ParseHexColor(v->AsText()))
        *c = *parsed;
      else
        ctx.Error("colour \"" + v->AsText() + "\" of " + ctx.element +
                  " is not #RRGGBB or #RRGGBBAA");
      return true;
    }
    // Alpha starts at 1 for the three-number form: [1, 0.5, 0] fails the four-number read on its
    // count, before any write, and then fills the first three, giving an opaque colour.
    float rgba[4] = {1, 1, 1, 1};
    if (ReadFloats(v, rgba, 4) || ReadFloats(v, rgba, 3)) {
      *c = {rgba[0], rgba[1], rgba[2], rgba[3]};
      return true;
    }
    return false;
  }
  if (auto* p = f.As<Padding>()) {
    // The field is assigned only once four numbers have been read, so a bad array leaves the old
    // padding in place.
    float ltrb[4];
    if (!ReadFloats(v, ltrb, 4)) return false;
    *p = {ltrb[0], ltrb[1], ltrb[2], ltrb[3]};
    return true;
  }
  using A = Alignment;
  if (ReadEnum<A>(f, v, ctx,
                  {{"UpperLeft", A::UpperLeft},
                   {"UpperCenter", A::UpperCenter},
                   {"UpperRight", A::UpperRight},
                   {"MiddleLeft", A::MiddleLeft},
                   {"MiddleCenter", A::MiddleCenter},
                   {"MiddleRight", A::MiddleRight},
                   {"LowerLeft", A::LowerLeft},
                   {"LowerCenter", A::LowerCenter},
                   {"LowerRight", A::LowerRight}}))
    return true;
  if (ReadEnum<Image::Fill>(f, v, ctx,
                            {{"None", Image::Fill::None}, {"Horizontal", Image::Fill::Horizontal}}))
    return true;
  using F = ContentSizeFitter::Fit;
  if (ReadEnum<F>(f, v, ctx,
                  {{"Unconstrained", F::Unconstrained},
                   {"MinSize", F::MinSize},
                   {"PreferredSize", F::PreferredSize}}))
    return true;
  using C = InputField::ContentType;
  if (ReadEnum<C>(f, v, ctx,
                  {{"Standard", C::Standard},
                   {"Alphanumeric", C::Alphanumeric},
                   {"IntegerNumber", C::IntegerNumber},
                   {"DecimalNumber", C::DecimalNumber},
                   {"Email", C::Email},
                   {"Name", C::Name},
                   {"Password", C::Password},
                   {"Pin", C::Pin}}))
    return true;
  return false;
}

// "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "position": [x, y],
//          "size": [w, h], "offsetMin": [x, y], "offsetMax": [x, y], "stretch": true}
void ReadRect(Object& o, const json::Value& entry, TemplateFieldContext& ctx) {
  json::Node r = entry.Get("rect");
  if (!r) return;
  if (!r->IsObject()) {
    ctx.Error("rect of " + ctx.element + " is not an object");
    return;
  }
  RectTransform rt = RectTransform::Of(o);
  auto vec = [&](const char* key, auto set) {
    json::Node v = r->Get(key);
    if (!v) return;
    float xy[2];
    if (!ReadFloats(v, xy, 2)) {
      ctx.Error(std::string(key) + " of the rect of " + ctx.element + " is not [x, y]");
      return;
    }
    set(Vec2{xy[0], xy[1]});
  };
  // Stretch goes first so that the explicit values below can still override it; "stretch": false
  // does nothing.
  if (json::Node s = r->Get("stretch"); s && s->IsBool() && s->AsBool()) rt.Stretch();
  // These run in this fixed order, whatever the order of keys in the template: anchors and pivot
  // before size and position, and the offsets last.
  vec("anchorMin", [&](Vec2 v) { rt.SetAnchorMin(v); });
  vec("anchorMax", [&](Vec2 v) { rt.SetAnchorMax(v); });
  vec("pivot", [&](Vec2 v) { rt.SetPivot(v); });
  vec("size", [&](Vec2 v) { rt.SetSizeDelta(v); });
  vec("position", [&](Vec2 v) { rt.SetAnchoredPosition(v); });
  vec("offsetMin", [&](Vec2 v) { rt.SetOffsetMin(v); });
  vec("offsetMax", [&](Vec2 v) { rt.SetOffsetMax(v); });
  // Looks for keys that no call above reads, so that a misspelling such as "anchormin" is reported
  // rather than silently ignored.
  for (const json::Member& m : r->Members()) {
    static constexpr std::string_view kKeys[] = {"stretch", "anchorMin", "anchorMax", "pivot",
                                                 "size",    "position",  "offsetMin", "offsetMax"};
    bool known = false;
    for (auto k : kKeys) known = known || m.key == k;
    if (!known) ctx.Error("no rect value \"" + m.key + "\" on " + ctx.element);
  }
}

}  // namespace

void InstallUiTemplateReaders() {
  // Registering twice would add the same readers again, so later calls return at once.
  static bool installed = false;
  if (installed) return;
  installed = true;
  Templates::AddFieldReader(ReadUiField);
  Templates::AddObjectReader(ReadRect);
}

}  // namespace engine
