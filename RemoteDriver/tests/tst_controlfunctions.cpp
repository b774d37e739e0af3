#include "CControlFunctionInfo.h"
#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "driverCache/CDriverCache.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::Gui::RemoteControlType;

Q_DECLARE_METATYPE(RemoteControlType)

namespace {

const RemoteControlType Switch = RemoteControlType(2);
const RemoteControlType Fader = RemoteControlType(3);
const RemoteControlType Unused = RemoteControlType(9);

const QRegularExpression
    DbError(QStringLiteral("^Error .* \\(type: \\d\\) accessing project database in "
                           "lib/src/qvRemLib/qvRemoteDriver/driverCache \\d+$"));

} // namespace

class TestControlFunctions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_driver.reset(); }

    void lists_data()
    {
        QTest::addColumn<bool>("oldSchema");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("switchProperties");
        QTest::addColumn<QStringList>("faderProperties");
        QTest::addColumn<QList<RemoteControlType>>("modeControls");
        const QString mute = QStringLiteral("Config_Mute");
        const QString mode = QStringLiteral("Input_Mode");
        const QString delay = QStringLiteral("ChStatus_MsDelay");
        QTest::newRow("level 0") << false << 0 << QStringList { mute } << QStringList { mute }
                                 << QList<RemoteControlType> {};
        QTest::newRow("level 1") << false << 1 << QStringList { mute }
                                 << QStringList { delay, mute } << QList<RemoteControlType> {};
        QTest::newRow("level 2") << false << 2 << QStringList { mute, mode }
                                 << QStringList { delay, mute }
                                 << QList<RemoteControlType> { Switch };
        QTest::newRow("without Access, level 0")
            << true << 0 << QStringList { mute, mode } << QStringList { delay, mute }
            << QList<RemoteControlType> { Switch };
    }

    void lists()
    {
        QFETCH(bool, oldSchema);
        QFETCH(int, level);
        open(oldSchema);
        m_driver->setDeviceAccessLevel(quint8(level));
        QTEST(m_cache->listPropertiesForControls(Switch), "switchProperties");
        QTEST(m_cache->listPropertiesForControls(Fader), "faderProperties");
        QCOMPARE(m_cache->listPropertiesForControls(Unused), QStringList());

        QList<RemoteControlType> types { Unused };
        QCOMPARE(m_cache->listControlTypesForFunction(QStringLiteral("Config_Mute"), types), 2);
        QCOMPARE(types, QList<RemoteControlType>({ Unused, Switch, Fader }));
        QFETCH(QList<RemoteControlType>, modeControls);
        types = { Unused };
        QCOMPARE(m_cache->listControlTypesForFunction(QStringLiteral("Input_Mode"), types),
                 modeControls.size());
        QCOMPARE(types, QList<RemoteControlType> { Unused } + modeControls);
        QCOMPARE(m_cache->listControlTypesForFunction(QStringLiteral("No_Such"), types), 0);
    }

    void info()
    {
        open(false);
        m_driver->setDeviceAccessLevel(1);
        CControlFunctionInfo info;
        QVERIFY(m_cache->controlFunctionInfo(Fader, QStringLiteral("ChStatus_MsDelay"), info));
        QCOMPARE(int(info.m_access), 1);
        QCOMPARE(info.m_controlType, 3);
        QCOMPARE(info.m_mainColorId, 3);
        QCOMPARE(info.m_subColorId, 4);
        QCOMPARE(info.m_flags, 0);
        QCOMPARE(info.m_description, QStringLiteral("Delay fader"));
        QCOMPARE(info.m_propertyName, QStringLiteral("ChStatus_MsDelay"));

        // Above the level: refused without a message, info untouched.
        CControlFunctionInfo untouched;
        untouched.m_description = QStringLiteral("keep");
        QVERIFY(!m_cache->controlFunctionInfo(Switch, QStringLiteral("Input_Mode"), untouched));
        QCOMPARE(untouched.m_description, QStringLiteral("keep"));
        QCOMPARE(untouched.m_mainColorId, -1);

        // No row: reported with the statement's error and where it failed.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Error  \\(type: 0\\) accessing project database in "
                                 "lib/src/qvRemLib/qvRemoteDriver/driverCache \\d+$")));
        QVERIFY(!m_cache->controlFunctionInfo(Unused, QStringLiteral("Config_Mute"), untouched));
        QCOMPARE(untouched.m_description, QStringLiteral("keep"));
    }

    void infoWithoutAccessColumn()
    {
        open(true);
        CControlFunctionInfo info;
        // The statement with Access fails to prepare and is reported; the second one answers.
        QTest::ignoreMessage(QtCriticalMsg, DbError);
        QVERIFY(m_cache->controlFunctionInfo(Switch, QStringLiteral("Input_Mode"), info));
        QCOMPARE(int(info.m_access), 0);
        QCOMPARE(info.m_mainColorId, 7);
        QCOMPARE(info.m_flags, 1);
        QCOMPARE(info.m_description, QStringLiteral("Mode list"));
    }

    void sameLevelRefillsOnce()
    {
        open(false);
        const int fills = m_cache->fillCount();
        m_cache->setControlFunctionAccessLevel(3);
        m_cache->setControlFunctionAccessLevel(3);
        QCOMPARE(m_cache->fillCount(), fills + 1);
        QCOMPARE(m_cache->controlFunctionAccessLevel(), quint8(3));
    }

private:
    void open(bool oldSchema)
    {
        QStringList statements;
        if (oldSchema)
            statements << QStringLiteral("ALTER TABLE ControlsAndFunctions DROP COLUMN Access");
        QVERIFY(DriverFixture::install(statements));
        m_driver = std::make_unique<CRemoteDriver>();
        m_cache = m_driver->driverCache();
    }

    std::unique_ptr<CRemoteDriver> m_driver;
    CDriverCache *m_cache = nullptr;
};

QTEST_GUILESS_MAIN(TestControlFunctions)
#include "tst_controlfunctions.moc"
