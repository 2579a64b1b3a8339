#pragma once

#include <array>
#include <string_view>

#include "app_core/scene_agent_base.h"
#include "engine/behaviour/fields.h"
#include "engine/scene/handle.h"
#include "engine/ui/components.h"
#include "ui_kit/view_base.h"

// The home screen's side menu: sections of links to every area of the game, laid over the
// current screen (and hidden and shown with it) while it is open.
namespace core {

class ViewObjectsSideMenuPrefab : public ObjViewBase {
 public:
  engine::Handle<engine::Object> SideMenuContent;
  ENGINE_FIELDS(SideMenuContent)
};

class ViewObjectsSideMenuTitlePrefab : public ObjViewBase {
 public:
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Text)
};

class ViewObjectsSideMenuBodyPrefab : public ObjViewBase {
 public:
  engine::Handle<engine::Image> Background;
  engine::Handle<engine::Image> Image;
  engine::Handle<engine::Label> Text;
  ENGINE_FIELDS(Background, Image, Text)
};

class ShowSideMenu : public SceneAgentBase {
 public:
  // One entry of the menu: a section title or an item with a picture and a background.
  struct Entry {
    bool Title = false;
    std::string_view Key;
    std::string_view Sheet;   // items only
    std::string_view Sprite;  // items only
    bool Dark = false;        // items only
    std::string_view Target;  // after "redirects."; empty for none
  };
  static const std::array<Entry, 22>& Entries();

  void ToggleMenu();
  void Open();
  void Close();
  bool IsOpen() const { return static_cast<bool>(_menuPrefab); }

 private:
  void AddEntry(const Entry& entry);
  engine::Handle<engine::Object> _showSideMenu;
  engine::Handle<engine::Object> _menuPrefab;
};

}  // namespace core
