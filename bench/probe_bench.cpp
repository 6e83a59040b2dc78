// Reading every fact of the spyware chapter's facts page from this
// computer's own sources, with about 500 processes running, as the screen
// does once per visit. Goal: under 50 ms.
// Run: build/bench/klaverdak_bench --benchmark_filter='Probe'
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "chapters/spyware/probe/fill_steps.h"
#include "platform/linux/linux_fact_source.h"

namespace {

int processesRunning() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") == std::string::npos) ++count;
  }
  return count;
}

// Idle children of this program that bring the process list up to `target`
// while the object lives.
class IdleProcesses {
 public:
  explicit IdleProcesses(int target) {
    for (int missing = target - processesRunning(); missing > 0; --missing) {
      const pid_t child = ::fork();
      if (child == 0) {
        ::pause();
        ::_exit(0);
      }
      if (child < 0) break;
      children_.push_back(child);
    }
  }
  ~IdleProcesses() {
    for (pid_t child : children_) ::kill(child, SIGKILL);
    for (pid_t child : children_) ::waitpid(child, nullptr, 0);
  }

 private:
  std::vector<pid_t> children_;
};

void ProbeReadAllFacts(benchmark::State& state) {
  const IdleProcesses idle(static_cast<int>(state.range(0)));
  kd::probe::LinuxFactSource source;
  const kd::probe::QtNumberFormat numbers;
  std::size_t listed = 0;
  for (auto _ : state) {
    const kd::probe::FactsPage page = kd::probe::readFactsPage(source, numbers);
    listed = page.processen.items.size();
    benchmark::DoNotOptimize(page);
  }
  state.counters["processes"] = static_cast<double>(listed);
}
BENCHMARK(ProbeReadAllFacts)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
