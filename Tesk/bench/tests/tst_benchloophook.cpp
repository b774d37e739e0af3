// The session benchmark's hook on the main loop's waits: a turn is the work between two waits,
// an idle loop wakes only for what it has to do, a hook taken off calls nothing more, and a
// loop that does not run on GLib is refused.
#include "BenchLoopHook.h"

#include "BenchBusyWork.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using sessionbench::BenchLoopHook;

class tst_BenchLoopHook : public QObject
{
    Q_OBJECT

private slots:
    void turnsLieBetweenTheWaits();
    void oneHookAtATime();
    void aLoopWithoutGLibIsRefused();
};

namespace {

// Runs the loop for ms.
void runLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

void tst_BenchLoopHook::turnsLieBetweenTheWaits()
{
    QElapsedTimer clock;
    clock.start();
    int waits = 0;
    int wakes = 0;
    qint64 wokeNs = 0;
    qint64 longestNs = 0;
    {
        BenchLoopHook hook(
            [&] {
                ++waits;
                if (wakes > 0)
                    longestNs = std::max(longestNs, clock.nsecsElapsed() - wokeNs);
            },
            [&] {
                ++wakes;
                wokeNs = clock.nsecsElapsed();
            });
        QCOMPARE(hook.error(), QString());
        // A turn of 40 ms of work, then an idle loop.
        QTimer::singleShot(0, [] { sessionbench::tests::work(40); });
        runLoop(300);
        QVERIFY2(longestNs >= 40 * sessionbench::tests::kMs, qPrintable(QString::number(longestNs)));
        QVERIFY2(longestNs < 1000 * sessionbench::tests::kMs, qPrintable(QString::number(longestNs)));
        // Waits and wakes come in pairs; idle, the loop woke a few times, not at a beat of its own.
        QVERIFY(waits >= wakes && waits <= wakes + 1);
        QVERIFY2(wakes < 30, qPrintable(QString::number(wakes)));
    }
    const int before = waits + wakes;
    runLoop(50);
    QCOMPARE(waits + wakes, before);
}

void tst_BenchLoopHook::oneHookAtATime()
{
    BenchLoopHook first([] {}, [] {});
    QCOMPARE(first.error(), QString());
    BenchLoopHook second([] {}, [] {});
    QVERIFY(!second.error().isEmpty());
    runLoop(20);
}

void tst_BenchLoopHook::aLoopWithoutGLibIsRefused()
{
    if (qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        // The run below: GLib is loaded, but no loop of this process runs on it.
        BenchLoopHook hook([] {}, [] {});
        QVERIFY2(hook.error().contains(QLatin1String("does not run on GLib")), qPrintable(hook.error()));
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("aLoopWithoutGLibIsRefused") });
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : tst_BenchLoopHook::aLoopWithoutGLibIsRefused()"), output.constData());
}

QTEST_GUILESS_MAIN(tst_BenchLoopHook)
#include "tst_benchloophook.moc"
