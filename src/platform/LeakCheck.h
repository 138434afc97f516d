// The leak check of a sanitizer build, made while the process still runs rather than at exit.
#pragma once

namespace velquora {

// With AddressSanitizer: LeakSanitizer's check, now, and none at exit; nothing otherwise.
// At exit the check stops the world while Qt's and Mesa's threads are ending, and its
// tracer then crashes now and then scanning an ending thread's dynamic TLS ("Tracer caught
// signal 11" in ScanRangeForPointers: a few runs in a hundred of the OpenGL tests on a busy
// machine, ending a passing run with a failure). Called when the event loop or the tests are
// done and every thread is idle, it sees the same blocks reachable and finds the same
// leaks, those made before the call; a leak found ends the process with LeakSanitizer's
// exit code.
void CheckLeaksNow();

}  // namespace velquora
