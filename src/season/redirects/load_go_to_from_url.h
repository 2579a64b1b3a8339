#pragma once

#include <string>
#include <string_view>

#include "app_core/scene_agent_base.h"

// In-app links of notifications and tasks, turned once (when the row is built) into the
// navigation behaviour of the row's object. "kind/id" links take exactly two parts and a
// positive decimal id; a malformed link, an unknown kind and the empty link navigate nowhere.
// One word names a screen, through GoCustom unless the word has its own button.
namespace redirectsUrl {

class LoadGoToFromUrl : public core::SceneAgentBase {
 public:
  void AddGoTo(std::string_view url);
  void GoToId(std::string_view kind, std::string_view id);
  void GoToView(std::string_view word);
};

}  // namespace redirectsUrl
