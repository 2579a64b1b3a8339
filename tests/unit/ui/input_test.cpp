/*
 * Drives clicks, drags, typing and the back key through the fixture's driver and checks which
 * behaviours hear of them, how often and in what order. Each test builds its objects under the
 * fixture's canvas and reads the outcome from counters, logs or the objects themselves. The
 * counters and logs are locals that handlers reach by pointer or reference, so they have to
 * outlive the input sent to those handlers.
 */
#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine/ui/back_key.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

struct Counter {
  int clicks = 0;
  // The listener captures this, so a Counter must stay at its address for as long as the button
  // can be clicked.
  void Attach(Button* b) {
    b->onClick.Add([this] { ++clicks; });
  }
};

TEST_F(UiTest, ClickReachesTopmostReceiverOnly) {
  // Covered: a later sibling; a pop-up layer drawn at 999 although it comes first in the tree;
  // a layer without a click receiver only draws and so does not cover.
  Object* popup = CreateLayer("Popup", canvas, 999);
  Button* onPopup = CreateButton("Ok", popup, "Ok", {300, 300});
  Button* under = CreateButton("Under", canvas, "Under", {300, 300});
  Button* over = CreateButton("Over", canvas, "Over", {300, 300});
  Object* drawOnly = CreateLayer("Toast", canvas, 1000);
  // Covering depends on the click receiver and not on the drawing order: with it off, a hit passes
  // the layer at 1000 and reaches the pop-up at 999.
  drawOnly->GetBehaviour<ClickReceiver>()->SetEnabled(false);
  CreateImage("ToastBox", drawOnly, "", {300, 300});
  Counter a, b, c;
  a.Attach(onPopup);
  b.Attach(under);
  c.Attach(over);

  // The path only picks the point to click. Whatever lies on top there gets the click, here the
  // pop-up's button.
  ui.Click("Canvas/Under");
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks + c.clicks, 0);

  popup->SetActive(false);
  ui.Click("Canvas/Under");
  EXPECT_EQ(c.clicks, 1);
  EXPECT_EQ(b.clicks, 0);

  // A canvas group that does not block clicks lets them through to what lies beneath.
  over->GetObject().AddBehaviour<CanvasGroup>()->blocksClicks = false;
  ui.Click("Canvas/Under");
  EXPECT_EQ(b.clicks, 1);
}

// Each case makes the button unusable in another way, then tries both a click on the screen and a
// direct Click(); neither may reach the listener.
TEST_F(UiTest, UnusableButtonIgnoresClicks) {
  struct Case {
    const char* name;
    void (*disable)(Button&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"disabled", [](Button& b) { b.SetEnabled(false); }},
      {"inactive object", [](Button& b) { b.GetObject().SetActive(false); }},
      {"group not interactable",
       [](Button& b) {
         // The flag sits on the parent, so the button has to respect its group's state as well as
         // its own.
         b.GetObject().Parent()->AddBehaviour<CanvasGroup>()->interactable = false;
       }},
  };
  for (const Case& c : cases) {
    Object* holder = CreateUiObject("Holder", canvas, {1080, 1920});
    Button* b = CreateButton("Target", holder, "Go");
    Counter n;
    n.Attach(b);
    // Measured before the button is disabled, so the spot is known even for the case that makes
    // the object inactive.
    Vec2 centre = ui.CentreOf(b->GetObject());
    c.disable(*b);
    ui.ClickAt(centre);
    b->Click();
    EXPECT_EQ(n.clicks, 0) << c.name;
    // Removed at once, so that this button is gone before the next case puts one in the same
    // place.
    DestroyImmediate(holder);
  }
  Button* ok = CreateButton("Fine", canvas, "Go");
  Counter n;
  n.Attach(ok);
  ok->onClick.Add([&] { n.clicks += 10; });
  ui.Click("Fine");
  ok->Click();
  // The driver's click and the direct one each run both listeners: 2 * (1 + 10) = 22.
  EXPECT_EQ(n.clicks, 22);  // listeners run in order, once per click
}

class DragRecorder : public UiBehaviour,
                     public BeginDragHandler,
                     public PointerDragHandler,
                     public EndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  uint32_t Roles() const override { return 0; }
  void OnBeginDrag(PointerEvent&) override {
    log->push_back("begin");
    // Like a dragged card: let hits through to the slots beneath.
    GetObject().GetOrAddBehaviour<CanvasGroup>()->blocksClicks = false;
  }
  void OnDrag(PointerEvent& e) override {
    GetRectTransform().SetWorldPosition({e.position.x, e.position.y, 0});  // follows the pointer
    // Repeated moves are folded into one entry, so the expected log does not depend on the number
    // of steps in a drag. OnBeginDrag has already pushed an entry, which is what makes back()
    // valid.
    if (log->back() != "drag") log->push_back("drag");
  }
  void OnEndDrag(PointerEvent&) override { log->push_back("end"); }
};

class DropRecorder : public UiBehaviour, public DropHandler {
 public:
  std::vector<std::string>* log = nullptr;
  uint32_t Roles() const override { return 0; }
  void OnDrop(PointerEvent& e) override { log->push_back("drop:" + e.dragged->Name()); }
};

TEST_F(UiTest, DropTargetHearsTheDropBeforeTheDragEnds) {
  std::vector<std::string> log;
  Image* slot = CreateImage("Slot", canvas, "", {200, 200});
  slot->GetRectTransform().SetAnchoredPosition({0, 500});
  slot->GetObject().AddBehaviour<DropRecorder>()->log = &log;
  // The card is the later sibling and ends up over the slot, so the drop finds the slot only
  // because OnBeginDrag stops the card from blocking hits.
  Image* card = CreateImage("Card", canvas, "", {150, 150});
  card->GetObject().AddBehaviour<DragRecorder>()->log = &log;
  ui.Drag("Card", "Slot");
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag", "drop:Card", "end"}))
      << UiDriver::Dump();
  EXPECT_EQ(ui.CentreOf(card->GetObject()), ui.CentreOf(slot->GetObject()));
}

TEST_F(UiTest, BackKeyIsDownForOneFrame) {
  struct Watch : Behaviour {
    std::vector<bool>* seen = nullptr;
    void Update() override { seen->push_back(Ui::BackDown()); }
  };
  std::vector<bool> seen;
  canvas->AddBehaviour<Watch>()->seen = &seen;
  ui.Frames(1);
  ui.PressBack();
  ui.Frames(1);
  // PressBack runs a frame of its own, so three are seen: one before, the one with the key down
  // and one after.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

// A behaviour that only waits for the back key is called in the frames the key goes down in,
// and in no other.
TEST_F(UiTest, AnUpdatePausedUntilTheBackKeyRunsInItsFramesOnly) {
  struct Waiter : Behaviour {
    std::vector<int64_t>* seen = nullptr;
    int calls = 0;
    void Update() override {
      ++calls;
      if (Ui::BackDown()) seen->push_back(Time::Frame());
      PauseUntilBackKey(*this);
    }
  };
  std::vector<int64_t> seen;
  auto* waiter = canvas->AddBehaviour<Waiter>();
  waiter->seen = &seen;
  ui.Frames(3);
  EXPECT_TRUE(waiter->UpdatePaused());
  ui.PressBack();
  // Time::Frame() still gives the frame that PressBack ran, which is the number the waiter has
  // recorded.
  const int64_t first = Time::Frame();
  ui.Frames(2);
  ui.PressBack();
  EXPECT_EQ(seen, (std::vector<int64_t>{first, Time::Frame()}));
  EXPECT_EQ(waiter->calls, 3);  // its first frame, then the two frames of the key
  EXPECT_TRUE(waiter->UpdatePaused());
}

TEST_F(UiTest, InputFieldFiltersMasksAndReports) {
  Object* o = CreateUiObject("Pin", canvas, {400, 80});
  o->AddBehaviour<Image>();
  auto* field = o->AddBehaviour<InputField>();
  Label* text = CreateLabel("Text", o, "");
  field->textLabel = text;
  field->contentType = InputField::ContentType::Pin;
  field->characterLimit = 4;
  std::vector<std::string> changed, ended;
  field->onValueChanged.Add([&](const std::string& t) { changed.push_back(t); });
  field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
  // Returning '\0' drops the character; this validator refuses the digit 0.
  field->onValidateInput = [](const std::string&, int, char c) { return c == '0' ? '\0' : c; };

  // The type refuses the letter, the validator refuses 0, and the limit of 4 cuts off 567. Refused
  // characters do not use up the limit.
  ui.Type("Pin", "1a0234567");
  EXPECT_EQ(field->Text(), "1234");
  EXPECT_EQ(ui.Read("Pin"), "****");
  EXPECT_EQ(ended, (std::vector<std::string>{"1234"}));
  EXPECT_FALSE(field->IsFocused());
  field->SetText("99");  // set by code: told too
  EXPECT_EQ(changed.back(), "99");
}

TEST_F(UiTest, InputFieldKeepsOnlyWholeCharactersItsTypeAllows) {
  using T = InputField::ContentType;
  // A limit of 0 means no limit, and otherwise characters are counted, not bytes. The whole number
  // type keeps a minus only at the front, and the decimal type keeps only the first point.
  const struct {
    T type;
    int limit;
    const char* typed;
    const char* text;
  } cases[] = {
      {T::Standard, 3, "a\xC3\xB1\xC3\xB1x",
       "a\xC3\xB1\xC3\xB1"},  // "añña": three characters, five bytes
      {T::Name, 0, "Jos\xC3\xA9 O'Neil-2", "Jos\xC3\xA9 O'Neil-"},
      {T::Alphanumeric, 0, "a-b \xC3\xB1 1", "ab1"},
      {T::IntegerNumber, 0, "-12-3.4", "-1234"},
      {T::DecimalNumber, 0, "1.2.3", "1.23"},
      {T::Email, 0, "Ana \xC3\xB1@x.es", "Ana@x.es"},
      {T::Password, 2, "\xC3\xB1\xC3\xB1\xC3\xB1", "\xC3\xB1\xC3\xB1"},
  };
  for (const auto& c : cases) {
    Object* o = CreateUiObject("Field", canvas, {400, 80});
    o->AddBehaviour<Image>();
    auto* field = o->AddBehaviour<InputField>();
    field->contentType = c.type;
    field->characterLimit = c.limit;
    ui.Type("Field", c.typed);
    EXPECT_EQ(field->Text(), c.text) << c.typed;
    DestroyImmediate(o);
  }
}

}  // namespace

namespace {

// The listener destroys the button during its own click, while the Toggle on the same object is
// also due to handle it.
TEST_F(UiTest, HandlersMayDestroyWhatTheyRunOn) {
  Button* b = CreateButton("Close", canvas, "x");
  b->GetObject().AddBehaviour<Toggle>();  // a second click handler on the same object
  b->onClick.Add([b] { DestroyImmediate(&b->GetObject()); });
  // Taken while the button exists; the raycast at the end uses the point again.
  Vec2 at = ui.CentreOf(b->GetObject());
  ui.Click("Close");
  EXPECT_EQ(ui.Find("Close"), nullptr);
  // A hit test on a draw list older than the tree skips what has gone.
  Button* again = CreateButton("Again", canvas, "y");
  ui.CentreOf(again->GetObject());
  DestroyImmediate(&again->GetObject());
  EXPECT_EQ(Ui::Raycast(at), nullptr);
}

}  // namespace
