#pragma once

// Qt is not built with ThreadSanitizer: the races it reports between the test runner's
// watchdog thread and the end of the run are inside Qt alone. Include this header in
// exactly one source file of a test program that runs under ThreadSanitizer.

#if defined(__SANITIZE_THREAD__)
extern "C" const char *__tsan_default_suppressions()
{
    return "race:QTest::qRun\n"
           "race:QWaitCondition::~QWaitCondition\n"
           "race:QWaitCondition::wakeAll\n";
}
#endif
