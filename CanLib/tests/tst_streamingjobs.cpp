// Streaming jobs and the sector erase against simulated amplifiers on the virtual bus.
#include "CanStream/CReadStreaming.h"
#include "CanStream/CStreamMsgOptionCmdEraseFlash.h"
#include "CanStream/CWriteStreamingBinary.h"
#include "CanStream/CWriteStreamingMsgOption.h"
#include "CanStream/CWriteStreamingMsgOptionEraseFlashSector.h"
#include "CanStream/CWriteStreamingSRecord.h"
#include "FirmwareUpdate/CBinRead.h"

#include "LibFixture.h"
#include "SRecordImage.h"

#include "dataTypes/CInvalidArgException.h"
#include "sRecord/CSRecordRead.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::RemLib::CanLib;
using namespace quorvel::RemLib::CanLib::CanStream;
using quorvel::Testing::CanFrame;
using quorvel::Testing::SimulatedCanAmp;

namespace {
SimulatedCanAmp::Config ampConfig(quint8 id, quint8 bufferBlocks = 16, quint8 hardwareType = 3)
{
    SimulatedCanAmp::Config config;
    config.id = id;
    config.random1 = quint8(0x10 + id);
    config.bufferBlocks = bufferBlocks;
    config.hardwareType = hardwareType;
    config.loaderType = 66;
    return config;
}

// Frames of one kind (first data byte) the amplifier took, as hex text.
QStringList taken(const SimulatedCanAmp &amp, quint8 first, int length = -1)
{
    QStringList out;
    for (const auto &line : amp.transcript()) {
        if (!line.incoming || line.frame.length == 0 || line.frame.data[0] != first ||
            (line.frame.id >> 9) != 3)
            continue;
        if (length >= 0 && line.frame.length != length)
            continue;
        out << QByteArray(reinterpret_cast<const char *>(line.frame.data.data()), line.frame.length)
                   .toHex(' ');
    }
    return out;
}

QList<int> ints(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}

CStreamData flashData(quint32 address, const QByteArray &bytes)
{
    CStreamData data(AStreamInfo::MemoryData);
    data.m_memoryType = MemoryFlash;
    data.m_startAddress = address;
    data.m_checksumEnabled = true;
    data.setData(bytes);
    return data;
}

// A binary job whose data writes fail (as a frame that cannot be built would).
class FailingDataSRecordJob : public CWriteStreamingSRecord
{
public:
    using CWriteStreamingSRecord::CWriteStreamingSRecord;

protected:
    int writeBlockData(CStreamData &) override { return CanDevice::WriteStreamingBuildFailed; }
};
} // namespace

class TstStreamingJobs : public QObject
{
    Q_OBJECT
private slots:
    void binaryBlocksProgressAndMemory();
    void deviceErrorGoesOn();
    void silentDeviceTimesOutRepeatedly();
    void messageOptionWithoutWait();
    void sRecordTwoRangesAsSeparateBlocks();
    void sRecordMissingFileAndSetFilePath();
    void noDevicesAndNoLibrary();
    void readJobReadsBack();
    void sRecordDataWriteFailureStops();
    void binReadBlocks();
    void eraseSectorsProgressFramesAndOrder_data();
    void eraseSectorsProgressFramesAndOrder();
    void eraseUnknownHardwareFinishesEmpty();
    void eraseMixedTypesUseFirstDevice();

private:
    QTemporaryDir m_dir;
};

void TstStreamingJobs::binaryBlocksProgressAndMemory()
{
    LibFixture f;
    SimulatedCanAmp small(ampConfig(7, 4));
    SimulatedCanAmp large(ampConfig(8, 16));
    QVERIFY(f.openWithAmps({ &small, &large }));
    const QByteArray bytes = SRecordImage::pattern(150);
    const CStreamData data = flashData(0xFF1000, bytes);
    CWriteStreamingBinary job(&data, f.lib.get(), { f.key(small), f.key(large) });
    QCOMPARE(job.recordLength(), 64u);
    QCOMPARE(job.broadcastKeys().size(), 1);
    QSignalSpy progress(&job, &AStreaming::stepProgress);
    QSignalSpy finished(&job, &AStreaming::finished);
    QSignalSpy deviceErrors(&job, &AStreaming::deviceError);
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(5000, [&] { return finished.count() == 1; }));
    QCOMPARE(ints(progress), QList<int>({ 0, 42, 85, 100, 100 }));
    QCOMPARE(deviceErrors.count(), 0);
    // Begin data: address (3 bytes) and length (2 bytes) of each block.
    QStringList begins;
    for (const QString &frame : taken(small, 0x10))
        begins << frame.mid(3, 14);
    QCOMPARE(begins, QStringList({ "ff 10 00 00 40", "ff 10 40 00 40", "ff 10 80 00 16" }));
    QCOMPARE(small.readFlash(0xFF1000, 150), bytes);
    QCOMPARE(large.readFlash(0xFF1000, 150), bytes);
    CCanLib::CLocker lock(f.lib.get());
    QVERIFY(f.lib->deviceList().streamUid(f.lib->deviceList().deviceId(f.key(small))) == 0);
}

void TstStreamingJobs::deviceErrorGoesOn()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7, 4));
    QVERIFY(f.openWithAmps({ &amp }));
    amp.faults().streamStatus = -104;
    const CStreamData data = flashData(0xFF2000, SRecordImage::pattern(100));
    CWriteStreamingBinary job(&data, f.lib.get(), { f.key(amp) });
    QSignalSpy deviceErrors(&job, &AStreaming::deviceError);
    QSignalSpy finished(&job, &AStreaming::finished);
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(5000, [&] { return finished.count() == 1; }));
    QCOMPARE(deviceErrors.count(), 2);
    QCOMPARE(deviceErrors.at(0).at(0).toUInt(), f.key(amp));
    QCOMPARE(deviceErrors.at(0).at(1).value<StreamingError>(), DeviceChecksumError);
    QCOMPARE(taken(amp, 0x10).size(), 2);
}

void TstStreamingJobs::silentDeviceTimesOutRepeatedly()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    SimulatedCanAmp silent(ampConfig(9));
    QVERIFY(f.openWithAmps({ &amp, &silent }));
    silent.faults().silent = true;
    const CStreamData data = flashData(0xFF3000, SRecordImage::pattern(20));
    CWriteStreamingBinary job(&data, f.lib.get(), { f.key(amp), f.key(silent) });
    job.m_timeout = 3000;
    QSignalSpy timeouts(&job, &AStreaming::timeout);
    const qint64 sent = f.clock.nowMs();
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(4000, [&] { return timeouts.count() == 1; }));
    const qint64 first = f.clock.nowMs() - sent;
    QVERIFY2(first >= 3000 && first <= 3100, qPrintable(QString::number(first)));
    QCOMPARE(timeouts.at(0).at(0).value<CDeviceKeyList>(), CDeviceKeyList { f.key(silent) });
    QVERIFY(f.drive(1000, [&] { return timeouts.count() == 3; }));
    QVERIFY(f.clock.nowMs() - sent - first <= 200 + 5);
    QVERIFY(job.isPolling());
}

void TstStreamingJobs::messageOptionWithoutWait()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    CStreamMsgOptionCommand reboot(BootFirmware);
    reboot.m_sendDelay = 0;
    CWriteStreamingMsgOption noWait(&reboot, f.lib.get(), { f.key(amp) }, true);
    QSignalSpy finished(&noWait, &AStreaming::finished);
    QCOMPARE(noWait.write(), 0u);
    QVERIFY(!noWait.isPolling());
    f.drive(500);
    QCOMPARE(taken(amp, 0x50), QStringList { "50 42" });
    QCOMPARE(finished.count(), 0);
    // The same option awaited finishes on the answer.
    CWriteStreamingMsgOption awaited(&reboot, f.lib.get(), { f.key(amp) }, false);
    QSignalSpy done(&awaited, &AStreaming::finished);
    QCOMPARE(awaited.write(), 0u);
    QVERIFY(f.drive(1000, [&] { return done.count() == 1; }));
    // Without a library nothing is sent.
    CWriteStreamingMsgOption none(&reboot, nullptr, { f.key(amp) }, true);
    QCOMPARE(none.write(), 5u);
}

void TstStreamingJobs::sRecordTwoRangesAsSeparateBlocks()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7, 4));
    QVERIFY(f.openWithAmps({ &amp }));
    const QByteArray a = SRecordImage::pattern(40, 3);
    const QByteArray b = SRecordImage::pattern(70, 9);
    const QString path = m_dir.filePath("two.s19");
    QString error;
    QVERIFY2(SRecordImage::write(path, { { 0xFF0100, a }, { 0xFF4000, b } }, &error),
             qPrintable(error));
    CStreamData data(AStreamInfo::SRecordFile);
    data.m_memoryType = MemoryFlash;
    data.m_checksumEnabled = true;
    CWriteStreamingSRecord job(&data, f.lib.get(), { f.key(amp) }, path);
    QSignalSpy progress(&job, &AStreaming::stepProgress);
    QSignalSpy finished(&job, &AStreaming::finished);
    QSignalSpy deviceErrors(&job, &AStreaming::deviceError);
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(5000, [&] { return finished.count() == 1; }));
    QCOMPARE(deviceErrors.count(), 0);
    QStringList begins;
    for (const QString &frame : taken(amp, 0x10))
        begins << frame.mid(3, 14);
    // Whole records only: 64 bytes of b are four records of 16.
    QCOMPARE(begins, QStringList({ "ff 01 00 00 28", "ff 40 00 00 40", "ff 40 40 00 06" }));
    QCOMPARE(ints(progress), QList<int>({ 0, 36, 94, 100, 100 }));
    QCOMPARE(amp.readFlash(0xFF0100, 40), a);
    QCOMPARE(amp.readFlash(0xFF4000, 70), b);
    // The gap stays erased.
    QCOMPARE(amp.readFlash(0xFF0128, 16), QByteArray(16, char(0xFF)));
}

void TstStreamingJobs::sRecordMissingFileAndSetFilePath()
{
    const QString path = m_dir.filePath("gone.s19");
    QVERIFY(SRecordImage::write(path, { { 0xFF0000, SRecordImage::pattern(8) } }));
    QVERIFY(QFile::remove(path));
    CStreamData data(AStreamInfo::SRecordFile);
    CStreamMsgOptionCmdEraseFlash erase(MemoryDefault, EraseSector, 0, 0);
    for (int kind = 0; kind < 2; ++kind) {
        QString message;
        try {
            if (kind == 0)
                CWriteStreamingSRecord job(&data, nullptr, {}, path);
            else
                CWriteStreamingMsgOptionEraseFlashSector job(&erase, nullptr, {}, false, path);
        } catch (quorvel::CoreLib::CInvalidArgException *e) {
            message = e->m_message;
            delete e;
        }
        QCOMPARE(message, QStringLiteral("The file %1 does not exist").arg(path));
    }
    const QString present = m_dir.filePath("present.s19");
    QVERIFY(SRecordImage::write(present, { { 0xFF0000, SRecordImage::pattern(8) } }));
    CWriteStreamingSRecord job(&data, nullptr, {}, present);
    auto *reader = job.reader();
    QVERIFY(!job.setFilePath(path));
    QCOMPARE(job.reader(), reader);
    QVERIFY(job.setFilePath(present));
}

void TstStreamingJobs::noDevicesAndNoLibrary()
{
    LibFixture f;
    const CStreamData data = flashData(0, SRecordImage::pattern(10));
    CReadStreaming read(f.lib.get(), &data, {});
    QCOMPARE(read.recordLength(), 64u);
    QCOMPARE(read.read(), 5u);
    CWriteStreamingBinary binary(&data, nullptr, { 0x10087 });
    QCOMPARE(binary.recordLength(), 64u);
    QCOMPARE(binary.write(), 5u);
}

void TstStreamingJobs::readJobReadsBack()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QByteArray bytes = SRecordImage::pattern(48, 5);
    amp.programFlash(0xFF5000, bytes);
    CStreamData area(AStreamInfo::MemoryData);
    area.m_memoryType = MemoryFlash;
    area.m_startAddress = 0xFF5000;
    area.m_size = 48;
    CReadStreaming job(f.lib.get(), &area, { f.key(amp) });
    QSignalSpy finished(&job, &AStreaming::finished);
    QSignalSpy deviceErrors(&job, &AStreaming::deviceError);
    QCOMPARE(job.read(), 0u);
    QVERIFY(f.drive(2000, [&] { return finished.count() == 1; }));
    QCOMPARE(deviceErrors.count(), 0);
    CCanLib::CLocker lock(f.lib.get());
    const CStreamData *got =
        f.lib->deviceList().streamData(f.lib->deviceList().deviceId(f.key(amp)));
    QVERIFY(got);
    QCOMPARE(got->m_data, bytes);
}

void TstStreamingJobs::sRecordDataWriteFailureStops()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = m_dir.filePath("fail.s19");
    QVERIFY(SRecordImage::write(path, { { 0xFF6000, SRecordImage::pattern(32) } }));
    CStreamData data(AStreamInfo::SRecordFile);
    data.m_memoryType = MemoryFlash;
    FailingDataSRecordJob job(&data, f.lib.get(), { f.key(amp) }, path);
    QSignalSpy progress(&job, &AStreaming::stepProgress);
    QSignalSpy errors(&job, &AStreaming::error);
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(500, [&] { return errors.count() == 1; }));
    f.drive(300);
    QCOMPARE(errors.at(0).at(0).value<CanDevice::WriteStreamingResult>(),
             CanDevice::WriteStreamingBuildFailed);
    QCOMPARE(ints(progress), QList<int> { 0 });
    // The begin frame went out; no write request followed.
    QCOMPARE(taken(amp, 0x10).size(), 1);
    QCOMPARE(taken(amp, 0x50), QStringList());
}

void TstStreamingJobs::binReadBlocks()
{
    const QString path = m_dir.filePath("image.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SRecordImage::pattern(100));
    file.close();
    FirmwareUpdate::CBinRead reader(path);
    bool eof = true;
    QByteArray block;
    QCOMPARE(reader.getBlock(eof, block, 0), -2);
    QCOMPARE(reader.getBlock(eof, block, 64), 0);
    QCOMPARE(block.size(), 64);
    QVERIFY(!eof);
    QCOMPARE(reader.getBlock(eof, block, 64), 0);
    QCOMPARE(block, SRecordImage::pattern(100).mid(64));
    QVERIFY(eof);
    FirmwareUpdate::CBinRead missing(m_dir.filePath("none.bin"));
    QCOMPARE(missing.getBlock(eof, block, 64), -3);
}

void TstStreamingJobs::eraseSectorsProgressFramesAndOrder_data()
{
    QTest::addColumn<int>("hardwareType");
    QTest::addColumn<QList<quint32>>("starts");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QList<int>>("progress");
    // Four sectors of the Mirra layout, touched from the top down.
    QTest::newRow("type 3, four sectors")
        << 3 << QList<quint32>({ 0xFFC000, 0xFFA000, 0xFF8000, 0xFF0000 })
        << QStringList({ "50 45 66 ff c0", "50 45 66 ff a0", "50 45 66 ff 80", "50 45 66 ff 00" })
        << QList<int>({ 0, 0, 25, 50, 75, 100, 100 });
    QTest::newRow("type 3, PSD sector")
        << 3 << QList<quint32>({ 0xF08000 }) << QStringList({ "50 45 46 f0 80" })
        << QList<int>({ 0, 0, 100, 100 });
    QTest::newRow("type 4, three sectors")
        << 4 << QList<quint32>({ 0xFF8000, 0xFB0000, 0xFFA000 })
        << QStringList({ "50 45 66 ff 80", "50 45 66 fb 00", "50 45 66 ff a0" })
        << QList<int>({ 0, 0, 34, 67, 100, 100 });
}

void TstStreamingJobs::eraseSectorsProgressFramesAndOrder()
{
    QFETCH(int, hardwareType);
    QFETCH(QList<quint32>, starts);
    QFETCH(QStringList, frames);
    QFETCH(QList<int>, progress);
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7, 16, quint8(hardwareType)));
    QVERIFY(f.openWithAmps({ &amp }));
    QList<SRecordImage::Range> ranges;
    for (const quint32 start : starts)
        ranges << SRecordImage::Range(start + 0x10, SRecordImage::pattern(16));
    // The same sector again later must not be erased twice.
    ranges << SRecordImage::Range(starts.first() + 0x40, SRecordImage::pattern(16));
    const QString path = m_dir.filePath(QStringLiteral("erase%1.s19")
                                            .arg(QTest::currentDataTag())
                                            .replace(' ', '_')
                                            .replace(',', '_'));
    QVERIFY(SRecordImage::write(path, ranges));
    CStreamMsgOptionCmdEraseFlash erase(MemoryDefault, EraseSector, 0, 0);
    CWriteStreamingMsgOptionEraseFlashSector job(&erase, f.lib.get(), { f.key(amp) }, false, path);
    QSignalSpy steps(&job, &AStreaming::stepProgress);
    QSignalSpy finished(&job, &AStreaming::finished);
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(3000, [&] { return finished.count() == 1; }));
    QCOMPARE(job.sectorCount(), quint32(starts.size()));
    QCOMPARE(taken(amp, 0x50, 5), frames);
    QCOMPARE(ints(steps), progress);
}

void TstStreamingJobs::eraseUnknownHardwareFinishesEmpty()
{
    LibFixture f;
    SimulatedCanAmp amp(ampConfig(7, 16, 5));
    QVERIFY(f.openWithAmps({ &amp }));
    const QString path = m_dir.filePath("type5.s19");
    QVERIFY(SRecordImage::write(path, { { 0xFF0000, SRecordImage::pattern(16) } }));
    CStreamMsgOptionCmdEraseFlash erase(MemoryDefault, EraseSector, 0, 0);
    CWriteStreamingMsgOptionEraseFlashSector job(&erase, f.lib.get(), { f.key(amp) }, false, path);
    QSignalSpy steps(&job, &AStreaming::stepProgress);
    QSignalSpy finished(&job, &AStreaming::finished);
    QCOMPARE(job.write(), 0u);
    QCOMPARE(ints(steps), QList<int> { 0 });
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(ints(steps), QList<int>({ 0, 100 }));
    f.drive(200);
    QCOMPARE(taken(amp, 0x50), QStringList());
}

void TstStreamingJobs::eraseMixedTypesUseFirstDevice()
{
    LibFixture f;
    SimulatedCanAmp mirra(ampConfig(7, 16, 3));
    SimulatedCanAmp kelo(ampConfig(8, 16, 4));
    QVERIFY(f.openWithAmps({ &mirra, &kelo }));
    const QString path = m_dir.filePath("mixed.s19");
    // 0xFB0000 is a 64 KB sector for type 3 and a 32 KB one for type 4: same start.
    QVERIFY(SRecordImage::write(path, { { 0xF10000, SRecordImage::pattern(16) } }));
    CStreamMsgOptionCmdEraseFlash erase(MemoryDefault, EraseSector, 0, 0);
    CWriteStreamingMsgOptionEraseFlashSector job(&erase, f.lib.get(), { f.key(mirra), f.key(kelo) },
                                                 false, path);
    QSignalSpy finished(&job, &AStreaming::finished);
    QTest::ignoreMessage(QtWarningMsg,
                         "Erase job: devices of hardware types 3, 4 get the sectors of type 3");
    QCOMPARE(job.write(), 0u);
    QVERIFY(f.drive(3000, [&] { return finished.count() == 1; }));
    // The PSD sector of the first device's layout reaches both.
    QCOMPARE(taken(mirra, 0x50, 5), QStringList { "50 45 46 f1 00" });
    QCOMPARE(taken(kelo, 0x50, 5), QStringList { "50 45 46 f1 00" });
}

QTEST_GUILESS_MAIN(TstStreamingJobs)
#include "tst_streamingjobs.moc"
