#pragma once
// A session manager at logout, a teacher's `kill` or Ctrl+C ends the program
// at once: SIGTERM, SIGINT and SIGHUP make Qt's event loop return.

namespace kd {

// Call once, after the QApplication exists. The handler only writes a byte
// to a pipe; the loop reads it and quits, so no Qt call runs inside a signal.
void quitOnSignals();

}  // namespace kd
