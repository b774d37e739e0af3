// The server against the tftp-hpa client program on loopback.
#include "tftpsupport/TftpTestFiles.h"
#include "BoundedProcess.h"
#include "tftpsupport/TftpServerFixture.h"
#include "tftp/TftpServerTiming.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <vector>

using namespace quorvel::CoreLib::TFTP;

namespace {
QStringList clientArgs(quint16 port, const QString &command, const QString &a, const QString &b)
{
    return { "-m", "octet", "127.0.0.1", QString::number(port), "-c", command, a, b };
}

} // namespace

class TestTftpServerInterop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void get_data();
    void get();
    void put();
    void fourClientsAtOnce();

private:
    QString m_tftp;
};

void TestTftpServerInterop::initTestCase()
{
    m_tftp = QStandardPaths::findExecutable(QStringLiteral("tftp"));
    if (m_tftp.isEmpty())
        QSKIP("tftp client (tftp-hpa) not installed");
    TftpServerTiming::setForTest(100, 1000);
}

void TestTftpServerInterop::get_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("512") << 512;
    QTest::newRow("5000") << 5000;
    QTest::newRow("1 MiB") << 1048576;
}

void TestTftpServerInterop::get()
{
    QFETCH(int, size);
    TftpServerFixture f;
    const QByteArray content = pattern(size, 3);
    QVERIFY(f.writeFile(QStringLiteral("image"), content));
    QVERIFY(f.start());
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("got"));
    QString output;
    QCOMPARE(BoundedProcess::run(m_tftp, clientArgs(f.port, "get", "image", target), 60000, &output),
             0);
    QFile got(target);
    QVERIFY2(got.open(QIODevice::ReadOnly), qPrintable(output));
    QVERIFY(got.readAll() == content);
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 1, 5000);
    QCOMPARE(f.getDone.at(0).at(2).toBool(), true);
}

void TestTftpServerInterop::put()
{
    TftpServerFixture f;
    QVERIFY(f.start());
    QTemporaryDir local;
    const QString source = local.filePath(QStringLiteral("send"));
    const QByteArray content = pattern(100000, 7);
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    QString output;
    QCOMPARE(BoundedProcess::run(m_tftp, clientArgs(f.port, "put", source, "upload"), 60000,
                                 &output),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(f.putDone.count(), 1, 5000);
    QCOMPARE(f.putDone.at(0), (QList<QVariant> { "127.0.0.1", "upload", true }));
    QVERIFY(f.readFile(QStringLiteral("upload")) == content);
}

void TestTftpServerInterop::fourClientsAtOnce()
{
    TftpServerFixture f;
    QVector<QByteArray> contents;
    for (int i = 0; i < 4; ++i) {
        contents << pattern(200000 + i * 1000, i);
        QVERIFY(f.writeFile(QStringLiteral("image%1").arg(i), contents.last()));
    }
    QVERIFY(f.start());
    QTemporaryDir local;
    std::vector<std::unique_ptr<BoundedProcess>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<BoundedProcess>(
            m_tftp, clientArgs(f.port, "get", QStringLiteral("image%1").arg(i),
                               local.filePath(QStringLiteral("got%1").arg(i)))));
        QVERIFY(clients.back()->start());
    }
    for (auto &client : clients)
        QVERIFY(client->wait(60000));
    for (int i = 0; i < 4; ++i) {
        QFile got(local.filePath(QStringLiteral("got%1").arg(i)));
        QVERIFY(got.open(QIODevice::ReadOnly));
        QVERIFY2(got.readAll() == contents.at(i), qPrintable(QString::number(i)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.getDone.count(), 4, 5000);
}

QTEST_GUILESS_MAIN(TestTftpServerInterop)
#include "tst_tftpserverinterop.moc"
