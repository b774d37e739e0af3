#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>

// Holds a port thread at the start of its next pass (its poll hook) until released, at
// most 5 s.
struct PassGate
{
    std::atomic<bool> hold{false};
    std::atomic<bool> held{false};

    std::function<void()> hook()
    {
        return [this] {
            QElapsedTimer t;
            t.start();
            while (hold && t.elapsed() < 5000) {
                held = true;
                QThread::msleep(2);
            }
            held = false;
        };
    }
    bool waitHeld()
    {
        QElapsedTimer t;
        t.start();
        while (!held && t.elapsed() < 2000)
            QThread::msleep(2);
        return held;
    }
};
