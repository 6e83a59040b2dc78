#pragma once
// The screens of chapter "spyware" that its register function puts
// together, and the computer's facts its facts page shows.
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

struct LessonDef;
// How spyware gets onto a computer and how to keep it off, frmKlaverdak4B.
LessonDef frmKlaverdak4B();

}  // namespace kd
