/*
 * Keeps one lazily created HTTP client for the process and ties it to the engine's frame loop and
 * reset. The state outlives each client, so the reset hook is added once, while every new client
 * gets its own phase handler.
 */
#include "engine/net/default_client.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/time/frame_loop.h"

namespace engine::net {
namespace {

struct DefaultState {
  std::unique_ptr<HttpClient> client;
  bool reset_hooked = false;
};

DefaultState& State() {
  static DefaultState state;
  return state;
}

}  // namespace

HttpClient& Http() {
  DefaultState& s = State();
  if (!s.reset_hooked) {
    // ResetEngine has already dropped the phase handler; the next Http() adds it again.
    AddResetHook([] { State().client.reset(); });
    s.reset_hooked = true;
  }
  if (!s.client) {
    s.client = std::make_unique<HttpClient>();
    s.client->SetMaxAnswerBytes(MaxAnswerBytesSetting());
    FrameLoop::AddPhaseHandler(Phase::Network, [] {
      // Looks the client up on each run instead of capturing it, so a dropped client is never
      // polled.
      if (auto& client = State().client) client->Poll();
    });
  }
  return *s.client;
}

std::size_t MaxAnswerBytesSetting() {
  const std::optional<std::string> value =
      platform::Settings::Current().Find(platform::setting::kNetMaxAnswerBytes);
  if (!value) return kDefaultMaxAnswerBytes;
  std::size_t bytes = 0;
  const char* end = value->data() + value->size();
  auto [at, ec] = std::from_chars(value->data(), end, bytes);
  // The whole text must be digits giving a value above 0: "12kb" stops before the end, "0" fails
  // the last test, and an overflowing number sets ec.
  if (ec == std::errc() && at == end && bytes > 0) return bytes;
  LogWarning("setting net.max_answer_bytes: \"" + *value + "\" is not a number of bytes; keeping " +
             std::to_string(kDefaultMaxAnswerBytes));
  return kDefaultMaxAnswerBytes;
}

}  // namespace engine::net
