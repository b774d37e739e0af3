#pragma once

#include "strund_global.h"

#include <QObject>
#include <QString>

namespace quorvel {
namespace CoreLib {
namespace Zip {

// Extracts a zip archive into a folder (all entries or one) and lists its entries.
// Paths are resolved against a base folder: the destination when option 0x2 is set and
// the destination is not empty, else the current directory. The process's current
// directory is never changed. Entries that would land outside the base folder are refused.
class STRUND_EXPORT CQZip : public QObject
{
    Q_OBJECT
public:
    enum ListFormat { ListText = 0, ListHtml = 1 };

    enum UnzipOption {
        NoFolderPaths = 0x1,   // write entries without their folder paths
        IntoDestination = 0x2, // extract below the destination
        Overwrite = 0x4        // replace existing files
    };

    // Result of unzip for an entry whose path leaves the base folder.
    static constexpr int ResultOutsideDestination = 3;
    // Result of unzip for a single entry that is not in the archive.
    static constexpr int ResultEntryNotFound = 2;

    CQZip(QObject *parent, const QString &zipFileName, const QString &destinationDir,
          const QString &password);
    ~CQZip() override;

    void setPassWord(const QString &password);
    // A non-empty destination also sets option 0x2.
    void setDestinationDir(const QString &destinationDir);
    void setUnzipOptions(int options);

    // Extracts entryName (empty: all entries). 0 success; minizip's error numbers;
    // 2 entry not found; 3 entry outside the destination, a symbolic-link entry, or a
    // symbolic link in the way below the destination (nothing is written through one);
    // -1 destination unusable or an output file that cannot be written. An entry that
    // yields more or fewer bytes than it declares fails with minizip's bad-file error.
    int unzip(const QString &entryName);
    QString get_fileList(ListFormat format);
    // Sum of the uncompressed sizes (lower 32 bits each), -1 when empty or unreadable.
    int get_zipFileUncompressedSize();

signals:
    void unzipProgress(int value);
    void unzipProgressRange(int min, int max);

private:
    int do_extract(const QString &baseDir);
    int do_extract_onefile(const QString &baseDir, const QString &entryName);
    int do_extract_currentfile(const QString &baseDir);
    // Makes the entry of that name current: UNZ_OK, or an error.
    int locateEntry(const QByteArray &name);
    // Creates the folder relative below baseDir: 0, or 3 when a symbolic link is in the way.
    int makedir(const QString &baseDir, const QString &relative);
    QString baseFolder(bool *ok) const;

    QString m_zipFileName;
    QString m_fileToExtract;
    QString m_destinationDir;
    QString m_password;
    void *m_zipHandle = nullptr; // minizip archive handle
    bool m_emptyArchive = false;  // a valid archive without entries (minizip cannot open it)
    qint32 m_unzipOptions = Overwrite;
    quint32 m_uncompressedSize = 0;
    quint32 m_bytesWritten = 0;
};

} // namespace Zip
} // namespace CoreLib
} // namespace quorvel
