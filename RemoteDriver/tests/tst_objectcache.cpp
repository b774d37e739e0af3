#include "CObjectNumber.h"
#include "CRecord.h"
#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "driverCache/CDriverCache.h"

#include "dataTypes/CoreLibFunctions.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

namespace {

const CDeviceGuid Pessa(0xA7000009);

CObjectDef wanting(ObjectDefMasks mask)
{
    CObjectDef def;
    def.m_mask = mask;
    return def;
}

} // namespace

class TestObjectCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Speaker 13 gets a "---" filter in slot 0 (filter ids 1 to 9).
        QVERIFY(DriverFixture::install(
            { QStringLiteral("INSERT INTO Filters VALUES (5, 0, 0, 0, 1, '---', 0, '')"),
              QStringLiteral("UPDATE GuidsSpeakersFilters SET FilterId = 5 WHERE SpeakerId = 13 "
                             "AND GUID = 'A7000009'"),
              // A buzzer setting the Pessa defines (older databases define none).
              QStringLiteral("INSERT INTO objects VALUES (900, 'Settings_Buzzer', 60, 0, 0, 0.0, "
                             "1.0, 1.0, '%1d', 1, '', 0, '0', 1, 0, 0, 'Buzzer', '', 1, 1)"),
              QStringLiteral("INSERT INTO guidsandobjects VALUES (900, 'A7000009')") }));
    }

    void init()
    {
        m_driver = std::make_unique<CRemoteDriver>();
        m_cache = m_driver->driverCache();
    }

    void cleanup() { m_driver.reset(); }

    void lookupsReachTheDatabaseOnce()
    {
        CObjectDef def = wanting(ObjectDefAll);
        const int before = m_cache->queryCount();
        QCOMPARE(m_driver->object(Pessa, 1, QStringLiteral("Input_Mode"), def), 0);
        QCOMPARE(m_cache->queryCount(), before + 1);
        QCOMPARE(def.m_objectNumber, quint16(269));

        // By number, also with channel bits, and by name again: answered from the cache.
        CObjectDef byNumber = wanting(ObjectDefAll);
        QCOMPARE(m_driver->object(Pessa, 1, quint16(269), byNumber), 0);
        QCOMPARE(m_driver->object(Pessa, 1, quint16(269 | 0x6000), byNumber), 0);
        QCOMPARE(m_driver->object(Pessa, 1, QStringLiteral("Input_Mode"), byNumber), 0);
        QCOMPARE(byNumber.m_name, QStringLiteral("Input_Mode"));
        QCOMPARE(m_cache->queryCount(), before + 1);

        // Hidden (access level 5 needed) and unknown objects: remembered as missing.
        for (const char *name : { "Service_Trim", "No_Such_Object" }) {
            const int start = m_cache->queryCount();
            for (int round = 0; round < 2; ++round) {
                CDriverCacheObjectItem *item = reinterpret_cast<CDriverCacheObjectItem *>(1);
                QCOMPARE(m_driver->objectItem(item, Pessa, 1, QString::fromLatin1(name)), 2);
                QVERIFY(!item);
                QCOMPARE(m_driver->object(Pessa, 1, QString::fromLatin1(name), def), -32801);
            }
            QCOMPARE(m_cache->queryCount(), start + 1);
        }
        QCOMPARE(m_driver->object(Pessa, 0, QStringLiteral("Input_Mode"), def), -32802);
        QCOMPARE(m_driver->objectName(Pessa, 269), QStringLiteral("Input_Mode"));
        QCOMPARE(m_driver->objectName(Pessa, 999), QString());
        QCOMPARE(m_driver->objectNumber(Pessa, QStringLiteral("Settings_Serial")), quint16(30));
        QCOMPARE(m_driver->objectNumber(Pessa, QStringLiteral("Service_Trim")), quint16(0xFFFF));

        // Visible after the level was raised; the refill forgets the misses.
        m_driver->setDeviceAccessLevel(5);
        QCOMPARE(m_driver->object(Pessa, 1, QStringLiteral("Service_Trim"), def), 0);
        // A GUID text that is no number hides everything below level 9.
        CDriverCacheObjectItem *item = nullptr;
        QCOMPARE(
            m_cache->driverObject(item, QStringLiteral("xyz"), 1, QStringLiteral("Input_Mode")), 2);
    }

    // Every name is asked of the database, also those older databases never define.
    void everyNameReachesTheDatabase()
    {
        CObjectDef def = wanting(ObjectDefAll);
        QCOMPARE(m_driver->object(Pessa, 1, QStringLiteral("Settings_Buzzer"), def), 0);
        QCOMPARE(def.m_objectNumber, quint16(60));
    }

    // The number-only look-up answers as object() does: found, hidden, unknown, speaker 0.
    void objectNumberAnswersAsObject()
    {
        for (const quint16 speaker : { quint16(0), quint16(1), quint16(13) }) {
            for (const char *name : { "Input_Mode", "Settings_Serial", "Service_Trim",
                                      "No_Such_Object" }) {
                const QString text = QString::fromLatin1(name);
                CObjectDef def = wanting(ObjectDefObjectNumber);
                const bool found = m_driver->object(Pessa, speaker, text, def) == 0;
                quint16 number = 0x1234;
                QCOMPARE(m_driver->objectNumber(Pessa, speaker, text, number), found);
                QCOMPARE(number, found ? def.m_objectNumber : quint16(0x1234));
            }
        }
        quint16 number = 0;
        QVERIFY(m_driver->objectNumber(Pessa, 1, QStringLiteral("Input_Mode"), number));
        QCOMPARE(number, quint16(269));
    }

    void numberKeysShareTheNamedItem()
    {
        // By number first: the later lookup by name is answered from the cache.
        const int before = m_cache->queryCount();
        QCOMPARE(m_driver->objectName(Pessa, 30), QStringLiteral("Settings_Serial"));
        QCOMPARE(m_driver->objectNumber(Pessa, QStringLiteral("Settings_Serial")), quint16(30));
        QCOMPARE(m_cache->queryCount(), before + 1);

        // A number with channel bits is a key of its own; it shares the item filed by name.
        CDriverCacheObjectItem *byName = nullptr;
        CDriverCacheObjectItem *byChannelNumber = nullptr;
        QCOMPARE(m_cache->driverObject(byName, Pessa, 1, QStringLiteral("Input_Mode")), 1);
        QCOMPARE(m_cache->driverObject(byChannelNumber, Pessa, 1, quint16(269 | 0x2000)), 1);
        QCOMPARE(byChannelNumber, byName);
        QCOMPARE(m_cache->queryCount(), before + 3);
    }

    // A name in Latin-1 bytes (as a property key holds it) and as a string is one key, found
    // and missed alike; a prefix or a character beyond Latin-1 makes another name.
    void latin1AndStringNamesAreOneKey()
    {
        const int before = m_cache->queryCount();
        CDriverCacheObjectItem *byString = nullptr;
        CDriverCacheObjectItem *byLatin1 = nullptr;
        QCOMPARE(m_cache->driverObject(byString, Pessa, 1, QStringLiteral("Input_Mode")), 1);
        QCOMPARE(m_cache->driverObject(byLatin1, Pessa, 1, QLatin1String("Input_Mode")), 1);
        QCOMPARE(byLatin1, byString);
        QCOMPARE(m_cache->driverObject(byLatin1, Pessa, 1, QLatin1String("Config_Mute")), 1);
        QCOMPARE(m_cache->driverObject(byString, Pessa, 1, QStringLiteral("Config_Mute")), 1);
        QCOMPARE(byString, byLatin1);
        QCOMPARE(m_cache->queryCount(), before + 2);

        // U+0165 has 'e' as its low byte.
        for (const QString &name : { QStringLiteral("Input_Mod"), QStringLiteral("Input_Mod\u0165"),
                                     QStringLiteral("Caf\u00e9"), QString(60, QLatin1Char('x')) }) {
            CDriverCacheObjectItem *item = byString;
            QCOMPARE(m_cache->driverObject(item, Pessa, 1, name), 2);
            QVERIFY(!item);
        }
        const int misses = m_cache->queryCount();
        CDriverCacheObjectItem *item = byString;
        QCOMPARE(m_cache->driverObject(item, Pessa, 1, QLatin1String("Input_Mod")), 2);
        QCOMPARE(m_cache->driverObject(item, Pessa, 1, QLatin1String("Caf\xe9")), 2);
        QVERIFY(!item);
        QCOMPARE(m_cache->queryCount(), misses);
    }

    // A number key in another text form is a key of its own; the warm look-up by number
    // answers only what its usual form holds, and nothing once the cache was emptied.
    void numberKeysInTheirUsualForm()
    {
        const int before = m_cache->queryCount();
        CDriverCacheObjectItem *byText = reinterpret_cast<CDriverCacheObjectItem *>(1);
        QCOMPARE(m_cache->driverObject(byText, QStringLiteral("0a7000009"), 1, quint16(269)), 2);
        QVERIFY(!byText);
        CDriverCacheObjectItem *byGuid = nullptr;
        QCOMPARE(m_cache->driverObject(byGuid, Pessa, 1, quint16(269)), 1);
        QCOMPARE(byGuid->m_objectDef.m_name, QStringLiteral("Input_Mode"));
        QCOMPARE(m_cache->queryCount(), before + 2);
        CDriverCacheObjectItem *again = nullptr;
        QCOMPARE(m_cache->driverObject(again, QStringLiteral("a7000009"), 1, quint16(269)), 1);
        QCOMPARE(again, byGuid);
        again = nullptr;
        QCOMPARE(m_cache->driverObject(again, Pessa, 1, quint16(269)), 1);
        QCOMPARE(again, byGuid);
        QCOMPARE(m_cache->driverObject(byText, QStringLiteral("0a7000009"), 1, quint16(269)), 2);
        QCOMPARE(m_cache->queryCount(), before + 2);

        // A new access level empties the cache: the next look-up reads the database again.
        m_driver->setDeviceAccessLevel(5);
        const int refilled = m_cache->queryCount();
        again = nullptr;
        QCOMPARE(m_cache->driverObject(again, Pessa, 1, quint16(269)), 1);
        QCOMPARE(again->m_objectDef.m_name, QStringLiteral("Input_Mode"));
        QCOMPARE(m_cache->queryCount(), refilled + 1);
    }

    void itemEquality()
    {
        CObjectDef def;
        def.m_name = QStringLiteral("A");
        CDriverCacheObjectItem a(def);
        def.m_mask = ObjectDefAll;
        def.m_objectType = ObjectTypeText;
        def.m_ocaClassIdLength = 3;
        QVERIFY(a == CDriverCacheObjectItem(def)); // mask, type and class-id length not compared
        def.m_ocaClassId[15] = 1;
        QVERIFY(a != CDriverCacheObjectItem(def));
        CObjectDef notANumber;
        notANumber.m_step = qQNaN();
        const CDriverCacheObjectItem nan(notANumber);
        QVERIFY(nan != nan);
    }

    void maskSelectsMembers()
    {
        CObjectDef def = wanting(ObjectDefName | ObjectDefMaxValue | ObjectDefOcaClassId);
        def.m_format = QStringLiteral("kept");
        QCOMPARE(m_driver->object(Pessa, 10, QStringLiteral("Config_Filter1"), def), 0);
        QCOMPARE(def.m_maxValue, 1.0);
        QCOMPARE(def.m_format, QStringLiteral("kept"));
        QCOMPARE(def.m_minValue, 0.0);
        QCOMPARE(def.m_mask,
                 ObjectDefMasks(ObjectDefName | ObjectDefMaxValue | ObjectDefOcaClassId));
        // Class 300 is filed under 44: the words of "1...4".
        QCOMPARE(def.m_ocaClassIdLength, quint8(4));
        QCOMPARE(QVector<quint16>(def.m_ocaClassId, def.m_ocaClassId + 5),
                 QVector<quint16>({ 1, 0, 0, 4, 0 }));

        def.setOcaClassId(nullptr, 2);
        QCOMPARE(def.m_ocaClassId[0], quint16(0));
        QCOMPARE(def.m_ocaClassIdLength, quint8(4));
        const quint16 many[20] = { 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 9, 9, 9, 9 };
        def.setOcaClassId(many, 20);
        QCOMPARE(def.m_ocaClassId[15], quint16(7));
        QCOMPARE(def.m_ocaClassIdLength, quint8(20));
    }

    void objectTypeAndUnit_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<bool>("withRange");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("unit");
        const QString none = QStringLiteral("(none)");
        QTest::newRow("two states") << "%5.1d" << 0.0 << 1.0 << true << 0 << none;
        QTest::newRow("range 1.5 cut to 1") << "%d" << 0.0 << 1.5 << true << 0 << none;
        QTest::newRow("range 2") << "%1d" << 0.0 << 2.0 << true << 1 << none;
        QTest::newRow("1 to 2") << "%1d" << 1.0 << 2.0 << true << 1 << none;
        QTest::newRow("unsigned") << "%u" << 0.0 << 1.0 << true << 0 << none;
        QTest::newRow("float") << "%6.2f" << -1.0 << 1.0 << true << 1 << none;
        QTest::newRow("range not asked") << "%1d" << 0.0 << 1.0 << false << 255 << none;
        QTest::newRow("text") << "%s" << 0.0 << 0.0 << true << 2 << none;
        QTest::newRow("hex") << "%4X" << 0.0 << 1.0 << true << 3 << none;
        QTest::newRow("bits") << "%b" << 0.0 << 1.0 << true << 255 << none;
        QTest::newRow("T keeps") << "%T" << 0.0 << 1.0 << true << 255 << none;
        QTest::newRow("unit with blank") << "%5.1d dB" << 0.0 << 9.0 << true << 1 << " dB";
        QTest::newRow("unit") << "%5.1dms" << 0.0 << 9.0 << true << 1 << "ms";
        QTest::newRow("percent") << "%3d%%" << 0.0 << 9.0 << true << 1 << "%";
        QTest::newRow("ohm") << QString("%2d") + QChar(0x81) << 0.0 << 9.0 << true << 1 << "Ohm";
        QTest::newRow("empty format") << "" << 0.0 << 1.0 << true << 255 << none;
    }

    void objectTypeAndUnit()
    {
        QFETCH(QString, format);
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(bool, withRange);
        CObjectDef def = wanting(withRange ? ObjectDefFormat | ObjectDefMinValue | ObjectDefMaxValue
                                           : ObjectDefMasks(ObjectDefFormat));
        def.m_format = format;
        def.m_minValue = minValue;
        def.m_maxValue = maxValue;
        def.m_unit = QStringLiteral("(none)");
        def.determineObjectType();
        QTEST(int(def.m_objectType), "type");
        QTEST(def.m_unit, "unit");
        QCOMPARE(def.isNumeric(), format != QLatin1String("%s"));

        def.m_mask = ObjectDefMinValue | ObjectDefMaxValue; // without the format: nothing
        def.m_objectType = 77;
        def.determineObjectType();
        QCOMPARE(def.m_objectType, quint32(77));
    }

    void definitionsFromTheDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("filterName");
        QTest::newRow("numeric default")
            << "Input_Mode" << 1 << QVariant(1.0) << 0.0 << 3.0 << 1.0 << 1 << "";
        QTest::newRow("no number, range 5-10")
            << "Eq_Order" << 1 << QVariant(5.0) << 5.0 << 10.0 << 1.0 << 1 << "";
        QTest::newRow("no number, range holds 0")
            << "Eq_Gain" << 1 << QVariant(0.0) << -10.0 << 10.0 << 0.1 << 1 << "";
        QTest::newRow("text keeps its default")
            << "Settings_DeviceName" << 1 << QVariant(QStringLiteral("Amp")) << 0.0 << 0.0 << 1.0
            << 2 << "";
        QTest::newRow("flag 0x20 cuts the step")
            << "Eq_Steps" << 1 << QVariant(0.0) << 0.0 << 100.0 << 1.0 << 1 << "";
        QTest::newRow("filter slot without filter")
            << "Config_Filter1" << 10 << QVariant(0.0) << 0.0 << 1.0 << 1.0 << 0 << "---";
        QTest::newRow("filter range 0-1 makes two states")
            << "Config_Filter2" << 10 << QVariant(0.0) << 0.0 << 1.0 << 1.0 << 0 << "LoCut";
        QTest::newRow("filter range 3-10 makes numeric")
            << "Config_Filter3" << 10 << QVariant(0.0) << 3.0 << 10.0 << 1.0 << 1 << "Cardio";
        QTest::newRow("no filter in the slot")
            << "Config_Filter2" << 11 << QVariant(0.0) << 0.0 << 5.0 << 1.0 << 1 << "";
        QTest::newRow("15 characters: no filter object")
            << "Config_Filter10" << 10 << QVariant(0.0) << 0.0 << 1.0 << 1.0 << 0 << "";
        QTest::newRow("load matching count 4")
            << "Config_StavikSpeakerCount" << 14 << QVariant(1.0) << 1.0 << 4.0 << 1.0 << 1 << "";
        QTest::newRow("load matching count 0 lowers the minimum")
            << "Config_StavikSpeakerCount" << 10 << QVariant(1.0) << 0.0 << 0.0 << 1.0 << 1 << "";
        QTest::newRow("unknown speaker setup")
            << "Config_StavikSpeakerCount" << 15 << QVariant(1.0) << 1.0 << 8.0 << 1.0 << 1 << "";
    }

    void definitionsFromTheDatabase()
    {
        QFETCH(QString, name);
        QFETCH(int, speakerId);
        m_driver->setDeviceAccessLevel(1); // the device name needs level 1
        CObjectDef def = wanting(ObjectDefAll);
        QCOMPARE(m_driver->object(Pessa, quint16(speakerId), name, def), 0);
        QTEST(def.m_defaultValue, "defaultValue");
        QTEST(def.m_minValue, "minValue");
        QTEST(def.m_maxValue, "maxValue");
        QTEST(def.m_step, "step");
        QTEST(int(def.m_objectType), "type");
        QTEST(def.m_filterName, "filterName");
        QCOMPARE(def.m_nameHash, quorvel::CoreLib::StringToHash(name));
    }

    void delayMinimumForArraySetups()
    {
        const QString delay = QStringLiteral("ChStatus_MsDelay");
        CObjectDef def = wanting(ObjectDefMinValue | ObjectDefName);
        QCOMPARE(m_driver->object(Pessa, 14, delay, def), 0);
        QCOMPARE(def.m_minValue, 6.2);
        QCOMPARE(m_driver->object(Pessa, 10, delay, def), 0);
        QCOMPARE(def.m_minValue, 0.0);

        // By number the name is filled for the rule and the mask given back unchanged.
        CObjectDef byNumber = wanting(ObjectDefMinValue);
        QCOMPARE(m_driver->object(Pessa, 14, quint16(266), byNumber), 0);
        QCOMPARE(byNumber.m_minValue, 6.2);
        QCOMPARE(byNumber.m_mask, ObjectDefMasks(ObjectDefMinValue));

        CObjectDef withoutMinimum = wanting(ObjectDefMaxValue);
        withoutMinimum.m_minValue = -1.0;
        QCOMPARE(m_driver->object(Pessa, 14, delay, withoutMinimum), 0);
        QCOMPARE(withoutMinimum.m_minValue, -1.0);
    }

    void objectSupported_data()
    {
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("supported");
        QTest::newRow("speaker above the highest") << 41 << "Config_Mute" << false;
        QTest::newRow("unknown object") << 10 << "No_Such" << false;
        QTest::newRow("hidden object") << 10 << "Service_Trim" << false;
        QTest::newRow("neither C nor T") << 10 << "Settings_Serial" << true;
        QTest::newRow("filter slot '---'") << 10 << "Config_Filter1" << false;
        QTest::newRow("named filter") << 10 << "Config_Filter3" << true;
        QTest::newRow("Filter10 judged by slot 0") << 13 << "Config_Filter10" << false;
        QTest::newRow("slot 1 of that speaker") << 13 << "Config_Filter1" << true;
        QTest::newRow("load matching count 0") << 10 << "Config_StavikSpeakerCount" << false;
        QTest::newRow("load matching count 4") << 14 << "Config_StavikSpeakerCount" << true;
        QTest::newRow("unknown speaker definition") << 15 << "Config_StavikSpeakerCount" << true;
        QTest::newRow("array mode, no array setup") << 10 << "Tarvex_Mode" << false;
        QTest::newRow("array mode, array setup") << 14 << "Tarvex_Mode" << true;
        QTest::newRow("delay always") << 10 << "ChStatus_MsDelay" << true;
        QTest::newRow("other C name") << 10 << "Config_Mute" << true;
    }

    void objectSupported()
    {
        QFETCH(int, speakerId);
        QFETCH(QString, name);
        QTEST(m_driver->objectSupported(Pessa, quint16(speakerId), name), "supported");
    }

    void objectSupportedByNumber()
    {
        QVERIFY(m_driver->objectSupported(Pessa, 10, quint16(269)));
        QVERIFY(m_driver->objectSupported(Pessa, 10, quint16(269 | 0x4000)));
        QVERIFY(!m_driver->objectSupported(Pessa, 10, quint16(33))); // hidden
        QVERIFY(!m_driver->objectSupported(Pessa, 41, quint16(269)));
        QVERIFY(!m_driver->objectSupported(Pessa, 10, quint16(999)));
    }

    void numbersAndRecords()
    {
        QCOMPARE(CObjectNumber(0x12, 0x03).value(), quint16(0x0312));
        QCOMPARE(CObjectNumber(0x12, 0xFF).value(), quint16(0xFF12));
        QCOMPARE(CObjectNumber(0x12, 0xFF, DeviceChannel5).value(), quint16(0xBF12));
        QCOMPARE(CObjectNumber(0xBF12).withoutChannel().value(), quint16(0x1F12));
        QCOMPARE(CRecord(7, 0x12, 0x03).value(), quint32(0x00070312));
        QCOMPARE(CRecord(7, 0x12, 0x03, DeviceChannel1).objectNumber().value(), quint16(0x2312));
        QCOMPARE(CRecord(2, CObjectNumber(0x0401)).record(), quint16(2));
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
    CDriverCache *m_cache = nullptr;
};

QTEST_GUILESS_MAIN(TestObjectCache)
#include "tst_objectcache.moc"
