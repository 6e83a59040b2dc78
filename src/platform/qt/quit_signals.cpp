/*
 * Lets a signal end the event loop through a pipe that is set up before the handlers, with exit
 * code 0 whichever signal came.
 */
#include "platform/qt/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace kd {

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
  // The interrupted code may be about to read errno, which write can change.
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void quitOnSignals() {
  if (signalPipe[0] >= 0) return;
  // Non-blocking at both ends: a full pipe cannot hang the handler, and the draining read below
  // stops once the pipe is empty.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    unsigned char byte;
    while (::read(signalPipe[0], &byte, 1) > 0) {
    }
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // Started with the signal ignored (nohup, a background job): it stays so.
    struct sigaction inherited {};
    // SIGTERM is caught even when it was inherited as ignored.
    if (signal != SIGTERM && ::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
      continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace kd
