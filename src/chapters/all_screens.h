#pragma once
namespace kd {
class Runtime;
struct SystemFacts;
// Makes every screen of the program known to the runtime by its name. The
// spyware chapter reads the computer's facts from `facts`.
void registerAllScreens(Runtime& runtime, const SystemFacts& facts);
}  // namespace kd
