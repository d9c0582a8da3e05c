// The saved store: a cached read, and a write that commits to the file.
#include "engine/prefs/prefs.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace {

// Measures reads and writes of a store opened in a temporary directory, which BenchDir creates and
// deletes. Every benchmark declares its directory before its engine, so the engine is destroyed
// first and the files are removed last.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ws-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the mutable string; on failure path stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor must not.
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void fill(ws::Prefs& prefs) {
  for (int i = 0; i < 200; ++i) prefs.setInt("Star" + std::to_string(i), i % 4);
  prefs.setInt("TruckLevelNum", 12);
}

void BM_PrefsReadCached(benchmark::State& state) {
  BenchDir dir;
  ws::Engine engine;
  ws::Prefs& prefs = ws::Prefs::open(engine, dir.path);
  fill(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("TruckLevelNum"));
}
BENCHMARK(BM_PrefsReadCached);

void BM_PrefsWriteCommitted(benchmark::State& state) {
  BenchDir dir;
  ws::Engine engine;
  ws::Prefs& prefs = ws::Prefs::open(engine, dir.path);
  fill(prefs);
  int value = 0;
  // The value changes each time, so no write repeats the stored one.
  for (auto _ : state) prefs.setInt("sayi", ++value);
  // A store not backed by its file, or any logged message, voids the result.
  if (!prefs.persistent() || engine.log().count() != 0) state.SkipWithError("store not on file");
}
BENCHMARK(BM_PrefsWriteCommitted);

void BM_PrefsSave(benchmark::State& state) {
  BenchDir dir;
  ws::Engine engine;
  ws::Prefs& prefs = ws::Prefs::open(engine, dir.path);
  fill(prefs);
  int value = 0;
  for (auto _ : state) {
    prefs.setInt("sayi", ++value);
    prefs.save();
  }
}
BENCHMARK(BM_PrefsSave);

}  // namespace

BENCHMARK_MAIN();
