#include "CSettingsWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSettings>
#include <QThread>
#include <QWaitCondition>
#include <QtDebug>

#include <atomic>
#include <cstdio>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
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
    bool writeFile(const QString &fileName, QSettings::Format format, const std::vector<CSettingsChanges> &changes);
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
};

CSettingsWriter::CSettingsWriter(std::unique_ptr<ISettingsFileSync> sync, int endWaitMs)
    : d(std::make_unique<Private>())
    , m_endWaitMs(endWaitMs)
{
    d->sync = sync ? std::move(sync) : std::make_unique<QSettingsFileSync>();
    d->context = std::make_unique<QObject>();
    d->thread.setObjectName(QStringLiteral("SettingsWriter"));
    d->context->moveToThread(&d->thread);
}

CSettingsWriter::~CSettingsWriter()
{
    if (!waitForWrites(m_endWaitMs)) {
        qWarning("The settings file was not written within %d ms (the disk does not answer): "
                 "the changes not yet written are lost",
                 m_endWaitMs);
        // The thread is still in the disk's sync: it keeps what it uses, reachable, until the
        // process ends with it.
        static auto *left = new std::vector<Private *>;
        left->push_back(d.release());
        return;
    }
    d->thread.quit();
    d->thread.wait();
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
        if (!writeFile(file.fileName, file.format, file.changes))
            qWarning("Writing the settings file %s failed", qPrintable(file.fileName));
    }
    const QMutexLocker lock(&mutex);
    landing.clear();
    landed = upTo;
    landedChanged.wakeAll();
}

bool CSettingsWriter::Private::writeFile(const QString &fileName, QSettings::Format format,
                                         const std::vector<CSettingsChanges> &changes)
{
    const QFileInfo info(fileName);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        const QString copy = QStringLiteral("%1/.%2.%3-%4")
                                 .arg(folder, info.fileName())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++g_copies);
        QFile::remove(copy);
        const FileStamp before = stampOf(fileName);
        if (before.exists && !QFile::copy(fileName, copy))
            return false;
        bool synced = false;
        {
            // A settings object on the copy alone: its sync holds nothing of the file's.
            QSettings settings(copy, format);
            for (const CSettingsChanges &change : changes)
                change.applyTo(settings);
            synced = sync->sync(settings);
        }
        if (!synced) {
            QFile::remove(copy);
            return false;
        }
        {
            // The lock a QSettings takes to write the file: its write waits for the rename
            // only, and a write of it since the copy is not lost.
            QLockFile lock(fileName + QLatin1String(".lock"));
            lock.lock();
            if (stampOf(fileName) == before) {
                const bool renamed = std::rename(QFile::encodeName(copy).constData(),
                                                 QFile::encodeName(fileName).constData())
                    == 0;
                lock.unlock();
                if (!renamed) {
                    QFile::remove(copy);
                    return false;
                }
                syncFolder(folder);
                return true;
            }
        }
        QFile::remove(copy);
    }
    return false;
}

} // namespace P7742::Controller
