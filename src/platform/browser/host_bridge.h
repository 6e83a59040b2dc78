#pragma once
// The bridge between the program and the page (page/host-*.js, kdHost):
// what the program asks of the page, and the answers that come back later
// through the exported entry points. Every call is on the page's one thread.
#include <cstdint>
#include <functional>
#include <string>

namespace kd::web {

// A one-shot answer from the page: a number, a text, or both.
using HostAnswer = std::function<void(int value, const std::string& text)>;
// Keeps `answer` until the page answers under the returned id.
int awaitHost(HostAnswer answer);
// The page will not answer `id` after all (a timer cancelled).
void forgetHost(int id);


}  // namespace kd::web

// Exported to the page's host script.
extern "C" {
// The page answers request `id` (a dialog, a sound that ended...).
void kd_answer(int id, int value, const char* text);
}
