#pragma once

// The measures the details benchmarks share: the CPU share of a load sent once per
// millisecond, and the baseline of creating unbound items in a plain scene.

#include "Graphics/Items/controlData.h"
#include "types/RemoteControlTypes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QObject>
#include <QTimer>

#include <ctime>

// Calls send(n) once per millisecond of wall time (n counting from 0) for the seconds given;
// the process's CPU time over the wall time.
template<typename Send>
double benchCpuShare(int seconds, Send send)
{
    const std::clock_t cpuStart = std::clock();
    QElapsedTimer wall;
    wall.start();
    int sent = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        for (const int due = int(wall.elapsed()); sent < due; ++sent)
            send(sent);
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    tick.stop();
    const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return cpu / (wall.nsecsElapsed() / 1e9);
}

// Adds `items` unbound LEDs to the scene, as a page would add its items without their binding.
inline void addUnboundItems(QGraphicsScene &scene, int items)
{
    using quorvel::Gui::Graphics::Items::CControlData;
    for (int n = 0; n < items; ++n) {
        CControlData *item = CControlData::createItem(quorvel::Gui::RCT_Led, nullptr);
        if (item && item->graphicsItem())
            scene.addItem(item->graphicsItem());
        else
            delete item;
    }
}
