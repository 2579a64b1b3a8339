#pragma once

#include "engine/net/http_client.h"

namespace engine::net {

// The process's HTTP client. The first call adds its Poll() to the frame loop's network phase,
// so completions arrive there once per frame. ResetEngine() drops it with everything in flight,
// without calling back; the next call makes a fresh one. Not to be reset from inside its own
// completions.
HttpClient& Http();

// The answer cap of the setting "net.max_answer_bytes" (a whole number of bytes above 0), else
// kDefaultMaxAnswerBytes with a warning. The process's client and the blocking request use it.
std::size_t MaxAnswerBytesSetting();

}  // namespace engine::net
