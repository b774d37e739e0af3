#include "BoundedWait.h"

#include <QElapsedTimer>
#include <QTest>

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (done())
            return true;
        if (waited.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(5);
    }
}
