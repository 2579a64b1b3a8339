/*
 * Fills the demo list with generated rows and runs its pop-up and toast. Start hands the list its
 * row binder and connects the footer button to OpenPopup, which builds the pop-up, wires its
 * closing buttons and then shows a toast. Children or behaviours absent from a template are
 * skipped, so the rest still works.
 */
#include "engine/ui/demo.h"

#include "engine/resource/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {

// Sprite names here and display names below share the index i % 5, so both arrays must keep the
// same order and length.
const char* const kPositions[] = {"PointGuard", "ShootingGuard", "SmallForward", "PowerForward",
                                  "Center"};
const char* const kPositionNames[] = {"Point guard", "Shooting guard", "Small forward",
                                      "Power forward", "Center"};

void SetText(Object& row, std::string_view child, std::string text) {
  if (Object* o = row.Find(child))
    if (auto* l = o->GetBehaviour<Label>()) l->text = std::move(text);
}

// Rows are recycled, so every part is written anew from the index and nothing of the previous row
// remains.
void BindRow(Object& row, int i) {
  // Spreads ratings over 40 to 99: index 0 gives 40, 1 gives 77, and 3 gives 40 + 111 % 60 = 91,
  // which earns the MVP tag.
  const int rating = 40 + (i * 37) % 60;
  // Escaped before the colour tag is appended; escaping afterwards would neutralise the tag as
  // well.
  std::string name = EscapeRichText("Player " + std::to_string(i + 1));
  if (rating >= 90) name += " <color=#E8702A>MVP</color>";
  SetText(row, "Name", std::move(name));
  SetText(row, "Position", kPositionNames[i % 5]);
  SetText(row, "Rating", std::to_string(rating));
  if (Object* avatar = row.Find("Avatar"))
    if (auto* img = avatar->GetBehaviour<Image>())
      img->sprite = std::string("sprites/Demo#") + kPositions[i % 5];
  if (Object* bar = row.Find("BarBack/Bar"))
    if (auto* img = bar->GetBehaviour<Image>()) img->fillAmount = rating / 100.f;
}

}  // namespace

void UiDemo::Start() {
  if (Object* list = GetObject().Find("List"))
    if (auto* adapter = list->GetBehaviour<ListAdapter>()) {
      adapter->bind = BindRow;
      adapter->ResetItems(kRows);
    }
  if (Object* o = GetObject().Find("Footer/ButtonPopup"))
    if (auto* b = o->GetBehaviour<Button>()) b->onClick.Add([this] { OpenPopup(); });
}

Object* UiDemo::OpenPopup() {
  Object* popup = Templates::Instantiate("demo/popup", &GetObject());
  if (!popup) return nullptr;
  Handle<Object> handle(popup);
  SetText(*popup, "Window/Title", "Pop-up");
  SetText(*popup, "Window/Text",
          "Drawn at sorting order 999, above the list.\nSigned in as <color=#E8702A>" +
              EscapeRichText("<b>Coach</b> & Co") + "</color>");
  auto close = [handle] { Destroy(handle.Get()); };
  for (const char* path : {"Backdrop", "Window/ButtonClose"})
    if (Object* o = popup->Find(path))
      if (auto* b = o->GetBehaviour<Button>()) b->onClick.Add(close);
  if (Object* window = popup->Find("Window")) {
    // ScaleTo is given only the end scale, so the starting half size is set first.
    window->transform.localScale = {0.5f, 0.5f, 1};
    Tweens::ScaleTo(*window, {1, 1, 1}, TweenSpec::Over(0.75).WithEase(Ease::EaseOutElastic));
  }
  ShowToast("Pop-up opened");
  return popup;
}

void UiDemo::ShowToast(const std::string& text) {
  Object* toast = Templates::Instantiate("demo/toast", &GetObject());
  if (!toast) return;
  SetText(*toast, "Message", text);
  Handle<Object> handle(toast);
  // The second tween starts from the first one's completion: 0.5 s in, 2 s held, 0.55 s out, so
  // the toast is destroyed after about 3.05 s of game time.
  Tweens::AlphaTo(*toast, 1, TweenSpec::Over(0.5).WithEase(Ease::EaseInOutQuad).Then([handle] {
    if (!handle) return;
    Tweens::AlphaTo(*handle.Get(), 0,
                    TweenSpec::Over(0.55).WithDelay(2).WithEase(Ease::EaseInOutQuad).Then([handle] {
                      Destroy(handle.Get());
                    }));
  }));
}

}  // namespace engine
