#pragma once
namespace kd {
class Runtime;
// Chapter "downloaden": the ground rules, a file travelling between two
// computers, a download step by step, then the dangers: misleading files,
// shocking pictures, a harmless virus attack, a film, copyright and the
// right to one's portrait.
void registerDownloadenChapter(Runtime& runtime);
}  // namespace kd
