#include "engine/net/default_client.h"

#include <memory>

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
    FrameLoop::AddPhaseHandler(Phase::Network, [] {
      if (auto& client = State().client) client->Poll();
    });
  }
  return *s.client;
}

}  // namespace engine::net
