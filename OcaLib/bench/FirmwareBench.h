#pragma once

// What the firmware benchmarks share: a 2 MB package with its update pack, and one update
// timed to its end.

#include "COcaFirmwareUpdate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

namespace FirmwareBench {

inline long peakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr int PackageSize = 2 * 1024 * 1024;

// Writes "fw.bin" and the update pack naming it into the folder; the pack's path, empty when
// either cannot be written.
inline QString writePack(const QString &folder)
{
    QFile package(QDir(folder).filePath(QStringLiteral("fw.bin")));
    QFile pack(QDir(folder).filePath(QStringLiteral("u.pack")));
    if (!package.open(QIODevice::WriteOnly) || !pack.open(QIODevice::WriteOnly)) {
        return QString();
    }
    QByteArray bytes(PackageSize, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 13);
    }
    const bool written = package.write(bytes) == bytes.size() &&
        pack.write("UPDATEPACK FILE=\"fw.bin\"\n") > 0;
    return written ? pack.fileName() : QString();
}

struct Result
{
    bool started = false;
    double seconds = 0;
    int succeeded = -1; // -1: no end within the time
};

// Updates the devices and waits (bounded) for firmwareUpdateFinished.
inline Result update(const QString &pack,
                     const QList<quorvel::RemLib::OcaLib::COcaFirmwareUpdate::Device> &devices,
                     int timeoutMs)
{
    using quorvel::CoreLib::DataTypes::CRemId;
    using quorvel::RemLib::OcaLib::COcaFirmwareUpdate;
    Result result;
    COcaFirmwareUpdate update;
    QEventLoop loop;
    QObject::connect(&update, &COcaFirmwareUpdate::firmwareUpdateFinished, &loop,
                     [&](const QList<CRemId> &good, const QList<CRemId> &) {
                         result.succeeded = good.size();
                         loop.quit();
                     });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    result.started = update.startUpdate(pack, devices, nullptr, nullptr);
    if (result.started) {
        loop.exec();
    }
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    return result;
}

} // namespace FirmwareBench
