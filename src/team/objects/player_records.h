#pragma once

// The player records are the team feature's; screens and buttons that only pass them along
// hold them by pointer.
namespace repositories::players::objects {
class ObjPlayer;
class ObjPlayerCareer;
}  // namespace repositories::players::objects
