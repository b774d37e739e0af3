// Serial service throughput over a pseudo-terminal whose simulator paces every byte at the
// line speed, in real time: payload bytes per second of loader writes and boot-ROM uploads.
#include "BenchRunner.h"

#include "SerialSim.h"

#include "comPort/CSerialPort.h"
#include "deviceService/CAmpComThread.h"
#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CLoaderF340Com.h"
#include "deviceService/CLoaderHc8Com.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using namespace quorvel::CoreLib::DeviceService;
using quorvel::CoreLib::ComPort::CSerialPort;
using serialsim::SimAmplifier;

namespace {

// A simulated controller already in the given mode behind a paced pty, and a port on it.
struct PtyRig
{
    PtyRig(SimAmplifier::Model model, SimAmplifier::Mode mode, int baud)
        : baud(baud)
    {
        SimAmplifier::Config config;
        config.model = model;
        config.initialMode = mode;
        config.eraseMs = 0;
        server = std::make_unique<serialsim::SimPtyServer>(std::make_shared<SimAmplifier>(config));
        server->setPaceHostBytes(true);
        if (!server->start())
            return;
        CSerialPort::SConfig line;
        line.baudrate = baud;
        ok = port.open(server->slavePath(), line) == 0;
    }
    int baud;
    bool ok = false;
    std::unique_ptr<serialsim::SimPtyServer> server;
    CSerialPort port;
};

// Prints payload bytes per second as a share of the line's baud/10.
void report(const char *what, long bytes, qint64 ns, int baud)
{
    const double perSecond = double(bytes) * 1e9 / double(ns);
    std::printf("  %-44s %9.0f B/s  %5.1f %% of %d baud/10\n", what, perSecond,
                100.0 * perSecond / (baud / 10.0), baud);
}

void fujitsuLoaderWrites(long bytes)
{
    static PtyRig rig(SimAmplifier::Model::Kelo, SimAmplifier::Mode::FujitsuLoader, 115200);
    static CLoaderF340Com loader(&CAmpComThread::msleepPublic);
    if (!rig.ok)
        return;
    QByteArray data(int(bytes), '\x5A');
    QElapsedTimer timer;
    timer.start();
    const bool ok = loader.writeToLoader(rig.port, CLoaderCom::MemFlash, 0xFF0000,
                                         reinterpret_cast<uchar *>(data.data()), uint(bytes));
    report(ok ? "F340 loader writes" : "F340 loader writes (FAILED)", bytes, timer.nsecsElapsed(),
           rig.baud);
}

void hc08LoaderWrites(long bytes)
{
    static PtyRig rig(SimAmplifier::Model::Holma, SimAmplifier::Mode::Hc08Loader, 28800);
    static CLoaderHc8Com loader(&CAmpComThread::msleepPublic);
    if (!rig.ok)
        return;
    QByteArray data(int(bytes), '\x5A');
    QElapsedTimer timer;
    timer.start();
    const bool ok = loader.writeToLoader(rig.port, CLoaderCom::MemDirect, 0x1000,
                                         reinterpret_cast<uchar *>(data.data()), uint(bytes));
    report(ok ? "HC08 loader writes" : "HC08 loader writes (FAILED)", bytes, timer.nsecsElapsed(),
           rig.baud);
}

void bootRomUpload(long bytes)
{
    static PtyRig rig(SimAmplifier::Model::Mirra, SimAmplifier::Mode::BootRom, 4800);
    static CFujitsuBiRomCom rom(&CAmpComThread::msleepPublic);
    if (!rig.ok)
        return;
    const QByteArray data(64, '\x5A');
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    long sent = 0;
    for (; ok && sent < bytes; sent += 64)
        ok = rom.uploadBlock(rig.port, ushort(0x0100 + (sent % 0x0800)),
                             reinterpret_cast<const uchar *>(data.constData()), 64);
    report(ok ? "boot-ROM upload" : "boot-ROM upload (FAILED)", sent, timer.nsecsElapsed(),
           rig.baud);
}

} // namespace

BENCH_CASE("ampcom F340 loader writes @115200 (bytes)", 48 * 1024, fujitsuLoaderWrites);
BENCH_CASE("ampcom HC08 loader writes @28800 (bytes)", 2048, hc08LoaderWrites);
BENCH_CASE("ampcom boot-ROM upload @4800 (bytes)", 1280, bootRomUpload);
