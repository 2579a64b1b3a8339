/*
 * Measures the JSON reader on a text of about 1 MB, and key look-up in an object of 1,100 entries.
 * The two parse benchmarks share one text, built on first use, and differ in whether freeing the
 * tree is timed, so the gap between them shows roughly what freeing costs.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/json.h"

namespace {

// About 1 MB shaped like a server answer: an envelope around a list of player records.
const std::string& LargeAnswer() {
  static const std::string text = [] {
    std::string s = R"({"status": true, "result": [)";
    // The size is tested before each record, so the last one carries the text just past 1,000,000
    // bytes.
    for (int i = 0; s.size() < 1'000'000; ++i) {
      if (i) s += ',';
      // The raw string puts a real line break inside "bio" and leaves \t as an escape to decode.
      // Strict JSON forbids the bare break, so the parser has to tolerate it or both benchmarks
      // report an error.
      s += R"({"id": )" + std::to_string(100000 + i) +
           R"(, "teamId": 5000000001, "name": "Player )" + std::to_string(i) +
           R"(", "position": "PG", "age": 24, "height": 1.93, "injured": false,
           "salary": "12500", "note": null, "stats": {"pts": 12.5, "reb": 4.1, "ast": 6.3,
           "history": [10, 14, 9, 21, 7]}, "bio": "Line one
line two\twith a tab"})";
    }
    s += "]}";
    return s;
  }();
  return text;
}

// Parse alone; freeing the tree is left out of the timing.
void BM_JsonParse1MB(benchmark::State& state) {
  const std::string& text = LargeAnswer();
  for (auto _ : state) {
    engine::json::ParseResult r = engine::json::Parse(text);
    if (!r.Ok()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(r.value);
    state.PauseTiming();
    // Without this reset the tree would be freed at the end of the pass, after the timing has
    // resumed.
    r.value.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParse1MB)->Unit(benchmark::kMillisecond);

// Parse and free, as a slot reload costs it.
void BM_JsonParseAndFree1MB(benchmark::State& state) {
  const std::string& text = LargeAnswer();
  for (auto _ : state) {
    engine::json::ParseResult r = engine::json::Parse(text);
    if (!r.Ok()) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(r.value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonParseAndFree1MB)->Unit(benchmark::kMillisecond);

void BM_JsonLookUpInTextTable(benchmark::State& state) {
  engine::json::Node table = engine::json::NewObject();
  for (int i = 0; i < 1100; ++i) {
    engine::json::Node entry = engine::json::NewObject();
    entry->Set("en", engine::json::NewText("text"));
    table->Set("key" + std::to_string(i), entry);
  }
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table->Get("key" + std::to_string(i)));
    // 397 and 1100 share no factor, so the steps 0, 397, 794, 91 and so on reach every key before
    // one repeats.
    i = (i + 397) % 1100;
  }
}
BENCHMARK(BM_JsonLookUpInTextTable);

}  // namespace
