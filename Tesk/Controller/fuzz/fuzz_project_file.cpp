// Feeds arbitrary bytes to the project-file reader as a file a user was sent, through its
// version checks, repairs and table loads into the working project. The file is made from the
// input in one of two ways: an input that begins as an SQLite database does is the file
// itself; any other input is SQL run on a copy of a complete project file of the landed
// schema (changing versions, rows, tables or their stored CREATE text). That SQL may touch
// only the copy: attaching other files, VACUUM INTO and extensions are refused; SQL that
// leaves the copy as it was opens nothing (the base file is opened once). Every open finds a
// freshly reset project, as the project manager leaves it: the reset after each open, with
// the work the open queued done first, returns everything the input made, so a run holds no
// more memory after than before and is not checked for a leak again.
#include "ControllerFixture.h"
#include "ProjectFileBuilder.h"

#include "Controller/CRemLib.h"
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

void runPosted();

// A scripted module whose devices come and go as a real module's do: each added device has an
// id of its own, and a removed one is announced gone, so the remote library forgets it.
class ComingAndGoingModule : public AnnouncingModule
{
public:
    using AnnouncingModule::AnnouncingModule;
    int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id) override
    {
        m_lastId = m_lastId == 0xFFFF ? 1 : m_lastId + 1;
        answers.insert(QStringLiteral("addDevice.id"), m_lastId);
        return AnnouncingModule::addDevice(remId, info, id);
    }
    bool removeDevice(DeviceUniqueId device) override
    {
        const bool removed = AnnouncingModule::removeDevice(device);
        emit deviceRemoved(device);
        return removed;
    }

private:
    uint m_lastId = 0;
};

// What every input is opened with, made once: the base file, the controller on its working
// project and the remote library's modules. Each input leaves it as it found it (a freshly reset
// project, the modules' records empty), so that an input's open does not depend on the ones
// before it, and an input that keeps nothing is not taken for a leak.
struct Rig
{
    Rig()
    {
        ProjectFileBuilder::Versions versions;
        if (!base.create(versions))
            std::abort();
        base.close();
        QFile baseFile(base.path());
        if (!baseFile.open(QIODevice::ReadOnly))
            std::abort();
        baseBytes = baseFile.readAll();
        ControllerFixture::Options options;
        options.adjustSetup = [this](P7742::Controller::AController::Setup &setup) {
            setup.remLib = [this] {
                can = new ComingAndGoingModule(QStringLiteral("CCanRemote"));
                oca = new ComingAndGoingModule(QStringLiteral("COcaRemote"));
                return std::make_unique<P7742::Controller::CRemLib>(
                    nullptr, QList<quorvel::RemLib::ARemoteModule *>{ can, oca });
            };
        };
        fixture = std::make_unique<ControllerFixture>(options);
        fixture->controller->reset(0, 100);
        runPosted();
        forget();
    }
    // The test doubles' records of an input's calls go.
    void forget()
    {
        fixture->log.clear();
        fixture->gui->log.clear();
        fixture->gui->messages.clear();
        can->calls.clear();
        oca->calls.clear();
    }
    ProjectFileBuilder base;
    QByteArray baseBytes;
    // Whether the base file itself was opened: once is enough, its open is always the same.
    bool baseOpened = false;
    QTemporaryDir scratch;
    std::unique_ptr<ControllerFixture> fixture;
    ComingAndGoingModule *can = nullptr; // owned by the remote library
    ComingAndGoingModule *oca = nullptr;
};

Rig &rig()
{
    static Rig r;
    return r;
}

// The copy of the base file with the statements run on it; false when it cannot be made.
// Statements that change nothing (most often ones that do not parse) leave the base file
// itself: unchanged is true then.
bool applyStatements(const QString &path, const QByteArray &sql, bool *unchanged)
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
    QFile made(path);
    *unchanged = made.open(QIODevice::ReadOnly) && made.readAll() == rig().baseBytes;
    return true;
}

// The queued work the event loop would run next: posted calls, then deferred deletes.
void runPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The whole open of the file into the freshly reset project, as the project manager runs it,
// and the work it queued; then the reset that leaves the project fresh for the next input. A
// file refused before its load (unreadable, no database, versions refused) has read nothing
// into the project, which stays as fresh as it was.
void openAsSent(const QString &path)
{
    int result = CFileManagerTeskP::R_Failed;
    {
        CFileManagerTeskP reader(rig().fixture->controller.get());
        result = reader.openTeskPFile(path);
        reader.closeDatabaseAndFile(QString::fromLatin1(CFileManagerTeskP::kProjectConnection));
    }
    runPosted();
    switch (result) {
    case CFileManagerTeskP::R_FileUnreadable:
    case CFileManagerTeskP::R_Connection:
    case CFileManagerTeskP::R_VersionRefused:
        break;
    default:
        rig().fixture->controller->reset(0, 100);
        runPosted();
        break;
    }
    rig().forget();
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
    } else {
        bool unchanged = false;
        if (!applyStatements(path, input, &unchanged) || (unchanged && rig().baseOpened))
            return 0;
        rig().baseOpened = rig().baseOpened || unchanged;
    }
    openAsSent(path);
    return 0;
}
