// The interface list: handles, open counts, forwarded signals and the scan.

#include "COcaInterfaceList.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;

namespace {

COcaInterface interfaceNamed(const QString &uniqueName, int handle = 0)
{
    COcaInterface ifc;
    ifc.m_uniqueName = uniqueName;
    ifc.m_handle = OcaIfcHandle(handle);
    return ifc;
}

// Records the list's signals as text, in order.
struct ListLog
{
    explicit ListLog(COcaInterfaceList &list)
    {
        QObject::connect(&list, &COcaInterfaceList::opening,
                         [this](const QString &name, uint instance, int &error) {
                             lines << QStringLiteral("opening %1 %2").arg(name).arg(instance);
                             if (openingAnswer >= 0) {
                                 error = openingAnswer;
                             }
                         });
        QObject::connect(&list, &COcaInterfaceList::opened, [this](const QString &n, uint i) {
            lines << QStringLiteral("opened %1 %2").arg(n).arg(i);
        });
        QObject::connect(&list, &COcaInterfaceList::closing, [this](const QString &n, uint i) {
            lines << QStringLiteral("closing %1 %2").arg(n).arg(i);
        });
        QObject::connect(&list, &COcaInterfaceList::closed, [this](const QString &n, uint i) {
            lines << QStringLiteral("closed %1 %2").arg(n).arg(i);
        });
        QObject::connect(&list, &COcaInterfaceList::interfaceAdded,
                         [this](const QString &n) { lines << QStringLiteral("added %1").arg(n); });
        QObject::connect(&list, &COcaInterfaceList::interfaceRemoved, [this](const QString &n) {
            lines << QStringLiteral("removed %1").arg(n);
        });
        QObject::connect(&list, &COcaInterfaceList::interfaceFound, [this](COcaInterface *ifc) {
            lines
                << QStringLiteral("found %1 %2").arg(ifc->m_uniqueName).arg(ifc->m_connectionState);
        });
        QObject::connect(
            &list,
            qOverload<OcaScanState, QList<COcaInterface *>>(&COcaInterfaceList::scanningInterfaces),
            [this](OcaScanState state, const QList<COcaInterface *> &all) {
                QStringList names;
                for (COcaInterface *ifc : all) {
                    names << QStringLiteral("%1/%2/%3")
                                 .arg(ifc->m_uniqueName)
                                 .arg(int(ifc->m_handle))
                                 .arg(ifc->m_connectionState);
                }
                lines << QStringLiteral("scan %1 [%2]").arg(int(state)).arg(names.join(','));
            });
    }
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;
    int openingAnswer = -1; // what a receiver of opening sets; -1 leaves the code alone
};

} // namespace

class TestOcaInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void appendAndHandles();
    void openAndClose();
    void openRefusals();
    void interfaceHandle();
    void returnCodes_data();
    void returnCodes();
    void returnCodesTranslated();
    void removal();
    void scan();
    void namesAndInfo();
};

void TestOcaInterfaces::appendAndHandles()
{
    COcaInterfaceList list;
    ListLog log(list);
    QCOMPARE(list.append(interfaceNamed("OCA")), 0);
    QCOMPARE(list.append(interfaceNamed("second")), 0);
    QCOMPARE(list.name(OcaIfcHandle(1)), QStringLiteral("OCA"));
    QCOMPARE(list.name(OcaIfcHandle(2)), QStringLiteral("second"));
    QCOMPARE(list.append(interfaceNamed("OCA", 9)), 2); // name taken
    QCOMPARE(list.append(interfaceNamed("third", 2)), 2); // handle taken
    QCOMPARE(list.append(interfaceNamed(QString())), 1);
    QCOMPARE(list.append(interfaceNamed("fixed", 7)), 0); // a free handle is kept
    QCOMPARE(list.name(OcaIfcHandle(7)), QStringLiteral("fixed"));
    QCOMPARE(list.getFreeHandle(), OcaIfcHandle(3));
    QCOMPARE(log.take(), (QStringList { "added OCA", "added second", "added fixed" }));
    QCOMPARE(list.name(IFC_Virtual), QStringLiteral("IFC_Virtual"));
    QVERIFY(list.name(OcaIfcHandle(40)).isNull());
    QStringList names = list.list();
    names.sort();
    QCOMPARE(names, (QStringList { "OCA", "fixed", "second" }));
}

void TestOcaInterfaces::openAndClose()
{
    COcaInterfaceList list;
    list.m_ready = true;
    list.append(interfaceNamed("OCA"));
    ListLog log(list);
    log.openingAnswer = 0; // the owner allows further instances

    QString text;
    QCOMPARE(list.open("OCA", &text), OcaIfcSuccess);
    QCOMPARE(text, QStringLiteral("Success"));
    QCOMPARE(list.open("OCA"), OcaIfcSuccess);
    QCOMPARE(list.openCount("OCA"), quint16(2));
    QCOMPARE(list.countOpen(), 1);
    QCOMPARE(log.take(),
             (QStringList { "opening OCA 1", "opened OCA 1", "opening OCA 2", "opened OCA 2" }));

    QVERIFY(list.close("OCA", OcaCloseOne));
    QVERIFY(list.close(OcaIfcHandle(1), OcaCloseOne));
    QCOMPARE(log.take(),
             (QStringList { "closing OCA 2", "closed OCA 2", "closing OCA 1", "closed OCA 1" }));
    QVERIFY(!list.isOpen("OCA"));
    QVERIFY(list.close("OCA", OcaCloseOne)); // already closed: true and silent
    QVERIFY(!list.close("nothing", OcaCloseOne));
    QVERIFY(log.take().isEmpty());

    for (int i = 0; i < 3; ++i) {
        list.open("OCA");
    }
    log.take();
    QVERIFY(list.close("OCA", OcaCloseAll));
    QCOMPARE(log.take(), (QStringList { "closing OCA 1", "closed OCA 1" }));
    QCOMPARE(list.openCount("OCA"), quint16(0));

    // Without a receiver allowing it, a second open is refused as already opened.
    COcaInterface single;
    QCOMPARE(single.open(), OcaIfcSuccess);
    QCOMPARE(single.open(&text), OcaIfcAlreadyOpened);
    QCOMPARE(text, QStringLiteral("Interface already opened."));
    QCOMPARE(single.m_openCount, quint16(1));
}

void TestOcaInterfaces::openRefusals()
{
    COcaInterfaceList list;
    list.append(interfaceNamed("OCA"));
    ListLog log(list);
    QString text = QStringLiteral("untouched");
    QCOMPARE(list.open("OCA", &text), OcaIfcFatalError); // not ready
    list.m_ready = true;
    QCOMPARE(list.open("other", &text), OcaIfcFatalError);
    QCOMPARE(text, QStringLiteral("untouched"));
    QVERIFY(log.take().isEmpty());

    log.openingAnswer = OcaIfcStartupFailed;
    QCOMPARE(list.open("OCA", &text), OcaIfcStartupFailed);
    QCOMPARE(text, QStringLiteral("Startup of OCA stack failed."));
    QCOMPARE(log.take(), (QStringList { "opening OCA 1" }));
    QCOMPARE(list.openCount("OCA"), quint16(0));

    COcaInterface full;
    full.m_openCount = 0xFFFF;
    QCOMPARE(full.open(&text), OcaIfcFatalError);
    QCOMPARE(full.m_openCount, quint16(0xFFFF));
}

void TestOcaInterfaces::interfaceHandle()
{
    COcaInterface ifc;
    QList<QPair<int, int>> changes;
    connect(&ifc, &COcaInterface::handleChanged, [&](OcaIfcHandle from, OcaIfcHandle to) {
        changes.append({ int(from), int(to) });
    });
    QVERIFY(!ifc.setHandle(IFC_Invalid));
    QVERIFY(ifc.setHandle(OcaIfcHandle(3)));
    QVERIFY(ifc.setHandle(OcaIfcHandle(3)));
    QVERIFY(ifc.open() == OcaIfcSuccess);
    QVERIFY(!ifc.setHandle(OcaIfcHandle(7)));
    QCOMPARE(changes, (QList<QPair<int, int>> { { 0, 3 }, { 3, 3 } }));
    QCOMPARE(int(ifc.m_handle), 3);
}

void TestOcaInterfaces::returnCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Success";
    QTest::newRow("2") << 2 << "Interface not opened.";
    QTest::newRow("4") << 4 << "Avahi (DNS-SD) service is not running.";
    QTest::newRow("5") << 5 << "Fatal error.";
    QTest::newRow("9") << 9 << "Unknown error code 9";
    QTest::newRow("-1") << -1 << "Unknown error code -1";
}

void TestOcaInterfaces::returnCodes()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(COcaInterface::returnCodeToString(OcaInterfaceReturnCode(code)), text);
}

void TestOcaInterfaces::returnCodesTranslated()
{
    // Translates the interface's texts, in their context only.
    class Translator : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            return qstrcmp(context, "COcaInterface") == 0
                ? QStringLiteral("<%1>").arg(QLatin1String(source))
                : QString();
        }
    } translator;
    QCoreApplication::installTranslator(&translator);
    QString const fatal = COcaInterface::returnCodeToString(OcaIfcFatalError);
    QString const unknown = COcaInterface::returnCodeToString(OcaInterfaceReturnCode(12));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(fatal, QStringLiteral("<Fatal error.>"));
    QCOMPARE(unknown, QStringLiteral("<Unknown error code 12>"));
}

void TestOcaInterfaces::removal()
{
    COcaInterfaceList list;
    list.m_ready = true;
    list.append(interfaceNamed("OCA"));
    list.append(interfaceNamed("second"));
    list.open("OCA");
    list.open("second");
    ListLog log(list);

    QVERIFY(list.remove(QStringLiteral("OCA"))); // by name: not closed first
    QCOMPARE(log.take(), (QStringList { "removed OCA" }));
    QVERIFY(!list.contains(QStringLiteral("OCA")));
    QVERIFY(!list.contains(OcaIfcHandle(1)));
    QVERIFY(!list.remove(QStringLiteral("OCA")));
    QVERIFY(!list.remove(OcaIfcHandle(1)));

    list.append(interfaceNamed("third"));
    QVERIFY(list.remove(IFC_Invalid)); // all: open ones close first
    QStringList lines = log.take();
    QCOMPARE(lines.mid(0, 3),
             (QStringList { "added third", "closing second 1", "closed second 1" }));
    QStringList removed = lines.mid(3);
    removed.sort();
    QCOMPARE(removed, (QStringList { "removed second", "removed third" }));
    QVERIFY(list.list().isEmpty());
    QVERIFY(!list.remove(QString()));
}

void TestOcaInterfaces::scan()
{
    COcaInterfaceList list;
    ListLog log(list);
    list.scanInterfaces();
    QCOMPARE(log.take(), (QStringList { "scan 0 []", "found OCA 2", "scan 1 [OCA/1/2]" }));
    QVERIFY(!list.isScanning());

    list.m_ready = true;
    list.append(interfaceNamed("OCA"));
    log.take();
    list.scanInterfaces();
    QCOMPARE(log.take(), (QStringList { "scan 0 []", "scan 1 [OCA/1/1]" }));

    list.startScan(true, false);
    QVERIFY(log.take().isEmpty());
    list.startScan(false, true);
    QVERIFY(!list.isScanning());
    QVERIFY(log.take().isEmpty());

    // Automatic scanning scans at once, then on its timer, until switched off.
    list.setScanInterval(20);
    list.setAutoScanning(true);
    QCOMPARE(log.take().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(log.lines.size() >= 2, 2000);
    QVERIFY(list.isScanning());
    list.setAutoScanning(false);
    QVERIFY(!list.isScanning());
    log.take();
    QTest::qWait(60);
    QVERIFY(log.take().isEmpty());
    QCOMPARE(COcaInterfaceList().scanInterval(), 10000u);
}

void TestOcaInterfaces::namesAndInfo()
{
    COcaInterfaceList list;
    list.m_ready = true;
    list.append(interfaceNamed("OCA"));
    list.append(interfaceNamed("second"));
    QVERIFY(!list.setName("OCA", "OCA"));
    QVERIFY(!list.setName(QString(), "x"));
    QVERIFY(!list.setName("OCA", QString()));
    QVERIFY(!list.setName("unknown", "x"));
    QVERIFY(!list.setName("OCA", "second")); // taken
    QVERIFY(list.setName("second", "renamed"));
    QVERIFY(list.contains(QStringLiteral("renamed")));
    QCOMPARE(list.name(OcaIfcHandle(2)), QStringLiteral("renamed"));

    list.open("OCA");
    COcaInterface info = interfaceNamed("OCA", 9);
    info.m_name = QStringLiteral("Network");
    info.m_description = QStringLiteral("desc");
    info.m_port = QStringLiteral("port");
    info.m_connectionState = 1;
    QVERIFY(list.setInterfaceInfo(info)); // open count 0 and handle 9 are not taken over
    QCOMPARE(list.openCount("OCA"), quint16(1));

    COcaInterface read = interfaceNamed("OCA");
    QVERIFY(list.interfaceInfo(read));
    QCOMPARE(read.m_name, QStringLiteral("Network"));
    QCOMPARE(read.m_description, QStringLiteral("desc"));
    QCOMPARE(read.m_port, QStringLiteral("port"));
    QCOMPARE(read.m_connectionState, 1);
    QCOMPARE(int(read.m_handle), 1);
    QCOMPARE(read.m_openCount, quint16(1));
    QVERIFY(list.close("OCA", OcaCloseOne)); // the list still knows it as open

    COcaInterface unknown = interfaceNamed("nothing");
    QVERIFY(!list.interfaceInfo(unknown));
    QVERIFY(!list.setInterfaceInfo(unknown));
}

QTEST_GUILESS_MAIN(TestOcaInterfaces)
#include "tst_ocainterfaces.moc"
