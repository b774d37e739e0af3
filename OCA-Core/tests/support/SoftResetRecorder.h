#pragma once

#include <atomic>

// Counts the soft resets the host interface asks for while it lives, instead of resetting.
class SoftResetRecorder
{
public:
    SoftResetRecorder();
    ~SoftResetRecorder();
    SoftResetRecorder(const SoftResetRecorder &) = delete;
    SoftResetRecorder &operator=(const SoftResetRecorder &) = delete;

    int count() const { return m_count; }

private:
    static void Record(void *context);

    std::atomic<int> m_count { 0 };
};
