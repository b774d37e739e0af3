// The interface list: handles, open counts with their signals, removal, names and the scan.

#include "COcaInterfaceList.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;

namespace {
COcaInterface named(const QString &uniqueName, OcaIfcHandle handle = OcaIfcHandle(0))
{
    COcaInterface ifc;
    ifc.m_uniqueName = uniqueName;
    ifc.m_handle = handle;
    return ifc;
}

// The list's open and close signals as texts, in order.
struct Log
{
    explicit Log(COcaInterfaceList &list)
    {
        QObject::connect(&list, &COcaInterfaceList::opening,
                         [this](const QString &n, uint i, int &) { lines << QStringLiteral("opening %1 %2").arg(n).arg(i); });
        QObject::connect(&list, &COcaInterfaceList::opened,
                         [this](const QString &n, uint i) { lines << QStringLiteral("opened %1 %2").arg(n).arg(i); });
        QObject::connect(&list, &COcaInterfaceList::closing,
                         [this](const QString &n, uint i) { lines << QStringLiteral("closing %1 %2").arg(n).arg(i); });
        QObject::connect(&list, &COcaInterfaceList::closed,
                         [this](const QString &n, uint i) { lines << QStringLiteral("closed %1 %2").arg(n).arg(i); });
    }
    QStringList lines;
};
} // namespace

class TestOcaInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void appendHandles();
    void openAndClose();
    void handlesAndNames();
    void removal();
    void scan();
    void infoAndNames();
};

void TestOcaInterfaces::appendHandles()
{
    COcaInterfaceList list;
    QSignalSpy added(&list, &COcaInterfaceList::interfaceAdded);
    QCOMPARE(list.append(named("OCA")), 0);
    QCOMPARE(list.append(named("Other")), 0);
    QCOMPARE(list.append(named("OCA")), 2);
    QCOMPARE(list.append(named("Third", IFC_First)), 2); // handle taken
    QCOMPARE(list.append(named(QString())), 1);
    QCOMPARE(list.append(named("Fixed", OcaIfcHandle(9))), 0);
    QCOMPARE(added.size(), 3);
    QCOMPARE(list.name(IFC_First), QStringLiteral("OCA"));
    QCOMPARE(list.name(OcaIfcHandle(2)), QStringLiteral("Other"));
    QCOMPARE(list.name(OcaIfcHandle(9)), QStringLiteral("Fixed"));
    QCOMPARE(list.getFreeHandle(), OcaIfcHandle(3));
    QCOMPARE(list.list().size(), 3);
}

void TestOcaInterfaces::openAndClose()
{
    COcaInterfaceList list;
    Log log(list);
    list.append(named("OCA"));
    QString text = QStringLiteral("untouched");
    QCOMPARE(list.open("OCA", &text), OcaIfcFatalError); // not ready
    QCOMPARE(text, QStringLiteral("untouched"));
    list.m_ready = true;
    QCOMPARE(list.open("nope", &text), OcaIfcFatalError);

    // The core answers the opening with 0, which also allows further instances.
    QObject::connect(&list, &COcaInterfaceList::opening,
                     [](const QString &, uint, int &error) { error = 0; });
    QCOMPARE(list.open("OCA", &text), OcaIfcSuccess);
    QCOMPARE(text, QStringLiteral("Success"));
    QCOMPARE(list.open("OCA", nullptr), OcaIfcSuccess);
    QCOMPARE(list.openCount("OCA"), 2);
    QCOMPARE(list.countOpen(), 1);
    QCOMPARE(log.lines, QStringList({ "opening OCA 1", "opened OCA 1", "opening OCA 2",
                                      "opened OCA 2" }));
    log.lines.clear();
    QVERIFY(list.close("OCA", OcaCloseOne));
    QVERIFY(list.close("OCA", OcaCloseOne));
    QCOMPARE(log.lines, QStringList({ "closing OCA 2", "closed OCA 2", "closing OCA 1",
                                      "closed OCA 1" }));
    QVERIFY(list.close("OCA", OcaCloseOne)); // closed already: true, silent
    QVERIFY(!list.close("nope", OcaCloseOne));
    QCOMPARE(log.lines.size(), 4);

    for (int i = 0; i < 3; ++i) {
        list.open("OCA", nullptr);
    }
    log.lines.clear();
    QVERIFY(list.close(IFC_First, OcaCloseAll));
    QCOMPARE(log.lines, QStringList({ "closing OCA 1", "closed OCA 1" }));
    QCOMPARE(list.openCount("OCA"), 0);
    QVERIFY(!list.isOpen("OCA"));

    // Without a receiver that allows it, a second instance is refused with code 1.
    COcaInterface lone = named("Lone");
    QCOMPARE(lone.open(nullptr), OcaIfcSuccess);
    QCOMPARE(lone.open(&text), OcaIfcAlreadyOpened);
    QCOMPARE(text, QStringLiteral("Interface already opened."));
    lone.m_openCount = 0xFFFF;
    QCOMPARE(lone.open(nullptr), OcaIfcFatalError);
}

void TestOcaInterfaces::handlesAndNames()
{
    COcaInterface ifc;
    QSignalSpy changed(&ifc, &COcaInterface::handleChanged);
    QVERIFY(!ifc.setHandle(IFC_Invalid));
    QVERIFY(ifc.setHandle(OcaIfcHandle(7)));
    QVERIFY(ifc.setHandle(OcaIfcHandle(7)));
    QCOMPARE(changed.size(), 2);
    ifc.open(nullptr);
    QVERIFY(!ifc.setHandle(OcaIfcHandle(8)));
    QCOMPARE(ifc.m_handle, OcaIfcHandle(7));

    COcaInterfaceList list;
    QCOMPARE(list.name(IFC_Virtual), QStringLiteral("IFC_Virtual"));
    QVERIFY(list.name(OcaIfcHandle(4)).isNull());
    QCOMPARE(COcaInterface::returnCodeToString(OcaInterfaceReturnCode(9)),
             QStringLiteral("Unknown error code 9"));
    QCOMPARE(COcaInterface::returnCodeToString(OcaIfcStartupFailed),
             QStringLiteral("Startup of OCA stack failed."));
}

void TestOcaInterfaces::removal()
{
    COcaInterfaceList list;
    list.m_ready = true;
    Log log(list);
    list.append(named("OCA"));
    list.append(named("Other"));
    list.open("OCA", nullptr);
    list.open("Other", nullptr);
    log.lines.clear();
    QSignalSpy removed(&list, &COcaInterfaceList::interfaceRemoved);
    QVERIFY(list.remove(QStringLiteral("OCA"))); // not closed first
    QCOMPARE(log.lines, QStringList());
    QVERIFY(!list.remove(QStringLiteral("OCA")));
    QVERIFY(list.remove(IFC_Invalid)); // closes first
    QCOMPARE(log.lines, QStringList({ "closing Other 1", "closed Other 1" }));
    QCOMPARE(removed.size(), 2);
    QVERIFY(!list.contains(QStringLiteral("Other")));
    QVERIFY(!list.contains(OcaIfcHandle(2)));
    QVERIFY(!list.remove(IFC_Invalid));
}

void TestOcaInterfaces::scan()
{
    COcaInterfaceList list;
    list.m_ready = true;
    QSignalSpy found(&list, &COcaInterfaceList::interfaceFound);
    QList<int> states;
    QList<int> sizes;
    QList<int> connection;
    QObject::connect(&list,
                     qOverload<OcaScanState, QList<COcaInterface *>>(
                         &COcaInterfaceList::scanningInterfaces),
                     [&](OcaScanState state, const QList<COcaInterface *> &all) {
                         states << state;
                         sizes << all.size();
                         for (const COcaInterface *ifc : all) {
                             connection << ifc->m_connectionState;
                         }
                     });
    list.scanInterfaces();
    QCOMPARE(found.size(), 1);
    list.append(named("OCA"));
    list.scanInterfaces();
    QCOMPARE(found.size(), 1);
    QCOMPARE(states, QList<int>({ 0, 1, 0, 1 }));
    QCOMPARE(sizes, QList<int>({ 0, 1, 0, 1 }));
    QCOMPARE(connection, QList<int>({ 1, 1 }));
    QVERIFY(!list.scanData().m_scanning);

    // Automatic scanning repeats the request at its interval.
    list.setScanInterval(20);
    list.setAutoScanning(true);
    QVERIFY(list.scanData().m_timer != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(states.size() >= 10, 2000);
    list.setAutoScanning(false);
    QVERIFY(list.scanData().m_timer == nullptr);
    QVERIFY(!list.scanData().m_scanning);
    list.startScan(true, false);
    QVERIFY(list.scanData().m_scanning);
    list.startScan(false, true);
    QVERIFY(!list.scanData().m_scanning);
}

void TestOcaInterfaces::infoAndNames()
{
    COcaInterfaceList list;
    list.m_ready = true;
    list.append(named("OCA"));
    list.append(named("Other"));
    list.open("OCA", nullptr);

    COcaInterface update = named("OCA", OcaIfcHandle(40));
    update.m_openCount = 0; // as the remote library's converted records carry it
    update.m_description = QStringLiteral("virtual");
    update.m_connectionState = 1;
    QVERIFY(list.setInterfaceInfo(update));
    COcaInterface read = named("OCA");
    QVERIFY(list.interfaceInfo(read));
    QCOMPARE(read.m_openCount, quint16(1));
    QCOMPARE(read.m_handle, IFC_First);
    QCOMPARE(read.m_description, QStringLiteral("virtual"));
    QCOMPARE(read.m_connectionState, 1);
    QVERIFY(!list.setInterfaceInfo(named("nope")));

    QVERIFY(!list.setName("OCA", "OCA"));
    QVERIFY(!list.setName("", "X"));
    QVERIFY(!list.setName("OCA", ""));
    QVERIFY(!list.setName("nope", "X"));
    QVERIFY(!list.setName("OCA", "Other")); // taken
    QVERIFY(list.setName("OCA", "Renamed"));
    QCOMPARE(list.name(IFC_First), QStringLiteral("Renamed"));
    QVERIFY(list.isOpen("Renamed"));
    QVERIFY(!list.contains(QStringLiteral("OCA")));
}

QTEST_MAIN(TestOcaInterfaces)
#include "tst_ocainterfaces.moc"
