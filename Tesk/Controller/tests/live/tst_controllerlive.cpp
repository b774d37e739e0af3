// The controller with the application's own remote library against a simulated Ethernet
// box with four amplifiers, inside the test's own network namespace: the box found at its
// dedicated address, opened when going Online, its bus load followed, its loss reported and
// answered with a reset and a new scan, Offline closing it.
#include "BoundedWait.h"
#include "BoxTestNetns.h"
#include "ControllerFixture.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/interface.h"
#include "DataModel/userPreferences.h"
#include "SimProcess.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <csignal>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;

class TestControllerLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxOnlineAndLost();

private:
    QString m_skip;
};

void TestControllerLive::initTestCase()
{
    ControllerFixture::usePrivateHome();
    BoxTestNetns::enter(&m_skip);
    // The application reads the shipping driver database beside the program.
    const QString db = QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
    QFile::remove(db);
    QVERIFY(QFile::copy(QStringLiteral(SHIPPING_DB), db));
}

void TestControllerLive::boxOnlineAndLost()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    SimProcess sim(QStringLiteral(AMPSIM_PROGRAM),
                   { QStringLiteral("--rig"), QStringLiteral("Mirra:1.01:4"), QStringLiteral("--bind"),
                     QStringLiteral("198.51.100.2"), QStringLiteral("--ident"), QStringLiteral("198.51.100.2") });
    QVERIFY2(sim.start(), qPrintable(sim.description()));

    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    CUserPreferences wanted(*f.controller->userPreferences());
    wanted.setDedicatedOstraAddrList({ CDedicatedOstraAddress(QStringLiteral("198.51.100.2"), QString()) });
    f.controller->updateUserPreferences(&wanted);

    // The scan finds the box at its dedicated address: a record of its own.
    auto boxRecord = [&f](QString *id) {
        QStringList ids;
        f.controller->listValueRecordIdentifiers(DG_Interface, ids);
        for (const QString &candidate : qAsConst(ids)) {
            CInterfaceRecord record(VM_Data | VM_Status);
            record.setUniqueId(candidate);
            if (f.controller->getRecord(&record) && record.infos().size() > 0
                && record.infos().first().portId.startsWith(QLatin1String("IP=198.51.100.2"))) {
                *id = candidate;
                return true;
            }
        }
        return false;
    };
    QString id;
    f.controller->onScanInterfaces();
    QVERIFY2(waitUntil([&] { return boxRecord(&id); }, 20000), qPrintable(f.gui->log.join('\n')));

    f.controller->onRequestInterfaceOpenChange(id, true);
    QVERIFY(waitUntil([&] { return f.controller->checkForValidInterface() == 0; }, 10000));
    f.controller->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);
    CInterfaceRecord record(VM_Status);
    record.setUniqueId(id);
    QVERIFY(f.controller->getRecord(&record) && record.isOpen());
    QVERIFY(f.controller->remLib()->pollingRefs() > 0);

    // The bus load the controller shows follows what the box reports.
    auto busload = [&f, &id] {
        CInterfaceRecord load(VM_Status | CInterfaceRecord::VM_Busload);
        load.setUniqueId(id);
        return f.controller->getRecord(&load) && load.hasBusload() ? load.busload() : -1;
    };
    QVERIFY(f.controller->isBusloadTimerRunning());
    QVERIFY(sim.commandOk(QStringLiteral("box busload 0")));
    QVERIFY2(waitUntil([&] { return busload() == 0; }, 10000), qPrintable(QString::number(busload())));
    QVERIFY(sim.commandOk(QStringLiteral("box busload 3000")));
    QVERIFY2(waitUntil([&] { return busload() > 0; }, 10000), qPrintable(QString::number(busload())));

    // The box goes away: the user is told. OK resets the interface, which then finds no
    // connection (a report only its reset gives), and scans again in between.
    f.gui->interfaceErrorAnswer = AGuiInterface::IEDB_Ok;
    ::kill(pid_t(sim.pid()), SIGKILL);
    const QLatin1String error("gui:displayInterfaceError");
    auto fromFirstError = [&f, error] {
        QStringList lines;
        for (const QString &line : qAsConst(f.gui->log)) {
            if (line.startsWith(error) || (!lines.isEmpty() && line == QLatin1String("gui:interfaceScanStarted")))
                lines.append(line);
        }
        return lines;
    };
    QVERIFY2(waitUntil([&] { return fromFirstError().filter(error).size() >= 2; }, 30000),
             qPrintable(f.gui->log.join('\n')));
    const QStringList sequence = fromFirstError();
    QVERIFY2(sequence.at(0).contains(QLatin1String("TCP connection lost.")), qPrintable(sequence.at(0)));
    QCOMPARE(sequence.at(1), QStringLiteral("gui:interfaceScanStarted"));
    const QString second = sequence.filter(error).at(1);
    QVERIFY2(second.contains(QLatin1String("TCP connection not established.")), qPrintable(second));

    f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QVERIFY(f.controller->getRecord(&record) && !record.isOpen());
}

QTEST_MAIN(TestControllerLive)
#include "tst_controllerlive.moc"
