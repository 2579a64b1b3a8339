#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/request/posts/obj_post_base.h"

// The tutorial's request bodies, with their form keys in the order they are sent.
namespace repositories::ServerConexion::request::posts {

struct ObjPostGetTutorial : ObjPostBase {
  std::string AppVersionField = "appVersion";
  std::string AppVersion;
  HOOPREIGN_POST_FIELDS(ObjPostBase, AppVersionField, AppVersion)
};

struct ObjPostTutorialStep : ObjPostBase {
  std::string StepField = "step";
  std::optional<std::int32_t> Step;
  std::string TypeField = "type";
  std::string Type;
  HOOPREIGN_POST_FIELDS(ObjPostBase, StepField, Step, TypeField, Type)
};

}  // namespace repositories::ServerConexion::request::posts
