// The boolean, bit-string and delay actuators against an independent controller: the "aes70"
// npm package, run as a black-box peer by tests/node/ocp1_signal_actuators_client.mjs on
// oca-test-device --populate. Its answers are compared with the same calls on our own objects.

#include "Aes70Peer.h"
#include "OcaBitstringActuator.h"
#include "OcaBlock.h"
#include "OcaBooleanActuator.h"
#include "OcaClassID.h"
#include "OcaDelay.h"
#include "OcaDeviceFixture.h"
#include "OcaTestPopulation.h"

#include <QtTest>

#include <QJsonArray>

namespace {
QString ClassIdText(OcaClassID const &classID)
{
    QStringList fields;
    for (unsigned short i = 0; i < classID.GetFieldCount(); ++i) {
        fields << QString::number(classID.GetFields()[i]);
    }
    return fields.join('.');
}

template<typename C> C &Local(char const *deviceClass)
{
    OcaRoot *object =
        OcaBlock::GetRootBlock()->GetObject(OcaTestPopulation::ObjectNumber(deviceClass));
    return dynamic_cast<C &>(*object);
}
} // namespace

class TestOcaSignalActuatorsPeer : public QObject
{
    Q_OBJECT

private slots:
    void independentController();
};

void TestOcaSignalActuatorsPeer::independentController()
{
    QString const reason = Aes70Peer::skipReason();
    if (!reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    QStringList onos;
    for (char const *deviceClass : { "OcaBooleanActuator", "OcaBitstringActuator", "OcaDelay" }) {
        onos << QString::number(OcaTestPopulation::ObjectNumber(deviceClass));
    }
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        onos << QString::number(row.objectNumber);
    }
    Aes70Peer peer;
    QVERIFY2(peer.run({ "--populate" }, "ocp1_signal_actuators_client.mjs", onos, 30000),
             qPrintable(peer.failure()));
    QVERIFY2(!peer.deviceLog().contains("could not be added"), peer.deviceLog().constData());
    QJsonObject const &answers = peer.answers();

    // Our own objects, built from the same rows, driven the same way.
    OcaDeviceFixture fixture;
    OcaTestPopulation local;
    QVERIFY(local.Populate());
    QJsonObject const classes = answers.value("classes").toObject();
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        OcaRoot *object = OcaBlock::GetRootBlock()->GetObject(row.objectNumber);
        QVERIFY2(object != nullptr, row.deviceClass);
        QJsonArray const remote = classes.value(QString::number(row.objectNumber)).toArray();
        QCOMPARE(remote.at(0).toString(), ClassIdText(object->GetClassID()));
        QCOMPARE(remote.at(1).toInt(), int(object->GetClassVersion()));
    }

    auto &boolean = Local<OcaBooleanActuator>("OcaBooleanActuator");
    bool setting = false;
    QCOMPARE(int(boolean.GetSetting(setting)), 0);
    QCOMPARE(answers.value("booleanBefore").toBool(), setting);
    QCOMPARE(answers.value("setBooleanFalse").toInt(), int(boolean.SetSetting(false)));
    QCOMPARE(int(boolean.GetSetting(setting)), 0);
    QCOMPARE(answers.value("booleanAfter").toBool(), setting);

    auto &bits = Local<OcaBitstringActuator>("OcaBitstringActuator");
    QCOMPARE(answers.value("setBit3").toInt(), int(bits.SetBit(3, true)));
    QCOMPARE(answers.value("setBit16").toInt(), int(bits.SetBit(16, true)));
    OcaBitstring string;
    QCOMPARE(int(bits.GetBitstring(string)), 0);
    QJsonArray ours;
    for (unsigned short i = 0; i < string.GetNrBits(); ++i) {
        ours << (string.GetBit(i) ? 1 : 0);
    }
    QCOMPARE(answers.value("bits").toArray(), ours);
    QCOMPARE(ours.size(), 16);
    QCOMPARE(ours.at(3).toInt(), 1);

    auto &delay = Local<OcaDelay>("OcaDelay");
    auto times = [&delay] {
        float value = 0, minimum = 0, maximum = 0;
        delay.GetDelayTime(value, minimum, maximum);
        return QJsonArray { double(value), double(minimum), double(maximum) };
    };
    QCOMPARE(answers.value("delayBefore").toArray(), times());
    QCOMPARE(answers.value("setDelayQuarter").toInt(), int(delay.SetDelayTime(0.25f)));
    QCOMPARE(answers.value("setDelayTooLong").toInt(), int(delay.SetDelayTime(0.75f)));
    QCOMPARE(answers.value("delayAfter").toArray(), times());
    QCOMPARE(answers.value("setDelayTooLong").toInt(), 7);
}

QTEST_GUILESS_MAIN(TestOcaSignalActuatorsPeer)
#include "tst_ocasignalactuatorspeer.moc"
