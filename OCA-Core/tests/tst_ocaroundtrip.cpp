// Every value, compound and event data type: marshal -> unmarshal -> equal, the text form,
// and that every truncated input fails, leaves the default and consumes nothing.

#include "support/Ocp1TestBytes.h"

#include "OcaBitstring.h"
#include "OcaBlob.h"
#include "OcaBlobFixedLen.h"
#include "OcaBlockMember.h"
#include "OcaDelayValue.h"
#include "OcaGrouperCitizen.h"
#include "OcaGrouperEnrollment.h"
#include "OcaGrouperGroup.h"
#include "OcaGrouperStatusChangeEventData.h"
#include "OcaLibVol.h"
#include "OcaLibVolData_ParamSet.h"
#include "OcaLibVolData_Patch.h"
#include "OcaList.h"
#include "OcaList2D.h"
#include "OcaManagerDescriptor.h"
#include "OcaMap.h"
#include "OcaMediaClockRate.h"
#include "OcaMethod.h"
#include "OcaModelDescription.h"
#include "OcaModelGUID.h"
#include "OcaNetworkDanteFlow.h"
#include "OcaNetworkDanteMediaPortID.h"
#include "OcaNetworkDanteNodeID.h"
#include "OcaNetworkMediaConnection.h"
#include "OcaNetworkStatistics.h"
#include "OcaNetworkSystemInterfaceID.h"
#include "OcaObjectListEventData.h"
#include "OcaObservationEventData.h"
#include "OcaPilotToneDetectorSpec.h"
#include "OcaProperty.h"
#include "OcaPropertyChangedEventData.h"
#include "OcaProtoObjectIdentification.h"
#include "OcaProtoSignalPath.h"
#include "OcaRampEndEventData.h"
#include "OcaSignalPath.h"
#include "OcaTransferFunction.h"
#include "OcaVersion.h"

#include <QtTest>

#include <functional>
#include <vector>

namespace {
struct Case
{
    char const *name;
    std::function<void()> run;
};

template<typename T> void CheckRoundTrip(T const &value, char const *text)
{
    QByteArray const bytes = Ocp1Marshal(value);
    Ocp1Writer writer;
    QCOMPARE(static_cast<unsigned int>(bytes.size()), GetSizeValue(value, writer));

    T read;
    unsigned int consumed = 0;
    QVERIFY(Ocp1Unmarshal(bytes, read, &consumed));
    QCOMPARE(consumed, static_cast<unsigned int>(bytes.size()));
    QVERIFY(CompareValue(read, value));
    QCOMPARE(Ocp1Marshal(read), bytes);
    QCOMPARE(QString::fromUtf8(ValueToString(value).GetValue()), QString::fromUtf8(text));

    for (int length = 0; length < bytes.size(); ++length) {
        T shortRead(value);
        QVERIFY2(!Ocp1Unmarshal(bytes.left(length), shortRead, &consumed),
                 qPrintable(QString("prefix of %1 bytes").arg(length)));
        QCOMPARE(consumed, 0u);
        QVERIFY(CompareValue(shortRead, T()));
    }
}

template<typename T> Case Make(char const *name, T const &value, char const *text)
{
    return { name, [value, text] {
                CheckRoundTrip(value, text);
            } };
}

// Event data compare through the virtual operator== of the base.
template<typename T> Case MakeEvent(char const *name, T const &value, char const *text)
{
    return { name, [value, text] {
                QByteArray const bytes = Ocp1Marshal(value);
                T read;
                unsigned int consumed = 0;
                QVERIFY(Ocp1Unmarshal(bytes, read, &consumed));
                QCOMPARE(consumed, static_cast<unsigned int>(bytes.size()));
                OcaEventData const &base = read;
                QVERIFY(base == value);
                QCOMPARE(QString::fromUtf8(value.ToString().GetValue()), QString::fromUtf8(text));
                T shortRead(value);
                QVERIFY(!Ocp1Unmarshal(bytes.left(bytes.size() - 1), shortRead, &consumed));
                QCOMPARE(consumed, 0u);
                QVERIFY(shortRead == T());
            } };
}

unsigned short const classFields[] = { 1, 1, 1, 5 };
OcaClassID const classID(4, classFields);
unsigned char const blobBytes[] = { 10, 0, 0, 1 };
OcaBlob const blob(4, blobBytes);
OcaPort const inPort(4096, OcaPortID(OCAPORTMODE_INPUT, 1), "In");
OcaPort const outPort(4097, OcaPortID(OCAPORTMODE_OUTPUT, 2), "Out");
OcaProtoPort const protoPort(7, OcaProtoPortID(OCAPORTMODE_OUTPUT, 3), "P");
OcaLibVolMetadata const metadata("Preset", OCALIBVOLTYPE_PATCH, OCALIBACCESS_FULL, 3, "me");
OcaNetworkMediaEndPoint const endPoint(OCANETWORKMEDIAENDPOINTTYPE_CONNECTIONLESS,
                                       OcaNetworkAddress(blob), OcaNetworkHostID(blob),
                                       OcaNetworkNodeID(), OcaNetworkMediaPortID(blob));

std::vector<Case> Cases()
{
    float const floats[] = { 1.0f, -2.5f };
    unsigned int const numbers[] = { 1, 2, 3, 4, 5, 6 };
    OcaString const strings[] = { "a", "bé" };
    bool const bools[] = { true, false, true };
    unsigned char const fixed[] = { 1, 2, 3, 4 };
    unsigned char const bits[] = { 0xA5, 0x80 };
    OcaMap<unsigned short, OcaPortID> portMap;
    portMap.Add(OcaMapItem<unsigned short, OcaPortID>(2, OcaPortID(OCAPORTMODE_INPUT, 4)));
    portMap.Add(OcaMapItem<unsigned short, OcaPortID>(1, OcaPortID(OCAPORTMODE_OUTPUT, 5)));
    OcaLibParamSetAssignment const assignment(OcaLibVolIdentifier(1, 2), 3);
    OcaLibVolData_Patch const patch(OcaList<OcaLibParamSetAssignment>(1, &assignment));
    OcaLibVolData_ParamSet const paramSet(9, blob);
    OcaObjectIdentification const objectID(4096, OcaClassIdentification(classID, 2));
    OcaPropertyDescriptor const descriptor(OcaPropertyID(4, 1), OCABASEDATATYPE_FLOAT32,
                                           OcaMethodID(4, 1), OcaMethodID(4, 2));
    OcaEvent const event(4096, OcaEventID(1, 1));
    OcaEvent const rampEvent(12, OcaEventID(4, 1));

    return {
        Make("OcaString", OcaString("aé"), "aé"),
        Make("OcaBlob", blob, "size: 4"),
        Make("OcaBlobFixedLen<4>", OcaBlobFixedLen<4>(fixed), "size: 4"),
        Make("OcaBitstring", OcaBitstring(9, bits), "nrBits: 9"),
        Make("OcaList<uint32>", OcaList<unsigned int>(3, numbers), "count: 3"),
        Make("OcaList<float>", OcaList<float>(2, floats), "count: 2"),
        Make("OcaList<bool>", OcaList<bool>(3, bools), "count: 3"),
        Make("OcaList<OcaString>", OcaList<OcaString>(2, strings), "count: 2"),
        Make("OcaList2D<uint32>", OcaList2D<unsigned int>(2, 3, numbers), "nrCols: 2,nrRows: 3"),
        Make("OcaMap<uint16,OcaPortID>", portMap, "count: 2"),
        Make("OcaClassID", classID, "1.1.1.5"),
        Make("OcaClassIdentification", OcaClassIdentification(classID, 2),
             "classID: {1.1.1.5},version: 2"),
        Make("OcaObjectIdentification", objectID,
             "oNo: 4096,classIdentification: {classID: {1.1.1.5},version: 2}"),
        Make("OcaBlockMember", OcaBlockMember(objectID, 100),
             "memberObjectIdentification: {oNo: 4096,classIdentification: {classID: "
             "{1.1.1.5},version: 2}},containerONo: 100"),
        Make("OcaProtoObjectIdentification", OcaProtoObjectIdentification(5, classID),
             "protoONo: 5,classID: {1.1.1.5}"),
        Make("OcaManagerDescriptor", OcaManagerDescriptor(1, "DeviceManager", classID, 2),
             "objectNumber: 1,name: DeviceManager,classID: {1.1.1.5},classVersion: 2"),
        Make("OcaMethodID", OcaMethodID(3, 1), "level: 3,index: 1"),
        Make("OcaPropertyID", OcaPropertyID(4, 2), "level: 4,index: 2"),
        Make("OcaEventID", OcaEventID(1, 1), "level: 1,index: 1"),
        Make("OcaMethod", OcaMethod(4096, OcaMethodID(4, 2)),
             "ono: 4096,methodID: {level: 4,index: 2}"),
        Make("OcaPropertyDescriptor", descriptor,
             "propertyID: {level: 4,index: 1},baseDataType: Float32,getterMethodID: {level: "
             "4,index: 1},setterMethodID: {level: 4,index: 2}"),
        Make("OcaProperty", OcaProperty(9, descriptor),
             "ono: 9,descriptor: {propertyID: {level: 4,index: 1},baseDataType: "
             "Float32,getterMethodID: {level: 4,index: 1},setterMethodID: {level: 4,index: 2}}"),
        Make("OcaEvent", event, "emitterONo: 4096,eventID: {level: 1,index: 1}"),
        Make("OcaDBr", OcaDBr(-20.0f, 10.0f), "value: -20.000000,ref: 10.000000"),
        Make("OcaDelayValue", OcaDelayValue(1.5f, OCADELAYUNIT_TIME),
             "delayValue: 1.500000,delayUnit: Time"),
        Make("OcaMediaClockRate", OcaMediaClockRate(48000.0f, 0.5f, 0.25f, 1.0f),
             "nominalRate: 48000.000000,pullRange: 0.500000,accuracy: 0.250000,jitterMax: "
             "1.000000"),
        Make("OcaPilotToneDetectorSpec", OcaPilotToneDetectorSpec(OcaDBr(-6, 0), 20.0f, 100),
             "threshold: {value: -6.000000,ref: 0.000000},frequency: 20.000000,pollInterval: 100"),
        Make("OcaTransferFunction",
             OcaTransferFunction(OcaList<float>(2, floats), OcaList<float>(2, floats),
                                 OcaList<float>(2, floats)),
             "frequency: {count: 2},amplitude: {count: 2},phase: {count: 2}"),
        Make("OcaVersion", OcaVersion(2, 20, 2, static_cast<OcaComponent>(3)),
             "version: 2.20.0002,component: 3"),
        Make("OcaModelGUID", OcaModelGUID(0x00223344AABBCCDDull),
             "mfrCode: {size: 3},modelCode: {size: 4}"),
        Make("OcaModelDescription", OcaModelDescription("Maker", "Amp", "1.0"),
             "manufacturer: Maker,name: Amp,version: 1.0"),
        Make("OcaGrouperGroup", OcaGrouperGroup(1, "Left", 30000),
             "index: 1,name: Left,proxyONo: 30000"),
        Make("OcaGrouperCitizen", OcaGrouperCitizen(2, OcaOPath(OcaNetworkHostID(blob), 5), true),
             "index: 2,objectPath: {hostID: {value: {size: 4}},oNo: 5},online: true"),
        Make("OcaGrouperEnrollment", OcaGrouperEnrollment(1, 2), "groupIndex: 1,citizenIndex: 2"),
        Make("OcaLibVolIdentifier", OcaLibVolIdentifier(1, 2), "library: 1,id: 2"),
        Make("OcaLibParamSetAssignment", assignment,
             "paramSetIdentifier: {library: 1,id: 2},pardata: 3"),
        Make("OcaLibVolData_ParamSet", paramSet, "targetBlockType: 9,parData: {size: 4}"),
        Make("OcaLibVolData_Patch", patch, "assignments: {count: 1}"),
        Make("OcaLibVolMetadata", metadata,
             "name: Preset,type: Patch,access: Full,version: 3,creator: me"),
        Make("OcaLibVol<ParamSet>", OcaLibVol<OcaLibVolData_ParamSet>(metadata, paramSet),
             "metadata: {name: Preset,type: Patch,access: Full,version: 3,creator: me},data: "
             "{targetBlockType: 9,parData: {size: 4}}"),
        Make("OcaLibVol<Patch>", OcaLibVol<OcaLibVolData_Patch>(metadata, patch),
             "metadata: {name: Preset,type: Patch,access: Full,version: 3,creator: me},data: "
             "{assignments: {count: 1}}"),
        Make("OcaNetworkAddress", OcaNetworkAddress(blob), "value: {size: 4}"),
        Make("OcaNetworkHostID", OcaNetworkHostID(blob), "value: {size: 4}"),
        Make("OcaNetworkNodeID", OcaNetworkNodeID(blob), "value: {size: 4}"),
        Make("OcaNetworkMediaPortID", OcaNetworkMediaPortID(blob), "value: {size: 4}"),
        Make("OcaNetworkMediaStreamParameters", OcaNetworkMediaStreamParameters(blob),
             "value: {size: 4}"),
        Make("OcaNetworkSystemInterfaceID", OcaNetworkSystemInterfaceID(blob, OcaNetworkAddress()),
             "systemInterfaceHandle: {size: 4},myNetworkAddress: {value: {size: 0}}"),
        Make("OcaNetworkStatistics", OcaNetworkStatistics(1, 2), "txErrors: 1,rxErrors: 2"),
        Make("OcaNetworkMediaEndPoint", endPoint,
             "type: Connectionless,networkAddress: {value: {size: 4}},hostID: {value: {size: "
             "4}},nodeID: {value: {size: 0}},portID: {value: {size: 4}}"),
        Make("OcaNetworkMediaConnection",
             OcaNetworkMediaConnection(3, "Link", 40, endPoint, OcaNetworkMediaStreamParameters(),
                                       true, OCANETWORKCONNECTIONSTATUS_CONNECTED, 0, 7),
             "id: 3,label: Link,mediaPortONo: 40,endPoint: {type: Connectionless,networkAddress: "
             "{value: {size: 4}},hostID: {value: {size: 4}},nodeID: {value: {size: 0}},portID: "
             "{value: {size: 4}}},streamParams: {value: {size: 0}},secure: true,status: "
             "Connected,error: 0,priority: 7"),
        Make("OcaNetworkDanteFlow", OcaNetworkDanteFlow(1, OcaList<unsigned int>(2, numbers + 4)),
             "flowID: 1,mediaPorts: 2,ONo: 5,ONo: 6"),
        Make("OcaNetworkDanteMediaPortID", OcaNetworkDanteMediaPortID("ab"), "value: {size: 4}"),
        Make("OcaNetworkDanteNodeID", OcaNetworkDanteNodeID("node"), "value: {size: 6}"),
        Make("OcaPortID", OcaPortID(OCAPORTMODE_OUTPUT, 5), "mode: Output,index: 5"),
        Make("OcaPort", inPort, "owner: 4096,id: {mode: Input,index: 1},name: In"),
        Make("OcaSignalPath", OcaSignalPath(inPort, outPort),
             "sourcePort: {owner: 4096,id: {mode: Input,index: 1},name: In},sinkPort: {owner: "
             "4097,id: {mode: Output,index: 2},name: Out}"),
        Make("OcaProtoPortID", OcaProtoPortID(OCAPORTMODE_INPUT, 2), "mode: Input,index: 2"),
        Make("OcaProtoPort", protoPort, "owner: 7,protoID: {mode: Output,index: 3},name: P"),
        Make("OcaProtoSignalPath", OcaProtoSignalPath(protoPort, protoPort),
             "sourceProtoPort: {owner: 7,protoID: {mode: Output,index: 3},name: P},sinkProtoPort: "
             "{owner: 7,protoID: {mode: Output,index: 3},name: P}"),
        MakeEvent("OcaPropertyChangedEventData<OcaString>",
                  OcaPropertyChangedEventData<OcaString>(4096, OcaPropertyID(2, 5), OcaString("x"),
                                                         OCAPROPERTYCHANGETYPE_CURRENT_CHANGED),
                  "event: {emitterONo: 4096,eventID: {level: 1,index: 1}},propertyID: {level: "
                  "2,index: 5},value: {x},change: CurrentChanged"),
        MakeEvent("OcaPropertyChangedEventData<OcaDBr>",
                  OcaPropertyChangedEventData<OcaDBr>(9, OcaPropertyID(4, 1), OcaDBr(-3, 0),
                                                      OCAPROPERTYCHANGETYPE_MAX_CHANGED),
                  "event: {emitterONo: 9,eventID: {level: 1,index: 1}},propertyID: {level: "
                  "4,index: 1},value: {value: -3.000000,ref: 0.000000},change: MaxChanged"),
        MakeEvent("OcaObjectListEventData",
                  OcaObjectListEventData(event, OcaList<unsigned int>(3, numbers)),
                  "event: {emitterONo: 4096,eventID: {level: 1,index: 1}},objectList: {count: 3}"),
        MakeEvent("OcaObservationEventData", OcaObservationEventData(event, 2.5),
                  "event: {emitterONo: 4096,eventID: {level: 1,index: 1}},reading: 2.500000"),
        MakeEvent("OcaRampEndEventData", OcaRampEndEventData(rampEvent, true),
                  "event: {emitterONo: 12,eventID: {level: 4,index: 1}},complete: true"),
        MakeEvent(
            "OcaGrouperStatusChangeEventData",
            OcaGrouperStatusChangeEventData(event, 1, 2, OCAGROUPERSTATUSCHANGETYPE_UN_ENROLLMENT),
            "event: {emitterONo: 4096,eventID: {level: 1,index: 1}},groupIndex: "
            "1,citizenIndex: 2,changeType: UnEnrollment"),
    };
}
} // namespace

class TestOcaRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<int>("index");
        std::vector<Case> const cases = Cases();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            QTest::newRow(cases[i].name) << static_cast<int>(i);
        }
    }
    void roundTrip()
    {
        QFETCH(int, index);
        Cases()[static_cast<std::size_t>(index)].run();
    }
};

QTEST_GUILESS_MAIN(TestOcaRoundTrip)
#include "tst_ocaroundtrip.moc"
