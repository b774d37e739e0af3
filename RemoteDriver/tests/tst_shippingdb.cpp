// The shipping driver database, opened as the application opens it.
#include "CObjectDef.h"
#include "CControlFunctionInfo.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "FormatEngine.h"
#include "deviceInfo/CDriverPropertyTarget.h"
#include "driverCache/CDriverCache.h"

#include "CqvOcaFilterLx.h"
#include "CqvOcaTarvex.h"
#include "CqvOcaWinkActuator.h"
#include "OcaAudioLevelSensor.h"
#include "OcaBooleanSensor.h"
#include "OcaDelay.h"
#include "OcaFloat32Actuator.h"
#include "OcaFloat32Sensor.h"
#include "OcaGain.h"
#include "OcaInt32Actuator.h"
#include "OcaInt32Sensor.h"
#include "OcaMute.h"
#include "OcaStringActuator.h"
#include "OcaStringSensor.h"
#include "OcaSwitch.h"
#include "OcaTemperatureSensor.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

namespace {

const char *const SqlConnection = "tst_shippingdb";

struct Model
{
    const char *name;
    int channels;
    quint16 speakerId; // the model's default speaker
    bool amplifier; // has level, mute, delay, filters, status and errors
    QVector<quint32> guids;
};

const QVector<Model> &models()
{
    static const QVector<Model> list = {
        {"Holma", 1, 8, true, {0xA7000004, 0xA7000104, 0xA7000404}},
        {"Mirra", 2, 7, true, {0xA7000005, 0xA7000105, 0xA7000C05}},
        {"Kelo", 2, 7, true, {0xA7000006, 0xA7000106, 0xA7000706}},
        {"Tovan", 4, 71, true, {0xA7000007, 0xA7000307, 0xA7000607, 0xA7000707}},
        {"Lx", 4, 71, false, {0xA7000008, 0xA7000108}},
        {"Pessa", 4, 71, true, {0xA7000009, 0xA7000109, 0xA7000209}},
        {"Ulvo", 4, 71, true, {0xA700000A, 0xA700020A, 0xA700030A}},
        {"Wendo", 4, 71, true, {0xA700000B, 0xA700020B, 0xA700030B}},
        {"Vantor", 1, 6, false, {0xA70000A1, 0xA70001A1}},
    };
    return list;
}

QString classIdText(const OcaStaticClassID &id)
{
    QStringList fields;
    for (unsigned short i = 0; i < id.fieldCount; ++i)
        fields << QString::number(id.fields[i]);
    return fields.join(QLatin1Char('.'));
}

QString guidText(quint32 guid)
{
    return QStringLiteral("%1").arg(guid, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class TestShippingDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString path =
            QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        m_driver = std::make_unique<CRemoteDriver>();
        QCOMPARE(m_driver->openDatabase(), 0);
        m_driver->setDeviceAccessLevel(1);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QLatin1String(SqlConnection));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
    }

    void cleanupTestCase()
    {
        m_driver.reset();
        QSqlDatabase::database(QLatin1String(SqlConnection)).close();
        QSqlDatabase::removeDatabase(QLatin1String(SqlConnection));
    }

    void catalogue()
    {
        for (const Model &model : models()) {
            for (quint32 guid : model.guids) {
                QCOMPARE(m_driver->deviceModelOnGuid(CDeviceGuid(guid)),
                         QString::fromLatin1(model.name));
                QCOMPARE(m_driver->deviceGuidAccessLevel(CDeviceGuid(guid)), quint8(0));
            }
        }
        const QVector<QPair<quint8, DeviceType>> can = {
            {2, DeviceType::Holma}, {3, DeviceType::Mirra}, {4, DeviceType::Kelo}};
        for (const auto &entry : can) {
            DeviceType type = DeviceType::Unknown;
            QCOMPARE(m_driver->deviceTypeOnHardwaretype(entry.first, type), 0);
            QCOMPARE(type, entry.second);
        }
    }

    void fixedNumbers_data()
    {
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<bool>("amplifier");
        for (const Model &model : models()) {
            for (quint32 guid : model.guids)
                QTest::newRow(qPrintable(guidText(guid)))
                    << guid << model.channels << int(model.speakerId) << model.amplifier;
        }
    }

    void fixedNumbers()
    {
        QFETCH(quint32, guid);
        QFETCH(int, channels);
        QFETCH(int, speakerId);
        QFETCH(bool, amplifier);
        struct Expected
        {
            const char *name;
            quint16 number;
            bool perChannel;
            bool onAll; // else amplifiers only / four channels only
        };
        QVector<Expected> expected = {
            {"Settings_DeviceName", 0x10D, false, true},
            {"Fixed_SerNr", 0x009, false, true},
            {"Config_SpeakerId", 0x214, true, true},
            {"Config_Filter1", 0x200, true, true},
            {"Config_Filter2", 0x201, true, true},
            {"Config_Filter3", 0x202, true, true},
        };
        if (channels == 4) {
            const char *eq[] = {"Eq_Fg", "Eq_Q", "Eq_Vdb", "Eq_Mode", "Eq_Enable",
                                "Eq_Order", "Eq_Fg2", "Eq_Q2", "Eq_Order2", "Eq_Vdb2"};
            for (int i = 0; i < 10; ++i)
                expected.append({eq[i], quint16(0x700 + i), true, true});
        }
        const CDeviceGuid device(guid);
        for (const Expected &e : expected) {
            const QString name = QString::fromLatin1(e.name);
            CObjectDef def;
            def.m_mask = ObjectDefMasks(ObjectDefAll);
            QVERIFY2(m_driver->object(device, quint16(speakerId), name, def) == 0, e.name);
            QCOMPARE(def.m_objectNumber, e.number);
            QCOMPARE(int(def.m_maxChannel), e.perChannel ? channels : 0);
            QCOMPARE(m_driver->objectNumber(device, name), e.number);
            QCOMPARE(m_driver->objectName(device, e.number), name);
            if (name.startsWith(QLatin1String("Config_Filter"))) {
                CDeviceProperty property;
                property.setPropertyName(name, QString());
                QVERIFY(m_driver->devicePropertyInfo(device, property, quint16(speakerId)));
                QVERIFY2(property.flags() & 0x40000, e.name);
            }
        }
        if (channels == 4) {
            CObjectDef def;
            def.m_mask = ObjectDefMasks(ObjectDefAll);
            QCOMPARE(m_driver->object(device, quint16(speakerId), QStringLiteral("Eq_Fg"), def),
                     0);
            QCOMPARE(int(def.m_maxRecord), 64);
        }
        Q_UNUSED(amplifier);
    }

    // Per GUID: names and numbers once, box bits only in 8 to 12, 0x7FF free, flag 0x80.
    void numbersPerGuid()
    {
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        const QStringList checks = {
            QStringLiteral("SELECT g.guid, o.Name FROM guidsandobjects g JOIN objects o "
                           "ON o.id = g.objectid GROUP BY g.guid, o.Name HAVING COUNT(*) > 1"),
            QStringLiteral("SELECT g.guid, o.objectnumber FROM guidsandobjects g JOIN objects o "
                           "ON o.id = g.objectid GROUP BY g.guid, o.objectnumber "
                           "HAVING COUNT(*) > 1"),
            QStringLiteral("SELECT Name FROM objects WHERE (objectnumber & 0xE000) != 0 "
                           "OR objectnumber = 0x7FF OR (Flags & 0x80) = 0"),
            QStringLiteral("SELECT Name FROM objects WHERE Name LIKE 'X\\_%' ESCAPE '\\'"),
            QStringLiteral("SELECT id FROM objects WHERE id NOT IN "
                           "(SELECT objectid FROM guidsandobjects)"),
        };
        for (const QString &check : checks) {
            QVERIFY2(query.exec(check), qPrintable(check));
            if (query.next())
                QFAIL(qPrintable(check + QStringLiteral(": ") + query.value(0).toString() +
                                 QLatin1Char(' ') + query.value(1).toString()));
        }
        for (const Model &model : models()) {
            for (quint32 guid : model.guids) {
                QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM guidsandobjects "
                                                  "WHERE guid = '%1'")
                                       .arg(guidText(guid))));
                QVERIFY(query.next());
                QVERIFY2(query.value(0).toInt() > 0, qPrintable(guidText(guid)));
            }
        }
    }

    // Every value of a text-backed range has its text; the output modes read as specified.
    void texts()
    {
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        QVERIFY(query.exec(QStringLiteral(
            "SELECT DISTINCT Name, TextOffset, Min, Max FROM objects WHERE TextOffset != 0")));
        QSqlQuery text(QSqlDatabase::database(QLatin1String(SqlConnection)));
        int checked = 0;
        while (query.next()) {
            for (int v = query.value(2).toInt(); v <= query.value(3).toInt(); ++v) {
                QVERIFY(text.exec(QStringLiteral("SELECT COUNT(*) FROM TextsObjectValues "
                                                 "WHERE TextOffset = %1 AND Value = %2")
                                      .arg(query.value(1).toInt())
                                      .arg(v)));
                QVERIFY(text.next());
                QVERIFY2(text.value(0).toInt() == 1,
                         qPrintable(query.value(0).toString() + QString::number(v)));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
        struct Named
        {
            const char *name;
            int value;
            const char *text;
        };
        const Named named[] = {
            {"Settings_OutputMode", 0, "Dual Channel"}, {"Settings_OutputMode", 1, "Mix TOP/SUB"},
            {"Settings_OutputMode", 2, "2-Way Active"}, {"Config_FreqGenMode", 2, "Pink noise"},
            {"Eq_Mode", 1, "PEQ"}, {"Eq_Mode", 2, "Notch"}, {"Settings_InputModes", 1, "Anlg"},
            {"Settings_InputModes", 4, "DigMstr_DigSlv"}};
        for (const Named &n : named) {
            QVERIFY(text.exec(QStringLiteral("SELECT o.Name FROM objects o JOIN TextsObjectValues "
                                             "t ON t.TextOffset = o.TextOffset WHERE o.Name = "
                                             "'%1' AND t.Value = %2 AND t.TextShort_en_US = '%3'")
                                  .arg(QLatin1String(n.name))
                                  .arg(n.value)
                                  .arg(QLatin1String(n.text))));
            QVERIFY2(text.next(), n.text);
        }
    }

    // The filters load; "All" holds exactly the marked names and no command or service write.
    void propertyFilters()
    {
        const QStringList names = m_driver->enumDevicePropertyFilter();
        for (const char *name : {"All", "Default", "Levels"}) {
            QVERIFY2(names.contains(QLatin1String(name)), name);
            const QStringList *list = m_driver->devicePropertyFilter(QLatin1String(name));
            QVERIFY2(list && !list->isEmpty(), name);
        }
        QVERIFY(!names.contains(QStringLiteral("Service"))); // access 5
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        QVERIFY(query.exec(QStringLiteral(
            "SELECT DISTINCT Name FROM objects WHERE InAll = 1 ORDER BY Name")));
        QStringList marked;
        while (query.next())
            marked << query.value(0).toString();
        QCOMPARE(*m_driver->devicePropertyFilter(QStringLiteral("All")), marked);
        for (const char *command : {"Fixed_ResetAllSettings", "Settings_LockCmd",
                                    "ChErr_Acknowledge", "En_En_Calibrate", "En_En_LoadCheck",
                                    "Tarvex_Data", "Fixed_SerNr", "Settings_DeviceId",
                                    "Status_PwrOk"})
            QVERIFY2(!marked.contains(QLatin1String(command)), command);
        QVERIFY(marked.contains(QStringLiteral("Config_PotiLevel")));
    }

    // Control functions: a row answers, one per type and name.
    void controls()
    {
        const CDriverCache *cache = m_driver->driverCache();
        const QVector<QPair<int, const char *>> pairs = {
            {2, "Config_PotiLevel"}, {4, "Config_Mute"}, {8, "Status_PwrOk"},
            {16, "Settings_OutputMode"}, {10, "Config_ChannelName"}, {7, "ChStatus_GrHead"}};
        for (const auto &pair : pairs) {
            CControlFunctionInfo info;
            QVERIFY2(cache->controlFunctionInfo(quorvel::Gui::RemoteControlType(pair.first),
                                                QLatin1String(pair.second), info),
                     pair.second);
            QVERIFY(!info.m_description.isEmpty());
        }
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        QVERIFY(query.exec(QStringLiteral(
            "SELECT ControlTypeId, ObjectName FROM ControlsAndFunctions GROUP BY ControlTypeId, "
            "ObjectName HAVING COUNT(*) > 1 UNION ALL SELECT ControlTypeId, ObjectName FROM "
            "ControlsAndFunctions WHERE ControlTypeId NOT IN (2, 3, 4, 5, 7, 8, 9, 10, 16, 17)")));
        if (query.next())
            QFAIL(qPrintable(query.value(1).toString()));
    }

    // The model's default speaker id is one the GUID drives, for every mode and channel.
    void defaultSpeakers()
    {
        const CDriverCache *cache = m_driver->driverCache();
        for (const Model &model : models()) {
            if (QLatin1String(model.name) == QLatin1String("Lx"))
                continue;
            const int modes = model.channels == 4 ? 9 : model.channels == 2 ? 3 : 1;
            for (quint32 guid : model.guids) {
                const CDeviceGuid device(guid);
                for (int mode = 0; mode < modes; ++mode) {
                    for (int channel = 1; channel <= model.channels; ++channel) {
                        const CDriverPropertyTarget target(
                            device, QStringLiteral("Config_SpeakerId"), DeviceChannel(channel),
                            0, model.speakerId);
                        const QVariant id = cache->defaultSpeakerId(target, OutputMode(mode));
                        const QString where = guidText(guid) + QStringLiteral(" mode ") +
                            QString::number(mode) + QStringLiteral(" ch ") +
                            QString::number(channel);
                        QVERIFY2(id.isValid(), qPrintable(where));
                        if (id.toInt() == 0)
                            continue; // no speaker on the channel
                        QVERIFY2(cache->isSpeakerSupportedByDevice(quint16(id.toInt()), device),
                                 qPrintable(where + QStringLiteral(": ") + id.toString()));
                    }
                }
            }
        }
        const QVector<QPair<quint32, int>> counts = {{0xA7000004, 1}, {0xA7000005, 2},
                                                     {0xA7000006, 2}, {0xA7000707, 4},
                                                     {0xA70000A1, 1}, {0xA7000008, -1}};
        for (const auto &count : counts)
            QCOMPARE(cache->deviceChannelCount(CDeviceGuid(count.first)), count.second);
    }

    // The rules' edge cases on this content: (GUID, mode, channel, speaker) -> validated id.
    void speakerRules_data()
    {
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<int>("expected");
        QTest::newRow("family mix keeps the sub") << 0xA7000009u << 1 << 2 << 68 << 68;
        QTest::newRow("family mix: top on the sub channel") << 0xA7000009u << 1 << 2 << 71 << 68;
        QTest::newRow("family two-way") << 0xA7000009u << 8 << 1 << 71 << 11;
        QTest::newRow("Ulvo two-way") << 0xA700000Au << 8 << 1 << 71 << 37;
        QTest::newRow("family dual keeps full range") << 0xA7000009u << 0 << 1 << 73 << 73;
        QTest::newRow("family mix: full range to top") << 0xA7000009u << 1 << 1 << 73 << 71;
        QTest::newRow("Mirra mix top") << 0xA7000005u << 1 << 1 << 7 << 7;
        QTest::newRow("Mirra mix sub") << 0xA7000005u << 1 << 2 << 7 << 25;
        QTest::newRow("Mirra two-way") << 0xA7000005u << 2 << 1 << 7 << 11;
        QTest::newRow("Kelo") << 0xA7000006u << 0 << 1 << 7 << 7;
        QTest::newRow("Holma") << 0xA7000004u << 0 << 1 << 8 << 8;
        QTest::newRow("Vantor validates to 0") << 0xA70000A1u << 0 << 1 << 6 << 0;
    }

    void speakerRules()
    {
        QFETCH(quint32, guid);
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, speakerId);
        const CDriverPropertyTarget target(CDeviceGuid(guid), QStringLiteral("Config_SpeakerId"),
                                           DeviceChannel(channel), 0, quint16(speakerId));
        const QVariant id = m_driver->driverCache()->validateSpeakerId(target, OutputMode(mode));
        QTEST(id.toInt(), "expected");
        // Lx has no rule object: the output mode is not linked to it.
        QVERIFY(!m_driver->objectSupported(CDeviceGuid(0xA7000008), 71,
                                           QStringLiteral("Settings_OutputMode")));
    }

    // OCA objects carry a wrapper class; CAN objects an integer format of Length bytes.
    void classesAndCan()
    {
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        QVERIFY(query.exec(QStringLiteral(
            "SELECT Name, objectnumber, ObjectClass FROM objects WHERE Remark LIKE '%:oca' AND "
            "objectnumber != 0x10D AND objectnumber NOT BETWEEN 0x700 AND 0x709 AND "
            "(ObjectClass NOT BETWEEN 1 AND 16 OR ObjectClass = 13)")));
        if (query.next())
            QFAIL(qPrintable(query.value(0).toString()));
        QVERIFY(query.exec(QStringLiteral(
            "SELECT DISTINCT Name, ObjectClass FROM objects WHERE Name IN ('Status_Wink', "
            "'Tarvex_Data') AND Remark LIKE '%:oca'")));
        int seen = 0;
        while (query.next()) {
            ++seen;
            QCOMPARE(query.value(1).toInt(),
                     query.value(0).toString() == QLatin1String("Status_Wink") ? 14 : 15);
        }
        QCOMPARE(seen, 2);
        QVERIFY(query.exec(QStringLiteral("SELECT Name, Format, Length FROM objects WHERE "
                                          "Remark LIKE '%:can' AND (Flags & 0x2000) = 0")));
        int can = 0;
        while (query.next()) {
            const QByteArray format = query.value(1).toString().toLatin1();
            VarDef_t def;
            GetFormDef(format.constData(), &def);
            const QString name = query.value(0).toString();
            if (def.varType == 's') {
                QVERIFY2(query.value(2).toInt() > 1, qPrintable(name));
                continue;
            }
            QVERIFY2(QByteArray("duUxb").contains(def.varType), qPrintable(name));
            QVERIFY2(int(def.byteCnt) == query.value(2).toInt(), qPrintable(name));
            ++can;
        }
        QVERIFY(can > 0);
    }

    // The two-channel models' input mode is a radio over analog and digital.
    void keloInputMode()
    {
        for (quint32 guid : models().at(1).guids + models().at(2).guids) {
            CObjectDef def;
            def.m_mask = ObjectDefAll;
            QCOMPARE(m_driver->object(CDeviceGuid(guid), 1, QStringLiteral("Settings_InputMode"),
                                      def),
                     0);
            QCOMPARE(def.m_minValue, 1.0);
            QCOMPARE(def.m_maxValue, 2.0);
        }
        CControlFunctionInfo info;
        QVERIFY(m_driver->driverCache()->controlFunctionInfo(
            quorvel::Gui::RCT_SwitchRadio, QStringLiteral("Settings_InputMode"), info));
        CObjectDef def;
        def.m_mask = ObjectDefAll;
        QVERIFY(m_driver->object(CDeviceGuid(0xA7000004), 1, QStringLiteral("Settings_InputMode"),
                                 def) != 0);
    }

    // Each object class names the class ID of the device-side class that serves it.
    void classIdsOfDeviceClasses()
    {
        const QMap<int, QString> served = {
            {1, classIdText(OcaGain::CLASS_ID)},
            {2, classIdText(OcaSwitch::CLASS_ID)},
            {3, classIdText(OcaMute::CLASS_ID)},
            {4, classIdText(OcaStringActuator::CLASS_ID)},
            {5, classIdText(OcaDelay::CLASS_ID)},
            {6, classIdText(OcaBooleanSensor::CLASS_ID)},
            {7, classIdText(OcaTemperatureSensor::CLASS_ID)},
            {8, classIdText(OcaAudioLevelSensor::CLASS_ID)},
            {9, classIdText(OcaInt32Actuator::CLASS_ID)},
            {10, classIdText(OcaFloat32Actuator::CLASS_ID)},
            {11, classIdText(OcaInt32Sensor::CLASS_ID)},
            {12, classIdText(OcaFloat32Sensor::CLASS_ID)},
            {13, classIdText(CqvOcaFilterLx::CLASS_ID)},
            {14, classIdText(CqvOcaWinkActuator::CLASS_ID)},
            {15, classIdText(CqvOcaTarvex::CLASS_ID)},
            {16, classIdText(OcaStringSensor::CLASS_ID)},
        };
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        QVERIFY(query.exec(QStringLiteral("SELECT Id, OcaClassId FROM ObjectClasses")));
        int checked = 0;
        while (query.next()) {
            const int id = query.value(0).toInt();
            if (!served.contains(id))
                continue;
            QCOMPARE(query.value(1).toString(), served.value(id));
            ++checked;
        }
        QCOMPARE(checked, served.size());
    }

    // Filter slots by speaker, array names with the array top only, Stavik with a count.
    void speakerSupport()
    {
        const CDeviceGuid pessa(0xA7000009);
        const CDeviceGuid ulvo(0xA700000A);
        QVERIFY(!m_driver->objectSupported(pessa, 11, QStringLiteral("Config_Filter1")));
        CObjectDef def;
        def.m_mask = ObjectDefMasks(ObjectDefAll);
        QCOMPARE(m_driver->object(pessa, 11, QStringLiteral("Config_Filter2"), def), 0);
        QCOMPARE(def.m_filterName, QStringLiteral("HF Ext"));
        QCOMPARE(def.m_objectType, quint32(0));
        QCOMPARE(m_driver->object(pessa, 11, QStringLiteral("Config_Filter3"), def), 0);
        QCOMPARE(def.m_filterName, QStringLiteral("Boost"));
        QCOMPARE(m_driver->object(pessa, 71, QStringLiteral("Config_Filter2"), def), 0);
        QCOMPARE(def.m_filterName, QStringLiteral("CPL"));
        QCOMPARE(def.m_objectType, quint32(1));
        QVERIFY(m_driver->objectSupported(ulvo, 37, QStringLiteral("Config_PotiLevel")));
        for (const char *name : {"Tarvex_Enable", "Tarvex_Data"}) {
            QVERIFY2(m_driver->objectSupported(pessa, 72, QLatin1String(name)), name);
            QVERIFY2(!m_driver->objectSupported(pessa, 71, QLatin1String(name)), name);
        }
        QVERIFY(m_driver->objectSupported(pessa, 71, QStringLiteral("Config_StavikEnable")));
        QVERIFY(!m_driver->objectSupported(pessa, 11, QStringLiteral("Config_StavikEnable")));
        // The array top's delay starts at 6.2 ms.
        QCOMPARE(m_driver->object(pessa, 72, QStringLiteral("ChStatus_MsDelay"), def), 0);
        QCOMPARE(def.m_minValue, 6.2);
        QCOMPARE(m_driver->object(pessa, 71, QStringLiteral("ChStatus_MsDelay"), def), 0);
        QCOMPARE(def.m_minValue, 0.0);
    }

    // Values that pages write or read as levels lie inside the object's range.
    void valuesInRange_data()
    {
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        const auto row = [](const char *tag, quint32 guid, const char *name, double value) {
            QTest::newRow(tag) << guid << QString::fromLatin1(name) << value;
        };
        row("pink noise", 0xA7000005, "Config_FreqGenMode", 2);
        row("override mode 2", 0xA7000707, "Settings_InputOverrideMode", 2);
        row("auto standby digital only", 0xA7000707, "Settings_AutoStandbyMode", 2);
        row("standby LED", 0xA7000707, "Status_AutoStandbyStatus", 4);
        row("input overload LED", 0xA7000707, "Input_Analog_Status", 4);
        row("digital lock LED", 0xA7000707, "Input_Digital_Lock", 3);
        row("clock source 3", 0xA7000707, "Input_Digital_Mode", 3);
        row("verification playing", 0xA7000707, "En_En_ModeAV", 2);
        row("faulty sub stack", 0xA7000707, "En_En_PositionAV", -4);
        row("calibration error 6", 0xA7000005, "En_En_CalibrateState", 11);
        row("load-check error 6", 0xA7000707, "En_En_LoadCheckState", 13);
        row("GPIO output mode", 0xA700000A, "Gpio_Mode", 6);
        row("EQ Q of the items", 0xA7000707, "Eq_Q", 25);
        row("16-band gain", 0xA7000707, "Eq_Vdb", 12);
    }

    void valuesInRange()
    {
        QFETCH(quint32, guid);
        QFETCH(QString, name);
        QFETCH(double, value);
        CObjectDef def;
        def.m_mask = ObjectDefMasks(ObjectDefAll);
        QCOMPARE(m_driver->object(CDeviceGuid(guid), 71, name, def), 0);
        QVERIFY2(def.m_minValue <= value && value <= def.m_maxValue,
                 qPrintable(QStringLiteral("%1..%2").arg(def.m_minValue).arg(def.m_maxValue)));
    }

    // The hand-written list of names the application uses: each listed model and GUID knows the
    // name at the listed level and record count and answers its control types; "none" names
    // have no row, and the database holds no name outside the list.
    void requiredNames()
    {
        QFile file(QStringLiteral(DROVNA_REQUIRED_NAMES));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), DROVNA_REQUIRED_NAMES);
        const CDriverCache *cache = m_driver->driverCache();
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        QStringList listed;
        QStringList faults;
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            ++lineNumber;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            QVERIFY2(f.size() == 6, qPrintable(QStringLiteral("line %1").arg(lineNumber)));
            const QString &name = f.at(0);
            QVERIFY2(!listed.contains(name), qPrintable(name));
            listed << name;
            if (f.at(3).startsWith(QLatin1String("none"))) {
                QVERIFY(query.prepare(QStringLiteral("SELECT COUNT(*) FROM objects WHERE Name = ?")));
                query.addBindValue(name);
                QVERIFY(query.exec() && query.next());
                if (query.value(0).toInt() != 0)
                    faults << name + QStringLiteral(": has a row");
                continue;
            }
            QVERIFY2(f.at(1) == QLatin1String("device") || f.at(1) == QLatin1String("channel"),
                     qPrintable(name));
            const bool perChannel = f.at(1) == QLatin1String("channel");
            QString unknown;
            const QVector<Target> expanded = targets(f.at(3), f.at(2).toInt(), &unknown);
            QVERIFY2(unknown.isEmpty(), qPrintable(name + QStringLiteral(": unknown model ") + unknown));
            for (const Target &t : expanded) {
                CObjectDef def;
                def.m_mask = ObjectDefMasks(ObjectDefAll);
                const QString where = name + QLatin1Char(' ') + guidText(t.guid);
                if (m_driver->object(CDeviceGuid(t.guid), t.model->speakerId, name, def) != 0) {
                    faults << where + QStringLiteral(": missing");
                    continue;
                }
                const int channels = perChannel ? t.model->channels : 0;
                if (def.m_maxChannel != channels || def.m_maxRecord != t.records)
                    faults << where +
                        QStringLiteral(": channels %1 records %2, listed %3 and %4")
                            .arg(def.m_maxChannel)
                            .arg(def.m_maxRecord)
                            .arg(channels)
                            .arg(t.records);
            }
            if (f.at(4) == QLatin1String("-"))
                continue;
            for (const QString &type : f.at(4).split(QLatin1Char(','))) {
                CControlFunctionInfo info;
                if (!cache->controlFunctionInfo(quorvel::Gui::RemoteControlType(type.toInt()), name,
                                                info))
                    faults << name + QStringLiteral(": no control type ") + type;
            }
        }
        QVERIFY(!listed.isEmpty());
        QVERIFY(query.exec(QStringLiteral("SELECT DISTINCT Name FROM objects")));
        while (query.next()) {
            if (!listed.contains(query.value(0).toString()))
                faults << query.value(0).toString() + QStringLiteral(": not in the list");
        }
        if (!faults.isEmpty())
            QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Names the application lists that the shipped database defines for no model: asked of
    // the database like every other name, and not found there.
    void namesWithoutModelNotFound()
    {
        const QStringList names = {"Config_DelayDim", "Config_LoImp", "Display_LcdMode",
                                   "Settings_Buzzer", "Settings_LcdMode", "Settings_TSMDetection"};
        QStringList found;
        for (const Model &model : models()) {
            for (const QString &name : names) {
                CObjectDef def;
                def.m_mask = ObjectDefMasks(ObjectDefAll);
                if (m_driver->object(CDeviceGuid(model.guids.first()), model.speakerId, name, def) == 0)
                    found << name;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char(' '))));
    }

private:
    struct Target
    {
        const Model *model;
        quint32 guid;
        int records;
    };

    // Expands "amps,Lx,can=4,A7000307" into (model, GUID, record count) triples.
    static QVector<Target> targets(const QString &groupList, int records, QString *unknown)
    {
        static const QMap<QString, QStringList> groups = {
            {QStringLiteral("all"),
             {QStringLiteral("Holma"), QStringLiteral("Mirra"), QStringLiteral("Kelo"),
              QStringLiteral("Tovan"), QStringLiteral("Lx"), QStringLiteral("Pessa"),
              QStringLiteral("Ulvo"), QStringLiteral("Wendo"), QStringLiteral("Vantor")}},
            {QStringLiteral("amps"),
             {QStringLiteral("Holma"), QStringLiteral("Mirra"), QStringLiteral("Kelo"),
              QStringLiteral("Tovan"), QStringLiteral("Pessa"), QStringLiteral("Ulvo"),
              QStringLiteral("Wendo")}},
            {QStringLiteral("can"),
             {QStringLiteral("Holma"), QStringLiteral("Mirra"), QStringLiteral("Kelo")}},
            {QStringLiteral("family"),
             {QStringLiteral("Tovan"), QStringLiteral("Pessa"), QStringLiteral("Ulvo"),
              QStringLiteral("Wendo")}},
        };
        QVector<Target> result;
        for (const QString &token : groupList.split(QLatin1Char(','))) {
            const QStringList parts = token.split(QLatin1Char('='));
            const int count = parts.size() > 1 ? parts.at(1).toInt() : records;
            const QString &group = parts.at(0);
            bool isGuid = false;
            const quint32 guid = group.toUInt(&isGuid, 16);
            const QStringList names = groups.value(group, QStringList(group));
            int found = 0;
            for (const Model &model : models()) {
                if (isGuid && group.size() == 8) {
                    if (model.guids.contains(guid)) {
                        result.append({&model, guid, count});
                        ++found;
                    }
                    continue;
                }
                if (!names.contains(QLatin1String(model.name)))
                    continue;
                for (quint32 g : model.guids)
                    result.append({&model, g, count});
                ++found;
            }
            if (found == 0)
                *unknown = group;
        }
        return result;
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
};

QTEST_GUILESS_MAIN(TestShippingDb)
#include "tst_shippingdb.moc"
