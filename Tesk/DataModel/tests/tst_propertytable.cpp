// The device-property table of the common data: use counts, values on a second add,
// the listings and the data set's property rows.
#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"

#include <QtTest>

using namespace P7742::DataModel;
using Key = CCommonData::DevicePropertyKey;
using PT = CDevicePropertyRecord::DevicePropertyType;

namespace {
CDevicePropertyRecord propertyRecord(const Key &key, const QVariant &value)
{
    CDevicePropertyRecord r;
    r.setKey(key);
    r.setPropertyType(CDevicePropertyRecord::PT_Property);
    r.setValue(value);
    return r;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

class TestPropertyTable : public QObject
{
    Q_OBJECT

private slots:
    void useCountsDecideRemoval()
    {
        CCommonData common;
        const Key key(3, 1, QStringLiteral("ChStatus_Mute"), 0);
        QVERIFY(!common.addDeviceProperty(nullptr));
        const CDevicePropertyRecord first = propertyRecord(key, 1);
        const CDevicePropertyRecord second = propertyRecord(key, 7);
        QVERIFY(common.addDeviceProperty(&first));
        QVERIFY(common.addDeviceProperty(&second));
        QCOMPARE(common.devicePropertyUseCount(key), 2);

        // The second add keeps the stored value.
        CDevicePropertyRecord read(CDevicePropertyRecord::M_Value);
        read.setUniqueId(key.toString());
        QVERIFY(common.devicePropertyRecord(&read));
        QCOMPARE(read.value(), QVariant(1));

        QVERIFY(common.removeAmplifierProperty(key.toString(), false));
        QCOMPARE(common.amplifierPropertyCount(0), 1);
        QVERIFY(common.removeAmplifierProperty(key.toString(), false));
        QCOMPARE(common.amplifierPropertyCount(0), 0);
        QVERIFY(!common.removeAmplifierProperty(key.toString(), false));

        QVERIFY(common.addDeviceProperty(&first));
        QVERIFY(common.addDeviceProperty(&first));
        QVERIFY(common.removeAmplifierProperty(key.toString(), true));
        QCOMPARE(common.amplifierPropertyCount(0), 0);
    }

    void aUseOfAHeldPropertyKeepsItsValues()
    {
        // One more use of a held property: counted, its values as they were, its id given
        // only while it is loaded; a key held by nothing (or unusable) makes no entry.
        CCommonData common;
        const Key key(3, 2, QStringLiteral("Config_PotiLevel"), 0);
        QVariant id(42);
        QVERIFY(!common.addDevicePropertyUse(key, &id));
        QVERIFY(!common.addDevicePropertyUse(Key(0, 2, QStringLiteral("Config_PotiLevel"), 0)));
        QCOMPARE(common.amplifierPropertyCount(0), 0);
        QCOMPARE(id, QVariant(42));

        CDevicePropertyRecord first = propertyRecord(key, -6);
        first.setFlags(DPF_Loaded);
        QVERIFY(common.addDeviceProperty(&first));
        CDevicePropertyRecord before(~0ull);
        before.setKey(key);
        QVERIFY(common.devicePropertyRecord(&before));
        for (int use = 2; use <= 3; ++use) {
            QVariant loadedId;
            QVERIFY(common.addDevicePropertyUse(key, &loadedId));
            QCOMPARE(loadedId, QVariant(key.toString()));
            QCOMPARE(common.devicePropertyUseCount(key), use);
        }
        QVERIFY(common.addDevicePropertyUse(key));
        QCOMPARE(common.devicePropertyUseCount(key), 4);
        CDevicePropertyRecord after(~0ull);
        after.setKey(key);
        QVERIFY(common.devicePropertyRecord(&after));
        QVERIFY(after == before);
        QCOMPARE(after.validMembers(), before.validMembers());

        CDevicePropertyRecord unloaded(0);
        unloaded.setFlags(DevicePropertyFlags());
        QVERIFY(common.setDevicePropertyRecord(key, &unloaded) != 0);
        QVariant loadedId;
        QVERIFY(common.addDevicePropertyUse(key, &loadedId));
        QVERIFY(!loadedId.isValid());
        QCOMPARE(common.devicePropertyUseCount(key), 5);
        QCOMPARE(common.amplifierPropertyCount(0), 1);
    }

    void refusedAdds_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("type");
        const int plain = CDevicePropertyRecord::PT_Property;
        QTest::newRow("device 0") << 0 << "A" << 0 << plain;
        QTest::newRow("record 0xFFFF") << 1 << "A" << 0xFFFF << plain;
        QTest::newRow("no name") << 1 << "" << 0 << plain;
        QTest::newRow("no type") << 1 << "A" << 0 << int(CDevicePropertyRecord::PT_None);
        QTest::newRow("unit without unit type") << 1 << "A" << 0 << int(CDevicePropertyRecord::PT_Unit);
    }

    void refusedAdds()
    {
        QFETCH(int, device);
        QFETCH(QString, name);
        QFETCH(int, record);
        QFETCH(int, type);
        const Key key(quint16(device), 1, name, quint16(record));
        CCommonData common;
        CDevicePropertyRecord r = propertyRecord(key, 1);
        r.setPropertyType(PT(type));
        QVERIFY(!common.addDeviceProperty(&r));
        QCOMPARE(common.amplifierPropertyCount(0), 0);
        QCOMPARE(common.setDevicePropertyRecord(key, &r), 0ull);
    }

    void aFirstUseMakesItsRecordOnlyWhenNoneIsHeld_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("use");
        const int plain = CDevicePropertyRecord::PT_Property;
        QTest::newRow("held") << true << 3 << plain << int(CCommonData::PU_Counted);
        QTest::newRow("new") << false << 3 << plain << int(CCommonData::PU_Added);
        QTest::newRow("new, no type") << false << 3 << int(CDevicePropertyRecord::PT_None)
                                      << int(CCommonData::PU_None);
        QTest::newRow("device 0") << false << 0 << plain << int(CCommonData::PU_None);
    }

    void aFirstUseMakesItsRecordOnlyWhenNoneIsHeld()
    {
        // Against the two steps it stands for: a use of a held one (its values kept, its id
        // while loaded), else the made record added as addDeviceProperty adds it. The record
        // is made for every key not held (as it was made before it was offered), and while it
        // is made the table shows nothing of the key.
        QFETCH(bool, held);
        QFETCH(int, device);
        QFETCH(int, type);
        QFETCH(int, use);
        const Key key(quint16(device), 2, QStringLiteral("Config_PotiLevel"), 0);
        const Key other(5, 1, QStringLiteral("ChGain"), 0);
        CCommonData common;
        CCommonData twoSteps;
        CDevicePropertyRecord first = propertyRecord(key, -6);
        first.setFlags(DPF_Loaded);
        const CDevicePropertyRecord neighbour = propertyRecord(other, 1);
        for (CCommonData *data : { &common, &twoSteps }) {
            QVERIFY(data->addDeviceProperty(&neighbour));
            if (held)
                QVERIFY(data->addDeviceProperty(&first));
        }
        struct Maker final : CCommonData::NewPropertyRecord
        {
            const CDevicePropertyRecord *make() override
            {
                ++made;
                QStringList ids;
                data->listAmplifierPropertyIds(ids, true);
                seenWhileMade = ids;
                countWhileMade = data->amplifierPropertyCount(0);
                usesWhileMade = data->devicePropertyUseCount(record.constKey());
                return &record;
            }
            CCommonData *data = nullptr;
            CDevicePropertyRecord record;
            int made = 0;
            QStringList seenWhileMade;
            int countWhileMade = -1;
            int usesWhileMade = -1;
        } maker;
        maker.data = &common;
        maker.record = propertyRecord(key, 9);
        maker.record.setPropertyType(PT(type));
        maker.record.setUnit(QStringLiteral("dB"));
        maker.record.setFlags(DPF_Loaded);
        QVariant loadedId;
        QVariant addedId;
        QCOMPARE(int(common.addDevicePropertyUse(key, &loadedId, maker, &addedId)), use);
        // A new entry's id is the text it keeps: a later use of it names it with the same.
        QCOMPARE(addedId, use == CCommonData::PU_Added ? QVariant(key.toString()) : QVariant());
        if (use == CCommonData::PU_Added) {
            QVariant laterId;
            QVERIFY(common.addDevicePropertyUse(key, &laterId));
            QCOMPARE(laterId.toString().constData(), addedId.toString().constData());
            QVERIFY(common.removeAmplifierProperty(key, false));
        }

        QVariant twoStepsId;
        if (!twoSteps.addDevicePropertyUse(key, &twoStepsId))
            QCOMPARE(twoSteps.addDeviceProperty(&maker.record), use == CCommonData::PU_Added);
        QCOMPARE(maker.made, held ? 0 : 1);
        QCOMPARE(loadedId, twoStepsId);
        if (!held) {
            QCOMPARE(maker.seenWhileMade, QStringList { other.toString() });
            QCOMPARE(maker.countWhileMade, 1);
            QCOMPARE(maker.usesWhileMade, 0);
        }
        QCOMPARE(common.amplifierPropertyCount(0), twoSteps.amplifierPropertyCount(0));
        QCOMPARE(common.devicePropertyUseCount(key), twoSteps.devicePropertyUseCount(key));
        QStringList ids;
        QStringList twoStepsIds;
        QCOMPARE(common.listAmplifierPropertyIds(quint16(device), ids, true),
                 twoSteps.listAmplifierPropertyIds(quint16(device), twoStepsIds, true));
        QCOMPARE(ids, twoStepsIds);
        CDevicePropertyRecord read(~0ull);
        read.setKey(key);
        CDevicePropertyRecord twoStepsRead(~0ull);
        twoStepsRead.setKey(key);
        QCOMPARE(common.devicePropertyRecord(&read), twoSteps.devicePropertyRecord(&twoStepsRead));
        QVERIFY(read == twoStepsRead);
        QCOMPARE(read.validMembers(), twoStepsRead.validMembers());
    }

    void aRecordEnteredWhileItIsMadeCountsTheUse()
    {
        // The maker's own add of the key (a filling that stores the property itself) leaves
        // the first use to it: the add in hand is one more use, as two adds count.
        CCommonData common;
        const Key key(3, 1, QStringLiteral("ChStatus_Mute"), 0);
        struct Maker final : CCommonData::NewPropertyRecord
        {
            const CDevicePropertyRecord *make() override
            {
                nested = data->addDevicePropertyUse(record.constKey(), nullptr, *this);
                entered = data->addDeviceProperty(&record);
                return &record;
            }
            CCommonData *data = nullptr;
            CDevicePropertyRecord record;
            CCommonData::PropertyUse nested = CCommonData::PU_Added;
            bool entered = false;
        } maker;
        maker.data = &common;
        maker.record = propertyRecord(key, 1);
        QCOMPARE(common.addDevicePropertyUse(key, nullptr, maker), CCommonData::PU_Counted);
        QCOMPARE(maker.nested, CCommonData::PU_None);
        QVERIFY(maker.entered);
        QCOMPARE(common.devicePropertyUseCount(key), 2);
        QCOMPARE(common.amplifierPropertyCount(0), 1);
        QCOMPARE(common.amplifierPropertyCount(3), 1);
        QVERIFY(common.removeAmplifierProperty(key, false));
        QVERIFY(common.removeAmplifierProperty(key, false));
        QCOMPARE(common.amplifierPropertyCount(0), 0);
    }

    void setReportsChangesOnlyForHeldProperties()
    {
        CCommonData common;
        const Key key(4, 2, QStringLiteral("ChGain"), 0);
        const CDevicePropertyRecord added = propertyRecord(key, 1.5);
        QVERIFY(common.addDeviceProperty(&added));
        CDevicePropertyRecord change(CDevicePropertyRecord::M_Value);
        change.setValue(2.5);
        bool changed = true;
        QVERIFY(common.setDevicePropertyRecord(key.toString(), &change, &changed) & CDevicePropertyRecord::M_Value);
        QVERIFY(!changed);
        CDevicePropertyRecord read(CDevicePropertyRecord::M_Value);
        read.setUniqueId(key.toString());
        QVERIFY(common.devicePropertyRecord(&read));
        QCOMPARE(read.value(), QVariant(2.5));

        changed = true;
        QCOMPARE(common.setDevicePropertyRecord(Key(4, 2, QStringLiteral("Other"), 0).toString(), &change, &changed),
                 0ull);
        QVERIFY(changed);
        QCOMPARE(common.setDevicePropertyRecord(QVariant(), &change, &changed), 0ull);
        read.setUniqueId(QStringLiteral("not a key"));
        QVERIFY(!common.devicePropertyRecord(&read));

        // Without 0x40 the device flags are not read.
        CDeviceFlagsPropertyRecord flags(CDevicePropertyRecord::M_Value);
        flags.setUniqueId(key.toString());
        QVERIFY(common.devicePropertyRecord(&flags));
        QCOMPARE(int(flags.deviceFlags()), 0);
    }

    void listings()
    {
        CCommonData common;
        const QList<Key> keys{Key(1, 1, QStringLiteral("ChStatus_Mute"), 0), Key(1, 2, QStringLiteral("ChStatus"), 0),
                              Key(1, 0, QStringLiteral("DevName"), 0), Key(2, 1, QStringLiteral("ChStatus_Clip"), 3)};
        for (const Key &key : keys) {
            const CDevicePropertyRecord r = propertyRecord(key, 0);
            QVERIFY(common.addDeviceProperty(&r));
        }
        QCOMPARE(common.amplifierPropertyCount(1), 3);
        QCOMPARE(common.amplifierPropertyCount(2), 1);

        QList<Key> found;
        QVERIFY(common.listAmplifierPropertyIds(Key(0, -1, QString(), 0xFFFF), found, false));
        QCOMPARE(found.size(), 4);
        found.clear();
        QVERIFY(common.listAmplifierPropertyIds(Key(0, -1, QStringLiteral("ChStatus"), 0xFFFF), found, true));
        QCOMPARE(found.size(), 3);
        found.clear();
        QVERIFY(common.listAmplifierPropertyIds(Key(0, -1, QStringLiteral("ChStatus"), 0xFFFF), found, false));
        QCOMPARE(found, QList<Key>{Key(1, 2, QStringLiteral("ChStatus"), 0)});
        found.clear();
        QVERIFY(common.listAmplifierPropertyIds(Key(2, 1, QStringLiteral("ChStatus"), 3), found, true));
        QCOMPARE(found, QList<Key>{Key(2, 1, QStringLiteral("ChStatus_Clip"), 3)});

        QStringList texts;
        QVERIFY(common.listAmplifierPropertyIds(2, texts, false));
        QCOMPARE(texts, QStringList{Key(2, 1, QStringLiteral("ChStatus_Clip"), 3).toChannelPropertyString()});
        QVERIFY(common.listAmplifierPropertyIds(2, texts, true));
        QCOMPARE(texts.size(), 2); // appended, never cleared
        QCOMPARE(texts.last(), Key(2, 1, QStringLiteral("ChStatus_Clip"), 3).toString());

        // A device without properties.
        QCOMPARE(common.amplifierPropertyCount(9), 0);
        QStringList untouched{QStringLiteral("x")};
        QVERIFY(!common.listAmplifierPropertyIds(9, untouched, true));
        QCOMPARE(untouched, QStringList{"x"});
        QCOMPARE(common.devicePropertyUseCount(Key(9, 1, QStringLiteral("A"), 0)), 0);
    }

    // The listings of one device come from a per-device index: after adds, use-count and forced
    // removals in a mixed order, re-adds and removals of missing keys, every device's listing
    // and count equal those filtered out of the whole table.
    void deviceListingsFollowEveryChange()
    {
        CCommonData common;
        QList<Key> keys;
        for (quint16 device = 1; device <= 4; ++device) {
            for (int channel = 0; channel < 3; ++channel)
                keys << Key(device, channel, QStringLiteral("ChGain"), 0) << Key(device, channel, QStringLiteral("ChMute"), 2);
        }
        auto add = [&](const Key &key) {
            const CDevicePropertyRecord r = propertyRecord(key, 0);
            return common.addDeviceProperty(&r);
        };
        auto check = [&](const char *step) {
            QStringList all;
            common.listAmplifierPropertyIds(all, true);
            for (quint16 device = 1; device <= 5; ++device) {
                QStringList expected;
                for (const QString &text : qAsConst(all)) {
                    if (Key(text).deviceId() == device)
                        expected << text;
                }
                QStringList listed;
                QCOMPARE(common.listAmplifierPropertyIds(device, listed, true), !expected.isEmpty());
                QVERIFY2(sorted(listed) == sorted(expected), step);
                QCOMPARE(common.amplifierPropertyCount(device), expected.size());
                QList<Key> matched;
                common.listAmplifierPropertyIds(Key(device, -1, QString(), 0xFFFF), matched, false);
                QCOMPARE(matched.size(), expected.size());
            }
        };
        for (const Key &key : qAsConst(keys))
            QVERIFY(add(key));
        QVERIFY(add(keys.at(3))); // a second use
        check("added");
        // Every other key of each device goes, from the middle, the ends and by force.
        for (int i = 0; i < keys.size(); i += 2)
            QVERIFY(common.removeAmplifierProperty(keys.at(i), i % 4 == 0));
        QVERIFY(common.removeAmplifierProperty(keys.at(3), false)); // one use left
        QVERIFY(!common.removeAmplifierProperty(keys.at(0), false));
        check("half removed");
        QVERIFY(add(keys.at(0)));
        QVERIFY(add(keys.at(6)));
        check("re-added");
        // Device 2 loses everything, the others keep theirs.
        for (const Key &key : qAsConst(keys)) {
            if (key.deviceId() == 2)
                common.removeAmplifierProperty(key, true);
        }
        check("device 2 emptied");
        QStringList none;
        QVERIFY(!common.listAmplifierPropertyIds(2, none, true));
        QVERIFY(none.isEmpty());
        QVERIFY(add(keys.at(7)));
        check("device 2 back");
    }

    void dataSetRows()
    {
        CProjectDataSet set;
        const Key a(5, 1, QStringLiteral("ChGain"), 0);
        const Key b(6, 1, QStringLiteral("ChGain"), 0);
        for (const Key &key : {a, b}) {
            const CDevicePropertyRecord r = propertyRecord(key, 0);
            QVERIFY(set.commonData()->addDeviceProperty(&r));
        }
        QCOMPARE(set.count(P7742::Controller::DG_AmplifierProperty), 2);
        QStringList texts;
        QVERIFY(set.listValueRecordIds(P7742::Controller::DG_AmplifierProperty, texts));
        QCOMPARE(sorted(texts), sorted({a.toString(), b.toString()}));
        QList<CProjectDataSet::Key> keys;
        QVERIFY(set.listValueRecordIds(P7742::Controller::DG_AmplifierProperty, keys));
        QCOMPARE(keys.size(), 2);
        QStringList ofDevice;
        QVERIFY(set.listPropertyRecordIds(P7742::Controller::DG_AmplifierProperty, 6, ofDevice, 0));
        QCOMPARE(ofDevice, QStringList{b.toChannelPropertyString()});

        CDevicePropertyRecord change(CDevicePropertyRecord::M_Value);
        change.setUniqueId(a.toString());
        change.setValue(3);
        bool changed = true;
        QVERIFY(set.setRecord(a.toString(), &change, &changed) & CDevicePropertyRecord::M_Value);
        QVERIFY(!changed); // no table of the project file holds a device property
        CDevicePropertyRecord read(CDevicePropertyRecord::M_Value);
        read.setUniqueId(a.toString());
        QVERIFY(set.getRecord(&read));
        QCOMPARE(read.value(), QVariant(3));

        const CDevicePropertyRecord again = propertyRecord(a, 0);
        QVERIFY(set.commonData()->addDeviceProperty(&again));
        QVERIFY(set.removeRecord(P7742::Controller::DG_AmplifierProperty, a.toString()));
        QCOMPARE(set.count(P7742::Controller::DG_AmplifierProperty), 2);
        bool force = true;
        QVERIFY(set.removeRecord(P7742::Controller::DG_AmplifierProperty, a.toString(), nullptr, &force));
        QCOMPARE(set.count(P7742::Controller::DG_AmplifierProperty), 1);
    }
};

QTEST_MAIN(TestPropertyTable)
#include "tst_propertytable.moc"
