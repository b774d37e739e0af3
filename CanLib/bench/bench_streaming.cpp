// Streaming an S-record image to simulated amplifiers in real time: bytes per second beside
// the estimate from the pacing and the acknowledgement poll, and beside the floor (the same
// frames pushed without waiting for acknowledgements). Optional argument: image size in KiB.
#include "CanStream/CStreamMsgOptionBeginData.h"
#include "CanStream/CStreamMsgOptionCmdMemoryType.h"
#include "CanStream/CStreamMsgOptionData.h"
#include "CanStream/CWriteStreamingSRecord.h"
#include "Driver/CDriver.h"

#include "KessenFixture.h"
#include "LibFixture.h"
#include "SRecordImage.h"

#include "sRecord/CSRecordRead.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

using namespace LibFixtureNames;
using quorvel::Testing::CanFrame;

namespace {
constexpr quint32 kImageAddress = 0xF00000;

struct Rig
{
    std::unique_ptr<CRemoteDriver> remote;
    std::unique_ptr<CCanLib> lib;
    std::vector<std::unique_ptr<CCanInterface>> interfaces;
    std::vector<std::unique_ptr<SimulatedCanAmp>> amps;
    CanStream::CDeviceKeyList keys;
    quint16 lastId = 0;

    ~Rig()
    {
        lib.reset();
        interfaces.clear();
        remote.reset();
        VirtualCanBus::resetAll();
    }
    // Runs events and the amplifiers in real time until done() or ms have passed.
    bool spin(qint64 ms, const std::function<bool()> &done)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            for (auto &amp : amps)
                amp->pump();
            QCoreApplication::processEvents();
            if (done())
                return true;
            std::this_thread::yield();
        }
        return false;
    }
    bool open(int count, quint32 buffer)
    {
        remote = std::make_unique<CRemoteDriver>();
        remote->setDeviceAccessLevel(1);
        lib = std::make_unique<CCanLib>(remote.get(), KessenFixture::pluginFolder());
        QObject::connect(
            lib.get(), &CCanLib::requestNewDeviceId, lib.get(),
            [this](quint16 &id) { id = ++lastId; }, Qt::DirectConnection);
        for (int i = 0; i < count; ++i) {
            SimulatedCanAmp::Config config;
            config.id = quint8(1 + i);
            config.random1 = quint8(0x30 + i);
            config.bufferBlocks = quint8(buffer / 16);
            config.loaderType = 66;
            amps.push_back(std::make_unique<SimulatedCanAmp>(config));
            amps.back()->attach(QStringLiteral("bench"));
            keys << CanDevice::CCanDeviceAddress(amps.back()->canAddress(), 1).key();
        }
        if (addLoopInterface(*lib, interfaces, QStringLiteral("loop1"), QStringLiteral("bench")) !=
                IfcChannel(1) ||
            !openScanning(*lib))
            return false;
        if (!spin(15000, [&] { return devicesKnown(*lib, keys, false); }))
            return false;
        askStreamIdents(*lib);
        return spin(5000, [&] { return devicesKnown(*lib, keys, true); });
    }
    int hostFramesSeen() const
    {
        int count = 0;
        for (const auto &line : amps.front()->transcript())
            count += line.incoming && line.frame.id == 0x680 ? 1 : 0;
        return count;
    }
};

// Every frame of the image's blocks, as the job sends them.
QVector<quorvel::Carnit::CCanTxMessage> imageFrames(const QString &path, quint32 blockLength,
                                                    int &blocks)
{
    QVector<quorvel::Carnit::CCanTxMessage> frames;
    quorvel::CoreLib::SRecord::CSRecordRead reader(path);
    const CanDevice::CCanDeviceAddress target(2, 0, 1);
    blocks = 0;
    for (;;) {
        bool end = false;
        quorvel::CoreLib::SRecord::ESRecType type;
        unsigned int address = 0;
        QByteArray bytes;
        if (!reader.getBlock(end, type, address, bytes,
                             quorvel::CoreLib::SRecord::CSRecordRead::SkipEmptyBlocks,
                             blockLength) ||
            end)
            break;
        ++blocks;
        CanStream::CStreamAddress begin(address);
        const quint16 sum = CanStream::streamChecksum(bytes.constData(), bytes.size());
        CanStream::CStreamMsgOptionBeginData head(&begin, quint16(bytes.size()), &sum);
        CanStream::CStreamMsgOptionData data(bytes.constData(), quint32(bytes.size()));
        CanStream::CStreamMsgOptionCmdMemoryType request(CanStream::WriteRequest,
                                                         CanStream::MemoryFlash);
        for (const CanStream::CStreamMsgOption *option :
             { static_cast<CanStream::CStreamMsgOption *>(&head),
               static_cast<CanStream::CStreamMsgOption *>(&data),
               static_cast<CanStream::CStreamMsgOption *>(&request) })
            Driver::CDriver::createStreamingMessage(target, option, frames);
    }
    return frames;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int kib = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 64;
    if (kib <= 0 || !KessenFixture::install())
        return 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.s19"));
    const QByteArray image = SRecordImage::pattern(kib * 1024);
    if (!SRecordImage::write(path, { { kImageAddress, image } }))
        return 1;
    QTextStream out(stdout);
    out << "image " << image.size() << " bytes; bytes per second\n"
        << "amps buffer ack-delay  measured  estimate     floor\n";
    for (const int count : { 1, 4 }) {
        for (const quint32 buffer : { 64u, 1024u }) {
            for (const int delay : { 0, 20 }) {
                Rig rig;
                if (!rig.open(count, buffer)) {
                    out << "set-up failed\n";
                    return 1;
                }
                for (auto &amp : rig.amps)
                    amp->faults().delayMs = delay;
                CanStream::CStreamData data(CanStream::AStreamInfo::SRecordFile);
                data.m_memoryType = CanStream::MemoryFlash;
                data.m_checksumEnabled = true;
                CanStream::CWriteStreamingSRecord job(&data, rig.lib.get(), rig.keys, path);
                job.m_timeout = 60000;
                bool finished = false;
                QObject::connect(&job, &CanStream::AStreaming::finished, [&] { finished = true; });
                QElapsedTimer timer;
                timer.start();
                job.write();
                const bool done = rig.spin(600000, [&] { return finished; });
                const double measured = double(image.size()) * 1000.0 / double(timer.elapsed());

                // Floor: the same frames pushed at once.
                int blocks = 0;
                const auto frames = imageFrames(path, job.recordLength(), blocks);
                const int before = rig.hostFramesSeen();
                timer.restart();
                {
                    CCanLib::CLocker lock(rig.lib.get());
                    const CanDevice::CCanDeviceAddress key(2, 0, 1);
                    for (const auto &frame : frames)
                        rig.lib->onDeviceWriteCan(frame, key, true);
                }
                rig.spin(600000, [&] { return rig.hostFramesSeen() - before >= frames.size(); });
                const double floorSecs = double(timer.elapsed()) / 1000.0;
                const double floor = double(image.size()) / floorSecs;
                // Each block: its frames at the floor's pace plus the answer delay, seen at the
                // next 100 ms poll.
                const double framesPerSecond = double(frames.size()) / floorSecs;
                const double perBlock =
                    double(frames.size()) / double(blocks) / framesPerSecond + delay / 1000.0;
                const double estimate =
                    double(image.size()) / (double(blocks) * std::ceil(perBlock / 0.1) * 0.1);
                out << qSetFieldWidth(4) << count << qSetFieldWidth(7) << buffer
                    << qSetFieldWidth(10) << delay << qSetFieldWidth(10)
                    << (done ? qint64(measured) : -1) << qSetFieldWidth(10) << qint64(estimate)
                    << qSetFieldWidth(10) << qint64(floor) << qSetFieldWidth(0) << "\n";
                out.flush();
            }
        }
    }
    KessenFixture::uninstall();
    return 0;
}
