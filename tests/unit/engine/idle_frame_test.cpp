#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/net/default_client.h"
#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "engine/time/routine.h"
#include "engine/time/timers.h"
#include "probe.h"

// Every allocation of this test executable is counted while `counting` is set.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

class Idle : public engine::Behaviour {
 public:
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    PauseUpdate();
  }
};

// A frame in which nothing is due (a paused and a busy Update, a call and a routine waiting for
// later, the HTTP client with nothing in flight) allocates nothing, paced or not.
TEST(IdleFrame, AFrameWhereNothingIsDueAllocatesNothing) {
  engine::ResetEngine();
  engine::net::Http();  // its poll runs in the network phase
  engine::Object* o = engine::Object::Create("o");
  auto* idle = o->AddBehaviour<Idle>();
  auto* busy = o->AddBehaviour<Probe>("busy");
  int calls = 0;
  engine::CallLater([&] { ++calls; }, 100);
  engine::CallRepeating([&] { ++calls; }, 50, 50);
  engine::StartRoutine([](int* out) -> engine::Routine {
    co_await engine::Seconds{100};
    ++*out;
  }(&calls));
  for (int i = 0; i < 3; ++i) engine::FrameLoop::RunFrame();
  counting = true;
  for (int i = 0; i < 200; ++i) engine::FrameLoop::RunFrame();
  engine::FrameLoop::Run(20, 2000);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(idle->updates, 1);
  EXPECT_EQ(busy->updates, 223);
  EXPECT_EQ(calls, 0);
  engine::ResetEngine();
}

}  // namespace
