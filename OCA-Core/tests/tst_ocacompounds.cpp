// Compound types and event data: the checks and conversions beyond plain field order.

#include "support/HostInterfaceFixture.h"
#include "support/Ocp1TestBytes.h"

#include "OcaClassID.h"
#include "OcaDBr.h"
#include "OcaLibVolMetadata.h"
#include "OcaModelGUID.h"
#include "OcaNetworkDanteMediaPortID.h"
#include "OcaNetworkDanteNodeID.h"
#include "OcaNetworkMediaEndPoint.h"
#include "OcaObjectListEventData.h"
#include "OcaObservationEventData.h"
#include "OcaPortID.h"
#include "OcaPropertyChangedEventData.h"
#include "OcaTransferFunction.h"

#include <QtTest>

#include <memory>

class TestOcaCompounds : public QObject
{
    Q_OBJECT

private slots:
    void classIdWireForm()
    {
        unsigned short const fields[] = { 1, 1, 1, 5 };
        OcaClassID const id(4, fields);
        QCOMPARE(Ocp1Marshal(id), Ocp1Hex("00 04 00 01 00 01 00 01 00 05"));
        QCOMPARE(QByteArray(OcaClassID().ToString().GetValue()), QByteArray());

        unsigned short const many[20] = { 1 };
        QCOMPARE(OcaClassID(20, many).GetFieldCount(), static_cast<unsigned short>(16));
    }

    void classIdReadChecks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("first field not 1") << Ocp1Hex("00 01 00 02");
        QTest::newRow("count 0") << Ocp1Hex("00 00");
        QTest::newRow("count 17") << Ocp1Hex("00 11 00 01");
        QTest::newRow("fields missing") << Ocp1Hex("00 02 00 01");
    }
    void classIdReadChecks()
    {
        QFETCH(QByteArray, bytes);
        unsigned short const fields[] = { 1, 2 };
        OcaClassID id(2, fields);
        unsigned int consumed = 1;
        QVERIFY(!Ocp1Unmarshal(bytes, id, &consumed));
        QCOMPARE(consumed, 0u);
        QCOMPARE(id.GetFieldCount(), static_cast<unsigned short>(0));
    }

    void dbrComparesActualLevels()
    {
        QVERIFY(OcaDBr(-20, 10) == OcaDBr(-10, 0));
        QVERIFY(OcaDBr(-10, 0) == OcaDBr(0, -10));
        QVERIFY(OcaDBr(-20, 10) < OcaDBr(-5, 0));
        QVERIFY(OcaDBr(-5, 0) >= OcaDBr(-20, 10));
    }

    void modelGuidFrom64Bits()
    {
        OcaModelGUID const guid(0x11223344AABBCCDDull);
        QCOMPARE(Ocp1Marshal(guid), Ocp1Hex("00 22 33 44 AA BB CC DD"));
        QCOMPARE(guid.ToUint64(), 0x00223344AABBCCDDull);
        QCOMPARE(int(guid.GetReserved().GetData()[0]), 0);
        OcaModelGUID read;
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("07 22 33 44 AA BB CC DD"), read));
        QCOMPARE(read.ToUint64(), 0x00223344AABBCCDDull);
        QVERIFY(read != guid); // equality covers the reserved byte
    }

    void portIdModeCheck()
    {
        OcaPortID id(OCAPORTMODE_INPUT, 9);
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 00 05"), id));
        QCOMPARE(id.GetMode(), static_cast<OcaPortMode>(0));
        QCOMPARE(id.GetIndex(), static_cast<unsigned short>(0));
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("02 00 05"), id));
        QCOMPARE(id.GetMode(), OCAPORTMODE_OUTPUT);
        QCOMPARE(id.GetIndex(), static_cast<unsigned short>(5));

        OcaNetworkMediaEndPoint endPoint;
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("03 00 00 00 00 00 00 00 00"), endPoint));
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("02 00 00 00 00 00 00 00 00"), endPoint));
    }

    void transferFunctionNeedsEqualCounts()
    {
        OcaTransferFunction tf;
        QByteArray const bytes = Ocp1Hex("00 01 3F 80 00 00"
                                         "00 01 3F 80 00 00"
                                         "00 00");
        QVERIFY(!Ocp1Unmarshal(bytes, tf));
        QCOMPARE(tf.GetFrequency().GetCount(), static_cast<unsigned short>(0));
        QCOMPARE(tf.GetAmplitude().GetCount(), static_cast<unsigned short>(0));
        QCOMPARE(tf.GetPhase().GetCount(), static_cast<unsigned short>(0));
    }

    void libVolMetadataDefaults()
    {
        OcaLibVolMetadata meta("n", OCALIBVOLTYPE_PATCH, OCALIBACCESS_FULL, 4, "c");
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 01 6E 02 00"), meta)); // access 0 refused
        QCOMPARE(meta.GetType(), OCALIBVOLTYPE_PARAM_SET);
        QCOMPARE(meta.GetAccess(), OCALIBACCESS_READ_ONLY);
        QVERIFY(meta == OcaLibVolMetadata());
    }

    void danteTextIds()
    {
        HostInterfaceFixture host;
        QVERIFY(host.initialized());
        OcaNetworkDanteMediaPortID const port("ab");
        QCOMPARE(Ocp1Marshal(port.GetValue()), Ocp1Hex("00 04 00 02 61 62"));

        std::unique_ptr<OcaNetworkDanteMediaPortID> fromBase(
            OcaNetworkDanteMediaPortID::CreateFromBase(port));
        QVERIFY(fromBase);
        QCOMPARE(QByteArray(fromBase->GetPortID().GetValue()), QByteArray("ab"));

        // Too short to hold a text: no object and a warning.
        unsigned char const two[] = { 0, 2 };
        OcaNetworkMediaPortID const shortBase { OcaBlob(2, two) };
        QVERIFY(OcaNetworkDanteMediaPortID::CreateFromBase(shortBase) == nullptr);
        QVERIFY(host.sink().contains(
            "OCA-Core/common/OCA/OCC/ControlDataTypes/OcaNetworkDanteMediaPortID.cpp("));
        QVERIFY(host.sink().contains(") Network address not an OcaNetworkDanteMediaPortID"));
        QVERIFY(host.sink().entries().front().line.find(" Warning:") != std::string::npos);
        OcaNetworkNodeID const shortNode { OcaBlob(2, two) };
        QVERIFY(OcaNetworkDanteNodeID::CreateFromBase(shortNode) == nullptr);
        QVERIFY(host.sink().contains("Network address not an OcaNetworkDanteNodeID"));

        // A declared length beyond the blob never reads past it.
        OcaNetworkDanteNodeID node;
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("00 04 00 09 6E 6F"), node));
        QCOMPARE(QByteArray(node.GetNodeId().GetValue()), QByteArray("no"));
        // The text ends at its first zero byte.
        QVERIFY(Ocp1Unmarshal(Ocp1Hex("00 05 00 03 6E 00 6F"), node));
        QCOMPARE(QByteArray(node.GetNodeId().GetValue()), QByteArray("n"));
        QVERIFY(!Ocp1Unmarshal(Ocp1Hex("00 02 00 01"), node));
        QCOMPARE(node.GetValue().GetDataSize(), static_cast<unsigned short>(0));
    }

    void propertyChangedEventFixture()
    {
        OcaPropertyChangedEventData<unsigned short> const event(
            4096, OcaPropertyID(4, 1), 5, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        QByteArray const bytes = Ocp1Hex("00 00 10 00 00 01 00 01 00 04 00 01 00 05 01");
        QCOMPARE(Ocp1Marshal(event), bytes);
        QCOMPARE(QByteArray(event.ToString().GetValue()),
                 QByteArray("event: {emitterONo: 4096,eventID: {level: 1,index: 1}},propertyID: "
                            "{level: 4,index: 1},value: {5},change: CurrentChanged"));

        for (char change : { '\x00', '\x07' }) {
            QByteArray bad = bytes;
            bad[14] = change;
            OcaPropertyChangedEventData<unsigned short> read(event);
            QVERIFY(!Ocp1Unmarshal(bad, read));
            QVERIFY(read == OcaPropertyChangedEventData<unsigned short>());
        }
    }

    void eventDataEqualityAndClone()
    {
        OcaEvent const ev(4096, OcaEventID(1, 1));
        OcaPropertyChangedEventData<float> const a(4096, OcaPropertyID(4, 1), 1.0f,
                                                   OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        OcaObjectListEventData const list(ev, OcaList<unsigned int>());
        OcaEventData const &base = a;
        QVERIFY(base != list);
        QVERIFY(OcaEventData(ev) == list); // the base compares events only

        OcaPropertyChangedEventData<float> const near(4096, OcaPropertyID(4, 1), 1.0f + 1e-20f,
                                                      OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        QVERIFY(base == near);
        QVERIFY(OcaObservationEventData(ev, 1.0) != OcaObservationEventData(ev, 1.0 + 1e-10));

        OcaPropertyChangedEventData<OcaString> const text(4096, OcaPropertyID(2, 1), "x",
                                                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        std::unique_ptr<OcaEventData> copy(text.Clone());
        QVERIFY(dynamic_cast<OcaPropertyChangedEventData<OcaString> *>(copy.get()));
        QVERIFY(*copy == text);
    }
};

QTEST_GUILESS_MAIN(TestOcaCompounds)
#include "tst_ocacompounds.moc"
