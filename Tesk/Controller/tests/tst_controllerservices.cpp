// The controller's smaller services: the array verification's log handler, the
// system-information report, the picture resources, the firmware, service and project hooks
// and the details-view definitions, on a real working project.
#include "ControllerFixture.h"
#include "Controller/ArrayVerificationLog.h"
#include "Controller/CSystemInfoReport.h"
#include "MessageCapture.h"
#include "qvSystemInfo.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace P7742;
using namespace P7742::Controller;

namespace {

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void every121(int &a, int &b, int &c)
{
    a = 12;
    b = 2;
    c = 1;
}

} // namespace

class TestControllerServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ControllerFixture::usePrivateHome(); }
    void cleanup() { QSettings().clear(); }

    void verificationLogLines();
    void verificationLogRemovalAndReinstall();
    void verificationLogThreads();

    void reportGolden();
    void reportWebModes_data();
    void reportWebModes();
    void reportOfTheSpine();
};

// --- array verification log ---

void TestControllerServices::verificationLogLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    MessageCapture outer; // the handler before the installation
    installArrayVerificationLog(path);
    QCOMPARE(arrayVerificationLogFileName(), path);
    qWarning("warned %d", 1);
    qCritical("broken");
    qInfo("informed");
    qDebug("debugged");
    removeArrayVerificationLog();
    QCOMPARE(fileLines(path), QStringList({"warned 1", "CRITICAL: broken", "informed", "debugged"}));
    QVERIFY(outer.messages().isEmpty());
    // A fatal message ends the program after the handler: its line through the formatter.
    QCOMPARE(verificationLogLine(QtFatalMsg, "gone"), QString("FATAL: gone"));

    // A path that cannot be opened drops the message; nothing reaches the previous handler.
    const QString bad = dir.filePath("missing/folder/log.txt");
    installArrayVerificationLog(bad);
    qWarning("dropped");
    removeArrayVerificationLog();
    QVERIFY(!QFile::exists(bad));
    QVERIFY(outer.messages().isEmpty());
}

void TestControllerServices::verificationLogRemovalAndReinstall()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.txt");
    const QString second = dir.filePath("second.txt");
    MessageCapture outer;
    installArrayVerificationLog(first);
    qWarning("one");
    installArrayVerificationLog(second); // a later verification: the newer file
    qWarning("two");
    removeArrayVerificationLog();
    qWarning("three");
    removeArrayVerificationLog(); // a second removal leaves the previous handler in place
    qWarning("four");
    QCOMPARE(fileLines(first), QStringList({"one"}));
    QCOMPARE(fileLines(second), QStringList({"two"}));
    QCOMPARE(outer.texts(), QStringList({"three", "four"}));
    QVERIFY(arrayVerificationLogFileName().isEmpty());
}

void TestControllerServices::verificationLogThreads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("threads.txt");
    installArrayVerificationLog(path);
    const QString longText(200, QLatin1Char('x'));
    std::unique_ptr<QThread> threads[2];
    for (int t = 0; t < 2; ++t) {
        threads[t].reset(QThread::create([t, longText] {
            for (int i = 0; i < 1000; ++i)
                qWarning("t%d-%d-%s", t, i, qPrintable(longText));
        }));
        threads[t]->start();
    }
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    removeArrayVerificationLog();
    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 2000);
    const QRegularExpression whole(QString("^t[01]-\\d+-%1$").arg(longText));
    for (const QString &line : lines)
        QVERIFY2(whole.match(line).hasMatch(), qPrintable(line.left(40)));
}

// --- system-information report ---

void TestControllerServices::reportGolden()
{
    CSystemInfoReport::Inputs in;
    in.applicationName = "Tesk";
    in.applicationVersion = "2.0.3";
    for (auto *v : {&in.core, &in.remoteDriver, &in.remLib, &in.ocaLib, &in.canLib, &in.gui, &in.systemInfo})
        *v = CSystemInfoReport::read(every121);
    in.carnitVersion = "1.2.12";
    in.databaseMajor = "3";
    in.databaseMinor = "14";
    in.databaseInfo = "fixture";
    in.driverFile = "/opt/tesk/bin/qvRemLib.db3";
    in.computerReport = "COMPUTER\nlast line\n";
    in.updateFileUrl = "https://updates.example/tesk.xml";
    in.webUpdateMode = 1;
    in.daysBetweenSearch = 30;
    const QString golden = QStringLiteral(
        "########### Application and Libraries version ########\n"
        "Tesk:                        2.0.3\n"
        "qvCore library version:         1.2.12\n"
        "qvRemoteDriver library version: 1.2.12\n"
        "qvRemLib library version:       1.2.12\n"
        "qvOcaLib library version:       1.2.12\n"
        "qvCanLib library version:       1.2.12\n"
        "Carnit library version:            1.2.12\n"
        "qvGui library version:          1.2.12\n"
        "qvSystemInfo library version:   1.2.12\n"
        "Driver database version:        3.14 (fixture)\n"
        "Driver file: /opt/tesk/bin/qvRemLib.db3\n"
        "\n"
        "COMPUTER\nlast line\n"
        "### WebUpdate info ###\n"
        "Update file URL:   https://updates.example/tesk.xml\n"
        "Update mode:       1 = always\n"
        "daysBetweenSearch: 30\n");
    QCOMPARE(CSystemInfoReport::build(in), golden);
}

void TestControllerServices::reportWebModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("modeLine");
    const auto row = [](const char *name, int mode, int days, const char *line) {
        QTest::newRow(name) << mode << days << QString(line);
    };
    row("every n days", 2, 14, "Update mode:       2 = every 14 days\n");
    row("unknown", 7, 3, "Update mode:       7 = unknown\n");
    row("not defined", -1, 0, "Update mode:       -1 = not defined\n");
    row("never", 0, 5, "Update mode:       0 = never\n");
}

void TestControllerServices::reportWebModes()
{
    QFETCH(int, mode);
    QFETCH(int, days);
    QFETCH(QString, modeLine);
    CSystemInfoReport::Inputs in;
    in.webUpdateMode = mode;
    in.daysBetweenSearch = days;
    const QString text = CSystemInfoReport::build(in);
    QVERIFY2(text.endsWith(modeLine + QString("daysBetweenSearch: %1\n").arg(days)), qPrintable(text));
}

void TestControllerServices::reportOfTheSpine()
{
    ControllerFixture f;
    QString text = "earlier contents";
    emit f.gui->systemInfoRequest(text); // the facade's request, answered directly
    QVERIFY(!text.contains("earlier contents"));
    QVERIFY(text.startsWith("########### Application and Libraries version ########\n"));
    for (const char *line : {"qvCore library version:         1.2.12\n", "qvRemoteDriver library version: 1.2.12\n",
                             "qvRemLib library version:       1.2.12\n", "qvOcaLib library version:       1.2.12\n",
                             "qvCanLib library version:       1.2.12\n", "Carnit library version:            1.2.12\n",
                             "qvGui library version:          1.2.12\n", "qvSystemInfo library version:   1.2.12\n"})
        QVERIFY2(text.contains(QLatin1String(line)), line);
    // The computer report follows the blank line; without a hub the web update is undefined.
    const int blank = text.indexOf("\n\n");
    QVERIFY(blank > 0);
    QVERIFY(text.mid(blank + 2).startsWith(quorvel::SystemInfo::allInfos(false).left(20)));
    QVERIFY(text.endsWith("Update mode:       -1 = not defined\ndaysBetweenSearch: 0\n"));
}

QTEST_MAIN(TestControllerServices)
#include "tst_controllerservices.moc"
