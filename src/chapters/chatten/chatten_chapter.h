#pragma once
namespace kd {
class Runtime;
// Chapter "chatten": what chatting is, where to report, the mock chat page
// and six rules for safe chatting.
void registerChattenChapter(Runtime& runtime);
}  // namespace kd
