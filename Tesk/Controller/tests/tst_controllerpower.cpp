// The sleep block of the online controller, taken from a logind stand-in on a private bus:
// Online takes it, Offline and the controller's end release it, and an update while online
// adds no second inhibitor.
#include "ControllerFixture.h"
#include "LogindStandIn.h"
#include "Controller/P7742Globals.h"
#include "DataModel/interface.h"

#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using quorvel::RemLib::CRemoteInterface;

class TestControllerPower : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlineHoldsTheSleepBlock();

private:
    // Gives the fixture one CAN interface marked for opening.
    static void addMarkedInterface(ControllerFixture &f);
    // The stand-in's next line starts with the word.
    bool next(const QString &word);

    LogindStandIn m_logind;
};

void TestControllerPower::initTestCase()
{
    ControllerFixture::usePrivateHome();
    // Before the first use of the system bus in this process.
    const QString why = m_logind.start(600);
    if (why.startsWith(QLatin1String("skip")))
        QSKIP(qPrintable(why));
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

void TestControllerPower::addMarkedInterface(ControllerFixture &f)
{
    CRemoteInterface info;
    info.name = info.interfaceId = QStringLiteral("CAN1");
    info.type = QStringLiteral("Nesko");
    info.portId = QStringLiteral("COM=/dev/ttyCAN1");
    info.state = 1; // connected
    info.busType = quorvel::RemLib::RIBT_CAN;
    f.can->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(info));
    emit f.can->interfaceAdded(info.name);
    f.can->answers.insert(QStringLiteral("closeInterface"), true);
    QStringList ids;
    QVERIFY(f.controller->listValueRecordIdentifiers(DG_Interface, ids) && ids.size() == 1);
    f.controller->onRequestInterfaceOpenChange(ids.first(), true);
}

bool TestControllerPower::next(const QString &word)
{
    const QStringList line = m_logind.nextLine();
    if (line.value(0) == word)
        return true;
    qWarning("stand-in: expected %s, got \"%s\"", qPrintable(word), qPrintable(line.join(QLatin1Char(' '))));
    return false;
}

void TestControllerPower::onlineHoldsTheSleepBlock()
{
    {
        ControllerFixture f;
        addMarkedInterface(f);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!f.controller->isAutoSleepBlocked());
        f.controller->onRequestAppOnlineModeChange(AOOM_Online);
        QCOMPARE(appOnlineMode, AOOM_Online);
        const QStringList inhibit = m_logind.nextLine();
        QCOMPARE(inhibit.value(0), QStringLiteral("inhibit"));
        QCOMPARE(inhibit.mid(2, 1) + inhibit.mid(5), QStringList({ "idle", "block" }));
        QVERIFY(f.controller->isAutoSleepBlocked());

        // An update while online counts one more block on the inhibitor already held; its
        // end leaves the online one.
        QVERIFY(f.controller->blockAutoSleep());
        QVERIFY(f.controller->allowAutoSleep());
        QVERIFY(m_logind.quietFor(300));
        QVERIFY(f.controller->isAutoSleepBlocked());

        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
        QTRY_COMPARE_WITH_TIMEOUT(appOnlineMode, AOOM_Offline, 5000);
        QVERIFY(next(QStringLiteral("released")));
        QVERIFY(!f.controller->isAutoSleepBlocked());
        // Offline again takes nothing back that it does not hold.
        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
        QVERIFY(m_logind.quietFor(200));

        // Online once more, then the controller ends while online (the application quits).
        f.controller->onRequestAppOnlineModeChange(AOOM_Online);
        QCOMPARE(appOnlineMode, AOOM_Online);
        QVERIFY(next(QStringLiteral("inhibit")));
    }
    QVERIFY(next(QStringLiteral("released")));
}

QTEST_MAIN(TestControllerPower)
#include "tst_controllerpower.moc"
