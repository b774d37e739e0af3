// Opening and saving a large project file through the project manager, against raw SQLite on
// the same file in the same run. The generated project: 100 amplifiers of four channels, 10
// user views with 2,000 items, a group tree of 200 nodes, 20 snapshots of 1,000 values (20,000
// entries), 50 pictures of about 200 KB, 10 source groups with 3 slots each and their data.
// Measured:
// - openProject in total and per load step (the time between the reader's status texts),
//   without and with a progress redraw (events processed at each update, as the dialog does);
// - saveProject in total and per phase (copy, fsync, rename, folder fsync) through a timing
//   file-system seam;
// - raw: every table's rows read through the C API with prepared statements, sqlite3_backup of
//   the working database into a new file plus fsync, a plain file copy plus fsync, and every
//   row written into an empty database (a file and one in memory; the schema from the file,
//   prepared inserts, one transaction).
// Printed: times, MB/s and ratios (references: the save within 2x the raw copy, the open
// against the rows written into an empty database file). Not pass/fail.
// --without-sources leaves the source groups, slots and their data out.
// --keep <path> keeps a copy of the last saved project there (to compare two builds' rows).
// Usage: tesk-project-file-bench [--runs N] [--without-sources]   (default 3 runs)
// Run it inside a private network namespace (its remote library scans).
#include "BenchTiming.h"
#include "BenchDriver.h"
#include "ProjectFileBuilder.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProgressInformation.h"
#include "Controller/CProjectFileSystem.h"
#include "Controller/CProjectManager.h"
#include "DataModel/project.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace P7742;
using namespace P7742::Controller;

namespace {

constexpr int kAmplifiers = 100;
constexpr int kChannels = 4;
constexpr int kViews = 10;
constexpr int kItems = 2000;
constexpr int kGroups = 200;
constexpr int kSnapshots = 20;
constexpr int kValuesPerSnapshot = 1000;
constexpr int kPictures = 50;
constexpr int kSourceGroups = 10;
constexpr int kSlotsPerGroup = 3;

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// About 200 KB of picture that does not compress (noise), in the stored form: a streamed
// pixmap.
QByteArray noisePicture(quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(230, 230, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate();
    }
    QByteArray stored;
    QDataStream stream(&stored, QIODevice::WriteOnly);
    stream << QPixmap::fromImage(image);
    return stored;
}

bool generateProject(ProjectFileBuilder &file, bool withSources)
{
    if (!file.create(ProjectFileBuilder::Versions()) || !file.exec(QStringLiteral("BEGIN")))
        return false;
    bool ok = true;
    for (int a = 1; a <= kAmplifiers && ok; ++a) {
        ok = file.exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) "
                                      "VALUES (?, ?, 'Tovan', ?, ?, 1, 0)"),
                       { a, QStringLiteral("Amp %1").arg(a), 1 + (a - 1) / 60, 1 + (a - 1) % 60 });
        for (int c = 1; c <= kChannels && ok; ++c)
            ok = file.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) "
                                          "VALUES (?, ?, 11, ?)"),
                           { c, a, QStringLiteral("Ch %1.%2").arg(a).arg(c) });
    }
    for (int v = 0; v < kViews && ok; ++v)
        ok = file.exec(QStringLiteral("INSERT INTO Views (Id, Type, Name, Flags, HomeViewIndex, NaviBarIndex, HRes, VRes, "
                                      "ZoomLevel) VALUES (?, 1000, ?, 2, ?, 3, 1920, 1080, 100)"),
                       { 1000 + v, QStringLiteral("View %1").arg(v + 1), v });
    for (int i = 1; i <= kItems && ok; ++i) {
        const int amplifier = 1 + (i - 1) % kAmplifiers;
        const int channel = 1 + ((i - 1) / kAmplifiers) % kChannels;
        const bool meter = i % 2 == 0;
        ok = file.exec(QStringLiteral("INSERT INTO Controls (Id, Type, PosX, PosY, Width, Height, ViewId, DisplayName, "
                                      "ThresholdValue, Flags, ActionType, TargetType, TargetId, TargetChannel, "
                                      "TargetProperty, JoinedId) VALUES (?, ?, ?, ?, 40, 120, ?, ?, 0.5, 4, 1, 0, ?, ?, ?, 0)"),
                       { i, meter ? 7 : 2, (i % 40) * 45, ((i / 40) % 8) * 125, 1000 + (i - 1) % kViews,
                         QStringLiteral("Item %1").arg(i), amplifier, channel,
                         meter ? QStringLiteral("Level") : QStringLiteral("Config_PotiLevel") });
    }
    ok = ok && file.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, Type, Flags) VALUES (1, 'Root', 0, 0, 0)"));
    for (int g = 2; g <= kGroups && ok; ++g)
        ok = file.exec(QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) "
                                      "VALUES (?, ?, ?, 0, 0, 0, 0)"),
                       { g, QStringLiteral("Group %1").arg(g), g / 2 });
    for (int s = 1; s <= kSnapshots && ok; ++s) {
        ok = file.exec(QStringLiteral("INSERT INTO Snapshots (Id, Name, Comment, Type, CreatedOn) VALUES (?, ?, '', 0, "
                                      "'2024-01-01T00:00:00')"),
                       { s, QStringLiteral("Snapshot %1").arg(s) });
        ok = ok && file.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                            "INSERT INTO SnapshotValues (Snapshot, SnapshotTargetType, Value, TargetId) "
                                            "SELECT ?, 1, (i % 100) / 100.0, 1 + (i * 2 - 2) % ? FROM n"),
                             { kValuesPerSnapshot, s, kItems });
    }
    for (int p = 1; p <= kPictures && ok; ++p)
        ok = file.exec(QStringLiteral("INSERT INTO Pictures (Id, Name, Comment, PictureData) VALUES (?, ?, '', ?)"),
                       { p, QStringLiteral("Picture %1").arg(p), noisePicture(quint32(p)) });
    for (int g = 1; g <= (withSources ? kSourceGroups : 0) && ok; ++g) {
        ok = file.exec(QStringLiteral("INSERT INTO SourceGroups (Id, Type, Name, RemarkableChangeDate) VALUES (?, 0, ?, 0)"),
                       { 5000 + g, QStringLiteral("Source %1").arg(g) });
        for (int s = 1; s <= kSlotsPerGroup && ok; ++s) {
            const int slot = (g - 1) * kSlotsPerGroup + s;
            ok = file.exec(QStringLiteral("INSERT INTO TarvexSlots (Id, SourceGroupId, Slot, Name) VALUES (?, ?, ?, ?)"),
                           { 5000 + slot, 5000 + g, s, QStringLiteral("Slot %1").arg(slot) })
                && file.exec(QStringLiteral("INSERT INTO TarvexData (TarvexSlotId, Data, CabinetId) VALUES (?, ?, 0)"),
                             { 5000 + slot, QByteArray(8192, char(slot)) });
        }
    }
    ok = ok && file.exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('UnitDelay', 1), ('UnitLength', 1)"));
    ok = ok && file.exec(QStringLiteral("COMMIT"));
    file.close();
    return ok;
}

// The save's file-system steps, timed.
class TimingFileSystem : public CProjectFileSystem
{
public:
    std::map<std::string, double> ms;

    bool write(int fd, const char *data, qint64 size) override
    {
        return timed("copy", [&] { return CProjectFileSystem::write(fd, data, size); });
    }
    bool sync(int fd) override
    {
        return timed("fsync", [&] { return CProjectFileSystem::sync(fd); });
    }
    int rename(const QString &from, const QString &to) override
    {
        int result = 0;
        timed("rename", [&] {
            result = CProjectFileSystem::rename(from, to);
            return true;
        });
        return result;
    }
    bool syncFolder(const QString &folder) override
    {
        return timed("folder fsync", [&] { return CProjectFileSystem::syncFolder(folder); });
    }

private:
    template<typename F>
    bool timed(const char *phase, F step)
    {
        QElapsedTimer timer;
        timer.start();
        const bool ok = step();
        ms[phase] += msSince(timer);
        return ok;
    }
};

// The reader's status texts with the time each was first shown.
struct StepLog
{
    QElapsedTimer clock;
    QList<QPair<QString, double>> steps;

    void note(const CProgressHandler *progress)
    {
        CProgressInformation info;
        progress->progressInformation(info);
        if (steps.isEmpty() || steps.last().first != info.statusText())
            steps.append({ info.statusText(), msSince(clock) });
    }
};

void printSteps(const StepLog &log, double total)
{
    for (int i = 0; i < log.steps.size(); ++i) {
        const double end = i + 1 < log.steps.size() ? log.steps.at(i + 1).second : total;
        QString step = log.steps.at(i).first;
        step.replace(QLatin1Char('\n'), QLatin1Char(' '));
        std::printf("    %-50s %9.1f ms\n", qPrintable(step), end - log.steps.at(i).second);
    }
}

// Every row of every table read through prepared statements, each column touched.
double rawRead(const QString &path, qint64 &rows)
{
    sqlite3 *db = nullptr;
    QElapsedTimer timer;
    timer.start();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    QStringList tables;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    rows = 0;
    qint64 bytes = 0;
    for (const QString &table : qAsConst(tables)) {
        sqlite3_stmt *select = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\"";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr) != SQLITE_OK)
            continue;
        const int columns = sqlite3_column_count(select);
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                sqlite3_column_blob(select, c);
                bytes += sqlite3_column_bytes(select, c);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return bytes >= 0 ? msSince(timer) : -1;
}

// The reference for the open: every row of the file written into an empty database (a file,
// or ":memory:", with the working database's pragmas), the schema taken from the file, one
// prepared insert per table, one transaction. What an open cannot do with less: read each row once and write it once.
double rawWrite(const QString &from, const QString &to, qint64 &rows)
{
    if (to != QLatin1String(":memory:"))
        QFile::remove(to);
    QElapsedTimer timer;
    timer.start();
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    const auto done = [&](bool ok) {
        sqlite3_close(target);
        sqlite3_close(source);
        return ok ? msSince(timer) : -1;
    };
    if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_open(to.toUtf8().constData(), &target) != SQLITE_OK)
        return done(false);
    // As the working database is kept: its own connection's alone, no syncs.
    for (const char *pragma : { "PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY",
                                "PRAGMA temp_store = MEMORY", "PRAGMA main.locking_mode = EXCLUSIVE" })
        sqlite3_exec(target, pragma, nullptr, nullptr, nullptr);
    QList<QByteArray> schema;
    QStringList tables;
    sqlite3_stmt *list = nullptr;
    // Tables before indexes, so that each index is built as the rows come, as in a working
    // database made from the schema.
    sqlite3_prepare_v2(source,
                       "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL "
                       "AND name NOT LIKE 'sqlite_%' ORDER BY type = 'table' DESC, rowid",
                       -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
        schema << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(list, 2)));
        if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)), "table") == 0)
            tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 1)));
    }
    sqlite3_finalize(list);
    bool ok = sqlite3_exec(target, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QByteArray &sql : qAsConst(schema))
        ok = ok && sqlite3_exec(target, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    rows = 0;
    for (const QString &table : qAsConst(tables)) {
        if (!ok)
            break;
        sqlite3_stmt *select = nullptr;
        const QByteArray quoted = "\"" + table.toUtf8().replace("\"", "\"\"") + "\"";
        if (sqlite3_prepare_v2(source, "SELECT * FROM " + quoted, -1, &select, nullptr) != SQLITE_OK) {
            ok = false;
            break;
        }
        const int columns = sqlite3_column_count(select);
        QByteArray insert = "INSERT INTO " + quoted + " VALUES (";
        for (int c = 0; c < columns; ++c)
            insert += c == 0 ? "?" : ", ?";
        insert += ")";
        sqlite3_stmt *write = nullptr;
        ok = sqlite3_prepare_v2(target, insert.constData(), -1, &write, nullptr) == SQLITE_OK;
        while (ok && sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(write, c + 1, sqlite3_column_value(select, c));
            ok = sqlite3_step(write) == SQLITE_DONE && sqlite3_reset(write) == SQLITE_OK;
            ++rows;
        }
        sqlite3_finalize(write);
        sqlite3_finalize(select);
    }
    ok = ok && sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return done(ok);
}

bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

double rawBackup(const QString &from, const QString &to)
{
    QFile::remove(to);
    QElapsedTimer timer;
    timer.start();
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    bool ok = sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_open(to.toUtf8().constData(), &target) == SQLITE_OK;
    if (ok) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    sqlite3_close(target);
    sqlite3_close(source);
    ok = ok && syncPath(to);
    return ok ? msSince(timer) : -1;
}

double rawCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    QElapsedTimer timer;
    timer.start();
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = source.read(buffer.data(), buffer.size())) > 0;) {
        if (target.write(buffer.constData(), n) != n)
            return -1;
    }
    target.flush();
    const bool ok = ::fsync(target.handle()) == 0;
    target.close();
    return ok ? msSince(timer) : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = BenchTiming::countArgument(app.arguments(), QStringLiteral("--runs"), 3);
    const bool withSources = !app.arguments().contains(QStringLiteral("--without-sources"));
    const std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver =
        BenchDriver::shipping(QStringLiteral(SHIPPING_DB));
    if (!driver) {
        std::fprintf(stderr, "no driver database\n");
        return 1;
    }
    // "--file <path>": a project file of the user's instead of the generated one (only read).
    const int fileArgument = app.arguments().indexOf(QStringLiteral("--file"));
    const QString givenFile = fileArgument > 0 ? app.arguments().value(fileArgument + 1) : QString();
    ProjectFileBuilder generated(QStringLiteral("large.teskp"));
    const QString projectPath = givenFile.isEmpty() ? generated.path() : givenFile;
    if (givenFile.isEmpty()) {
        QElapsedTimer generating;
        generating.start();
        if (!generateProject(generated, withSources)) {
            std::fprintf(stderr, "generating the project failed: %s\n", qPrintable(generated.lastError()));
            return 1;
        }
        std::printf("generated in %.0f ms\n", msSince(generating));
    }
    const qint64 fileSize = QFileInfo(projectPath).size();
    std::printf("project file %s: %.1f MB\n", qPrintable(projectPath), megabytes(fileSize));

    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    // The stand-in for the application's windows writes a text line for each data notice only
    // with "--notices <path>", which keeps every notice of the open runs in that file (to
    // compare the notices of two builds): the text lines are the stand-in's cost, not the
    // controller's.
    const int noticesArgument = app.arguments().indexOf(QStringLiteral("--notices"));
    const QString noticesPath = noticesArgument > 0 ? app.arguments().value(noticesArgument + 1) : QString();
    f.gui->recordsData = !noticesPath.isEmpty();
    CProjectManager *projects = f.controller->projectManager();
    CProgressHandler *progress = f.controller->progressHandler();

    // ---- open
    double openP50 = 0;
    double openCpuP50 = 0;
    for (const bool redraw : { false, true }) {
        StepLog log;
        const QMetaObject::Connection watching =
            QObject::connect(f.controller->gui(), &AGuiInterface::progressUpdate, f.controller.get(), [&] {
                log.note(progress);
                if (redraw)
                    QCoreApplication::processEvents();
            });
        double last = 0;
        const BenchTiming::Stats open = BenchTiming::timed(runs, [&] {
            log.steps.clear();
            log.clock.start();
            f.gui->messages.clear();
            if (projects->openProject(projectPath) != 0)
                std::fprintf(stderr, "openProject failed: %s\n",
                             qPrintable(f.gui->messages.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '))));
            last = msSince(log.clock);
        });
        QObject::disconnect(watching);
        if (!redraw) {
            openP50 = open.p50;
            openCpuP50 = open.cpuP50;
        }
        BenchTiming::print(redraw ? "openProject, with redraws" : "openProject", open);
        std::printf("  %.1f MB/s; load steps of the last run:\n", megabytes(fileSize) / (open.p50 / 1000.0));
        printSteps(log, last);
    }
    if (!noticesPath.isEmpty()) {
        QFile notices(noticesPath);
        if (!notices.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || notices.write(f.gui->log.join(QLatin1Char('\n')).toUtf8()) < 0)
            std::fprintf(stderr, "could not write the notices to %s\n", qPrintable(noticesPath));
        f.gui->recordsData = false;
    }
    const QString working = projects->currentProject()->databasePath();
    const qint64 workingSize = QFileInfo(working).size();
    std::printf("working database: %.1f MB\n", megabytes(workingSize));

    // ---- save
    QTemporaryDir out;
    const QString saved = out.filePath(QStringLiteral("saved.teskp"));
    std::map<std::string, double> phases;
    double lastSave = 0;
    const BenchTiming::Stats save = BenchTiming::timed(runs, [&] {
        auto timing = std::make_unique<TimingFileSystem>();
        TimingFileSystem *seen = timing.get();
        projects->setFileSystem(std::move(timing));
        QElapsedTimer timer;
        timer.start();
        if (projects->saveProject(saved) != 0)
            std::fprintf(stderr, "saveProject failed\n");
        lastSave = msSince(timer);
        phases = seen->ms;
    });
    projects->setFileSystem(nullptr);
    const int keepArgument = app.arguments().indexOf(QStringLiteral("--keep"));
    if (keepArgument > 0) {
        const QString kept = app.arguments().value(keepArgument + 1);
        QFile::remove(kept);
        if (kept.isEmpty() || !QFile::copy(saved, kept))
            std::fprintf(stderr, "could not keep the saved project as %s\n", qPrintable(kept));
    }
    BenchTiming::print("saveProject", save);
    std::printf("  %.1f MB/s; phases of the last run:\n", megabytes(workingSize) / (save.p50 / 1000.0));
    double inPhases = 0;
    for (const char *phase : { "copy", "fsync", "rename", "folder fsync" }) {
        std::printf("    %-50s %9.1f ms\n", phase, phases[phase]);
        inPhases += phases[phase];
    }
    // The lock, the author date, the recent list and the modified flag.
    std::printf("    %-50s %9.1f ms\n", "everything else", lastSave - inPhases);

    // ---- raw SQLite on the same files
    qint64 rows = 0;
    const BenchTiming::Stats read = BenchTiming::timed(runs, [&] { rawRead(projectPath, rows); });
    BenchTiming::print("raw: read every row", read);
    std::printf("  %lld rows\n", static_cast<long long>(rows));
    const QString writePath = out.filePath(QStringLiteral("written.db"));
    qint64 writtenRows = 0;
    const BenchTiming::Stats write = BenchTiming::timed(runs, [&] {
        if (rawWrite(projectPath, writePath, writtenRows) < 0)
            std::fprintf(stderr, "writing the rows into an empty database failed\n");
    });
    BenchTiming::print("raw: every row written into an empty database file", write);
    std::printf("  %lld rows\n", static_cast<long long>(writtenRows));
    const BenchTiming::Stats writeMemory = BenchTiming::timed(runs, [&] {
        if (rawWrite(projectPath, QStringLiteral(":memory:"), writtenRows) < 0)
            std::fprintf(stderr, "writing the rows into an empty database in memory failed\n");
    });
    BenchTiming::print("raw: every row written into an empty database in memory", writeMemory);
    const QString backupPath = out.filePath(QStringLiteral("backup.db"));
    // The working database is locked by its own connection for as long as the project is
    // open: the backup reads a plain copy of it.
    const QString backupSource = out.filePath(QStringLiteral("backup-source.db"));
    QFile::remove(backupSource);
    if (!QFile::copy(working, backupSource))
        std::fprintf(stderr, "could not copy the working database for the backup\n");
    const BenchTiming::Stats backup = BenchTiming::timed(runs, [&] {
        if (rawBackup(backupSource, backupPath) < 0)
            std::fprintf(stderr, "sqlite3_backup failed\n");
    });
    BenchTiming::print("raw: sqlite3_backup + fsync", backup);
    const QString copyPath = out.filePath(QStringLiteral("copy.db"));
    const BenchTiming::Stats copy = BenchTiming::timed(runs, [&] { rawCopy(working, copyPath); });
    BenchTiming::print("raw: file copy + fsync", copy);
    std::printf("  %.1f MB/s\n", megabytes(workingSize) / (copy.p50 / 1000.0));

    // The open and the raw read taken in turns, each pair's ratio apart: on a shared or virtual
    // machine the speed of a core drifts between runs, and a ratio of two p50s taken minutes
    // apart carries that drift. The project stays open between the pairs, as between the opens
    // above, so every open closes the same project first.
    const int pairs = BenchTiming::countArgument(app.arguments(), QStringLiteral("--pairs"), 5);
    std::vector<double> pairRatios;
    std::vector<double> pairCpuRatios;
    std::vector<double> pairWriteRatios;
    for (int i = 0; i < pairs; ++i) {
        qint64 pairRows = 0;
        const BenchTiming::Stats pairRead = BenchTiming::timed(1, [&] { rawRead(projectPath, pairRows); });
        const BenchTiming::Stats pairWrite =
            BenchTiming::timed(1, [&] { rawWrite(projectPath, writePath, pairRows); });
        const BenchTiming::Stats pairOpen = BenchTiming::timed(1, [&] {
            if (projects->openProject(projectPath) != 0)
                std::fprintf(stderr, "openProject failed\n");
        });
        pairRatios.push_back(pairOpen.p50 / pairRead.p50);
        pairCpuRatios.push_back(pairOpen.cpuP50 / pairRead.cpuP50);
        pairWriteRatios.push_back(pairOpen.p50 / pairWrite.p50);
    }
    std::sort(pairWriteRatios.begin(), pairWriteRatios.end());
    std::sort(pairRatios.begin(), pairRatios.end());
    std::sort(pairCpuRatios.begin(), pairCpuRatios.end());
    std::printf("open / raw read in %d pairs taken in turns: p50 %.2f (from %.2f to %.2f), "
                "of processor times p50 %.2f\n",
                pairs, pairRatios[pairRatios.size() / 2], pairRatios.front(), pairRatios.back(),
                pairCpuRatios[pairCpuRatios.size() / 2]);
    std::printf("open / rows written into an empty database file in %d pairs: p50 %.2f (from %.2f to %.2f)\n",
                pairs, pairWriteRatios[pairWriteRatios.size() / 2], pairWriteRatios.front(), pairWriteRatios.back());

    std::printf("ratios (p50): open / raw read %.2f, save / raw copy %.2f (reference: within 2), "
                "save / backup %.2f\n",
                openP50 / read.p50, save.p50 / copy.p50, save.p50 / backup.p50);
    std::printf("ratio of processor times (p50): open / raw read %.2f\n", openCpuP50 / read.cpuP50);
    std::printf("ratios (p50): open / rows written into an empty database file %.2f, in memory %.2f\n",
                openP50 / write.p50, openP50 / writeMemory.p50);
    return 0;
}
