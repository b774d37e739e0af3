// The firmware record: defaults, the unique id from model and version, the seven download
// signals turned into loading states, copies, equality and table columns.
#include "DataModel/firmwareRecord.h"
#include "MessageCapture.h"

#include <QtTest>

#include <memory>

using namespace P7742::DataModel;
using quorvel::CoreLib::deviceEnumToString;
using quorvel::CoreLib::DeviceType;
using Download = quorvel::CoreLib::WebUpdate::CDownloadProperty;
using LoadingState = P7742::GUI::LoadingState;

namespace {
// A download object whose signals the test fires by hand, one call per signal.
struct FakeDownload
{
    Download object;

    void total(int bytes) { emit object.downloadProgressFileTotal(bytes); }
    void received(int bytes) { emit object.downloadProgressFileReceived(bytes); }
    void reset() { emit object.downloadProgressFileReset(); }
    void finished() { emit object.fileDownloadFinished(); }
    void html(const QString &data) { emit object.infoHtml(data); }
    void pdf(const QString &file) { emit object.infoPdf(file); }
    void error(const QString &text) { emit object.errorMsgDownloadProperty(text); }
    // Fires each of the seven once.
    void fireAll()
    {
        total(100);
        received(10);
        reset();
        finished();
        html(QStringLiteral("<p>notes</p>"));
        pdf(QStringLiteral("notes.pdf"));
        error(QStringLiteral("failed"));
    }
};

// Every signal of a record, counted together.
struct RecordSignals
{
    explicit RecordSignals(const CFirmwareRecord &r)
        : state(&r, &CFirmwareRecord::loadingStateChanged)
        , html(&r, &CFirmwareRecord::showInfoHtml)
        , pdf(&r, &CFirmwareRecord::showInfoPdf)
        , error(&r, &CFirmwareRecord::errorMsgDownload)
    { }
    int total() const { return state.count() + html.count() + pdf.count() + error.count(); }

    QSignalSpy state;
    QSignalSpy html;
    QSignalSpy pdf;
    QSignalSpy error;
};

CFirmwareRecord firmware(DeviceType model, const QString &version)
{
    CFirmwareRecord r;
    r.setModel(model);
    r.setVersion(version);
    return r;
}
} // namespace

class TestFirmwareRecord : public QObject
{
    Q_OBJECT

private slots:
    void newRecord()
    {
        const CFirmwareRecord r(0x1000);
        QCOMPARE(r.type(), ARecord::RT_Firmware);
        QCOMPARE(r.validMembers(), 0x1000ull);
        QCOMPARE(quint32(r.model()), 0xA7000000u);
        QCOMPARE(r.availability(), CFirmwareRecord::AV_Download);
        QCOMPARE(int(r.availability()), 1);
        QCOMPARE(int(r.action()), 0);
        QCOMPARE(r.progress(), -1);
        QVERIFY(!r.releaseNotesPresent());
        QVERIFY(!r.downloadProperty());
        QVERIFY(!r.uniqueId().isValid());
    }

    void uniqueIdFollowsModelAndVersion()
    {
        CFirmwareRecord r;
        r.setModel(DeviceType::Unknown); // the model held
        QCOMPARE(r.validMembers(), 0ull);
        QVERIFY(!r.uniqueId().isValid());

        r.setVersion(QStringLiteral("V2"));
        QCOMPARE(r.uniqueId().toString(), QStringLiteral("_V2"));
        QCOMPARE(r.validMembers(), 0x1ull); // the id only: a version marks no bit

        r.setModel(DeviceType::Lx);
        const QString name = deviceEnumToString(DeviceType::Lx);
        QVERIFY(!name.isEmpty());
        QCOMPARE(r.uniqueId().toString(), name + QStringLiteral("_V2"));
        QCOMPARE(r.validMembers(), 0x80001ull);

        r.setVersion(QStringLiteral("W"));
        QCOMPARE(r.uniqueId().toString(), name + QStringLiteral("_W"));
        QCOMPARE(CFirmwareRecord::buildUniqueId(DeviceType::Lx, QStringLiteral("W")),
                 r.uniqueId().toString());

        // Setting the same values again rebuilds nothing: an id set by hand stays.
        r.setUniqueId(QStringLiteral("lookup"));
        r.setModel(DeviceType::Lx);
        r.setVersion(QStringLiteral("W"));
        QCOMPARE(r.uniqueId().toString(), QStringLiteral("lookup"));
    }

    void lxTypeNeedsTheModelBit()
    {
        CFirmwareRecord r;
        r.setModel(DeviceType::Tovan);
        QVERIFY(r.isLxType());
        r.removeValidMembers(CFirmwareRecord::M_Model);
        QVERIFY(!r.isLxType());
        r.setModel(DeviceType::Kelo);
        QVERIFY(!r.isLxType());
    }

    // Total and received bytes as the download object reports them.
    void progressBecomesLoadingStates_data()
    {
        QTest::addColumn<int>("total"); // -1: no total reported
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("param");
        QTest::newRow("a quarter") << 200 << 50 << 2 << 25;
        QTest::newRow("truncated, not rounded") << 200 << 199 << 2 << 99;
        QTest::newRow("complete") << 200 << 200 << 3 << 0;
        QTest::newRow("beyond the total") << 200 << 260 << 3 << 0;
        QTest::newRow("before any total") << -1 << 50 << 2 << 0;
        QTest::newRow("total of zero") << 0 << 50 << 2 << 0;
    }

    void progressBecomesLoadingStates()
    {
        QFETCH(int, total);
        QFETCH(int, received);
        QFETCH(int, state);
        QFETCH(int, param);
        FakeDownload download;
        CFirmwareRecord r = firmware(DeviceType::Lx, QStringLiteral("1.2"));
        r.setDownloadProperty(&download.object);
        r.connectDownloadSignals(true);
        QSignalSpy spy(&r, &CFirmwareRecord::loadingStateChanged);
        if (total >= 0) {
            download.total(total);
            QCOMPARE(spy.count(), 1);
            QCOMPARE(
                spy.takeFirst(),
                (QVariantList { QVariant::fromValue(P7742::GUI::LS_Started), r.uniqueId(), 0 }));
        }
        download.received(received);
        QCOMPARE(spy.count(), 1);
        const QVariantList args = spy.takeFirst();
        QCOMPARE(int(args.at(0).value<LoadingState>()), state);
        QCOMPARE(args.at(1).toString(), r.uniqueId().toString());
        QCOMPARE(args.at(2).toInt(), param);
        QCOMPARE(r.progress(), -1); // the record never changes its own progress
    }

    void resultsAndInformationAreForwarded()
    {
        FakeDownload download;
        CFirmwareRecord r = firmware(DeviceType::Pessa, QStringLiteral("3.0"));
        r.setDownloadProperty(&download.object);
        r.connectDownloadSignals(true);
        RecordSignals spies(r);
        const QString id = r.uniqueId().toString();

        download.reset();
        download.finished();
        QCOMPARE(spies.state.count(), 2);
        QCOMPARE(spies.state.at(0).at(2).toInt(), 1); // reset
        QCOMPARE(spies.state.at(1).at(2).toInt(), 0); // completed
        QCOMPARE(int(spies.state.at(1).at(0).value<LoadingState>()), 3);

        download.html(QStringLiteral("<b>new</b>"));
        download.pdf(QStringLiteral("/tmp/notes.pdf"));
        download.error(QStringLiteral("host unreachable"));
        QCOMPARE(spies.html.takeFirst(), QVariantList { QStringLiteral("<b>new</b>") });
        QCOMPARE(spies.pdf.takeFirst(), QVariantList { QStringLiteral("/tmp/notes.pdf") });
        QCOMPARE(spies.error.takeFirst(),
                 (QVariantList { id, QStringLiteral("host unreachable") }));
    }

    void connectionsAreNotMadeUnique()
    {
        FakeDownload download;
        CFirmwareRecord r = firmware(DeviceType::Lx, QStringLiteral("1"));
        r.setDownloadProperty(&download.object);
        RecordSignals spies(r);

        r.connectDownloadSignals(true);
        r.connectDownloadSignals(true);
        download.fireAll();
        QCOMPARE(spies.total(), 14);

        r.connectDownloadSignals(false); // removes all seven, however often connected
        download.fireAll();
        QCOMPARE(spies.total(), 14);

        r.connectDownloadSignals(true);
        download.fireAll();
        QCOMPARE(spies.total(), 21);
    }

    void unlinkedRecordConnectsNothing()
    {
        CFirmwareRecord r;
        r.connectDownloadSignals(true);
        r.connectDownloadSignals(false);
        QVERIFY(!r.downloadProperty());
    }

    void assignmentSharesTheDownloadAndKeepsTheTotal()
    {
        FakeDownload download;
        CFirmwareRecord source = firmware(DeviceType::Lx, QStringLiteral("2"));
        source.setNotice(QStringLiteral("note"));
        source.setProgress(40);
        source.setDownloadProperty(&download.object);

        CFirmwareRecord target;
        target.onDownloadFirmwareProgressFileTotal(200); // the target's own total
        target = source;
        QCOMPARE(target.downloadProperty(), &download.object);
        QCOMPARE(target.progress(), 40);
        QCOMPARE(target.notice(), QStringLiteral("note"));
        QCOMPARE(target.uniqueId(), source.uniqueId());
        QSignalSpy spy(&target, &CFirmwareRecord::loadingStateChanged);
        target.onDownloadFirmwareProgressFileReceived(50);
        QCOMPARE(spy.takeFirst().at(2).toInt(), 25);

        // A copy starts with no total and makes no connection.
        CFirmwareRecord copy(target);
        QVERIFY(!copy.parent());
        QCOMPARE(copy.downloadProperty(), &download.object);
        QSignalSpy copySpy(&copy, &CFirmwareRecord::loadingStateChanged);
        download.received(50);
        QCOMPARE(copySpy.count(), 0);
        copy.onDownloadFirmwareProgressFileReceived(50);
        QCOMPARE(copySpy.takeFirst().at(2).toInt(), 0);
    }

    void destroyedDownloadReadsNull()
    {
        auto download = std::make_unique<FakeDownload>();
        CFirmwareRecord r = firmware(DeviceType::Lx, QStringLiteral("2"));
        r.setDownloadProperty(&download->object);
        r.connectDownloadSignals(true);
        download.reset();
        QVERIFY(!r.downloadProperty());
        r.connectDownloadSignals(true);
        r.connectDownloadSignals(false);
        CFirmwareRecord copy(r);
        QVERIFY(!copy.downloadProperty());
    }

    void equalityIgnoresProgressAndDownload()
    {
        FakeDownload download;
        const CFirmwareRecord a = firmware(DeviceType::Lx, QStringLiteral("2"));
        CFirmwareRecord b = a;
        b.setProgress(77);
        b.setDownloadProperty(&download.object);
        QVERIFY(a == b);
        b.setNotice(QStringLiteral("other"));
        QVERIFY(a != b);
        CFirmwareRecord c = a;
        c.setAction(CFirmwareRecord::AS_Downloading);
        QVERIFY(a != c);
    }

    void columns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<quint64>("bit");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("rebuildsId");
        QTest::newRow("model") << 0 << quint64(0x80000) << QVariant(quint32(DeviceType::Pessa))
                               << true;
        QTest::newRow("version") << 1 << quint64(0x400000) << QVariant(QStringLiteral("9.1"))
                                 << true;
        QTest::newRow("availability") << 2 << quint64(0x20000) << QVariant(0) << false;
        QTest::newRow("action") << 3 << quint64(0x1000000) << QVariant(2) << false;
        QTest::newRow("release notes") << 4 << quint64(0x4000000) << QVariant(true) << false;
        QTest::newRow("notice") << 5 << quint64(0x2) << QVariant(QStringLiteral("read me"))
                                << false;
    }

    void columns()
    {
        QFETCH(int, column);
        QFETCH(quint64, bit);
        QFETCH(QVariant, value);
        QFETCH(bool, rebuildsId);
        CFirmwareRecord r = firmware(DeviceType::Lx, QStringLiteral("1"));
        r.clearValidMembers();
        r.setUniqueId(QStringLiteral("before"));
        r.clearValidMembers();
        QCOMPARE(r.columnValidMember(column), bit);
        QCOMPARE(r.setColumnValue(column, value), rebuildsId);
        QCOMPARE(r.validMembers(),
                 rebuildsId ? 0x1ull : 0ull); // no member bit, the id's when rebuilt
        QCOMPARE(r.uniqueId().toString() != QStringLiteral("before"), rebuildsId);
        if (column == 0) {
            QCOMPARE(r.model(), DeviceType::Pessa);
            QCOMPARE(r.columnValue(0).toString(), deviceEnumToString(DeviceType::Pessa));
            QCOMPARE(r.uniqueId().toString(),
                     deviceEnumToString(DeviceType::Pessa) + QStringLiteral("_1"));
        } else {
            QCOMPARE(r.columnValue(column), value);
        }
    }

    void unknownColumns()
    {
        CFirmwareRecord r;
        MessageCapture log;
        QVERIFY(!r.columnValue(6).isValid());
        QCOMPARE(r.columnValidMember(-1), 0ull);
        QVERIFY(!r.setColumnValue(6, 1));
        QCOMPARE(log.count(QtCriticalMsg, "Invalid param column (%d) in %s(%d)",
                           { QStringLiteral("*") }),
                 3);
        QVERIFY(log.allText().contains(QStringLiteral("column (6)")));
    }
};

QTEST_MAIN(TestFirmwareRecord)
#include "tst_firmwarerecord.moc"
