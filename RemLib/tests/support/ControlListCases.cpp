#include "ControlListCases.h"

#include "driverCache/CDriverCache.h"

#include <QtTest>

using namespace quorvel::RemLib;
using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

namespace ControlListCases {

namespace {
constexpr quint32 kHolma = 0xA7000004;
}

void checkLists(ARemoteModule *m, const RemoteDriver::CRemoteDriver *driver)
{
    QStringList list { QStringLiteral("stale") };
    m->listPropertiesForControls(RCT_Meter, list, CDeviceGuid(0xA7000033), 1, 1);
    QVERIFY(list.isEmpty());
    // The driver lists the meter's names A, B, C and one it cannot describe (a name longer
    // than a property key holds); the module answers C, B, A.
    const QStringList driverOrder = driver->driverCache()->listPropertiesForControls(RCT_Meter);
    const QString undescribed = QStringLiteral("Config_LevelOfAPropertyWhoseNameIsLongerThanADeviceKeyHolds");
    QCOMPARE(driverOrder, QStringList({ undescribed, QStringLiteral("Config_PotiLevel"),
                                        QStringLiteral("Config_SpeakerId"),
                                        QStringLiteral("Settings_OutputMode") }));
    QVERIFY(driver->objectSupported(CDeviceGuid(kHolma), 1, undescribed));
    m->listPropertiesForControls(RCT_Meter, list, CDeviceGuid(kHolma), 1, 1);
    QCOMPARE(list, QStringList({ QStringLiteral("Settings_OutputMode"),
                                 QStringLiteral("Config_SpeakerId"),
                                 QStringLiteral("Config_PotiLevel") }));
    // The same label twice is listed twice.
    m->listPropertiesForControls(RCT_Display, list, CDeviceGuid(kHolma), 1, 1);
    QCOMPARE(list.count(QStringLiteral("Config_PotiLevel")), 2);
    // Slot 1 of speaker 1 is a separator.
    m->listPropertiesForControls(RCT_Switch, list, CDeviceGuid(kHolma), 1, 1);
    QVERIFY(!list.contains(QStringLiteral("Config_Filter1")));

    QList<RemoteControlType> types;
    QVERIFY(m->listControlTypesForFunction(QStringLiteral("Config_SpeakerId"), types));
    QCOMPARE(types, QList<RemoteControlType>({ RCT_Meter }));
    RemoteDriver::CControlFunctionInfo info;
    info.m_description = QStringLiteral("kept");
    QVERIFY(!m->controlFunctionInfo(RCT_Fader, QStringLiteral("Nope"), info));
    QCOMPARE(info.m_description, QStringLiteral("kept"));
    QVERIFY(m->controlFunctionInfo(RCT_Meter, QStringLiteral("Config_SpeakerId"), info));
    QCOMPARE(info.m_description, QStringLiteral("Speaker meter"));
}

void filter2Matrix_data()
{
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("listed");
    const quint32 vantor = 0xA70000A1, holma = kHolma, ulvo = 0xA700000A;
    const QList<int> all { RCT_Fader, RCT_Digital, RCT_Switch, RCT_List, RCT_Led, RCT_Display,
                           RCT_Edit, RCT_Text };
    const QHash<quint32, QList<int>> accepted {
        { vantor, { RCT_Switch, RCT_Led } },
        { holma, { RCT_Fader, RCT_Digital, RCT_List, RCT_Display } },
        { ulvo, { RCT_Edit, RCT_Text } } };
    for (quint32 guid : { vantor, holma, ulvo }) {
        for (int type : all) {
            QTest::addRow("%08X kind %d", guid, type)
                << guid << type << accepted.value(guid).contains(type);
        }
    }
}

void filter2Matrix(ARemoteModule *m)
{
    QFETCH(quint32, guid);
    QFETCH(int, type);
    QFETCH(bool, listed);
    QStringList list;
    m->listPropertiesForControls(RemoteControlType(type), list, CDeviceGuid(guid), 1, 1);
    QCOMPARE(list.contains(QStringLiteral("Config_Filter2")), listed);
}

void accessLevels_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("level");
    QTest::newRow("6") << 6 << 5;
    QTest::newRow("9") << 9 << 7;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("5") << 5 << 5;
}

} // namespace ControlListCases
