// The library object's interfaces: the name map, routing by name and the merged scans.
#include "RemLibFixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace quorvel::RemLib;

namespace {

CRemoteInterface ifc(const QString &name)
{
    CRemoteInterface info;
    info.name = name;
    return info;
}

struct Rig
{
    Rig()
        : a(new DeviceFake(QStringLiteral("FakeA")))
        , b(new DeviceFake(QStringLiteral("FakeB")))
        , lib({ a, b })
    {
    }
    void clearCalls()
    {
        a->calls.clear();
        b->calls.clear();
    }
    DeviceFake *a;
    DeviceFake *b;
    TestRemLib lib;
};

QStringList names(const QList<CRemoteInterface> &list)
{
    QStringList out;
    for (const CRemoteInterface &info : list)
        out << info.name;
    return out;
}

} // namespace

class TestARemLibInterfaces : public QObject
{
    Q_OBJECT
private slots:
    void unannouncedNamesAnswerAtOnce();
    void announcedNamesReachTheirModule();
    void theFirstAnnouncementKeepsTheName();
    void renameAndRemove();
    void scansMergeIntoOneReport();
    void aNewScanDiscardsAnUnfinishedOne();
    void typeAndEveryModuleOperations();
};

void TestARemLibInterfaces::unannouncedNamesAnswerAtOnce()
{
    Rig rig;
    QString text = QStringLiteral("untouched");
    QCOMPARE(rig.lib.openInterface(QStringLiteral("can0"), &text), 2);
    QCOMPARE(text, QStringLiteral("interface not available"));
    QCOMPARE(rig.lib.openInterface(QStringLiteral("can0"), nullptr), 2);

    const QString n = QStringLiteral("can0");
    const QList<QPair<const char *, std::function<QVariant(ARemLib &)>>> rows {
        { "closeInterface", [&](ARemLib &l) { return QVariant(l.closeInterface(n, true) == false); } },
        { "isInterfaceOpen", [&](ARemLib &l) { return QVariant(!l.isInterfaceOpen(n)); } },
        { "isInterfaceReadOnly", [&](ARemLib &l) { return QVariant(!l.isInterfaceReadOnly(n)); } },
        { "resetInterface", [&](ARemLib &l) { return QVariant(!l.resetInterface(n)); } },
        { "interfaceInfo", [&](ARemLib &l) { return QVariant(l.interfaceInfo(n) == CRemoteInterface()); } },
        { "setInterfaceInfo", [&](ARemLib &l) { return QVariant(!l.setInterfaceInfo(ifc(n))); } },
        { "interfaceBusload", [&](ARemLib &l) { return QVariant(l.interfaceBusload(n) == -1); } },
        { "interfaceConfigDialog", [&](ARemLib &l) { return QVariant(l.interfaceConfigDialog(n, nullptr, {}) == 2); } },
        { "interfaceOpenCount", [&](ARemLib &l) { return QVariant(l.interfaceOpenCount(n) == 0); } },
        { "pendingDataPackages", [&](ARemLib &l) { return QVariant(l.pendingDataPackages(n) == 0); } },
        { "setInterfaceReadOnly", [&](ARemLib &l) { l.setInterfaceReadOnly(n, true); return QVariant(true); } },
        { "containsInterface", [&](ARemLib &l) { return QVariant(!l.containsInterface(n)); } },
    };
    for (DeviceFake *m : { rig.a, rig.b }) {
        m->answers.insert(QStringLiteral("containsInterface"), true);
        m->answers.insert(QStringLiteral("interfaceBusload"), 9);
    }
    for (const auto &row : rows)
        QVERIFY2(row.second(rig.lib).toBool(), row.first);
    QVERIFY2(rig.a->calls.isEmpty() && rig.b->calls.isEmpty(),
             qPrintable((rig.a->calls + rig.b->calls).join(' ')));
}

void TestARemLibInterfaces::announcedNamesReachTheirModule()
{
    Rig rig;
    QSignalSpy added(&rig.lib, &ARemoteModule::interfaceAdded);
    emit rig.b->interfaceAdded(QStringLiteral("oca0"));
    QCOMPARE(added.size(), 1);
    QVERIFY(rig.lib.containsInterface(QStringLiteral("oca0")));
    rig.b->answers.insert(QStringLiteral("openInterface"), 5);
    rig.b->answers.insert(QStringLiteral("interfaceBusload"), 40);
    QString text;
    QCOMPARE(rig.lib.openInterface(QStringLiteral("oca0"), &text), 5);
    QCOMPARE(rig.lib.interfaceBusload(QStringLiteral("oca0")), 40);
    rig.lib.setInterfaceReadOnly(QStringLiteral("oca0"), true);
    QCOMPARE(rig.b->calls, QStringList({ "openInterface(oca0)", "interfaceBusload(oca0)",
                                         "setInterfaceReadOnly(oca0,true)" }));
    QVERIFY(rig.a->calls.isEmpty());
    QCOMPARE(rig.lib.interfaceInfoList().size(), 1);

    // A removal that the owner reports goes out once and drops the entry.
    QSignalSpy removed(&rig.lib, &ARemoteModule::interfaceRemoved);
    emit rig.a->interfaceRemoved(ifc(QStringLiteral("unknown")));
    QCOMPARE(removed.size(), 0);
    emit rig.b->interfaceRemoved(ifc(QStringLiteral("oca0")));
    QCOMPARE(removed.size(), 1);
    QVERIFY(!rig.lib.containsInterface(QStringLiteral("oca0")));
}

void TestARemLibInterfaces::theFirstAnnouncementKeepsTheName()
{
    Rig rig;
    QSignalSpy added(&rig.lib, &ARemoteModule::interfaceAdded);
    emit rig.a->interfaceAdded(QStringLiteral("x"));
    emit rig.b->interfaceAdded(QStringLiteral("x"));
    emit rig.a->interfaceAdded(QStringLiteral("x"));
    QCOMPARE(added.size(), 1);
    QCOMPARE(rig.lib.m_interfaces.value(QStringLiteral("x")), static_cast<ARemoteModule *>(rig.a));
    // Only modules announce interfaces.
    QMetaObject::invokeMethod(&rig.lib, "onInterfaceAdded", Q_ARG(QString, "y"));
    QVERIFY(!rig.lib.containsInterface(QStringLiteral("y")));
}

void TestARemLibInterfaces::renameAndRemove()
{
    Rig rig;
    emit rig.a->interfaceAdded(QStringLiteral("can0"));
    emit rig.b->interfaceAdded(QStringLiteral("oca0"));

    // Onto a used name, or from an unmapped one: nothing changes and no module is asked.
    QVERIFY(!rig.lib.setInterfaceName(QStringLiteral("can0"), QStringLiteral("oca0")));
    QVERIFY(!rig.lib.setInterfaceName(QStringLiteral("none"), QStringLiteral("new")));
    QVERIFY(!rig.lib.renameInterface(QStringLiteral("can0"), QStringLiteral("oca0")));
    QVERIFY(!rig.lib.renameInterface(QStringLiteral("none"), QStringLiteral("new")));
    QVERIFY(rig.a->calls.isEmpty() && rig.b->calls.isEmpty());
    QCOMPARE(rig.lib.m_interfaces.size(), 2);
    QCOMPARE(rig.lib.m_interfaces.value("oca0"), static_cast<ARemoteModule *>(rig.b));

    // The module refuses: the entry stays; it accepts: the entry moves.
    QVERIFY(!rig.lib.setInterfaceName(QStringLiteral("can0"), QStringLiteral("can1")));
    QVERIFY(rig.lib.containsInterface(QStringLiteral("can0")));
    rig.a->answers.insert(QStringLiteral("setInterfaceName"), true);
    QVERIFY(rig.lib.setInterfaceName(QStringLiteral("can0"), QStringLiteral("can1")));
    QVERIFY(!rig.lib.containsInterface(QStringLiteral("can0")));
    QCOMPARE(rig.lib.m_interfaces.value("can1"), static_cast<ARemoteModule *>(rig.a));

    QVERIFY(!rig.lib.removeInterface(QStringLiteral("can1")));
    QVERIFY(rig.lib.containsInterface(QStringLiteral("can1")));
    rig.a->answers.insert(QStringLiteral("removeInterface"), true);
    QVERIFY(!rig.lib.removeInterface(QStringLiteral("none")));
    QVERIFY(rig.lib.removeInterface(QStringLiteral("can1")));
    QVERIFY(!rig.lib.containsInterface(QStringLiteral("can1")));
    QCOMPARE(rig.a->calls.filter("removeInterface"),
             QStringList({ "removeInterface(can1)", "removeInterface(can1)" }));
}

void TestARemLibInterfaces::scansMergeIntoOneReport()
{
    Rig rig;
    QSignalSpy reports(&rig.lib, &ARemoteModule::scanningInterfaces);
    emit rig.a->scanningInterfaces(false);
    emit rig.b->scanningInterfaces(false);
    emit rig.a->scanningInterfaces(false); // a repeated start changes nothing
    emit rig.a->scanningInterfaces(true, { ifc("can0"), ifc("can1") });
    QCOMPARE(reports.size(), 1);
    emit rig.b->scanningInterfaces(true, { ifc("oca0") });
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports[0][0].toBool(), false);
    QVERIFY(reports[0][1].value<QList<CRemoteInterface>>().isEmpty());
    QCOMPARE(reports[1][0].toBool(), true);
    QCOMPARE(names(reports[1][1].value<QList<CRemoteInterface>>()),
             QStringList({ "can0", "can1", "oca0" }));
    QVERIFY(rig.lib.m_scannedInterfaces.isEmpty() && rig.lib.m_scanningModules.isEmpty());

    // An end report of a module that was not scanning brings nothing of its own.
    emit rig.b->scanningInterfaces(true, { ifc("late") });
    QCOMPARE(reports.size(), 3);
    QVERIFY(reports[2][1].value<QList<CRemoteInterface>>().isEmpty());
}

void TestARemLibInterfaces::aNewScanDiscardsAnUnfinishedOne()
{
    Rig rig;
    QSignalSpy reports(&rig.lib, &ARemoteModule::scanningInterfaces);
    emit rig.a->scanningInterfaces(false);
    emit rig.b->scanningInterfaces(false);
    emit rig.a->scanningInterfaces(true, { ifc("stale") });
    rig.lib.scanInterfaces();
    QCOMPARE(rig.a->calls, QStringList { "scanInterfaces()" });
    QCOMPARE(rig.b->calls, QStringList { "scanInterfaces()" });
    emit rig.a->scanningInterfaces(false);
    emit rig.a->scanningInterfaces(true, { ifc("fresh") });
    QCOMPARE(reports.size(), 3);
    QCOMPARE(names(reports[2][1].value<QList<CRemoteInterface>>()), QStringList { "fresh" });
}

void TestARemLibInterfaces::typeAndEveryModuleOperations()
{
    Rig rig;
    // Dedicated scan addresses go to the first module that serves the type.
    rig.b->answers.insert(QStringLiteral("supportsInterfaceType"), true);
    rig.b->answers.insert(QStringLiteral("addDedicatedInterfaceAddressForScan"), true);
    rig.b->answers.insert(QStringLiteral("listDedicatedInterfaceAddressForScan"),
                          QStringList { "10.0.0.9" });
    QVERIFY(rig.lib.supportsInterfaceType(QStringLiteral("OCA")));
    QVERIFY(rig.lib.addDedicatedInterfaceAddressForScan(QStringLiteral("OCA"), "10.0.0.9"));
    QCOMPARE(rig.lib.listDedicatedInterfaceAddressForScan(QStringLiteral("OCA")),
             QStringList { "10.0.0.9" });
    QVERIFY(!rig.lib.removeDedicatedInterfaceAddressForScan(QStringLiteral("OCA"), "10.0.0.9"));
    QVERIFY(rig.a->calls.filter("Dedicated").isEmpty());
    QCOMPARE(rig.b->calls.filter("Dedicated").size(), 3);
    rig.b->answers.insert(QStringLiteral("supportsInterfaceType"), false);
    rig.clearCalls();
    QVERIFY(!rig.lib.addDedicatedInterfaceAddressForScan(QStringLiteral("X"), "1"));
    QVERIFY(rig.lib.listDedicatedInterfaceAddressForScan(QStringLiteral("X")).isEmpty());
    QVERIFY(rig.a->calls.filter("Dedicated").isEmpty() && rig.b->calls.filter("Dedicated").isEmpty());

    // addInterface: the first module that takes it; no map entry until it is announced.
    rig.b->answers.insert(QStringLiteral("addInterface"), true);
    QVERIFY(rig.lib.addInterface(ifc("new")));
    QVERIFY(!rig.lib.containsInterface(QStringLiteral("new")));
    rig.a->answers.insert(QStringLiteral("addInterface"), true);
    rig.clearCalls();
    QVERIFY(rig.lib.addInterface(ifc("new")));
    QVERIFY(rig.b->calls.isEmpty());

    rig.a->answers.insert(QStringLiteral("interfaceCountOpen"), 2);
    rig.b->answers.insert(QStringLiteral("interfaceCountOpen"), 1);
    rig.a->answers.insert(QStringLiteral("pendingDataPackages"), 4);
    rig.b->answers.insert(QStringLiteral("pendingDataPackages"), 3);
    QCOMPARE(rig.lib.interfaceCountOpen(), 3);
    QCOMPARE(rig.lib.pendingDataPackages(), 7);

    // The scan settings reach every module, an unchanged interval too.
    rig.clearCalls();
    rig.lib.setInterfaceScanInterval(30);
    rig.lib.setInterfaceAutoScanning(false);
    QCOMPARE(rig.lib.interfaceScanInterval(), 30);
    QVERIFY(!rig.lib.isInterfaceAutoScanning());
    const QStringList expected { "setInterfaceScanInterval(30)", "setInterfaceAutoScanning(false)" };
    QCOMPARE(rig.a->calls, expected);
    QCOMPARE(rig.b->calls, expected);
}

QTEST_GUILESS_MAIN(TestARemLibInterfaces)
#include "tst_aremlib_interfaces.moc"
