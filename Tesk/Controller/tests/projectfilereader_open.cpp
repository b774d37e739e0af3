// The project-file reader's whole open through openTeskPFile: items and snapshot values with
// their repairs, the status texts and progress of the steps, and the opens that fail.
#include "tst_projectfilereader.h"
#include "StatementTrace.h"

#include "Controller/CApplication.h"
#include "DataModel/commonData.h"
#include "DataModel/remoteControl.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <algorithm>

namespace {

// Every remote item of the project in id order: "type|x,y wxh|name|property|threshold".
QStringList projectItems(ReaderRig &rig)
{
    QList<quint64> ids;
    rig.fixture.controller->listValueRecordIdentifiers(DG_RemoteItem, ids);
    std::sort(ids.begin(), ids.end());
    QStringList rows;
    for (quint64 id : qAsConst(ids)) {
        CRemoteControlRecord r(VM_Type | VM_Geometry | VM_Name | VM_Key | CRemoteControlRecord::VM_Appearance);
        r.setUniqueId(QVariant::fromValue(id));
        if (!rig.fixture.controller->getRecord(&r)) {
            rows << QStringLiteral("<unread %1>").arg(id);
            continue;
        }
        const QRectF g = r.geometry();
        rows << QStringLiteral("%1|%2,%3 %4x%5|%6|%7|%8")
                    .arg(int(r.controlType()))
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height())
                    .arg(r.displayName(), r.functionKey().propertyName())
                    .arg(r.threshold());
    }
    return rows;
}

// Status texts (each once, in order) and progress values (each change) of the progress handler;
// at each turn asked for, the devices held by then.
struct ProgressLog
{
    QStringList texts;
    QList<int> values;
    QList<int> devicesAtAsk;
    ProgressLog(ReaderRig &rig)
    {
        rig.fixture.controller->progressHandler()->progressStart();
        QObject::connect(rig.fixture.gui.get(), &AGuiInterface::progressUpdate, &rig.reader, [this, &rig] {
            CProgressInformation info;
            rig.fixture.controller->progressHandler()->progressInformation(info);
            if (!info.statusText().isEmpty() && (texts.isEmpty() || texts.last() != info.statusText()))
                texts << info.statusText();
            if (values.isEmpty() || values.last() != info.currentValue())
                values << info.currentValue();
            if (info.turnsAsked() > devicesAtAsk.size())
                devicesAtAsk << rig.fixture.controller->currentProject()->dataSet().commonData()->deviceCount();
        });
    }
};

// A user view with five items: an "X_InputRouting" fader, a meter, an LED, a fader left
// of the view and a switch targeting the LED; two snapshot values, one targeting the LED.
bool addItemsAndEntries(ProjectFileBuilder &file)
{
    return file.exec(QStringLiteral("INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, VRes, ZoomLevel) "
                                    "VALUES (10, 1000, 'User A', 2, 0, 1, 800, 600, 100)"))
           && file.exec(QStringLiteral(
               "INSERT INTO Controls (Id, Type, PosX, PosY, Width, Height, ViewId, DisplayName, ThresholdValue, Flags, "
               "ActionType, TargetType, TargetId, TargetProperty, JoinedId) VALUES "
               "(1, 2, 100, 50, 86, 30, 10, 'Inputs', 0.4, 4, 1, 0, 1, 'X_InputRouting', 3), "
               "(2, 7, 0, 0, 20, 80, 10, 'Meter', 0.5, 4, 1, 0, 1, 'Level', 0), "
               "(3, 8, 30, 0, 20, 20, 10, 'Led', 0.25, 4, 1, 0, 1, 'Clip', 0), "
               "(4, 2, -12, 40, 50, 60, 10, 'Fader', 0.75, 4, 1, 0, 1, 'Gain', 0), "
               "(5, 4, 60, 0, 20, 20, 10, 'Follow', 0.5, 4, 1, 1, 3, NULL, 0)"))
           && file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES "
                                       "(6, 'Six', '', 0, '2020-01-01T00:00:00'), (8, 'Eight', '', 1, '2020-01-02T00:00:00')"))
           && file.exec(QStringLiteral("INSERT INTO SnapshotValues (Id, Snapshot, SnapshotTargetType, Value, TargetId) VALUES "
                                       "(20, 6, 1, 1.0, 3), (21, 6, 1, 0.0, 2)"));
}

} // namespace

void TestProjectFileReader::openItemsAndEntries_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QStringList>("thresholds"); // switches, meter, LED, fader, switch
    // The switches made from the routing fader take its stored threshold; only the fader itself
    // (the first switch) passes the item repairs after them.
    QTest::newRow("2.10.2 repairs thresholds") << "2.10.2" << QStringList{ "0", "0.5", "1", "0", "0" };
    QTest::newRow("2.10.3 keeps them") << "2.10.3" << QStringList{ "0.4", "0.5", "0.25", "0.75", "0.5" };
}

void TestProjectFileReader::openItemsAndEntries()
{
    QFETCH(QString, app);
    QFETCH(QStringList, thresholds);
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), app, QString() }));
    QVERIFY(addItemsAndEntries(file));
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    ProgressLog progress(rig);
    rig.fixture.gui->log.clear();
    QCOMPARE(rig.reader.openTeskPFile(file.path()), 0);
    QVERIFY2(rig.reader.lastErrorString().isEmpty(), qPrintable(rig.reader.lastErrorString()));
    QVERIFY(file.state() == before);
    QVERIFY(!QSqlDatabase::contains(kOpen) || !QSqlDatabase::database(kOpen, false).isOpen());

    const QStringList items = projectItems(rig);
    QCOMPARE(items.size(), 13);
    // The routing fader became eight switches of 40 x 24 in two columns and a centred label.
    const QString sw = QStringLiteral("0.4");
    QCOMPARE(items.mid(0, 8).join(QLatin1Char('\n')), QStringList({
                                  "4|100,50 40x24|A1|Config_InputEnable1|" + thresholds.at(0), "4|100,80 40x24|A2|Config_InputEnable2|" + sw,
                                  "4|100,110 40x24|A3|Config_InputEnable3|" + sw, "4|100,140 40x24|A4|Config_InputEnable4|" + sw,
                                  "4|146,50 40x24|D1|Config_InputEnable5|" + sw, "4|146,80 40x24|D2|Config_InputEnable6|" + sw,
                                  "4|146,110 40x24|D3|Config_InputEnable7|" + sw, "4|146,140 40x24|D4|Config_InputEnable8|" + sw,
                              }).join(QLatin1Char('\n')));
    QVERIFY2(items.at(8).startsWith(QStringLiteral("11|")) && items.at(8).contains(QStringLiteral("|Inputs|")),
             qPrintable(items.at(8)));
    CRemoteControlRecord label(VM_Geometry);
    {
        QList<quint64> ids;
        rig.fixture.controller->listValueRecordIdentifiers(DG_RemoteItem, ids);
        std::sort(ids.begin(), ids.end());
        label.setUniqueId(QVariant::fromValue(ids.at(8)));
    }
    QVERIFY(rig.fixture.controller->getRecord(&label));
    QCOMPARE(label.geometry().y(), 170.0);
    QVERIFY2(qAbs(label.geometry().center().x() - 143) <= 1, qPrintable(QString::number(label.geometry().center().x())));
    // The other items, in file order; the one left of the view moved to x 0.
    QCOMPARE(items.mid(9).join(QLatin1Char('\n')), QStringList({ "7|0,0 20x80|Meter|Level|" + thresholds.at(1),
                                         "8|30,0 20x20|Led|Clip|" + thresholds.at(2),
                                         "2|0,40 50x60|Fader|Gain|" + thresholds.at(3),
                                         "4|60,0 20x20|Follow||" + thresholds.at(4) }).join(QLatin1Char('\n')));
    // Targets of items follow the new item ids.
    const quint64 led = rig.reader.remoteItemId(3);
    QVERIFY(led != 0 && led != 3);
    CRemoteControlRecord follow(VM_Key | CRemoteControlRecord::VM_TargetType);
    follow.setUniqueId(QVariant::fromValue(rig.reader.remoteItemId(5)));
    QVERIFY(rig.fixture.controller->getRecord(&follow));
    QCOMPARE(follow.functionKey().remoteItemId(), led);
    CSnapshotEntryRecord value(0x1C8000);
    value.setUniqueId(QVariant::fromValue(quint64(20)));
    QVERIFY(rig.fixture.controller->getRecord(&value));
    QCOMPARE(value.targetKey().remoteItemId(), led);
    // One change notice for the snapshot that got values, none for the other.
    QCOMPARE(rig.fixture.gui->lines("gui:dataChanged 13 "), QStringList{ "gui:dataChanged 13 6 0x4" });

    QCOMPARE(progress.texts, QStringList({ "Opening project:\nLoading devices...", "Opening project:\nLoading groups...",
                                           "Opening project:\nLoading pictures...", "Opening project:\nLoading snapshots...",
                                           "Opening project:\nLoading views...", "Opening project:\nLoading remote controls...",
                                           "Opening project:\nLoading snapshot data...",
                                           "Opening project:\nLoading additional data..." }));
    // Five items from 58, two values from 78, then the end.
    QCOMPARE(progress.values.mid(progress.values.indexOf(58)), QList<int>({ 58, 62, 66, 70, 74, 78, 88, 100 }));
    // The loop turns once the file is open, before any of its devices is read.
    QVERIFY(!progress.devicesAtAsk.isEmpty());
    QCOMPARE(progress.devicesAtAsk.first(), 0);
}

namespace {

enum OpenFailure {
    FileMissing,
    OldDatabase,
    HostileViews,
    ViewsNamedOther,
    ViewsAsSelect,
    HostileNames,
    SourceGroupClash,
    ItemTargetMissing,
    ValueTargetMissing,
    SlotClash,
    DataClash,
    LoudspeakerClash
};

} // namespace

void TestProjectFileReader::openFailures_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("unreadable file") << int(FileMissing) << -9 << "The selected file is not available or cannot be read.";
    QTest::newRow("database 0.1") << int(OldDatabase) << -10 << "";
    QTest::newRow("Views stored as two statements") << int(HostileViews) << -1 << kGeneral;
    // SQLite cannot read any table of these files, so the version check refuses them first.
    QTest::newRow("Views stored under another name") << int(ViewsNamedOther) << -10 << kNotAProject;
    QTest::newRow("Views stored AS SELECT") << int(ViewsAsSelect) << -10 << kNotAProject;
    QTest::newRow("hostile table names skipped") << int(HostileNames) << 0 << "";
    QTest::newRow("source group not kept") << int(SourceGroupClash) << -1 << "Failed to load source groups.";
    QTest::newRow("item targets a missing item") << int(ItemTargetMissing) << -1 << "Failed to load remote control data.";
    QTest::newRow("value targets a missing item") << int(ValueTargetMissing) << -1
                                                  << "Failed to load snapshot/system settings data.";
    // The project holds a slot, a data record or a loudspeaker under the file's id already.
    QTest::newRow("Tarvex slot not kept") << int(SlotClash) << -1 << "Failed to load Tarvex data.";
    QTest::newRow("Tarvex data not kept") << int(DataClash) << -1 << "Failed to load Tarvex data.";
    QTest::newRow("loudspeaker not kept") << int(LoudspeakerClash) << -1 << "Failed to load loudspeakers.";
}

void TestProjectFileReader::openFailures()
{
    QFETCH(int, failure);
    QFETCH(int, code);
    QFETCH(QString, text);
    ProjectFileBuilder file;
    QVERIFY(file.create({ failure == OldDatabase ? QStringLiteral("0.1") : QStringLiteral("1.18"), QStringLiteral("2.20.2"),
                          QString() }));
    switch (OpenFailure(failure)) {
    case HostileViews:
        QVERIFY(file.setStoredSchema(QStringLiteral("Views"),
                                     QStringLiteral("CREATE TABLE Views(Id INTEGER PRIMARY KEY, Type INTEGER); "
                                                    "CREATE TABLE Stray(x)")));
        break;
    case ViewsNamedOther:
        QVERIFY(file.setStoredSchema(QStringLiteral("Views"), QStringLiteral("CREATE TABLE Stray(Id INTEGER PRIMARY KEY, Type INTEGER)")));
        break;
    case ViewsAsSelect:
        QVERIFY(file.setStoredSchema(QStringLiteral("Views"), QStringLiteral("CREATE TABLE Views AS SELECT 1 AS Id, 1000 AS Type")));
        break;
    case HostileNames:
        for (const char *name : { "x\"; DROP TABLE Devices; --", "a b" })
            QVERIFY(file.exec(QStringLiteral("CREATE TABLE %1(Id INTEGER)").arg(CFileManagerTeskP::quotedIdentifier(QLatin1String(name)))));
        break;
    case SourceGroupClash:
    case SlotClash:
    case DataClash:
        QVERIFY(fileArrayData(file, kDateA));
        break;
    case LoudspeakerClash:
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE Cabinets(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, SourceGroupId INTEGER, "
                                         "PositionIndex INTEGER, PositionStackOrderIndex INTEGER, OriginX REAL, OriginY REAL, "
                                         "OriginZ REAL, DeviceId INTEGER, DeviceChannel INTEGER, LinkedToId INTEGER)")));
        QVERIFY(file.exec(QStringLiteral("CREATE TABLE CabinetsAndFlyingFrames(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                                         "CabinetId INTEGER)")));
        QVERIFY(file.exec(QStringLiteral("INSERT INTO Cabinets (Id, SourceGroupId, PositionIndex) VALUES (3, 0, 1)")));
        QVERIFY(file.setTableVersion(QStringLiteral("Cabinets"), 3, 0));
        QVERIFY(file.setTableVersion(QStringLiteral("CabinetsAndFlyingFrames"), 1, 0));
        break;
    case ItemTargetMissing:
        QVERIFY(file.exec(QStringLiteral("INSERT INTO Controls (Id, Type, PosX, PosY, Width, Height, ViewId, Flags, ActionType, "
                                         "TargetType, TargetId) VALUES (5, 4, 0, 0, 20, 20, 10, 4, 1, 1, 99)")));
        break;
    case ValueTargetMissing:
        QVERIFY(file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES "
                                         "(6, 'Six', '', 0, '2020-01-01T00:00:00')"))
                && file.exec(QStringLiteral("INSERT INTO SnapshotValues (Id, Snapshot, SnapshotTargetType, Value, TargetId) "
                                            "VALUES (20, 6, 1, 1.0, 99)")));
        break;
    default:
        break;
    }
    file.close();
    const auto before = file.state();
    ReaderRig rig;
    if (failure == SourceGroupClash)
        QCOMPARE(projectGroup(7, kDateB), quint64(7));
    if (failure == SlotClash || failure == DataClash) {
        QCOMPARE(projectGroup(3, kDateB), quint64(3));
        CTarvexSlotRecord slot;
        slot.setUniqueId(QVariant::fromValue(quint64(failure == SlotClash ? 40 : 50)));
        slot.setSourceGroupId(3);
        slot.setSlotNumber(1);
        slot.setName(QStringLiteral("Project slot"));
        QVERIFY(CTarvexManager::getInstance()->addTarvexSlot(slot) != 0);
        if (failure == DataClash) {
            CTarvexDataRecord data;
            data.setUniqueId(QVariant::fromValue(quint64(90)));
            data.setSlotId(50);
            data.setTarvexData(QByteArray("\x07", 1));
            QCOMPARE(CTarvexManager::getInstance()->addTarvexData(data), quint64(90));
        }
    }
    if (failure == LoudspeakerClash) {
        CLoudspeakerRecord speaker;
        speaker.setUniqueId(QVariant::fromValue(quint64(3)));
        QCOMPARE(CSourceManager::getInstance()->addLoudspeaker(speaker), quint64(3));
    }
    const QStringList schema = rig.workSchema();
    ProgressLog progress(rig);
    const QString path = failure == FileMissing ? file.folder() + QStringLiteral("/missing.teskp") : file.path();
    const int opened = rig.reader.openTeskPFile(path);
    QVERIFY2(opened == code, qPrintable(QStringLiteral("%1: %2").arg(opened).arg(rig.reader.lastErrorString())));
    if (failure == OldDatabase)
        QVERIFY(rig.reader.lastErrorString().startsWith(QStringLiteral("<p>")));
    else
        QCOMPARE(rig.reader.lastErrorString(), QString(text).replace(QLatin1String("<file>"), path));
    QVERIFY(!QSqlDatabase::database(kOpen, false).isOpen());
    QVERIFY(file.state() == before);
    QCOMPARE(progress.values.contains(100), code == 0);
    if (code < -1) {
        // No step ran: no status text, nothing written.
        QVERIFY(progress.texts.isEmpty());
        QCOMPARE(rig.workSchema(), schema);
    }
    if (failure == HostileViews || failure == ViewsNamedOther)
        QVERIFY(!rig.work().tables().contains(QStringLiteral("Stray")));
    if (failure == HostileNames) {
        QVERIFY(rig.work().tables().contains(QStringLiteral("Devices")));
        QVERIFY(!rig.work().tables().contains(QStringLiteral("a b")));
    }
    // The file's table came in whole; nothing after the clashing group: no slots, no data.
    if (failure == SourceGroupClash)
        QVERIFY2(arrayTables(rig).endsWith(QStringLiteral("--\n--\n--")), qPrintable(arrayTables(rig)));
}

void TestProjectFileReader::notProjectFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // <file>: the file's path
    QTest::newRow("text file") << "text" << kNotAProject;
    QTest::newRow("empty file") << "empty" << kNotAProject;
    QTest::newRow("project cut within its header") << "header" << kNotAProject;
    QTest::newRow("project cut after its first page") << "page" << kNotAProject;
    // A version that is read but refused keeps the version's message.
    QTest::newRow("project of version 0.0") << "0.0" << "Project file version is invalid.";
}

// Files that are no readable project are refused as such, before anything is read, and are
// left as they were.
void TestProjectFileReader::notProjectFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    ProjectFileBuilder file;
    QVERIFY(file.create({ kind == QLatin1String("0.0") ? kind : QStringLiteral("1.18"), QStringLiteral("2.20.2"), QString() }));
    file.close();
    {
        QFile bytes(file.path());
        QVERIFY(bytes.open(QIODevice::ReadWrite));
        QVERIFY(bytes.size() > 3 * 4096); // a table per page: a cut after page 1 loses most
        if (kind == QLatin1String("text")) {
            QVERIFY(bytes.resize(0));
            bytes.write("Stage plot, second act:\nfront fill left and right.\n");
        } else if (kind == QLatin1String("empty")) {
            QVERIFY(bytes.resize(0));
        } else if (kind == QLatin1String("header")) {
            QVERIFY(bytes.resize(50));
        } else if (kind == QLatin1String("page")) {
            QVERIFY(bytes.resize(4096));
        }
    }
    const auto before = file.state();
    ReaderRig rig;
    const QStringList schema = rig.workSchema();
    ProgressLog progress(rig);
    QCOMPARE(rig.reader.openTeskPFile(file.path()), -10);
    QCOMPARE(rig.reader.lastErrorString(), QString(text).replace(QLatin1String("<file>"), file.path()));
    QVERIFY(!QSqlDatabase::database(kOpen, false).isOpen());
    QVERIFY(file.state() == before);
    QVERIFY(progress.texts.isEmpty());
    QCOMPARE(rig.workSchema(), schema);
}

void TestProjectFileReader::emptySnapshotValues()
{
    // Snapshots without any value: no snapshot gets a change notice.
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES "
                                     "(6, 'Six', '', 0, '2020-01-01T00:00:00')")));
    file.close();
    ReaderRig rig;
    rig.fixture.gui->log.clear();
    QVERIFY2(rig.reader.openTeskPFile(file.path()) == 0, qPrintable(rig.reader.lastErrorString()));
    CSnapshotRecord snapshot(0x1000);
    snapshot.setUniqueId(QVariant::fromValue(quint64(6)));
    QVERIFY(rig.fixture.controller->getRecord(&snapshot));
    QCOMPARE(rig.fixture.gui->lines("gui:dataChanged 13 "), QStringList());
}

void TestProjectFileReader::noJoinOption()
{
    // The suite's second run is under the application started with "-NoJoin"; the first has
    // no application object of that kind, so items keep their joined ids.
    const CApplication *app = CApplication::instance();
    const bool noJoin = app && app->hasOption(CApplication::O_NoJoin);
    QCOMPARE(noJoin, qEnvironmentVariableIsSet("TESK_TEST_NO_JOIN_OPTION"));
    ProjectFileBuilder file;
    QVERIFY(file.create({}));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, VRes, ZoomLevel) "
                                     "VALUES (10, 1000, 'User A', 2, 0, 1, 800, 600, 100)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Controls (Id, Type, PosX, PosY, Width, Height, ViewId, DisplayName, Flags, "
                                     "ActionType, TargetType, TargetId, TargetProperty, JoinedId) VALUES "
                                     "(1, 2, 0, 0, 50, 60, 10, 'Fader', 4, 1, 0, 1, 'Gain', 3)")));
    file.close();
    ReaderRig rig;
    QVERIFY2(rig.reader.openTeskPFile(file.path()) == 0, qPrintable(rig.reader.lastErrorString()));
    CRemoteControlRecord item(VM_JoinedId);
    item.setUniqueId(QVariant::fromValue(rig.reader.remoteItemId(1)));
    QVERIFY(rig.fixture.controller->getRecord(&item));
    QCOMPARE(item.joinedId(), quint16(noJoin ? 0 : 3));
}

void TestProjectFileReader::droppedSnapshotValues()
{
    // A Kelo with Stavik loudspeakers, a Tovan (no load monitoring) with loudspeakers without
    // Stavik, and a Holma.
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), QStringLiteral("2.5.0"), QString() }));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) VALUES "
                                     "(5, 'Amp', 'Kelo', 1, 3, 1, 0), (9, 'Old', 'Tovan', 1, 4, 1, 0), "
                                     "(11, 'New', 'Holma', 1, 5, 1, 0)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES "
                                     "(1, 5, 7, 'Top'), (2, 5, 25, 'Sub'), "
                                     "(1, 9, 11, 'c'), (2, 9, 11, 'c'), (3, 9, 11, 'c'), (4, 9, 11, 'c'), (5, 9, 11, 'c'), (6, 9, 11, 'c'), (7, 9, 11, 'c'), (8, 9, 11, 'c'), (1, 11, 8, 'c'), (2, 11, 8, 'c'), (3, 11, 8, 'c'), (4, 11, 8, 'c'), (5, 11, 8, 'c'), (6, 11, 8, 'c'), (7, 11, 8, 'c'), (8, 11, 8, 'c')")));
    file.close();
    ReaderRig rig(true);
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    CDeviceManager *devices = rig.fixture.controller->deviceManager();
    const bool addedAll = rig.reader.loadDevices() && rig.reader.loadDeviceChannels() && rig.reader.addDevicesAndChannels();
    QVERIFY2(addedAll, qPrintable(rig.reader.lastErrorString()));
    const QHash<QString, quint16> id{ { "kelo", devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 3)) },
                                      { "tovan", devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 4)) },
                                      { "holma", devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 5)) },
                                      { "none", quint16(999) } };
    QVERIFY(id.value("kelo") && id.value("tovan") && id.value("holma"));
    const struct
    {
        const char *property;
        const char *device;
        int channel;
        bool stavik;
        bool dropped;
    } cases[] = {
        { "Config_StavikCableLength", "tovan", 2, true, true },  // loudspeaker without Stavik
        { "ChStatus_StavikState", "tovan", 1, true, true },
        { "Config_StavikCableLength", "kelo", 1, true, false },  // loudspeaker with Stavik
        { "Config_StavikCableLength", "none", 1, true, false },  // channel not in the project
        { "Config_Gain", "tovan", 2, true, false },
        { "En_PilotLevel", "tovan", 1, false, true },
        { "En_UThreshold1", "tovan", 1, false, true },
        { "En_PilotLevel", "none", 1, false, true },             // device not in the project
        { "En_PilotLevel", "holma", 1, false, false },
        { "En_Other", "tovan", 1, false, false },
    };
    for (const auto &c : cases) {
        CSnapshotEntry entry;
        entry.setUniqueId(20);
        entry.setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
        entry.setTargetKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(id.value(QLatin1String(c.device)), c.channel,
                                                                          QLatin1String(c.property)));
        const bool dropped = c.stavik ? rig.reader.targetIsInvalidStavik(entry) : rig.reader.targetIsUnsupportedLMObject(entry);
        QVERIFY2(dropped == c.dropped, qPrintable(QStringLiteral("%1 on %2/%3").arg(c.property, c.device).arg(c.channel)));
    }
    rig.reader.closeDatabaseAndFile(kOpen);
}

void TestProjectFileReader::loadedDevicesWriteEachRowOnce()
{
    // Each row is changed several times on the way in (in the project, its name, speakers,
    // input mode, channel names): written once each, as the load leaves it.
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), QStringLiteral("2.5.0"), QString() }));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) VALUES "
                                     "(5, 'Amp', 'Kelo', 1, 3, 1, 0), (9, 'Old', 'Tovan', 1, 4, 1, 0)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES "
                                     "(1, 5, 7, 'Top'), (2, 5, 25, 'Sub'), (1, 9, 11, 'c1'), (2, 9, 11, 'c2'), "
                                     "(3, 9, 68, 'c3'), (4, 9, 68, 'c4')")));
    file.close();
    ReaderRig rig(true);
    QCOMPARE(rig.open(file), 0);
    QVERIFY(rig.reader.checkDatabaseVersion());
    QVERIFY(rig.reader.loadDevices() && rig.reader.loadDeviceChannels());
    StatementTrace trace(rig.work().connectionName());
    QVERIFY(trace.isValid());
    QVERIFY2(rig.reader.addDevicesAndChannels(), qPrintable(rig.reader.lastErrorString()));
    // The rows the file's copy holds already: one update each, and no insert.
    QCOMPARE(trace.startingWith(QStringLiteral("UPDATE 'Devices'")).size(), 2);
    QCOMPARE(trace.startingWith(QStringLiteral("UPDATE 'DeviceChannels'")).size(), 6);
    QCOMPARE(trace.startingWith(QStringLiteral("INSERT")).filter(QStringLiteral("'Device")).size(), 0);
    // The rows as the records hold them.
    QSqlQuery sql(rig.work());
    QVERIFY(sql.exec(QStringLiteral("SELECT d.Name, d.SubnetId, d.DeviceId, d.InputMode, c.DeviceChannel, c.SpeakerSetup, c.Name "
                                    "FROM Devices d JOIN DeviceChannels c ON c.DeviceId = d.Id ORDER BY d.DeviceId, c.DeviceChannel")));
    QStringList rows;
    while (sql.next()) {
        QStringList row;
        for (int i = 0; i < 7; ++i)
            row << sql.value(i).toString();
        rows << row.join(QLatin1Char(' '));
    }
    QCOMPARE(rows, QStringList({ QStringLiteral("Amp 1 3 1 1 7 Top"), QStringLiteral("Amp 1 3 1 2 25 Sub"),
                                 QStringLiteral("Old 1 4 1 1 11 c1"), QStringLiteral("Old 1 4 1 2 11 c2"),
                                 QStringLiteral("Old 1 4 1 3 68 c3"), QStringLiteral("Old 1 4 1 4 68 c4") }));
    rig.reader.closeDatabaseAndFile(kOpen);
}

void TestProjectFileReader::openVersions_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("app");
    QTest::addColumn<int>("notices"); // besides the input-mode notice
    // The file's ids of the two Kelos in the keys of its items and values: in 0.2 files the
    // numeric remote ids (subnet 1 times 64 plus the device number).
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("0.2 file") << "0.2" << "2.20.2" << 0 << 67 << 68;
    QTest::newRow("2.2.1 file") << "1.18" << "2.2.1" << 0 << 5 << 9;
    QTest::newRow("2.21.0 file") << "1.18" << "2.21.0" << 1 << 5 << 9;
}

void TestProjectFileReader::openVersions()
{
    QFETCH(QString, db);
    QFETCH(QString, app);
    QFETCH(int, notices);
    QFETCH(int, first);
    QFETCH(int, second);
    ProjectFileBuilder file;
    QVERIFY(file.create({ db, app, QString() }));
    QVERIFY(addKelos(file));
    if (db == QLatin1String("0.2")) // settings in the project information
        for (const char *column : { "UnitWeight", "UnitLength", "UnitDelay", "UnitTemp", "StartMode", "DetailView" })
            QVERIFY(file.exec(QStringLiteral("ALTER TABLE ProjectInformation ADD COLUMN %1 INTEGER DEFAULT 0").arg(QLatin1String(column))));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, VRes, "
                                     "ZoomLevel) VALUES (10, 1000, 'User A', 2, 0, 1, 800, 600, 100)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Controls (Id, Type, PosX, PosY, Width, Height, ViewId, DisplayName, Flags, "
                                     "ActionType, TargetType, TargetId, TargetChannel, TargetProperty) VALUES "
                                     "(1, 1, 0, 0, 80, 200, 10, 'Ch', 4, 1, 2, ?, 2, NULL), "
                                     "(2, 2, 90, 0, 40, 200, 10, 'Gain', 4, 1, 2, ?, 0, 'Config_Gain')"),
                      { first, second }));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES "
                                     "(6, 'Six', '', 0, '2020-01-01T00:00:00')")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO SnapshotValues (Id, Snapshot, SnapshotTargetType, Value, TargetId, "
                                     "TargetChannel, TargetProperty, TargetRecord) VALUES (20, 6, 0, 1.5, ?, 1, 'Config_Gain', 0)"),
                      { first }));
    file.close();
    const auto before = file.state();
    ReaderRig rig(true);
    QVERIFY2(rig.reader.openTeskPFile(file.path()) == 0, qPrintable(rig.reader.lastErrorString()));
    QVERIFY(file.state() == before);
    QCOMPARE(rig.reader.lastNotificationStrings().size(), 1 + notices);
    CDeviceManager *devices = rig.fixture.controller->deviceManager();
    const quint16 a = devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 3));
    const quint16 b = devices->deviceId(quorvel::CoreLib::DataTypes::CRemId(1, 4));
    QVERIFY(a != 0 && b != 0);
    // The items and the value name the devices under their project ids.
    auto key = [&](quint64 fileId) {
        CRemoteControlRecord r(VM_Key | CRemoteControlRecord::VM_TargetType);
        r.setUniqueId(QVariant::fromValue(rig.reader.remoteItemId(fileId)));
        return rig.fixture.controller->getRecord(&r) ? r.functionKey() : CRemoteControlRecord::Key();
    };
    QCOMPARE(key(1).deviceId(), a);
    QCOMPARE(key(1).channelNumber(), 2);
    QCOMPARE(key(2).deviceId(), b);
    QCOMPARE(key(2).propertyName(), QStringLiteral("Config_Gain"));
    CSnapshotEntryRecord value(0x1C8000);
    value.setUniqueId(QVariant::fromValue(quint64(20)));
    QVERIFY(rig.fixture.controller->getRecord(&value));
    QCOMPARE(value.targetKey().deviceId(), a);
}

void TestProjectFileReader::snapshotUnits_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<bool>("converted");
    QTest::newRow("2.10.0 converts and tells") << "2.10.0" << true;
    QTest::newRow("2.14.0 never") << "2.14.0" << false;
}

void TestProjectFileReader::snapshotUnits()
{
    QFETCH(QString, app);
    QFETCH(bool, converted);
    ProjectFileBuilder file;
    QVERIFY(file.create({ QStringLiteral("1.18"), app, QString() }));
    QVERIFY(addKelos(file));
    // The project shows delays in metres and lengths in feet.
    QVERIFY(file.exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('UnitDelay', 1), ('UnitLength', 1)")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES "
                                     "(6, 'Six', '', 0, '2020-01-01T00:00:00')")));
    QVERIFY(file.exec(QStringLiteral("INSERT INTO SnapshotValues (Id, Snapshot, SnapshotTargetType, Value, TargetId, "
                                     "TargetChannel, TargetProperty, TargetRecord) VALUES (20, 6, 0, 3.43, 5, 1, 'ChStatus_MsDelay', 0)")));
    file.close();
    ReaderRig rig(true);
    QVERIFY2(rig.reader.openTeskPFile(file.path()) == 0, qPrintable(rig.reader.lastErrorString()));
    CSnapshotEntryRecord value(0x1C8000);
    value.setUniqueId(QVariant::fromValue(quint64(20)));
    QVERIFY(rig.fixture.controller->getRecord(&value));
    const double stored = value.value().toDouble();
    QVERIFY2(converted ? qAbs(stored - 10.0) < 0.1 : stored == 3.43, qPrintable(QString::number(stored)));
    const QStringList notices = rig.reader.lastNotificationStrings();
    const QString unitNotice = QStringLiteral(
        "Please be cautious when recalling Snapshots and System settings.\nDue to a conversion error in older Tesk "
        "versions, the units used in your Snapshots and System settings might be corrupted.\n\nMeasuring and Delay "
        "units were converted automatically assuming they were set to \"Feet\" and \"Meter\" at the time of "
        "creation.\n\nPlease check your delay and length values.");
    // After the input-mode notice of the first Kelo.
    QCOMPARE(notices.size(), converted ? 2 : 1);
    if (converted)
        QCOMPARE(notices.last(), unitNotice);
}
