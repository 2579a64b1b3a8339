/*
 * Assembles common UI objects by adding behaviours to a freshly created object. The builders other
 * than CreateCanvas go through CreateUiObject, which gives the object its rectangle before
 * behaviours are added. CreateButton also calls CreateLabel for its caption, so a change there
 * reaches buttons too.
 */
#include "engine/ui/factory.h"

namespace engine {

Object* CreateCanvas(std::string name, bool persistent) {
  Object* o = Object::Create(std::move(name));
  if (persistent) o->KeepAcrossScenes();
  o->AddBehaviour<Canvas>();
  o->AddBehaviour<ClickReceiver>();
  return o;
}

Object* CreateUiObject(std::string name, Object* parent, Vec2 size) {
  Object* o = Object::Create(std::move(name), parent);
  RectTransform rt = RectTransform::Of(*o);
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta(size);
  return o;
}

Label* CreateLabel(std::string name, Object* parent, std::string text, int fontSize, Vec2 size) {
  Object* o = CreateUiObject(std::move(name), parent, size);
  Label* l = o->AddBehaviour<Label>();
  l->text = std::move(text);
  l->fontSize = fontSize;
  return l;
}

Image* CreateImage(std::string name, Object* parent, std::string sprite, Vec2 size) {
  Object* o = CreateUiObject(std::move(name), parent, size);
  Image* i = o->AddBehaviour<Image>();
  i->sprite = std::move(sprite);
  return i;
}

Button* CreateButton(std::string name, Object* parent, std::string text, Vec2 size) {
  Object* o = CreateUiObject(name, parent, size);
  Image* bg = o->AddBehaviour<Image>();
  bg->sprite = "sprites/Ui#Button";
  Button* b = o->AddBehaviour<Button>();
  Label* l = CreateLabel("Text", o, std::move(text), 40);
  // Replaces the default 400 x 60 size with anchors at the parent's corners, so the caption
  // follows later changes of the button's size.
  l->GetRectTransform().Stretch();
  l->alignment = Alignment::MiddleCenter;
  l->color = {1, 1, 1, 1};
  l->bold = true;
  return b;
}

Object* CreateLayer(std::string name, Object* parent, int sortingOrder) {
  Object* o = CreateUiObject(std::move(name), parent);
  // The default 100 x 100 size from CreateUiObject is dropped here in favour of the parent's full
  // size.
  RectTransform::Of(*o).Stretch();
  Canvas* c = o->AddBehaviour<Canvas>();
  c->overrideSorting = true;
  c->sortingOrder = sortingOrder;
  o->AddBehaviour<ClickReceiver>();
  return o;
}

}  // namespace engine
