// The TFTP server thread on loopback at a test port: servers per address started and stopped in
// order, the relayed signals on the main thread, a failed bind beside a working server, setters
// ignored while running, read-only serving and the subnet confinement.
#include "CTftpThread.h"

#include "BoundedProcess.h"
#include "ScriptedUdpPeer.h"
#include "SignalLines.h"
#include "TftpBytes.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

using quorvel::TovanUpdate::CTftpThread;

namespace {

const QString Lo1 = QStringLiteral("127.0.0.1");
const QString Lo2 = QStringLiteral("127.0.0.2");

// The thread's signals as lines; a signal that arrives off the main thread is marked.
void record(SignalLines &lines, CTftpThread &thread)
{
    QThread *const main = QThread::currentThread();
    const auto mark = [main](const QString &line) {
        return QThread::currentThread() == main ? line : QStringLiteral("OFF MAIN ") + line;
    };
    lines.record(&thread, &CTftpThread::loggingInfo,
                 [mark](const QString &text) { return mark(QStringLiteral("log ") + text); });
    lines.record(&thread, &CTftpThread::progressInfo, [mark](const QString &ip, int progress) {
        return mark(QStringLiteral("progress %1 %2").arg(ip).arg(progress));
    });
    lines.record(&thread, &CTftpThread::getRequestFromClient,
                 [mark](const QString &ip, const QString &name) {
                     return mark(QStringLiteral("get %1 %2").arg(ip, name));
                 });
    lines.record(&thread, &CTftpThread::putRequestFromClient,
                 [mark](const QString &ip, const QString &name) {
                     return mark(QStringLiteral("put %1 %2").arg(ip, name));
                 });
    lines.record(&thread, &CTftpThread::getRequestFromClientFinished,
                 [mark](const QString &ip, const QString &name, bool ok) {
                     return mark(QStringLiteral("got %1 %2 %3").arg(ip, name).arg(ok));
                 });
    lines.record(&thread, &CTftpThread::putRequestFromClientFinished,
                 [mark](const QString &ip, const QString &name, bool ok) {
                     return mark(QStringLiteral("putdone %1 %2 %3").arg(ip, name).arg(ok));
                 });
}

QStringList logLines(const SignalLines &lines)
{
    QStringList out;
    for (const QString &line : lines.starting(QStringLiteral("log "))) {
        out << line.mid(4);
    }
    return out;
}

} // namespace

class TestToolTftpThread : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoServersServeAndStop();
    void boundAddressFailsOtherServes();
    void subnetConfined();

private:
    bool startThread(const QList<QString> &addresses, const QHash<QString, QString> &netmasks);
    bool stopThread();
    QByteArray image() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CTftpThread> m_thread;
    SignalLines *m_lines = nullptr;
    quint16 m_port = 0;
};

void TestToolTftpThread::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QFile file(m_dir->filePath(QStringLiteral("uImage")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(image()) == image().size());
    file.close();
    m_port = ScriptedUdpPeer::freePort();
    m_thread = std::make_unique<CTftpThread>();
    m_lines = new SignalLines;
    m_lines->setParent(m_thread.get());
    record(*m_lines, *m_thread);
}

void TestToolTftpThread::cleanup()
{
    QVERIFY(stopThread());
    m_thread.reset();
    m_lines = nullptr;
    m_dir.reset();
}

QByteArray TestToolTftpThread::image() const
{
    QByteArray bytes(1500, '\0');
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 31 + 7);
    }
    return bytes;
}

bool TestToolTftpThread::startThread(const QList<QString> &addresses,
                                     const QHash<QString, QString> &netmasks)
{
    m_thread->setTftpServerAddrList(addresses);
    m_thread->setTftpServerNetmasks(netmasks);
    m_thread->setTftpServerWorkingDir(QDir(m_dir->path()));
    m_thread->setTftpServerPort(m_port);
    m_thread->start();
    return QTest::qWaitFor(
        [&] {
            return logLines(*m_lines).filter(QRegularExpression("^TFTP server start")).size() ==
                addresses.size();
        },
        10000);
}

bool TestToolTftpThread::stopThread()
{
    if (!m_thread || !m_thread->isRunning()) {
        return true;
    }
    m_thread->quit();
    return QTest::qWaitFor([&] { return m_thread->isFinished(); }, 10000);
}

void TestToolTftpThread::twoServersServeAndStop()
{
    const QString tftp = QStandardPaths::findExecutable(QStringLiteral("tftp"));
    if (tftp.isEmpty()) {
        QSKIP("tftp client (tftp-hpa) not installed");
    }
    const QString mask = QStringLiteral("255.0.0.0");
    QVERIFY(startThread({ Lo1, Lo2 }, { { Lo1, mask }, { Lo2, mask } }));
    QCOMPARE(logLines(*m_lines),
             (QStringList { "TFTP server started successfully on 127.0.0.1.",
                            "TFTP server started successfully on 127.0.0.2." }));
    m_lines->take();

    // Setters while running change nothing.
    m_thread->setTftpServerAddrList({ QStringLiteral("127.0.0.3") });
    m_thread->setTftpServerWorkingDir(QDir(QStringLiteral("/")));
    QCOMPARE(m_thread->tftServerAddrList(), (QList<QString> { Lo1, Lo2 }));
    QCOMPARE(m_thread->tftpServerWorkingDir(), QDir(m_dir->path()));

    // Folder parts of a requested name are dropped.
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("got"));
    QString output;
    QCOMPARE(BoundedProcess::run(
                 tftp,
                 { "-m", "octet", Lo2, QString::number(m_port), "-c", "get", "a/b/uImage", target },
                 30000, &output),
             0);
    QFile got(target);
    QVERIFY2(got.open(QIODevice::ReadOnly), qPrintable(output));
    QVERIFY(got.readAll() == image());
    QTRY_VERIFY(!m_lines->starting(QStringLiteral("got ")).isEmpty());
    const QStringList transfer = m_lines->take().filter(QRegularExpression("^(get|progress|got) "));
    // In the order produced: the request, its progress up to 100, its end.
    QVERIFY(transfer.size() >= 3);
    QVERIFY(transfer.first().startsWith("get 127.0.0.") &&
            transfer.first().endsWith(" a/b/uImage"));
    QCOMPARE(transfer.mid(1, transfer.size() - 2).filter(QRegularExpression("^progress ")).size(),
             transfer.size() - 2);
    QVERIFY(transfer.at(transfer.size() - 2).endsWith(" 100"));
    QVERIFY(transfer.last().endsWith(" a/b/uImage 1"));

    // Read-only: a write request is refused and the file stays.
    ScriptedUdpPeer peer;
    QString failure;
    QVERIFY2(peer.run({ ScriptedUdpPeer::Step::send(TftpBytes::wrq("uImage"), m_port),
                        ScriptedUdpPeer::Step::expect(TftpBytes::error(2, "Access violation")) },
                      &failure),
             qPrintable(failure));
    QTRY_COMPARE(m_lines->starting(QStringLiteral("put ")), QStringList { "put 127.0.0.1 uImage" });
    QFile kept(m_dir->filePath(QStringLiteral("uImage")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(kept.readAll() == image());

    m_lines->take();
    QVERIFY(stopThread());
    QCoreApplication::processEvents();
    QCOMPARE(
        logLines(*m_lines),
        (QStringList { "TFTP server on 127.0.0.1 stopped.", "TFTP server on 127.0.0.2 stopped." }));
    QVERIFY(m_lines->lines.filter("OFF MAIN").isEmpty());

    // The next run takes the list set after the end.
    m_lines->take();
    QVERIFY(startThread({ Lo2 }, {}));
    QCOMPARE(logLines(*m_lines), QStringList { "TFTP server started successfully on 127.0.0.2." });
}

void TestToolTftpThread::boundAddressFailsOtherServes()
{
    QUdpSocket taken;
    QVERIFY(taken.bind(QHostAddress(Lo1), m_port));
    QVERIFY(startThread({ Lo1, Lo2 }, {}));
    const QStringList lines = logLines(*m_lines);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith("TFTP Server: bind for server socket failed: '"),
             qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QStringLiteral("TFTP server startup failed on 127.0.0.1: error code 3"));
    QCOMPARE(lines.at(2), QStringLiteral("TFTP server started successfully on 127.0.0.2."));

    // 127.0.0.2 answers itself without a netmask.
    ScriptedUdpPeer peer(1, QHostAddress(Lo2));
    QVERIFY(peer.send(TftpBytes::rrq("uImage"), m_port, 0, QHostAddress(Lo2)));
    ScriptedUdpPeer::Datagram datagram;
    QVERIFY(peer.next(&datagram, 5000));
    QCOMPARE(TftpBytes::opcode(datagram.data), quint16(3));
    QVERIFY(datagram.data.mid(4) == image().left(512));

    m_lines->take();
    QVERIFY(stopThread());
    QCoreApplication::processEvents();
    QCOMPARE(
        logLines(*m_lines),
        (QStringList { "TFTP server on 127.0.0.1 stopped.", "TFTP server on 127.0.0.2 stopped." }));
}

void TestToolTftpThread::subnetConfined()
{
    QVERIFY(startThread({ Lo1 }, { { Lo1, QStringLiteral("255.255.255.255") } }));
    ScriptedUdpPeer outside(1, QHostAddress(Lo2));
    QVERIFY(outside.send(TftpBytes::rrq("uImage"), m_port));
    QTRY_VERIFY(logLines(*m_lines).contains(
        "TFTP Server: request from 127.0.0.2 outside the allowed subnet dropped."));
    ScriptedUdpPeer::Datagram datagram;
    QVERIFY(!outside.next(&datagram, 300));
    QVERIFY(m_lines->starting(QStringLiteral("get ")).isEmpty());

    ScriptedUdpPeer inside;
    QVERIFY(inside.send(TftpBytes::rrq("uImage"), m_port));
    QVERIFY(inside.next(&datagram, 5000));
    QCOMPARE(TftpBytes::opcode(datagram.data), quint16(3));
}

QTEST_GUILESS_MAIN(TestToolTftpThread)
#include "tst_tooltftpthread.moc"
