#pragma once

#include <QElapsedTimer>
#include <QThread>

// Polls the predicate every 5 ms until it holds or the time-out passes; its last answer.
template<typename Predicate> bool Ocp1WaitFor(Predicate predicate, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) {
            return predicate();
        }
        QThread::msleep(5);
    }
    return true;
}
