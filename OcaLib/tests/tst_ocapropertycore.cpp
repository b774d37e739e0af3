// The device property's state machine on a scripted property: writes, reads, completions,
// sessions and the delay's units, one scripted sequence per row.

#include "ScriptedProperty.h"

#include <QtTest>

#include <functional>
#include <memory>

using Script = std::function<void(ScriptedProperty &)>;
Q_DECLARE_METATYPE(Script)

class TestOcaPropertyCore : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
};

void TestOcaPropertyCore::sequences_data()
{
    QTest::addColumn<bool>("delay");
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("expected");

    auto said = [](ScriptedProperty &p, bool result) {
        p.log << (result ? "true" : "false");
    };

    QTest::newRow("two quick writes: the second after the first completes")
        << false << Script([&](ScriptedProperty &p) {
               said(p, p.sendValue(1));
               said(p, p.sendValue(2));
               p.complete(1);
               p.complete(2);
           })
        << QStringList { "set 1", "true", "false", "set 2", "finished", "finished" };
    QTest::newRow("a failed write reports the earlier value as new")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(5);
               p.sendValue(7);
               p.endSetStatus = 8;
               p.complete(1);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "set 7", "failed 8", "changed 5 7", "finished", "5" };
    // The value a failed write goes back to is the device's: never a value queued behind it.
    QTest::newRow("a write queued behind a failed one goes out and, confirmed, stays")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(5);
               p.sendValue(7);
               p.sendValue(9);
               p.endSetStatus = 8;
               p.complete(1);
               p.endSetStatus = 0;
               p.complete(2);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "set 7", "set 9", "failed 8", "finished", "finished", "9" };
    QTest::newRow("a write queued behind a failed one, failed too, goes back to the device's")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(5);
               p.sendValue(7);
               p.sendValue(9);
               p.endSetStatus = 8;
               p.complete(1);
               p.complete(2);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "set 7", "set 9", "failed 8", "finished", "failed 8", "changed 5 9", "finished", "5" };
    QTest::newRow("a failed write queued behind a confirmed one goes back to the confirmed value")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(5);
               p.sendValue(7);
               p.sendValue(9);
               p.complete(1);
               p.endSetStatus = 8;
               p.complete(2);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "set 7", "set 9", "finished", "failed 8", "changed 7 9", "finished", "7" };
    // A write kept while offline and the init's write of the same value once online; the
    // device's value stays unknown (5 was never its).
    QTest::newRow("the value on the wire written again is not sent twice: one write, one refusal")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(5);
               p.setSessionId(0);
               p.sendValue(7);
               p.setSessionId(4);
               p.sendValue(7);
               p.endSetStatus = 8;
               p.complete(1);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "clear", "set 7", "failed 8", "finished", "-" };
    QTest::newRow("a value received during a write becomes current at completion")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(5);
               p.sendValue(7);
               p.setRxValue(9);
               p.complete(1);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "set 7", "changed 9 5", "finished", "9" };
    QTest::newRow("a stale get handle is ignored after a notification")
        << false << Script([](ScriptedProperty &p) {
               p.endGetResult = 4;
               p.requestValue();
               p.AbortGetValue();
               p.requestValue();
               p.SetNotified(true);
               p.complete(1);
               p.complete(2);
           })
        << QStringList { "get", "get", "changed 4 -" };
    QTest::newRow("the first get after monitoring is reported even when equal")
        << false << Script([](ScriptedProperty &p) {
               p.setValue(4);
               p.endGetResult = 4;
               p.monitorProperty(true, nullptr, true);
               p.complete(1);
           })
        << QStringList { "add", "get", "changed 4 4" };
    QTest::newRow("a failed get reports nothing and keeps getting")
        << false << Script([&](ScriptedProperty &p) {
               p.endGetStatus = 10;
               p.requestValue();
               p.complete(1);
               said(p, p.isGettingValue());
           })
        << QStringList { "get", "true" };
    QTest::newRow("requestValue during a get asks nothing")
        << false << Script([&](ScriptedProperty &p) {
               said(p, p.requestValue());
               said(p, p.requestValue());
           })
        << QStringList { "get", "true", "false" };
    QTest::newRow("the same session again does nothing")
        << false << Script([](ScriptedProperty &p) { p.log << QString::number(p.setSessionId(3)); })
        << QStringList { "0" };
    QTest::newRow("a new session sends the waiting value, requests and subscribes")
        << false << Script([](ScriptedProperty &p) {
               p.monitorProperty(true, nullptr, false);
               p.sendValue(5);
               p.sendValue(6);
               p.setSessionId(0);
               p.setSessionId(4);
           })
        << QStringList { "add", "set 5", "clear", "set 6", "get", "add" };
    QTest::newRow("losing the session unsubscribes and ends the handles")
        << false << Script([&](ScriptedProperty &p) {
               p.setSubscribed(true);
               p.requestValue();
               p.setSessionId(0);
               said(p, p.isSubscribed());
               said(p, p.handleCount() == 0);
               p.complete(1);
           })
        << QStringList { "get", "remove", "clear", "false", "true" };
    // Not only kept: a write made before the session is up is not lost (unmonitored values
    // included, which a session brings no read for).
    QTest::newRow("a write without a session is kept and sent when a session comes")
        << false << Script([&](ScriptedProperty &p) {
               p.setSessionId(0);
               said(p, p.sendValue(8));
               p.log << ScriptedProperty::text(p.value());
               said(p, p.hasToSendValue());
               p.setSessionId(5);
               said(p, p.hasToSendValue());
               p.complete(1);
               p.setSessionId(0);
               p.setSessionId(6);
           })
        << QStringList { "clear", "false", "8", "true", "set 8", "false", "finished", "clear" };
    QTest::newRow("a monitored write without a session goes out before the read")
        << false << Script([&](ScriptedProperty &p) {
               p.setSessionId(0);
               p.monitorProperty(true, nullptr, false);
               p.sendValue(8);
               p.sendValue(9);
               p.setSessionId(5);
           })
        << QStringList { "clear", "set 9", "get", "add" };
    QTest::newRow("monitoring off and on before the removal is answered ends subscribed")
        << false << Script([&](ScriptedProperty &p) {
               p.subscribesOnWire = true;
               p.setSubscribed(true);
               p.monitorProperty(false, nullptr, false);
               p.monitorProperty(true, nullptr, false);
               p.complete(1);
               p.complete(2);
               said(p, p.isSubscribed());
               said(p, p.isMonitored());
           })
        << QStringList { "remove", "add", "true", "true" };
    QTest::newRow("monitoring on and off before the add is answered ends unsubscribed")
        << false << Script([&](ScriptedProperty &p) {
               p.subscribesOnWire = true;
               p.monitorProperty(true, nullptr, false);
               p.monitorProperty(false, nullptr, false);
               p.monitorProperty(false, nullptr, false);
               p.complete(1);
               p.complete(2);
               said(p, p.isSubscribed());
               said(p, p.isMonitored());
           })
        << QStringList { "add", "remove", "false", "false" };

    QTest::newRow("delay: a read of 20 ms reads back as 20")
        << true << Script([](ScriptedProperty &p) {
               p.endGetResult = 20.0;
               p.requestValue();
               p.complete(1);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "get", "changed 20 0", "20" };
    QTest::newRow("delay: a failed write of 30 goes back to 20")
        << true << Script([](ScriptedProperty &p) {
               p.setValue(20);
               p.sendValue(30);
               p.endSetStatus = 8;
               p.complete(1);
               p.log << ScriptedProperty::text(p.value());
           })
        << QStringList { "set 0.03", "failed 8", "changed 20 30", "finished", "20" };
    QTest::newRow("delay: a notified 1.5 ms stays 1.5") << true << Script([](ScriptedProperty &p) {
        p.sendValue(10);
        p.setRxValue(1.5);
        p.complete(1);
        p.log << ScriptedProperty::text(p.value());
    }) << QStringList { "set 0.01", "changed 1.5 -", "finished", "1.5" };
}

void TestOcaPropertyCore::sequences()
{
    QFETCH(bool, delay);
    QFETCH(Script, script);
    QFETCH(QStringList, expected);

    std::unique_ptr<ScriptedProperty> property(delay ? new ScriptedDelayProperty
                                                     : new ScriptedProperty);
    property->setSessionId(3);
    property->log.clear();
    script(*property);
    QCOMPARE(property->log, expected);
}

QTEST_GUILESS_MAIN(TestOcaPropertyCore)
#include "tst_ocapropertycore.moc"
