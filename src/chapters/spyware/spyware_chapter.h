#pragma once
namespace kd {
class Runtime;
struct SystemFacts;
// Chapter "spyware": the facts page, which shows what any program can read
// about the pupil's computer (from `facts`), and the page on how spyware
// gets there.
void registerSpywareChapter(Runtime& runtime, const SystemFacts& facts);
}  // namespace kd
