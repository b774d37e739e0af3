#pragma once

// waitUntil, runLoopUntil: bounded waits on a state, with the event loop running.

#include <functional>

// Checks done, running the event loop for 5 ms between checks, until it holds (true) or
// timeoutMs have passed (false). done may consume what it checks.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);

// Runs start from inside a running event loop (work sliced over the loop's turns gives them only
// there) and keeps that loop going, checking done every 1 ms, until it holds (true) or
// timeoutMs have passed (false).
bool runLoopUntil(const std::function<void()> &start, const std::function<bool()> &done, int timeoutMs = 10000);
