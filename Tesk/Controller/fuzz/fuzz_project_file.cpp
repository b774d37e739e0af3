// Feeds arbitrary bytes to the project-file reader as a file a user was sent, through its
// version checks, repairs and table loads into the working project. The file is made from the
// input in one of two ways: an input that begins as an SQLite database does is the file
// itself; any other input is SQL run on a copy of a complete project file of the landed
// schema (changing versions, rows, tables or their stored CREATE text). That SQL may touch
// only the copy: attaching other files, VACUUM INTO and extensions are refused. The project
// is reset before each open, as the project manager does.
#include "ControllerFixture.h"
#include "ProjectFileBuilder.h"

#include "Controller/FileManager/CFileManagerTeskP.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

using P7742::Controller::FileManager::CFileManagerTeskP;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

int onlyThisFile(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

struct Rig
{
    Rig()
    {
        ProjectFileBuilder::Versions versions;
        if (!base.create(versions))
            std::abort();
        base.close();
        fixture = std::make_unique<ControllerFixture>();
    }
    ProjectFileBuilder base;
    QTemporaryDir scratch;
    std::unique_ptr<ControllerFixture> fixture;
};

Rig &rig()
{
    static Rig r;
    return r;
}

// The copy of the base file with the statements run on it; false when it cannot be made.
bool applyStatements(const QString &path, const QByteArray &sql)
{
    if (sql.toUpper().contains("VACUUM") || !QFile::copy(rig().base.path(), path))
        return false;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_set_authorizer(db, onlyThisFile, nullptr);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// The project reset, then the whole open of the file, as the project manager runs them.
void openAsSent(const QString &path)
{
    rig().fixture->controller->reset(0, 100);
    {
        CFileManagerTeskP reader(rig().fixture->controller.get());
        reader.openTeskPFile(path);
        reader.closeDatabaseAndFile(QString::fromLatin1(CFileManagerTeskP::kProjectConnection));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The private home, the working project and the files made from the inputs in memory:
    // every input writes several SQLite files.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    ControllerFixture::usePrivateHome();
    // Never destroyed: at exit the SQL driver's registry is gone before the application's
    // clean-up would reach it.
    new QApplication(*argc, *argv);
    qInstallMessageHandler(quiet);
    rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char kHeader[] = "SQLite format 3";
    const QString path = rig().scratch.filePath(QStringLiteral("sent.teskp"));
    QFile::remove(path);
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    if (size >= sizeof(kHeader) && std::memcmp(data, kHeader, sizeof(kHeader)) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            std::abort();
    } else if (!applyStatements(path, input)) {
        return 0;
    }
    openAsSent(path);
    return 0;
}
