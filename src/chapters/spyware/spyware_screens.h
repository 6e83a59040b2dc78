#pragma once
// Chapter "spyware": the facts page, which shows what any program can read
// about the pupil's computer, and the page on how spyware gets there.
#include "chapters/spyware/probe/fact_source.h"
#include "chapters/spyware/probe/number_format.h"

namespace kd {
class Runtime;

// Where the facts page reads the computer's facts and how it writes numbers:
// the program passes its own system's sources, tests a fake. Both must
// outlive the runtime.
struct SystemFacts {
  probe::FactSource& source;
  const probe::NumberFormat& numbers;
};

void registerSpywareScreens(Runtime& runtime, const SystemFacts& facts);

}  // namespace kd
