// One libFuzzer target; KLAVERDAK_FUZZ_TARGET names which (see fuzz_entries.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_entries.h"

// The name is looked up on the first input only and kept for the later ones; an unknown name
// aborts before any input runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kd::fuzz::Target target = [] {
    const kd::fuzz::Target named = kd::fuzz::targetNamed(KLAVERDAK_FUZZ_TARGET);
    if (named == nullptr) std::abort();
    return named;
  }();
  target({data, size});
  return 0;
}
