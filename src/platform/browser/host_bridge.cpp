/*
 * Unanswered requests wait in a map under ids counting up from 1; kd_answer finds one, removes it
 * and calls it once.
 */
#include "platform/browser/host_bridge.h"

#include <emscripten/emscripten.h>

#include <map>
#include <utility>

namespace kd::web {

namespace {
std::map<int, HostAnswer>& waiting() {
  static std::map<int, HostAnswer> answers;
  return answers;
}
int lastId = 0;
}  // namespace

int awaitHost(HostAnswer answer) {
  const int id = ++lastId;
  waiting().emplace(id, std::move(answer));
  return id;
}

void forgetHost(int id) { waiting().erase(id); }

}  // namespace kd::web

extern "C" EMSCRIPTEN_KEEPALIVE void kd_answer(int id, int value, const char* text) {
  auto& answers = kd::web::waiting();
  auto it = answers.find(id);
  if (it == answers.end()) return;
  // Moved out and erased before the call, so the answer may itself call awaitHost or forgetHost.
  kd::web::HostAnswer answer = std::move(it->second);
  answers.erase(it);
  answer(value, text ? std::string(text) : std::string());
}
