// A batch of entry rows: versions and statements kept only while the scope lives, the batch's
// writes committed at its end, a nested settings write that fails taking none of the batch's
// rows with it, pictures stored again as the bytes they were read from, and a table read row
// by row inside a scope giving what each row's own read gives, and rows written inside a scope
// (some inserted, some written again, one inserted or removed behind the scope's back) landing
// as outside, also after rows written many at a time.
#include "DataModel/deviceChannel.h"
#include "DataModel/device.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/group.h"
#include "DataModel/picture.h"
#include "DataModel/projectSettings.h"
#include "DataModel/snapshot.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include <QBitmap>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "dataTypes/CDevicePropertyKey.h"

#include <functional>
#include <memory>
#include <vector>

using namespace P7742::DataModel;

namespace {
QByteArray blobOf(const QPixmap &pixmap)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream << pixmap;
    return blob;
}

// The rows the select gives, each its two columns' texts; "failed" when it fails.
QStringList rowsOf(const ProjectDbFixture &db, const char *select)
{
    QStringList rows;
    QSqlQuery query(QSqlDatabase::database(db.connection(), false));
    if (!query.exec(QString::fromLatin1(select)))
        return QStringList{QStringLiteral("failed")};
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    return rows;
}

// What writeAll answers on a fresh database inside a batch scope, and the messages logged.
QStringList writtenInBatch(const std::function<QStringList(ProjectDbFixture &)> &writeAll, QStringList *messages)
{
    ProjectDbFixture batched;
    MessageCapture capture;
    QStringList inside;
    {
        const CEntryQueryScope batch(QString(), batched.connection());
        inside = writeAll(batched);
    }
    *messages = capture.texts();
    return inside;
}

QPixmap filled(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// Every form added after all the reads, then decoded together.
void decodeTogether(const std::vector<CPicture *> &entries)
{
    CPicture::KeptFormDecoder decoder;
    for (CPicture *entry : entries)
        decoder.add(entry);
    decoder.finish();
}

} // namespace

class TestEntryQueryScope : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void versionsKeptOnlyInsideTheScope()
    {
        ProjectDbFixture db;
        QVERIFY(db.setDbVersion(QStringLiteral("1.26")));
        CGroupNode node;
        {
            const CEntryQueryScope scope(db.connection());
            QCOMPARE(node.readDbVersion(db.connection()), VersionPair(1, 26));
            QCOMPARE(node.readTableVersions(db.connection()), VersionPair(1, 1));
            QVERIFY(db.setDbVersion(QStringLiteral("1.27")));
            QVERIFY(db.setTableVersion(QStringLiteral("Groups"), 2, 0));
            QCOMPARE(node.readDbVersion(db.connection()), VersionPair(1, 26));
            QCOMPARE(node.readTableVersions(db.connection()), VersionPair(1, 1));
        }
        QCOMPARE(node.readDbVersion(db.connection()), VersionPair(1, 27));
        QCOMPARE(node.readTableVersions(db.connection()), VersionPair(2, 0));
    }

    void statementsSurviveAConnectionOpenedAgain()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) VALUES (1, 'Root', 0, 0, 0, 0, 1)")));
        const CEntryQueryScope scope;
        CGroupNode first;
        first.setUniqueId(1);
        QVERIFY(first.serialize(false, VM_Name, db.connection()));
        QSqlDatabase connection = QSqlDatabase::database(db.connection(), false);
        connection.close();
        QVERIFY(connection.open());
        CGroupNode again;
        again.setUniqueId(1);
        QVERIFY(again.serialize(false, VM_Name, db.connection()));
        QCOMPARE(again.displayName(), QStringLiteral("Root"));
    }

    void batchCommittedAtItsEnd()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ProjectSettings WHEN "
                                       "NEW.Name='Extra' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        {
            const CEntryQueryScope batch(QString(), db.connection());
            CGroupNode node;
            node.setUniqueId(7);
            node.setGroupType(GT_Group);
            node.setDisplayName(QStringLiteral("Seven"));
            QVERIFY(node.serialize(true, VM_Name, db.connection()));
            // A nested settings write that fails rolls back its own rows only.
            CProjectSettings settings;
            settings.setAdditionalData(QStringLiteral("Extra"), 5);
            MessageCapture capture;
            QVERIFY(!settings.serialize(true, CProjectSettingsRecord::StoredMembers, db.connection()));
        }
        QCOMPARE(db.value(QStringLiteral("SELECT Name FROM Groups WHERE Id = 7")).toString(), QStringLiteral("Seven"));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM ProjectSettings")).toInt(), 0);
    }

    void pictureStoredAsItsBytesUnlessChanged()
    {
        ProjectDbFixture db;
        // Stored bytes that encoding the same pixmap again would not give: an uncompressed PNG.
        QByteArray stored;
        {
            QDataStream stream(&stored, QIODevice::WriteOnly);
            stream << qint32(1);
            QImageWriter writer(stream.device(), "png");
            writer.setQuality(100);
            QVERIFY(writer.write(filled(Qt::red).toImage()));
        }
        QVERIFY(stored != blobOf(filled(Qt::red)));
        QSqlQuery insert(db.checkDb());
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Pictures (Id, Name, PictureData) VALUES (3, 'Red', ?)")));
        insert.addBindValue(stored);
        QVERIFY(insert.exec());

        CPicture read;
        read.setUniqueId(3);
        QVERIFY(read.serialize(false, 0x1023, db.connection()));
        CPicture copy;
        copy.setUniqueId(4);
        copy.setName(QStringLiteral("Copy"));
        copy.setPicture(read.picture());
        QVERIFY(copy.serialize(true, 0x1023, db.connection()));
        QCOMPARE(db.value(QStringLiteral("SELECT PictureData FROM Pictures WHERE Id = 4")).toByteArray(), stored);

        QPixmap changed = read.picture();
        changed.fill(Qt::blue);
        CPicture blue;
        blue.setUniqueId(5);
        blue.setName(QStringLiteral("Blue"));
        blue.setPicture(changed);
        QVERIFY(blue.serialize(true, 0x1023, db.connection()));
        CPicture back;
        back.setUniqueId(5);
        QVERIFY(back.serialize(false, 0x1023, db.connection()));
        QCOMPARE(back.picture().toImage().pixelColor(0, 0), QColor(Qt::blue));
    }


    // Forms kept at the read and decoded together give each entry what streaming the form into
    // a pixmap gives (the read's own decoding), and each is stored again as its bytes: colour
    // with alpha, opaque, one bit, a null pixmap's form, empty and broken bytes. The same when
    // each form starts decoding right after its read, while the next rows are read.
    void keptFormsDecodedAsEachReadDecodes_data()
    {
        QTest::addColumn<bool>("asRead");
        QTest::newRow("together") << false;
        QTest::newRow("as read") << true;
    }

    void keptFormsDecodedAsEachReadDecodes()
    {
        QFETCH(bool, asRead);
        QImage opaque(5, 3, QImage::Format_RGB32);
        opaque.fill(QColor(10, 200, 30));
        QImage mono(9, 4, QImage::Format_MonoLSB);
        mono.fill(0);
        mono.setPixel(2, 1, 1);
        QPixmap translucent = filled(QColor(255, 0, 0, 128));
        const QList<QByteArray> forms = { blobOf(translucent), blobOf(QPixmap::fromImage(opaque)),
                                          blobOf(QBitmap::fromImage(mono)), blobOf(QPixmap()), QByteArray(),
                                          QByteArray("\x00\x00\x00\x01garbage", 11) };
        ProjectDbFixture db;
        for (int i = 0; i < forms.size(); ++i) {
            QSqlQuery insert(db.checkDb());
            QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Pictures (Id, Name, PictureData) VALUES (?, 'p', ?)")));
            insert.addBindValue(i + 1);
            insert.addBindValue(forms.at(i));
            QVERIFY(insert.exec());
        }
        std::vector<std::unique_ptr<CPicture>> kept;
        std::vector<CPicture *> entries;
        CPicture::KeptFormDecoder decoder;
        for (int i = 0; i < forms.size(); ++i) {
            kept.push_back(std::make_unique<CPicture>());
            kept.back()->setKeepStoredForm(true);
            kept.back()->setUniqueId(quint64(i + 1));
            QVERIFY(kept.back()->serialize(false, 0x1023, db.connection()));
            QVERIFY(kept.back()->picture().isNull()); // not decoded yet
            entries.push_back(kept.back().get());
            if (asRead)
                decoder.add(entries.back());
        }
        entries.push_back(nullptr); // skipped
        if (asRead) {
            decoder.add(nullptr);
            QVERIFY(kept.front()->picture().isNull()); // given only by the finish
            decoder.finish();
        } else {
            decodeTogether(entries);
        }
        for (int i = 0; i < forms.size(); ++i) {
            QDataStream stream(forms.at(i));
            QPixmap streamed;
            stream >> streamed;
            if (stream.status() != QDataStream::Ok)
                streamed = QPixmap();
            CPicture direct;
            direct.setUniqueId(quint64(i + 1));
            QVERIFY(direct.serialize(false, 0x1023, db.connection()));
            const QPixmap decoded = kept.at(size_t(i))->picture();
            QCOMPARE(decoded.isNull(), streamed.isNull());
            QCOMPARE(direct.picture().isNull(), streamed.isNull());
            if (streamed.isNull())
                continue;
            QCOMPARE(decoded.depth(), streamed.depth());
            QCOMPARE(decoded.hasAlphaChannel(), streamed.hasAlphaChannel());
            QCOMPARE(decoded.toImage(), streamed.toImage());
            QCOMPARE(pixmapToBlob(decoded), forms.at(i));
        }
        QVERIFY(!kept.at(2)->picture().isNull() && kept.at(2)->picture().depth() == 1);
        // A second decode finds nothing kept and leaves the pictures; a finished decoder
        // takes entries again.
        const qint64 key = kept.at(0)->picture().cacheKey();
        decodeTogether(entries);
        QCOMPARE(kept.at(0)->picture().cacheKey(), key);
        if (asRead) {
            CPicture again;
            again.setKeepStoredForm(true);
            again.setUniqueId(2);
            QVERIFY(again.serialize(false, 0x1023, db.connection()));
            decoder.add(&again);
            decoder.finish();
            QCOMPARE(again.picture().toImage(), kept.at(1)->picture().toImage());
        }
    }


    // Rows read one by one inside a scope are those the reads outside it give: absent and
    // doubled keys, a key stored as text, a key of two columns.
    void rowsReadInsideAScopeAsOutside()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) VALUES "
            "(1, 'Root', 0, 0, 0, 0, 1), (2, 'Two', 1, 0, 0, 0, 0), (3, 'Three', 1, 0, 0, 0, 0);"
            "INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES "
            "(1, 4, 7, 'First'), (2, 4, 8, 'Second'), (2, 4, 9, 'Doubled'), ('3', 4, 5, 'Text'), (1, 5, 6, 'Other')")));
        auto group = [&](quint64 id) {
            CGroupNode node;
            node.setUniqueId(id);
            const bool read = node.serialize(false, VM_Name, db.connection());
            return QStringLiteral("%1 %2").arg(read).arg(node.displayName());
        };
        auto channel = [&](quint16 device, int number) {
            CDeviceChannel entry;
            entry.setDeviceChannelId(CDeviceChannel::DeviceChannelKey(device, number));
            const bool read = entry.serialize(false, 0x2001000, db.connection());
            return QStringLiteral("%1 %2 %3").arg(read).arg(entry.name()).arg(entry.speakerSetup().speakerId());
        };
        auto readAll = [&] {
            QStringList rows;
            for (quint64 id : {1, 2, 9, 3, 2})
                rows << group(id);
            for (const auto &key : {qMakePair(4, 1), qMakePair(4, 2), qMakePair(4, 3), qMakePair(5, 1), qMakePair(6, 1)})
                rows << channel(quint16(key.first), key.second);
            return rows;
        };
        const QStringList outside = readAll();
        QCOMPARE(outside.at(1), QStringLiteral("1 Two"));
        QCOMPARE(outside.at(6), QStringLiteral("1 Second 8"));
        QStringList inside;
        {
            const CEntryQueryScope scope(db.connection());
            inside = readAll();
        }
        QCOMPARE(inside, outside);
    }

    // A table's rows read inside a scope take the way the scope's versions decide, as outside:
    // a database version that could not be read is read again at the next row (the row after
    // it is written reads), and a table of a newer major version is refused at every row.
    void readPathsInsideAScopeAsOutside()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) VALUES "
            "(1, 'Root', 0, 0, 0, 0, 1), (2, 'Two', 1, 0, 0, 0, 0), (3, 'Three', 1, 0, 0, 0, 0)")));
        auto group = [&](quint64 id) {
            CGroupNode node;
            node.setUniqueId(id);
            const bool read = node.serialize(false, VM_Name, db.connection());
            return QStringLiteral("%1 %2").arg(read).arg(node.displayName());
        };
        // Each step sets the database version (none: as it is), then reads one row.
        const QList<QPair<QString, quint64>> steps {
            { QStringLiteral("none"), 1 },
            { QStringLiteral("1.26"), 2 },
            { QString(), 3 },
        };
        auto readAll = [&](bool inScope) {
            std::unique_ptr<CEntryQueryScope> scope;
            if (inScope)
                scope = std::make_unique<CEntryQueryScope>(db.connection());
            QStringList rows;
            for (const auto &step : steps) {
                if (!step.first.isEmpty() && !db.setDbVersion(step.first))
                    return QStringList { QStringLiteral("step failed") };
                rows << group(step.second);
            }
            return rows;
        };
        const QStringList outside = readAll(false);
        QCOMPARE(outside.mid(1), QStringList({ QStringLiteral("1 Two"), QStringLiteral("1 Three") }));
        QCOMPARE(readAll(true), outside);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES "
                                       "(1, 4, 7, 'First'), (2, 4, 8, 'Second')")));
        QVERIFY(db.setTableVersion(QStringLiteral("DeviceChannels"), 9, 0));
        auto channels = [&] {
            QStringList rows;
            for (const int number : { 1, 2, 1 }) {
                CDeviceChannel entry;
                entry.setDeviceChannelId(CDeviceChannel::DeviceChannelKey(4, number));
                rows << QStringLiteral("%1 %2").arg(entry.serialize(false, 0x2001000, db.connection())).arg(entry.name());
            }
            return rows;
        };
        const QStringList refused { QStringLiteral("0 "), QStringLiteral("0 "), QStringLiteral("0 ") };
        QCOMPARE(channels(), refused);
        const CEntryQueryScope scope(db.connection());
        QCOMPARE(channels(), refused);
    }

    // Rows written one by one: new ones, one written again, one that arrived by other SQL
    // meanwhile (updated, not doubled, no error), inside a batch scope as outside.
    void rowsWrittenInsideAScopeAsOutside()
    {
        auto writeAll = [](ProjectDbFixture &db) {
            auto write = [&](quint64 id, const QString &name) {
                CGroupNode node;
                node.setUniqueId(id);
                node.setGroupType(GT_Group);
                node.setDisplayName(name);
                return node.serialize(true, VM_Name | VM_Type, db.connection());
            };
            bool ok = true;
            for (quint64 id : {1, 2, 3, 4})
                ok = write(id, QStringLiteral("G%1").arg(id)) && ok;
            // On the entries' own connection: the batch's transaction holds the database.
            QSqlQuery behind(QSqlDatabase::database(db.connection(), false));
            ok = behind.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, "
                                            "Flags) VALUES (6, 'Behind', 0, 0, 0, 0, 0)"))
                 && ok;
            ok = write(6, QStringLiteral("Six")) && ok;
            ok = write(2, QStringLiteral("Two again")) && ok;
            ok = write(5, QStringLiteral("G5")) && ok;
            return ok ? rowsOf(db, "SELECT Id, Name FROM Groups ORDER BY Id") : QStringList{QStringLiteral("refused")};
        };
        ProjectDbFixture plain;
        const QStringList outside = writeAll(plain);
        QCOMPARE(outside.size(), 6);
        QCOMPARE(outside.at(5), QStringLiteral("6 Six"));
        QStringList messages;
        QCOMPARE(writtenInBatch(writeAll, &messages), outside);
        QCOMPARE(messages, QStringList());
    }

    // Rows the scope knows present are written again without a count: one removed behind the
    // scope's back in between is inserted again, as outside; the others are updated in place.
    void rowRemovedBehindTheScopeWrittenAgainAsOutside()
    {
        auto writeAll = [](ProjectDbFixture &db) {
            auto write = [&](quint64 id, const QString &name) {
                CGroupNode node;
                node.setUniqueId(id);
                node.setGroupType(GT_Group);
                node.setDisplayName(name);
                return node.serialize(true, VM_Name | VM_Type, db.connection());
            };
            bool ok = true;
            for (quint64 id : {1, 2, 3})
                ok = write(id, QStringLiteral("G%1").arg(id)) && ok;
            QSqlQuery behind(QSqlDatabase::database(db.connection(), false));
            ok = behind.exec(QStringLiteral("DELETE FROM Groups WHERE Id = 2")) && ok;
            for (quint64 id : {1, 2, 3})
                ok = write(id, QStringLiteral("again %1").arg(id)) && ok;
            return ok ? rowsOf(db, "SELECT Id, Name FROM Groups ORDER BY Id") : QStringList{QStringLiteral("refused")};
        };
        ProjectDbFixture plain;
        const QStringList outside = writeAll(plain);
        QCOMPARE(outside, (QStringList{"1 again 1", "2 again 2", "3 again 3"}));
        QStringList messages;
        QCOMPARE(writtenInBatch(writeAll, &messages), outside);
        QCOMPARE(messages, QStringList());
    }

    // Snapshot values written one by one and many at a time, then some of the batch's written
    // again one by one: inside a scope, which knows the rows it wrote, as outside.
    void rowsWrittenAgainAfterABatchAsOutside()
    {
        // The members the project stores of a snapshot value.
        constexpr unsigned long long kStored = 0x1C8000 | VM_UniqueId;
        auto entry = [](quint64 id, double value) {
            auto made = std::make_unique<CSnapshotEntry>();
            made->setUniqueId(id);
            made->setSnapshotUniqueId(1);
            made->setSnapshotTargetType(CSnapshotEntryRecord::STT_DeviceProperty);
            made->setTargetKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(1, 1, QStringLiteral("Level")));
            made->setValue(value);
            return made;
        };
        auto writeAll = [&](ProjectDbFixture &db) {
            bool ok = entry(1, 1.0)->serialize(true, kStored, db.connection());
            ok = entry(2, 2.0)->serialize(true, kStored, db.connection()) && ok;
            std::vector<std::unique_ptr<CSnapshotEntry>> batch;
            for (quint64 id : {10, 11, 12})
                batch.push_back(entry(id, double(id)));
            ok = CSnapshotEntry::serializeNewEntries(batch, kStored, db.connection()) && ok;
            ok = entry(11, -11.0)->serialize(true, kStored, db.connection()) && ok;
            ok = entry(2, -2.0)->serialize(true, kStored, db.connection()) && ok;
            ok = entry(13, 13.0)->serialize(true, kStored, db.connection()) && ok;
            return ok ? rowsOf(db, "SELECT Id, Value FROM SnapshotValues ORDER BY Id")
                      : QStringList{QStringLiteral("refused")};
        };
        ProjectDbFixture plain;
        const QStringList outside = writeAll(plain);
        QCOMPARE(outside, (QStringList{"1 1", "2 -2", "10 10", "11 -11", "12 12", "13 13"}));
        QStringList messages;
        QCOMPARE(writtenInBatch(writeAll, &messages), outside);
        QCOMPARE(messages, QStringList());
    }

    // The three kinds of removal a project's close makes (an entry's row, a device's row,
    // snapshot values by id ranges and lists): kept while a deferral of their connection
    // lives, then run in order, at the deferral's end too, or forgotten; another connection's
    // removals run at once.
    void removalsKeptWhileDeferred_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("run") << QStringLiteral("run");
        QTest::newRow("deferral ends") << QStringLiteral("end");
        QTest::newRow("discarded") << QStringLiteral("discard");
        QTest::newRow("other connection") << QStringLiteral("other");
    }
    void removalsKeptWhileDeferred()
    {
        QFETCH(QString, end);
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) VALUES (1, 'One', 0, 0, 0, 0, 0);"
            "INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) VALUES (2, 'Two', 0, 0, 0, 0, 0);"
            "INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) "
            "VALUES (4, 'Four', 'Kelo', 1, 2, 1, 2)")));
        for (int id : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30})
            QVERIFY(db.exec(QStringLiteral("INSERT INTO SnapshotValues (Id, Snapshot, SnapshotTargetType, TargetId) "
                                           "VALUES (%1, 1, 1, 4)")
                                .arg(id)));
        auto rows = [&db] {
            return QStringList{db.value(QStringLiteral("SELECT group_concat(Id) FROM Groups")).toString(),
                               db.value(QStringLiteral("SELECT count(*) FROM Devices")).toString(),
                               db.value(QStringLiteral("SELECT group_concat(Id) FROM SnapshotValues")).toString()};
        };
        const QStringList before = rows();
        const QStringList after{QStringLiteral("1"), QStringLiteral("0"), QString()};
        auto removeAll = [&db] {
            CGroupNode group;
            group.setUniqueId(2);
            bool removed = group.removeDatabaseEntry(db.connection());
            std::unique_ptr<ADeviceData> device(ADeviceData::createDevice(DeviceType(0xA7000005)));
            device->setDeviceId(ADeviceData::DeviceKey(4));
            device->removeFromDatabase(db.connection());
            std::vector<std::unique_ptr<CSnapshotEntry>> entries;
            for (quint64 id : {30, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
                entries.push_back(std::make_unique<CSnapshotEntry>());
                entries.back()->setUniqueId(id);
            }
            return CSnapshotEntry::removeDatabaseEntries(entries, db.connection()) && removed;
        };
        MessageCapture capture;
        {
            CRowRemovalDeferral deferral(end == QLatin1String("other") ? QStringLiteral("elsewhere") : db.connection());
            QVERIFY(removeAll());
            if (end == QLatin1String("other")) {
                QCOMPARE(deferral.keptCount(), 0);
                QCOMPARE(rows(), after);
                return;
            }
            QCOMPARE(deferral.keptCount(), 3);
            QCOMPARE(rows(), before);
            // An inner deferral defers nothing more.
            CRowRemovalDeferral inner(db.connection());
            CGroupNode one;
            one.setUniqueId(1);
            QVERIFY(one.removeDatabaseEntry(db.connection()));
            QCOMPARE(inner.keptCount(), 0);
            QCOMPARE(deferral.keptCount(), 4);
            if (end == QLatin1String("run")) {
                QVERIFY(deferral.run());
                QCOMPARE(deferral.keptCount(), 0);
                QCOMPARE(rows(), (QStringList{QString(), after.at(1), after.at(2)}));
            } else if (end == QLatin1String("discard")) {
                deferral.discard();
                QCOMPARE(rows(), before);
                // Removals after the discard run at once.
                QVERIFY(one.removeDatabaseEntry(db.connection()));
                QCOMPARE(rows().at(0), QStringLiteral("2"));
                return;
            }
        }
        QCOMPARE(rows(), (QStringList{QString(), after.at(1), after.at(2)}));
        QCOMPARE(capture.texts(), QStringList());
    }
};

QTEST_MAIN(TestEntryQueryScope)
#include "tst_entryqueryscope.moc"
