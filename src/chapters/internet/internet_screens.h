#pragma once
namespace kd {
class Runtime;
// Chapter "internet": what surfing brings, what the internet is, seven words.
void registerInternetScreens(Runtime& runtime);
}  // namespace kd
