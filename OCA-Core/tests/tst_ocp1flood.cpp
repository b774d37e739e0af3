// oca-test-device under a flood on one session: 1,000,000 commands without responses, then
// 300,000 with responses read slowly. The device's resident memory stays bounded and a second
// session keeps getting its answers.

#include "Ocp1GetOcaVersionPdu.h"
#include "Ocp1RawPeer.h"

#include <QtTest>

#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <poll.h>
#include <sys/socket.h>

namespace {
// GetOcaVersion as one PDU of one command of the type (0: no response wanted).
QByteArray getOcaVersion(char type, unsigned int handle)
{
    QByteArray pdu(reinterpret_cast<const char *>(Ocp1GetOcaVersionPdu),
                   static_cast<int>(sizeof(Ocp1GetOcaVersionPdu)));
    pdu[static_cast<int>(Ocp1GetOcaVersionTypeAt)] = type;
    for (int i = 0; i < 4; ++i) {
        pdu[static_cast<int>(Ocp1GetOcaVersionHandleAt) + i] =
            static_cast<char>((handle >> (24 - 8 * i)) & 0xFF);
    }
    return pdu;
}

// Resident memory of the process in kB, 0 when unknown.
long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// Complete PDUs other than keep-alives taken from the front of the bytes.
int takeAnswers(QByteArray &data)
{
    int answers = 0;
    int offset = 0;
    while (data.size() - offset >= 10) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData()) + offset;
        const std::uint32_t size = (std::uint32_t(bytes[3]) << 24) |
            (std::uint32_t(bytes[4]) << 16) | (std::uint32_t(bytes[5]) << 8) | bytes[6];
        if (data.size() - offset < static_cast<int>(size) + 1) {
            break;
        }
        answers += bytes[7] == 4 ? 0 : ((bytes[8] << 8) | bytes[9]);
        offset += static_cast<int>(size) + 1;
    }
    data.remove(0, offset);
    return answers;
}
} // namespace

class TestOcp1Flood : public QObject
{
    Q_OBJECT

private slots:
    void boundedMemoryAndServedSessions();
};

void TestOcp1Flood::boundedMemoryAndServedSessions()
{
    const QString program = QCoreApplication::applicationDirPath() + "/oca-test-device";
    if (!QFileInfo::exists(program)) {
        QSKIP("oca-test-device is not built");
    }
    QProcess device;
    device.setStandardErrorFile(QProcess::nullDevice());
    // Memory that AddressSanitizer holds back after a free is its own, not the device's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS",
                       sanitizer + (sanitizer.isEmpty() ? "" : ":") + "quarantine_size_mb=8");
    device.setProcessEnvironment(environment);
    device.start(program, {});
    QVERIFY(device.waitForStarted(5000));
    QByteArray line;
    QElapsedTimer timer;
    timer.start();
    while (!line.startsWith("port ") && timer.elapsed() < 10000) {
        if (device.canReadLine()) {
            line = device.readLine().trimmed();
        } else {
            device.waitForReadyRead(200);
        }
    }
    QVERIFY2(line.startsWith("port "), line.constData());
    const auto port = static_cast<std::uint16_t>(line.mid(5).toUInt());
    const qint64 pid = device.processId();

    Ocp1RawPeer floodPeer;
    Ocp1RawPeer probePeer;
    QVERIFY(floodPeer.connectTcp("127.0.0.1", port) && probePeer.connectTcp("127.0.0.1", port));
    const int flood = floodPeer.descriptor();
    const int probe = probePeer.descriptor();
    QTest::qWait(200);
    const long idleKb = residentKb(pid);
    QVERIFY(idleKb > 0);

    const int withoutResponse = 1000000;
    const int withResponse = 300000;
    QByteArray silent;
    QByteArray answered;
    for (int i = 0; i < 1000; ++i) {
        silent += getOcaVersion(0, static_cast<unsigned int>(i));
        answered += getOcaVersion(1, static_cast<unsigned int>(i));
    }
    const int perBatch = 1000;
    int batchesSent = 0;
    int offset = 0;
    int answers = 0;
    QByteArray floodBytes;
    long peakKb = idleKb;
    std::vector<qint64> roundTrips;
    QElapsedTimer probeSent;
    bool probing = false;
    QByteArray probeBytes;
    QElapsedTimer lastRead;
    lastRead.start();
    QElapsedTimer lastSample;
    lastSample.start();
    timer.restart();
    const int totalBatches = (withoutResponse + withResponse) / perBatch;
    while ((batchesSent < totalBatches || answers < withResponse) && timer.elapsed() < 120000) {
        const QByteArray &batch = batchesSent < withoutResponse / perBatch ? silent : answered;
        pollfd entries[2] = { { flood, short(batchesSent < totalBatches ? POLLOUT : 0), 0 },
                              { probe, POLLIN, 0 } };
        poll(entries, 2, 5);
        if ((entries[0].revents & POLLOUT) != 0) {
            const ssize_t sent = ::send(flood, batch.constData() + offset,
                                        static_cast<size_t>(batch.size() - offset),
                                        MSG_NOSIGNAL | MSG_DONTWAIT);
            QVERIFY(sent >= 0 || errno == EAGAIN);
            offset += sent > 0 ? static_cast<int>(sent) : 0;
            if (offset == batch.size()) {
                offset = 0;
                ++batchesSent;
            }
        }
        // The flooding peer reads its answers slowly: 4 kB every 5 ms at most.
        if (batchesSent > withoutResponse / perBatch && lastRead.elapsed() >= 5) {
            lastRead.restart();
            char chunk[4096];
            const ssize_t received = ::recv(flood, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (received > 0) {
                floodBytes.append(chunk, static_cast<int>(received));
                answers += takeAnswers(floodBytes);
            }
        }
        if ((entries[1].revents & POLLIN) != 0) {
            char chunk[256];
            const ssize_t received = ::recv(probe, chunk, sizeof(chunk), MSG_DONTWAIT);
            QVERIFY(received > 0);
            probeBytes.append(chunk, static_cast<int>(received));
            if (takeAnswers(probeBytes) > 0) {
                roundTrips.push_back(probeSent.elapsed());
                probing = false;
            }
        }
        if (!probing && lastSample.elapsed() >= 50) {
            lastSample.restart();
            peakKb = std::max(peakKb, residentKb(pid));
            const QByteArray command = getOcaVersion(1, 0xABCD);
            QCOMPARE(::send(probe, command.constData(), static_cast<size_t>(command.size()),
                            MSG_NOSIGNAL),
                     static_cast<ssize_t>(command.size()));
            probeSent.start();
            probing = true;
        }
    }
    peakKb = std::max(peakKb, residentKb(pid));
    floodPeer.close();
    probePeer.close();
    device.closeWriteChannel();
    if (!device.waitForFinished(10000)) {
        device.kill();
        device.waitForFinished(2000);
    }
    qInfo("%d batches in %lld ms; resident %ld kB idle, %ld kB at most; %zu round trips",
          batchesSent, static_cast<long long>(timer.elapsed()), idleKb, peakKb,
          roundTrips.size());
    QCOMPARE(batchesSent, totalBatches);
    QCOMPARE(answers, withResponse);
    QVERIFY2(peakKb - idleKb < 64 * 1024, qPrintable(QString::number(peakKb - idleKb)));
    QVERIFY(roundTrips.size() >= 5);
    std::sort(roundTrips.begin(), roundTrips.end());
    const qint64 median = roundTrips[roundTrips.size() / 2];
    QVERIFY2(median < 100, qPrintable(QString::number(median)));
}

QTEST_GUILESS_MAIN(TestOcp1Flood)
#include "tst_ocp1flood.moc"
