#pragma once
namespace kd {
class Runtime;
// Chapter "foute links": the parts of a browser, the link-check quiz, the
// page of fourteen links and their sites, links in text, buttons and pictures.
void registerLinksChapter(Runtime& runtime);
}  // namespace kd
