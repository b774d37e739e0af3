// Extraction of zip archives through minizip, confined to a base folder.
#include "CQZip.h"

#include "fileSystem/ConfinedOpen.h"
#include "zip/CZipEntryReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace CoreLib {
namespace Zip {

namespace {

constexpr int copyBufferSize = 8192;

struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};

using FileSystem::ConfinedOpen;
using FileSystem::FileDescriptor;

// Nothing below the base folder is reached through a symbolic link.
ConfinedOpen::Result openBelow(int baseFd, const QString &relative, int flags, bool makeFolders,
                               FileDescriptor *out)
{
    ConfinedOpen confined;
    confined.rootFd = baseFd;
    confined.makeFolders = makeFolders;
    return confined.open(relative, flags, 0666, out);
}

// The output path of an entry below baseDir, or an empty string when the entry is
// absolute, names a drive or leaves baseDir.
QString confinedPath(const QString &baseDir, const QString &relative)
{
    const bool drive = relative.size() >= 2 && relative.at(1) == QLatin1Char(':')
                       && relative.at(0).unicode() < 0x80 && relative.at(0).isLetter();
    if (relative.startsWith(QLatin1Char('/')) || drive) {
        return QString();
    }
    const QString base = QDir::cleanPath(baseDir);
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    const QString path = QDir::cleanPath(prefix + relative);
    if (!path.startsWith(prefix) || path.size() == prefix.size()) {
        return QString();
    }
    return path;
}

// minizip cannot open an archive without entries; such a file holds only the end record.
bool isEmptyArchive(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22 || file.size() > 22 + 0xFFFF) {
        return false;
    }
    const QByteArray end = file.read(22);
    const auto word = [&end](int at) {
        return unsigned(quint8(end.at(at))) | (unsigned(quint8(end.at(at + 1))) << 8);
    };
    return end.startsWith(QByteArray("PK\x05\x06", 4)) && word(8) == 0 && word(10) == 0
           && file.size() == 22 + qint64(word(20));
}

void setFileTime(int fd, const tm_unz &date)
{
    struct tm t = {};
    t.tm_sec = int(date.tm_sec);
    t.tm_min = int(date.tm_min);
    t.tm_hour = int(date.tm_hour);
    t.tm_mday = int(date.tm_mday);
    t.tm_mon = int(date.tm_mon);
    t.tm_year = date.tm_year > 1900 ? int(date.tm_year) - 1900 : int(date.tm_year);
    t.tm_isdst = -1;
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::mktime(&t);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ::futimens(fd, times);
}

QString relativeTo(const QString &baseDir, const QString &path)
{
    const QString base = QDir::cleanPath(baseDir);
    return path.mid(base.size() + (base.endsWith(QLatin1Char('/')) ? 0 : 1));
}

} // namespace

CQZip::CQZip(QObject *parent, const QString &zipFileName, const QString &destinationDir,
             const QString &password)
    : QObject(parent)
    , m_zipFileName(zipFileName)
    , m_destinationDir(destinationDir)
    , m_unzipOptions(destinationDir.isEmpty() ? Overwrite : (Overwrite | IntoDestination))
{
    if (!password.isEmpty()) {
        m_password = password;
    }
    if (!m_zipFileName.isEmpty()) {
        m_zipHandle = unzOpen64(m_zipFileName.toUtf8().constData());
        if (!m_zipHandle) {
            m_zipHandle = unzOpen64((m_zipFileName + QLatin1String(".zip")).toUtf8().constData());
        }
        m_emptyArchive = !m_zipHandle
                         && (isEmptyArchive(m_zipFileName)
                             || isEmptyArchive(m_zipFileName + QLatin1String(".zip")));
    }
}

CQZip::~CQZip()
{
    if (m_zipHandle) {
        unzClose(m_zipHandle);
    }
}

void CQZip::setPassWord(const QString &password)
{
    m_password = password;
}

void CQZip::setDestinationDir(const QString &destinationDir)
{
    m_destinationDir = destinationDir;
    if (!destinationDir.isEmpty()) {
        m_unzipOptions |= IntoDestination;
    }
}

void CQZip::setUnzipOptions(int options)
{
    m_unzipOptions = options;
}

QString CQZip::baseFolder(bool *ok) const
{
    *ok = true;
    if (!(m_unzipOptions & IntoDestination) || m_destinationDir.isEmpty()) {
        return QDir::currentPath();
    }
    const bool created = QDir().mkpath(m_destinationDir);
    const QFileInfo info(m_destinationDir);
    if (!created || !info.isDir() || !info.isExecutable()) {
        qWarning("Zip: cannot use %s as destination", qPrintable(m_destinationDir));
        *ok = false;
    }
    return info.absoluteFilePath();
}

int CQZip::unzip(const QString &entryName)
{
    m_fileToExtract = entryName;
    bool ok = false;
    const QString baseDir = baseFolder(&ok);
    if (!ok) {
        return -1;
    }
    if (!entryName.isEmpty()) {
        return do_extract_onefile(baseDir, entryName);
    }
    return do_extract(baseDir);
}

int CQZip::do_extract_onefile(const QString &baseDir, const QString &entryName)
{
    if (locateEntry(entryName.toLatin1()) != UNZ_OK) {
        return ResultEntryNotFound;
    }
    const int result = do_extract_currentfile(baseDir);
    unzGoToFirstFile(m_zipHandle);
    if (result == ResultOutsideDestination) {
        return result;
    }
    return result == UNZ_OK ? 0 : 1;
}

int CQZip::locateEntry(const QByteArray &name)
{
    // By the whole name, of any length; ASCII letters match in either case.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto same = [&lower](const QByteArray &a, const QByteArray &b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            if (lower(a.at(i)) != lower(b.at(i)))
                return false;
        }
        return true;
    };
    int err = unzGoToFirstFile(m_zipHandle);
    while (err == UNZ_OK) {
        unz_file_info64 info;
        QByteArray entry;
        err = CZipEntryReader::currentEntry(m_zipHandle, &info, &entry);
        if (err == UNZ_OK && same(entry, name))
            return UNZ_OK;
        if (err == UNZ_OK)
            err = unzGoToNextFile(m_zipHandle);
    }
    return err;
}

int CQZip::do_extract(const QString &baseDir)
{
    emit unzipProgressRange(0, get_zipFileUncompressedSize());
    m_bytesWritten = 0;
    if (m_emptyArchive) {
        emit unzipProgress(0);
        return UNZ_OK;
    }
    int result = unzGoToFirstFile(m_zipHandle);
    while (result == UNZ_OK) {
        result = do_extract_currentfile(baseDir);
        if (result != UNZ_OK) {
            break;
        }
        result = unzGoToNextFile(m_zipHandle);
    }
    if (result == UNZ_END_OF_LIST_OF_FILE) {
        result = UNZ_OK;
    }
    unzGoToFirstFile(m_zipHandle);
    emit unzipProgress(0);
    return result;
}

int CQZip::makedir(const QString &baseDir, const QString &relative)
{
    const FileDescriptor base = ConfinedOpen::openRoot(baseDir);
    FileDescriptor folder;
    const ConfinedOpen::Result made = base.isOpen()
        ? openBelow(base.get(), relative, O_RDONLY | O_DIRECTORY, true, &folder)
        : ConfinedOpen::Result::Failed;
    if (made == ConfinedOpen::Result::Refused) {
        qWarning("Zip: folder %s lies behind a symbolic link, refused", qPrintable(relative));
        return ResultOutsideDestination;
    }
    return UNZ_OK; // a folder that cannot be made is skipped
}

int CQZip::do_extract_currentfile(const QString &baseDir)
{
    unz_file_info64 info;
    QByteArray rawName;
    int err = CZipEntryReader::currentEntry(m_zipHandle, &info, &rawName);
    if (err != UNZ_OK) {
        return err;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[copyBufferSize]);
    if (!buffer) {
        return -104; // no memory for the copy buffer
    }

    const QString entryName = QString::fromLatin1(rawName).replace(QLatin1Char('\\'),
                                                                   QLatin1Char('/'));
    const QString shortName = entryName.mid(entryName.lastIndexOf(QLatin1Char('/')) + 1);
    const bool flat = m_unzipOptions & NoFolderPaths;

    if (CZipEntryReader::isSymbolicLink(info)) {
        qWarning("Zip: entry %s is a symbolic link, refused", qPrintable(entryName));
        return ResultOutsideDestination;
    }

    if (shortName.isEmpty()) {
        if (flat) {
            return UNZ_OK;
        }
        const QString folder = confinedPath(baseDir, entryName);
        if (folder.isEmpty()) {
            qWarning("Zip: entry %s lies outside the destination, refused", qPrintable(entryName));
            return ResultOutsideDestination;
        }
        return makedir(baseDir, relativeTo(baseDir, folder));
    }

    if (flat && (shortName == QLatin1String(".") || shortName == QLatin1String(".."))) {
        qWarning("Zip: entry %s lies outside the destination, refused", qPrintable(entryName));
        return ResultOutsideDestination;
    }
    const QString outPath = confinedPath(baseDir, flat ? shortName : entryName);
    if (outPath.isEmpty()) {
        qWarning("Zip: entry %s lies outside the destination, refused", qPrintable(entryName));
        return ResultOutsideDestination;
    }

    CZipEntryReader entry(m_zipHandle, info);
    err = entry.open(m_password.toLocal8Bit());
    if (err != UNZ_OK) {
        return err;
    }

    if (!(m_unzipOptions & Overwrite) && QFileInfo::exists(outPath)) {
        return entry.close();
    }

    // Nothing is written through a symbolic link below the base folder.
    const QString relative = relativeTo(baseDir, outPath);
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString name = relative.mid(slash + 1);
    const FileDescriptor base = ConfinedOpen::openRoot(baseDir);
    FileDescriptor folder;
    FileDescriptor fd;
    ConfinedOpen::Result opened = base.isOpen()
        ? openBelow(base.get(), relative.left(qMax(slash, 0)), O_RDONLY | O_DIRECTORY,
                    !flat && entryName.contains(QLatin1Char('/')), &folder)
        : ConfinedOpen::Result::Failed;
    if (opened == ConfinedOpen::Result::Opened) {
        opened = openBelow(folder.get(), name, O_WRONLY | O_CREAT | O_TRUNC, false, &fd);
    }
    if (opened == ConfinedOpen::Result::Refused) {
        qWarning("Zip: entry %s would be written through a symbolic link, refused",
                 qPrintable(entryName));
        entry.close();
        return ResultOutsideDestination;
    }
    std::unique_ptr<std::FILE, FileCloser> out(
        opened == ConfinedOpen::Result::Opened ? ::fdopen(fd.get(), "wb") : nullptr);
    if (!out) {
        qWarning("Zip: cannot create %s", QFile::encodeName(outPath).constData());
        entry.close();
        return -1;
    }
    fd.release(); // closed with the stream

    for (;;) {
        const int read = entry.read(buffer.get(), copyBufferSize);
        if (read < 0) {
            err = read;
            break;
        }
        if (read == 0) {
            break;
        }
        if (std::fwrite(buffer.get(), 1, size_t(read), out.get()) != size_t(read)) {
            err = -1;
            break;
        }
        m_bytesWritten += quint32(read);
        emit unzipProgress(int(m_bytesWritten));
    }
    emit unzipProgress(int(m_bytesWritten));
    if (std::fflush(out.get()) == 0) {
        setFileTime(::fileno(out.get()), info.tmu_date);
    }
    if (std::fclose(out.release()) != 0 && err == UNZ_OK) {
        err = -1;
    }
    const int closed = entry.close();
    if (err != UNZ_OK || closed != UNZ_OK) {
        // Nothing half-written or failing its check stays as if extracted.
        ::unlinkat(folder.get(), QFile::encodeName(name).constData(), 0);
    }
    return err != UNZ_OK ? err : closed;
}

int CQZip::get_zipFileUncompressedSize()
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(m_zipHandle, &global) != UNZ_OK || global.number_entry == 0) {
        return -1;
    }
    quint32 sum = 0;
    int err = unzGoToFirstFile(m_zipHandle);
    while (err == UNZ_OK) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zipHandle, &info, nullptr, 0, nullptr, 0, nullptr, 0)
            != UNZ_OK) {
            unzGoToFirstFile(m_zipHandle);
            return -1;
        }
        sum += quint32(info.uncompressed_size);
        err = unzGoToNextFile(m_zipHandle);
    }
    unzGoToFirstFile(m_zipHandle);
    if (err != UNZ_END_OF_LIST_OF_FILE) {
        return -1;
    }
    m_uncompressedSize = sum;
    return int(sum);
}

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
