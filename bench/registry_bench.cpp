// What the program does with its screen table before the splash shows: add
// every screen to the runtime (each definition is built for its name) and
// check the wiring (every definition built once more).
#include <benchmark/benchmark.h>

#include "chapters/all_screens.h"
#include "platform/linux/linux_fact_source.h"
#include "chapters/spyware/spyware_screens.h"
#include "lesson/screen_check.h"
#include "model/quiet_platform.h"
#include "model/runtime.h"

namespace {

class TablePlatform : public kd::QuietPlatform {
 public:
  kd::Picture loadPicture(const std::string&) override { return nullptr; }
  kd::Picture decodePicture(std::span<const std::uint8_t>) override { return nullptr; }
  kd::FileBytes readFile(const std::string&, std::size_t) override { return {}; }
  std::string programFolder() const override { return "."; }
  std::string currentDirectory() const override { return "."; }
};

struct Facts {
  kd::probe::LinuxFactSource source;
  kd::probe::QtNumberFormat numbers;
};

void BM_AddEveryScreen(benchmark::State& state) {
  TablePlatform platform;
  Facts facts;
  for (auto _ : state) {
    kd::Runtime runtime(platform);
    kd::registerAllScreens(runtime, kd::SystemFacts{facts.source, facts.numbers});
    benchmark::DoNotOptimize(runtime.screenNames().size());
  }
}
BENCHMARK(BM_AddEveryScreen)->Unit(benchmark::kMillisecond);

void BM_CheckWiring(benchmark::State& state) {
  TablePlatform platform;
  Facts facts;
  kd::Runtime runtime(platform);
  kd::registerAllScreens(runtime, kd::SystemFacts{facts.source, facts.numbers});
  for (auto _ : state) benchmark::DoNotOptimize(kd::checkWiring(kd::screenDefinitions(runtime)).size());
}
BENCHMARK(BM_CheckWiring)->Unit(benchmark::kMillisecond);

}  // namespace
