#include "CSettingsWriter.h"

#include "CSettingsFileLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QThread>
#include <QWaitCondition>
#include <QtDebug>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace P7742::Controller {

namespace {

class QSettingsFileSync : public ISettingsFileSync
{
public:
    bool sync(QSettings &copy) override
    {
        copy.sync();
        return copy.status() == QSettings::NoError;
    }
};

// What tells a file written by someone else since: a write of QSettings puts a new file in
// place (another inode), a write in place changes the size or the time.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;

    bool operator==(const FileStamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modifiedNs == o.modifiedNs;
    }
};

FileStamp stampOf(const QString &path)
{
    FileStamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

// The rename of the copy into the file's place is on disk once its folder is synced.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool inMemory(const QString &folder)
{
    struct statfs fs {};
    return ::statfs(QFile::encodeName(folder).constData(), &fs) == 0
        && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC);
}

// A new folder of this user's alone (mode 0700) on a file system in memory, below the user's
// runtime folder, else in /dev/shm; empty when there is none.
QString makeMemoryFolder()
{
    for (const QString &base : { qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm") }) {
        if (base.isEmpty() || !inMemory(base))
            continue;
        QByteArray pattern = QFile::encodeName(base + QStringLiteral("/tesk-settings-XXXXXX"));
        if (::mkdtemp(pattern.data()))
            return QFile::decodeName(pattern);
    }
    return QString();
}

// A new file with the contents of another, not synced.
bool copyUnsynced(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = source.readAll();
    return source.error() == QFile::NoError && target.write(bytes) == bytes.size() && target.flush()
        && target.setPermissions(source.permissions());
}

// Writes the bytes to a new file and syncs it, the file with the mode given (-1: a new file's,
// as umask allows); false, with errno's text in *error, when that failed (the file is gone).
bool writeSynced(const QString &path, const QByteArray &bytes, int mode, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && (mode < 0 || ::fchmod(fd, mode_t(mode)) == 0);
    for (qint64 done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        ok = n > 0 || (n < 0 && errno == EINTR);
        done += qMax<ssize_t>(n, 0);
    }
    ok = ok && ::fdatasync(fd) == 0;
    if (!ok)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        *error = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

// Gives the copy a modification time after the file's: the file system's clock moves in ticks
// of some milliseconds, and a reader that keeps the file by its time and size (QSettings does,
// to the millisecond) would not see a change of the same size within the file's tick.
void newerThan(const QString &copy, const FileStamp &file)
{
    if (!file.exists)
        return;
    const FileStamp made = stampOf(copy);
    constexpr qint64 kMsNs = 1000000;
    if (!made.exists || made.modifiedNs / kMsNs > file.modifiedNs / kMsNs)
        return;
    const qint64 later = (file.modifiedNs / kMsNs + 1) * kMsNs;
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(later / 1000000000);
    times[1].tv_nsec = long(later % 1000000000);
    ::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0);
}

// Tries with a file that another process or thread keeps changing before the writer gives up.
constexpr int kCopyAttempts = 5;

// Numbers the copies of every writer of the process: no two share a name.
std::atomic<quint64> g_copies { 0 };

} // namespace

struct CSettingsWriter::Private
{
    struct Pending
    {
        QString fileName;
        QSettings::Format format;
        std::vector<CSettingsChanges> changes;
    };
    // On the writer's thread: writes what was handed over until then.
    void writePending();
    // False with why in *error when the disk refused the write.
    bool writeFile(const QString &fileName, QSettings::Format format, const std::vector<CSettingsChanges> &changes,
                   QString *error);
    // A copy of the file beside it with the changes made, on disk (synced); empty with why in
    // *error when that failed.
    QString readyCopy(const QString &fileName, QSettings::Format format, const std::vector<CSettingsChanges> &changes,
                      QString *error);
    static CSettingsChanges::Found find(const std::vector<Pending> &files, const QString &fileName,
                                        const QString &key, QVariant *value);

    std::unique_ptr<ISettingsFileSync> sync;
    // Guards pending, landing, handed and landed; never held while a file is written.
    mutable QMutex mutex;
    QWaitCondition landedChanged;
    std::vector<Pending> pending;
    // Taken by the writer's thread, which alone changes it (under the mutex) and reads it
    // meanwhile without; in the file once the thread has put it there.
    std::vector<Pending> landing;
    quint64 handed = 0; // changes handed over
    quint64 landed = 0; // of them, written (or failed)
    QThread thread;
    // Lives on the writer's thread: the writes are run in its name.
    std::unique_ptr<QObject> context;
    // The writer's thread's folder in memory for the copies, made at its first write (empty
    // before, and when there is none: the copies are then made beside the file).
    QString memory;
    bool memoryLooked = false;
};

CSettingsWriter::CSettingsWriter(std::unique_ptr<ISettingsFileSync> sync)
    : d(std::make_unique<Private>())
{
    d->sync = sync ? std::move(sync) : std::make_unique<QSettingsFileSync>();
    d->context = std::make_unique<QObject>();
    d->thread.setObjectName(QStringLiteral("SettingsWriter"));
    d->context->moveToThread(&d->thread);
}

CSettingsWriter::~CSettingsWriter()
{
    waitForWrites();
    d->thread.quit();
    d->thread.wait();
    if (!d->memory.isEmpty())
        QDir().rmdir(d->memory);
}

void CSettingsWriter::write(CSettingsChanges changes)
{
    if (changes.isEmpty())
        return;
    QString fileName;
    QSettings::Format format;
    {
        // Reads the file's state only: nothing of this thread's settings waits for the disk.
        const QSettings probe;
        fileName = probe.fileName();
        format = probe.format();
    }
    {
        const QMutexLocker lock(&d->mutex);
        std::vector<Private::Pending> &pending = d->pending;
        if (pending.empty() || pending.back().fileName != fileName || pending.back().format != format)
            pending.push_back({ fileName, format, {} });
        pending.back().changes.push_back(std::move(changes));
        ++d->handed;
    }
    if (!d->thread.isRunning())
        d->thread.start(QThread::LowPriority);
    Private *p = d.get();
    QMetaObject::invokeMethod(d->context.get(), [p] { p->writePending(); }, Qt::QueuedConnection);
}

bool CSettingsWriter::waitForWrites(int timeoutMs)
{
    if (QThread::currentThread() == &d->thread)
        return true;
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    const QMutexLocker lock(&d->mutex);
    while (d->landed < d->handed) {
        if (!d->landedChanged.wait(&d->mutex, deadline))
            return d->landed >= d->handed;
    }
    return true;
}

CSettingsChanges::Found CSettingsWriter::find(const QString &fileName, const QString &key, QVariant *value) const
{
    const QMutexLocker lock(&d->mutex);
    const CSettingsChanges::Found found = Private::find(d->pending, fileName, key, value);
    return found != CSettingsChanges::Found::Unchanged ? found : Private::find(d->landing, fileName, key, value);
}

CSettingsChanges::Found CSettingsWriter::Private::find(const std::vector<Pending> &files, const QString &fileName,
                                                       const QString &key, QVariant *value)
{
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        if (file->fileName != fileName)
            continue;
        for (auto changes = file->changes.crbegin(); changes != file->changes.crend(); ++changes) {
            const CSettingsChanges::Found found = changes->find(key, value);
            if (found != CSettingsChanges::Found::Unchanged)
                return found;
        }
    }
    return CSettingsChanges::Found::Unchanged;
}

void CSettingsWriter::Private::writePending()
{
    quint64 upTo = 0;
    {
        const QMutexLocker lock(&mutex);
        landing.swap(pending);
        upTo = handed;
    }
    for (const Pending &file : landing) {
        QString error;
        if (!writeFile(file.fileName, file.format, file.changes, &error))
            qWarning("Writing the settings file %s failed (%s): the changes not written are lost",
                     qPrintable(file.fileName), qPrintable(error));
    }
    const QMutexLocker lock(&mutex);
    landing.clear();
    landed = upTo;
    landedChanged.wakeAll();
}

QString CSettingsWriter::Private::readyCopy(const QString &fileName, QSettings::Format format,
                                           const std::vector<CSettingsChanges> &changes, QString *error)
{
    if (!memoryLooked) {
        memory = makeMemoryFolder();
        memoryLooked = true;
    }
    const QFileInfo info(fileName);
    const auto copyIn = [&info](const QString &folder) {
        return QStringLiteral("%1/.%2.%3-%4")
            .arg(folder, info.fileName())
            .arg(QCoreApplication::applicationPid())
            .arg(++g_copies);
    };
    const QString beside = copyIn(info.absolutePath());
    const QString copy = memory.isEmpty() ? beside : copyIn(memory);
    QFile::remove(copy);
    // Copied without a sync (as QFile::copy would make): the copy is synced once it is whole.
    if (info.exists() && !copyUnsynced(fileName, copy)) {
        *error = QStringLiteral("it cannot be copied");
        return QString();
    }
    bool written = false;
    {
        // A settings object on the copy alone: its sync holds nothing of the file's.
        QSettings settings(copy, format);
        for (const CSettingsChanges &change : changes)
            change.applyTo(settings);
        written = sync->sync(settings);
    }
    if (!written) {
        *error = QStringLiteral("its copy cannot be written");
        QFile::remove(copy);
        return QString();
    }
    if (copy == beside)
        return beside;
    // From memory to beside the file, with the file's own mode, synced.
    QFile made(copy);
    const bool read = made.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? made.readAll() : QByteArray();
    made.close();
    QFile::remove(copy);
    struct stat st {};
    const bool hasMode = info.exists() && ::stat(QFile::encodeName(fileName).constData(), &st) == 0;
    if (!read) {
        *error = QStringLiteral("its copy cannot be read");
        return QString();
    }
    QFile::remove(beside);
    if (!writeSynced(beside, bytes, hasMode ? int(st.st_mode & 07777) : -1, error))
        return QString();
    return beside;
}

bool CSettingsWriter::Private::writeFile(const QString &fileName, QSettings::Format format,
                                         const std::vector<CSettingsChanges> &changes, QString *error)
{
    const QFileInfo info(fileName);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("its folder cannot be made");
        return false;
    }
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        const FileStamp before = stampOf(fileName);
        const QString copy = readyCopy(fileName, format, changes, error);
        if (copy.isEmpty())
            return false;
        {
            // The lock a QSettings takes to write the file: its write waits for the rename
            // only, and a write of it since the copy is not lost.
            CSettingsFileLock lock(fileName);
            if (!lock.lock()) {
                *error = QStringLiteral("its lock cannot be taken");
                QFile::remove(copy);
                return false;
            }
            if (stampOf(fileName) == before) {
                newerThan(copy, before);
                if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(fileName).constData()) != 0) {
                    *error = QString::fromLocal8Bit(std::strerror(errno));
                    lock.unlock();
                    QFile::remove(copy);
                    return false;
                }
                lock.unlock();
                syncFolder(folder);
                return true;
            }
        }
        QFile::remove(copy);
    }
    *error = QStringLiteral("it kept changing meanwhile");
    return false;
}

} // namespace P7742::Controller
