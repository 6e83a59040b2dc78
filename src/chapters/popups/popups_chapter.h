#pragma once
namespace kd {
class Runtime;
// Chapter "pop-ups": the appearing scene, what pop-ups are, the hub, three
// demonstrations and the advice.
void registerPopupsChapter(Runtime& runtime);
}  // namespace kd
