#pragma once

// waitUntil: a bounded wait on a state, with the event loop running.

#include <functional>

// Checks done, running the event loop for 5 ms between checks, until it holds (true) or
// timeoutMs have passed (false). done may consume what it checks.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);
