/*
 * Times bursts of 45 identical GET requests against a local server that adds 50 ms to its answers.
 * A shared runner sends the burst, then waits and polls until nothing is pending, and reports an
 * error unless all 45 finished with status 200. The two benchmarks differ only in whether each
 * round gets a new client or keeps the first one.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/net/http_client.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;

// Start-up fires about two dozen loaders in one frame; 45 in flight must overlap, not queue.
void RunBurst(benchmark::State& state, bool fresh_client) {
  testserver::TestServer server;
  server.Start();
  server.SetLatency(50);
  server.SetOverride("GET", "/v1/bench", {200, R"({"status":true,"result":[]})"});
  const std::string url = server.Url() + "/v1/bench";
  auto client = std::make_unique<engine::net::HttpClient>();
  for (auto _ : state) {
    if (fresh_client) client = std::make_unique<engine::net::HttpClient>();
    client->SetMaxConnectionsPerServer(50);
    int done = 0;
    for (int i = 0; i < 45; ++i) {
      client->Get(url, {{"Accept", "application/json"}}, [&](const engine::net::HttpResponse& r) {
        if (r.Finished() && r.status == 200) ++done;
      });
    }
    // The callbacks count into done by reference, so the burst has to drain before done goes out
    // of scope.
    while (client->Pending() > 0) {
      client->WaitForActivity(5ms);
      client->Poll();
    }
    if (done != 45) state.SkipWithError("a request failed");
  }
}

void BM_Http45InOneFrameNewConnections(benchmark::State& state) {
  RunBurst(state, true);
}
void BM_Http45InOneFrameKeptConnections(benchmark::State& state) {
  RunBurst(state, false);
}

BENCHMARK(BM_Http45InOneFrameNewConnections)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(BM_Http45InOneFrameKeptConnections)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

}  // namespace
