// The shared text layout: every caption of every screen laid out at its
// label's width, as a screen's scene does when it shows. Goal: well under a
// millisecond for a screen's texts, so laying out anew on each change costs
// nothing a pupil could notice.
// Run: build/bench/klaverdak_bench --benchmark_filter=LayOut
#include <benchmark/benchmark.h>

#include <vector>

#include "chapters/screen_definitions.h"
#include "lesson/text_layout.h"

namespace {

struct Caption {
  const kd::ControlDef* label;
  double width;
};

void LayOutEveryCaption(benchmark::State& state) {
  static const std::vector<kd::ScreenDef> screens = kd::allScreenDefinitions();
  std::vector<Caption> captions;
  for (const kd::ScreenDef& s : screens)
    for (const kd::ControlDef& c : s.controls)
      if (c.kind == kd::Kind::Label && !c.caption.empty()) captions.push_back({&c, c.rect.width / 15.0});
  for (auto _ : state)
    for (const Caption& c : captions) {
      kd::TextLayout layout = kd::layOutText(c.label->caption, c.label->font, c.width, c.label->alignment,
                                             !c.label->autoSize);
      benchmark::DoNotOptimize(layout);
    }
  state.counters["captions"] = static_cast<double>(captions.size());
  state.counters["per screen"] = benchmark::Counter(static_cast<double>(screens.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(LayOutEveryCaption)->Unit(benchmark::kMicrosecond);

}  // namespace
