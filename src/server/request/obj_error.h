#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app_core/obj_base.h"
#include "engine/json/json.h"

namespace repositories::ServerConexion::request {

// One failed call to the game server.
struct ObjError : core::ObjBase {
  // The server's error code from the answer's "error" object, the HTTP status, 0 when neither
  // is known, or configs::RequestConfig::TimeOutErrorCode for a request that timed out.
  std::int32_t Code = 0;
  // The server's or the transport's message; empty when there is none.
  std::string Message;
  // The path from "/v1" on for asynchronous requests, the full URL for blocking ones.
  std::string Url;

  ObjError() = default;
  ObjError(std::int32_t code, std::string message, std::string url)
      : Code(code), Message(std::move(message)), Url(std::move(url)) {}
  OBJ_FIELDS(core::ObjBase, Code, Message, Url)

  // The error of an answer body: "code" and "message" of its "error" object; Code 0 and
  // "Possible Time Out" when the body is not JSON or holds no "error" object. Url stays empty.
  static ObjError FromAnswer(std::string_view body);
  // The same from an answer already read (no value reads as "Possible Time Out").
  static ObjError FromAnswer(const engine::json::Node& answer);

  bool IsTimeOut() const;
};

}  // namespace repositories::ServerConexion::request
