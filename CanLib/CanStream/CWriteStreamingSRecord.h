#pragma once

#include "AStreaming.h"

namespace quorvel::CoreLib::SRecord {
class CSRecordRead;
}

namespace quorvel::RemLib::CanLib::CanStream {

// Streams the data records of an S-record file: each contiguous run of the file (at most the
// record length) is one block with its own begin address, so gaps are never streamed.
class KESSEN_EXPORT CWriteStreamingSRecord : public AStreaming
{
    Q_OBJECT
public:
    explicit CWriteStreamingSRecord(QObject *parent = nullptr);
    // Throws a new CoreLib::CInvalidArgException (by pointer; the catcher deletes it) when
    // the file does not exist.
    CWriteStreamingSRecord(const CStreamData *data, CCanLib *lib, const CDeviceKeyList &deviceKeys,
                           const QString &filePath, QObject *parent = nullptr);
    ~CWriteStreamingSRecord() override;

    // False when the file does not exist (the reader is kept); else a reader for the path.
    bool setFilePath(const QString &filePath);
    CoreLib::SRecord::CSRecordRead *reader() const { return m_reader; }
    unsigned int write() override;

    quint32 m_bytesSent = 0;
    quint32 m_totalBytes = 0;

protected slots:
    void acknowledged() override;

private:
    CStreamData *data() const { return qobject_cast<CStreamData *>(m_info); }

    CoreLib::SRecord::CSRecordRead *m_reader = nullptr;
};

// The exception a job throws for a missing file: "The file %1 does not exist".
KESSEN_EXPORT void throwMissingFile(const QString &filePath);

} // namespace quorvel::RemLib::CanLib::CanStream
