#pragma once

// Neither Qt nor libdbus is built with ThreadSanitizer. Qt: races between the test runner's
// watchdog thread and the end of the run. libdbus: its connection and bus-list locks, taken
// in one order when the Avahi client connects and in the other when it disconnects, both on
// the caller's thread. Include this header in exactly one source file of the program.

#if defined(__SANITIZE_THREAD__)
extern "C" const char *__tsan_default_suppressions()
{
    return "race:QTest::qRun\n"
           "race:QWaitCondition::~QWaitCondition\n"
           "race:QWaitCondition::wakeAll\n"
           "deadlock:libdbus-1.so\n";
}
#endif
