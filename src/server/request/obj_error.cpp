#include "server/request/obj_error.h"

#include <charconv>

#include "engine/json/json.h"
#include "server/configs/request_config.h"

namespace repositories::ServerConexion::request {

ObjError ObjError::FromAnswer(std::string_view body) {
  engine::json::ParseResult parsed = engine::json::Parse(body);
  return FromAnswer(parsed.Ok() ? parsed.value : engine::json::Node{});
}

ObjError ObjError::FromAnswer(const engine::json::Node& answer) {
  if (!answer || !answer->IsObject()) return ObjError{0, "Possible Time Out", {}};
  engine::json::Node error = answer->Get("error");
  if (!error || !error->IsObject()) return ObjError{0, "Possible Time Out", {}};
  ObjError result;
  if (engine::json::Node code = error->Get("code")) {
    if (code->IsInt32()) {
      result.Code = code->AsInt32();
    } else if (code->IsText()) {
      // Some answers quote their codes; anything but a whole 32-bit number reads as 0.
      const std::string& text = code->AsText();
      std::int32_t value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec == std::errc() && end == text.data() + text.size()) result.Code = value;
    }
  }
  if (engine::json::Node message = error->Get("message"); message && message->IsText()) {
    result.Message = message->AsText();
  }
  return result;
}

bool ObjError::IsTimeOut() const {
  return Code == configs::RequestConfig::TimeOutErrorCode;
}

}  // namespace repositories::ServerConexion::request
