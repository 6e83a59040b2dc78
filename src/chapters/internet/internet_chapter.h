#pragma once
namespace kd {
class Runtime;
// Chapter "internet", the one the program starts with: what surfing brings,
// what the internet is, seven words.
void registerInternetChapter(Runtime& runtime);
}  // namespace kd
