#include "driverCache/CDriverCacheKeyFilter.h"
#include "driverCache/CDriverCacheKeyName.h"
#include "driverCache/CDriverCacheKeyObject.h"

#include <QtTest>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

class TestCacheKeys : public QObject
{
    Q_OBJECT

private slots:
    void keyStrings()
    {
        const CDriverCacheKeyName name(CDeviceGuid(0xA7020312), 1,
                                       QStringLiteral("ChStatus_MsDelay"));
        QCOMPARE(name.m_keyString, QStringLiteral("A7020312_0001_ChStatus_MsDelay"));
        QCOMPARE(name.m_keyType, ADriverCacheKey::KeyName);

        const CDriverCacheKeyObject object(CDeviceGuid(0xA7020312), 1, 0x1ab);
        QCOMPARE(object.m_keyString, QStringLiteral("A7020312_0001_01ab"));
        QCOMPARE(object.m_objectNumberString, QStringLiteral("01ab"));
        QCOMPARE(object.m_keyType, ADriverCacheKey::KeyObject);

        const CDriverCacheKeyFilter filter(QStringLiteral("A701080B"), 300, 3);
        QCOMPARE(filter.m_keyString, QStringLiteral("A701080B_012c_03"));
        QCOMPARE(filter.m_guid, 0xA701080Bu);
        QCOMPARE(filter.m_keyType, ADriverCacheKey::KeyFilter);

        // Zero padding of every part.
        const CDriverCacheKeyFilter padded(CDeviceGuid(0xA), 10, 11);
        QCOMPARE(padded.m_keyString, QStringLiteral("0000000A_000a_0b"));
        QCOMPARE(padded.m_guidString, QStringLiteral("0000000A"));
    }

    // The key text built in one go equals the text the key object joins.
    void keyText_data()
    {
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<quint16>("speakerId");
        QTest::addColumn<QString>("name");
        QTest::newRow("usual") << 0xA7020312u << quint16(1) << QStringLiteral("ChStatus_MsDelay");
        QTest::newRow("zero padding") << 0xAu << quint16(10) << QStringLiteral("x");
        QTest::newRow("largest") << 0xFFFFFFFFu << quint16(0xFFFF) << QString();
    }

    void keyText()
    {
        QFETCH(quint32, guid);
        QFETCH(quint16, speakerId);
        QFETCH(QString, name);
        const CDriverCacheKeyName key(CDeviceGuid(guid), speakerId, name);
        QCOMPARE(ADriverCacheKey::keyText(guid, speakerId, name), key.m_keyString);
    }

    void guidTexts()
    {
        const CDriverCacheKeyFilter upper(QStringLiteral("A7000009"), 1, 2);
        const CDriverCacheKeyFilter lower(QStringLiteral("a7000009"), 1, 2);
        QCOMPARE(lower.m_keyString, upper.m_keyString);
        QCOMPARE(lower.m_guid, 0xA7000009u);

        // Text that is no hexadecimal number: GUID 0, the text kept upper-cased.
        const CDriverCacheKeyName bad(QStringLiteral("guid"), 1, QStringLiteral("X"));
        QCOMPARE(bad.m_guid, 0u);
        QCOMPARE(bad.m_keyString, QStringLiteral("GUID_0001_X"));
        // A short text is not zero-filled.
        const CDriverCacheKeyObject shortText(QStringLiteral("a7"), 2, 5);
        QCOMPARE(shortText.m_keyString, QStringLiteral("A7_0002_0005"));
    }

    void defaults()
    {
        const CDriverCacheKeyFilter filter;
        QCOMPARE(filter.m_keyType, ADriverCacheKey::KeyFilter);
        QCOMPARE(filter.m_guid, 0u);
        QVERIFY(filter.m_keyString.isEmpty() && filter.m_guidString.isEmpty());
        QVERIFY(filter.m_filterNumberString.isEmpty());
        const CDriverCacheKeyName name;
        QVERIFY(name.m_keyString.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCacheKeys)
#include "tst_cachekeys.moc"
