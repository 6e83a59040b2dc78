#pragma once
namespace kd {
class Runtime;
// Chapter "cookies": what a cookie is, six sample cookies and what they give away.
void registerCookiesChapter(Runtime& runtime);
}  // namespace kd
