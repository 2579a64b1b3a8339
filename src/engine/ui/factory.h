#pragma once

#include <string>

#include "engine/ui/components.h"
#include "engine/ui/widgets.h"

// Building UI in code. Templates (resource files) build the same objects from data.
namespace engine {

// A root canvas of the default pixel size that takes clicks; a persistent one survives scene loads.
Object* CreateCanvas(std::string name = "Canvas", bool persistent = false);
// A UI object under `parent`, `size` big, centred on the parent unless placed otherwise.
Object* CreateUiObject(std::string name, Object* parent, Vec2 size = {100, 100});
Label* CreateLabel(std::string name, Object* parent, std::string text, int fontSize = 36,
                   Vec2 size = {400, 60});
Image* CreateImage(std::string name, Object* parent, std::string sprite, Vec2 size = {100, 100});
// A button: a rounded background image, a Button, and a child label "Text".
Button* CreateButton(std::string name, Object* parent, std::string text, Vec2 size = {400, 120});
// A nested canvas drawn (and clicked) at `sortingOrder`, stretched over its parent.
Object* CreateLayer(std::string name, Object* parent, int sortingOrder);

}  // namespace engine
