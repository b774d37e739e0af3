#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "DriverFixture.h"
#include "driverCache/CDriverCache.h"
#include "driverCache/CDriverCacheKeyName.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CSpeakerClass;

namespace {

const CDeviceGuid Pessa(0xA7000009);
const CDeviceGuid Holma(0xA7000004); // in the catalogue, no speakers
const CDeviceGuid Unlisted(0xA7000008);

CSpeakerClass speakerClass(quint8 number, quint8 ways, const QString &names)
{
    CSpeakerClass c;
    c.m_classNumber = number;
    c.m_ways = ways;
    c.m_wayNames = names;
    return c;
}

} // namespace

class TestSpeakers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(DriverFixture::install()); }

    void init()
    {
        m_driver = std::make_unique<CRemoteDriver>();
        m_cache = m_driver->driverCache();
    }

    void cleanup() { m_driver.reset(); }

    void setupInfo()
    {
        CSpeakerSetupInfo info;
        QVERIFY(m_driver->SpeakerSetupInfo(20, info));
        QCOMPARE(info.speakerId(), quint16(20));
        QCOMPARE(info.wayCount(), 3);
        // Ways by (ways of the class, class number); the first way gives the rest.
        QCOMPARE(info.setupName(0), QStringLiteral("Mid"));
        QCOMPARE(info.setupName(1), QStringLiteral("Low"));
        QCOMPARE(info.setupName(2), QStringLiteral("High"));
        CSpeakerClass way;
        QVERIFY(info.speakerClass(way, 2));
        QCOMPARE(way, speakerClass(21, 3, QStringLiteral("Lo,Mid,Hi")));
        QCOMPARE(info.wayNameShort(0), QStringLiteral("Lo,Hi"));
        QCOMPARE(info.displayNameShort(), QStringLiteral("TRI-M"));
        QCOMPARE(info.sortOrder(), 40);
        QCOMPARE(info.stavikMaxCount(), 1);
        QCOMPARE(info.access(), 0);
        QVERIFY(info.isTVSetup());

        CSpeakerSetupInfo unclassed;
        QVERIFY(m_driver->SpeakerSetupInfo(40, unclassed));
        QVERIFY(unclassed.speakerClass(way, 0));
        QCOMPARE(way, CSpeakerClass());

        CSpeakerSetupInfo untouched;
        untouched.setDisplayNameShort(QStringLiteral("keep"));
        QVERIFY(!m_driver->SpeakerSetupInfo(99, untouched));
        QCOMPARE(untouched.displayNameShort(), QStringLiteral("keep"));
        QVERIFY(!m_driver->SpeakerSetupInfo(30, untouched)); // above the level: not loaded
    }

    void speakerDefinitions()
    {
        QList<CSpeakerDef> defs;
        QCOMPARE(m_cache->speakerDef(20, defs), 0);
        QCOMPARE(defs.size(), 3);
        QCOMPARE(defs.first().m_name, QStringLiteral("Mid")); // added last, given first
        QCOMPARE(m_cache->speakerDef(99, defs), -32805);
        QCOMPARE(defs.size(), 3);

        const CDriverCacheSpeakerItemList *list = m_cache->speakerItems();
        QCOMPARE(list->lowestSpeakerId(), quint16(0));
        QCOMPARE(list->highestSpeakerId(), quint16(40));
        QCOMPARE(list->speakerIds().count(20), 3);
    }

    void sortedList()
    {
        QList<quint16> ids { 1, 2 };
        QCOMPARE(m_cache->listSpeakersForDevice(Pessa, ids), 0);
        QCOMPARE(ids, QList<quint16>({ 21, 12, 11, 10, 13, 20, 14 }));

        QList<QPair<quint16, QString>> named;
        QCOMPARE(m_cache->listSpeakersForDevice(Pessa, named), 0);
        QCOMPARE(m_cache->listSpeakersForDevice(Pessa, named), 0);
        QCOMPARE(named.size(), 14); // appends
        QCOMPARE(named.first(), qMakePair(quint16(21), QStringLiteral("2WAY-F")));
        QCOMPARE(named.at(7), named.first());

        QList<quint16> kept { 7 };
        QCOMPARE(m_cache->listSpeakersForDevice(Unlisted, kept), -32805);
        QCOMPARE(kept, QList<quint16>({ 7 }));
    }

    void filteredList_data()
    {
        QTest::addColumn<int>("types");
        QTest::addColumn<int>("pairMode");
        QTest::addColumn<QList<quint16>>("ids");
        QTest::newRow("top, dual") << int(SpeakerTypeTop) << 0 << QList<quint16> { 12, 10, 13, 14 };
        QTest::newRow("top, mix") << int(SpeakerTypeTop) << 1 << QList<quint16> { 10, 13, 14 };
        QTest::newRow("sub, dual") << int(SpeakerTypeSub) << 0 << QList<quint16> { 11 };
        QTest::newRow("sub, active") << int(SpeakerTypeSub) << 2 << QList<quint16> {};
        QTest::newRow("two-way, active")
            << int(SpeakerTypeTwoWay) << 2 << QList<quint16> { 21, 20 };
        QTest::newRow("two-way, dual") << int(SpeakerTypeTwoWay) << 0 << QList<quint16> {};
        QTest::newRow("all, four-channel mode") << 7 << 3 << QList<quint16> {};
    }

    void filteredList()
    {
        QFETCH(int, types);
        QFETCH(int, pairMode);
        QFETCH(QList<quint16>, ids);
        QList<quint16> found { 999 };
        QCOMPARE(
            m_cache->listSpeakersForDevice(Pessa, found, SpeakerTypes(types), OutputMode(pairMode)),
            0);
        QCOMPARE(found, QList<quint16> { 999 } + ids);
    }

    void supportIsCached()
    {
        const int queries = m_cache->queryCount();
        QVERIFY(m_cache->isSpeakerSupportedByDevice(10, Pessa));
        QCOMPARE(m_cache->queryCount(), queries + 1);
        QVERIFY(!m_cache->isSpeakerSupportedByDevice(40, Pessa)); // defined, not allowed
        QVERIFY(m_cache->isSpeakerSupportedByDevice(21, Pessa));
        QList<quint16> ids;
        QCOMPARE(m_cache->listSpeakersForDevice(Pessa, ids), 0);
        QCOMPARE(m_cache->queryCount(), queries + 1);

        // An id without definition asks the database every time.
        QVERIFY(!m_cache->isSpeakerSupportedByDevice(99, Pessa));
        QVERIFY(!m_cache->isSpeakerSupportedByDevice(99, Pessa));
        QCOMPARE(m_cache->queryCount(), queries + 3);

        // A known GUID without setups: every request asks again; an unknown one never asks.
        QCOMPARE(m_cache->listSpeakersForDevice(Holma, ids), -32805);
        QCOMPARE(m_cache->listSpeakersForDevice(Holma, ids), -32805);
        QCOMPARE(m_cache->queryCount(), queries + 5);
        QCOMPARE(m_cache->listSpeakersForDevice(Unlisted, ids), -32805);
        QCOMPARE(m_cache->queryCount(), queries + 5);
    }

    void accessLevelRefill()
    {
        QVERIFY(m_cache->isSpeakerSupportedByDevice(10, Pessa));
        QVERIFY(!m_cache->isSpeakerSupportedByDevice(31, Pessa));
        m_driver->setDeviceAccessLevel(1);
        const int queries = m_cache->queryCount();
        QVERIFY(m_cache->isSpeakerSupportedByDevice(31, Pessa)); // loaded and asked again
        QVERIFY(!m_cache->isSpeakerSupportedByDevice(30, Pessa)); // needs the service level
        QCOMPARE(m_cache->queryCount(), queries + 2);
        m_driver->setDeviceAccessLevel(7);
        QList<quint16> ids;
        QCOMPARE(m_cache->listSpeakersForDevice(Pessa, ids), 0);
        QCOMPARE(ids.mid(0, 2), QList<quint16>({ 30, 31 }));
    }

    void filterNames()
    {
        QCOMPARE(m_cache->filterName(Pessa, 10, 3), QStringLiteral("Cardio"));
        QCOMPARE(m_cache->filterName(Pessa, 10, 2), QStringLiteral("LoCut"));
        QCOMPARE(m_cache->filterName(QStringLiteral("a7000009"), 10, 1), QStringLiteral("---"));

        const CDriverCacheFilterItem *cardio =
            m_cache->filterItems()->item(QStringLiteral("A7000009_000a_03"));
        QVERIFY(cardio);
        QCOMPARE(cardio->m_minValue, 3.0); // 2.6 rounded
        QCOMPARE(cardio->m_maxValue, 10.0); // 10.4 rounded
        QCOMPARE(cardio->m_id, quint8(35));
        QCOMPARE(cardio->m_stateTexts, QStringLiteral("a,b,c"));

        // Found filters are answered from the cache.
        const int queries = m_cache->queryCount();
        QCOMPARE(m_cache->filterName(Pessa, 10, 1), QStringLiteral("---"));
        QCOMPARE(m_cache->filterName(Pessa, 10, 3), QStringLiteral("Cardio"));
        QCOMPARE(m_cache->queryCount(), queries);

        // Slots without a filter ask again every time and give an empty name.
        QCOMPARE(m_cache->filterName(Pessa, 10, 0), QString()); // FilterId below 0
        QCOMPARE(m_cache->filterName(Pessa, 10, 5), QString()); // no Filters row
        QCOMPARE(m_cache->filterName(Pessa, 10, 4), QString()); // no row for the slot
        const int after = m_cache->queryCount();
        QCOMPARE(m_cache->filterName(Pessa, 10, 4), QString());
        QCOMPARE(m_cache->queryCount(), after + 1);
        QCOMPARE(m_cache->filterItems()->count(), 3);

        // Filter names do not depend on the access level: a change keeps them.
        m_driver->setDeviceAccessLevel(5);
        QCOMPARE(m_cache->filterItems()->count(), 3);
        QCOMPARE(m_cache->filterName(Pessa, 10, 3), QStringLiteral("Cardio"));
        QCOMPARE(m_cache->queryCount(), after + 1 + 2);
    }

    void filterItemList()
    {
        CDriverCacheFilterItemList list;
        const CDriverCacheKeyFilter key(CDeviceGuid(0xA7000009), 1, 2);
        auto item = [](const char *name) {
            return new CDriverCacheFilterItem(1, 2, 3, QString::fromLatin1(name), QString(), 0, 1);
        };
        QVERIFY(list.addFilterItem(&key, item("first")));
        QVERIFY(!list.addFilterItem(&key, item("second")));
        const CDriverCacheKeyName nameKey(CDeviceGuid(0xA7000009), 1, QStringLiteral("x"));
        QVERIFY(!list.addFilterItem(&nameKey, item("name key")));
        QString name;
        QCOMPARE(list.filterName(key, name), 1);
        QCOMPARE(name, QStringLiteral("first"));
        QCOMPARE(list.filterName(CDriverCacheKeyFilter(CDeviceGuid(0xA7000009), 1, 3), name), 0);
    }

    void outputModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channelCount");
        QTest::addColumn<int>("speakers");
        QTest::addColumn<QString>("activeChannels"); // channels 1-4: '-' none, 'F' first, 'S'
        QTest::addColumn<QVector<int>>("firstChannels");
        QTest::newRow("0 two ch") << 0 << 2 << 2 << "----" << QVector<int> { 1, 2, 3, 4 };
        QTest::newRow("0") << 0 << 4 << 4 << "----" << QVector<int> { 1, 2, 3, 4 };
        QTest::newRow("1 two ch") << 1 << 2 << 2 << "----" << QVector<int> { 1, 2, 3, 4 };
        QTest::newRow("2 two ch") << 2 << 2 << 1 << "FS--" << QVector<int> { 1, 1, 3, 4 };
        QTest::newRow("2") << 2 << 4 << 3 << "FS--" << QVector<int> { 1, 1, 3, 4 };
        QTest::newRow("3") << 3 << 4 << 4 << "----" << QVector<int> { 1, 2, 3, 4 };
        QTest::newRow("4") << 4 << 4 << 3 << "--FS" << QVector<int> { 1, 2, 3, 3 };
        QTest::newRow("5") << 5 << 4 << 4 << "----" << QVector<int> { 1, 2, 3, 4 };
        QTest::newRow("6") << 6 << 4 << 3 << "FS--" << QVector<int> { 1, 1, 3, 4 };
        QTest::newRow("7") << 7 << 4 << 3 << "--FS" << QVector<int> { 1, 2, 3, 3 };
        QTest::newRow("8 two ch") << 8 << 2 << 1 << "FSFS" << QVector<int> { 1, 1, 3, 3 };
        QTest::newRow("8") << 8 << 4 << 2 << "FSFS" << QVector<int> { 1, 1, 3, 3 };
        QTest::newRow("8 one ch") << 8 << 1 << 1 << "----" << QVector<int> { 1, 1, 3, 3 };
        QTest::newRow("9") << 9 << 4 << 0 << "----" << QVector<int> { 1, 2, 3, 4 };
    }

    void outputModes()
    {
        QFETCH(int, mode);
        QFETCH(int, channelCount);
        QFETCH(QString, activeChannels);
        QFETCH(QVector<int>, firstChannels);
        const OutputMode outputMode = OutputMode(mode);
        QTEST(CRemoteDriver::speakerCount(outputMode, channelCount), "speakers");
        for (int channel = 1; channel <= 4; ++channel) {
            bool isFirst = true;
            const QChar expected = activeChannels.at(channel - 1);
            QCOMPARE(CRemoteDriver::is2wayActiveChannel(channel, outputMode, channelCount, isFirst),
                     expected != QLatin1Char('-'));
            QCOMPARE(isFirst, expected == QLatin1Char('F'));
            QCOMPARE(CRemoteDriver::firstChannel(outputMode, channel),
                     firstChannels.at(channel - 1));
        }
    }

    void setupInfoValue()
    {
        CSpeakerSetupInfo a;
        CSpeakerSetupInfo b;
        QVERIFY(a == b);
        QCOMPARE(a.setupName(0), QString());
        a.setWayCount(3);
        b.setWayCount(3);
        a.setSetupName(QStringLiteral("two"), 2); // appended as the first stored name
        QCOMPARE(a.setupName(0), QStringLiteral("two"));
        QCOMPARE(a.setupName(2), QString());
        QVERIFY(a != b);
        b.setSetupName(QStringLiteral("two"), 0);
        QVERIFY(a == b);
        a.setSetupName(QStringLiteral("other"), 0);
        QVERIFY(a != b);
        a.setSetupName(QStringLiteral("ignored"), 3);
        a.setSetupName(QStringLiteral("ignored"), -1);
        QCOMPARE(a.m_setupNames.size(), 1);

        CSpeakerClass way = speakerClass(1, 1, QStringLiteral("x"));
        QVERIFY(!a.speakerClass(way, 0));
        QCOMPARE(way.m_classNumber, quint8(1));

        QObject parent;
        CSpeakerSetupInfo one(5, QStringLiteral("name"), QStringLiteral("short"), way, &parent);
        one.setFlags(0x82);
        one.setIsTVSetup(true);
        QCOMPARE(one.flags(), quint8(0x83));
        const CSpeakerSetupInfo copy(one);
        QCOMPARE(copy.parent(), nullptr);
        QVERIFY(copy == one);
        QCOMPARE(copy.wayNameShort(0), QStringLiteral("x"));
        one.clear();
        QVERIFY(one == CSpeakerSetupInfo());
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
    CDriverCache *m_cache = nullptr;
};

QTEST_GUILESS_MAIN(TestSpeakers)
#include "tst_speakers.moc"
